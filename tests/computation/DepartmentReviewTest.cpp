// A claim reviewed by department (the pharmacy reviews its own lines, the
// billing office the others, each under its own user) as the computation
// windows read it, on both engines: each category's compensable charges are
// the bill's compensable lines whoever reviewed first, on opening and after
// the review, and the save's items carry every reviewer's tags; the All Case
// Rates in-patient window gives the drugs their share with the pharmacy's
// review done first, and shows the same to another clerk opening the claim
// again. The reviews are the real department review's, as it writes its rows.
#include "common/Globals.h"
#include "common/Navigator.h"
#include "computation/ComputeGrid.h"
#include "computation/Review.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/RowTexts.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::Review;
using computation::ReviewWindow;

namespace {

class DepartmentReview : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        globals().settings.isAllowSlashing = true;
        globals().settings.SlashingForm = QStringLiteral("2");
        // The drugs are the pharmacy's (location 20); each claim has a
        // second drug line.
        db().execute(QStringLiteral("UPDATE Build_File.tbcoRevenueCode SET LocationID = CASE WHEN RevenueID = 'DR' "
                                    "THEN '20' ELSE '10' END"));
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, RefNum, Quantity, "
                                    "Amount) VALUES ('1001', 'DR', 'AMOX', 'S1', 3, 450.5)"));
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, RefNum, Quantity, "
                                    "Amount) VALUES ('5001B', 'DR', 'AMOX', 'S1', 3, 450.5)"));
    }

    static void as(const char *user) { globals().gUser->employeecode = QString::fromLatin1(user); }

    // An item of a review's list tagged (or untagged) as the clerk
    // double-clicks it.
    static void tag(Review &r, const char *code, const char *revenue)
    {
        for (int row = 1; row < r.grdCompensable.rows(); ++row)
            if (r.grdCompensable.text(row, computation::kCodeCol) == QLatin1String(code) &&
                r.grdCompensable.text(row, computation::kRevenueCol) == QLatin1String(revenue)) {
                r.grdCompensable.row = row;
                r.grdCompensable_DblClick();
                return;
            }
        ADD_FAILURE() << "no item " << code << "/" << revenue << " listed";
    }

    // A department review activated, its line tagged where one is given, and closed.
    static void review(Review &r, const char *code, const char *revenue)
    {
        r.Form_Load();
        r.cmdActivate_Click();
        if (code)
            tag(r, code, revenue);
        r.cmdExit_Click();
    }

    // The pharmacy's review of the claim, as its entry opens it (no
    // computation window), by its own user.
    static void pharmacy(const char *claim, bool tagsTheDrug)
    {
        as("P1");
        Review r(globals().db(), ReviewWindow::SlashingNew);
        r.IdNum = QString::fromLatin1(claim);
        r.PatientType = QByteArray(claim).endsWith('B') ? QStringLiteral("OUTPATIENT") : QStringLiteral("INPATIENT");
        r.CaseType = QStringLiteral("O");
        r.MedType = QStringLiteral(" 1");
        r.Department = QStringLiteral("PHARMA");
        review(r, tagsTheDrug ? "AMOX" : nullptr, "DR");
        as("E001");
    }

    // The billing office's review from the window's Slashing button: the
    // review the window asks for, with the window's inputs.
    static void billing(CaseRateComputation &w, bool tagsTheLaboratory)
    {
        RecordingNavigator nav;
        nav.whileOpen = [tagsTheLaboratory](const nav::WindowRequest &request) {
            Review r(globals().db(), computation::reviewWindowNamed(request.window));
            for (const nav::Input &in : request.inputs)
                r.setInput(in.name, in.value);
            ASSERT_EQ(r.Department, QStringLiteral("BILLING"));
            review(r, tagsTheLaboratory ? "X" : nullptr, "LB");
        };
        w.blnComputationInBilling = true; // its return asks nothing of the late submission
        w.cmdSlashing_Click();
    }

    std::unique_ptr<CaseRateComputation> openClaim(const char *claim)
    {
        return QByteArray(claim).endsWith('B') ? openVisit(claim) : open(claim);
    }

    // The claim as nobody reviewed nor computed it.
    void clear(const char *claim)
    {
        for (const char *table : {"Medic_DumpCompensable", "Medic_Compensable", "Medic_DumpCharges", "tbMedActual",
                                  "tbMedActual_Package", "tbMedClaim", "tbMedSOA", "tbMedActualDoctor"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = ?").arg(QLatin1String(table)),
                         {QString::fromLatin1(claim)});
    }
};

} // namespace

