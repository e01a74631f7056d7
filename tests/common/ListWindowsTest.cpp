// The returned-claims list, the other-hospital list, the availment
// histories and the benefit list, driven without a screen.
#include "common/ui/AvailmentHistory.h"
#include "common/ui/BenefitList.h"
#include "common/Globals.h"
#include "common/ui/ListWindows.h"
#include "tests/support/RecordingNavigator.h"
#include "platform/db/DbError.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/WidgetFinder.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QStyle>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace cd;

namespace {

// Every date gets the same hour, so the difference between two of them is a whole number of days.
QDateTime on(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(8, 0));
}

} // namespace

// Opens each test with a logged-in user and closes it with no window left over. Windows are
// reached through ui::loaded and ui::instance, which hand out one shared window per type, so
// anything left open or set on a type would be met by the next test.
class ListWindows : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        test::logIn(fresh());
        // Taken from the database server because the histories start at 1 January of the current
        // year; stays dated in a fixed year would drop out of them later.
        year_ = db().serverNow().date().year();
    }
    void TearDown() override
    {
        // Windows go first, while the database still exists. The hospital number is kept by the
        // type and not by a window, so unloading does not clear it.
        ui::unloadAll();
        frmPatientAccount::setHospNum({});
        ProgramTest::TearDown();
    }
    // Stores one confinement with everything the histories join: the stay itself, its claim
    // header, and the form that ties the claim to a member. Stays of different patients share
    // PIN-1 unless another member is given, which is how a member gets dependents.
    void stay(const QString &idNum, const QString &hospNum, const QDateTime &adm, const QDateTime &dcr,
              const QString &member = QStringLiteral("PIN-1"))
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, ?, ?, ?)"),
                     {idNum, hospNum, adm, dcr});
        test::claimHeader(db(), idNum, hospNum, QStringLiteral("1"));
        test::form1(db(), idNum, member);
    }
    int year_ = 0;
};

TEST_P(ListWindows, ReturnedClaimsNumberedOrHeaderOnly)
{
    auto &empty = ui::loaded<frmRTHList>();
    EXPECT_EQ(empty.windowTitle(), QStringLiteral("Returned To Hospital"));
    // An empty list still has two rows, the captions and one blank line. A row count of 2
    // therefore does not prove that there is data; the tests look at the text of row 1 or at
    // whether the grid is enabled.
    EXPECT_EQ(empty.grdRTH->rows(), 2);
    EXPECT_EQ(empty.grdRTH->textMatrix(1, 0), QString()) << "no rows, no numbers";
    EXPECT_FALSE(empty.grdRTH->isEnabled());
    empty.cmdExit->click();
    // Exit has to unload the window and not just hide it: the list is read on loading, so the next
    // ui::loaded picks up the rows inserted below.
    EXPECT_FALSE(ui::isInstantiated<frmRTHList>());

    const QDate today = db().serverNow().date();
    for (const char *key : {"1", "2", "3"}) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, isTagRTH, RTHDate) VALUES (?, 1, ?)"),
                     {key, QDateTime(today.addDays(-5), QTime(9, 0))});
    }
    auto &list = ui::loaded<frmRTHList>();
    ASSERT_EQ(list.grdRTH->rows(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(list.grdRTH->textMatrix(r, 0), QString::number(r));
    EXPECT_EQ(list.grdRTH->colWidth(6), 0) << "the Days column is there, hidden";
    EXPECT_EQ(list.grdRTH->textMatrix(0, 2), QStringLiteral("Patient Name "));
}

namespace {

// Whether a grid shows its header captions and the texts of a column whole,
// with the margins the view draws them in.
void expectCaptionsWhole(ui::ListGrid *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < grid->cols(); ++c) {
        // A hidden column has width 0 and would fail the comparison.
        if (grid->isColumnHidden(c))
            continue;
        const QString caption = grid->textMatrix(0, c);
        EXPECT_LE(header->fontMetrics().horizontalAdvance(caption) + 2 * margin, grid->columnWidth(c))
            << grid->objectName().toStdString() << " \"" << caption.toStdString() << "\"";
    }
}

void expectCellsWhole(ui::ListGrid *grid, int col)
{
    // Qt's item views pad cell text on each side by the focus frame margin plus one pixel, so the
    // same sum is used here.
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    // Row 0 holds the captions, which are drawn in the header's font and checked by
    // expectCaptionsWhole.
    for (int r = 1; r < grid->rows(); ++r)
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->textMatrix(r, col)) + 2 * margin, grid->columnWidth(col))
            << "row " << r << ": " << grid->textMatrix(r, col).toStdString();
}

} // namespace

