// The forms of a claim saved here, as the viewers print them: the
// maternity care package form (report 4 of the second viewer) and Claim
// Form 1 (report 91 of the main viewer), rendered to PDF and read back. On
// both engines.
#include "common/HospitalSettings.h"
#include "entry/Maternity.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateLocator.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/ExportReading.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace cd;
using namespace cd::test;

namespace {

::testing::AssertionResult shows(const QString &page, const QString &text)
{
    // Text read back from a PDF may break anywhere between words, so each run of white space
    // becomes one blank before the search. The text looked for is not treated so, and must itself
    // be written with single blanks.
    QString flat = page;
    flat.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    if (flat.contains(text, Qt::CaseInsensitive))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" is not on the page:\n" << page.toStdString();
}

// Prints a stored claim through a viewer's own rules and gives back the text of the PDF, so a test
// compares what the clerk would read.
class Form1Print : public Form1Test {
protected:
    QString printed(nav::Viewer viewer, const std::vector<std::pair<const char *, QVariant>> &inputs)
    {
        report::TemplateLocator::setRoot({});
        const printing::ViewerRules &rules = printing::viewerRules(viewer);
        // This is a reference to inputs the viewer's rules hold, not a fresh set, so it is cleared
        // first; a value from an earlier print could otherwise stay in it.
        printing::ViewerInputState &in = rules.inputs();
        in.clear();
        for (const auto &[name, value] : inputs)
            in.set(QString::fromLatin1(name), value);
        printing::ViewerLoad load(in, db());
        try {
            printing::loadReport(rules.catalogue(), load);
        } catch (...) {
            // ADD_FAILURE does not end the test, so the empty page returned makes the caller's
            // checks fail as well, after the reason is given here.
            ADD_FAILURE() << printing::failureDescription(std::current_exception()).toStdString();
            return {};
        }
        // Each print uses the same file name, which is enough because the text is read before
        // returning.
        const QString path = dir_.filePath(QStringLiteral("printed.pdf"));
        report::exportDocument(load.report->render(), report::ExportFormat::Pdf, path);
        return pdfText(path);
    }
    QTemporaryDir dir_;
};

TEST_P(Form1Print, TheFormsOfAClaimSavedHereShowItsValues)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, AccreditationNo) "
                                "VALUES ('DEMO GENERAL HOSPITAL', 'OSMENA BLVD, CEBU CITY', 'H-0099')"));
    entry::Form1Entry f = loaded(QStringLiteral("1001"));
    f.setRelationship(1);
    f.setMemNumber(QStringLiteral("190501234567"));
    // The look-up fills in Pedro's name, birth date and employer, none of which the test types. It
    // comes before the employer's name is changed, as it would put ACME TRADING back.
    f.memberNumberEntered();
    f.txtMember[14] = QStringLiteral("ACME O'HARA TRADING");
    f.cmdCheckMDR_Click();
    // Without a completed save the pages below would have nothing to show, so the test stops here.
    ASSERT_TRUE(f.closeRequested);

    entry::MaternityForm m = entry::newMaternityForm(on(2024, 3, 9, 14, 5));
    m.txtAdmDiagnosis = QStringLiteral("PREGNANCY UTERINE 39 WEEKS");
    // The last four of these six values, 1, 0, 0 and 1, are the (1,0,0,1) expected on the page.
    m.txtObstetricHist = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
                          QStringLiteral("0"), QStringLiteral("1")};
    m.txtVisitDate[0] = QStringLiteral("07/15/23");
    m.txtBP[0] = QStringLiteral("110/70");
    m.txtBP[10] = QStringLiteral("120/80");
    m.txtDeliveryManner = QStringLiteral("NSD");
    m.txtAPGARScore = QStringLiteral("8,9");
    m.dtpDeliveryDate = QDate(2024, 3, 8);
    // Date and time are set apart but printed together: 8 March and 14:05 give 03/08/2024 02:05
    // PM.
    m.dtpDeliveryTime = QTime(14, 5);
    m.txtPostPartumRemarks[6] = QStringLiteral("MARCH 22");
    RecordMark mark = entry::maternityMark(db(), QStringLiteral("1001"));
    entry::saveMaternity(db(), QStringLiteral("1001"), m, mark);

    // This page draws on both saves: the member's number and DIAZ, PEDRO come from the Claim Form
    // 1 saved above, not from the maternity record.
    const QString maternity = printed(nav::Viewer::frmView2, {{"WhatReport", 4}, {"IdNum", "1001"}});
    for (const char *text : {"MATERNITY CARE PACKAGE", "DEMO GENERAL HOSPITAL", "DIAZ, ROSA LIM", "1001", "190501234567",
                             "PREGNANCY UTERINE 39 WEEKS", "(1,0,0,1)", "07/15/23", "110/70", "120/80",
                             "NSD", "8,9", "03/08/2024 02:05 PM", "MARCH 22", "DIAZ, PEDRO"})
        EXPECT_TRUE(shows(maternity, QString::fromLatin1(text)));

    const QString form1 = printed(nav::Viewer::frmView, {{"WhatReport", 91}, {"ReportType", 2}, {"IdNum", "1001"},
                                                         {"UserID", "E001"}});
    // The changed employer name shows that the edit, apostrophe included, was stored and printed;
    // the birth date stored as 1975-02-03 prints month first.
    for (const char *text : {"CLAIM FORM 1", "190501234567", "DIAZ", "PEDRO", "ACME O'HARA TRADING", "01-2345678-9",
                             "02/03/1975"})
        EXPECT_TRUE(shows(form1, QString::fromLatin1(text)));
}

} // namespace

// A TEST_P runs only once its suite is instantiated, which this does for both engines.
CLAIMSDESK_ON_BOTH_ENGINES(Form1Print);
