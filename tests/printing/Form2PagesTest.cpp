// The shipped Claim Form 2 templates on claims of the demo hospital: each
// form type printed for a claim of each period opens its template, which,
// filled and rendered to PDF, shows the claim's values; a New-schedule
// claim's tracking number, printed as bars, reads back as its number. The
// blank forms and the Part IV and V pages show the hospital or the
// signatory. On both engines.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "common/PatientLookups.h"
#include "demo/Catalogue.h"
#include "demo/DemoHospital.h"
#include "platform/components/ClaimRecord.h"
#include "platform/fmt/Format.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/Form2Printer.h"
#include "tests/platform/ReportTextShown.h"
#include "tests/printing/DemoClaimForms.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/BarcodeReading.h"
#include "tests/support/ExportReading.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <tuple>

using namespace cd;
using namespace cd::printing;

namespace {

// A page as the clerk would see it printed.
struct Page {
    QString templateName;
    QString text;                 // the PDF's text, blanks as one space
    QStringList barcodes;         // what each barcode's bars read
    report::Document doc;         // as laid out
};

class PdfScreens : public Form2Screens {
public:
    explicit PdfScreens(const QString &pdf) : pdf_(pdf) {}

    void showForm(report::Report &report) override
    {
        const report::Document doc = report.render();
        Page page{report.name(), {}, {}, doc};
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const report::Item &item : doc.pages[static_cast<size_t>(p)].items)
                if (item.kind == report::Item::Barcode)
                    page.barcodes << test::readBarcode(doc, p, item);
        report::exportDocument(doc, report::ExportFormat::Pdf, pdf_);
        page.text = test::pdfText(pdf_).replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        pages.push_back(page);
    }
    // Several doctors in one role: the first part, as the clerk prints it.
    void showPrintDialog(const PrintDialogInputs &inputs) override
    {
        PrintForm2Part(*this, inputs.idNum, 1, inputs.preprinted, inputs.hideDoctor);
    }
    bool showTrackingNumber() override { return tracking; }
    void printAcrFormat(const QString &) override {}

    std::vector<Page> pages;
    bool tracking = true; // the clerk's choice to print the tracking number

private:
    QString pdf_;
};

class Form2PagesTest : public test::DemoClaimFormsTest {
protected:
    void SetUp() override
    {
        DemoClaimFormsTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }

    // The values a page of the claim must show; the claim key only where the
    // fill goes past the diagnoses (form types 3 to 8).
    QStringList valuesOf(const QString &idNum, int formType)
    {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT LastName, AdmDate FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum});
        QStringList values = {rs.text(QStringLiteral("LastName")).trimmed(),
                              fmt::formatDate(rs.dateTime(QStringLiteral("AdmDate")), QStringLiteral("MM/dd/yyyy")),
                              globals().gClaim->Hospital.HospitalName.trimmed()};
        if (formType >= 3 && formType <= 8)
            values << QStringLiteral("Claim No. ") + idNum;
        return values;
    }

    QTemporaryDir dir_;
    test::ScriptedUi ui_;
    test::RecordingNavigator navigator_;
};

