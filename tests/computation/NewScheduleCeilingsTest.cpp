// The New schedule's rate tables and their ceilings in both case-rate
// computation windows: the loads with the member type's fallback and the
// fee bands, the insurer's amounts of an unsaved claim with the patient's
// share, the saved amounts shown again, the caps on leaving the grid and
// after the review, the distribution mark of each window, the doctor fee
// ceilings and the role tags and flags of the out-patient window.
#include "common/Sites.h"
#include "computation/NewRates.h"
#include "computation/NewScheduleCeilings.h"
#include "platform/fmt/Format.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/RecordingNavigator.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::CaseTypeOption;

namespace {

class NewScheduleCeilings : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        ceilings("2023-01-01", "1", "O", 1100, 400, 750);
        ceilings("2023-01-01", "1", "I", 1500, 1200, 900);
        ceilings("2023-01-01", "1", "C", 2000, 3000, 2500);
        ceilings("2022-01-01", "1", "O", 800, 300, 500);
        const double fees[] = {1000, 2000, 3000, 5000};
        for (size_t i = 0; i < 4; ++i)
            band("2023-01-01", "1", computation::clsNewRates::kBands[i].from, computation::clsNewRates::kBands[i].to,
                 fees[i]);
        band("2022-01-01", "1", 0, 30, 700);
    }
    void ceilings(const char *date, const char *type, const char *category, QVariant room, QVariant drugs,
                  QVariant others)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, "
                                    "Drugs, Others) VALUES (?, ?, ?, ?, ?, ?)"),
                     {QDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate), QTime(0, 0)),
                      QString::fromLatin1(type), QString::fromLatin1(category), room, drugs, others});
    }
    void band(const char *date, const char *type, int from, int to, QVariant fee)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {QDateTime(QDate::fromString(QString::fromLatin1(date), Qt::ISODate), QTime(0, 0)),
                      QString::fromLatin1(type), from, to, fee});
    }
    void drugCeiling(double amount)
    {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedNewRates SET Drugs = ?"), {amount});
    }
    // Row r's Actual HB, Medicare and Actual cells.
    static void cells(CaseRateComputation &w, int r, const char *hb, const char *medicare, const char *actual)
    {
        w.geCompute.setText(r, 1, QString::fromLatin1(hb));
        w.geCompute.setText(r, 2, QString::fromLatin1(medicare));
        w.geCompute.setText(r, 4, QString::fromLatin1(actual));
    }
    static void fixed(CaseRateComputation &w) { computation::newScheduleCeilings().LoadTypeFixedAmount(w); }
    // Claim 1001 computed as `s` by E009, whose review left its drugs
    // 800.00 compensable, and reviewed by E001 too (2,500.00); a drugs
    // ceiling above both, and no package-total adjustment, so that a
    // share stays as the cap leaves it.
    void twoReviews(const Saved &s)
    {
        drugCeiling(5000);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_ModuleSettings (ModSet_ID, ModSet_Status) VALUES ('8', ?)"),
                     {true});
        saved("1001", s);
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (IDNum, UserID, Code, RevenueID, amount) "
                                    "VALUES ('1001', 'E009', 'A', 'DR', 800), ('1001', 'E001', 'B', 'DR', 2500)"));
    }

    // The drugs row of each window by the cases, run twice: the second run
    // gives what the first gave.
    struct CapCase {
        const char *medicare, *actual;
        double ceiling;
        const char *after;
    };
    template <size_t N>
    void drugsRowCases(const CapCase (&cases)[N], const std::function<void(CaseRateComputation &)> &operation)
    {
        for (bool visit : {false, true}) {
            auto w = visit ? openVisit() : open();
            const int drugs = visit ? 1 : 2;
            w->caseType = CaseTypeOption::A;
            for (const CapCase &c : cases) {
                drugCeiling(c.ceiling);
                cells(*w, drugs, "5000.00", c.medicare, c.actual);
                operation(*w);
                EXPECT_EQ(w->geCompute.text(drugs, 2), QString::fromLatin1(c.after)) << visit << " " << c.medicare;
                operation(*w);
                EXPECT_EQ(w->geCompute.text(drugs, 2), QString::fromLatin1(c.after)) << "twice as once";
            }
            // O.R. keeps its amount; no case type changes nothing.
            cells(*w, drugs + 2, "", "900.00", "100.00");
            operation(*w);
            EXPECT_EQ(w->geCompute.text(drugs + 2, 2), QStringLiteral("900.00"));
            cells(*w, drugs, "", "900.00", "600.00");
            w->caseType = CaseTypeOption::None;
            operation(*w);
            EXPECT_EQ(w->geCompute.text(drugs, 2), QStringLiteral("900.00"));
        }
    }
};

} // namespace