// A layout in twips fits its captions at the program's font as it did at the
// original's, and every row number of the returned claims shows whole.
TEST_P(ListWindows, CaptionsAndRowNumbersShowWhole)
{
    const QDate today = db().serverNow().date();
    for (int key = 1; key <= 12; ++key)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, isTagRTH, RTHDate) VALUES (?, 1, ?)"),
                     {QString::number(key), QDateTime(today.addDays(-5), QTime(9, 0))});
    auto &rth = ui::loaded<frmRTHList>();
    ASSERT_EQ(rth.grdRTH->rows(), 13);
    EXPECT_EQ(rth.grdRTH->textMatrix(12, 0), QStringLiteral("12"));
    expectCellsWhole(rth.grdRTH, 0);
    expectCaptionsWhole(rth.grdRTH);
    // Unloaded so that the next opening reads the table again, now with 120 rows and three-digit
    // row numbers.
    rth.unload();
    for (int key = 13; key <= 120; ++key)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, isTagRTH, RTHDate) VALUES (?, 1, ?)"),
                     {QString::number(key), QDateTime(today.addDays(-5), QTime(9, 0))});
    auto &many = ui::loaded<frmRTHList>();
    ASSERT_EQ(many.grdRTH->textMatrix(120, 0), QStringLiteral("120"));
    expectCellsWhole(many.grdRTH, 0);

    expectCaptionsWhole(ui::loaded<frmPatientAccount>().grdHistory);
    expectCaptionsWhole(ui::loaded<frmMemberAccount>().grdHistory);
    // ui::instance gives the window before it loads. The claim number has to be set in between,
    // because loading runs the query.
    auto &other = ui::instance<frmListOtherHospital>();
    other.setIdNum("100");
    expectCaptionsWhole(ui::loaded<frmListOtherHospital>().grdOtherHospital);
}

TEST_P(ListWindows, OtherHospitalsOfTheClaim)
{
    // The other-hospital row names no claim, only member PIN-1. This form ties claim 100 to that
    // member, and through it the list finds ST. LUKE.
    test::form1(db(), "100", "PIN-1");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                "ConfinementPeriod, RoomAndBoard) VALUES ('PIN-1', 1, 'ST. LUKE', '01/02/2024-01/05/2024', 900)"));
    auto &list = ui::instance<frmListOtherHospital>();
    list.setIdNum("100");
    ui::loaded<frmListOtherHospital>();
    ASSERT_EQ(list.grdOtherHospital->rows(), 2);
    EXPECT_EQ(list.grdOtherHospital->textMatrix(1, 3), QStringLiteral("ST. LUKE"));
    EXPECT_EQ(list.grdOtherHospital->textMatrix(0, 0), QString());
    list.unload();

    // Claim 200 has no form and so no member: the grid is disabled but keeps its captions.
    auto &none = ui::instance<frmListOtherHospital>();
    none.setIdNum("200");
    ui::loaded<frmListOtherHospital>();
    EXPECT_FALSE(none.grdOtherHospital->isEnabled());
    EXPECT_EQ(none.grdOtherHospital->textMatrix(0, 3), QStringLiteral("Hospital Name "));
}

TEST_P(ListWindows, AFailingListDoesNotOpen)
{
    // The table is dropped inside a transaction that this test never commits.
    db::Transaction t(globals().db());
    globals().db().execute(QStringLiteral("DROP TABLE Medicare.tbPHICOtherHospital"));
    // The error has to reach the caller. An empty grid would look the same as a claim without
    // other hospitals.
    EXPECT_THROW(ui::loaded<frmListOtherHospital>(), db::DbError);
}

// The warning comes when the limit is reached, not when it is passed: 44 of 45 days gives nothing,
// 45 of 45 gives the message. The search mode is the list index plus one as text, and an index of
// -1, a combo box with nothing selected, falls to "3" like the last choice.
TEST(AvailmentRules, LimitsAndWarnings)
{
    EXPECT_EQ(availmentLimit(false), 45);
    EXPECT_EQ(availmentLimit(true), 90);
    EXPECT_FALSE(availmentWarning("Patient", 45, 44, "01/05/2024"));
    EXPECT_EQ(*availmentWarning("Patient", 45, 45, "01/05/2024"),
              QStringLiteral("Warning:Patient already consumed the maximum of 45 days since 01/05/2024."));
    EXPECT_FALSE(availmentWarning("Member", 90, 89, "x"));
    EXPECT_EQ(*availmentWarning("Member", 90, 90, "02/01/2024"),
              QStringLiteral("Warning:Member already consumed the maximum of 90 days since 02/01/2024."));
    EXPECT_EQ(availmentSearchMode(0), QStringLiteral("1"));
    EXPECT_EQ(availmentSearchMode(1), QStringLiteral("2"));
    EXPECT_EQ(availmentSearchMode(2), QStringLiteral("3"));
    EXPECT_EQ(availmentSearchMode(-1), QStringLiteral("3"));
}

