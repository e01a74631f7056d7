// Benchmark: the payment register over 10,000 payments, laid out and written
// to PDF, against reading the same rows from the database.
//
//   bench_report [runs] [--postgres SOCKET_FOLDER]
//
// Runs on SQLite in a temporary folder with the hospital schema (default 5
// runs after a warm-up; the median is shown), and also on PostgreSQL when
// given the socket folder of a server where the user "postgres" may create
// the database bench_report (scripts/pg-cluster.sh starts one). The
// template is the shipped examples/PaymentRegister.rpt.
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/num/Currency.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "tests/bench/BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace cd;
using benchmark::median;
using benchmark::msSince;

namespace {

// These three counts fix the shape of the data. The generators below cycle through them with
// remainders, so 10,000 payments over 250 receipts put 40 payments on each receipt, and 1,000
// patients get ten payments each.
constexpr int Payments = 10000;
constexpr int Receipts = 250;
constexpr int Patients = 1000;

// Fills the empty schema in one transaction. All values come from the loop counters, so both
// engines get the same rows and their times can be compared.
void seed(db::Database &d)
{
    db::Transaction t(d);
    db::Statement master = d.prepare(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName) VALUES (?, ?, ?)"));
    db::Statement admission = d.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES (?, ?)"));
    static const char *const lastNames[] = {"Dela Cruz", "Santos", "Reyes", "Bautista", "Ocampo", "Garcia", "Mendoza", "Torres"};
    for (int p = 0; p < Patients; ++p) {
        // The number is padded to five digits, so patient 7 becomes H00007. The same string goes
        // into both tables and ties the admission to its master row.
        const QString hosp = QStringLiteral("H%1").arg(p, 5, 10, QChar(u'0'));
        master.execute({hosp, QString::fromLatin1(lastNames[p % 8]), QStringLiteral("Juan %1").arg(p)});
        admission.execute({QString::number(100000 + p), hosp});
    }
    db::Statement pay = d.prepare(QStringLiteral(
        "INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < Payments; ++i) {
        // Because 7 and 1,000 share no factor, the step of 7 reaches all the admissions before
        // repeating: payment 143 gives 1001 % 1000 = 1, admission 100001. Receipt numbers restart
        // after 250 payments, while PaymentOrder stays unique. The day stops at 28, so the date is
        // valid in February too, and all payments fall inside 2024.
        pay.execute({QString::number(100000 + (i * 7) % Patients),
                     QStringLiteral("OR-%1").arg(i % Receipts + 1, 4, 10, QChar(u'0')), i + 1,
                     QDateTime(QDate(2024, 1 + i % 12, 1 + i % 28), QTime(i % 24, i % 60)),
                     QVariant::fromValue(num::Currency::fromRaw(10000000 + (i % 97) * 123500)),
                     QVariant::fromValue(i % 5 == 0 ? num::Currency::fromWhole(25) : num::Currency())});
    }
    t.commit();
}

// Opens a fresh, logged-on register. bench calls it once to learn the SQL and again inside each
// timed pass, so anything added here counts towards the render time.
std::unique_ptr<report::Report> openRegister(db::Database &d)
{
    auto r = report::Report::open(QStringLiteral("\\Reports\\examples\\PaymentRegister.rpt"));
    r->setHeading(1, QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    r->setHeading(2, QStringLiteral("Rizal Avenue, Santa Cruz, Laguna"));
    // The period must match the bound values in bench, or the bare read and the report would cover
    // different rows.
    r->setParameter(QStringLiteral("@STARTDATE"), QStringLiteral("01/01/2024"));
    r->setParameter(QStringLiteral("@ENDDATE"), QStringLiteral("12/31/2024"));
    r->logOn(d, QStringLiteral("Medicare"));
    return r;
}

void bench(db::Database &d, const char *engine, int runs)
{
    db::Schema::upgrade(d);
    seed(d);

    // The statement the template runs, with the values it binds.
    auto probe = openRegister(d);
    QString sql;
    // A part with a table index of zero or more stands for that table's SQL name; a part with a
    // negative index is literal text. Joining them in order gives the statement of the template's
    // first source.
    for (const report::QueryPart &p : probe->definition().sources.front().query)
        sql += p.table >= 0 ? probe->tables()[static_cast<size_t>(p.table)].sqlName() : p.text;
    // The upper bound is the midnight after the last day of the period, so payments made during 31
    // December lie below it.
    const db::Params params{QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 1, 1), QTime(0, 0))};

    QTemporaryDir dir;
    std::vector<double> read, render, pdf, whole;
    int rows = 0, pages = 0;
    qint64 bytes = 0;
    // The loop makes one pass more than asked: 5 runs mean 6 passes, and pass 0 is dropped. Rows,
    // pages and bytes are overwritten each time, so the report shows those of the last pass.
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer t;
        t.start();
        const db::Recordset rs = d.query(sql, params);
        const double readMs = msSince(t);
        rows = rs.recordCount();

        t.restart();
        auto r = openRegister(d);
        const report::Document doc = r->render();
        const double renderMs = msSince(t);
        pages = doc.pageCount();

        const QString path = dir.filePath(QStringLiteral("register.pdf"));
        QElapsedTimer w;
        w.start();
        report::exportDocument(doc, report::ExportFormat::Pdf, path);
        const double pdfMs = msSince(w);
        bytes = QFileInfo(path).size();
        if (run == 0)
            continue; // warm-up: caches, fonts
        read.push_back(readMs);
        render.push_back(renderMs);
        pdf.push_back(pdfMs);
        // The sum is kept per run because medians do not add up: renders of 10, 20, 30 with PDFs
        // of 10, 30, 20 have medians of 20 each, but their sums have a median of 50.
        whole.push_back(renderMs + pdfMs);
    }
    const double readMed = median(read);
    const double wholeMed = median(whole);
    std::printf("payment register on %s: %d rows, %d pages, PDF of %lld KB; median of %d runs\n", engine, rows, pages,
                static_cast<long long>(bytes / 1024), runs);
    std::printf("  read the rows (query)            %9.1f ms\n", readMed);
    std::printf("  open, read and lay out (render)  %9.1f ms\n", median(render));
    std::printf("  write the PDF                    %9.1f ms\n", median(pdf));
    std::printf("  render and PDF together          %9.1f ms  (%.1f times the read)\n", wholeMed, wholeMed / readMed);
}

} // namespace

int main(int argc, char **argv)
{
    // The callback ignores the remaining arguments, since this benchmark has no options of its
    // own.
    return benchmark::runOnFreshDatabases(argc, argv, "bench_report",
                                          [](db::Database &d, const char *engine, int runs, const QStringList &) {
                                              bench(d, engine, runs);
                                          });
}