TEST_P(Form2PagesTest, EveryTemplateShowsTheClaimAndTheTrackingNumberReadsBack)
{
    const QString old = claimAdmitted(QDate(1990, 1, 1), demo::newScheduleStart());
    const QString newer = claimAdmitted(demo::newScheduleStart(), demo::caseRatesStart());
    const QString acr = claimAdmitted(demo::caseRatesStart(), QDate(2100, 1, 1));
    ASSERT_FALSE(old.isEmpty() || newer.isEmpty() || acr.isEmpty());
    const QString tracking = QStringLiteral("TRK0042-77");
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TrackingNumber = ? WHERE IDNum = ?"), {tracking, newer});

    const struct {
        int formType;
        QString idNum;
        bool prePrinted;
        const char *templateName;
    } cases[] = {
        {1, old, false, "\\Reports\\NewClaim.rpt"},
        {3, old, false, "\\Reports\\NewClaimWithICD.rpt"},
        {4, old, true, "\\Reports\\NewClaimWithICD_PrePrinted.rpt"},
        {5, old, false, "\\Reports\\NewClaimMaternity.rpt"},
        {6, old, true, "\\Reports\\NewClaimMaternity_Preprinted.rpt"},
        {2, newer, true, "\\Reports\\NewClaimForm2ACR.rpt"},
        {3, newer, false, "\\Reports\\NewClaimForm2.rpt"},
        {4, newer, true, "\\Reports\\HOVEK\\NewClaimForm2ACR_PrePrinted.rpt"},
        {6, newer, true, "\\Reports\\NewClaimForm2_Preprinted.rpt"},
        {7, newer, false, "\\Reports\\NewClaimTBDots.rpt"},
        {8, newer, true, "\\Reports\\NewClaimTBDotsPreprinted.rpt"},
        {9, newer, true, "\\Reports\\HOVEK\\NewClaimForm2_Preprinted.rpt"},
        {10, newer, false, "\\Reports\\NewClaimForm2_2.rpt"},
        {11, newer, true, "\\Reports\\NewClaimForm2_Preprinted_3.rpt"},
        {12, newer, false, "\\Reports\\NewClaimForm2_3.rpt"},
        {3, acr, false, "\\Reports\\NewClaimForm2ACR.rpt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("form type %1, claim %2").arg(c.formType).arg(c.idNum).toStdString());
        PdfScreens screens(dir_.filePath(QStringLiteral("form.pdf")));
        nav::Form2Values values;
        values.prePrinted = c.prePrinted;
        PrintClaimForm2(screens, c.idNum, c.formType, false, &values);
        ASSERT_FALSE(screens.pages.empty());
        const Page &page = screens.pages.front();
        EXPECT_EQ(page.templateName, QString::fromLatin1(c.templateName));
        for (const QString &value : valuesOf(c.idNum, c.formType))
            EXPECT_TRUE(page.text.contains(value, Qt::CaseInsensitive)) << value.toStdString() << " not on the page: " << page.text.left(600).toStdString();
        // The barcode font's text is never printed as text.
        EXPECT_FALSE(page.text.contains(QChar(0x0161))) << page.text.toStdString();
        // Only the New-schedule forms carry the number, and show its bars.
        if (c.idNum == newer)
            EXPECT_EQ(page.barcodes, QStringList{tracking});
        else
            EXPECT_TRUE(page.barcodes.isEmpty());
    }

    // The tracking number left off a New-schedule claim on the All Case
    // Rates forms: no bars, and no position shows the bars' text instead.
    for (const int formType : {2, 4}) {
        SCOPED_TRACE(QStringLiteral("form type %1 without the tracking number").arg(formType).toStdString());
        PdfScreens screens(dir_.filePath(QStringLiteral("form.pdf")));
        screens.tracking = false;
        nav::Form2Values values;
        values.prePrinted = true;
        PrintClaimForm2(screens, newer, formType, false, &values);
        ASSERT_FALSE(screens.pages.empty());
        const Page &page = screens.pages.front();
        EXPECT_TRUE(page.barcodes.isEmpty());
        EXPECT_FALSE(page.text.contains(tracking)) << page.text.toStdString();
        EXPECT_FALSE(page.text.contains(QChar(0x0161))) << page.text.toStdString();
        EXPECT_TRUE(page.text.contains(valuesOf(newer, formType).front(), Qt::CaseInsensitive));
    }
    navigator_.take();
}

// The New- and old-schedule forms print no position's truth value as a
// word, and the operation date as a date or nothing: the surgeon's date, or
// nothing where the hospital keeps cash medicines, whose flag the fill gives
// the same position after the doctors.
TEST_P(Form2PagesTest, NewAndOldFormsPrintNoTruthValueAndTheOperationDateAsADate)
{
    const QString old = claimAdmitted(QDate(1990, 1, 1), demo::newScheduleStart());
    const QString newer = claimAdmitted(demo::newScheduleStart(), demo::caseRatesStart());
    ASSERT_FALSE(old.isEmpty() || newer.isEmpty());
    // The New-schedule claim has a surgeon, who operated on the day its
    // discharge notice gives.
    const QDate operated(2010, 6, 14);
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedClaimDoctor WHERE IDNum = ? AND GridRow = 2"), {newer});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocCode, DoctorName, "
                                "ServicePerformed, DatePerformed, ActualPF, MedicarePF, PatientPF) "
                                "SELECT ?, 2, DoctorID, 'DR. OPERA', 'Appendectomy', ?, 5000, 3000, 2000 "
                                "FROM Build_File.tbcoDoctor ORDER BY DoctorID") +
                     db().sql().limit(1),
                 {newer, QDateTime(operated, QTime(0, 0))});
    db().execute(QStringLiteral("DELETE FROM Station.tbNurseDischargeNotice WHERE IDNum = ?"), {newer});
    db().execute(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, OperationDate) VALUES (?, ?)"),
                 {newer, QDateTime(operated, QTime(0, 0))});
    Globals &g = globals();
    g.settings.IsAllowShowPerformedDate = false;
    g.settings.isAllowOperationDate = false;

    const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    const struct {
        QString idNum;
        std::vector<int> formTypes;
    } claims[] = {{old, {1, 3, 4, 5, 6}}, {newer, {3, 6, 7, 8, 9, 10, 11, 12}}};
    for (const bool cashMeds : {false, true}) {
        g.settings.isAllowCashMeds = cashMeds;
        for (const auto &claim : claims) {
            for (const int formType : claim.formTypes) {
                SCOPED_TRACE(QStringLiteral("claim %1, form type %2, cash medicines %3")
                                 .arg(claim.idNum)
                                 .arg(formType)
                                 .arg(cashMeds)
                                 .toStdString());
                PdfScreens screens(dir_.filePath(QStringLiteral("kinds.pdf")));
                screens.tracking = false;
                nav::Form2Values values;
                PrintClaimForm2(screens, claim.idNum, formType, false, &values);
                ASSERT_FALSE(screens.pages.empty());
                const report::Document &doc = screens.pages.front().doc;
                const report::Item *caption = nullptr;
                for (const report::Item &item : doc.pages.front().items) {
                    if (item.kind != report::Item::Text)
                        continue;
                    const QString text = item.text.trimmed();
                    EXPECT_NE(text.toLower(), QStringLiteral("true"));
                    EXPECT_NE(text.toLower(), QStringLiteral("false"));
                    if (text == QLatin1String("Operation Date"))
                        caption = &item;
                }
                if (!caption)
                    continue; // a pre-printed sheet, or a form without the date
                // The value on the caption's line, next to its right.
                QString shown;
                double nearest = 1e9;
                for (const report::Item &item : doc.pages.front().items)
                    if (item.kind == report::Item::Text && &item != caption &&
                        std::abs(item.rect.top() - caption->rect.top()) < 4 && item.rect.left() > caption->rect.left() &&
                        item.rect.left() < nearest) {
                        nearest = item.rect.left();
                        shown = item.text.trimmed();
                    }
                // The flag is given by the fill of the whole form (types 1 to 8).
                const bool flagGiven = cashMeds && formType >= 1 && formType <= 8;
                if (claim.idNum == newer)
                    EXPECT_EQ(shown, flagGiven ? QString() : operated.toString(QStringLiteral("MM/dd/yyyy")));
                else
                    EXPECT_TRUE(shown.isEmpty() || date.match(shown).hasMatch()) << shown.toStdString();
            }
        }
    }
    navigator_.take();
}

