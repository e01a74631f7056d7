// The in-patient case-rate computation's lookups and commands: other
// confinements and the window's layout, the doctors grid's tags, the
// tentative row, the recompute, and the buttons that open other windows.
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;

namespace {

class CaseRateCommands : public ComputationTest {
protected:
    // A paid stay of the patient (its computation's drugs above 0).
    void paidStay(const char *id, const char *adm, const char *dcr, double paid = 1000)
    {
        stay(id, "H1", adm, dcr);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                    "VALUES (?, 0, ?, 0, 0)"),
                     {QString::fromLatin1(id), paid});
    }
    qint64 logs(const QString &remarks)
    {
        return count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = ? AND IDNum = '1001' "
                                          "AND userid = 'E001'"),
                     {remarks});
    }
};

} // namespace

// Earlier paid stays of the patient: in the same calendar year, or at most
// 90 days before this admission; one is enough, and this one, computed or
// not, and later ones never count.
TEST_P(CaseRateCommands, OtherPaidStaysAtTheYearAndNinetyDayEdges)
{
    struct Case {
        const char *what;
        const char *adm;
        const char *dcr;
        double paid;
        bool counted;
    };
    const Case cases[] = {
        {"30 days before", "2024-01-31 08:00", "2024-02-02 08:00", 1000, true},
        {"earlier the same year", "2024-01-02 08:00", "2024-01-05 08:00", 1000, true},
        {"mid-December, 77 days before", "2023-12-15 08:00", "2023-12-20 08:00", 1000, true},
        {"90 days before", "2023-12-02 08:00", "2023-12-05 08:00", 1000, true},
        {"91 days before", "2023-12-01 08:00", "2023-12-05 08:00", 1000, false},
        {"a later stay", "2024-06-01 08:00", "2024-06-03 08:00", 1000, false},
        {"a stay without a payment", "2024-02-01 08:00", "2024-02-03 08:00", 0, false},
    };
    // The New schedule's in-patient window counts them alike.
    for (const Case &c : cases)
        for (const auto which : {computation::ComputationWindow::InPatientACR, computation::ComputationWindow::InPatientNew}) {
            SCOPED_TRACE(c.what + std::string(" in ") + computation::rulesOf(which).window.toStdString());
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
            db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = '0801'"));
            paidStay("0801", c.adm, c.dcr, c.paid);
            auto w = open("1001", which);
            EXPECT_EQ(w->CheckOtherConfinement(), c.counted) << "this admission not computed yet";
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                        "VALUES ('1001', 100, 0, 0, 0)"));
            EXPECT_EQ(w->CheckOtherConfinement(), c.counted) << "computed";
        }
}

// The notices of other confinements and the heights they give the window.
TEST_P(CaseRateCommands, ConfinementNoticesAndHeights)
{
    const auto computed = [this](const char *id) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, CaseType, MedRoomBoard, MedDrug, MedOthers, "
                                    "MedOR) VALUES (?, 'O', 100, 0, 0, 0)"),
                     {QString::fromLatin1(id)});
    };
    // The member's confinement in another hospital, by the claim's Claim Form 1.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('01-2345', 1, 'Other General Hospital')"));
    const auto otherHospital = [this](const char *id) { form1(db(), QString::fromLatin1(id), QStringLiteral("01-2345")); };
    computed("1001");
    auto neither = open();
    neither->Form_Resize();
    EXPECT_EQ(neither->windowHeight, computation::kDesignHeight);
    EXPECT_FALSE(neither->picture1Top || neither->picture2Top);

    paidStay("0801", "2023-12-02 08:00", "2023-12-03 08:00"); // admitted 90 days before
    auto here = open();
    here->Form_Resize();
    EXPECT_EQ(here->GetDaysDiffer(), 89) << "from its discharge";
    EXPECT_EQ(here->windowHeight, 9645);
    EXPECT_EQ(here->picture1Top, 3780);
    EXPECT_FALSE(here->picture2Top);
    EXPECT_FALSE(here->benefitsRows.has_value()) << "no claim earlier this year: nothing bound, the layout set";
    EXPECT_EQ(here->benefitsHeader, QStringLiteral("<IDNum |<Confinement |<Room |<Drugs |<Others |<OR    |<Days"));
    EXPECT_EQ(here->benefitsWidths.back(), 500);

    otherHospital("1001");
    auto both = open();
    both->Form_Resize();
    EXPECT_EQ(both->windowHeight, 10020);
    EXPECT_EQ(both->picture1Top, 3375);
    EXPECT_EQ(both->picture2Top, 3845);
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedForm1"));
    both->windowHeight = 12000;
    both->Form_Resize();
    EXPECT_EQ(both->windowHeight, 10020) << "a resize lays out the same, from the opening's reads";

    // A paid stay of the same year more than 90 days before.
    stay("1005", "H1", "2024-06-10 08:00", "2024-06-12 08:00");
    computed("1005");
    otherHospital("1005");
    site(site::QJ);
    auto farther = open("1005");
    farther->Form_Resize();
    EXPECT_EQ(farther->GetDaysDiffer(), 97) << "from the discharge of 1001";
    EXPECT_EQ(farther->windowHeight, 9060);
    EXPECT_FALSE(farther->picture1Top);
    EXPECT_EQ(farther->picture2Top, 3375);
    EXPECT_TRUE(farther->benefitsHeader.isEmpty()) << "no list beyond 90 days";

    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum <> '1001'"));
    otherHospital("1001");
    auto elsewhere = open();
    elsewhere->Form_Resize();
    EXPECT_EQ(elsewhere->windowHeight, 9720);
    elsewhere->LoadBenefitsList();
    EXPECT_TRUE(elsewhere->benefitsHeader.endsWith(QStringLiteral("<Diagnosis"))) << "QJ's list";
    EXPECT_EQ(elsewhere->benefitsWidths.back(), 5000);
}