TEST_P(ListWindows, MemberHistoryWarnsAtTheLimitAndNeverKeepsAnotherMembersRows)
{
    test::patient(db(), "H1", "CRUZ", "ANA");
    test::patient(db(), "H2", "REYES", "BEN");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) VALUES "
                                "('PIN-1', 'CRUZ', 'ANA'), ('PIN-2', 'REYES', 'BEN')"));
    stay("1", "H1", on(year_, 1, 5), on(year_, 1, 25));  // 20
    stay("2", "H1", on(year_, 2, 1), on(year_, 2, 26));  // 25: 45 in all
    // These two days belong to PIN-2. In the total for CRUZ they would give 47 instead of 45.
    stay("3", "H2", on(year_, 3, 1), on(year_, 3, 3), "PIN-2");

    auto &w = ui::loaded<frmMemberAccount>();
    EXPECT_EQ(w.cmbSearch->currentText(), QStringLiteral("Last Name"));
    EXPECT_EQ(w.dtpStartDate->value().date(), QDate(year_, 1, 1));
    test::ScriptedUi ui;
    // The message appears while cmdSearch_Click is running, so it must be announced before the
    // search. Its date is the admission of the second stay, whose 25 days bring the total from 20
    // to 45.
    ui.expectMessage(QStringLiteral("Warning:Member already consumed the maximum of 45 days since %1.")
                         .arg(QDate(year_, 2, 1).toString("MM/dd/yyyy")))
        .withTitle("Warning");
    w.txtSearch->setText("cruz");
    w.cmdSearch_Click();
    ui.verify();
    // Visibility is asked relative to the window because the window itself is never shown;
    // isVisible() would be false in any case.
    EXPECT_FALSE(w.grdSearch->isVisibleTo(&w)) << "one match: no pick list";
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("45"));
    // The captions and the two stays of PIN-1.
    EXPECT_EQ(w.grdHistory->rows(), 3);
    EXPECT_EQ(w.grdHistory->objectName(), QStringLiteral("grdMemberAccountList"));

    w.txtSearch->setText("O'NEIL");
    w.cmdSearch_Click(); // a quote is part of the name: no match, no error
    EXPECT_EQ(w.grdHistory->textMatrix(1, 0), QString()) << "the earlier member's rows are gone";
    // Still only the first warning: the total of the earlier member must not be tested again after
    // a search without a match.
    EXPECT_TRUE(ui.messages().size() == 1);
}

TEST_P(ListWindows, PatientHistoryOpensForItsNumberAndPrints)
{
    test::patient(db(), "H1", "CRUZ", "ANA");
    test::patient(db(), "H2", "CRUZ", "BEN");
    stay("1", "H1", on(year_, 1, 5), on(year_, 1, 9));
    stay("2", "H2", on(year_, 1, 5), on(year_, 1, 7));

    // The number is set on the type before the window exists, and loading then searches for it
    // straight away.
    frmPatientAccount::setHospNum("H1");
    auto &w = ui::loaded<frmPatientAccount>();
    EXPECT_EQ(w.cmbSearch->currentText(), QStringLiteral("Hospital #"));
    EXPECT_EQ(w.grdHistory->textMatrix(1, 0), QStringLiteral("1"));
    // From 5 to 9 January is 4 days; the day of discharge is not counted.
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("4"));

    // Two matches: the pick list waits; printing meanwhile prints the earlier number.
    w.cmbSearch->setCurrentIndex(0);
    w.txtSearch->setText("CRUZ");
    w.cmdSearch_Click();
    EXPECT_TRUE(w.grdSearch->isVisibleTo(&w));
    test::RecordingNavigator navigator;
    w.cmdPrint->click();
    // take() also empties the recorder, so after the second print below exactly one request is
    // expected.
    EXPECT_EQ(navigator.take(), QStringList{QStringLiteral("frmView3(WhatReport=15, StartDate=%1, HospNum=H1)")
                                                .arg(QDate(year_, 1, 1).toString("MM/dd/yyyy"))});

    // The names under their caption, the first match in row 1.
    EXPECT_EQ(w.grdSearch->textMatrix(0, 0), QStringLiteral("Patient Name"));
    EXPECT_EQ(w.grdSearch->textMatrix(1, 0), QStringLiteral("CRUZ, ANA"));
    EXPECT_TRUE(w.grdSearch->isColumnHidden(1));
    // The double-click signal carries no row, so the window has to use the current one. The row
    // must be set before the signal is sent.
    w.grdSearch->setRow(2);
    emit w.grdSearch->cellDblClick();
    EXPECT_FALSE(w.grdSearch->isVisibleTo(&w));
    EXPECT_EQ(w.txtSearch->text(), QStringLiteral("CRUZ, BEN"));
    EXPECT_EQ(w.grdHistory->textMatrix(1, 0), QStringLiteral("2"));
    w.cmdPrint->click();
    ASSERT_EQ(navigator.requests.size(), 1);
    EXPECT_TRUE(navigator.requests[0].endsWith(QStringLiteral("HospNum=H2)"))) << navigator.requests[0].toStdString();

    w.cmdExit->click();
    auto &again = ui::loaded<frmPatientAccount>();
    // Picking H2 from the list changed only that window. The number set through setHospNum is
    // still H1, and a new opening starts from it.
    EXPECT_EQ(again.txtSearch->text(), QStringLiteral("H1")) << "the number of the last opening";
}