TEST_P(NewScheduleCeilings, RateLoads)
{
    computation::clsNewRates r;
    EXPECT_EQ(r.ORRatesCount(), 0);
    // A member type without ceilings for the case type takes the employed members'.
    EXPECT_TRUE(r.LoadNewRates(db(), QStringLiteral("O"), QStringLiteral("3"), QStringLiteral("01/01/2023")));
    EXPECT_EQ(r.RoomandBoardRates(), 1100);
    EXPECT_EQ(r.DrugRates(), 400);
    EXPECT_EQ(r.OtherRates(), 750);
    EXPECT_EQ(r.ORRatesCount(), 5) << "type 1's bands, every date";
    EXPECT_EQ(r.ORRates(1), 1000);
    EXPECT_EQ(r.ORRates(4), 5000);
    EXPECT_EQ(r.ORRates(0), 0);
    EXPECT_EQ(r.ORRates(5), 0);
    EXPECT_THROW(r.ORRates(6), std::out_of_range);
    EXPECT_THROW(r.ORRates(-1), std::out_of_range);
    // The earlier schedule's band fees.
    EXPECT_TRUE(r.LoadNewRates(db(), QStringLiteral("O"), QStringLiteral("1"), QStringLiteral("01/01/2022")));
    EXPECT_EQ(r.RoomandBoardRates(), 800);
    EXPECT_EQ(r.ORRates(1), 700);
    EXPECT_EQ(r.ORRates(2), 0) << "a band without a row at the date";

    // A member type with rows for the case type, none at the date: no
    // fallback; the earlier ceilings stay.
    ceilings("2021-01-01", "2", "O", 900, 100, 100);
    band("2021-01-01", "2", 31, 80, 2500);
    EXPECT_FALSE(r.LoadNewRates(db(), QStringLiteral("O"), QStringLiteral("2"), QStringLiteral("01/01/2023")));
    EXPECT_EQ(r.RoomandBoardRates(), 800);
    EXPECT_EQ(r.ORRatesCount(), 1) << "type 2's own band rows";
    EXPECT_EQ(r.ORRates(1), 1000) << "the bands are type 1's, loaded whatever the result";

    // Claim after claim: a member type without band rows counts none.
    ceilings("2023-01-01", "4", "O", 1300, QVariant(), 600);
    EXPECT_TRUE(r.LoadNewRates(db(), QStringLiteral("O"), QStringLiteral("4"), QStringLiteral("01/01/2023")));
    EXPECT_EQ(r.ORRatesCount(), 0);
    EXPECT_EQ(r.DrugRates(), 0) << "a Null ceiling reads 0";
    EXPECT_EQ(r.RoomandBoardRates(), 1300);

    // No applied date: nothing found, no band fee.
    EXPECT_FALSE(r.LoadNewRates(db(), QStringLiteral("O"), QStringLiteral("1"), QString()));
    EXPECT_EQ(r.ORRates(1), 0);
    EXPECT_EQ(r.RoomandBoardRates(), 1300);
}

