// The rules of the entry window's tabs as tables, without a screen or a
// database: the keys each box takes, the age arrows, the patient copied
// into the member, the charges' recompute and totals, the days' keys, the
// laterality marks, the case frame, the doctors' fee shares and caps with
// the site JOX rule, the special considerations' dependent fields, and what
// the online member check hands the eClaims client.
#include "entry/ChargesTab.h"
#include "entry/ClaimCategories.h"
#include "entry/DiagnosisData.h"
#include "entry/DiagnosisTab.h"
#include "entry/DoctorSlots.h"
#include "entry/DoctorsTab.h"
#include "entry/EntryError.h"
#include "entry/MemberTab.h"
#include "entry/OnlineCheck.h"
#include "entry/SpecialTab.h"
#include "platform/components/CurrentUser.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;

namespace {

QString typed(const QString &box, const QString &keys, EntryWindow window = EntryWindow::AllCaseRates)
{
    QString out;
    for (const QChar c : keys)
        if (const int k = typedKey(box, c.unicode(), entryRules(window)); k != 0)
            out += QChar(k);
    return out;
}

TEST(MemberTabRules, EachBoxTakesItsKeys)
{
    const struct {
        const char *box;
        const char *keys;
        const char *typed;
    } cases[] = {
        {"txtPatInfo(5)", "4a0b", "4A0B"},   // the patient's zip code: upper case
        {"txtPatInfo(2)", "dela cruz", "DELA CRUZ"},
        {"txtMemNumber", "ab-12", "AB-12"},
        {"txtMemNumber", " 1905 0123 ", "19050123"}, // a blank would name no member
        {"txtMember(3)", "4a0-3\b", "403\b"}, // the member's zip code: digits and Backspace only
        {"txtMember(6)", "rizal st.", "RIZAL ST."},
        {"txtMember(0)", "reyes", "REYES"},
        {"txtEmplrNumber", "ab-1", "ab-1"},   // as typed
        {"cmbType", "gsis", ""},              // the combo takes no character
    };
    // The direct-filing window takes the same keys but for the employer
    // number, which it upper-cases.
    for (EntryWindow window : {EntryWindow::AllCaseRates, EntryWindow::DirectFiling})
        for (const auto &c : cases) {
            const bool employer = QLatin1String(c.box) == QLatin1String("txtEmplrNumber");
            const QString expected = employer && window == EntryWindow::DirectFiling ? QStringLiteral("AB-1")
                                                                                     : QString::fromLatin1(c.typed);
            EXPECT_EQ(typed(QString::fromLatin1(c.box), QString::fromLatin1(c.keys), window), expected) << c.box;
        }
    const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);
    EXPECT_EQ(typedKey(QStringLiteral("txtPatInfo(2)"), QChar(u'ñ').unicode(), acr), QChar(u'Ñ').unicode());
    // Enter passes everywhere: it moves on after what the box does.
    for (EntryWindow window : {EntryWindow::AllCaseRates, EntryWindow::DirectFiling})
        for (const char *box : {"txtPatInfo(5)", "txtMember(3)", "txtMemNumber", "txtEmplrNumber", "cmbType"})
            EXPECT_EQ(typedKey(QString::fromLatin1(box), 13, entryRules(window)), 13) << box;
}

TEST(MemberTabRules, TheAgeArrows)
{
    const struct {
        const char *age;
        bool up;
        const char *after;
    } cases[] = {{"0", false, "0"}, {"", true, "1"}, {"35", true, "36"}, {"35", false, "34"},
                 {"1", false, "0"}, {"12 yrs", true, "13"}, {"abc", false, "abc"}, {"999", true, "1000"}};
    for (const auto &c : cases)
        EXPECT_EQ(ageAfterArrow(QString::fromLatin1(c.age), c.up), QString::fromLatin1(c.after)) << c.age << c.up;
}

EntryForm patientAndMember()
{
    EntryForm f;
    ClaimFields &c = f.claim;
    const char *patient[] = {"1001", "H1", "DELA CRUZ", "12 RIZAL ST.", "BRGY. MALINAW", "4030", "LAGUNA", "35",
                             "JUAN", "REYES", ""};
    for (size_t i = 0; i < 11; ++i)
        c.txtPatInfo[i] = QString::fromLatin1(patient[i]);
    c.txtMemNumber = QStringLiteral("190501234567");
    c.txtEmplrNumber = QStringLiteral("E-77");
    c.txtMember[5] = QStringLiteral("RICE MILL INC.");
    c.txtMember[6] = QStringLiteral("BAY, LAGUNA");
    f.txtBday = QStringLiteral("01/02/1970");
    return f;
}

