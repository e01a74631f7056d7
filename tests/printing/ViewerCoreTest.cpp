// The report viewers' rules without a database: the inputs and the kinds
// they keep, the automatic export rules and file names, the activity row of
// a print, the site folder, and a prepared column that must not be empty.
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/report/ReportError.h"
#include "printing/MainViewer.h"
#include "printing/ReportExport.h"
#include "printing/ReportPreparation.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace cd;
using namespace cd::printing;

namespace {

// The export rules and the site folder read the site code from the globals, and several tests here
// change it. Resetting on both sides of a test keeps a site set by one from deciding what the next
// one gets.
class ViewerCoreTest : public ::testing::Test {
protected:
    void SetUp() override { resetGlobals(); }
    void TearDown() override { resetGlobals(); }
};

TEST_F(ViewerCoreTest, InputsKeepTheirKinds)
{
    // The definitions fix the kind of each input by name. A value is converted to that kind when
    // it is set, so what a caller passes and what it reads back may differ in type.
    ViewerInputState in(mainViewerInputDefs());
    in.set(QStringLiteral("ReportType"), QStringLiteral("3"));
    // The fraction does not survive a whole-number input: 2024.4 reads back as 2024.
    in.set(QStringLiteral("YearNumber"), 2024.4);
    in.set(QStringLiteral("Direct"), QStringLiteral("True"));
    in.set(QStringLiteral("Refiled"), 1);
    in.set(QStringLiteral("PaymentByAPV"), QStringLiteral("False"));
    // Text with a thousands separator still counts as a number, so "1,250.50" becomes 1250.5.
    in.set(QStringLiteral("BenefitDrug"), QStringLiteral("1,250.50"));
    in.set(QStringLiteral("CaptionName"), 12);
    // The blanks are gone after the conversion: the input reads as the number 3 and as the text
    // "3", not " 3 ".
    in.set(QStringLiteral("isPBEF"), QStringLiteral(" 3 "));
    EXPECT_EQ(in.integer(QStringLiteral("ReportType")), 3);
    EXPECT_EQ(in.integer(QStringLiteral("YearNumber")), 2024);
    EXPECT_TRUE(in.flag(QStringLiteral("Direct")));
    EXPECT_TRUE(in.flag(QStringLiteral("Refiled")));
    EXPECT_FALSE(in.flag(QStringLiteral("PaymentByAPV")));
    EXPECT_DOUBLE_EQ(in.number(QStringLiteral("BenefitDrug")), 1250.5);
    EXPECT_EQ(in.text(QStringLiteral("CaptionName")), QStringLiteral("12"));
    EXPECT_EQ(in.integer(QStringLiteral("isPBEF")), 3);
    EXPECT_EQ(in.text(QStringLiteral("isPBEF")), QStringLiteral("3"));
    // Never set: the kind's empty value.
    EXPECT_EQ(in.text(QStringLiteral("IdNum")), QString());
    EXPECT_EQ(in.integer(QStringLiteral("PreviousMonth")), 0);
    EXPECT_FALSE(in.flag(QStringLiteral("isHemo")));

    // A name the viewer lacks, and values that do not convert, are refused
    // and change nothing.
    EXPECT_THROW(in.set(QStringLiteral("WhatReprot"), 5), std::invalid_argument);
    EXPECT_THROW(in.set(QStringLiteral("ReportType"), QStringLiteral("three")), std::invalid_argument);
    // 40000 is a proper whole number and is refused for its size alone; it lies above 32767, the
    // largest signed 16-bit value.
    EXPECT_THROW(in.set(QStringLiteral("ReportType"), 40000), std::invalid_argument);
    EXPECT_THROW(in.set(QStringLiteral("Direct"), QStringLiteral("maybe")), std::invalid_argument);
    // Three refused values later, the 3 set at the start is still there.
    EXPECT_EQ(in.integer(QStringLiteral("ReportType")), 3);
    // Reading an unknown name throws as setting one does, unlike a known input that was never set.
    EXPECT_THROW(in.text(QStringLiteral("Nothing")), std::invalid_argument);
}

TEST_F(ViewerCoreTest, ARequestsDialogIsHandedOverButNotKept)
{
    ViewerInputState in(mainViewerInputDefs());
    const ReportDialogValues dialog;
    nav::ViewerInputs request;
    request.set(QStringLiteral("WhatReport"), 75)
        .set(ReportDialogValues::inputName(), ReportDialogValues::input(&dialog))
        .set(QStringLiteral("StartDate"), QStringLiteral("03/01/2024"));
    // The dialog comes back as the very object the caller passed, while the other two values go
    // into the state. The state does not list the dialog as an input, so a later showing cannot
    // find a pointer to a dialog that is gone.
    EXPECT_EQ(in.apply(request), &dialog);
    EXPECT_EQ(in.integer(QStringLiteral("WhatReport")), 75);
    EXPECT_EQ(in.text(QStringLiteral("StartDate")), QStringLiteral("03/01/2024"));
    EXPECT_FALSE(in.hasInput(ReportDialogValues::inputName()));
    nav::ViewerInputs plain;
    plain.set(QStringLiteral("WhatReport"), 9);
    // A request without a dialog yields null, not the dialog of the request before. Only the names
    // in the request are overwritten, which is why the start date outlives this one.
    EXPECT_EQ(in.apply(plain), nullptr);
    EXPECT_EQ(in.text(QStringLiteral("StartDate")), QStringLiteral("03/01/2024")) << "kept for the next showing";
}

TEST_F(ViewerCoreTest, AutomaticExportRules)
{
    struct Rule {
        const char *site;
        int report, type;
        bool byDate;
        int offers;
    };
    // Offers add up: report 75 brings one at DEMO, VEQ brings one for report 9, and VEQ with
    // report 75 brings two. For report 24 at KSV the by-date switch decides between one and none.
    const Rule rules[] = {
        {site::ZUNTA, 5, 4, false, 1}, {site::ZUNTA, 5, 3, false, 0}, {"DEMO", 5, 4, false, 0},
        {site::KSV, 24, 2, true, 1},   {site::KSV, 24, 2, false, 0},  {site::QJ, 24, 2, true, 0},
        {site::VEQ, 9, 0, false, 1},   {site::VEQ, 75, 0, false, 2},  {"DEMO", 75, 0, false, 1},
        {site::VEQ, 5, 4, false, 1},   {"DEMO", 76, 0, false, 0},
    };
    for (const Rule &r : rules) {
        // The rule takes no site argument, so the global has to be set before the call.
        globals().gSiteCode = QString::fromLatin1(r.site);
        EXPECT_EQ(autoExportOffers(r.report, r.type, r.byDate), r.offers)
            << r.site << " " << r.report << "/" << r.type << (r.byDate ? " by date" : "");
    }
}

TEST_F(ViewerCoreTest, AutomaticExportFileNames)
{
    // Month, day, minute and second have one digit each here, which shows that the name pads them
    // with zeros.
    const QDateTime at(QDate(2023, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(autoExportFileName(QStringLiteral("Payment Register"), at),
              QStringLiteral("Payment Register.2023.03.05.14.07.09.xlsx"));
    // An empty caption is accepted and leaves a name that starts with the dot.
    EXPECT_EQ(autoExportFileName(QString(), at), QStringLiteral(".2023.03.05.14.07.09.xlsx"));
    // The caption becomes part of a path, so one with a slash or backslash is refused before it
    // can lead into another folder.
    EXPECT_THROW(autoExportFileName(QStringLiteral("CLAIMS 01/2024"), at), report::ReportError);
    EXPECT_THROW(autoExportFileName(QStringLiteral("..\\..\\bin\\x"), at), report::ReportError);
    EXPECT_EQ(spreadsheetFilter(), QStringLiteral("Microsof Excel (*.xlsx)|*.xlsx"));
}

TEST_F(ViewerCoreTest, TheSecondAndThirdViewersExportRules)
{
    struct Rule {
        const char *site;
        int report, type;
        int second, third;
    };
    // Each row holds both viewers' counts for one site and report. VEQ with report 28 gives 2 in
    // the second viewer and 1 in the third. The last row differs from the YUF row above only by a
    // trailing blank, and that loses the offer: site codes must match exactly.
    const Rule rules[] = {
        {"DEMO", 28, 0, 1, 0},      {"DEMO", 33, 0, 1, 0},       {site::VEQ, 28, 0, 2, 1},  {site::VEQ, 33, 0, 2, 1},
        {site::VEQ, 1, 0, 1, 1},    {site::YUF, 12, 0, 1, 0},    {"DEMO", 12, 0, 0, 0},     {site::ZUNTA, 5, 4, 0, 1},
        {site::ZUNTA, 5, 3, 0, 0},  {site::ZUNTA, 6, 4, 0, 0},   {site::VEQ, 5, 4, 1, 1},   {"YUF ", 12, 0, 0, 0},
    };
    for (const Rule &r : rules) {
        globals().gSiteCode = QString::fromLatin1(r.site);
        EXPECT_EQ(secondViewerExportOffers(r.report), r.second) << r.site << " " << r.report;
        EXPECT_EQ(thirdViewerExportOffers(r.report, r.type), r.third) << r.site << " " << r.report << "/" << r.type;
    }
    // 11 December gives 12112026, month first. The time, 9:30, is not in the name, so two exports
    // of one caption on the same day share a file name.
    const QDateTime at(QDate(2026, 12, 11), QTime(9, 30));
    EXPECT_EQ(autoExportFileName(QStringLiteral("TRANSMITTAL REPORT"), at, ExportNaming::CaptionAndDay),
              QStringLiteral("TRANSMITTAL REPORT12112026.xlsx"));
    EXPECT_THROW(autoExportFileName(QStringLiteral("../x"), at, ExportNaming::CaptionAndDay), report::ReportError);
}

TEST_F(ViewerCoreTest, EachViewersFailureMessage)
{
    const QString cause = QStringLiteral("There is no report for report number 35.");
    const QString unable = QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.");
    // The first viewer joins the cause straight to the sentence, the second puts a blank between
    // them, and the third leaves the cause out.
    EXPECT_EQ(openFailureText(viewerRules(nav::Viewer::frmView), cause), unable + cause);
    EXPECT_EQ(openFailureText(viewerRules(nav::Viewer::frmView2), cause), unable + u' ' + cause);
    EXPECT_EQ(openFailureText(viewerRules(nav::Viewer::frmView3), cause), unable);
}

TEST_F(ViewerCoreTest, AnOptionNeverSetFailsWhenRead)
{
    ViewerInputState in(thirdViewerInputDefs());
    // This is a runtime_error, not the invalid_argument of an unknown name: the input exists but
    // has no value yet.
    EXPECT_THROW(in.integer(QStringLiteral("ReportOption")), std::runtime_error);
    EXPECT_EQ(in.integer(QStringLiteral("ReportType")), 0) << "other whole numbers read 0 unset";
    // An explicit 0 makes the option readable, so "never set" is kept apart from the value 0.
    in.set(QStringLiteral("ReportOption"), 0);
    EXPECT_EQ(in.integer(QStringLiteral("ReportOption")), 0);
    in.set(QStringLiteral("CaptionName"), 12);
    EXPECT_EQ(in.text(QStringLiteral("CaptionName")), QStringLiteral("12"));
    EXPECT_THROW(in.set(QStringLiteral("Refiled"), QStringLiteral("perhaps")), std::invalid_argument);
    in.set(QStringLiteral("Refiled"), QStringLiteral("True"));
    EXPECT_TRUE(in.flag(QStringLiteral("Refiled")));
    // Each viewer takes only its own inputs.
    EXPECT_THROW(in.set(QStringLiteral("strtype"), QStringLiteral("1")), std::invalid_argument);
    ViewerInputState second(secondViewerInputDefs());
    EXPECT_NO_THROW(second.set(QStringLiteral("strtype"), QStringLiteral("1")));
    EXPECT_THROW(second.set(QStringLiteral("WaiverType"), QStringLiteral("CO")), std::invalid_argument);
    EXPECT_THROW(second.integer(QStringLiteral("ReportOption")), std::runtime_error);
}

TEST_F(ViewerCoreTest, ActivityRowOfAPrint)
{
    EXPECT_EQ(printActivityRemark(90, 1), QStringLiteral("Print Claim Form 4 Page 1"));
    EXPECT_EQ(printActivityRemark(90, 2), QStringLiteral("Print Claim Form 4 Page 2"));
    EXPECT_EQ(printActivityRemark(90, 3), QStringLiteral("Print Claim Form 4 Course in the Ward"));
    EXPECT_EQ(printActivityRemark(90, 4), QStringLiteral("Print Claim Form 4 Drugs and Medicines"));
    // Numbers outside 1 to 4, and reports other than 90 such as 91, give an empty remark.
    EXPECT_EQ(printActivityRemark(90, 5), QString());
    EXPECT_EQ(printActivityRemark(91, 1), QString());
}

TEST_F(ViewerCoreTest, TheSiteFolderIsAPlainName)
{
    globals().gSiteCode = QStringLiteral("KSV");
    EXPECT_EQ(siteReportFolder(), QStringLiteral("\\REPORTS\\KSV"));
    // The code becomes a folder name inside a path, so an empty one, dots, separators, a drive and
    // even an inner blank are refused.
    for (const char *code : {"", "..", "KSV/..", "C:\\Reports", "K SV"}) {
        globals().gSiteCode = QString::fromLatin1(code);
        EXPECT_THROW(siteReportFolder(), report::ReportError) << code;
    }
}

TEST_F(ViewerCoreTest, APreparedColumnThatMustNotBeEmpty)
{
    ViewerInputState in(mainViewerInputDefs());
    test::FreshDatabase fresh(db::Engine::SQLite);
    ViewerLoad load(in, fresh.db());
    // The column is present but null. The keys are in upper case and are asked for below in mixed
    // case, so the lookup must not depend on case.
    load.prepared.insert(QStringLiteral("ACCOUNTNUM"), QVariant());
    load.prepared.insert(QStringLiteral("PATIENTNAME"), QStringLiteral("CRUZ"));
    // The column call only builds a reader; the value is fetched, and the refusal raised, when the
    // reader is applied to the load. With false the same null reads as empty text.
    EXPECT_THROW(prep::column(QStringLiteral("AccountNum"), true)(load), report::ReportError);
    EXPECT_EQ(prep::column(QStringLiteral("AccountNum"), false)(load).toString(), QString());
    EXPECT_EQ(prep::column(QStringLiteral("PatientName"), true)(load).toString(), QStringLiteral("CRUZ"));
}

} // namespace
