// The New schedule's in-patient computation (frmMedComputationNew): its
// column of the window rules over the case-rate core: one package of the
// New schedule's list in place of the two case rates, its share split from
// the package's own row, the picks by site, the reset that spares Room and
// Board and the grid without the package-total adjustment.
#include "common/Sites.h"
#include "computation/FeeCaps.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/computation/NewScheduleFixtures.h"
#include "tests/support/RowTexts.h"
#include "tests/support/RecordingNavigator.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::ComputationWindow;

namespace {

class NewScheduleInPatient : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        newSchedulePackages(db());
    }
    std::unique_ptr<computation::CaseRateComputation> openNew(const char *id = "1001")
    {
        return open(id, ComputationWindow::InPatientNew);
    }
    // A pick of the package list by its ID.
    static void pick(computation::CaseRateComputation &w, const char *packageId)
    {
        w.cmbpackage_Click(0, static_cast<int>(w.rows[0].packageId.list.indexOf(QString::fromLatin1(packageId))));
    }
};

} // namespace

// The list holds the active packages that are not All Case Rates case
// rates and always the no-package row, by number; the saved package is
// shown by its ID.
TEST_P(NewScheduleInPatient, PackageListsAndTheSavedPackage)
{
    auto w = openNew();
    EXPECT_EQ(w->rules().window, QStringLiteral("frmMedComputationNew"));
    EXPECT_EQ(w->caption, QStringLiteral("Automatic Computation (In-Patient)"));
    const computation::CaseRateRow &row = w->rows[0];
    EXPECT_EQ(row.packageId.list, (QStringList{"1", "21", "22", "23", "24", "25", "26", "27", "29"}))
        << "no case rate, no withdrawn package; a package of unset kind is no case rate";
    EXPECT_EQ(row.package.list.value(2), QStringLiteral("MATERNITY CARE"));
    EXPECT_EQ(row.amount.list.value(2), QStringLiteral("8500")) << "Amount less PF";
    EXPECT_EQ(row.slashing.list.value(2), QStringLiteral("0"));
    EXPECT_EQ(w->cmbzbenefit.list.size(), 9);
    EXPECT_EQ(row.packageId.text, QStringLiteral("1"));
    EXPECT_FALSE(w->visible(QStringLiteral("cmbpackage(1)")));
    EXPECT_FALSE(w->visible(QStringLiteral("cmdLookPackage(0)")));

    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    Saved s;
    s.packageId = "25";
    saved("1002", s);
    w = openNew("1002");
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("25"));
    EXPECT_EQ(w->rows[0].packageId.position, 5);
    EXPECT_EQ(w->rows[0].package.text, QStringLiteral("MALARIA"));
    EXPECT_EQ(w->rows[0].amount.text, QStringLiteral("4500"));
    EXPECT_EQ(w->cmbzbenefit.text, QStringLiteral("0"));

    // LoadPackageInfo: a padded ID finds its package; a withdrawn one
    // leaves the lists as they are.
    w->LoadSavedFirstCaseRate(QStringLiteral(" 22"));
    EXPECT_EQ(w->rows[0].package.text, QStringLiteral("MATERNITY CARE"));
    w->LoadSavedFirstCaseRate(QStringLiteral("28"));
    EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("22"));
}

// With the no-package row withdrawn, and a saved package withdrawn too,
// both windows start with no package: its ID box reads "1", the case type
// is open and the grid holds no package's share.
TEST_P(NewScheduleInPatient, NoPackageWhenTheNoPackageRowIsWithdrawn)
{
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET Status = 0 WHERE PackageID IN ('1', '28')"));
    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    bill("1002", {5000, 3000, 1500, 500});
    Saved s;
    s.packageId = "28";
    saved("1002", s);
    for (const auto &[key, which] : {std::pair{"1001", ComputationWindow::InPatientNew},
                                     std::pair{"1002", ComputationWindow::InPatientNew},
                                     std::pair{"5001B", ComputationWindow::OutPatientNew}}) {
        SCOPED_TRACE(key);
        auto w = open(key, which);
        EXPECT_EQ(w->rows[0].packageId.text, QStringLiteral("1"));
        EXPECT_FALSE(w->rows[0].applied());
        EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
        EXPECT_EQ(w->rows[0].packageId.position, 0) << "the no-package row is listed all the same";
    }
}

