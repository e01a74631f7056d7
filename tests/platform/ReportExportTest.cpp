// The shipped proof templates on real rows, and the three exports read back:
// the PDF's text, the spreadsheet's cells, the rich text's text. On both
// engines.
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateLocator.h"
#include "tests/support/ExportReading.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

using namespace cd;
using namespace cd::report;
using num::Currency;
using test::pdfText;
using test::rtfText;
using test::spreadsheetRows;

namespace {

// ------------------------------------------------------------ the payment register

struct Payment {
    QString orNumber;
    QString idNum;
    QDateTime paid;
    Currency amount;
    Currency tax;
};

// 2,000 payments under 50 receipts in January 2024, of 400 patients, and
// two just outside the month.
std::vector<Payment> seedPayments(db::Database &d)
{
    // All 2,802 inserts (400 patients, 400 admissions, 2,002 payments) go into one transaction, so
    // the rows are stored together by the commit below.
    db::Transaction t(d);
    db::Statement master = d.prepare(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName) VALUES (?, ?, ?)"));
    db::Statement admission = d.prepare(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum) VALUES (?, ?)"));
    static const char *const lastNames[] = {"Dela Cruz", "Santos", "Reyes", "Bautista", "Ocampo", "Garcia", "Mendoza", "Torres"};
    // Patient p has hospital number H00000 to H00399 and admission number 100000 to 100399. The
    // last name repeats every eight patients and the first name carries p, so patient 0 is "Dela
    // Cruz, Juan 0", the name the register test expects on its first line.
    for (int p = 0; p < 400; ++p) {
        const QString hosp = QStringLiteral("H%1").arg(p, 5, 10, QChar(u'0'));
        master.execute({hosp, QString::fromLatin1(lastNames[p % 8]), QStringLiteral("Juan %1").arg(p)});
        admission.execute({QStringLiteral("%1").arg(100000 + p), hosp});
    }
    db::Statement pay = d.prepare(QStringLiteral(
        "INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, DatePaid, Amount, Tax) VALUES (?, ?, ?, ?, ?, ?)"));
    std::vector<Payment> all;
    for (int i = 0; i < 2000; ++i) {
        Payment p;
        // Forty payments in a row share a receipt: i = 0 to 39 give OR-0001, i = 40 starts OR-0041
        // / 40 + 1 = OR-0002, and i = 1999 falls under OR-0050.
        p.orNumber = QStringLiteral("OR-%1").arg(i / 40 + 1, 4, 10, QChar(u'0'));
        // 7 and 400 have no common factor, so each run of 400 payments visits every patient once,
        // in a scattered order, and each patient ends with five payments.
        p.idNum = QStringLiteral("%1").arg(100000 + (i * 7) % 400);
        // The hours and minutes vary, so payments of the last day fall well after midnight: i = 30
        // is paid on January 31 at 06:30. A report that ended its period at the start of that day
        // would lose them.
        p.paid = QDateTime(QDate(2024, 1, 1 + i % 31), QTime(i % 24, (i * 13) % 60));
        p.amount = Currency::fromRaw(10000000 + (i % 97) * 123500);
        // Every fifth payment carries a tax of 25 and the others a zero one, so gross and amount
        // differ on some lines and agree on the rest.
        p.tax = i % 5 == 0 ? Currency::fromWhole(25) : Currency();
        all.push_back(p);
    }
    // The last second before the month and, below, the first instant after it: the closest rows
    // that a period of January must leave out. Their receipt numbers lie outside OR-0001 to
    // OR-0050, so a search of the printed text can show that they are absent.
    all.push_back({QStringLiteral("OR-9998"), QStringLiteral("100001"), QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)),
                   Currency::fromWhole(999), Currency()});
    all.push_back({QStringLiteral("OR-9999"), QStringLiteral("100002"), QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                   Currency::fromWhole(999), Currency()});
    // PaymentOrder runs on over all the rows, from 1 to 2002, so no two payments share one.
    int order = 0;
    for (const Payment &p : all)
        pay.execute({p.idNum, p.orNumber, ++order, p.paid, QVariant::fromValue(p.amount), QVariant::fromValue(p.tax)});
    t.commit();
    // Both rows outside the month are stored by now; they are dropped from the list alone, so the
    // totals a caller adds up cover just what the report should show.
    all.resize(2000);
    return all;
}

// Gives an amount as the text searched for in the exports, with grouped thousands and two
// decimals. The templates must print their totals in this same form for the searches to match.
QString amount(Currency c)
{
    return fmt::formatAmount(c, QStringLiteral("###,###,##0.00"));
}