TEST_P(ListWindows, PatientHistoryLimitIsThePatientsOwn)
{
    test::patient(db(), "H1", "CRUZ", "ANA");
    test::patient(db(), "H2", "REYES", "BEN");
    stay("1", "H1", on(year_, 1, 5), on(year_, 1, 25));  // 20
    stay("2", "H1", on(year_, 2, 1), on(year_, 2, 26));  // 25: 45 in all
    // Another patient's dialysis visit is the claim being worked on.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, HemoNum, "
                                "ishemodialysis) VALUES ('9B', 'H2', ?, ?, 'HD-9', 1)"),
                 {on(year_, 1, 3), on(year_, 1, 3)});
    test::claimHeader(db(), "9B", "H2", QStringLiteral("1"));
    // The shared claim number points at a dialysis patient, whose limit would be 90. If the limit
    // were taken from this claim and not from the patient on show, the 45 days of H1 would bring
    // no warning.
    globals().gIDNum = "9B";

    test::ScriptedUi ui;
    // The patient window names the discharge date of the stay that reaches the limit, 26 February,
    // where the member window names the admission date.
    ui.expectMessage(QStringLiteral("Warning:Patient already consumed the maximum of 45 days since %1.")
                         .arg(QDate(year_, 2, 26).toString("MM/dd/yyyy")))
        .withTitle("Warning")
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    frmPatientAccount::setHospNum("H1");
    auto &w = ui::loaded<frmPatientAccount>();
    ui.verify();
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("45"));
    w.unload();

    // The dialysis patient's own history: 90 days, so 46 do not warn.
    for (int d = 0; d < 45; ++d) {
        // Gives the keys 100B to 144B, one visit a day from 4 January to 17 February. Admission
        // and discharge fall on the same day, yet each visit counts as one day; with 9B on 3
        // January that makes 46.
        const QString key = QStringLiteral("%1B").arg(100 + d);
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, HemoNum, "
                                    "ishemodialysis) VALUES (?, 'H2', ?, ?, 'HD-9', 1)"),
                     {key, on(year_, 1, 4).addDays(d), on(year_, 1, 4).addDays(d)});
        test::claimHeader(db(), key, "H2", QStringLiteral("1"));
    }
    frmPatientAccount::setHospNum("H2");
    auto &dialysis = ui::loaded<frmPatientAccount>();
    EXPECT_EQ(dialysis.lblTotal->text(), QStringLiteral("46"));
    // 46 is past the ordinary limit of 45, so silence here shows that 90 was used. The one message
    // counted is the earlier one for H1.
    EXPECT_TRUE(ui.messages().size() == 1) << "no warning below 90 days";
}

TEST_P(ListWindows, QuotesAndStatementTextInTheHistorySearches)
{
    test::patient(db(), "H1", "O'HARA", "ANA");
    stay("1", "H1", on(year_, 1, 5), on(year_, 1, 9));
    frmPatientAccount::setHospNum("");
    auto &w = ui::loaded<frmPatientAccount>();
    w.cmbSearch->setCurrentIndex(0);
    // Whatever is typed must be looked for as a name. The lone percent sign matters because the
    // search accepts part of a name, as O'HA shows below: if it worked as a wildcard it would find
    // O'HARA.
    for (const char *typed : {"' OR '1'='1", "x'; DROP TABLE Patient_Data.tbMaster; --", "%"}) {
        w.txtSearch->setText(QString::fromLatin1(typed));
        w.cmdSearch_Click();
        EXPECT_EQ(w.grdHistory->textMatrix(1, 0), QString()) << typed;
    }
    w.txtSearch->setText("O'HA");
    w.cmdSearch_Click();
    EXPECT_EQ(w.grdHistory->textMatrix(1, 0), QStringLiteral("1")) << "a quote in a name is found";
    // The table is still there with its one patient, so none of the typed text ran as a statement.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Patient_Data.tbMaster")).toLongLong(), 1);
}