// The text printed on the caption's line, next to its right; empty when
// nothing is there.
QString besideCaption(const report::Document &doc, const QString &caption)
{
    const report::Item *label = nullptr;
    for (const report::Item &item : doc.pages.front().items)
        if (item.kind == report::Item::Text && item.text.trimmed() == caption)
            label = &item;
    if (!label)
        return {};
    QString shown;
    double nearest = 1e9;
    for (const report::Item &item : doc.pages.front().items)
        if (item.kind == report::Item::Text && &item != label && std::abs(item.rect.top() - label->rect.top()) < 4 &&
            item.rect.left() > label->rect.left() && item.rect.left() < nearest) {
            nearest = item.rect.left();
            shown = item.text.trimmed();
        }
    return shown;
}

// The claim forms of the Reports menu (Standard and Pre-printed Format, Old
// and New) print in their boxes what is on file for the claim: its number,
// membership, birth date, case type, diagnoses with their codes and, on the
// All Case Rates form, its first case rate; the final diagnoses inside
// their box. A box that has no meaning for the claim's period prints
// nothing rather than another period's codes and truth values.
TEST_P(Form2PagesTest, ReportsMenuFormatsPrintWhatIsOnFileInTheirBoxes)
{
    const QString old = claimAdmitted(QDate(1990, 1, 1), demo::newScheduleStart());
    const QString acr = claimAdmitted(demo::caseRatesStart(), QDate(2100, 1, 1));
    ASSERT_FALSE(old.isEmpty() || acr.isEmpty());
    // Two diagnoses with their codes, a first case rate on file, and the
    // confinement information of a recovered patient in a ward.
    for (const QString &key : {old, acr}) {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {key});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
                                    "VALUES (?, 1, 'PNEUMONIA, HIGH RISK', 'J15.9'), (?, 2, 'CEREBRAL INFARCTION', 'I63.9')"),
                     {key, key});
    }
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FirstICDRVS = 'J15.9' WHERE IDNum = ?"), {acr});
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedConfinementInfo WHERE IDNum = ?"), {acr});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedConfinementInfo (IDNum, PatientDisposition, AccomodationType, "
                                "isPatientReferred, isHemoProcedure) VALUES (?, 'R', 'N', 0, 1)"),
                 {acr});
    const auto expected = [&](const QString &key) {
        const db::Recordset c = db().query(QStringLiteral("SELECT HospNum, CaseType FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                           {key});
        ClaimRecord &claim = *globals().gClaim;
        EXPECT_TRUE(claim.LoadClaim(key));
        const QString type = claim.Member.MemberType.trimmed();
        const QString caseType = c.text(QStringLiteral("CaseType")).trimmed();
        return std::tuple{modTemp::GetMembershipName(db(), type.isEmpty() ? 1 : type.toInt()),
                          modTemp::GetBirthDate(db(), c.text(QStringLiteral("HospNum"))).trimmed(),
                          caseType.isEmpty() ? QStringLiteral("O") : caseType};
    };

    const struct {
        const char *what;
        int formType;
        QString idNum;
        bool printed;     // the form's own captions are on the page
        bool codes;       // the diagnoses' table has their codes
        bool caseType;    // the layout has the case type's box
        bool acrLayout;   // the All Case Rates form: no membership, the case rates
    } cases[] = {
        {"Standard Format (Old), All Case Rates claim", 1, acr, true, false, true, false},
        {"Standard Format (Old), old claim", 1, old, true, false, true, false},
        {"Pre-printed Format (Old), All Case Rates claim", 2, acr, true, true, false, true},
        {"Pre-printed Format (Old), old claim", 2, old, true, true, false, true},
        {"Standard Format (New), All Case Rates claim", 8, acr, false, true, true, false},
        {"Pre-printed Format (New), All Case Rates claim", 4, acr, false, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto [membership, birthDate, caseType] = expected(c.idNum);
        ASSERT_FALSE(membership.isEmpty() || birthDate.isEmpty());
        PdfScreens screens(dir_.filePath(QStringLiteral("menu.pdf")));
        screens.tracking = false;
        nav::Form2Values values;
        values.prePrinted = !c.printed;
        PrintClaimForm2(screens, c.idNum, c.formType, false, &values);
        ASSERT_FALSE(screens.pages.empty());
        const Page &page = screens.pages.front();
        QStringList shown = {QStringLiteral("Claim No. ") + c.idNum, birthDate, QStringLiteral("PNEUMONIA, HIGH RISK"),
                             QStringLiteral("CEREBRAL INFARCTION")};
        if (!c.acrLayout)
            shown << membership;
        if (c.codes)
            shown << QStringLiteral("J15.9") << QStringLiteral("I63.9");
        for (const QString &text : shown)
            EXPECT_TRUE(page.text.contains(text)) << text.toStdString() << " not on the page: " << page.text.toStdString();
        // Every doctor line of the form says its date, "n/a" for none.
        for (const report::Item &item : page.doc.pages.front().items)
            if (item.kind == report::Item::Text) {
                EXPECT_NE(item.text.trimmed(), QLatin1String("Date:"));
            }
        if (c.acrLayout && c.idNum == acr) {
            int rates = 0;
            for (const report::Item &item : page.doc.pages.front().items)
                rates += item.kind == report::Item::Text && item.text.trimmed() == QLatin1String("J15.9");
            EXPECT_EQ(rates, 2) << "the diagnosis's code and the first case rate";
        }
        if (c.printed && c.caseType) {
            EXPECT_EQ(besideCaption(page.doc, QStringLiteral("Case Type")), caseType);
        }
        // Each diagnosis once, in its own row inside the box.
        if (c.printed && !c.acrLayout) {
            const report::Item *box = nullptr;
            const report::Item *caption = nullptr;
            for (const report::Item &item : page.doc.pages.front().items)
                if (item.kind == report::Item::Text && item.text.trimmed() == QLatin1String("Final Diagnosis"))
                    caption = &item;
            ASSERT_TRUE(caption);
            for (const report::Item &item : page.doc.pages.front().items)
                if (item.kind == report::Item::Box && item.rect.contains(caption->rect.topLeft()))
                    box = &item;
            ASSERT_TRUE(box);
            int rows = 0;
            for (const report::Item &item : page.doc.pages.front().items)
                if (item.kind == report::Item::Text && item.text.contains(QLatin1String("CEREBRAL INFARCTION"))) {
                    ++rows;
                    EXPECT_TRUE(box->rect.contains(item.rect)) << "below its box";
                }
            EXPECT_EQ(rows, 1);
        }
        // Nothing of another period's meaning: no truth value, no bare code
        // of the disposition or the accommodation.
        if (c.idNum == acr && !c.acrLayout)
            for (const report::Item &item : page.doc.pages.front().items) {
                if (item.kind != report::Item::Text)
                    continue;
                const QString text = item.text.trimmed();
                for (const char *raw : {"True", "False", "R", "N"})
                    EXPECT_NE(text, QLatin1String(raw));
            }
    }
    navigator_.take();
}

TEST_P(Form2PagesTest, BlankFormsShowTheHospitalAndPartsFourAndFiveTheSignatory)
{
    ClaimRecord &claim = *globals().gClaim;
    // The signatory as the signatories window leaves it: the active one.
    const db::Recordset active = db().query(
        QStringLiteral("SELECT SignatoryName, OfficialCapacity FROM Medicare.tbMedSignatory WHERE isActive = 1"));
    ASSERT_FALSE(active.isEmpty());
    claim.Signatory.SignatoryName = active.text(QStringLiteral("SignatoryName")).trimmed();
    claim.Signatory.OfficialCapacity = active.text(QStringLiteral("OfficialCapacity")).trimmed();
    const QString hospital = claim.Hospital.HospitalName.trimmed();
    const QString signatory = claim.Signatory.SignatoryName;
    ASSERT_FALSE(hospital.isEmpty());
    ASSERT_FALSE(signatory.isEmpty());
    const struct {
        int formType;
        const char *templateName;
        QString shown;
    } cases[] = {
        {1, "\\Reports\\BlankForm2.rpt", hospital},
        {2, "\\Reports\\NewClaimWithICDBlank.rpt", hospital},
        {3, "\\Reports\\BlankForm4.rpt", hospital},
        {4, "\\Reports\\Part4And5.rpt", signatory},
        {5, "\\Reports\\ClaimNewPart4.rpt", signatory},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formType);
        PdfScreens screens(dir_.filePath(QStringLiteral("blank.pdf")));
        PrintBlankForm2(screens, c.formType);
        ASSERT_EQ(screens.pages.size(), 1u);
        EXPECT_EQ(screens.pages[0].templateName, QString::fromLatin1(c.templateName));
        EXPECT_TRUE(screens.pages[0].text.contains(c.shown, Qt::CaseInsensitive)) << screens.pages[0].text.toStdString();
        EXPECT_TRUE(screens.pages[0].barcodes.isEmpty());
    }
}

TEST_P(Form2PagesTest, EveryDiagnosisOfALongListIsOnAPage)
{
    const QString acr = claimAdmitted(demo::caseRatesStart(), QDate(2100, 1, 1));
    ASSERT_FALSE(acr.isEmpty());
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {acr});
    const int diagnoses = 45;
    const auto name = [](int k) { return QStringLiteral("DXQ-%1-END").arg(k); };
    for (int k = 1; k <= diagnoses; ++k)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
                                    "VALUES (?, ?, ?, ?)"),
                     {acr, k, name(k), QStringLiteral("J%1").arg(k)});

    PdfScreens screens(dir_.filePath(QStringLiteral("long.pdf")));
    nav::Form2Values values;
    PrintClaimForm2(screens, acr, 3, false, &values);
    ASSERT_EQ(screens.pages.size(), 12u) << "four diagnoses a page";
    for (int page = 1; page <= 12; ++page) {
        const QString &text = screens.pages[static_cast<size_t>(page - 1)].text;
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page))) << page;
        // Each page lists its own four in the diagnoses' table (the joined
        // final diagnoses above hold only the first ones).
        for (int k = 4 * page - 3; k <= std::min(4 * page, diagnoses); ++k) {
            EXPECT_TRUE(text.contains(name(k))) << "diagnosis " << k << " not on page " << page;
            if (k > 40) {
                EXPECT_TRUE(text.contains(QStringLiteral("J%1").arg(k))) << "code of diagnosis " << k;
            }
        }
    }
    navigator_.take();
}