TEST(MemberTabRules, SelfCopiesThePatientIntoTheEmptyMemberBoxesAndTheOthersEmptyThemWithoutANumber)
{
    const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);
    // The number names no stored member: the empty boxes take the patient,
    // and the window no longer holds them as a stored member's.
    EntryForm f = patientAndMember();
    f.claim.memberShown = f.claim.txtMemNumber;
    f.claim.optRel = 0;
    relationshipChosen(f, acr, false);
    const std::array<QString, 9> self = {QStringLiteral("DELA CRUZ"),  QStringLiteral("12 RIZAL ST."),
                                         QStringLiteral("BRGY. MALINAW"), QStringLiteral("4030"),
                                         QStringLiteral("LAGUNA"),     QStringLiteral("RICE MILL INC."),
                                         QStringLiteral("BAY, LAGUNA"), QStringLiteral("JUAN"),
                                         QStringLiteral("REYES")};
    EXPECT_EQ(f.claim.txtMember, self);
    EXPECT_TRUE(f.claim.memberShown.isEmpty());

    // The patient's sex goes with the rest where the member's shows none;
    // one chosen stays, and a stored member's none stays his.
    const struct {
        bool female;
        int shown, after;
        bool stored;
    } sexes[] = {{false, -1, 0, false}, {true, -1, 1, false}, {true, 0, 0, false}, {false, -1, -1, true}};
    for (const auto &sex : sexes) {
        EntryForm s = patientAndMember();
        s.claim.optPatFemale = sex.female;
        s.claim.optPatMale = !sex.female;
        s.optPat = sex.shown;
        s.claim.optRel = 0;
        relationshipChosen(s, acr, sex.stored);
        EXPECT_EQ(s.optPat, sex.after) << sex.female << " " << sex.shown << " " << sex.stored;
    }
    // A member not on file shows no sex: none of the member shown before.
    EntryForm cleared = patientAndMember();
    cleared.optPat = 1;
    clearMemberBoxes(cleared);
    EXPECT_EQ(cleared.optPat, -1);

    // A member's last name already there stays; only the empty boxes fill.
    f = patientAndMember();
    f.claim.txtMember[0] = QStringLiteral("SANTOS");
    f.claim.optRel = 0;
    relationshipChosen(f, acr, false);
    EXPECT_EQ(f.claim.txtMember[0], QStringLiteral("SANTOS"));
    EXPECT_EQ(f.claim.txtMember[7], QStringLiteral("JUAN"));

    // A stored member's boxes are his, the empty ones too, in every window.
    for (const EntryWindow window : {EntryWindow::AllCaseRates, EntryWindow::NewSchedule}) {
        EntryForm stored = patientAndMember();
        stored.claim.memberShown = stored.claim.txtMemNumber;
        stored.claim.txtMember[0] = QStringLiteral("SANTOS");
        const auto before = stored.claim.txtMember;
        stored.claim.optRel = 0;
        relationshipChosen(stored, entryRules(window), true);
        EXPECT_EQ(stored.claim.txtMember, before);
        EXPECT_EQ(stored.claim.memberShown, stored.claim.txtMemNumber) << "still the member shown";
    }

    // Spouse, child and parent empty the names, the address and the birth
    // date's text, not the employer, while no member number is shown; a
    // number (blanks aside) names the member whose boxes they are, kept.
    for (int rel : {1, 2, 3}) {
        EntryForm s = patientAndMember();
        s.claim.txtMemNumber.clear();
        s.claim.txtMember = self;
        s.claim.memberShown = QStringLiteral("190501234567");
        s.claim.optRel = rel;
        relationshipChosen(s, acr, false);
        for (int i : {0, 1, 2, 3, 4, 7, 8})
            EXPECT_TRUE(s.claim.txtMember[static_cast<size_t>(i)].isEmpty()) << rel << " " << i;
        EXPECT_TRUE(s.txtBday.isEmpty());
        EXPECT_TRUE(s.claim.memberShown.isEmpty()) << "emptied, they show no member";
        EXPECT_EQ(s.claim.txtEmplrNumber, QStringLiteral("E-77"));
        EXPECT_EQ(s.claim.txtMember[5], QStringLiteral("RICE MILL INC."));
        for (const char *number : {"190501234567", " 190501234567"}) {
            EntryForm member = patientAndMember();
            member.claim.txtMemNumber = QString::fromLatin1(number);
            member.claim.txtMember = self;
            member.claim.optRel = rel;
            relationshipChosen(member, acr, true);
            EXPECT_EQ(member.claim.txtMember, self) << rel << " " << number;
            EXPECT_EQ(member.txtBday, QStringLiteral("01/02/1970"));
        }

        // The New schedule leaves the member's boxes to the clerk.
        EntryForm kept = patientAndMember();
        kept.claim.txtMember = self;
        kept.claim.optRel = rel;
        relationshipChosen(kept, entryRules(EntryWindow::NewSchedule), false);
        EXPECT_EQ(kept.claim.txtMember, self) << rel;
        EXPECT_EQ(kept.txtBday, QStringLiteral("01/02/1970"));
    }
    // Self copies alike in the New schedule.
    EntryForm newSelf = patientAndMember();
    newSelf.claim.optRel = 0;
    relationshipChosen(newSelf, entryRules(EntryWindow::NewSchedule), false);
    EXPECT_EQ(newSelf.claim.txtMember, self);
    // No relationship chosen changes nothing.
    EntryForm none = patientAndMember();
    relationshipChosen(none, acr, false);
    EXPECT_TRUE(none.claim.txtMember[0].isEmpty());
    EXPECT_EQ(none.txtBday, QStringLiteral("01/02/1970"));
}