// A pick after the benefits' date splits the package's hospital share over
// the four charge rows by their actual charges and closes the case type; on
// the date it only sets the lists, buttons and cataract option; "1" brings
// the saved amounts back.
TEST_P(NewScheduleInPatient, APickSplitsThePackageShare)
{
    Saved s;
    s.medicare = {1500, 200, 0, 0};
    saved("1001", s);
    auto w = openNew();
    pick(*w, "22");
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"4250.00", "2550.00", "1275.00", "425.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), (QStringList{"5,000.00", "3,000.00", "1,500.00", "500.00"})) << "the Actual column keeps the charges";
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("8500.00"));
    EXPECT_EQ(w->curSplitSum, num::Currency::fromWhole(8500));
    EXPECT_FALSE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    EXPECT_EQ(w->zBenefitPicked, false) << "a case rate";
    EXPECT_EQ(w->optCataract, 1);
    EXPECT_FALSE(w->masksShown) << "masks at QJ only";

    // Back to no package: the saved amounts, the case type open again.
    pick(*w, "1");
    EXPECT_EQ(column(w->geCompute, 2, 1, 5), (QStringList{"1500.00", "200.00", "0.00", "0.00", "1700.00"}));
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));

    // A reviewed Z-benefit opens Slashing and closes Save; the seventh row of
    // the list is the cataract package, whose option opens Save again.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = 1, isZBenefit = 1 "
                                "WHERE PackageID IN ('25', '26')"));
    w = openNew();
    pick(*w, "25");
    EXPECT_EQ(w->zBenefitPicked, true);
    EXPECT_EQ(w->optCataract, 1);
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
    pick(*w, "26");
    EXPECT_EQ(w->optCataract, 0);
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    // A package whose flags are Null reads as a case rate without review.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = NULL, isZBenefit = NULL "
                                "WHERE PackageID = '27'"));
    w = openNew();
    pick(*w, "27");
    EXPECT_EQ(w->zBenefitPicked, false);
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));

    // An admission on the benefits' date: no split.
    globals().settings.BenefitsImplementationDate = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
    w = openNew();
    const QStringList before = column(w->geCompute, 2);
    pick(*w, "22");
    EXPECT_EQ(column(w->geCompute, 2), before);
    EXPECT_TRUE(w->enabled(QStringLiteral("fraCompute(0)")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
}

// Site QJ: the masks over the Medicare cells and the package's own amounts
// by category into Medicare, at a pick and at the loading.
TEST_P(NewScheduleInPatient, AtQJThePackagesOwnAmounts)
{
    site(site::QJ);
    auto w = openNew();
    pick(*w, "22");
    EXPECT_TRUE(w->masksShown);
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"1000.13", "2000.00", "0.00", "500.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), (QStringList{"5,000.00", "3,000.00", "1,500.00", "500.00"})) << "the Actual column keeps the charges";
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("3500.13"));
    pick(*w, "1");
    EXPECT_FALSE(w->masksShown);

    Saved s;
    s.packageId = "22";
    saved("1001", s);
    w = openNew();
    EXPECT_TRUE(w->masksShown);
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"1000.13", "2000.00", "0.00", "500.00"}));
}

// Site KSV: a package is allocated by hand: its pick clears the insurer's
// columns but Room and Board, and offers Slashing or Manual Allocation by
// the package's review flag; the loading shows the saved amounts.
TEST_P(NewScheduleInPatient, AtKSVThePackageIsAllocatedByHand)
{
    site(site::KSV);
    Saved s;
    s.medicare = {1500, 200, 300, 100};
    saved("1001", s);
    auto w = openNew();
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"1500.00", "200.00", "300.00", "100.00"}));
    EXPECT_TRUE(w->visible(QStringLiteral("cmdManual")));
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdManual")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdSave")));
    pick(*w, "22");
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"1500.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 2, 4), (QStringList{"3000.00", "1500.00", "500.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 2, 4), (QStringList{"3,000.00", "1,500.00", "500.00"})) << "the charges stay";
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdManual")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdPrint34")));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = 1 WHERE PackageID = '23'"));
    w = openNew();
    pick(*w, "23");
    EXPECT_TRUE(w->enabled(QStringLiteral("cmdSlashing")));
    EXPECT_FALSE(w->enabled(QStringLiteral("cmdManual")));
}