// Room and Board of case A for 3 days at 1,100 a day, by the actual charge.
TEST_P(NewScheduleCeilings, UnsavedClaimTakesItsCeilingsCapped)
{
    struct Case {
        const char *actual, *hb;
        const char *medicare, *patient;
    };
    const Case cases[] = {
        {"2,800.00", "3000.00", "2800.00", "200.00"},
        {"3,500.00", "3600.00", "3300.00", "300.00"},
        {"3,500.00", "3000.00", "3000.00", "0.00"}, // never above the row's charge
        {"3,300.00", "3400.00", "3300.00", "100.00"},
        {"", "3000.00", "", "3000.00"}, // nothing compensable: no share
    };
    auto w = open();
    w->caseType = CaseTypeOption::A;
    w->txtDays = QStringLiteral("3");
    for (const Case &c : cases) {
        cells(*w, 1, c.hb, "", c.actual);
        w->LoadTempAmounts(false);
        EXPECT_EQ(w->geCompute.text(1, 2), QString::fromLatin1(c.medicare)) << c.actual;
        EXPECT_EQ(w->geCompute.text(1, 3), QString::fromLatin1(c.patient)) << c.actual;
    }
    // Drugs and others from their ceilings, each by its own actual charge.
    cells(*w, 2, "3000.00", "", "3,000.00");
    cells(*w, 3, "500.00", "", "500.00");
    w->LoadTempAmounts(false);
    EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("400.00"));
    EXPECT_EQ(w->geCompute.text(2, 3), QStringLiteral("2600.00"));
    EXPECT_EQ(w->geCompute.text(3, 2), QStringLiteral("500.00"));

    // The days changed: room and board alone.
    cells(*w, 1, "9000.00", "", "9,000.00");
    w->geCompute.setText(2, 2, QStringLiteral("1.00"));
    w->txtDays = QStringLiteral("5");
    w->LoadTempAmounts(true);
    EXPECT_EQ(w->geCompute.text(1, 2), QStringLiteral("5500.00"));
    EXPECT_EQ(w->geCompute.text(1, 3), QStringLiteral("3500.00"));
    EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("1.00"));

    // A ceiling of 0 stays 0.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedNewRates SET Drugs = 0"));
    w->LoadTempAmounts(false);
    EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("0.00"));
    EXPECT_EQ(w->geCompute.text(2, 3), QStringLiteral("3000.00"));

    // No case type: no ceiling written, the caps and shares still run.
    w->caseType = CaseTypeOption::None;
    cells(*w, 2, "3000.00", "77.00", "3,000.00");
    w->LoadTempAmounts(false);
    EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("77.00"));
    EXPECT_EQ(w->geCompute.text(2, 3), QStringLiteral("2923.00"));

    // No schedule for the date: nothing changes, no status text.
    QStringList said;
    w->setStatus([&said](const QString &text) { said << text; });
    w->caseType = CaseTypeOption::A;
    w->lblPatInfo[1] = QStringLiteral(" 06/30/2021");
    w->LoadTempAmounts(false);
    EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("77.00"));
    EXPECT_TRUE(said.isEmpty());
    w->lblPatInfo[1] = QStringLiteral(" 03/01/2024");
    w->LoadTempAmounts(false);
    EXPECT_EQ(said, (QStringList{QStringLiteral("Computing Medicare Deduction..."), QString()}));
}

