// The doctor blocks of Claim Form 2: which doctors print, their dates, the
// services texts at WQT, TXAV's patient share net of HMO and 'FD' amounts,
// KSV's label, the fee totals the print hands to Part V; and the
// confinement information of All Case Rates forms. On both engines.
#include "printing/ConfinementInfo.h"
#include "printing/Form2Doctors.h"
#include "tests/printing/Form2Fixture.h"

#include <optional>

using namespace cd;
using namespace cd::printing;
using test::ClaimSetup;
using test::RecordedFields;

namespace {

// One Form2State lives for the whole test while each page gets a new form, so a test that prints
// two pages or two claims also checks that amounts and flags of the first do not leak into the
// second.
class Form2DoctorsTest : public test::Form2Test {
protected:
    // Fills the three blocks of doctor number n, as a page does.
    RecordedFields page(const QString &idNum, int n, const QString &site = QStringLiteral("DEMO"))
    {
        // The form starts empty on each call, so has() on the result speaks of this page alone;
        // what carries over between calls is held in state.
        RecordedFields form;
        const ClaimRecord &claim = load(idNum);
        const FillContext c = context(site);
        // These three calls are the part of page() that is handed state. The fee slots, as the
        // expectations below show, are 0 for the physician, 1 for the surgeon and 2 for the
        // anesthesiologist, with totalPHICPF their sum.
        FillForm2Physician(c, form, state, claim, n);
        FillForm2Surgeon(c, form, state, claim, n);
        FillForm2Anesthesiologist(c, form, state, claim, n);
        return form;
    }
    // Returns the key so that a test can pass it straight to addDoctor and page. The stay is three
    // days, from 08:00 to 10:00, and the admission date chooses the period whose rules the fill
    // applies. A test with several claims gives each its own number.
    QString claimOn(const QDate &admitted, const QString &idNum = QStringLiteral("1001"))
    {
        ClaimSetup c;
        c.idNum = idNum;
        c.admitted = QDateTime(admitted, QTime(8, 0));
        c.discharged = QDateTime(admitted.addDays(3), QTime(10, 0));
        addClaim(c);
        return idNum;
    }

    // Keep this a member: made inside page() it would start clean each time, and the checks for
    // leftovers of an earlier page would prove nothing.
    Form2State state;
};

TEST_P(Form2DoctorsTest, APrintableDoctorFillsItsBlockAndAMissingOneReadsNotApplicable)
{
    const QString key = claimOn(QDate(2015, 6, 1));
    // The amounts are the fee, the insurer's share and the patient's share: 12345.6 is 400 plus
    // 11945.6, printed at 57, 58 and 59. The date is left to addDoctor's default, which position
    // 385 shows to be 2 June 2015.
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 12345.6, 400, 11945.6);
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 2000, 1000, 1000, QDateTime(QDate(2015, 6, 2), QTime(0, 0)));
    RecordedFields f = page(key, 1);
    EXPECT_EQ(f.text(53), QStringLiteral("DR. D1"));
    EXPECT_EQ(f.text(54), QStringLiteral("ACC-D1"));
    EXPECT_EQ(f.text(55), QStringLiteral("TIN-D1"));
    EXPECT_EQ(f.text(56), QStringLiteral("CONSULTATION"));
    EXPECT_EQ(f.text(57), QStringLiteral("12,345.60"));
    EXPECT_EQ(f.text(58), QStringLiteral("400.00"));
    EXPECT_EQ(f.text(59), QStringLiteral("11,945.60"));
    EXPECT_EQ(f.text(385), QStringLiteral("06/02/2015"));
    EXPECT_FALSE(f.has(109)) << "the tracking number's position";
    EXPECT_EQ(f.text(60), QStringLiteral("DR. D2"));
    EXPECT_EQ(f.text(99), QStringLiteral("06/02/2015"));
    EXPECT_EQ(f.text(93), QStringLiteral("n/a")) << "no operation date on the discharge notice";
    // No anesthesiologist was added, so this whole block must be written with the mark, not left
    // blank.
    for (int p = 67; p <= 73; ++p)
        EXPECT_EQ(f.text(p), QStringLiteral("n/a")) << p;
    EXPECT_EQ(f.text(100), QStringLiteral("n/a"));
    // 400 of the physician plus 1000 of the surgeon; the missing anesthesiologist adds 0.
    EXPECT_DOUBLE_EQ(state.totalPHICPF, 1400);

    // Doctor number 2 of a claim with one of each: every block "n/a".
    f = page(key, 2);
    for (int p = 53; p <= 73; ++p)
        EXPECT_EQ(f.text(p), QStringLiteral("n/a")) << p;
    // The page before left 1400 in the same state, so a total that was added to and not restarted
    // would still show it.
    EXPECT_DOUBLE_EQ(state.totalPHICPF, 0);
}

