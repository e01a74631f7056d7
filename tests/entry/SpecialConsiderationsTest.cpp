// The special considerations and who paid: every field saved and loaded
// back, the codes by their letters' positions, the ear rule, the totals,
// the PBEF answer, and the order the window applies them in.
#include "entry/EntryError.h"
#include "entry/SpecialConsiderations.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;

namespace {

// Every field with a value of its own, texts with quotes.
SpecialConsiderations everyField()
{
    SpecialConsiderations s;
    s.optReferred = 0;
    s.optDisposition = 3;
    s.optAccomodation = 1;
    // The patterns differ so that two mixed-up arrays show: procedures are checked at 0, 2, 4, 6
    // and 8, the newborn care items at 0, 2, 3, 5, 6 and 8. The text for i = 0 is "01-02-2024
    // 'am'", and each index gets its own.
    for (int i = 0; i < 9; ++i) {
        s.chkProcedure[static_cast<size_t>(i)] = i % 2 == 0;
        s.chkEssentialNBCare[static_cast<size_t>(i)] = i % 3 != 1;
        s.txtProcedures[static_cast<size_t>(i)] = QStringLiteral("0%1-0%2-2024 'am'").arg(i + 1).arg(i + 2);
    }
    s.optTBDots = 1;
    s.chkNewbornCP = {true, false, true};
    // One box for each ear, and not the same one, so that a swap of the ears would show: the right
    // ear's result is "R", the left ear's "X".
    s.chkNHSTRightEarR = true;
    s.chkNHSTLeftEarNP = true;
    s.txtReferringHCI = test::kNasty;
    s.txtReferringHCIAddress = QStringLiteral("Brgy. 'Uno', Calamba");
    s.txtReferralReason = QStringLiteral("No ICU bed");
    s.txtZBenefit = QStringLiteral("Z003");
    // Consecutive days here (March 1 to 5) and descending months below (November back to August),
    // so a date loaded into the wrong element or the wrong array fails the comparison.
    for (int i = 0; i < 5; ++i)
        s.dpABPackage[static_cast<size_t>(i)] = QDate(2024, 3, 1 + i);
    for (int i = 0; i < 4; ++i)
        s.dpMCPPackage[static_cast<size_t>(i)] = QDate(2023, 11 - i, 15);
    s.dpLMP = QDate(2023, 6, 30);
    s.txtLaboratoryNumber = QStringLiteral("LAB-77");
    s.txtFilterCardNo = QStringLiteral("FC-1");
    s.txtCataract = {QStringLiteral("PA-9"), QStringLiteral("L-'1'"), QStringLiteral("R-2")};
    s.dtpCataractExpiryDate = {QDate(2026, 1, 31), QDate(2026, 2, 28)};
    s.txtReferredIHCPAccreCode = QStringLiteral("H0123");
    s.txtNTPCardNo = QStringLiteral("NTP-5");
    s.txtNHSRegCardNo = QStringLiteral("NHS-3");
    s.txtReferredHCIName = QStringLiteral("St. Jude's");
    // The two payer groups are complements, "MBO" against "AHC" as codes, so that a save or load
    // that crosses them is caught.
    s.optPaidBy = {true, false, true};
    s.optDocPaidBy = {false, true, false};
    // The comma and the trailing zero are deliberate: the total is stored as a number and loads as
    // "1250.5", which the round-trip test has to allow for.
    s.txtTotalDrugs = QStringLiteral("1,250.50");
    s.txtTotalLab = QStringLiteral("300");
    return s;
}

TEST(SpecialConsiderationRules, CodesOfThreeBoxesAndTheEars)
{
    // Each box decides the letter at its own position: checked gives M, H, O, unchecked gives A,
    // B, C. So only the second box checked is "AHC". Newborn care works alike with E, N, H, which
    // makes the first two checked "ENC".
    EXPECT_EQ(paidByCode({false, false, false}), QStringLiteral("ABC"));
    EXPECT_EQ(paidByCode({false, true, false}), QStringLiteral("AHC"));
    EXPECT_EQ(paidByCode({true, true, true}), QStringLiteral("MHO"));
    EXPECT_EQ(newbornCareCode({false, false, false}), QStringLiteral("ABC"));
    EXPECT_EQ(newbornCareCode({false, false, true}), QStringLiteral("ABH"));
    EXPECT_EQ(newbornCareCode({true, true, false}), QStringLiteral("ENC"));

    SpecialConsiderations s;
    s.chkNHSTRightEarP = true;
    s.chkNHSTLeftEarP = true;
    s.chkNHSTRightEarR = true; // checked by the clerk: the ear's other two clear
    // The handler runs after the box has changed, as a click would leave it. It finds Refer
    // checked and clears the same ear's P and NP, so at most one result stays for an ear.
    hearingBoxClicked(s, Ear::Right, HearingBox::Refer);
    EXPECT_FALSE(s.chkNHSTRightEarP);
    EXPECT_TRUE(s.chkNHSTRightEarR);
    EXPECT_TRUE(s.chkNHSTLeftEarP); // the other ear untouched
    s.chkNHSTRightEarR = false;     // clearing a box changes nothing else
    s.chkNHSTRightEarNP = false;
    s.chkNHSTRightEarP = true;
    s.chkNHSTRightEarR = false;
    // Refer is unchecked by now, so the call must leave P alone. A handler that cleared the others
    // without looking at the clicked box's state would lose the ear's result here.
    hearingBoxClicked(s, Ear::Right, HearingBox::Refer);
    EXPECT_TRUE(s.chkNHSTRightEarP);
    EXPECT_EQ(hearingResult(s, Ear::Right), QStringLiteral("P"));
    s.chkNHSTLeftEarP = false;
    // With no box checked the ear's result is an empty string, and the NP box gives "X", not its
    // own letters.
    EXPECT_EQ(hearingResult(s, Ear::Left), QString());
    s.chkNHSTLeftEarNP = true;
    EXPECT_EQ(hearingResult(s, Ear::Left), QStringLiteral("X"));
}

TEST(SpecialConsiderationRules, TheLoadOrderNamesEveryControlOnce)
{
    SpecialConsiderations s;
    QStringList names;
    // The visitor takes its value as auto because the fields are of different types: ints, bools,
    // texts and dates. Only the names matter to this test.
    forEachInLoadOrder(s, [&names](const QString &name, auto &) { names << name; });
    // Array elements count one by one: the three arrays of nine make 27 of the 73. A field added
    // to the struct and its walk changes this number.
    EXPECT_EQ(names.size(), 73);
    // removeDuplicates returns how many entries it took out, so 0 means that no name was visited
    // twice.
    EXPECT_EQ(names.removeDuplicates(), 0);
    // Options and boxes whose handlers switch fields come before the fields.
    EXPECT_LT(names.indexOf(QStringLiteral("optDisposition")), names.indexOf(QStringLiteral("txtReferringHCI")));
    EXPECT_LT(names.indexOf(QStringLiteral("optTBDots")), names.indexOf(QStringLiteral("txtNTPCardNo")));
    EXPECT_LT(names.indexOf(QStringLiteral("chkNewbornCP(1)")), names.indexOf(QStringLiteral("txtFilterCardNo")));
    EXPECT_LT(names.indexOf(QStringLiteral("chkProcedure(8)")), names.indexOf(QStringLiteral("txtProcedures(8)")));
    EXPECT_LT(names.indexOf(QStringLiteral("chkEssentialNBCare(8)")), names.indexOf(QStringLiteral("chkNewbornCP(0)")));
    EXPECT_EQ(names.first(), QStringLiteral("optReferred"));
    // This holds the exact neighbours, not just their order: the last procedure box comes directly
    // after the last newborn care package box.
    EXPECT_EQ(names.indexOf(QStringLiteral("chkProcedure(8)")), names.indexOf(QStringLiteral("chkNewbornCP(2)")) + 1);
}

class SpecialConsiderationsData : public test::EntryTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the database must be there before a row is put in it.
        // The computation gives claim 1001 its tbMedActual row, which the tests of who paid update
        // and read.
        EntryTest::SetUp();
        computation(QStringLiteral("1001"));
    }
    // Saved as the All Case Rates window's save writes them, measured first.
    void save(SpecialConsiderations &s)
    {
        // The lambda holds s by reference because the save changes it: a blank total becomes "0"
        // in the caller's copy, which the totals test checks.
        test::asTheWindowSaves(SaveContext{db(), entryRules(EntryWindow::AllCaseRates), claim, doctor,
                                           QStringLiteral("1001")},
                               [&] { SaveConfinementInfo(db(), QStringLiteral("1001"), s); });
    }
    // A stored row with its codes as given, everything else left empty.
    void stored(const char *column, const QVariant &value)
    {
        // The row is inserted once and reused, so a loop can call this for one code after another.
        // A column set by an earlier call keeps its value until it is set again.
        if (rows("Medicare.tbMedConfinementInfo", QStringLiteral("1001")) == 0)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedConfinementInfo (IDNum) VALUES ('1001')"));
        // The column name is put into the text because a placeholder can stand only for a value.
        // The value itself is bound.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedConfinementInfo SET %1 = ? WHERE IDNum = '1001'")
                         .arg(QLatin1String(column)),
                     {value});
    }
};

