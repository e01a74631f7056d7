// The old schedule's ceilings in the in-patient window: the Medicare column
// from the case type's and membership type's rates capped at the
// compensable actual charges, the O.R. fee by the relative value's band,
// case D's own row, and the re-cap after the review.
#include "computation/OldScheduleCeilings.h"
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;
using computation::ComputationWindow;

namespace {

class OldScheduleCeilings : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        stay("0801", "H1", "2008-06-02 08:00", "2008-06-05 10:00");
        bill("0801", {700, 1500, 450, 1000});
    }
    void rates(const char *type, const char *category, double room, double drugs, double others,
               std::optional<double> orFee)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRates (Type, Category, RoomAndBoard, Drugs, Others, ORFee) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {QString::fromLatin1(type), QString::fromLatin1(category), room, drugs, others,
                      orFee ? QVariant(*orFee) : QVariant()});
    }
    // The window opened, then its grid set to these Actual HB and Actual
    // cells, the days and the case type given without their handlers.
    std::unique_ptr<CaseRateComputation> grid(CaseTypeOption caseType, const QStringList &actualHB,
                                              const QStringList &actual, const char *days = "3")
    {
        auto w = open("0801", ComputationWindow::InPatientOld);
        w->caseType = caseType;
        w->txtDays = QString::fromLatin1(days);
        for (int r = 1; r <= 4; ++r) {
            w->geCompute.setText(r, 1, actualHB[r - 1]);
            w->geCompute.setText(r, 2, QStringLiteral("9.99"));
            w->geCompute.setText(r, 3, QString());
            w->geCompute.setText(r, 4, actual[r - 1]);
        }
        return w;
    }
    const QStringList kHB{"700.00", "1500.00", "450.00", "1000.00"};
    const QStringList kActual{"650.50", "1,200.00", "450.00", "1,000.00"};
};

} // namespace

TEST_P(OldScheduleCeilings, EachCategoryTakesItsCeilingCappedAtTheActualCharge)
{
    rates("1", "A", 300, 1000, 500, 400);
    rates("1", "B", 400, 2000, 800, 900);
    auto w = grid(CaseTypeOption::A, kHB, kActual);
    w->LoadTempAmounts(false);
    // Where the actual charge is smaller its text is copied; elsewhere the
    // ceiling's text stays.
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"650.50", "1000.00", "450.00", "400.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 4), (QStringList{"49.50", "500.00", "0.00", "600.00"}));

    // Only the days changed: the room row alone.
    w->geCompute.setText(2, 2, QStringLiteral("1.00"));
    w->geCompute.setText(1, 4, QStringLiteral("5,000.00"));
    w->txtDays = QStringLiteral("2");
    w->LoadTempAmounts(true);
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"600.00", "1.00", "450.00", "400.00"}));
    EXPECT_EQ(w->geCompute.text(1, 3), QStringLiteral("100.00"));

    // Case B with the membership type's own row.
    auto b = grid(CaseTypeOption::B, kHB, kActual);
    b->LoadTempAmounts(false);
    EXPECT_EQ(column(b->geCompute, 2, 1, 4), (QStringList{"650.50", "1,200.00", "450.00", "900.00"}));
}

TEST_P(OldScheduleCeilings, EmptyActualCellsAndTheOperatingRoomsMask)
{
    rates("1", "A", 300, 1000, 500, 2000);
    auto w = grid(CaseTypeOption::A, kHB, {"", "", "", ""});
    w->LoadTempAmounts(false);
    // Nothing compensable, no share: an empty Actual is copied as it
    // stands, the O.R. row through its mask; the Patient cells are the bill.
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"", "", "", "0.00"}));
    EXPECT_EQ(column(w->geCompute, 3, 1, 4), (QStringList{"700.00", "1500.00", "450.00", "1000.00"}));

    // A compensable amount above the row's charge: the charge, never a
    // negative Patient cell.
    auto above = grid(CaseTypeOption::A, kHB, {"900.00", "1,600.00", "500.00", "2,500.00"});
    above->LoadTempAmounts(false);
    EXPECT_EQ(column(above->geCompute, 2, 1, 4), (QStringList{"700.00", "1000.00", "450.00", "1000.00"}));
    EXPECT_EQ(column(above->geCompute, 3, 1, 4), (QStringList{"0.00", "500.00", "0.00", "0.00"}));

    auto below = grid(CaseTypeOption::A, {"900.00", "1500.00", "500.00", "1300.00"},
                      {"900.00", "1,000.00", "500.00", "1,234.56"});
    below->LoadTempAmounts(false);
    EXPECT_EQ(below->geCompute.text(4, 2), QStringLiteral("1234.56")) << "two decimals, no separator";
    EXPECT_EQ(below->geCompute.text(1, 2), QStringLiteral("900.00")) << "an equal charge keeps the ceiling";
    EXPECT_EQ(below->geCompute.text(2, 2), QStringLiteral("1000.00"));

    // A type whose rows carry no O.R. fee keeps the row's text.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedRates SET ORFee = NULL"));
    auto noFee = grid(CaseTypeOption::A, kHB, kActual);
    noFee->geCompute.setText(4, 2, QStringLiteral("123.00"));
    noFee->LoadTempAmounts(false);
    EXPECT_EQ(noFee->geCompute.text(4, 2), QStringLiteral("123.00"));
    EXPECT_EQ(noFee->geCompute.text(4, 3), QStringLiteral("877.00"));
}