TEST_P(Form2DoctorsTest, CodesThatDoNotPrintCountNothingInTheFees)
{
    const QString key = claimOn(QDate(2015, 6, 1));
    // The code itself keeps this doctor off the form, though his row is complete. His 600 must
    // stay out as well: with it the total would be 3200, without it 2000 + 600 = 2600.
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("36M"), 1000, 600, 400);
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 2000, 2000, 0);
    addDoctor(key, QStringLiteral("A"), 1, QStringLiteral("D3"), 900, 600, 300);
    RecordedFields f = page(key, 1);
    EXPECT_EQ(f.text(53), QStringLiteral("n/a"));
    EXPECT_DOUBLE_EQ(state.totalPHICPF, 2600) << "surgeon and anesthesiologist only";
    // A claim printed after one whose anesthesiologist does not print keeps
    // nothing of the earlier fees.
    const QString other = claimOn(QDate(2015, 6, 1), QStringLiteral("1002"));
    addDoctor(other, QStringLiteral("P"), 1, QStringLiteral("D9"), 500, 250, 250);
    // A second code that does not print, this time in the anesthesiologist's role. The state still
    // holds 600 in slot 2 from the claim above, so the fill has to reset the slot even when it
    // prints "n/a".
    addDoctor(other, QStringLiteral("A"), 1, QStringLiteral("37M"), 900, 600, 300);
    f = page(other, 1);
    EXPECT_EQ(f.text(67), QStringLiteral("n/a"));
    EXPECT_DOUBLE_EQ(state.phicPF[2], 0);
    // The physician's 250 alone; a kept 600 would make it 850.
    EXPECT_DOUBLE_EQ(state.totalPHICPF, 250);
}

TEST_P(Form2DoctorsTest, FeeTotalsFollowThePartsOfOneClaim)
{
    const QString key = claimOn(QDate(2010, 6, 1));
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1000, 300, 700);
    addDoctor(key, QStringLiteral("P"), 2, QStringLiteral("D4"), 800, 200, 600);
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 3000, 2000, 1000);
    // The form is thrown away here, since this test reads the totals in state and not the printed
    // positions.
    page(key, 1);
    // Physician 1 gives 300 and surgeon 1 gives 2000. Physician 2's 200 belongs to the next part
    // and is not in this sum.
    EXPECT_DOUBLE_EQ(state.totalPHICPF, 2300);
    page(key, 2);
    EXPECT_DOUBLE_EQ(state.totalPHICPF, 200) << "part 2 has physician 2 alone";
    // The slot held 2000 after part 1. Part 2 has no surgeon, so it must fall back to 0 and not be
    // skipped.
    EXPECT_DOUBLE_EQ(state.phicPF[1], 0);
}