TEST(MemberTabRules, TheMemberListsTypeAndTheTransmittalFrameAtKsv)
{
    const QStringList codes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    EXPECT_EQ(memberListTypeCode(1, codes), QStringLiteral("2"));
    EXPECT_EQ(memberListTypeCode(-1, codes), QString()) << "no type chosen lists every type";
    EXPECT_EQ(memberListTypeCode(3, codes), QString());

    const struct {
        const char *site, *type;
        bool shown;
        const char *caption, *third;
    } cases[] = {
        {"KSV", "SSS", true, "SSS - Transmittal Category", "Self Employed"},
        {"KSV", "GSIS", true, "GSIS - Transmittal Category", "Indigent"},
        {"KSV", "OFW", false, "OFW - Transmittal Category", "Indigent"}, // hidden, the caption as it was
        {"GRIPAX", "GSIS", false, "SSS -Transmittal Category", "Indigent"},
    };
    TransmittalCategory frame;
    frame.optOptions2Caption = QStringLiteral("Indigent");
    for (const auto &c : cases) {
        TransmittalCategory f = frame;
        membershipTypeChosen(QString::fromLatin1(c.site), QString::fromLatin1(c.type), f);
        EXPECT_EQ(f.fraTransVisible, c.shown) << c.site << c.type;
        EXPECT_EQ(f.fraTransCaption, QString::fromLatin1(c.caption)) << c.site << c.type;
        EXPECT_EQ(f.optOptions2Caption, QString::fromLatin1(c.third)) << c.site << c.type;
    }
}

TEST(ChargesTabRules, TheRecomputeDecision)
{
    const struct {
        bool ptbYes, cashMeds, direct, allowCashMeds, entry, recompute;
    } cases[] = {
        {true, false, true, false, false, true},   // PTB Yes: the direct setting decides
        {true, true, true, true, false, true},
        {true, false, false, false, true, false},
        {false, false, false, true, true, true},   // cash medicines kept, box unchecked
        {false, true, false, true, true, false},   // "Cash Meds." checked: never
        {false, true, false, false, true, true},   // cash medicines not kept: the box does not count
        {false, false, true, false, false, false},
    };
    const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);
    const EntryRules &direct = entryRules(EntryWindow::DirectFiling);
    for (const auto &c : cases) {
        EXPECT_EQ(recomputesPatientClaim(c.ptbYes, c.cashMeds, {c.direct, c.allowCashMeds, c.entry}, acr), c.recompute)
            << c.ptbYes << c.cashMeds << c.direct << c.allowCashMeds << c.entry;
        // The direct-filing window's patient claim is typed, whatever the settings.
        EXPECT_FALSE(recomputesPatientClaim(c.ptbYes, c.cashMeds, {c.direct, c.allowCashMeds, c.entry}, direct));
    }
    EXPECT_TRUE(outsideLeftOutOfTotals(QStringLiteral("WQT"), true, acr));
    EXPECT_FALSE(outsideLeftOutOfTotals(QStringLiteral("WQT"), false, acr));
    EXPECT_FALSE(outsideLeftOutOfTotals(QStringLiteral("GRIPAX"), true, acr));
    // The old schedule and the direct-filing window count every row at every site.
    EXPECT_FALSE(outsideLeftOutOfTotals(QStringLiteral("WQT"), true, entryRules(EntryWindow::OldSchedule)));
    EXPECT_FALSE(outsideLeftOutOfTotals(QStringLiteral("WQT"), true, direct));
}