TEST_P(CaseRateCommands, TheHBPSPanelTogglesTheHeight)
{
    auto w = open();
    for (const int start : {9060, 9645}) {
        w->windowHeight = start;
        w->blnHBPS = false;
        QList<int> heights;
        for (int i = 0; i < 4; ++i) {
            w->cmdHBPS_Click();
            heights << w->windowHeight;
        }
        EXPECT_EQ(heights, start == 9645 ? (QList<int>{10995, 9645, 10995, 9645}) : (QList<int>{10650, 9225, 10650, 9225}));
    }
    EXPECT_EQ(w->frame6Top, 8760);
}

TEST_P(CaseRateCommands, LookupsOfTheClaim)
{
    db().execute(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, MedicalFees) VALUES ('1001', 2500)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others) "
                                "VALUES ('1', 'D', 1100, 6000, 5000)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, RVS) VALUES ('1001', 'H1', '47562')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRVS (Node_Key, Unit) VALUES ('47562', 280)"));
    auto w = open();
    EXPECT_EQ(w->txtHBPS, QStringLiteral("2500"));
    EXPECT_EQ(w->lblRVS, QStringLiteral(" 47562"));
    EXPECT_EQ(w->lblRUV, QStringLiteral(" 280"));
    // A surgeon without a share: the fee caps that follow a relative value
    // newly shown give him its amount (none here, the hospital having no
    // PCF); the one shown already leaves the fees as they stand.
    w->geDoctor.setText(1, 1, QStringLiteral("DOCTOR"));
    w->geDoctor.setText(1, 4, QStringLiteral("S"));
    w->lblRVS.clear();
    EXPECT_TRUE(w->LoadAutomaticRUV(w->IdNum));
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("0.00")) << "the fee caps follow the RUV";
    w->geDoctor.setText(1, 3, QStringLiteral("1500.00"));
    EXPECT_TRUE(w->LoadAutomaticRUV(w->IdNum));
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("1500.00")) << "shown already";
    w->geDoctor.setText(1, 3, QString());
    EXPECT_FALSE(w->LoadAutomaticRUV(QStringLiteral("9999")));
    EXPECT_EQ(w->geDoctor.text(1, 3), QString()) << "no RUV, no caps";
    w->CaseTypeD();
    EXPECT_EQ(w->dblCaseDDrugs, 6000);
    EXPECT_FALSE(w->GetComputedBy());

    // Compensable rows: the review's work rows without a package, the
    // statement of account with one; the user's own only.
    EXPECT_FALSE(w->CheckCompensable());
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('1001', 'E002', 1)"));
    EXPECT_FALSE(w->CheckCompensable());
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('1001', 'E001', 1)"));
    EXPECT_TRUE(w->CheckCompensable());
    Saved s;
    s.packageId = "12";
    saved("1001", s);
    EXPECT_FALSE(w->CheckCompensable());
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1001', 'E001', 5)"));
    EXPECT_TRUE(w->CheckCompensable());
    EXPECT_TRUE(w->GetComputedBy());
    EXPECT_EQ(w->strComputedBy, QStringLiteral("E009"));
}