// A doctor in several roles gives each block the insurer's share of his fee
// in that block's role and number, so that Part V's total adds each once; a
// fee row whose code holds a blank is his.
TEST_P(Form2DoctorsTest, EachBlockTakesTheFeeOfItsOwnRole)
{
    const QString key = claimOn(QDate(2015, 6, 1));
    // D1 appears twice, as physician with 1200 and as surgeon with 5600. A lookup by doctor code
    // alone could hand one role the other's amount, or 6800 to both.
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 3000, 1200, 1800);
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D1"), 8000, 5600, 2400);
    addDoctor(key, QStringLiteral("A"), 1, QStringLiteral("D3"), 3000, 1920, 1080);
    // The fee of 700 is what the update below picks this row by, so it has to stay different from
    // the fee of D3's first row.
    addDoctor(key, QStringLiteral("A"), 2, QStringLiteral("D3"), 700, 500, 200);
    addDoctor(key, QStringLiteral("P"), 2, QStringLiteral("D4"), 900, 450, 450);
    // D3's second row is his second anesthesiologist's; D4's code was
    // stored with a blank after it.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocType = 'A2' WHERE DocCode = 'D3' AND actualPF = 700"));
    // Only the fee row changes; the doctor is still D4 elsewhere, so the match has to ignore the
    // trailing blank to find his 450.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocCode = 'D4 ' WHERE DocCode = 'D4'"));
    page(key, 1);
    EXPECT_DOUBLE_EQ(state.phicPF[0], 1200);
    EXPECT_DOUBLE_EQ(state.phicPF[1], 5600);
    EXPECT_DOUBLE_EQ(state.phicPF[2], 1920);
    // 1200 + 5600 + 1920, each role counted once.
    EXPECT_DOUBLE_EQ(state.totalPHICPF, 8720);
    page(key, 2);
    EXPECT_DOUBLE_EQ(state.phicPF[0], 450) << "the code stored with a blank";
    EXPECT_DOUBLE_EQ(state.phicPF[2], 500) << "the second anesthesiologist's row";
    // 450 of the second physician and 500 of the second anesthesiologist. There is no second
    // surgeon, and his slot adds 0.
    EXPECT_DOUBLE_EQ(state.totalPHICPF, 950);
}

TEST_P(Form2DoctorsTest, SeeAttachedAtWQT)
{
    // The limit depends on the admission date: 110 characters still fit for 2010 and 111 do not,
    // while for 2008 the step lies between 137 and 138. The last case has the length that fits in
    // 2008 and must not fit in 2010.
    struct Case {
        QDate admitted;
        // Length of the text without the two blanks put on either side of it. Counted with them,
        // 110 would be 114 and go over the limit.
        int length;
        bool attached;
    } cases[] = {
        {QDate(2010, 6, 1), 110, false}, {QDate(2010, 6, 1), 111, true},  {QDate(2008, 6, 1), 111, false},
        {QDate(2008, 6, 1), 137, false}, {QDate(2008, 6, 1), 138, true},  {QDate(2010, 6, 1), 137, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        // Numbers 2001 to 2006, a claim for each case, so that the surgeon of one case is not
        // found by the next.
        const QString key = claimOn(c.admitted, QString::number(2000 + ++n));
        // Blanks around the text do not count.
        addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 1, 1, 0, QDateTime(QDate(2010, 6, 2), QTime(0, 0)),
                  QStringLiteral("  ") + QString(c.length, u'x') + QStringLiteral("  "));
        const RecordedFields f = page(key, 1, QStringLiteral("WQT"));
        EXPECT_EQ(f.text(63) == QLatin1String("SEE ATTACHED"), c.attached) << c.length;
        // State is shared by the cases, and the third expects false after the second expected
        // true. The flag therefore has to be cleared by a later fill as well as set.
        EXPECT_EQ(state.seeAttached, c.attached) << c.length;
        EXPECT_FALSE(f.has(93)) << "a surgeon at WQT leaves the operation date";
        // Anywhere else the text prints whole.
        EXPECT_EQ(page(key, 1).text(63).trimmed().size(), c.length);
    }
    // The cardiologist's one limit: more than 110.
    const QString key = claimOn(QDate(2008, 6, 1), QStringLiteral("2100"));
    // 111 characters on a 2008 claim: the surgeon's text of that length still fits in that period,
    // the cardiologist's does not. That separates his fixed limit from the surgeon's two.
    addDoctor(key, QStringLiteral("C"), 1, QStringLiteral("D5"), 1, 1, 0, QDateTime(QDate(2010, 6, 2), QTime(0, 0)),
              QString(111, u'y'));
    RecordedFields form;
    // The cardiologist is not among the blocks page() fills, so his fill is called directly, with
    // the doctor number and the claim's key as its last arguments.
    FillForm2Cardiologist(context(QStringLiteral("WQT")), form, state, 1, key);
    EXPECT_EQ(form.text(103), QStringLiteral("SEE ATTACHED"));
    EXPECT_TRUE(state.seeAttached);
}

