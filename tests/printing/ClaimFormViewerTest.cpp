// The claim form viewer's reprint control: the setting off, the flag and
// the record disagreeing, pages 1 and 10, refused and approved reprints,
// two workstations printing one page at once; and the viewer window
// printing once and closing, or staying open. On both engines.
#include "platform/report/Report.h"
#include "platform/ui/ReportViewer.h"
#include "platform/ui/Windows.h"
#include "printing/ClaimFormViewer.h"
#include "printing/ui/frmViewForm2.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/UnitUnderWay.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::printing;

namespace {

class ClaimFormViewerTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(test::logInClerk(fresh(), QStringLiteral("E0001")));
        globals().settings.IsAllowLockedFormsPrinting = true;
        claimFormViewerInputs() = {};
    }
    void TearDown() override
    {
        ui::unloadAll();
        ProgramTest::TearDown();
    }

    // Claim 1001 with its record of pages printed, beside claim 1002 with
    // the same record: a write beyond 1001 is one the watch counts.
    void claim(const QVariant &flag, const QVariant &record)
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, isForm2Printed, Form2Printed) VALUES "
                                    "('1001', ?, ?), ('1002', ?, ?)"),
                     {flag, record, flag, record});
    }
    std::pair<int, QString> record()
    {
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT COALESCE(isForm2Printed, 0) AS Flag, COALESCE(Form2Printed, '') AS Pages "
                           "FROM Medicare.tbMedPatient WHERE IDNum = '1001'"));
        return {static_cast<int>(rs.integer(QStringLiteral("Flag"))), rs.text(QStringLiteral("Pages"))};
    }
    static ClaimFormViewerInputs page(const QString &index, int whatReport = 1)
    {
        ClaimFormViewerInputs in;
        in.IdNum = QStringLiteral("1001");
        in.Index = index;
        in.WhatReport = whatReport;
        return in;
    }

    // The viewer shown with a one-line form, as a print shows it.
    frmViewForm2 &viewer(const ClaimFormViewerInputs &inputs)
    {
        claimFormViewerInputs() = inputs;
        report_ = report::Report::fromText(
            QStringLiteral("parameter \"NAME\" text\nband detail height=20\n  field at=10,10 size=200,12 value={?NAME}\nend\n"),
            QStringLiteral("form"));
        report_->setParameter(QStringLiteral("NAME"), QStringLiteral("DELA CRUZ"));
        auto &w = ui::instance<frmViewForm2>();
        w.setReport(*report_);
        w.load();
        return w;
    }

    test::ScriptedUi ui_;
    test::RecordingNavigator navigator_;
    std::unique_ptr<report::Report> report_;
};

TEST_P(ClaimFormViewerTest, WhatTheRecordSaysOfAPage)
{
    struct Case {
        QVariant flag;
        const char *stored;
        const char *index;
        PrintCheck check;
        int flagAfter;
        const char *storedAfter;
    } cases[] = {
        {QVariant(), "", "1", PrintCheck::Recorded, 1, "1"},
        {1, "2", "1", PrintCheck::Recorded, 1, "21"},      // marked printed, the page not in the record
        {0, "1", "1", PrintCheck::Recorded, 1, "11"},      // in the record, not marked: appended again
        {1, "12", "2", PrintCheck::Reprint, 1, "12"},
        {1, "10", "1", PrintCheck::Recorded, 1, "101"},    // page 10 printed is not page 1
        {1, "10", "10", PrintCheck::Reprint, 1, "10"},
        {1, "110", "1", PrintCheck::Reprint, 1, "110"},
    };
    for (const Case &c : cases) {
        claim(c.flag, QLatin1String(c.stored));
        EXPECT_EQ(checkPrint(db(), page(QLatin1String(c.index)), true), c.check) << c.stored << " " << c.index;
        EXPECT_EQ(record(), std::make_pair(c.flagAfter, QString::fromLatin1(c.storedAfter))) << c.stored << " " << c.index;
    }
    // Reprint control off, or a blank form: printed at once, nothing written.
    claim(0, QString());
    EXPECT_EQ(checkPrint(db(), page(QStringLiteral("1")), false), PrintCheck::PrintAtOnce);
    EXPECT_EQ(checkPrint(db(), page(QStringLiteral("1"), 2), true), PrintCheck::PrintAtOnce);
    EXPECT_EQ(record(), std::make_pair(0, QString()));
}

