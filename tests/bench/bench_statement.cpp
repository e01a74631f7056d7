// Benchmark: the summarized statement of account (report number 58 of the
// main report viewer) of one claim with a long bill, prepared on the
// server, laid out and written to PDF, against reading the claim's bill
// lines bare.
//
//   bench_statement [runs] [--lines N] [--postgres SOCKET_FOLDER]
//
// Runs on SQLite in a temporary folder with the hospital schema (default 5
// runs after a warm-up, 20,000 bill lines; the median is shown), and also on
// PostgreSQL when given the socket folder of a server where the user
// "postgres" may create the database bench_statement (scripts/pg-cluster.sh
// starts one). The templates are the shipped ones.
#include "common/Globals.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/fmt/DateText.h"
#include "platform/num/Currency.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "printing/MainViewer.h"
#include "printing/ViewerInputs.h"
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

// The key ties all the seeded claim rows together and is also the IdNum handed to the viewer, so
// both uses must stay the same.
const QString Claim = QStringLiteral("100001");

// Builds one claim with its patient, admission, computation, revenue centres, bill and doctors, in
// one transaction. The bill ends up with one row more than asked, because a negative line follows
// the generated ones.
void seed(db::Database &d, int lines)
{
    db::Transaction t(d);
    d.execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, BirthDate) "
                             "VALUES ('H1', 'DELA CRUZ', 'JUAN', 'SANTOS', ?)"),
              {QDate(1958, 2, 14)});
    d.execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum) "
                             "VALUES (?, 'H1', ?, ?, 'W2-05', 'ACC-1')"),
              {Claim, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(QDate(2024, 4, 20), QTime(10, 0))});
    d.execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate) VALUES (?, 'H1', ?, ?)"),
              {Claim, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(QDate(2024, 4, 20), QTime(10, 0))});
    d.execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                             "FirstICDRVSAmount, SecondICDRVSAmount) VALUES (?, 9000, 12000, 6000, 3000, 21000, 9000)"),
              {Claim});
    // The order matters: the bill loop takes only the first six centres. MD gets no bill line, and
    // CF gets only the single negative one. A null category is stored as SQL NULL.
    static const std::pair<const char *, const char *> centres[] = {{"RA", "1"}, {"PH", "2"}, {"CS", "3"}, {"LB", "3"},
                                                                     {"XR", "3"}, {"OR", "4"}, {"MD", nullptr},
                                                                     {"CF", nullptr}};
    for (const auto &[id, category] : centres)
        d.execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, PHICCategory) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(id), QString::fromLatin1(id), category ? QVariant(QString::fromLatin1(category)) : QVariant()});
    db::Statement bill = d.prepare(QStringLiteral(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < lines; ++i) {
        const char *centre = centres[i % 6].first;
        bill.execute({Claim, QString::fromLatin1(centre), QStringLiteral("%1%2").arg(QLatin1String(centre)).arg(i % 400),
                      1 + i % 5, QVariant::fromValue(num::Currency::fromRaw(250000 + (i % 97) * 12500))});
    }
    bill.execute({Claim, QStringLiteral("CF"), QStringLiteral("SC-20"), 1, QVariant::fromValue(num::Currency::fromWhole(-5000))});
    db::Statement doctor = d.prepare(QStringLiteral(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, doccount, DocType, actualPF, MedicarePF) VALUES (?, ?, '1', ?, ?, ?)"));
    // The eight doctors go through the types P, S, A and C twice. Their actual fees rise from
    // 5,000 to 8,500 while the Medicare share stays at 3,000.
    for (int k = 0; k < 8; ++k)
        doctor.execute({Claim, QStringLiteral("D%1").arg(k), QString(QChar(u"PSAC"[k % 4])),
                        QVariant::fromValue(num::Currency::fromWhole(5000 + 500 * k)),
                        QVariant::fromValue(num::Currency::fromWhole(3000))});
    t.commit();
}

// The schema must exist before the seeding, and the globals and viewer inputs are set once before
// the loop. Each pass then times four phases in turn: bare read, preparation, layout and PDF.
void bench(db::Database &d, const char *engine, int runs, int lines)
{
    db::Schema::upgrade(d);
    seed(d, lines);
    Globals &g = globals();
    g.gUser = std::make_unique<CurrentUser>();
    g.gUser->employeecode = QStringLiteral("E0001");
    g.gUser->EmployeeName = QStringLiteral("Clara Dizon");
    g.gCompanyName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    g.gCompanyAddress = QStringLiteral("Rizal Avenue, Santa Cruz, Laguna");
    printing::ViewerInputState &in = printing::frmViewInputs();
    // The inputs are reached by reference and bench may run once per engine in the same process,
    // so they are emptied before the new ones are set.
    in.clear();
    in.set(QStringLiteral("WhatReport"), 58);
    in.set(QStringLiteral("ReportType"), 4);
    in.set(QStringLiteral("IdNum"), Claim);

    QTemporaryDir dir;
    std::vector<double> read, prepare, render, pdf, whole;
    int rows = 0, pages = 0;
    qint64 bytes = 0;
    // Pass 0 runs all the phases but its times are discarded, so 5 runs take 6 passes.
    for (int run = 0; run <= runs; ++run) {
        QElapsedTimer t;
        t.start();
        const db::Recordset rs = d.query(QStringLiteral("SELECT IDNum, RevenueID, ItemID, Quantity, Amount "
                                                        "FROM Billing.tbBillDailyBill WHERE IDNum = ?"),
                                         {Claim});
        const double readMs = msSince(t);
        // This counts the negative line too: the default of 20,000 lines shows as 20,001.
        rows = rs.recordCount();

        t.restart();
        // A new load is made in each pass, so the server-side preparation is repeated and measured
        // every time. It has to stay alive until the layout below is done, because the report is
        // reached through it.
        printing::ViewerLoad load(in, d);
        printing::loadMainReport(load);
        const double prepareMs = msSince(t);
        t.restart();
        const report::Document doc = load.report->render();
        const double renderMs = msSince(t);
        pages = doc.pageCount();

        const QString path = dir.filePath(QStringLiteral("statement.pdf"));
        // The one timer is restarted here, after the page count and the path are taken, so that
        // neither is charged to the PDF. The file size is likewise read after the time is taken.
        t.restart();
        report::exportDocument(doc, report::ExportFormat::Pdf, path);
        const double pdfMs = msSince(t);
        bytes = QFileInfo(path).size();
        if (run == 0)
            continue; // warm-up: caches, fonts
        read.push_back(readMs);
        prepare.push_back(prepareMs);
        render.push_back(renderMs);
        pdf.push_back(pdfMs);
        // The bare read stays out of the sum, as it is the yardstick the sum is compared with.
        // Adding up within each run gives the median of real totals, which can differ from the sum
        // of the three medians.
        whole.push_back(prepareMs + renderMs + pdfMs);
    }
    const double readMed = median(read);
    const double wholeMed = median(whole);
    std::printf("summarized statement on %s: %d bill lines, %d pages, PDF of %lld KB; median of %d runs\n", engine, rows,
                pages, static_cast<long long>(bytes / 1024), runs);
    std::printf("  read the bill lines (query)              %9.1f ms\n", readMed);
    std::printf("  prepare on the server and open (load)    %9.1f ms\n", median(prepare));
    std::printf("  read and lay out (render)                %9.1f ms\n", median(render));
    std::printf("  write the PDF                            %9.1f ms\n", median(pdf));
    // The ratio divides the median total by the median bare read: 900 ms against 30 ms prints as
    // 30.0 times the read.
    std::printf("  all together                             %9.1f ms  (%.1f times the read)\n", wholeMed,
                wholeMed / readMed);
}

} // namespace

int main(int argc, char **argv)
{
    return benchmark::runOnFreshDatabases(
        argc, argv, "bench_statement", [](db::Database &d, const char *engine, int runs, const QStringList &args) {
            const qsizetype at = args.indexOf(QStringLiteral("--lines"));
            // Without --lines, or with no value after it, the bill has 20,000 lines. Text that is
            // not a number converts to 0 and is raised to 1, as are zero and negative counts, so
            // at least one line is generated.
            const int lines = at >= 0 && at + 1 < args.size() ? std::max(1, args[at + 1].toInt()) : 20000;
            bench(d, engine, runs, lines);
            // bench leaves its user and company details in the globals, so they are reset after
            // each database, once its figures are printed.
            resetGlobals();
        });
}