TEST_P(OldScheduleCeilings, TheOperatingRoomByTheRelativeValuesBand)
{
    rates("1", "B", 400, 2000, 800, 900);
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedORRates (Type, FromRUV, ToRUV, RUVRate) VALUES "
                                "('2', 30, 40, 950), ('1', 30, 40, 111)"));
    auto w = grid(CaseTypeOption::B, kHB, kActual);
    w->lblRUV = QStringLiteral(" 35");
    w->LoadTempAmounts(false);
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("950.00")) << "case B's band";
    w->lblRUV = QStringLiteral(" 55");
    w->LoadTempAmounts(false);
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("0.00")) << "outside every band";
    w->lblRUV.clear();
    w->LoadTempAmounts(false);
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("900.00")) << "no relative value: case B's fee";
}

TEST_P(OldScheduleCeilings, CaseDReadsItsOwnRowAndATypeWithoutRatesChangesNothing)
{
    rates("1", "A", 300, 1000, 500, 400);
    {
        // Case D without its row: ceilings of 0.
        auto w = grid(CaseTypeOption::D, kHB, kActual);
        w->LoadTempAmounts(false);
        EXPECT_EQ(column(w->geCompute, 2, 1, 3), (QStringList{"0.00", "0.00", "0.00"}));
    }
    rates("1", "D", 1000, 5000, 3000, 7000);
    {
        auto w = grid(CaseTypeOption::D, kHB, kActual);
        w->LoadTempAmounts(false);
        EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"650.50", "1,200.00", "450.00", "1000.00"}));
        EXPECT_EQ(w->dblCaseDDrugs, 5000);
    }
    // Membership type 3 has no rates: nothing changes, no status.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('0801', 'H1', '3')"));
    auto w = grid(CaseTypeOption::A, kHB, kActual);
    QStringList said;
    w->setStatus([&said](const QString &text) { said << text; });
    w->LoadTempAmounts(false);
    EXPECT_EQ(column(w->geCompute, 2, 1, 4), (QStringList{"9.99", "9.99", "9.99", "9.99"}));
    EXPECT_TRUE(said.isEmpty());
}

TEST_P(OldScheduleCeilings, TheReviewReCapsDrugsAndOthers)
{
    rates("1", "A", 300, 1000, 500, 400);
    struct Case {
        CaseTypeOption caseType;
        const char *drugsActual, *othersActual, *drugs, *others;
    };
    const Case cases[] = {
        {CaseTypeOption::A, "1,200.00", "450.00", "1000.00", "450.00"}, // equal: the actual amount
        {CaseTypeOption::A, "800.5", "", "800.50", "0.00"},               // nothing compensable: no share
        {CaseTypeOption::A, "1,200.00", "520.00", "1000.00", "450.00"},   // never above the charge
        {CaseTypeOption::None, "1,200.00", "450.00", "9.99", "9.99"},     // no case type: nothing
    };
    for (const Case &c : cases) {
        auto w = grid(c.caseType, kHB, {"650.50", QString::fromLatin1(c.drugsActual), QString::fromLatin1(c.othersActual), ""});
        w->geCompute.setText(3, 2, QStringLiteral("9.99"));
        computation::oldScheduleCeilings().LoadTypeFixedAmount(*w);
        EXPECT_EQ(w->geCompute.text(2, 2), QString::fromLatin1(c.drugs)) << c.drugsActual;
        EXPECT_EQ(w->geCompute.text(3, 2), QString::fromLatin1(c.others)) << c.othersActual;
        EXPECT_EQ(w->geCompute.text(1, 2), QStringLiteral("9.99")) << "room and O.R. stay";
        if (c.caseType == CaseTypeOption::None)
            continue;
        // The Patient cells and the totals follow the re-cap.
        EXPECT_EQ(w->geCompute.text(2, 3),
                  fmt::formatNumber(1500 - fmt::leadingNumber(QString::fromLatin1(c.drugs)), QStringLiteral("0.00")));
        EXPECT_EQ(w->geCompute.text(3, 3),
                  fmt::formatNumber(450 - fmt::leadingNumber(QString::fromLatin1(c.others)), QStringLiteral("0.00")));
        EXPECT_EQ(w->geCompute.text(5, 2),
                  fmt::formatNumber(19.98 + fmt::leadingNumber(QString::fromLatin1(c.drugs)) +
                                        fmt::leadingNumber(QString::fromLatin1(c.others)),
                                    QStringLiteral("0.00")));
    }
}

TEST_P(OldScheduleCeilings, TheOpeningComputesUnderCaseA)
{
    rates("1", "A", 300, 1000, 500, 400);
    auto w = open("0801", ComputationWindow::InPatientOld);
    EXPECT_EQ(w->txtDays, QStringLiteral("3"));
    EXPECT_EQ(column(w->geCompute, 2), (QStringList{"700.00", "1000.00", "450.00", "400.00", "2550.00"}));
    EXPECT_EQ(column(w->geCompute, 3), (QStringList{"0.00", "500.00", "0.00", "600.00", "1100.00"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(OldScheduleCeilings);