TEST(BenefitDays, ConsumedAndAvailable)
{
    // The sum may pass the limit, but the days available stop at 0: 45 less 47 gives 0, while 90
    // less 47 gives 43.
    EXPECT_EQ(consumedDays({"12", "20", "15"}), 47);
    EXPECT_EQ(availableDays(45, 47), 0);
    EXPECT_EQ(availableDays(90, 47), 43);
    // Text that is not a number and empty text add nothing.
    EXPECT_EQ(consumedDays({"2.4", "2.6", "N/A", ""}), 5);
    EXPECT_EQ(consumedDays({"2.5"}), 3) << "halves away from zero";
    // The arguments are the limit, the patient's own days and the days of the other dependents.
    // Own days only matter once they pass the limit; otherwise the others have the limit less
    // their own use, 45 - 10 = 35, and never less than 0.
    EXPECT_EQ(otherAvailableDays(45, 46, 0), 0) << "the patient's own days exceed the limit";
    EXPECT_EQ(otherAvailableDays(45, 45, 10), 35) << "exactly the limit does not zero them";
    EXPECT_EQ(otherAvailableDays(45, 0, 50), 0);
}

TEST_P(ListWindows, BenefitListOfADependentAndOfAMember)
{
    // The Member flag of the code stored with the claim decides whether the window treats the
    // patient as a member or a dependent.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, Member) VALUES ('M', 1), ('D', 0)"));
    stay("1", "H1", on(year_, 1, 5), on(year_, 1, 17));  // 12
    stay("2", "H1", on(year_, 2, 1), on(year_, 2, 21));  // 20
    stay("3", "H1", on(year_, 3, 1), on(year_, 3, 16));  // the claim computed
    stay("4", "H2", on(year_, 1, 2), on(year_, 1, 9));   // another dependent, 7
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = 'D' WHERE IDNum = '3'"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FirstICDRVS = 'J18.9', SecondICDRVS = '' WHERE IDNum = '1'"));

    auto &w = ui::instance<frmBenefitList>();
    // The three keys have to be in place before ui::loaded, which does the reading.
    w.IdNum = "3";
    w.HospNum = "H1";
    w.MemberNum = "PIN-1";
    ui::loaded<frmBenefitList>();
    EXPECT_TRUE(w.windowTitle().endsWith(" (THE PATIENT IS DEPENDENT)"));
    EXPECT_FALSE(w.fraBenefitsRight->isHidden());
    // Claim 3 is the one being computed, so its own 15 days stay out: 12 + 20 = 32, leaving 45 -
    // 32 = 13. The other dependent's 7 days are kept apart and leave 38.
    EXPECT_EQ(w.txtConsumed->text(), QStringLiteral("32"));
    EXPECT_EQ(w.txtAvailable->text(), QStringLiteral("13"));
    EXPECT_EQ(w.txtOtherConsumed->text(), QStringLiteral("7"));
    EXPECT_EQ(w.txtOtherAvailable->text(), QStringLiteral("38"));
    EXPECT_EQ(w.txtFirstCR->text(), QStringLiteral("J18.9")) << "the first row's case rates";

    w.grdBenefits->setRow(2);
    emit w.grdBenefits->cellClick();
    // The text must be cleared and not keep J18.9 from the first row.
    EXPECT_EQ(w.txtFirstCR->text(), QString()) << "a confinement without case rates";
    w.unload();

    // Only the code changes, so the new caption and the hidden right-hand frame both follow from
    // the member flag.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Kelmundo = 'M' WHERE IDNum = '3'"));
    auto &member = ui::instance<frmBenefitList>();
    member.IdNum = "3";
    member.HospNum = "H1";
    member.MemberNum = "PIN-1";
    ui::loaded<frmBenefitList>();
    EXPECT_TRUE(member.windowTitle().endsWith(" (THE PATIENT IS MEMBER)"));
    EXPECT_TRUE(member.fraBenefitsRight->isHidden());
}

CLAIMSDESK_ON_BOTH_ENGINES(ListWindows);