// Each test gets its own fixture object, and so a fresh temporary folder: the runs on the two
// engines can use the same file names without reading each other's exports.
class ReportExport : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, as the tests take their database from it through db().
        test::EngineTest::SetUp();
        TemplateLocator::setRoot({});
        // A fatal failure in SetUp keeps the test body from running, so no export is tried without
        // a folder to write to.
        ASSERT_TRUE(dir_.isValid());
    }
    QString file(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Removed with everything in it when the fixture is destroyed. Exports to be looked at after a
    // run have to be copied out first.
    QTemporaryDir dir_;
};

// Renders the register once and exports that one document three ways, checking each file against
// sums made here from the seeded list. The expected figures thus come from the same payments as
// the rows, but not from the report's own adding up.
TEST_P(ReportExport, PaymentRegisterOverThousandsOfRows)
{
    const std::vector<Payment> payments = seedPayments(db());
    Currency total, totalTax, firstReceipt;
    for (const Payment &p : payments) {
        total += p.amount;
        totalTax += p.tax;
        // Receipt OR-0001 covers the first 40 payments; their sum is looked for as the group total
        // in the PDF and in the rich text.
        if (p.orNumber == QLatin1String("OR-0001"))
            firstReceipt += p.amount;
    }

    auto r = Report::open(QStringLiteral("\\Reports\\Examples\\PaymentRegister.rpt"));
    r->setHeading(1, QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    r->setHeading(2, QStringLiteral("Rizal Avenue, Santa Cruz, Laguna"));
    r->setParameter(QStringLiteral("@STARTDATE"), QStringLiteral("01/01/2024"));
    r->setParameter(QStringLiteral("@ENDDATE"), QStringLiteral("01/31/2024"));
    // A fixed print date, so that the "Printed 02/05/2024" line does not depend on the day the
    // test runs.
    r->setPrintDate(QDate(2024, 2, 5));
    r->logOn(db(), QStringLiteral("Medicare"));
    const Document doc = r->render();
    // The page count is taken from the document rather than written down here, so a change of
    // layout does not break the page checks as long as the register stays above 30 pages.
    const int pages = doc.pageCount();
    EXPECT_GT(pages, 30);

    // PDF: the page as printed, every page with its number.
    exportDocument(doc, ExportFormat::Pdf, file("register.pdf"));
    const QString pdf = pdfText(file("register.pdf"));
    EXPECT_TRUE(pdf.contains(QStringLiteral("SAN ISIDRO GENERAL HOSPITAL")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("For the period 01/01/2024 to 01/31/2024")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Page 1 of %1").arg(pages)));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Page %1 of %1").arg(pages)));
    // Runs of blanks are collapsed first, so the gap between the label and the date does not
    // matter.
    EXPECT_TRUE(pdf.simplified().contains(QStringLiteral("Printed 02/05/2024")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Number of payments: 2000")));
    EXPECT_TRUE(pdf.contains(amount(total))) << amount(total).toStdString();
    EXPECT_TRUE(pdf.contains(amount(total + totalTax)));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Total of O.R. OR-0001")));
    EXPECT_TRUE(pdf.contains(amount(firstReceipt)));
    EXPECT_FALSE(pdf.contains(QStringLiteral("OR-9998")));
    EXPECT_FALSE(pdf.contains(QStringLiteral("OR-9999")));
    // The extracted text holds one form feed for each page, which ties the PDF's own page count to
    // the document's.
    EXPECT_EQ(pdf.count(u'\f'), pages);

    // Spreadsheet: values of their kind, each under its heading, the page
    // header once.
    exportDocument(doc, ExportFormat::Spreadsheet, file("register.xlsx"));
    const QJsonArray rows = spreadsheetRows(file("register.xlsx"));
    ASSERT_GT(rows.size(), 2000);
    // Maps each heading to its column index, so the cells below are looked up by name and a
    // reordered sheet still passes, provided "Adm. No." stays first.
    QHash<QString, int> column;
    int headers = 0;
    for (const QJsonValue &row : rows) {
        const QJsonArray cells = row.toArray();
        if (cells.isEmpty() || cells[0].toString() != QLatin1String("Adm. No."))
            continue;
        ++headers;
        for (int c = 0; c < cells.size(); ++c)
            if (cells[c].isString())
                column.insert(cells[c].toString(), c);
    }
    EXPECT_EQ(headers, 1);
    // This has to stop the test: value() on a missing heading would give 0, and the checks below
    // would then read the first column instead.
    ASSERT_EQ(column.size(), 6);
    // Rows may be shorter than the column asked for. A place past the end gives a null value,
    // which is neither a number nor a text, so such a row simply does not match.
    const auto cell = [](const QJsonArray &cells, int c) { return c < cells.size() ? cells[c] : QJsonValue(); };
    int details = 0;
    QJsonArray firstLine, grandLine;
    for (const QJsonValue &row : rows) {
        const QJsonArray cells = row.toArray();
        // A payment line has a number under "Amount" and an admission number, 100000 to 100399, as
        // text in its first cell. Headings fail the first condition, and lines of totals the
        // second.
        if (cell(cells, column.value("Amount")).isDouble() && cell(cells, 0).toString().startsWith(u'1')) {
            if (details++ == 0)
                firstLine = cells;
        }
        for (const QJsonValue &v : cells)
            if (v.toString() == QLatin1String("Grand total"))
                grandLine = cells;
    }
    EXPECT_EQ(details, 2000);
    // Had no "Grand total" row been found, grandLine would be empty and this would compare 0 with
    // the total, and fail.
    EXPECT_DOUBLE_EQ(cell(grandLine, column.value("Amount")).toDouble(), total.toDouble());
    EXPECT_DOUBLE_EQ(cell(grandLine, column.value("Gross")).toDouble(), (total + totalTax).toDouble());
    // The first payment line: its number, name, date, amount, tax and gross.
    const Payment &first = payments.front();
    EXPECT_EQ(cell(firstLine, column.value("Adm. No.")).toString(), first.idNum);
    EXPECT_EQ(cell(firstLine, column.value("Patient")).toString(), QStringLiteral("Dela Cruz, Juan 0"));
    // A date cell: days since 1899-12-30, the time of day as the fraction.
    EXPECT_DOUBLE_EQ(cell(firstLine, column.value("Date Paid")).toDouble(), 45292.0);
    EXPECT_DOUBLE_EQ(cell(firstLine, column.value("Amount")).toDouble(), first.amount.toDouble());
    EXPECT_DOUBLE_EQ(cell(firstLine, column.value("Tax")).toDouble(), first.tax.toDouble());
    EXPECT_DOUBLE_EQ(cell(firstLine, column.value("Gross")).toDouble(), (first.amount + first.tax).toDouble());

    // Rich text: the lines in order, the receipts' totals among them.
    exportDocument(doc, ExportFormat::RichText, file("register.rtf"));
    QFile rtfFile(file("register.rtf"));
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    const QString rtf = rtfText(rtfFile.readAll());
    EXPECT_TRUE(rtf.contains(QStringLiteral("SAN ISIDRO GENERAL HOSPITAL")));
    // The tab ties the amount to its label: the sum must follow directly on the receipt's own
    // line, not merely appear somewhere in the text.
    EXPECT_TRUE(rtf.contains(QStringLiteral("Total of O.R. OR-0001\t%1").arg(amount(firstReceipt)))) << rtf.left(2000).toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("Grand total\t%1").arg(amount(total))));
    // Unlike the spreadsheet, which has the column headings once, the rich text repeats them for
    // each page.
    EXPECT_EQ(rtf.count(QStringLiteral("Adm. No.")), pages);
}