TEST_P(SpecialConsiderationsData, EveryFieldComesBackAsSaved)
{
    SpecialConsiderations saved = everyField();
    save(saved);
    // The window's own update of the hearing screening, as its save runs it.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedConfinementInfo SET NewbornHearingScreeningRegistryCardNo = ?, "
                                "NewbornHearingScreeningTestRightEar = ?, NewbornHearingScreeningTestLeftEar = ? "
                                "WHERE IDNum = '1001'"),
                 {saved.txtNHSRegCardNo, hearingResult(saved, Ear::Right), hearingResult(saved, Ear::Left)});
    SpecialConsiderations loaded;
    // The padded key must still find the row saved under "1001": the load trims it.
    LoadConfinementInfo(db(), QStringLiteral(" 1001 "), loaded);
    SpecialConsiderations expected = saved;
    expected.txtTotalDrugs = QStringLiteral("1250.5"); // the amounts come back as plain numbers
    // Field by field, by the names the window knows them by.
    std::vector<std::pair<QString, QString>> want, got;
    // The returned lambda keeps a reference to the caller's vector, so want and got must outlive
    // the walks that fill them.
    auto collect = [](std::vector<std::pair<QString, QString>> &out) {
        return [&out](const QString &name, const auto &value) {
            out.emplace_back(name, QVariant::fromValue(value).toString());
        };
    };
    forEachInLoadOrder(expected, collect(want));
    forEachInLoadOrder(loaded, collect(got));
    // The pairs carry the names, so a failure tells which field differs. The comparison of the
    // whole structs after it doesn't depend on how a value turns into text.
    EXPECT_EQ(got, want);
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(rows("Medicare.tbMedConfinementInfo", QStringLiteral("1001")), 1);

    // Saved again, one row still; the hearing screening kept.
    save(saved);
    EXPECT_EQ(rows("Medicare.tbMedConfinementInfo", QStringLiteral("1001")), 1);
    SpecialConsiderations again;
    LoadConfinementInfo(db(), QStringLiteral("1001"), again);
    EXPECT_EQ(again.txtNHSRegCardNo, QStringLiteral("NHS-3"));
    EXPECT_TRUE(again.chkNHSTRightEarR);
}