TEST_P(Form2DoctorsTest, DatesPerformedAndNotApplicable)
{
    // WQT prints the physician's date from the physicians of this claim.
    const QString key = claimOn(QDate(2010, 6, 1));
    // The two physicians are dated one day apart on purpose. The first of January 1900 stands for
    // no date and prints "n/a", while the second of January is an ordinary date and prints as one.
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1, 1, 0, QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    addDoctor(key, QStringLiteral("P"), 2, QStringLiteral("D4"), 1, 1, 0, QDateTime(QDate(1900, 1, 2), QTime(0, 0)));
    EXPECT_EQ(page(key, 1, QStringLiteral("WQT")).text(385), QStringLiteral("n/a"));
    EXPECT_EQ(page(key, 2, QStringLiteral("WQT")).text(385), QStringLiteral("01/02/1900"));
    EXPECT_EQ(page(key, 3, QStringLiteral("WQT")).text(385), QStringLiteral("n/a")) << "missing physician";
    // Before the New-schedule forms WQT prints no physician's date.
    const QString old = claimOn(QDate(2008, 6, 1), QStringLiteral("1002"));
    addDoctor(old, QStringLiteral("P"), 1, QStringLiteral("D1"), 1, 1, 0);
    // The position must not be written at all here, which differs from the "n/a" of the later
    // period; the next line asks the same for a physician who is missing.
    EXPECT_FALSE(page(old, 1, QStringLiteral("WQT")).has(385));
    EXPECT_FALSE(page(old, 3, QStringLiteral("WQT")).has(385));

    // The anesthesiologist's date: from this claim's anesthesiologists.
    const QString anes = claimOn(QDate(2015, 6, 1), QStringLiteral("1003"));
    addDoctor(anes, QStringLiteral("A"), 1, QStringLiteral("D3"), 1, 1, 0, QDateTime(QDate(2015, 6, 3), QTime(0, 0)));
    EXPECT_EQ(page(anes, 1).text(100), QStringLiteral("06/03/2015"));
}

// Every doctor line reads its date one way: a doctor saved without one (the
// zero date, or 1 January 1900) prints "n/a", as a missing doctor does,
// whatever the role; a date prints as the date.
TEST_P(Form2DoctorsTest, EveryDoctorLineReadsItsDateTheSameWay)
{
    // With this setting box 93 takes the surgeon's own date from the claim record. No discharge
    // notice is stored in this test, so without the setting the "a date" case would read "n/a" at
    // 93.
    globals().settings.IsAllowShowPerformedDate = true;
    // Pairs of what the database holds and what the form must show; two different stored values
    // lead to the same "n/a".
    const struct {
        const char *what;
        QDateTime saved;
        const char *printed;
    } dates[] = {
        {"the zero date", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "n/a"},
        {"1 January 1900", QDateTime(QDate(1900, 1, 1), QTime(0, 0)), "n/a"},
        {"a date", QDateTime(QDate(2015, 6, 3), QTime(0, 0)), "06/03/2015"},
    };
    int n = 0;
    for (const auto &d : dates) {
        SCOPED_TRACE(d.what);
        const QString key = claimOn(QDate(2015, 6, 1), QString::number(3000 + ++n));
        // Each role gets its own doctor code, DP, DS, DA and DC, all with the same saved date, so
        // that a difference between lines comes from the line's own reading.
        for (const char *role : {"P", "S", "A", "C"})
            addDoctor(key, QLatin1String(role), 1, QStringLiteral("D") + QLatin1String(role), 1, 1, 0, d.saved);
        RecordedFields f = page(key, 1);
        // Filled into the form page() returned, so the five positions can be checked together; the
        // cardiologist's block from 101 to 107 does not overlap the other three.
        FillForm2Cardiologist(context(), f, state, 1, key);
        const QString printed = QLatin1String(d.printed);
        EXPECT_EQ(f.text(385), printed) << "physician";
        EXPECT_EQ(f.text(99), printed) << "surgeon";
        EXPECT_EQ(f.text(93), printed) << "the surgeon's operation date";
        EXPECT_EQ(f.text(100), printed) << "anesthesiologist";
        EXPECT_EQ(f.text(107), printed) << "cardiologist";
        // A line without its doctor reads the same as one without a date.
        const RecordedFields none = page(key, 2);
        for (const int p : {385, 99, 100})
            EXPECT_EQ(none.text(p), QStringLiteral("n/a")) << p;
    }
}

