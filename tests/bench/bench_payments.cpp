// Benchmark: loading one official receipt of the insurer that pays 500
// claims into the entry by receipt, against the statements of that load run
// bare.
//
//   bench_payments [runs] [--payments N] [--postgres SOCKET_FOLDER]
//
// Runs on SQLite in a temporary folder with the hospital schema (default 5
// runs after a warm-up, 500 payments; the median is shown), and also on
// PostgreSQL when given the socket folder of a server where the user
// "postgres" may create the database bench_payments
// (tests/bench/receipt-payments.sh starts one).
//   bare    the receipt's latest payment and the receipt's payments with
//           their claims, charges tables and paid totals, through the driver,
//           every value of every row read;
//   window  what the clerk waits for once the receipt is accepted: the
//           cashier's receipt found, the receipt's day and payments, the
//           list bound and formatted, its total and the amount left.
#include "common/BillingLookups.h"
#include "common/Globals.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/num/Currency.h"
#include "platform/ui/ListGrid.h"
#include "tests/bench/BenchSupport.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;
using benchmark::runBare;

namespace {

const QString Receipt = QStringLiteral("OR0150001");

void seed(db::Database &d, int payments)
{
    db::Transaction t(d);
    const QDateTime admitted(QDate(2024, 1, 2), QTime(8, 0));
    const QDate paid(2024, 3, 25);
    db::Statement header = d.prepare(QStringLiteral(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, dcrdate) "
        "VALUES (?, ?, ?, 'JUAN', 'SANTOS', ?, ?)"));
    db::Statement charges = d.prepare(QStringLiteral(
        "INSERT INTO Medicare.tbMedClaim (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, MedOutside, isForm2Charges) "
        "VALUES (?, ?, ?, ?, 0, 0, 1)"));
    db::Statement payment = d.prepare(QStringLiteral(
        "INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, APVNum, Amount, Tax, roomboardamt, "
        "drugamt, othersamt, oramt) VALUES (?, ?, 1, ?, 'APV-2024-03-00017', ?, ?, ?, ?, ?, 0)"));
    num::Currency total;
    for (int i = 0; i < payments; ++i) {
        const QString claim = QString::number(200001 + i);
        const qint64 room = 3000 + (i % 40) * 150, drugs = 2500 + (i % 23) * 90, others = 1200 + (i % 17) * 60;
        header.execute({claim, QStringLiteral("H%1").arg(i), QStringLiteral("PATIENT %1").arg(i), admitted.addDays(i % 60),
                        admitted.addDays(i % 60 + 3)});
        charges.execute({claim, QVariant::fromValue(num::Currency::fromWhole(room)),
                         QVariant::fromValue(num::Currency::fromWhole(drugs)),
                         QVariant::fromValue(num::Currency::fromWhole(others))});
        const num::Currency gross = num::Currency::fromWhole(room + drugs + others);
        const num::Currency tax = num::Currency::fromWhole((room + drugs + others) / 50);
        payment.execute({claim, Receipt, paid, QVariant::fromValue(gross - tax), QVariant::fromValue(tax),
                         QVariant::fromValue(num::Currency::fromWhole(room)),
                         QVariant::fromValue(num::Currency::fromWhole(drugs)),
                         QVariant::fromValue(num::Currency::fromWhole(others))});
        total += gross - tax;
    }
    d.execute(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, IDNum, RevenueID, Amount, CheckAmount) "
                             "VALUES (?, 'PHIC', 'CP', ?, ?)"),
              {Receipt, QVariant::fromValue(total), QVariant::fromValue(total)});
    t.commit();
}

// The load's statements through the driver alone.
int readBare(db::Database &d)
{
    runBare(d,
            QStringLiteral("SELECT ORNumber, DatePaid FROM Medicare.tbMedPayment WHERE ORNumber IN (?, ?) "
                           "AND DatePaid IS NOT NULL ORDER BY DatePaid DESC") +
                d.sql().limit(1),
            {Receipt, Receipt});
    return runBare(
        d,
        QStringLiteral(
            "SELECT y.IdNum, y.PaymentOrder, y.DatePaid, y.Amount, p.LastName, p.FirstName, p.MiddleName, p.AdmDate, "
            "p.dcrdate, COALESCE(c.MedRoomBoard, 0) + COALESCE(c.MedDrug, 0) + COALESCE(c.MedOthers, 0) + "
            "COALESCE(c.MedOR, 0) + COALESCE(c.MedOutside, 0) AS Claim, "
            "(SELECT SUM(COALESCE(z.Amount, 0) + COALESCE(z.Tax, 0)) FROM Medicare.tbMedPayment z "
            "WHERE z.IdNum = y.IdNum) AS Paid "
            "FROM Medicare.tbMedPayment y LEFT JOIN Medicare.tbMedPatient p ON p.IDNum = y.IdNum "
            "LEFT JOIN Medicare.tbMedClaim c ON c.IDNum = y.IdNum AND c.isForm2Charges = 1 "
            "WHERE y.ORNumber = ? ORDER BY y.DatePaid, y.IdNum, y.PaymentOrder"),
        {Receipt});
}

void bench(db::Database &d, const char *engine, int runs, int payments)
{
    db::Schema::upgrade(d);
    seed(d, payments);
    auto &w = ui::loaded<frmPaymentBatchEntry>();
    std::vector<double> bare, window;
    int rows = 0;
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer t;
        t.start();
        rows = readBare(d);
        const double bareMs = msSince(t);
        t.restart();
        // What follows the clerk's Yes to the receipt.
        mdlMembers::LoadORAmount(d, Receipt);
        w.txtPayment->setEnabled(true);
        w.txtPayment->setText(Receipt);
        if (w.ValidateOR(Receipt) && w.LoadORListPayments(w.txtPayment->text()))
            w.ComputeTotal();
        w.LoadORAmount();
        const double windowMs = msSince(t);
        if (run == 0)
            continue; // warm-up
        bare.push_back(bareMs);
        window.push_back(windowMs);
    }
    const double b = median(bare), l = median(window);
    std::printf("a receipt of %d payments on %s: median of %d runs after one warm-up\n", rows, engine, runs);
    std::printf("  the load's statements run bare           %9.2f ms\n", b);
    std::printf("  the receipt loaded into the window       %9.2f ms  (%.1f times the bare)\n", l, b > 0 ? l / b : 0.0);
    std::printf("  list rows %d, total %s, left %s\n", w.flexMSHList->rows() - 1, qPrintable(w.txtTotalAmount->text()),
                qPrintable(w.txtORAmount->text()));
    w.unload();
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnFreshDatabases(
        argc, argv, "bench_payments", [](db::Database &d, const char *engine, int runs, const QStringList &args) {
            const qsizetype at = args.indexOf(QStringLiteral("--payments"));
            const int payments = at >= 0 && at + 1 < args.size() ? std::max(1, args[at + 1].toInt()) : 500;
            // The window reads through the program's shared connection: the
            // benchmark's own, lent for the run.
            Globals &g = globals();
            g.gUser = std::make_unique<CurrentUser>();
            g.gUser->employeecode = QStringLiteral("E0001");
            g.gUser->setConnection(std::unique_ptr<db::Database>(&d));
            bench(d, engine, runs, payments);
            ui::unloadAll();
            g.gUser->releaseConnection().release(); // the runner owns it
            resetGlobals();
        });
}