Grid charges(const std::vector<std::array<const char *, 3>> &rows)
{
    Grid g(7, 4);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c)
            g.setTextMatrix(static_cast<int>(r) + 1, c + 1, QString::fromLatin1(rows[r][static_cast<size_t>(c)]));
    return g;
}

QStringList column(const Grid &g, int col)
{
    QStringList out;
    for (int r = 1; r <= 6; ++r)
        out << g.textMatrix(r, col);
    return out;
}

TEST(ChargesTabRules, ThePatientsPartAndTheTotals)
{
    // Row b: 1000 actual, 600 claimed gives 400.00 to the patient.
    Grid g = charges({{"", "", ""}, {"1000", "600", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}});
    chargesChanged(g, true, false);
    EXPECT_EQ(g.textMatrix(2, 3), QStringLiteral("400.00"));
    EXPECT_EQ(column(g, 3), (QStringList{"0.00", "400.00", "0.00", "0.00", "", "400.00"}));
    EXPECT_EQ(g.textMatrix(6, 1), QStringLiteral("1000.00"));
    EXPECT_EQ(g.textMatrix(6, 2), QStringLiteral("600.00"));

    // An amount typed 1500.555 counts 1500.56; a claim above the charge
    // leaves a negative part; row e's part is never worked out but counts.
    g = charges({{"1500.555", "0", ""}, {"200", "250", "9"}, {"abc", "", ""}, {"", "", ""}, {"300", "100", "77"}});
    chargesChanged(g, true, false);
    EXPECT_EQ(column(g, 3), (QStringList{"1500.56", "-50.00", "0.00", "0.00", "77", "1527.56"}));
    EXPECT_EQ(g.textMatrix(6, 1), QStringLiteral("2000.56"));
    EXPECT_EQ(g.textMatrix(6, 2), QStringLiteral("350.00"));

    // Not recomputed: the patient's cells stay, the totals still follow.
    g = charges({{"100", "40", "1"}, {"", "", "2"}, {"", "", ""}, {"", "", ""}, {"50", "", "3"}});
    chargesChanged(g, false, false);
    EXPECT_EQ(column(g, 3), (QStringList{"1", "2", "", "", "3", "6.00"}));
    // Row e left out of every total.
    chargesChanged(g, false, true);
    EXPECT_EQ(g.textMatrix(6, 1), QStringLiteral("100.00"));
    EXPECT_EQ(g.textMatrix(6, 3), QStringLiteral("3.00"));

    EXPECT_EQ(chargeCell(QStringLiteral("1,250.005")), 1250.01);
    EXPECT_EQ(chargeCell(QStringLiteral("12abc")), 0);
}

TEST(ChargesTabRules, TheDaysKeysAndTheOutsidePurchases)
{
    QString days;
    for (const QChar c : QStringLiteral("12.5.3x-"))
        if (const int k = daysKey(days, c.unicode()); k != 0)
            days += QChar(k);
    EXPECT_EQ(days, QStringLiteral("12.53"));
    for (int key : {13, 8, 127})
        EXPECT_EQ(daysKey(QStringLiteral("3."), key), key);
    EXPECT_EQ(daysKey(QString(), ' '), 0);

    for (const char *amount : {"", "0", "1500", "1,500.50", " 12.5 "})
        EXPECT_EQ(outsideRefusal(OutsidePurchase::Drugs, QString::fromLatin1(amount)), std::nullopt) << amount;
    const std::pair<const char *, const char *> refused[] = {
        {"abc", "Drugs/medicines bought outside: \"abc\" is not an amount; type digits with at most one decimal "
                "point, such as 1500.50."},
        {"1.2.3", "Drugs/medicines bought outside: \"1.2.3\" is not an amount; type digits with at most one decimal "
                  "point, such as 1500.50."},
        {"-5", "Drugs/medicines bought outside: -5 is below zero; the amount here cannot be negative."},
        {"12.505", "Drugs/medicines bought outside: 12.505 has more than two decimals; an amount is kept to the "
                   "centavo."},
    };
    for (const auto &[amount, refusal] : refused)
        EXPECT_EQ(outsideRefusal(OutsidePurchase::Drugs, QString::fromLatin1(amount)), QString::fromLatin1(refusal))
            << amount;
    EXPECT_EQ(outsideRefusal(OutsidePurchase::Examinations, QStringLiteral("x")),
              QStringLiteral("Examinations paid outside: \"x\" is not an amount; type digits with at most one decimal "
                             "point, such as 1500.50."));
}