// Follows one patient's rows through the joined tables into a letter. The name with "ñ" has to
// survive the database, the rendering and both export formats.
TEST_P(ReportExport, DeniedLetterInRichText)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) VALUES (?, ?, ?, ?)"),
                 {"H00077", QStringLiteral("Peñaflor"), "Maria", "Santos"});
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                 {"000777", "H00077", QDateTime(QDate(2024, 3, 4), QTime(8, 30)), QDateTime(QDate(2024, 3, 9), QTime(14, 0))});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, ReasonDenied) VALUES (?, ?)"),
                 {"000777", QStringLiteral("Confinement of less than 24 hours; member's contributions not qualified")});
    auto r = Report::open(QStringLiteral("\\REPORTS\\EXAMPLES\\DeniedLetter.rpt"));
    r->setHeading(1, QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    r->setParameter(QStringLiteral("@STRIDNO"), QStringLiteral("000777"));
    r->setParameter(QStringLiteral("USER"), QStringLiteral("Ana Reyes"));
    r->setPrintDate(QDate(2024, 4, 2));
    r->logOn(db(), QStringLiteral("Medicare"));
    const Document doc = r->render();
    ASSERT_EQ(doc.pageCount(), 1);

    exportDocument(doc, ExportFormat::Pdf, file("letter.pdf"));
    // Line breaks and repeated blanks are collapsed, so phrases that wrap in the letter can still
    // be found whole.
    const QString pdf = pdfText(file("letter.pdf")).simplified();
    for (const char *expected : {"SAN ISIDRO GENERAL HOSPITAL", "April 2, 2024", "Maria Santos Peñaflor", "Admission No. 000777",
                                 "Dear Mr./Ms. Peñaflor:", "March 4, 2024 to March 9, 2024", "denied",
                                 "member's contributions not qualified", "Ana Reyes"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(expected))) << expected << "\n" << pdf.toStdString();

    exportDocument(doc, ExportFormat::RichText, file("letter.rtf"));
    QFile f(file("letter.rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are kept beside the extracted text: the words are checked in the text, the
    // bold and italic control words in the bytes.
    const QByteArray raw = f.readAll();
    const QString text = rtfText(raw);
    EXPECT_TRUE(text.contains(QStringLiteral("Dear Mr./Ms. Peñaflor:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Confinement of less than 24 hours; member's contributions not qualified")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maria Santos Peñaflor")));
    // The letter keeps its emphasis: "denied" in bold, the reason in italics.
    EXPECT_TRUE(raw.contains("\\b denied}")) << raw.toStdString();
    EXPECT_TRUE(raw.contains("\\i Confinement of less than 24 hours"));
}

// The export makes the folders it writes into (a user without a documents
// folder); a place no file can be written to is an error that names it.
TEST_P(ReportExport, ExportMakesItsFolderAndAPlaceThatCannotBeWrittenIsAnError)
{
    // No database is logged on here; the form renders without one, and the one document serves
    // every format.
    auto r = Report::open(QStringLiteral("\\Reports\\examples\\ClaimForm2Page.rpt"));
    const Document doc = r->render();
    // An ordinary file stands where the second path needs a folder. That blocks the export
    // whatever rights the user has, which a write-protected folder would not do for an
    // administrator.
    QFile blocker(dir_.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (ExportFormat f : {ExportFormat::Pdf, ExportFormat::Spreadsheet, ExportFormat::RichText}) {
        // Each format has a folder of its own, so every pass has one to make; the first pass has
        // to make "Documents" as well.
        const QString made = dir_.filePath(QStringLiteral("Documents/%1/form.").arg(exportSuffix(f)) + exportSuffix(f));
        EXPECT_NO_THROW(exportDocument(doc, f, made));
        EXPECT_GT(QFileInfo(made).size(), 0) << made.toStdString();

        const QString path = dir_.filePath(QStringLiteral("a-file/form.") + exportSuffix(f));
        try {
            exportDocument(doc, f, path);
            FAIL() << path.toStdString();
        } catch (const ReportError &e) {
            // Just the start of the message is compared, up to and including the path; the reason
            // that may follow is left open.
            EXPECT_TRUE(e.description().startsWith(QStringLiteral("The report cannot be written to ") + path)) << e.description().toStdString();
        }
        EXPECT_FALSE(QFile::exists(path));
    }
}

// Fills the form by parameter number instead of by name, so the order of the values has to match
// the order of the template's parameters.
TEST_P(ReportExport, ClaimFormFieldsStandAtTheirPlaces)
{
    auto r = Report::open(QStringLiteral("\\Reports\\examples\\ClaimForm2Page.rpt"));
    const char *values[] = {"H92006587", "Level 2", "SAN ISIDRO GENERAL HOSPITAL", "Rizal Avenue", "Poblacion", "Santa Cruz",
                            "Laguna", "4009", "DELA CRUZ", "JUAN", "SANTOS", "03/04/2024", "03/09/2024", "Y", "2"};
    // Parameters count from 1 and the array from 0. Number 16 is not set here, and 17 takes a
    // boolean. Several values may share a line of the form: 6, 7 and 8 print together as "Santa
    // Cruz, Laguna 4009".
    for (int p = 1; p <= 15; ++p)
        r->setParameter(p, QString::fromLatin1(values[p - 1]));
    r->setParameter(17, true);
    const Document doc = r->render();
    exportDocument(doc, ExportFormat::Pdf, file("form.pdf"));
    const QString pdf = pdfText(file("form.pdf"));
    for (const char *expected : {"CLAIM FORM 2", "SAN ISIDRO GENERAL HOSPITAL", "Rizal Avenue Poblacion", "Santa Cruz, Laguna 4009",
                                 "DELA CRUZ", "03/09/2024", "Page 2", "MATERNITY CARE PACKAGE"})
        EXPECT_TRUE(pdf.contains(QString::fromLatin1(expected))) << expected;
    // The hospital's name at its box on the folio page: 12 mm from the left, 35 mm down.
    for (const Item &i : doc.pages[0].items)
        if (i.text == QLatin1String("SAN ISIDRO GENERAL HOSPITAL")) {
            // Millimetres become points at 72 to the inch of 25.4 mm: 12 mm is about 34.02 points
            // and 35 mm about 99.21. The small tolerance absorbs rounding in the conversion.
            EXPECT_NEAR(i.rect.left(), 12 * 72 / 25.4, 1e-9);
            EXPECT_NEAR(i.rect.top(), 35 * 72 / 25.4, 1e-9);
        }
    // 936 points are 13 inches, the height of the folio sheet.
    EXPECT_DOUBLE_EQ(doc.pageSize.height(), 936.0);
}

// Tests written with TEST_P run through an instantiation like this one; a further TEST_P of the
// fixture is taken in without another line.
CLAIMSDESK_ON_BOTH_ENGINES(ReportExport);

} // namespace
