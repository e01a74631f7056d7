// The save of the New schedule's computation windows: what each branch
// writes (the package alone, the flags, the Hosp Claim answer and the
// unpaid bill, the credit memo, operation, case and member types, the
// statement of account, the sites), the refusals and a failure at each
// statement leaving the claim as it was, never an activity row.
#include "common/Sites.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/computation/NewScheduleFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;

namespace {

class NewScheduleSave : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        newSchedulePackages(db());
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                    "('D1', 'Reyes', 'Ben'), ('D2', 'Santos', 'Carla')"));
    }
    static void doctor(CaseRateComputation &w, int row, const char *code, const char *actual, const char *share,
                       const char *role)
    {
        if (w.geDoctor.rows() <= row)
            w.geDoctor.setRows(row + 1);
        w.geDoctor.setText(row, 0, QString::fromLatin1(code));
        w.geDoctor.setText(row, 2, QString::fromLatin1(actual));
        w.geDoctor.setText(row, 3, QString::fromLatin1(share));
        w.geDoctor.setText(row, 4, QString::fromLatin1(role));
    }
    // A computation ready to save: the package's share split over the
    // charges, a physician and a surgeon.
    std::unique_ptr<CaseRateComputation> ready(const char *id = "1001")
    {
        const bool visit = QByteArray(id).endsWith('B') && globals().gSiteCode != QLatin1String(site::ZORB);
        auto w = open(id, visit ? ComputationWindow::OutPatientNew : ComputationWindow::InPatientNew);
        w->cmbpackage_Click(0, static_cast<int>(w->rows[0].packageId.list.indexOf(QStringLiteral("22"))));
        for (int r = 1; r < w->rules().totalRow; ++r)
            if (w->geCompute.text(r, 3).isEmpty())
                w->geCompute.setText(r, 3, QStringLiteral("0.00"));
        w->setCheck(w->chkLate, false);
        doctor(*w, 1, "D1", "3000.00", "1200.00", "P");
        doctor(*w, 2, "D2", "8000.00", "5600.00", "S");
        return w;
    }
    QStringList rows(const QString &sql, const db::Params &params = {}) { return rowTexts(globals().db(), sql, params); }
    qint64 history(const char *id = "1001")
    {
        return count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog WHERE IDNum = ?"),
                     {QString::fromLatin1(id)});
    }
    qint64 activity() { return count(globals().db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")); }
    // Everything a save writes for a claim.
    QStringList claimRows(const char *id)
    {
        return claimTableRows({
            {"Medicare.tbMedActual", "IDNum"},         {"Medicare.tbMedClaim", "IDNum"},
            {"Medicare.tbMedActualDoctor", "IdNum"},   {"Medicare.tbMedDoctors", "IDNum"},
            {"Medicare.tbMedCM", "IdNum"},             {"Medicare.tbMedSOA", "IDNum"},
            {"Medicare.tbMedLateSubmission", "IDNum"}, {"Medicare.tbQualityObjective", "IDNum"},
            {"Billing.tbBillDailyBill", "IDNum"},      {"Patient_Data.tbPatient", "IDNum"},
        }, id, dropped_);
    }
    QString dropped_;
};

} // namespace