// The surgeon's operation date (box 93): the nurses' discharge notice's, read
// as every date of the form ("n/a" for none, the zero date or no notice at
// all), or with the setting the claim record's own.
TEST_P(Form2DoctorsTest, OperationDateOfTheSurgeon)
{
    // The surgeon's own date is 2 June and the notice's, in the last case, is 3 June. The printed
    // value thus tells which of the two sources was read.
    const QString key = claimOn(QDate(2015, 6, 1));
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 1, 1, 0, QDateTime(QDate(2015, 6, 2), QTime(0, 0)));
    const struct {
        const char *what;
        // Two kinds of nothing are kept apart: an empty optional inserts no notice, while a null
        // QVariant inserts a notice whose date is NULL.
        std::optional<QVariant> recorded; // none: no notice
        const char *printed;
    } notices[] = {
        {"the zero date", QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "n/a"},
        {"no date", QVariant(), "n/a"},
        {"no notice", std::nullopt, "n/a"},
        {"a date", QDateTime(QDate(2015, 6, 3), QTime(0, 0)), "06/03/2015"},
    };
    for (const auto &n : notices) {
        SCOPED_TRACE(n.what);
        // Clears the row of the case before, so that each case sees at most its own notice and "no
        // notice" really finds an empty table.
        db().execute(QStringLiteral("DELETE FROM Station.tbNurseDischargeNotice"));
        if (n.recorded)
            db().execute(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, OperationDate) VALUES (?, ?)"),
                         {key, *n.recorded});
        EXPECT_EQ(page(key, 1).text(93), QString::fromLatin1(n.printed)) << "from the discharge notice";
    }
    // The notice of 3 June from the last case is still stored. Reading 06/02/2015 now shows that
    // the setting changes the source and does not merely fill in for a missing notice.
    globals().settings.IsAllowShowPerformedDate = true;
    EXPECT_EQ(page(key, 1).text(93), QStringLiteral("06/02/2015")) << "the claim record's date";
    // A missing surgeon clears it when the setting asks.
    globals().settings.isAllowOperationDate = true;
    const RecordedFields none = page(key, 2);
    // Empty text could also come from a position nobody wrote, so the has() check on the next line
    // is needed to show that the fill cleared it.
    EXPECT_EQ(none.text(93), QString());
    EXPECT_TRUE(none.has(93));
}

TEST_P(Form2DoctorsTest, TXAVNetsThePatientsShareOnOlderForms)
{
    const QString key = claimOn(QDate(2008, 6, 1));
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1000, 400, 600);
    // The insurer's 400 is above the fee of 300, and the row carries a patient's share of 0.
    // Position 66 must still read -100.00, so the line is worked out from fee less insurer's share
    // and is not held at zero.
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 300, 400, 0);
    // Doctors' HMO shares are matched by claim, the 'MD' revenue code and the doctor's code as the
    // item. D2 has no such row, hence the 0.00 at position 122.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, RevenueID, ItemID, HMO) VALUES "
                                "('1001', 'MD', 'D1', 100)"));
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) VALUES "
                                "('1001', 'FD', 'D1', 1, 50)"));
    RecordedFields f = page(key, 1, QStringLiteral("TXAV"));
    // 1000 less the insurer's 400 leaves 600; less the HMO's 100 and the 'FD' amount of 50 leaves
    // 450.
    EXPECT_EQ(f.text(59), QStringLiteral("450.00"));
    EXPECT_EQ(f.text(120), QStringLiteral("100.00"));
    EXPECT_EQ(f.text(121), QStringLiteral("50.00"));
    EXPECT_EQ(f.text(66), QStringLiteral("-100.00"));
    EXPECT_EQ(f.text(122), QStringLiteral("0.00"));
    EXPECT_EQ(f.text(124), QStringLiteral("0.00")) << "the missing anesthesiologist's block";
    EXPECT_DOUBLE_EQ(state.doctorHMOAmount[0], 100);

    // Between the two implementation dates only the physician is netted.
    const QString mid = claimOn(QDate(2010, 6, 1), QStringLiteral("1002"));
    // D1 again, but the HMO and 'FD' rows belong to claim 1001. His 600 stays whole here; amounts
    // looked up by doctor without the claim would bring it down to 450.
    addDoctor(mid, QStringLiteral("P"), 1, QStringLiteral("D1"), 1000, 400, 600);
    addDoctor(mid, QStringLiteral("S"), 1, QStringLiteral("D2"), 300, 200, 100);
    f = page(mid, 1, QStringLiteral("TXAV"));
    EXPECT_EQ(f.text(59), QStringLiteral("600.00"));
    // The HMO position is written even though this claim has no HMO amount; for the surgeon, two
    // lines on, it must stay unwritten.
    EXPECT_TRUE(f.has(120));
    EXPECT_EQ(f.text(66), QStringLiteral("100.00"));
    EXPECT_FALSE(f.has(122));
}