TEST(DiagnosisTabRules, TheLateralityMark)
{
    const struct {
        const char *left, *right, *both;
        int click;
        const char *after; // Left, Right, Both
    } cases[] = {
        {"", "X", "", dx::Left, "X--"},   // the mark moves
        {"X", "", "", dx::Left, "---"},   // a marked cell clicked again: no laterality
        {"", "", "", dx::Both, "--X"},
        {"x", "X", "X", dx::Left, "X--"}, // only exactly "X" is a mark
        {"", "X", "", dx::ICDCode, "-X-"}, // other columns change nothing
    };
    for (const auto &c : cases) {
        Grid g(30, 9);
        g.setTextMatrix(4, dx::Left, QString::fromLatin1(c.left));
        g.setTextMatrix(4, dx::Right, QString::fromLatin1(c.right));
        g.setTextMatrix(4, dx::Both, QString::fromLatin1(c.both));
        g.row = 4;
        g.col = c.click;
        lateralityClicked(g);
        QString marks;
        for (int col : {dx::Left, dx::Right, dx::Both})
            marks += g.textMatrix(4, col).isEmpty() ? u'-' : g.textMatrix(4, col) == u"X" ? u'X' : u'?';
        EXPECT_EQ(marks, QString::fromLatin1(c.after)) << c.click;
        EXPECT_EQ(g.col, c.click == dx::ICDCode ? dx::ICDCode : dx::Both);
    }
}

TEST(DiagnosisTabRules, TheCaseFrameAroundTheBenefitsDateAndTheProcedureDates)
{
    const QDateTime benefits(QDate(2013, 1, 1), QTime(0, 0));
    EXPECT_EQ(caseFrameEnabled(QDate(2013, 1, 2), benefits, QStringLiteral("12")), false);
    EXPECT_EQ(caseFrameEnabled(QDate(2013, 1, 2), benefits, QStringLiteral("1")), true);
    EXPECT_EQ(caseFrameEnabled(QDate(2013, 1, 2), benefits, QStringLiteral("1 ")), true) << "no package, stored with a blank";
    EXPECT_EQ(caseFrameEnabled(QDate(2013, 1, 1), benefits, QStringLiteral("12")), std::nullopt);
    EXPECT_EQ(caseFrameEnabled(QDate(2012, 6, 1), benefits, QStringLiteral("1")), std::nullopt);

    SpecialConsiderations s;
    s.chkProcedure[2] = true;
    s.txtProcedures[2] = QStringLiteral("03-01-2024, 03-08-2024");
    EXPECT_TRUE(procedureChecked(s, 2));
    EXPECT_EQ(s.txtProcedures[2], QStringLiteral("03-01-2024, 03-08-2024"));
    s.chkProcedure[2] = false;
    EXPECT_FALSE(procedureChecked(s, 2));
    EXPECT_TRUE(s.txtProcedures[2].isEmpty()) << "unchecking erases the dates";
}

struct FeeCase {
    int optCase;
    const char *days;
    int col;
    const char *actual, *medicare, *patient;
    const char *site;
    const char *after; // actual|medicare|patient
};

// A doctors grid whose current row holds the case's fees, Enter pressed in
// the case's column.
Grid feeGrid(const FeeCase &c, int rows, int row)
{
    Grid g(rows, 8);
    g.row = row;
    g.col = c.col;
    g.setTextMatrix(row, doc::Actual, QString::fromLatin1(c.actual));
    g.setTextMatrix(row, doc::Medicare, QString::fromLatin1(c.medicare));
    g.setTextMatrix(row, doc::Patient, QString::fromLatin1(c.patient));
    return g;
}