// The O.R. ceiling: the fee of the band of type 1 that holds the relative
// value, whatever the case type; in-patient the case type's band without a
// relative value, out-patient while the member type has bands. Rows of
// another type, or of another date, are no fees of the claim's.
TEST_P(NewScheduleCeilings, OperatingRoomCeiling)
{
    for (const char *type : {"2", "3"})
        for (const auto &b : computation::clsNewRates::kBands)
            band("2023-01-01", type, b.from, b.to, 99);
    band("2021-01-01", "1", 31, 80, 77);
    struct Case {
        bool visit;
        CaseTypeOption type;
        const char *ruv;
        const char *memberType; // of the claim header; "" none
        const char *medicare;
    };
    const Case cases[] = {
        {false, CaseTypeOption::A, " 45", "", "2000.00"},  // the applied date's row, not an older one
        {false, CaseTypeOption::B, " 45", "", "2000.00"},
        {false, CaseTypeOption::C, " 45", "", "2000.00"},
        {false, CaseTypeOption::D, " 45", "", "2000.00"},
        {false, CaseTypeOption::B, " 120", "", "3000.00"},
        {false, CaseTypeOption::D, " 20", "", "1000.00"},
        {false, CaseTypeOption::C, " 500", "", "5000.00"},
        {false, CaseTypeOption::D, " 501", "", ""},        // no band holds it
        {false, CaseTypeOption::C, "", "", "3000.00"},     // the case type's band
        {false, CaseTypeOption::C, "", "4", "123.00"},     // no bands: kept
        {true, CaseTypeOption::B, "45", "", "2000.00"},    // rate type 1
        {true, CaseTypeOption::C, "", "", "1000.00"},      // no units: the first band
        {true, CaseTypeOption::C, "", "4", "3000.00"},     // no bands: the case type's band fee
        {true, CaseTypeOption::B, "250", "", "5000.00"},
        {true, CaseTypeOption::D, "120", "", "3000.00"},
    };
    ceilings("2023-01-01", "4", "B", 1, 1, 1);
    ceilings("2023-01-01", "4", "C", 1, 1, 1);
    ceilings("2023-01-01", "4", "I", 1, 1, 1);
    ceilings("2023-01-01", "4", "D", 1, 1, 1);
    ceilings("2023-01-01", "1", "D", 1, 1, 1);
    for (const Case &c : cases) {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPatient"));
        if (*c.memberType)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, MemberType) VALUES (?, ?)"),
                         {c.visit ? QStringLiteral("5001B") : QStringLiteral("1001"), QString::fromLatin1(c.memberType)});
        auto w = c.visit ? openVisit() : open();
        const int orRow = c.visit ? 3 : 4;
        w->caseType = c.type;
        w->lblRUV = QString::fromLatin1(c.ruv);
        cells(*w, orRow, "9000.00", "123.00", "9,000.00");
        // Out-patient: the drugs' own actual charge does not cap the O.R. row.
        if (c.visit)
            cells(*w, 1, "0.00", "", "");
        w->LoadTempAmounts(false);
        EXPECT_EQ(w->geCompute.text(orRow, 2), QString::fromLatin1(c.medicare))
            << c.visit << " case " << computation::caseNumber(c.type) << " units" << c.ruv;
    }
}

// Site ZORB prices an emergency visit computed in the in-patient window by
// the schedule of the visit's date, as every claim; a later schedule (in
// force today) changes nothing.
TEST_P(NewScheduleCeilings, EmergencyVisitAtZORBByTheVisitsSchedule)
{
    ceilings("2024-03-15", "1", "O", 1100, 650, 750);
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = 'ER-1' WHERE IDNum = '5001B'"));
    for (const char *site : {"", site::ZORB}) {
        this->site(site);
        auto w = open();
        w->lblPatInfo[1] = QStringLiteral(" 03/12/2024");
        w->lblPatInfo[3] = QStringLiteral(" 5001B");
        w->caseType = CaseTypeOption::A;
        cells(*w, 2, "3000.00", "", "3,000.00");
        w->LoadTempAmounts(false);
        EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("400.00")) << site;
    }
}

// Leaving the grid: an insurer's amount above the actual charge comes down
// to it, or to the ceiling below it.
TEST_P(NewScheduleCeilings, CapsOnLeavingTheGrid)
{
    const CapCase cases[] = {
        {"900.00", "600.00", 400, "400.00"},   {"900.00", "600.00", 750, "600.00"},
        {"900.00", "600.00", 600, "600.00"},   {"500.00", "600.00", 400, "500.00"},
        {"600.00", "600.00", 100, "600.00"},   {"900.00", "600.00", 0, "0.00"},
        {"2000.00", "1,250.50", 5000, "1250.50"}, {"abc", "600.00", 400, "abc"},
        {"2000.00", "", 400, "0.00"}, // nothing compensable: no share
    };
    drugsRowCases(cases, [](CaseRateComputation &w) { w.geCompute_Validate(); });
    // Others by their own ceiling (750); room and board never; an admission
    // before the first schedule changes nothing.
    auto w = open();
    w->caseType = CaseTypeOption::A;
    drugCeiling(400);
    cells(*w, 3, "2000.00", "900.00", "800.00");
    cells(*w, 1, "2000.00", "900.00", "100.00");
    w->geCompute_Validate();
    EXPECT_EQ(w->geCompute.text(3, 2), QStringLiteral("750.00"));
    EXPECT_EQ(w->geCompute.text(1, 2), QStringLiteral("900.00"));
    cells(*w, 2, "", "900.00", "600.00");
    w->lblPatInfo[1] = QStringLiteral(" 12/31/2021");
    w->geCompute_Validate();
    EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("900.00"));
}