TEST_P(SpecialConsiderationsData, CodesByTheirLettersAndDefaults)
{
    // Nothing saved: the window's design state.
    SpecialConsiderations none;
    LoadConfinementInfo(db(), QStringLiteral("2002"), none);
    EXPECT_EQ(none, SpecialConsiderations());
    EXPECT_EQ(none.optReferred, 1);
    EXPECT_EQ(none.dpLMP, QDate(1900, 1, 1));

    // The option is the letter's position in I, R, H, A, E, T. Whatever isn't exactly one of these
    // capitals falls to option 5, the same as "T": the empty code, the lower-case "e" and the
    // two-letter "IR".
    const struct {
        const char *disposition;
        int option;
    } dispositions[] = {{"I", 0}, {"R", 1}, {"H", 2}, {"A", 3}, {"E", 4}, {"T", 5}, {"", 5}, {"e", 5}, {"IR", 5}};
    for (const auto &d : dispositions) {
        stored("PatientDisposition", QLatin1String(d.disposition));
        SpecialConsiderations s;
        LoadConfinementInfo(db(), QStringLiteral("1001"), s);
        EXPECT_EQ(s.optDisposition, d.option) << d.disposition;
    }
    // Only a capital "P" gives option 0; every other code here, the empty one too, gives 1.
    const struct {
        const char *code;
        int option;
    } accommodation[] = {{"P", 0}, {"N", 1}, {"", 1}, {"p", 1}};
    for (const auto &a : accommodation) {
        stored("AccomodationType", QLatin1String(a.code));
        SpecialConsiderations s;
        LoadConfinementInfo(db(), QStringLiteral("1001"), s);
        EXPECT_EQ(s.optAccomodation, a.option) << a.code;
    }
    // A phase of no option leaves the one chosen.
    const struct {
        const char *code;
        int before, after;
    } phases[] = {{"I", -1, 0}, {"M", 0, 1}, {"", 1, 1}, {"X", 0, 0}};
    // Each case sets the option before the load, since the result can depend on it: "M" moves 0 to
    // 1, while "X" leaves 0 as it was. -1 stands for no option chosen.
    for (const auto &p : phases) {
        stored("TBDotsPackge", QLatin1String(p.code));
        SpecialConsiderations s;
        s.optTBDots = p.before;
        LoadConfinementInfo(db(), QStringLiteral("1001"), s);
        EXPECT_EQ(s.optTBDots, p.after) << p.code;
    }
    // Newborn care by position: first "E", second "N", last "H"; a box
    // whose letter does not match keeps its state.
    const struct {
        const char *code;
        std::array<bool, 3> before, after;
    } newborn[] = {{"EBH", {}, {true, false, true}},
                   {"ENH", {}, {true, true, true}},
                   {"ABC", {true, true, true}, {true, true, true}},
                   {"E", {}, {true, false, false}},
                   {"H", {}, {false, false, true}},
                   {"N", {}, {false, false, false}},
                   {"ebh", {}, {false, false, false}}};
    // The load only checks boxes and never clears one, so "ABC" over three checked boxes leaves
    // all three. A single "H" is also the code's last letter and checks the third box; a single
    // "N" isn't in second place and checks none.
    for (const auto &n : newborn) {
        stored("NewbornCarePackge", QLatin1String(n.code));
        SpecialConsiderations s;
        s.chkNewbornCP = n.before;
        LoadConfinementInfo(db(), QStringLiteral("1001"), s);
        EXPECT_EQ(s.chkNewbornCP, n.after) << n.code;
    }
    // The essential newborn care items are checked by exactly "1".
    for (const char *value : {"1", "0", "", " 1", "Y"}) {
        stored("ENewbornCareHepaB", QLatin1String(value));
        SpecialConsiderations s;
        LoadConfinementInfo(db(), QStringLiteral("1001"), s);
        // Index 8 is the item kept in ENewbornCareHepaB. The value isn't trimmed, so " 1" leaves
        // it unchecked. qstrcmp compares the characters, where == would compare two pointers.
        EXPECT_EQ(s.chkEssentialNBCare[8], qstrcmp(value, "1") == 0) << value;
    }
    // Who paid, by position, from the computation's row; a total not given
    // shows as "0".
    const struct {
        const char *code;
        std::array<bool, 3> boxes;
    } paid[] = {{"MBO", {true, false, true}}, {"", {false, false, false}}, {"AHC", {false, true, false}},
                {"M", {true, false, false}}, {"O", {false, false, true}}};
    for (const auto &p : paid) {
        // Both payer columns get the same code, so one expected set of boxes serves for both
        // groups. The row is the one SetUp made; without it this update would change nothing.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PaidBy = ?, DocPaidBy = ?, DrugsOutside = NULL "
                                    "WHERE IDNum = '1001'"),
                     {QLatin1String(p.code), QLatin1String(p.code)});
        SpecialConsiderations s;
        LoadConfinementInfo(db(), QStringLiteral("1001"), s);
        EXPECT_EQ(s.optPaidBy, p.boxes) << p.code;
        EXPECT_EQ(s.optDocPaidBy, p.boxes) << p.code;
        EXPECT_EQ(s.txtTotalDrugs, QStringLiteral("0"));
    }
}