void enterFee(Grid &g, const FeeCase &c, EntryWindow window)
{
    doctorFeeEntered(g, QString::fromLatin1(c.days), c.optCase, QString::fromLatin1(c.site), entryRules(window));
}

// The current row's fees as "actual|medicare|patient".
QString fees(const Grid &g)
{
    return g.textMatrix(g.row, doc::Actual) + u'|' + g.textMatrix(g.row, doc::Medicare) + u'|' +
           g.textMatrix(g.row, doc::Patient);
}

TEST(DoctorsTabRules, TheFeeSharesAndTheirCaps)
{
    const FeeCase cases[] = {
        // Case A pays 500 a day up to 2000; the patient's cell waits.
        {0, "3", doc::Actual, "2500", "", "77", "GRIPAX", "2500|1500.00|77"},
        {0, "10", doc::Actual, "2500", "", "", "GRIPAX", "2500|2000.00|"},
        {0, "10", doc::Actual, "1000", "", "", "GRIPAX", "1000|1000.00|"},
        {1, "10", doc::Actual, "9000", "", "", "GRIPAX", "9000|3600.00|"},
        {2, "5", doc::Actual, "9000", "", "", "GRIPAX", "9000|3500.00|"},
        // No case chosen is "D": 800 a day, at most 8000.
        {-1, "7", doc::Actual, "9000", "", "", "GRIPAX", "9000|5600.00|"},
        {-1, "30", doc::Actual, "9000", "", "", "GRIPAX", "9000|8000.00|"},
        // No days, or days that are no number, give no share.
        {0, "", doc::Actual, "2500", "", "", "GRIPAX", "2500|0.00|"},
        {0, "abc", doc::Actual, "2500", "", "", "GRIPAX", "2500|0.00|"},
        {0, "3", doc::Medicare, "3000.00", "3500", "", "GRIPAX", "3000.00|3500|-500.00"},
        {0, "3", doc::Patient, "", "1500.00", "500", "GRIPAX", "2000.00|1500.00|500"},
        {0, "3", doc::Name, "1", "2", "3", "GRIPAX", "1|2|3"},
        // At JOX the actual follows Medicare and Patient after either.
        {0, "3", doc::Medicare, "3000.00", "1000", "", "JOX", "3000.00|1000|2000.00"},
        {0, "3", doc::Medicare, "3000.00", "1000 php", "", "JOX", "2000.00|1000 php|2000.00"},
        {0, "3", doc::Patient, "", "1000", "abc", "JOX", "1000.00|1000|abc"},
        {0, "3", doc::Patient, "", "", "", "JOX", "0.00||"},
        {0, "3", doc::Actual, "2500", "", "", "JOX", "2500|1500.00|"},
    };
    for (const FeeCase &c : cases) {
        Grid g = feeGrid(c, 17, 6);
        enterFee(g, c, EntryWindow::AllCaseRates);
        EXPECT_EQ(fees(g), QString::fromLatin1(c.after)) << c.site << " case " << c.optCase << " col " << c.col;
    }
}

// The old schedule caps no fee: Enter in an amount cell changes nothing but
// at JOX, where Medicare and Patient give the actual; a cell that is no
// number stops the sum with a message, the row unchanged.
TEST(DoctorsTabRules, TheOldScheduleSumsAtJoxAlone)
{
    const FeeCase cases[] = {
        {0, "3", doc::Actual, "2500", "", "", "GRIPAX", "2500||"},
        {0, "3", doc::Medicare, "3000.00", "3500", "", "GRIPAX", "3000.00|3500|"},
        {0, "3", doc::Patient, "", "1500.00", "500", "GRIPAX", "|1500.00|500"},
        {0, "3", doc::Medicare, "", "300", "200", "JOX", "500.00|300|200"},
        {0, "3", doc::Patient, "", "300", "", "JOX", "300.00|300|"},
        {0, "3", doc::Actual, "2500", "300", "200", "JOX", "2500|300|200"},
        {0, "3", doc::Medicare, "9", "1000 php", "", "JOX", nullptr},
        {0, "3", doc::Patient, "9", "", "abc", "JOX", nullptr},
    };
    for (const FeeCase &c : cases) {
        Grid g = feeGrid(c, 16, 4);
        const Grid before = g;
        SCOPED_TRACE(std::string(c.site) + " col " + std::to_string(c.col));
        if (!c.after) {
            try {
                enterFee(g, c, EntryWindow::OldSchedule);
                FAIL() << "summed";
            } catch (const EntryError &e) {
                EXPECT_EQ(e.text(), kNumbersOnly);
            }
            EXPECT_EQ(g, before);
            continue;
        }
        enterFee(g, c, EntryWindow::OldSchedule);
        EXPECT_EQ(fees(g), QString::fromLatin1(c.after));
    }
}