// A cap lowers the insurer's share and the patient's share with it, so that
// every row still adds up to its charge, and the TOTAL row is the sum of
// the rows.
TEST_P(NewScheduleCeilings, ACappedRowStillAddsUp)
{
    drugCeiling(400);
    const std::function<void(CaseRateComputation &)> operations[] = {
        [](CaseRateComputation &w) { w.geCompute_Validate(); }, fixed};
    const auto amount = [](const CaseRateComputation &w, int r, int c) {
        return num::Currency::fromDouble(fmt::leadingNumber(w.geCompute.text(r, c)));
    };
    for (bool visit : {false, true})
        for (const auto &operation : operations) {
            auto w = visit ? openVisit() : open();
            w->caseType = CaseTypeOption::A;
            const int drugs = visit ? 1 : 2;
            const int total = visit ? 4 : 5;
            for (int r = 1; r < total; ++r) {
                cells(*w, r, "1000.00", "100.00", "1,000.00");
                w->geCompute.setText(r, 3, QStringLiteral("900.00"));
            }
            cells(*w, drugs, "3000.00", "2000.00", "1,500.00");
            w->geCompute.setText(drugs, 3, QStringLiteral("1000.00"));
            operation(*w);
            EXPECT_EQ(w->geCompute.text(drugs, 2), QStringLiteral("400.00")) << visit;
            EXPECT_EQ(w->geCompute.text(drugs, 3), QStringLiteral("2600.00"));
            num::Currency medicare, patient;
            for (int r = 1; r < total; ++r) {
                EXPECT_EQ(amount(*w, r, 2) + amount(*w, r, 3), amount(*w, r, 1)) << "row " << r;
                medicare += amount(*w, r, 2);
                patient += amount(*w, r, 3);
            }
            EXPECT_EQ(amount(*w, total, 2), medicare);
            EXPECT_EQ(amount(*w, total, 3), patient);
        }
}

// After the review: drugs and others take the lower of ceiling and actual
// charge, whatever they held.
TEST_P(NewScheduleCeilings, FixedCeilingsAfterTheReview)
{
    const CapCase cases[] = {
        {"", "600.00", 400, "400.00"},         {"", "600.00", 750, "600.00"}, {"", "600.00", 600, "600.00"},
        {"100.00", "600.00", 400, "400.00"},   {"", "1,250.50", 2000, "1250.50"},
        {"900.00", "600.00", 0, "0.00"},       {"900.00", "", 400, "0.00"}, // nothing compensable: no share
    };
    drugsRowCases(cases, fixed);
}

// The caps read the Actual column: the compensable charges of the review
// the clerk sees, which for a computed claim is the review of the clerk
// who saved it (E009: drugs 800.00 compensable), not the opening clerk's
// own (E001: 2,500.00); never a share, not even the current row's after a
// recompute under a case rate.
TEST_P(NewScheduleCeilings, CapsReadTheChargesOfTheReviewTheClerkSees)
{
    Saved s;
    s.packageId = "11";
    s.medicare = {0, 700, 0, 0};
    twoReviews(s);
    for (const auto which : {computation::ComputationWindow::InPatientACR, computation::ComputationWindow::InPatientNew}) {
        auto w = open("1001", which);
        SCOPED_TRACE(w->rules().window.toStdString());
        ASSERT_EQ(w->rows[0].packageId.text, QStringLiteral("11")) << "a case rate applied";
        EXPECT_EQ(w->geCompute.text(2, 4), QStringLiteral("800.00")) << "the saved computation's review";
        w->caseType = CaseTypeOption::A;
        w->geCompute.row = 2;
        w->geCompute.col = 2;
        w->geCompute.setText(2, 2, QStringLiteral("2000"));
        w->geCompute_CellChanged();
        EXPECT_EQ(w->geCompute.text(2, 4), QStringLiteral("800.00")) << "no share in the Actual column";
        w->geCompute_Validate();
        EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("800.00")) << "capped at the compensable charge";
    }
}