// The manual allocation hands over what is left of the package's share
// after Room and Board, at most the charges less Room and Board, and splits
// the allocated total back over rows 2 to 4.
TEST_P(NewScheduleInPatient, ManualAllocation)
{
    site(site::KSV);
    struct Case {
        const char *roomAndBoard, *totalActual, *expected, *left;
    };
    const Case cases[] = {
        {"2000.00", "9000", "PackageAmount=6500", "6500"},
        {"2000.00", "6000", "PackageAmount=4000", "6500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        RecordingNavigator nav;
        auto w = openNew();
        pick(*w, "22");
        w->geCompute.setText(1, 2, QString::fromLatin1(c.roomAndBoard));
        w->geCompute.setText(5, 1, QString::fromLatin1(c.totalActual));
        ui_.expectMessage(QStringLiteral("Patient's bill was closed last"));
        w->cmdManual_Click();
        ui_.verify();
        EXPECT_EQ(nav.take(), QStringList{QStringLiteral("frmManualComputation(PackageID=22, %1, Package=MATERNITY CARE, "
                                                         "PatientType=INPATIENT, IdNum=1001)")
                                              .arg(QLatin1String(c.expected))});
        EXPECT_EQ(w->rows[0].amount.text, QString::fromLatin1(c.left));
        EXPECT_TRUE(w->enabled(QStringLiteral("cmdSave")));
    }
    // What the allocation wrote (RA aside) is split over rows 2 to 4.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, RevenueID, amount) VALUES "
                                "('1001', 'E001', 'DR', 2000), ('1001', 'E001', 'RA', 700)"));
    auto w = openNew();
    w->geCompute.setText(1, 2, QStringLiteral("123.00"));
    w->SplitManualAllocation();
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"123.00", "1200.00", "600.00", "200.00"}));
}

// The reset spares Room and Board; the grid has no package-total adjustment.
TEST_P(NewScheduleInPatient, ResetAndRecalculation)
{
    auto w = openNew();
    pick(*w, "24"); // 1,750.00 over 10,000.00 of charges
    for (int r = 1; r <= 4; ++r)
        w->geCompute.setText(r, 2, QStringLiteral("100.00"));
    w->geCompute.row = 1;
    w->RecomputeGrid();
    EXPECT_EQ(w->geCompute.text(5, 2), QStringLiteral("400.00")) << "not brought onto the package's 1,750.00";
    EXPECT_EQ(w->geCompute.text(1, 4), QStringLiteral("5,000.00")) << "the current row's share stays in Medicare";
    w->ResetPHICColumn();
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"100.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 4, 1, 4), (QStringList{"5,000.00", "3,000.00", "1,500.00", "500.00"})) << "the reset leaves the charges";
    EXPECT_EQ(column(w->geCompute, 3, 2, 4), (QStringList{"3000.00", "1500.00", "500.00"}));
}

// The role menu of twenty items without the readers; the save writes the
// flags and the package alone, and no activity row (nor does Close); a
// patient without other confinements has a layout of its own; F4 runs no
// review while the review is not offered.
TEST_P(NewScheduleInPatient, RolesSaveLayoutAndKeys)
{
    auto w = openNew();
    const std::vector<computation::RoleItem> items = computation::roleItems(w->rules().roleMenu);
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items.back().name, QStringLiteral("mnuAnes5"));
    for (const computation::RoleItem &i : items)
        EXPECT_FALSE(i.reader()) << i.name.toStdString();

    pick(*w, "22");
    for (int r = 1; r <= 4; ++r)
        w->geCompute.setText(r, 3, QStringLiteral("0.00"));
    w->setCheck(w->chkLate, false);
    w->cmdSave_Click();
    ASSERT_TRUE(w->SavedEntry());
    EXPECT_EQ(rowTexts(globals().db(), QStringLiteral("SELECT isPTB, isCataract, PackageID, MedRoomBoard FROM "
                                                      "Medicare.tbMedActual WHERE IDNum = '1001'")),
              QStringList{"Y|0|22|4250"});
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedComputedLog WHERE IDNum = '1001'")), 1);
    w->cmdCancel_Click();
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0);

    w = openNew();
    w->Form_Resize();
    EXPECT_EQ(w->windowHeight, 9060);
    EXPECT_EQ(w->controlTops.value(QStringLiteral("Frame2")), 3235);
    EXPECT_FALSE(w->picture1Top.has_value());
    EXPECT_FALSE(w->picture2Top.has_value());
    auto twin = open("1001");
    twin->Form_Resize();
    EXPECT_EQ(twin->windowHeight, computation::kDesignHeight) << "the twin keeps its design";

    RecordingNavigator nav;
    ASSERT_FALSE(w->visible(QStringLiteral("cmdSlashing")));
    w->enable(QStringLiteral("cmdSlashing"));
    w->keyDown(Qt::Key_F4);
    EXPECT_TRUE(nav.take().isEmpty());
}