TEST_P(CaseRateCommands, TagsOfTheDoctorsGrid)
{
    auto w = open();
    w->geDoctor.setRows(5);
    const char *tags[] = {"P", "S", "S2", "A"};
    for (int r = 1; r <= 4; ++r)
        w->geDoctor.setText(r, 4, QString::fromLatin1(tags[r - 1]));
    EXPECT_FALSE(w->CheckTagUsed(QStringLiteral("S2"), 3)) << "its own line";
    EXPECT_TRUE(w->CheckTagUsed(QStringLiteral("S2"), 2));
    EXPECT_FALSE(w->CheckTagUsed(QStringLiteral("s2"), 2)) << "tags compare whole, with their case";
    EXPECT_EQ(w->intDoctorLastRow, 4);

    ui_.expectMessage(QStringLiteral("Please enter at least one doctor."))
        .withTitle(QStringLiteral("TITLE"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    auto empty = open();
    empty->cmdAdd_Click();
    ui_.verify();
    EXPECT_EQ(empty->geDoctor.rows(), 2);
    empty->geDoctor.setText(1, 0, QStringLiteral("D1"));
    empty->cmdAdd_Click();
    EXPECT_EQ(empty->geDoctor.rows(), 3);
    EXPECT_EQ(empty->geDoctor.row, 2);
    EXPECT_EQ(empty->geDoctor.col, 0);
    empty->cmdAdd_Click();
    EXPECT_EQ(empty->geDoctor.rows(), 3) << "the last line is still empty";
}

TEST_P(CaseRateCommands, TheTentativeRowOfTheScreen)
{
    auto w = open();
    w->ComputePackage(0, QStringLiteral("11"));
    w->lblRVS = QStringLiteral(" 47562");
    w->lblRUV = QStringLiteral(" 280");
    w->SaveDumpActual();
    db::Recordset rs = db().query(QStringLiteral("SELECT HospNum, UserID, RoomActual, DrugsMedicare, ORPatient, CaseType, "
                                                 "RVS, RUV FROM Medicare.Medic_DumpActual WHERE IDNum = '1001'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("HospNum")), QStringLiteral("H1"));
    EXPECT_EQ(rs.text(QStringLiteral("UserID")), QStringLiteral("E001"));
    EXPECT_EQ(rs.number(QStringLiteral("RoomActual")), 5000);
    EXPECT_EQ(rs.number(QStringLiteral("DrugsMedicare")), 1680);
    EXPECT_EQ(rs.number(QStringLiteral("ORPatient")), w->geCompute.number(4, 3));
    EXPECT_EQ(rs.text(QStringLiteral("CaseType")), QStringLiteral("O"));
    EXPECT_EQ(rs.text(QStringLiteral("RVS")), QStringLiteral(" 47562"));
    EXPECT_EQ(rs.number(QStringLiteral("RUV")), 280);

    site(site::KSV);
    w->setMemberType(2);
    w->chkMaximize = true;
    w->SaveDumpActual();
    rs = db().query(QStringLiteral("SELECT MemberType, isMaximize FROM Medicare.Medic_DumpActual WHERE IDNum = '1001'"));
    ASSERT_EQ(rs.recordCount(), 1) << "the user's row replaced";
    EXPECT_EQ(rs.text(QStringLiteral("MemberType")), QStringLiteral("3"));
    EXPECT_TRUE(rs.flag(QStringLiteral("isMaximize")));

    // An empty amount cell is 0.00, as for the save; any other text no amount.
    w->geCompute.setText(3, 3, QString());
    w->SaveDumpActual();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT OthersPatient FROM Medicare.Medic_DumpActual WHERE IDNum = '1001'"))
                  .toDouble(),
              0);
    w->geCompute.setText(3, 3, QStringLiteral("abc"));
    EXPECT_THROW(w->SaveDumpActual(), std::exception) << "every cell must be an amount";

    // A claim whose stay the window did not find writes its row under no
    // key, the one its tentative print reads; the type and the box are
    // written under that key too, never into the row of the claim's stay
    // written before.
    db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient WHERE IDNum = '1001'"));
    auto unfound = open();
    unfound->setMemberType(0);
    unfound->chkMaximize = false;
    unfound->SaveDumpActual();
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT MemberType, isMaximize FROM Medicare.Medic_DumpActual WHERE "
                                            "IDNum = '1001'")),
              QStringList{QStringLiteral("3|1")});
}