// After a review the Actual column, and the caps with it, follow the
// review the clerk saw: reviewed by user, the clerk's own once he reviewed
// the claim himself; by department, the claim's whole review (both lines),
// viewed or not, the share within the drugs' charge.
TEST_P(NewScheduleCeilings, AfterTheReviewTheCapsReadTheReviewSeen)
{
    twoReviews(Saved{});
    const struct {
        const char *form;
        bool viewingOnly;
        const char *actual, *drugs;
    } cases[] = {{"1", false, "2,500.00", "2500.00"}, {"2", true, "3,300.00", "3000.00"}, {"2", false, "3,300.00", "3000.00"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.form) + (c.viewingOnly ? " viewed" : " reviewed"));
        globals().settings.SlashingForm = QString::fromLatin1(c.form);
        RecordingNavigator nav;
        nav.viewingOnly = c.viewingOnly;
        auto w = open();
        w->caseType = CaseTypeOption::A;
        w->blnComputationInBilling = true; // its return asks nothing of the late submission
        w->cmdSlashing_Click();
        EXPECT_EQ(w->geCompute.text(2, 4), QLatin1String(c.actual));
        EXPECT_EQ(w->geCompute.text(2, 2), QLatin1String(c.drugs));
    }
}

// The saved computation shown again, per window.
TEST_P(NewScheduleCeilings, SavedAmountsShownAgain)
{
    Saved s;
    s.medicare = {100, 1234.5, 0, 50};
    saved("1001", s);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET RUV = 45, RVS = '47600', PatientDrug = 10.25 "
                                "WHERE IDNum = '1001'"));
    // As the case type's handling shows them, after loading the claim's amounts.
    const auto shown = [](std::unique_ptr<CaseRateComputation> w, const char *key) {
        globals().gClaim->Charges.Amounts.Load(QString::fromLatin1(key));
        w->LoadTempActualAmount();
        return w;
    };
    auto w = shown(open(), "1001");
    EXPECT_EQ(w->geCompute.text(1, 2), QStringLiteral("100.00"));
    EXPECT_EQ(w->geCompute.text(2, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(w->geCompute.text(3, 2), QStringLiteral("0.00"));
    EXPECT_EQ(w->geCompute.text(4, 2), QStringLiteral("50.00"));
    EXPECT_EQ(w->geCompute.text(2, 3), QStringLiteral("10.25"));
    EXPECT_EQ(w->lblRUV, QStringLiteral("45"));
    EXPECT_EQ(w->lblRVS, QStringLiteral("47600"));
    EXPECT_TRUE(w->blnTempActualLoaded);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET RUV = 0 WHERE IDNum = '1001'"));
    EXPECT_EQ(shown(open(), "1001")->lblRUV, QString()) << "no units: no caption";

    saved("5001B", s);
    auto v = shown(openVisit(), "5001B");
    EXPECT_FALSE(v->blnTempActualLoaded) << "the out-patient window's mark is its opening's";
    EXPECT_EQ(v->geCompute.text(1, 2), QStringLiteral("1234.50"));
    EXPECT_EQ(v->geCompute.text(2, 2), QStringLiteral("0.00"));
    EXPECT_EQ(v->geCompute.text(3, 2), QStringLiteral("50.00"));
}

// The distribution mark: only a true mark counts, in both windows.
TEST_P(NewScheduleCeilings, DistributionMarkPerWindow)
{
    struct Case {
        const char *position;
        int compensable;
        QVariant mark;
        bool inPatient, outPatient;
    };
    const Case cases[] = {
        {"2", 0, 1, true, true},          {"3", 0, 0, false, false},         {"4", 0, QVariant(), false, false},
        {"1", 0, 1, false, false},        {"2", 1, 1, false, false},
    };
    auto in = open();
    auto out = openVisit();
    EXPECT_FALSE(in->CheckisDistribute());
    EXPECT_FALSE(out->CheckisDistribute());
    for (const Case &c : cases) {
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable"));
        for (const char *key : {"1001", "5001B"})
            db().execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, Code, RevenueID, Position, "
                                        "isCompensable, isDistribute) VALUES (?, 'X', 'DR', ?, ?, ?)"),
                         {QString::fromLatin1(key), QString::fromLatin1(c.position), c.compensable, c.mark});
        EXPECT_EQ(in->CheckisDistribute(), c.inPatient) << c.position << c.compensable;
        EXPECT_EQ(out->CheckisDistribute(), c.outPatient) << c.position << c.compensable;
    }
}