TEST_P(SpecialConsiderationsData, TheEarRule)
{
    const struct {
        const char *right, *left;
        std::array<bool, 6> boxes; // right P, R, NP, left P, R, NP
    } ears[] = {
        {"P", "R", {true, false, false, false, true, false}},
        {"X", "", {false, false, true, false, false, false}},
        {"", "X", {false, false, false, false, false, true}},
        {"PR", "p", {false, false, false, false, false, false}},
    };
    for (const auto &e : ears) {
        stored("NewbornHearingScreeningTestRightEar", QLatin1String(e.right));
        stored("NewbornHearingScreeningTestLeftEar", QLatin1String(e.left));
        SpecialConsiderations s;
        // Each ear starts with a box that the first case's result doesn't name. With "P" and "R"
        // stored, the right ear's R and the left ear's P must go off, so unlike newborn care this
        // load clears boxes as well as checking them.
        s.chkNHSTRightEarR = s.chkNHSTLeftEarP = true; // an ear without a result is cleared
        LoadConfinementInfo(db(), QStringLiteral("1001"), s);
        const std::array<bool, 6> got = {s.chkNHSTRightEarP, s.chkNHSTRightEarR, s.chkNHSTRightEarNP,
                                         s.chkNHSTLeftEarP,  s.chkNHSTLeftEarR,  s.chkNHSTLeftEarNP};
        EXPECT_EQ(got, e.boxes) << e.right << "/" << e.left;
    }
}