TEST_P(ClaimFormViewerTest, TwoWorkstationsPrintingOnePageAtOnce)
{
    claim(0, QString());
    // The other workstation records the page and its unit is still open:
    // this one reads the record in the claim's turn, once the other has
    // ended, and finds the page printed.
    {
        test::UnitUnderWay other(
            fresh(),
            [this](db::Database &at) { EXPECT_EQ(checkPrint(at, page(QStringLiteral("1")), true), PrintCheck::Recorded); });
        EXPECT_EQ(checkPrint(db(), page(QStringLiteral("1")), true), PrintCheck::Reprint);
    }
    EXPECT_EQ(record(), std::make_pair(1, QStringLiteral("1"))) << "recorded once, by the first";
}

TEST_P(ClaimFormViewerTest, TheFirstPrintPrintsOnceRecordsAndCloses)
{
    claim(0, QString());
    frmViewForm2 &w = viewer(page(QStringLiteral("2")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Form II Printing"));
    ui_.expectPrinterSetup(false);
    w.CRViewer1->clickPrintButton();
    ui_.verify();
    EXPECT_EQ(ui_.shown().size(), 1u) << "one print";
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(record(), std::make_pair(1, QStringLiteral("2")));
}

TEST_P(ClaimFormViewerTest, ARefusedReprintLeavesTheFormShown)
{
    claim(1, QStringLiteral("1"));
    // "No" to the question.
    frmViewForm2 &w = viewer(page(QStringLiteral("1")));
    ui_.expectMessage(QStringLiteral("You have already printed this form! \nAre you sure do you want to print another copy?"),
                      ui::Answer::No)
        .withTitle(QStringLiteral("MESSAGES"));
    w.CRViewer1->clickPrintButton();
    ui_.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.CRViewer1->hasDocument());
    EXPECT_TRUE(navigator_.requests.isEmpty());

    // "Yes", and an access code that is refused.
    ui_.expectMessage(QStringLiteral("You have already printed"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Please ask assistance to Billing head for the security pass. Thank you."))
        .withTitle(QStringLiteral("MESSAGES"));
    ui_.expectMessage(QStringLiteral("Access Denied")).withTitle(QStringLiteral("Message"));
    w.CRViewer1->clickPrintButton();
    ui_.verify();
    EXPECT_EQ(navigator_.take(), QStringList{QStringLiteral("frmPassword()")});
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(record(), std::make_pair(1, QStringLiteral("1")));
}

TEST_P(ClaimFormViewerTest, AnApprovedReprintPrintsAndLeavesTheRecord)
{
    claim(1, QStringLiteral("1"));
    frmViewForm2 &w = viewer(page(QStringLiteral("1")));
    navigator_.okCharge = true;
    ui_.expectMessage(QStringLiteral("You have already printed"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Please ask assistance"));
    ui_.expectPrinterSetup(false);
    w.CRViewer1->clickPrintButton();
    ui_.verify();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(record(), std::make_pair(1, QStringLiteral("1")));
}

TEST_P(ClaimFormViewerTest, ABlankFormPrintsAtOnceUnderItsCaption)
{
    claim(1, QStringLiteral("1"));
    ClaimFormViewerInputs blank = page(QStringLiteral("1"), 2);
    blank.Form2Type = 2;
    frmViewForm2 &w = viewer(blank);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Blank PHIC Form 2 ( Old )"));
    ui_.expectPrinterSetup(false);
    w.CRViewer1->clickPrintButton();
    ui_.verify();
    EXPECT_FALSE(w.isLoaded());
}

CLAIMSDESK_ON_BOTH_ENGINES(ClaimFormViewerTest);

} // namespace