TEST_P(Form2DoctorsTest, KSVLabelsThePhysiciansBlock)
{
    const QString key = claimOn(QDate(2010, 6, 1));
    // Three physicians are stored and the fourth number is asked for below, so the last
    // expectation covers a page whose physician does not exist: no label is written then, not even
    // "n/a".
    for (int n = 1; n <= 3; ++n)
        addDoctor(key, QStringLiteral("P"), n, QStringLiteral("D%1").arg(n), 1, 1, 0);
    EXPECT_EQ(page(key, 1, QStringLiteral("KSV")).text(94), QStringLiteral("Medical Fee"));
    EXPECT_EQ(page(key, 2, QStringLiteral("KSV")).text(94), QStringLiteral("Medical Fee"));
    // The third physician's line is the exception to the label the first two share.
    EXPECT_EQ(page(key, 3, QStringLiteral("KSV")).text(94), QStringLiteral("Referral Date"));
    EXPECT_FALSE(page(key, 4, QStringLiteral("KSV")).has(94));
}

TEST_P(Form2DoctorsTest, CardiologistOfThisClaimOnly)
{
    const QString key = claimOn(QDate(2010, 6, 1));
    RecordedFields none;
    FillForm2Cardiologist(context(), none, state, 1, key);
    // An absent cardiologist marks his whole block, from the name at 101 to the date at 107.
    for (int p = 101; p <= 107; ++p)
        EXPECT_EQ(none.text(p), QStringLiteral("n/a")) << p;
    const QString other = claimOn(QDate(2010, 6, 1), QStringLiteral("1002"));
    // Claim 1002 has cardiologists 1 and 2 and claim 1001 has number 1 alone. Asking for number 2
    // of each in turn shows whether rows read for one claim are reused for the other.
    addDoctor(other, QStringLiteral("C"), 1, QStringLiteral("D5"), 5000, 2000, 3000);
    addDoctor(other, QStringLiteral("C"), 2, QStringLiteral("D6"), 500, 200, 300);
    addDoctor(key, QStringLiteral("C"), 1, QStringLiteral("D7"), 1500, 1000, 500);
    RecordedFields f;
    FillForm2Cardiologist(context(), f, state, 2, other);
    EXPECT_EQ(f.text(101), QStringLiteral("DR. D6"));
    EXPECT_EQ(f.text(104), QStringLiteral("500.00"));
    RecordedFields second;
    FillForm2Cardiologist(context(), second, state, 2, key);
    EXPECT_EQ(second.text(101), QStringLiteral("n/a")) << "nothing of the claim read before";
    RecordedFields first;
    // Number 1 of the same claim has to be found after number 2 was not: a failed search leaves
    // nothing behind that hides him.
    FillForm2Cardiologist(context(), first, state, 1, key);
    EXPECT_EQ(first.text(101), QStringLiteral("DR. D7"));
    EXPECT_EQ(first.text(102), QStringLiteral("ACC-D7"));
    EXPECT_EQ(first.text(107), QStringLiteral("06/02/2015"));
}