TEST_P(SpecialConsiderationsData, TotalsOfPurchasesOutside)
{
    const struct {
        const char *drugs, *lab;
        const char *box, *stored;
    } totals[] = {{"", "", "0", "0"}, {"1,250.50", "0", "1,250.50", "1250.5"}, {" 75 ", "", " 75 ", "75"}};
    // The box keeps what the clerk typed while the column gets the number: " 75 " stays so in the
    // box and loads back as "75". Only a blank is rewritten in the box, to "0".
    for (const auto &t : totals) {
        SpecialConsiderations s;
        s.txtTotalDrugs = QLatin1String(t.drugs);
        s.txtTotalLab = QLatin1String(t.lab);
        save(s);
        EXPECT_EQ(s.txtTotalDrugs, QLatin1String(t.box)) << t.drugs;
        EXPECT_EQ(s.txtTotalLab.isEmpty(), false);
        SpecialConsiderations back;
        LoadConfinementInfo(db(), QStringLiteral("1001"), back);
        EXPECT_EQ(back.txtTotalDrugs, QLatin1String(t.stored)) << t.drugs;
        // No payer was chosen, so the stored code must load with all three boxes off. The extra
        // parentheses keep the preprocessor from splitting the macro's argument at the comma in
        // the array type.
        EXPECT_EQ(back.optPaidBy, (std::array<bool, 3>{}));
    }
    // A total that is no number stops the save before anything is written.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedConfinementInfo"));
    SpecialConsiderations bad = everyField();
    bad.txtTotalLab = QStringLiteral("12abc");
    // The bad total is the laboratory's, while the drugs total is a good one, so a save that wrote
    // as it went could leave part of its work behind.
    EXPECT_THROW(save(bad), EntryError);
    EXPECT_EQ(rows("Medicare.tbMedConfinementInfo", QStringLiteral("1001")), 0);
    // "ABC" is what the loop's last save left, with no payer checked. Had the refused save reached
    // this row, it would hold "MBO", the code of everyField's payers.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT PaidBy FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toString(),
              QStringLiteral("ABC"));
}

TEST_P(SpecialConsiderationsData, ThePBEFAnswerAndTheMembershipTable)
{
    const struct {
        QVariant stored;
        PbefOptions before, after;
    } answers[] = {
        {QStringLiteral("1"), {}, {true, false, false}},
        {QStringLiteral("0"), {true, false, false}, {false, true, false}},
        {QStringLiteral("2"), {}, {false, false, true}},
        {QStringLiteral("3"), {false, true, false}, {false, true, false}}, // another value: unchanged
        {QVariant(), {true, false, false}, {false, false, false}},         // no answer: all off
    };
    // The answer is kept in the claim's header, so the header must exist before the loop's updates
    // can change anything.
    header(QStringLiteral("1001"));
    for (const auto &a : answers) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isPBEF = ? WHERE IDNum = '1001'"), {a.stored});
        // The options start from a state that the answer must change or keep: "0" has to turn the
        // first option off, "3" has to leave the second one on, and NULL has to clear what was
        // chosen.
        PbefOptions p = a.before;
        LoadPBEFnfo(db(), QStringLiteral(" 1001"), p);
        EXPECT_EQ(p, a.after) << a.stored.toString().toStdString();
    }
    PbefOptions p{true, false, false};
    // A claim without a header ends like one without an answer: the option set beforehand is
    // cleared, not kept.
    LoadPBEFnfo(db(), QStringLiteral("2002"), p); // a claim without a header
    EXPECT_EQ(p, PbefOptions());

    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES ('SSS', 'SSS')"));
    EXPECT_TRUE(isExistsPHICTable(db(), QStringLiteral("SSS")));
    // The code must match exactly, so a trailing space makes it another code on both engines.
    EXPECT_FALSE(isExistsPHICTable(db(), QStringLiteral("SSS ")));
    EXPECT_FALSE(isExistsPHICTable(db(), QStringLiteral("NN")));
    // The quotes must be compared as part of the code. If they ended the literal, the OR would
    // hold for the SSS row and the answer would be true.
    EXPECT_FALSE(isExistsPHICTable(db(), QStringLiteral("' OR '1' = '1")));
}

// TEST_P cases run only for a suite that is instantiated, here once for each engine. The plain
// TEST cases above use no database and stand outside this.
CLAIMSDESK_ON_BOTH_ENGINES(SpecialConsiderationsData);

} // namespace