// Physicians by days, surgeons by units; other roles and doctors without
// rates keep their fee.
TEST_P(NewScheduleCeilings, DoctorFeeCeilings)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbCoDoctor (DoctorID, PHICClaimGroup) VALUES ('D1', 'G1'), "
                                "('D2', 'G2')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDoctorRates (GroupCode, CaseType, DailyVisit, MaxDailyVisit, "
                                "SurgeonBelow500, SurgeonUp500, AnesBelow500, AnesUp500) "
                                "VALUES ('G1', 'O', 300, 1200, 40, 50, 20, 25)"));
    struct Case {
        const char *doctor, *role, *days, *ruv;
        const char *fee;
    };
    const Case cases[] = {
        {"D1", "P", "3", "", "900.00"},      {"D1", "P", "4", "", "1200.00"},   {"D1", "P", "5", "", "1200.00"},
        {"D1", "S", "1", " 500", "20000.00"}, {"D1", "S2", "1", " 501", "25050.00"}, {"D1", "S", "1", "", "0.00"},
        {"D1", "A", "1", " 500", "7.00"},    {"D2", "P", "3", "", "7.00"},
    };
    auto w = open();
    w->caseType = CaseTypeOption::A;
    w->geDoctor.setRows(3);
    for (const Case &c : cases) {
        w->geDoctor.setText(1, 0, QString::fromLatin1(c.doctor));
        w->geDoctor.setText(1, 1, QStringLiteral("DR. ONE"));
        w->geDoctor.setText(1, 3, QStringLiteral("7.00"));
        w->geDoctor.setText(1, 4, QString::fromLatin1(c.role));
        w->txtDays = QString::fromLatin1(c.days);
        w->lblRUV = QString::fromLatin1(c.ruv);
        w->ApplyDoctorFeeCeilings();
        EXPECT_EQ(w->geDoctor.text(1, 3), QString::fromLatin1(c.fee)) << c.role << c.days << c.ruv;
    }
    // A row without a name is passed over; no case type finds no rates.
    w->geDoctor.setText(2, 0, QStringLiteral("D1"));
    w->geDoctor.setText(2, 3, QStringLiteral("7.00"));
    w->geDoctor.setText(2, 4, QStringLiteral("P"));
    w->ApplyDoctorFeeCeilings();
    EXPECT_EQ(w->geDoctor.text(2, 3), QStringLiteral("7.00"));
    w->caseType = CaseTypeOption::None;
    w->geDoctor.setText(1, 4, QStringLiteral("P"));
    w->geDoctor.setText(1, 3, QStringLiteral("7.00"));
    w->ApplyDoctorFeeCeilings();
    EXPECT_EQ(w->geDoctor.text(1, 3), QStringLiteral("7.00"));
}

// The out-patient window's role tags and the claim's flags.
TEST_P(NewScheduleCeilings, OutPatientRoleTagsAndFlags)
{
    auto w = openVisit();
    w->geDoctor.setRows(1);
    EXPECT_FALSE(w->CheckTagUsed(QStringLiteral("S"), 1)) << "no doctors";
    w->geDoctor.setRows(3);
    w->geDoctor.setText(1, 4, QStringLiteral("S"));
    w->geDoctor.setText(2, 4, QStringLiteral("RR "));
    EXPECT_FALSE(w->CheckTagUsed(QStringLiteral("S"), 1));
    EXPECT_TRUE(w->CheckTagUsed(QStringLiteral("S"), 2));
    EXPECT_FALSE(w->CheckTagUsed(QStringLiteral("RR"), 1)) << "a trailing blank is another tag";
    EXPECT_EQ(w->GetPTB(), QString());
    EXPECT_FALSE(w->blnMaximize || w->blnCataract);
    EXPECT_EQ(w->optPTB, 1) << "no computation: Yes";
    EXPECT_EQ(w->optCataract, 1);
    Saved s;
    s.maximize = true;
    saved("5001B", s);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = NULL WHERE IDNum = '5001B'"));
    EXPECT_EQ(w->GetPTB(), QStringLiteral("Y"));
    EXPECT_TRUE(w->blnMaximize);
    EXPECT_FALSE(w->blnCataract);
}

CLAIMSDESK_ON_BOTH_ENGINES(NewScheduleCeilings);