// Recompute in both New windows: the right where it runs, the approval,
// the batch's question, the review redone and the window closed, and no
// activity row.
TEST_P(NewScheduleInPatient, Recompute)
{
    for (const auto which : {ComputationWindow::InPatientNew, ComputationWindow::OutPatientNew}) {
        const char *key = which == ComputationWindow::InPatientNew ? "1001" : "5001B";
        SCOPED_TRACE(key);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting"));
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, amount) VALUES (?, 'E002', 1)"),
                     {QString::fromLatin1(key)});
        auto w = open(key, which);
        ui_.expectMessage(QStringLiteral("Access Denied!"));
        w->cmdRecompute_Click();
        ui_.verify();
        EXPECT_FALSE(w->closeRequested);

        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                    "VALUES ('E001', '211', 1)"));
        w->approve = [](const QString &) { return false; };
        w->cmdRecompute_Click();
        EXPECT_FALSE(w->closeRequested) << "refused silently";

        w->approve = [](const QString &) { return true; };
        ui_.expectMessage(QStringLiteral("Patient Recompute Slashing Successfully Done..!"))
            .withTitle(QStringLiteral("Message"));
        w->cmdRecompute_Click();
        ui_.verify();
        EXPECT_TRUE(w->closeRequested);
        EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? "
                                             "AND UserID <> 'E001'"),
                        {QString::fromLatin1(key)}),
                  0)
            << "every user's review redone, as the clerk's";
        EXPECT_GT(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? "
                                             "AND UserID = 'E001'"),
                        {QString::fromLatin1(key)}),
                  0)
            << "the clerk's rows of the bill";
    }
    // A claim in a transmittal batch: the shared command's question first.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TransmittalNum) VALUES ('1001', 'H1', "
                                "'2023-0012')"));
    auto w = openNew();
    ui_.expectMessage(QStringLiteral("Patient have been already transmitted, Do you want to Recompute?"), ui::Answer::No);
    w->cmdRecompute_Click();
    ui_.verify();
    EXPECT_FALSE(w->closeRequested);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs")), 0);
}

// The professional-fee caps under the window's own rules, with the
// examples of its rule: the surgeons' pool, an anesthesiologist's 30% up to
// 5,000.00, the sites that write no limit into an empty cell.
TEST(NewScheduleFeeCaps, TheWindowsExamples)
{
    struct Doctor {
        const char *role, *actual, *medicare, *name = "DOCTOR";
    };
    struct Case {
        const char *what, *site;
        double amount;
        std::vector<Doctor> doctors;
        QStringList medicare;
    };
    const Case cases[] = {
        {"no units: an empty surgeon and anesthesiologist cell 0.00", "", 0,
         {{"S", "5000", ""}, {"A", "0", ""}}, {"0.00", "0.00"}},
        {"the units amount, then the pool's 4,000.00 left", "", 12000,
         {{"S", "15000", ""}, {"S2", "0", ""}}, {"12000.00", "4000.00"}},
        {"KSV: no limit into the empty cell, which spends nothing of the pool", site::KSV, 17000,
         {{"S", "20000", ""}, {"S2", "0", ""}}, {"", "16000.00"}},
        {"GRIPAX: the same", site::GRIPAX, 17000, {{"S", "20000", ""}, {"S2", "0", ""}}, {"", "16000.00"}},
        {"a fee below the amount taken as written, the pool drawn by it", "", 12000,
         {{"S", "9000.5", ""}, {"S2", "0", ""}}, {"9000.5", "6999.50"}},
        {"a share already set stays, the pool drawn by that share", "", 12000,
         {{"S", "13000", "2500"}, {"S2", "0", ""}}, {"2500", "12000.00"}},
        {"an anesthesiologist without a fee: 30% up to 5,000.00", "", 20000, {{"A", "0", ""}}, {"5000.00"}},
        {"the same at KSV", site::KSV, 20000, {{"A", "0", ""}}, {"5000.00"}},
        {"30% below the pool", "", 10000, {{"A", "0", ""}}, {"3000.00"}},
        {"30% below the pool at GRIPAX: the cell stays empty", site::GRIPAX, 10000, {{"A", "0", ""}}, {""}},
        {"WQT: nothing", site::WQT, 20000, {{"S", "0", ""}, {"A", "0", ""}}, {"", ""}},
        {"S3 and A5 count; P and C never change", "", 10000,
         {{"S3", "0", ""}, {"A5", "0", ""}, {"P", "0", ""}, {"C", "0", ""}}, {"10000.00", "3000.00", "", ""}},
        {"a row without a doctor's name is passed over", "", 10000, {{"S", "500", "", ""}}, {""}},
    };
    const computation::FeeCapRules &rules = computation::rulesOf(ComputationWindow::InPatientNew).feeCaps;
    for (const Case &c : cases) {
        computation::CellGrid g(static_cast<int>(c.doctors.size()) + 1, 5);
        for (size_t i = 0; i < c.doctors.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            g.setText(r, 0, QStringLiteral("D%1").arg(r));
            g.setText(r, 1, QString::fromLatin1(c.doctors[i].name));
            g.setText(r, 2, QString::fromLatin1(c.doctors[i].actual));
            g.setText(r, 3, QString::fromLatin1(c.doctors[i].medicare));
            g.setText(r, 4, QString::fromLatin1(c.doctors[i].role));
        }
        computation::computeRUVPFCaps(g, rules, c.amount, QString::fromLatin1(c.site));
        QStringList out;
        for (int r = 1; r < g.rows(); ++r)
            out << g.text(r, 3);
        EXPECT_EQ(out, c.medicare) << c.what;
    }
}