// The direct-filing window's fees are all typed: Enter in any amount cell
// changes nothing, at JOX too, and a cell that is no number stops nothing.
TEST(DoctorsTabRules, TheDirectFilingWindowWorksOutNoFee)
{
    for (const char *site : {"GRIPAX", "JOX"})
        for (int col : {doc::Actual, doc::Medicare, doc::Patient}) {
            const FeeCase c{0, "3", col, "2500", "1000 php", "300", site, nullptr};
            Grid g = feeGrid(c, 11, 3);
            const Grid before = g;
            enterFee(g, c, EntryWindow::DirectFiling);
            EXPECT_EQ(g, before) << site << " col " << col;
        }
}

TEST(DoctorsTabRules, ClearingARowEmptiesEveryCellAfterTheCaption)
{
    Grid g(17, 8);
    g.row = 2;
    g.col = doc::Services;
    g.setTextMatrix(2, doc::Category, QStringLiteral("Surgeon 1"));
    for (int c = doc::Code; c <= doc::DatePerformed; ++c)
        g.setTextMatrix(2, c, QStringLiteral("x"));
    clearDoctorRow(g);
    for (int c = doc::Code; c <= doc::DatePerformed; ++c)
        EXPECT_TRUE(g.textMatrix(2, c).isEmpty()) << c;
    EXPECT_EQ(g.textMatrix(2, doc::Category), QStringLiteral("Surgeon 1"));
    EXPECT_EQ(g.col, doc::Code);
}

TEST(SpecialTabRules, NewbornCareOpensAndEmptiesItsFields)
{
    SpecialConsiderations s;
    s.chkNewbornCP = {false, true, true};
    s.txtFilterCardNo = QStringLiteral("F-1");
    s.txtNHSRegCardNo = QStringLiteral("R-1");
    s.chkNHSTRightEarR = true;
    EXPECT_TRUE(newbornScreeningOpen(s));
    EXPECT_TRUE(hearingScreeningOpen(s));
    EXPECT_EQ(s.txtFilterCardNo, QStringLiteral("F-1"));
    EXPECT_TRUE(s.chkNHSTRightEarR);

    s.chkNewbornCP = {false, false, false};
    s.chkNHSTLeftEarNP = true;
    EXPECT_FALSE(newbornScreeningOpen(s));
    EXPECT_FALSE(hearingScreeningOpen(s));
    EXPECT_TRUE(s.txtFilterCardNo.isEmpty() && s.txtNHSRegCardNo.isEmpty());
    EXPECT_FALSE(s.chkNHSTRightEarR || s.chkNHSTLeftEarNP) << "no ear box stays checked";

    // The nine essential items follow "Essential Newborn Care" on a claim
    // not saved yet, and keep what was loaded on a saved one.
    SpecialConsiderations unsaved;
    unsaved.chkNewbornCP[0] = true;
    essentialCareFollows(unsaved, false);
    EXPECT_EQ(unsaved.chkEssentialNBCare, (std::array<bool, 9>{true, true, true, true, true, true, true, true, true}));
    unsaved.chkNewbornCP[0] = false;
    essentialCareFollows(unsaved, false);
    EXPECT_EQ(unsaved.chkEssentialNBCare, (std::array<bool, 9>{}));
    SpecialConsiderations saved;
    saved.chkEssentialNBCare[3] = true;
    saved.chkNewbornCP[0] = true;
    essentialCareFollows(saved, true);
    EXPECT_EQ(saved.chkEssentialNBCare, (std::array<bool, 9>{false, false, false, true, false, false, false, false, false}));
}