// Every order of the two departments' reviews, with and without their tags,
// on an admission and a visit: the Actual column holds the bill's
// compensable lines of each category, as the window opens and after the
// billing's review, and the billing clerk's save lists every reviewer's
// tags as the claim's non-compensable items beside its compensable ones.
TEST_P(DepartmentReview, EachCategoryHoldsTheBillsCompensableLinesWhoeverReviewedFirst)
{
    enum Step { Pharmacy, PharmacyTagsTheDrug, Billing, BillingTagsTheLaboratory };
    const struct {
        const char *what;
        std::vector<Step> steps;
        const char *drugs, *laboratory;
        QStringList items; // code, revenue code, non-compensable flag
    } cases[] = {
        {"billing alone", {Billing}, "3,450.50", "1,500.00", {"AMOX|DR|0", "X|DR|0", "X|LB|0", "X|OR|0"}},
        {"pharmacy first", {Pharmacy, Billing}, "3,450.50", "1,500.00", {"AMOX|DR|0", "X|DR|0", "X|LB|0", "X|OR|0"}},
        {"billing first", {Billing, Pharmacy}, "3,450.50", "1,500.00", {"AMOX|DR|0", "X|DR|0", "X|LB|0", "X|OR|0"}},
        {"a pharmacy tag on a drug line first, then the billing's on the laboratory",
         {PharmacyTagsTheDrug, BillingTagsTheLaboratory},
         "3,000.00",
         "0.00",
         {"AMOX|DR|1", "X|DR|0", "X|LB|1", "X|OR|0"}},
        {"the billing's tag first, then the pharmacy's on a drug line",
         {BillingTagsTheLaboratory, PharmacyTagsTheDrug},
         "3,000.00",
         "0.00",
         {"AMOX|DR|1", "X|DR|0", "X|LB|1", "X|OR|0"}},
    };
    for (const char *claim : {"1001", "5001B"}) {
        const bool visit = QByteArray(claim).endsWith('B');
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(claim) + ": " + c.what);
            clear(claim);
            QStringList items = c.items;
            QStringList expected{QString::fromLatin1(c.drugs), QString::fromLatin1(c.laboratory),
                                 QStringLiteral("500.00")};
            if (!visit) {
                expected.prepend(QStringLiteral("5,000.00"));
                items << QStringLiteral("X|RB|0");
                items.sort();
            }
            const int rows = static_cast<int>(expected.size());
            std::unique_ptr<CaseRateComputation> w;
            for (const Step step : c.steps) {
                if (step == Pharmacy || step == PharmacyTagsTheDrug) {
                    pharmacy(claim, step == PharmacyTagsTheDrug);
                } else {
                    w = openClaim(claim);
                    billing(*w, step == BillingTagsTheLaboratory);
                }
            }
            if (c.steps.back() == Billing || c.steps.back() == BillingTagsTheLaboratory) {
                EXPECT_EQ(column(w->geCompute, computation::kActualFiguresCol, 1, rows), expected) << "after the review";
            }

            auto again = openClaim(claim);
            EXPECT_EQ(column(again->geCompute, computation::kActualFiguresCol, 1, rows), expected) << "as it opens";
            again->ComputePackage(0, QStringLiteral("11"));
            again->cmdSave_Click();
            ASSERT_TRUE(again->SavedEntry());
            EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT Code, RevenueID, isCompensable FROM Medicare.Medic_Compensable "
                                                    "WHERE IDNum = ? ORDER BY Code, RevenueID, isCompensable"),
                               {QString::fromLatin1(claim)}),
                      items);
        }
    }
}

// The All Case Rates in-patient window on a bill of room and board 5,000,
// drugs 3,000 (the pharmacy's), laboratory 1,500 and O.R. 500, with a drugs
// ceiling of 5,000 (and no package-total adjustment, so that a share stays
// as the ceiling leaves it) and the pharmacy's review done first: after the
// billing clerk's review the drugs row reads its charge, its share and its
// whole compensable charge; saved, and opened by another clerk, the same.
TEST_P(DepartmentReview, TheDrugsShareWithThePharmacysReviewFirst)
{
    db().execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill WHERE ItemID = 'AMOX'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES ('8', ?)"),
                 {true});
    for (const char *category : {"O", "I", "C"})
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, "
                                    "Others) VALUES (?, '1', ?, 1100, 5000, 750)"),
                     {QDateTime(QDate(2023, 1, 1), QTime(0, 0)), QString::fromLatin1(category)});
    pharmacy("1001", false);

    const auto drugsRow = [](const CaseRateComputation &w) {
        return QStringList{w.geCompute.text(2, computation::kActualCol), w.geCompute.text(2, computation::kMedicareCol),
                           w.geCompute.text(2, computation::kActualFiguresCol)};
    };
    const QStringList expected{"3000.00", "3000.00", "3,000.00"};
    auto w = open();
    billing(*w, false);
    EXPECT_EQ(drugsRow(*w), expected);
    w->cmdSave_Click();
    ASSERT_TRUE(w->SavedEntry());
    EXPECT_EQ(rowTexts(db(), QStringLiteral("SELECT MedDrug FROM Medicare.tbMedActual WHERE IDNum = '1001'")),
              QStringList{"3000"});

    as("E002");
    EXPECT_EQ(drugsRow(*open()), expected) << "reopened by another clerk";
}

CLAIMSDESK_ON_BOTH_ENGINES(DepartmentReview);