// Each branch on the rows it writes, in both windows; no save writes an
// activity row.
TEST_P(NewScheduleSave, EachBranchOnItsRows)
{
    using Setup = std::function<void(CaseRateComputation &)>;
    struct Check {
        const char *sql;
        QStringList rows;
    };
    struct Case {
        const char *what, *claim, *site;
        std::function<void(HospitalSettings &)> settings;
        Setup setup;
        std::vector<Check> checks;
    };
    const auto none = [](HospitalSettings &) {};
    const Setup noSetup = [](CaseRateComputation &) {};
    const char *flags = "SELECT isPTB, isCataract, isMaximize, PackageID, PackageIDSecondary, FirstICDRVS, CaseType, "
                        "OperationType, MemberType FROM Medicare.tbMedActual WHERE IDNum = ?";
    const char *statement = "SELECT COALESCE(SOAType, ''), Phicamount FROM Medicare.tbMedSOA WHERE IDNum = ?";
    const auto slashing = [](HospitalSettings &s) {
        s.isAllowSlashing = true;
        s.SlashingForm = QStringLiteral("1");
    };
    const Case cases[] = {
        {"a hospital claim: the package and flags alone", "1001", "", none, noSetup,
         {{flags, {"Y|0||22|||O||1"}},
          {"SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?",
           {"4250|2550|1275|425"}}}},
        {"maximize with its setting, the cataract package, case type D, operation, member type", "1001", "",
         [](HospitalSettings &s) { s.isAllowMaximize = true; },
         [](CaseRateComputation &w) {
             w.cmbpackage_Click(0, 6);
             w.setCheck(w.chkMaximize, true);
             w.selectCaseType(computation::CaseTypeOption::D);
             w.selectOperation(computation::OperationOption::Major);
             w.setMemberType(2);
         },
         {{flags, {"Y|1|1|26|||D|3|3"}}}},
        {"the member's own claim without a bill to pay", "1001", "", none,
         [](CaseRateComputation &w) { w.selectPTB(0); }, {{flags, {"N|0||22|||O||1"}}}},
        {"the member's own claim, an unpaid bill and the package box", "1001", "", none,
         [this](CaseRateComputation &w) {
             db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = '300001' WHERE IDNum = '1001'"));
             w.selectPTB(0);
             w.chkPackage = true;
         },
         {{flags, {"N|0||22|||O||1"}}}},
        {"a credit memo: its amounts", "1001", "", none,
         [](CaseRateComputation &w) {
             w.chkCM = true;
             w.txtCM = QStringLiteral(" CM-7 ");
             w.dblDrug = 1500;
             w.dblOthers = 320.5;
         },
         {{"SELECT RoomBoard, Drugs, Others, ORFee, CMNumber FROM Medicare.tbMedCM WHERE IdNum = ?",
           {"0|1500|320.5|0|CM-7"}}}},
        {"no credit memo: the claim's memo deleted", "1001", "", none,
         [this](CaseRateComputation &) {
             db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum, CMNumber) VALUES ('1001', 'CM-1')"));
         },
         {{"SELECT CMNumber FROM Medicare.tbMedCM WHERE IdNum = ?", {}}}},
        {"the review on: the statement of account", "1001", "", slashing, noSetup, {{statement, {"|8500"}}}},
        {"the review on, an insurer total of 0: the statement deleted", "1001", "", slashing,
         [this](CaseRateComputation &w) {
             for (int r = 1; r <= 5; ++r)
                 w.geCompute.setText(r, 2, QStringLiteral("0.00"));
             db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSOA (IDNum, UserID, Phicamount) VALUES ('1001', 'E001', 9)"));
         },
         {{statement, {}}}},
        {"WQT: the quality objective's step 2", "1001", site::WQT, none, noSetup,
         {{"SELECT Step2UserID FROM Medicare.tbQualityObjective WHERE IDNum = ?", {"E001"}}}},
        {"TXAV: the doctors' fee lines of the bill go, the hospital claim stays", "1001", site::TXAV, none,
         [this](CaseRateComputation &) {
             db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
                                         "('1001', 'MD', 'D1', 3000)"));
         },
         {{"SELECT RevenueID FROM Billing.tbBillDailyBill WHERE IDNum = ? ORDER BY RevenueID",
           {"DR", "LB", "OR", "RB", "SS"}}}},
        {"ZORB: an emergency visit in the in-patient window, from its visit", "5001B", site::ZORB, none, noSetup,
         {{"SELECT PatientType, isPTB, PackageID FROM Medicare.tbMedActual WHERE IDNum = ?", {"2|Y|22"}}}},
        {"a New-schedule visit: its filing code and the package", "5001B", "", none, noSetup,
         {{"SELECT ClaimCode, PatientType, isPTB, PackageID, PackageIDSecondary FROM Medicare.tbMedActual "
           "WHERE IDNum = ?",
           {"1|2|Y|22|"}}}},
        {"a New-schedule visit the member claims, late", "5001B", "",
         [](HospitalSettings &s) { s.isAllowLateSubmission = true; },
         [](CaseRateComputation &w) {
             w.selectPTB(0);
             w.setCheck(w.chkLate, true);
         },
         {{"SELECT ClaimCode, isPTB FROM Medicare.tbMedActual WHERE IDNum = ?", {"2|N"}},
          {"SELECT LateSubmission FROM Medicare.tbMedLateSubmission WHERE IDNum = ?", {"1"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = QString::fromLatin1(c.claim);
        for (const char *table : {"tbMedActual", "tbMedSOA", "tbMedCM", "tbMedDoctors", "tbMedActualDoctor",
                                  "tbQualityObjective"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = ?").arg(QLatin1String(table)), {key});
        globals().settings = HospitalSettings();
        globals().settings.BenefitsImplementationDate = QDateTime(QDate(2019, 1, 1), QTime(0, 0));
        c.settings(globals().settings);
        site(c.site);
        if (QLatin1String(c.site) == QLatin1String(site::ZORB))
            db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = 'ER-1' WHERE IDNum = '5001B'"));
        auto w = ready(c.claim);
        c.setup(*w);
        w->cmdSave_Click();
        EXPECT_TRUE(w->SavedEntry());
        EXPECT_TRUE(w->closeRequested);
        for (const Check &check : c.checks)
            EXPECT_EQ(rows(QString::fromLatin1(check.sql), {key}), check.rows) << check.sql;
        EXPECT_EQ(rows(QStringLiteral("SELECT DoctorID, DocType FROM Medicare.tbMedActualDoctor WHERE IdNum = ? "
                                      "ORDER BY OrderNum"),
                       {key}),
                  (QStringList{"D1|P", "D2|S"}));
        EXPECT_EQ(activity(), 0);
    }
}

// The refusals: an approval refused, an endorsed account and an unpaid
// bill write nothing at all, not even the history row; the window stays
// open. Distribute and Part 3 and 4 save without closing.
TEST_P(NewScheduleSave, RefusalsAndTheWindowLeftOpen)
{
    RecordingNavigator nav;
    auto w = ready();
    bool give = false;
    QStringList approvals;
    w->approve = [&](const QString &remarks) {
        approvals << remarks;
        return give;
    };
    w->cmdSave_Click();
    EXPECT_EQ(approvals, QStringList{"IP Computation - Save"});
    EXPECT_FALSE(w->SavedEntry());
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(activity(), 0) << "no activity row for a refused approval either";

    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Invoicenumber = 'SI-1', isAdjust = 0 WHERE IDNum = '1001'"));
    w = ready();
    ui_.expectMessage(QStringLiteral("You cannot make any adjustments in this account because its already been endorsed."));
    w->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(w->SavedEntry());
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual")), 0);

    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET Invoicenumber = NULL, AccountNum = '300001' "
                                "WHERE IDNum = '1001'"));
    w = ready();
    w->selectPTB(0);
    ui_.expectMessage(QStringLiteral("This patient has an unpaid bill! "));
    w->cmdSave_Click();
    ui_.verify();
    EXPECT_FALSE(w->SavedEntry());
    EXPECT_EQ(history(), 0);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedActual")), 0);

    db().execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = 'C-ABC' WHERE IDNum = '1001'"));
    w = ready();
    ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
    w->cmdDistribute_Click();
    ui_.verify();
    EXPECT_TRUE(w->SavedEntry());
    EXPECT_FALSE(w->closeRequested);
    EXPECT_TRUE(w->queryUnload()) << "closed later without the question";
    EXPECT_EQ(rows(QStringLiteral("SELECT Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = '1001' ORDER BY Remarks")),
              QStringList{"Computed!"});
    // Opened again on the saved computation: the activation after the print
    // checks no late submission.
    w = ready();
    w->cmdPrint34_Click();
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(rows(QStringLiteral("SELECT Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = '1001' AND Remarks <> "
                                  "'Computed!'")),
              QStringList{"Recompute without refreshing the Slashed Items!"});
    EXPECT_EQ(activity(), 0);
}

// A save that fails at any of its statements leaves the claim and its
// history as they were: SavedEntry stays False and the window open.
TEST_P(NewScheduleSave, AFailureAtEachStatementLeavesTheClaimAsItWas)
{
    struct Case {
        const char *table, *site;
        bool slashing;
    };
    const Case cases[] = {
        {"Medicare.tbMedClaim", "", false},           {"Medicare.tbMedCM", "", false},
        {"Medicare.tbMedLateSubmission", "", false},  {"Medicare.tbMedSOA", "", true},
        {"Medicare.tbMedActualDoctor", "", false},    {"Medicare.tbMedDoctors", "", false},
        {"Medicare.tbQualityObjective", site::WQT, false}, {"Billing.tbBillDailyBill", site::TXAV, false},
    };
    auto first = ready();
    first->cmdSave_Click();
    ASSERT_TRUE(first->SavedEntry());
    const QStringList saved = claimRows("1001");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        globals().settings.isAllowSlashing = c.slashing;
        globals().settings.SlashingForm = QStringLiteral("1");
        site(c.site);
        auto w = ready();
        w->cmbpackage_Click(0, static_cast<int>(w->rows[0].packageId.list.indexOf(QStringLiteral("25"))));
        doctor(*w, 3, "D3", "500.00", "250.00", "A");
        w->chkCM = true;
        const qint64 before = history();
        db::Transaction outer(globals().db());
        globals().db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(c.table)));
        dropped_ = QString::fromLatin1(c.table);
        ui_.expectMessage(QStringLiteral("ERROR : ")).withTitle(QStringLiteral("Message")).insideTheTestsUnit();
        w->cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w->SavedEntry());
        EXPECT_FALSE(w->closeRequested);
        EXPECT_EQ(history(), before);
        QStringList expected = saved;
        expected.removeIf([this](const QString &r) { return r.startsWith(dropped_ + u':'); });
        EXPECT_EQ(claimRows("1001"), expected);
        dropped_.clear();
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(NewScheduleSave);