TEST(SpecialTabRules, DispositionReferralAndTbDots)
{
    SpecialConsiderations s;
    s.optDisposition = 5;
    s.txtReferringHCI = QStringLiteral("SAN PABLO DOCTORS");
    EXPECT_TRUE(referringInstitutionOpen(s));
    EXPECT_EQ(s.txtReferringHCI, QStringLiteral("SAN PABLO DOCTORS"));
    s.optDisposition = 4;
    s.txtReferringHCIAddress = QStringLiteral("SAN PABLO");
    s.txtReferralReason = QStringLiteral("ICU");
    EXPECT_FALSE(referringInstitutionOpen(s));
    EXPECT_TRUE(s.txtReferringHCI.isEmpty() && s.txtReferringHCIAddress.isEmpty() && s.txtReferralReason.isEmpty());

    s.optReferred = 0;
    s.txtReferredHCIName = QStringLiteral("RHU BAY");
    EXPECT_TRUE(referredByOpen(s));
    s.optReferred = 1;
    s.txtReferredIHCPAccreCode = QStringLiteral("H-1");
    EXPECT_FALSE(referredByOpen(s));
    EXPECT_TRUE(s.txtReferredHCIName.isEmpty() && s.txtReferredIHCPAccreCode.isEmpty());

    s.optTBDots = 1;
    s.txtNTPCardNo = QStringLiteral("NTP-9");
    EXPECT_TRUE(ntpCardOpen(s));
    tbDotsTakenBack(s, 0); // the other phase: it stays chosen
    EXPECT_EQ(s.optTBDots, 1);
    EXPECT_TRUE(s.txtNTPCardNo.isEmpty());
    tbDotsTakenBack(s, 1);
    EXPECT_EQ(s.optTBDots, -1);
    s.txtNTPCardNo = QStringLiteral("NTP-9");
    EXPECT_FALSE(ntpCardOpen(s));
    EXPECT_TRUE(s.txtNTPCardNo.isEmpty());
}

TEST(OnlineCheckRules, WhatTheCheckHandsTheClient)
{
    CurrentUser user;
    user.employeecode = QStringLiteral("E001");
    user.EmployeeName = QStringLiteral("LIZA RAMOS");
    const struct {
        const char *typed, *number, *pin, *actual, *claim;
        qint64 actualCents, claimCents;
    } cases[] = {
        {" 19-0501234567-8 ", "19-0501234567-8", "1905012345678", "15000.00", "12000.50", 1500000, 1200050},
        {"19/05/0123-4567", "19050123-4567", "190501234567", "1,250.00", "", 125000, 0},
        {"190501234567", "190501234567", "190501234567", "abc", "12abc", 0, 0},
    };
    for (const auto &c : cases) {
        ClaimFields f;
        f.txtMemNumber = QString::fromLatin1(c.typed);
        f.geCharges.setTextMatrix(6, 1, QString::fromLatin1(c.actual));
        f.geCharges.setTextMatrix(6, 2, QString::fromLatin1(c.claim));
        const EClaimsCheck check = memberCheck(f, QStringLiteral("H-0099"), QStringLiteral("DEMO HOSPITAL"), &user);
        EXPECT_EQ(check.PhilHealthNumber, QString::fromLatin1(c.number)) << c.typed;
        EXPECT_EQ(check.MemberPIN, QString::fromLatin1(c.pin)) << c.typed;
        EXPECT_EQ(check.TotalActualCharges, num::Currency::fromRaw(c.actualCents * 100)) << c.actual;
        EXPECT_EQ(check.TotalClaimAmount, num::Currency::fromRaw(c.claimCents * 100)) << c.claim;
        EXPECT_EQ(check.CheckMode, 1);
        EXPECT_EQ(check.HospitalCode, QStringLiteral("H-0099"));
        EXPECT_EQ(check.HospitalName, QStringLiteral("DEMO HOSPITAL"));
        EXPECT_EQ(check.UserEmployeeCode, QStringLiteral("E001"));
        EXPECT_EQ(check.UserName, QStringLiteral("LIZA RAMOS"));
    }
    // A package's professional fee adds to the claim's total; none adds 0.
    ClaimFields f;
    f.geCharges.setTextMatrix(6, 2, QStringLiteral("8000.50"));
    for (const auto &[fee, cents] : std::vector<std::pair<const char *, qint64>>{
             {"", 800050}, {"1500", 950050}, {"1500.004 PF", 950050}, {"abc", 800050}})
        EXPECT_EQ(memberCheck(f, {}, {}, &user, QString::fromLatin1(fee)).TotalClaimAmount,
                  num::Currency::fromRaw(cents * 100))
            << fee;
}

} // namespace