// Values typed with Enter, as the demo hospital's clerks type them: an
// admitting diagnosis and a member's street of two lines, each ended by a
// line break, and a final diagnosis ended by one. Claim Form 2 of a
// New-schedule and of an All Case Rates claim and Claim Form 1, printed to
// PDF: every word prints, every text shows whole in its box, and none is
// drawn smaller than the forms' 6 pt captions but one that would not show
// whole at 6 pt.
TEST_P(Form2PagesTest, ValuesOfSeveralLinesPrintEveryWordOnTheClaimForms)
{
    const QString newer = claimAdmitted(demo::newScheduleStart(), demo::caseRatesStart());
    const QString acr = claimAdmitted(demo::caseRatesStart(), QDate(2100, 1, 1));
    ASSERT_FALSE(newer.isEmpty() || acr.isEmpty());
    const QString admitting = QStringLiteral("COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK\r\nT/C PULMONARY TUBERCULOSIS\r\n");
    const QString street = QStringLiteral("Blk 5 Lot 12 Mabuhay Homes\r\nPhase 2\r\n");
    for (const QString &key : {newer, acr}) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET AdmittingDiagnosis = ? WHERE IDNum = ?"), {admitting, key});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) SELECT IDNum, MemberNumber "
                                    "FROM Medicare.tbMedPatient p WHERE IDNum = ? AND NOT EXISTS "
                                    "(SELECT 1 FROM Medicare.tbMedForm1 f WHERE f.IDNum = p.IDNum)"),
                     {key});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HouseStreet = ? WHERE MemberNumber IN "
                                    "(SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = ? UNION "
                                    "SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?)"),
                     {street, key, key});
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {key});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
                                    "VALUES (?, 1, ?, 'K80.2')"),
                     {key, QStringLiteral("CHOLELITHIASIS\r\n")});
    }
    const QString diagnosisShown = QStringLiteral("COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK T/C PULMONARY TUBERCULOSIS");
    const QString streetShown = QStringLiteral("Blk 5 Lot 12 Mabuhay Homes Phase 2");
    // The values typed with Enter show whole on the screen, on paper and in
    // the PDF; a text drawn smaller than its own size (it then begins on the
    // line of its own size, lower in its box) is not below 6 pt where 6 pt
    // shows it whole.
    const auto checkShownWhole = [&](const report::Document &doc) {
        int typed = 0;
        for (const report::Item &item : doc.pages.front().items) {
            if (item.kind != report::Item::Text)
                continue;
            if (item.text.contains(QLatin1String("MODERATE RISK")) || item.text.contains(QLatin1String("Mabuhay")) ||
                item.text.contains(QLatin1String("CHOLELITHIASIS"))) {
                ++typed;
                const QString lost = report::textLost(item, {96, 300, 1200});
                EXPECT_TRUE(lost.isEmpty()) << "\"" << item.text.toStdString() << "\" " << lost.toStdString();
            }
            if (item.font.pointSizeF() >= 6 || item.textTop <= 0)
                continue;
            report::Item atCaptionSize = item;
            atCaptionSize.font.setPointSizeF(6);
            atCaptionSize.textTop += report::fontAscent(item.font) - report::fontAscent(atCaptionSize.font);
            EXPECT_FALSE(report::textCut(atCaptionSize).isEmpty())
                << "\"" << item.text.toStdString() << "\" shows whole at 6 pt, drawn at " << item.font.pointSizeF();
        }
        EXPECT_GE(typed, 1);
    };
    const struct {
        QString idNum;
        const char *templateName;
        QStringList shown;
    } forms[] = {
        {newer, "\\Reports\\NewClaimForm2.rpt", {diagnosisShown, streetShown, QStringLiteral("CHOLELITHIASIS K80.2")}},
        {acr, "\\Reports\\NewClaimForm2ACR.rpt", {diagnosisShown, QStringLiteral("CHOLELITHIASIS")}},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(QStringLiteral("Claim Form 2 of claim %1").arg(f.idNum).toStdString());
        PdfScreens screens(dir_.filePath(QStringLiteral("form2.pdf")));
        screens.tracking = false;
        nav::Form2Values values;
        PrintClaimForm2(screens, f.idNum, 3, false, &values);
        ASSERT_FALSE(screens.pages.empty());
        const Page &page = screens.pages.front();
        EXPECT_EQ(page.templateName, QString::fromLatin1(f.templateName));
        for (const QString &text : f.shown)
            EXPECT_TRUE(page.text.contains(text)) << text.toStdString() << " not on the page: " << page.text.toStdString();
        checkShownWhole(page.doc);
    }
    {
        SCOPED_TRACE("Claim Form 1");
        report::Document doc;
        const QString page = test::printedReport(db(), nav::Viewer::frmView,
                                                 {{"WhatReport", 91}, {"ReportType", 2}, {"IdNum", acr}, {"UserID", QStringLiteral("E0001")}},
                                                 dir_.filePath(QStringLiteral("form1.pdf")), nullptr, &doc);
        EXPECT_TRUE(test::shows(page, streetShown + u','));
        ASSERT_FALSE(doc.pages.empty());
        checkShownWhole(doc);
    }
    navigator_.take();
}

CLAIMSDESK_ON_BOTH_ENGINES(Form2PagesTest);

} // namespace