TEST_P(Form2DoctorsTest, ConfinementInformation)
{
    const QString key = claimOn(QDate(2015, 6, 1));
    RecordedFields untouched;
    // Without a saved row the function returns having set nothing. The check is on writes, the log
    // of set positions, because positions set to empty text would look the same through text().
    FillConfinementInfo(db(), untouched, key);
    EXPECT_TRUE(untouched.writes.empty()) << "no special considerations saved";

    // The saved time differs from the 10:00 discharge claimOn gives the claim, so 02:35 PM at
    // position 29 shows that this column was the source.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET dcrdate = ? WHERE IDNum = '1001'"),
                 {QDateTime(QDate(2015, 6, 4), QTime(14, 35))});
    // Values bind to the question marks in column order: the 300 letters, then the two real dates,
    // then the two marks of no date for the last two columns. Columns not named here, such as the
    // one behind position 134, are left without a value.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedConfinementInfo (IDNum, PatientDisposition, isPatientReferred, "
                                "NameOfReferralHCI, isHemoProcedure, HemoProcedureDates, ABPackageDayZero, MCPPackageFirst, "
                                "TBDotsPackge, NewbornCarePackge, LaboratoryNumber, AccomodationType, ABPackageDaySeven, "
                                "MCPPackageSecond) "
                                "VALUES ('1001', 'E', 1, 'ST. LUKE', 1, ?, ?, ?, 'I', 'EAN', 'LAB-9', 'P', ?, ?)"),
                 {QString(300, u'd'), QDateTime(QDate(2023, 1, 5), QTime(0, 0)), QDateTime(QDate(2023, 3, 4), QTime(0, 0)),
                  QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    RecordedFields f;
    // Set beforehand as a marker. The confinement fill runs on a form the doctor blocks have
    // already written, and position 73 is the last of the anesthesiologist's.
    f.set(73, QStringLiteral("from the anesthesiologist"));
    FillConfinementInfo(db(), f, key);
    EXPECT_EQ(f.at(111), QVariant(true));
    EXPECT_EQ(f.text(112), QStringLiteral("ST. LUKE"));
    EXPECT_EQ(f.text(110), QStringLiteral("E"));
    EXPECT_EQ(f.text(115), QStringLiteral("P"));
    EXPECT_EQ(f.at(116), QVariant(true));
    EXPECT_EQ(f.at(117), QVariant(false)) << "flags go as truth values";
    // 300 letters were stored and the text is cut at 255.
    EXPECT_EQ(f.text(124), QString(255, u'd'));
    // These dates are written with dashes, unlike the slashes used in the doctor blocks.
    EXPECT_EQ(f.text(133), QStringLiteral("01-05-2023"));
    EXPECT_EQ(f.text(134), QString()) << "no date saved";
    EXPECT_EQ(f.text(150), QStringLiteral("03-04-2023"));
    // The marks of no date print nothing: the entry's own and the one an
    // untouched picker saved.
    EXPECT_EQ(f.text(135), QString());
    EXPECT_EQ(f.text(151), QString());
    EXPECT_EQ(f.text(147), QStringLiteral("I"));
    EXPECT_EQ(f.text(148), QStringLiteral("EAN"));
    EXPECT_EQ(f.text(149), QStringLiteral("LAB-9"));
    EXPECT_EQ(f.text(73), QStringLiteral("from the anesthesiologist")) << "the doctor block's, left alone";
    EXPECT_EQ(f.text(29), QStringLiteral("02:35 PM"));
    EXPECT_EQ(f.text(201), QString());
    EXPECT_EQ(f.text(202), QString());
    // No newborn care box ticked ("ABC") prints nothing.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedConfinementInfo SET NewbornCarePackge = 'ABC'"));
    RecordedFields none;
    FillConfinementInfo(db(), none, key);
    EXPECT_EQ(none.text(148), QString());
    // Any other disposition (even a lower-case e) prints "n/a".
    for (const char *d : {"e", "E ", "R"}) {
        // The match is exact: "E " with a trailing blank fails just as "R" does, so stored values
        // must not be trimmed or changed in case before the comparison.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedConfinementInfo SET PatientDisposition = ?"), {QLatin1String(d)});
        // A new form for each value, so that the "n/a" read below was written in this round.
        RecordedFields other;
        FillConfinementInfo(db(), other, key);
        EXPECT_EQ(other.text(29), QStringLiteral("n/a")) << d;
    }
}

// TEST_P alone only defines the cases; they run once the suite is instantiated, which this line
// does for the two engines. It has to name the fixture class.
CLAIMSDESK_ON_BOTH_ENGINES(Form2DoctorsTest);

} // namespace