// Recompute: the right, the approval, the transmittal, the review done
// again on the server, the log row and the closing.
TEST_P(CaseRateCommands, Recompute)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TransmittalNum) VALUES ('1001', 'H1', "
                                "'2023-0012')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES ('1001', 'E001', 1)"));
    auto w = open();
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    w->cmdRecompute_Click();
    ui_.verify();
    EXPECT_FALSE(w->closeRequested) << "the right is checked where the command runs";

    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('E001', '211', 1)"));
    QStringList approvals;
    w->approve = [&approvals](const QString &remarks) {
        approvals << remarks;
        return false;
    };
    w->cmdRecompute_Click();
    EXPECT_EQ(approvals, QStringList{"Computation - Recompute"});
    EXPECT_FALSE(w->closeRequested) << "refused silently";

    w->approve = [](const QString &) { return true; };
    ui_.expectMessage(QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"), ui::Answer::No)
        .withTitle(QStringLiteral("REMINDER"));
    w->cmdRecompute_Click();
    ui_.verify();
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable")), 1);

    // A review that fails tells nothing of a removal or a success (the
    // bill it reads again gone for that attempt only).
    {
        db::Transaction broken(globals().db());
        globals().db().execute(QStringLiteral("DROP TABLE Billing.tbBillDailyBill"));
        ui_.expectMessage(QStringLiteral("already transmitted"), ui::Answer::Yes).insideTheTestsUnit();
        EXPECT_THROW(w->cmdRecompute_Click(), std::exception);
        ui_.verify();
    }
    EXPECT_EQ(logs(QStringLiteral("Adm#: 1001 - Click Recompute")), 0);
    EXPECT_FALSE(w->closeRequested);

    ui_.expectMessage(QStringLiteral("already transmitted"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Patient has been remove from transmittal batch no: 2023-0012."))
        .withTitle(QStringLiteral("Message"))
        .withStyle(ui::Buttons::OK | ui::Icon::Information);
    ui_.expectMessage(QStringLiteral("Patient Recompute Slashing Successfully Done..!")).withTitle(QStringLiteral("Message"));
    w->cmdRecompute_Click();
    ui_.verify();
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'E001' "
                                         "AND Code IS NOT NULL")),
              count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable")))
        << "the review done again is the clerk's";
    EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable")), 0);
    EXPECT_EQ(logs(QStringLiteral("Adm#: 1001 - Click Recompute")), 1);
    EXPECT_TRUE(w->closeRequested);
    EXPECT_FALSE(w->blnNoExitPrompt) << "the close question follows";
}

// Recompute reads the claim's transmittal number as every list does: a
// blank stored (as older records and imports keep it) is no number, so the
// clerk is neither asked about a transmittal nor told of leaving one; a
// number with blanks around it is its batch's.
TEST_P(CaseRateCommands, RecomputeReadsTheTransmittalNumberBlanksAside)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) VALUES ('E001', '211', 1)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TransmittalNum) VALUES ('1001', 'H1', ' ')"));
    auto w = open();
    w->approve = [](const QString &) { return true; };
    ui_.expectMessage(QStringLiteral("Patient Recompute Slashing Successfully Done..!")).withTitle(QStringLiteral("Message"));
    w->cmdRecompute_Click();
    ui_.verify();
    EXPECT_EQ(logs(QStringLiteral("Adm#: 1001 - Click Recompute")), 1);

    auto again = open();
    again->approve = [](const QString &) { return true; };
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = ' 2023-0012 ' WHERE IDNum = '1001'"));
    ui_.expectMessage(QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("Patient has been remove from transmittal batch no: 2023-0012."));
    ui_.expectMessage(QStringLiteral("Patient Recompute Slashing Successfully Done..!"));
    again->cmdRecompute_Click();
    ui_.verify();
}