// IsRoleTagged: another row holding exactly the tag.
TEST_P(NewScheduleInPatient, IsRoleTagged)
{
    auto w = openNew();
    EXPECT_EQ(w->rules().names.CheckTagUsed, QStringLiteral("IsRoleTagged"));
    w->geDoctor.setRows(4);
    w->geDoctor.setText(3, 4, QStringLiteral("S2"));
    EXPECT_FALSE(w->CheckTagUsed(QStringLiteral("S2"), 3)) << "the row itself does not count";
    w->geDoctor.setText(1, 4, QStringLiteral("s2"));
    EXPECT_FALSE(w->CheckTagUsed(QStringLiteral("S2"), 3)) << "small letters are another tag";
    w->geDoctor.setText(1, 4, QStringLiteral("S2"));
    EXPECT_TRUE(w->CheckTagUsed(QStringLiteral("S2"), 3));
}

// The claim's saved flags, the claim form's case type and the compensable
// rows that open Save: the statement of account for a package claim, the
// review's rows otherwise, the current user's only.
TEST_P(NewScheduleInPatient, FlagsCaseTypeAndCompensableRows)
{
    auto w = openNew();
    EXPECT_EQ(w->GetPTB(), QString());
    EXPECT_EQ(w->optPTB, 1);
    EXPECT_FALSE(w->chkMaximize);
    EXPECT_EQ(w->optCataract, 1);
    w->caseType = computation::CaseTypeOption::None;
    EXPECT_EQ(w->GetCase(), QString());

    stay("1002", "H1", "2024-03-01 08:00", "2024-03-05 10:00");
    struct Flag {
        const char *isPTB;
        int option;
    };
    for (const Flag &f : {Flag{nullptr, 1}, Flag{"N", 0}, Flag{"n", 1}, Flag{"Y", 1}}) {
        SCOPED_TRACE(f.isPTB ? f.isPTB : "Null");
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual WHERE IDNum = '1002'"));
        Saved s;
        s.isPTB = f.isPTB ? f.isPTB : "Y";
        saved("1002", s);
        if (!f.isPTB)
            db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = NULL WHERE IDNum = '1002'"));
        EXPECT_EQ(openNew("1002")->optPTB, f.option);
    }

    // The claim form's case type; a value of no case type selects nothing
    // (WQT, where no case type is chosen first).
    site(site::WQT);
    for (const auto &[stored, option] : {std::pair{"C", computation::CaseTypeOption::C},
                                         std::pair{"O", computation::CaseTypeOption::A},
                                         std::pair{"X", computation::CaseTypeOption::None}}) {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, CaseType) VALUES ('1001', 'H1', ?)"),
                     {QString::fromLatin1(stored)});
        EXPECT_EQ(openNew()->caseType, option) << stored;
    }
    site("");

    struct Rows {
        const char *what, *package, *table, *user;
        bool found;
    };
    const Rows rows[] = {
        {"no package: the review's rows", "1", "Medic_DumpCompensable", "E001", true},
        {"no package: another user's rows", "1", "Medic_DumpCompensable", "E002", false},
        {"a package: its statement of account", "22", "tbMedSOA", "E001", true},
        {"a package: the review's rows alone do not count", "22", "Medic_DumpCompensable", "E001", false},
    };
    for (const Rows &r : rows) {
        SCOPED_TRACE(r.what);
        for (const char *table : {"tbMedActual", "tbMedSOA", "Medic_DumpCompensable"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        Saved s;
        s.packageId = r.package;
        saved("1001", s);
        db().execute(QStringLiteral("INSERT INTO Medicare.%1 (IDNum, UserID) VALUES ('1001', ?)").arg(QLatin1String(r.table)),
                     {QString::fromLatin1(r.user)});
        EXPECT_EQ(openNew()->CheckCompensable(), r.found);
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(NewScheduleInPatient);