// The commands that open other windows, each with its inputs; the first
// return is the window's first activation, the later ones ask nothing.
TEST_P(CaseRateCommands, CommandsThatOpenOtherWindows)
{
    RecordingNavigator nav;
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('1001', '01-2345')"));
    auto w = open();
    w->ComputePackage(0, QStringLiteral("11"));
    QStringList statusTexts;
    w->setStatus([&statusTexts](const QString &text) { statusTexts << text; });
    nav.whileOpen = [this](const nav::WindowRequest &r) {
        if (r.window == QLatin1String("frmView")) {
            EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement WHERE IDNum = '1001' "
                                                 "AND UserID = 'E001'")),
                      4);
        }
    };
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdDx_Click();
    w->cmdDetails_Click();
    w->cmdlist_Click();
    w->cmdCharges_Click();
    w->cmdDistribute_Click();
    ui_.verify();
    EXPECT_EQ(nav.take(), (QStringList{"frmDiagnosis(IdNum=1001)", "frmBenefitList(HospNum=H1, IdNum=1001, MemberNum=01-2345)",
                                       "frmListOtherHospital(IdNum=1001)", "frmView(WhatReport=1, IdNum=1001, UserID=E001)",
                                       "frmPHICAmountNew(IdNum=1001)"}));
    EXPECT_EQ(statusTexts,
              (QStringList{"Gathering Data...", "Generating Report", "", "Saving Medicare Computations...", ""}));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesStatement")), 0) << "cleared after";
    EXPECT_TRUE(w->SavedEntry()) << "Distribute saves";
    EXPECT_FALSE(w->closeRequested) << "keeping the window open";

    ui_.expectCalculator();
    w->cmdCalc_Click();
    ui_.verify();
}

TEST_P(CaseRateCommands, KeysCloseAndTheCloseQuestion)
{
    RecordingNavigator nav;
    auto w = open();
    w->ComputePackage(0, QStringLiteral("11"));
    w->keyDown(Qt::Key_Escape);
    EXPECT_TRUE(w->closeRequested);
    ui_.expectMessage(QStringLiteral("Are you sure to exit this window?"), ui::Answer::No)
        .withProgramTitle()
        .withStyle(ui::Buttons::YesNo | ui::Icon::Question);
    EXPECT_FALSE(w->queryUnload());
    ui_.verify();

    // Close writes its row before the question, whatever the answer.
    w->closeRequested = false;
    w->keyDown(Qt::Key_F3);
    EXPECT_TRUE(w->closeRequested);
    EXPECT_EQ(logs(QStringLiteral("Exit Automatic Computation")), 1);

    // F1 to F4 each act once, and only while their button is enabled.
    w->closeRequested = false;
    w->enable(QStringLiteral("cmdSave"), false);
    w->enable(QStringLiteral("cmdPrint34"));
    w->enable(QStringLiteral("cmdSlashing"));
    w->show(QStringLiteral("cmdSlashing")); // F4 reviews only while the review is offered
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last")); // the first return activates the window
    w->keyDown(Qt::Key_F2);
    w->keyDown(Qt::Key_F1);
    w->keyDown(Qt::Key_F4);
    w->keyDown(Qt::Key_F5);
    ui_.verify();
    const QStringList requests = nav.take();
    ASSERT_EQ(requests.size(), 2) << "F2 does nothing while Save is off";
    EXPECT_TRUE(requests[0].startsWith(QStringLiteral("frmView(PatientName="))) << requests[0].toStdString();
    EXPECT_TRUE(requests[1].startsWith(QStringLiteral("frmSlashing(IdNum=1001"))) << requests[1].toStdString();
    EXPECT_TRUE(w->SavedEntry()) << "Part 3 and 4 saves first";
    EXPECT_FALSE(w->closeRequested) << "and keeps the window open";
    EXPECT_TRUE(w->queryUnload()) << "no question after a save";
}

// The manual allocation splits the allocated total over drugs, others and
// O.R., leaving room and board and the allocation's RA rows.
TEST_P(CaseRateCommands, ManualAllocation)
{
    RecordingNavigator nav;
    site(site::KSV);
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, amount) VALUES "
                                "('1001', 'E001', 'DR', 2000), ('1001', 'E001', 'LB', 1000), ('1001', 'E001', 'RA', 700)"));
    // Without the package-total adjustment, to see the split alone.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES ('8', 1)"));
    auto w = open();
    w->geCompute.setText(1, 2, QStringLiteral("123.00"));
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdManual_Click();
    EXPECT_EQ(column(w->geCompute, 2), (QStringList{"123.00", "1800.00", "900.00", "300.00", "3123.00"}));
    EXPECT_EQ(w->curSplitSum, num::Currency::fromWhole(3000));
}

CLAIMSDESK_ON_BOTH_ENGINES(CaseRateCommands);
