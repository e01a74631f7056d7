// The Claim Form 2 field fill, position by position, for claims of each
// period and the site rules; the diagnosis slots; and the small lookups it
// calls, with and without rows. On both engines.
#include "printing/Form2Lookups.h"
#include "printing/Form2Templates.h"
#include "tests/printing/Form2Fixture.h"

using namespace cd;
using namespace cd::printing;
using test::ClaimSetup;
using test::RecordedFields;

namespace {

// The print state is a member and outlives each fill, as it does when several claims are printed
// in a row. Tests that fill twice depend on that to catch values left by the earlier claim.
class Form2FillTest : public test::Form2Test {
protected:
    // Puts the claim in, loads it and fills a fresh form.
    RecordedFields fill(const ClaimSetup &setup, const QString &site = QStringLiteral("DEMO"), bool details = true,
                        bool hideDoctor = false)
    {
        // Adds the claim as well as filling the form. A test that edits rows between the two steps
        // calls addClaim itself and then refill, which reads the stored claim again.
        addClaim(setup);
        return refill(setup.idNum, site, details, hideDoctor);
    }
    // Loads an already stored claim and fills a new form. When a context is given it replaces the
    // one built from site, so callers passing one leave site empty and put the site into the
    // context.
    RecordedFields refill(const QString &idNum, const QString &site = QStringLiteral("DEMO"), bool details = true,
                          bool hideDoctor = false, FillContext *given = nullptr)
    {
        RecordedFields form;
        const ClaimRecord &claim = load(idNum);
        // The given context is copied, so the caller's object can be used again for another fill.
        FillContext c = given ? *given : context(site);
        FillForm2(c, form, state, claim, details, hideDoctor);
        return form;
    }
    // A stay of three days, in at 08:30 and out at 14:05. Those values come back as "3" days and
    // as 08:30 AM and 02:05 PM, so changing them here changes expectations in several tests.
    static ClaimSetup admittedOn(const QDate &day, const QString &idNum = QStringLiteral("1001"))
    {
        ClaimSetup c;
        c.idNum = idNum;
        c.admitted = QDateTime(day, QTime(8, 30));
        c.discharged = QDateTime(day.addDays(3), QTime(14, 5));
        return c;
    }

    Form2State state;
};

TEST_P(Form2FillTest, HeaderPatientMemberDatesAndSignatory)
{
    // Taken by reference on purpose: the assignments must reach the global hospital record before
    // the fill reads it, and a copy would leave that record as it was.
    auto &h = globals().gClaim->Hospital;
    h.AccreditationNo = QStringLiteral("H1-001");
    h.Category = QStringLiteral("2");
    h.HospitalName = QStringLiteral("SAN ISIDRO GENERAL HOSPITAL");
    h.Municipality = QStringLiteral("San Isidro");
    const RecordedFields f = fill(admittedOn(QDate(2015, 6, 1)));
    EXPECT_EQ(f.text(1), QStringLiteral("H1-001"));
    EXPECT_EQ(f.text(3), QStringLiteral("SAN ISIDRO GENERAL HOSPITAL"));
    EXPECT_EQ(f.text(6), QStringLiteral("San Isidro"));
    EXPECT_EQ(f.text(18), QStringLiteral("DELA CRUZ")) << "the last name trimmed";
    EXPECT_EQ(f.text(19), QStringLiteral("JUAN"));
    EXPECT_EQ(f.text(22), QStringLiteral("M"));
    EXPECT_EQ(f.text(21), QStringLiteral("45"));
    EXPECT_EQ(f.text(23), QStringLiteral("FEVER"));
    // The admission is 1 June and the discharge three days later, which gives the date pair, the
    // time pair and the day count in the lines that follow.
    EXPECT_EQ(f.text(24), QStringLiteral("06/01/2015"));
    EXPECT_EQ(f.text(25), QStringLiteral("06/04/2015"));
    EXPECT_EQ(f.text(26), QStringLiteral("08:30 AM"));
    EXPECT_EQ(f.text(27), QStringLiteral("02:05 PM"));
    EXPECT_EQ(f.text(28), QStringLiteral("3"));
    EXPECT_EQ(f.text(48), QStringLiteral("DR. JOSE RIZAL"));
    EXPECT_EQ(f.text(49), QStringLiteral("03/01/2024"));
    EXPECT_EQ(f.text(50), QStringLiteral("Medical Director"));
    EXPECT_EQ(f.text(52), QStringLiteral("I"));
    EXPECT_EQ(f.text(86), QStringLiteral("1001"));
    EXPECT_EQ(f.at(91), QVariant(1)) << "the count is a whole number";
    EXPECT_EQ(f.text(92), QStringLiteral("GSIS"));
    EXPECT_EQ(f.text(95), QStringLiteral("99221"));
    EXPECT_EQ(f.text(96), QStringLiteral("I-1"));
    EXPECT_EQ(f.text(97), QStringLiteral("CD")) << "the user's initials, trimmed";
    EXPECT_EQ(f.text(98), QStringLiteral("02/10/1970"));
    // The claim's number is also left in the globals once it has been loaded and filled.
    EXPECT_EQ(globals().gIDNum, QStringLiteral("1001"));
    // The fill's own order: the hospital first, the case type after the
    // first diagnoses.
    EXPECT_EQ(f.writes.front().first, 1);
    // Finds where a position was first written. The log keeps repeated writes, so a position set
    // twice counts by its earlier place.
    const auto index = [&f](int position) {
        for (size_t i = 0; i < f.writes.size(); ++i)
            if (f.writes[i].first == position)
                return static_cast<int>(i);
        return -1;
    };
    // The order of writing is part of what is checked, not just the final values: 21 comes before
    // 9, 90 before 52, and 52 before 86.
    EXPECT_LT(index(21), index(9));
    EXPECT_LT(index(90), index(52));
    EXPECT_LT(index(52), index(86));
    // Positions the fill never sets.
    for (int p : {29, 53, 73, 84, 85, 94, 99, 107, 109, 122, 153, 196, 201, 202})
        EXPECT_FALSE(f.has(p)) << p;
}

TEST_P(Form2FillTest, PeriodsByTheAdmissionDateAroundBothImplementationDates)
{
    // Each implementation date is tried on the day itself and on the day before. 5 April 2009
    // turns the New-schedule tags on, and 1 January 2014 turns them off and the diagnosis details
    // on, so the two flags are never true together.
    struct Case {
        QDate admitted;
        bool details;     // All Case Rates: diagnoses 8 to 40 and their details
        bool newSchedule; // New-schedule tags: the package flag and the room class
    } cases[] = {
        {QDate(2009, 4, 4), false, false},
        {QDate(2009, 4, 5), false, true},
        {QDate(2013, 12, 31), false, true},
        {QDate(2014, 1, 1), true, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString key = QString::number(2000 + ++n);
        const RecordedFields f = fill(admittedOn(c.admitted, key));
        // 154 and 384 are the lowest and highest of the diagnosis detail positions, so both ends
        // of that range follow the period.
        EXPECT_EQ(f.has(154), c.details) << qPrintable(c.admitted.toString());
        EXPECT_EQ(f.has(384), c.details) << qPrintable(c.admitted.toString());
        EXPECT_EQ(f.has(194), c.details) << qPrintable(c.admitted.toString());
        EXPECT_EQ(f.has(108), c.newSchedule) << qPrintable(c.admitted.toString());
        // Position 97 is used twice on New-schedule forms: the initials go in first and the room
        // class then replaces them. The final text alone would not show the first write, hence the
        // count.
        EXPECT_EQ(f.timesSet(97), c.newSchedule ? 2 : 1) << "the initials, then the room class";
        EXPECT_TRUE(f.has(95));
    }
}

TEST_P(Form2FillTest, AgeBySite)
{
    struct Case {
        const char *site;
        const char *age;
        // A QVariant, because GAXU's fallback is the number 0 while the other ages are texts.
        QVariant expected;
    } cases[] = {
        {"DEMO", "0", QStringLiteral("3M")},  // born 02/10/1970, admitted 06/01/2015
        {"DEMO", "25", QStringLiteral("25")},
        {"DEMO", "5M", QStringLiteral("3M")}, // not a number: the months
        {"GAXU", "5M", 0},
        {"GAXU", "3D", 0},
        {"GAXU", "", 0},
        {"GAXU", "25", QStringLiteral("25")},
    };
    int n = 0;
    for (const Case &c : cases) {
        ClaimSetup setup = admittedOn(QDate(2015, 6, 1), QString::number(3000 + ++n));
        // The age as stored decides the path. "25" prints as it stands at both sites. "0" and "5M"
        // at DEMO give way to months counted from the dates: 10 February to 1 June holds three
        // whole months, so "3M", with the 45 full years left out.
        setup.age = QLatin1String(c.age);
        const RecordedFields f = fill(setup, QLatin1String(c.site));
        EXPECT_EQ(f.at(21), c.expected) << c.site << " " << c.age;
    }
}

TEST_P(Form2FillTest, DaysOfConfinement)
{
    // A visit at KSV prints "0" whatever was edited.
    globals().settings.IsAllowEditPatientDays = true;
    // The trailing B belongs to the key of a visit, and refill below has to use the same key. The
    // claim is stored with a three-day stay, so neither "0" nor "7" can come from its dates.
    ClaimSetup visit = admittedOn(QDate(2015, 6, 1), QStringLiteral("5001B"));
    addClaim(visit);
    // No WHERE clause is needed, as this is the only claim stored at this point; the one for the
    // same day is added later.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PatientDays = 7"));
    EXPECT_EQ(refill(QStringLiteral("5001B"), QStringLiteral("KSV")).text(28), QStringLiteral("0"));
    // Edited days win elsewhere; days of 0 are counted from the dates.
    EXPECT_EQ(refill(QStringLiteral("5001B")).text(28), QStringLiteral("7"));
    // With the edit setting still on, 0 counts as not edited, and the days from 1 to 4 June are
    // used instead.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PatientDays = 0"));
    EXPECT_EQ(refill(QStringLiteral("5001B")).text(28), QStringLiteral("3"));
    // A discharge on the day of admission prints no days.
    ClaimSetup sameDay = admittedOn(QDate(2015, 6, 1), QStringLiteral("5002"));
    // Zero days here print as empty text, unlike the "0" a visit prints at the same site.
    sameDay.discharged = QDateTime(QDate(2015, 6, 1), QTime(20, 0));
    EXPECT_EQ(fill(sameDay, QStringLiteral("KSV")).text(28), QString());
}

TEST_P(Form2FillTest, TextsCutTo255AndWholeWhereTheFormKeepsThem)
{
    ClaimSetup setup = admittedOn(QDate(2015, 6, 1));
    // An empty diagnosis stands third. It is left out of the joined line but keeps its slot, so
    // the long fourth text is still found at position 77 and the count is 4.
    setup.diagnoses = {QString(200, u'A'), QString(100, u'B'), QString(), QString(300, u'C')};
    addClaim(setup);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET AdmittingDiagnosis = ?"), {QString(300, u'X')});
    // Three details of 260 characters on the first diagnosis: the laterality and the RVS code keep
    // all 260, while the related operation loses 5.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDiagnosis SET Laterality = ?, RelatedOperation = ?, RVSCode = ? "
                                "WHERE DiagID = 1"),
                 {QString(260, u'L'), QString(260, u'R'), QString(260, u'V')});
    const RecordedFields f = refill(setup.idNum);
    EXPECT_EQ(f.text(23), QString(255, u'X'));
    // 200 letters, two for the separator and 53 of the next diagnosis make 255. The remaining 47
    // and the fourth diagnosis fall away.
    EXPECT_EQ(f.text(51), (QString(200, u'A') + QStringLiteral("; ") + QString(53, u'B')))
        << "joined, the empty one left out, then cut";
    EXPECT_EQ(f.text(77), QString(255, u'C'));
    EXPECT_EQ(f.text(154), QString(260, u'L')) << "laterality whole";
    EXPECT_EQ(f.text(164), QString(255, u'R'));
    EXPECT_EQ(f.text(174), QString(260, u'V')) << "an RVS code of slots 1 to 9 whole";
    EXPECT_EQ(state.diagnosisCount, 4);
}

// The diagnosis line reads as the medical records write a final diagnosis.
TEST(Form2DiagnosisLine, DiagnosesJoinedWithASemicolonThenCut)
{
    // Blanks around a diagnosis are trimmed, and a text that is empty or nothing but blanks adds
    // no separator. An empty list gives an empty line.
    const struct {
        QStringList diagnoses;
        QString line;
    } cases[] = {
        {{}, QString()},
        {{QStringLiteral("CHOLELITHIASIS")}, QStringLiteral("CHOLELITHIASIS")},
        {{QStringLiteral("CHOLELITHIASIS"), QStringLiteral("ACUTE GASTROENTERITIS")},
         QStringLiteral("CHOLELITHIASIS; ACUTE GASTROENTERITIS")},
        {{QStringLiteral(" DENGUE FEVER "), QString(), QStringLiteral("  "), QStringLiteral("ANEMIA")},
         QStringLiteral("DENGUE FEVER; ANEMIA")},
        {{QString(254, u'A'), QStringLiteral("B")}, QString(254, u'A') + u';'},
        {{QString(300, u'A')}, QString(255, u'A')},
    };
    // The cut comes after joining and ignores where it falls: 254 letters, the separator and "B"
    // make 257 characters, and at 255 the line ends with a bare semicolon.
    for (const auto &c : cases)
        EXPECT_EQ(diagnosisLine(c.diagnoses), c.line) << c.diagnoses.join(u'|').toStdString();
}

// Every schedule's form prints the line so: old, New and All Case Rates.
TEST_P(Form2FillTest, EverySchedulesDiagnosisLineSeparatesTheDiagnoses)
{
    int n = 0;
    // One admission date in each period, so a change to the line made for one schedule's form
    // alone would fail for the others.
    for (const QDate &admitted : {QDate(2008, 6, 1), QDate(2010, 6, 1), QDate(2015, 6, 1)}) {
        SCOPED_TRACE(admitted.year());
        ClaimSetup setup = admittedOn(admitted, QString::number(7100 + ++n));
        setup.diagnoses = {QStringLiteral("CHOLELITHIASIS"), QStringLiteral("ACUTE GASTROENTERITIS")};
        EXPECT_EQ(fill(setup).text(51), QStringLiteral("CHOLELITHIASIS; ACUTE GASTROENTERITIS"));
    }
}

TEST_P(Form2FillTest, SlotsBeyondTheCountAreEmptyAfterABiggerClaim)
{
    // The bigger claim has to be filled first. In the other order nothing would be left in the
    // state for the smaller claim to show by mistake.
    ClaimSetup twelve = admittedOn(QDate(2015, 6, 1), QStringLiteral("6001"));
    // A ClaimSetup comes with a diagnosis of its own, which would otherwise stand before DX1 and
    // shift the numbering.
    twelve.diagnoses.clear();
    for (int k = 1; k <= 12; ++k)
        twelve.diagnoses << QStringLiteral("DX%1").arg(k);
    ClaimSetup three = admittedOn(QDate(2015, 6, 1), QStringLiteral("6002"));
    three.diagnoses = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    addClaim(twelve);
    addClaim(three);
    // Limited to the bigger claim, so a laterality or RVS code seen on the smaller one can only be
    // a leftover.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDiagnosis SET Laterality = 'L', RVSCode = 'R1' WHERE IDNum = '6001'"));
    const RecordedFields big = refill(QStringLiteral("6001"));
    EXPECT_EQ(big.text(197), QStringLiteral("DX8"));
    EXPECT_EQ(big.text(203), QStringLiteral("DX10")) << "diagnosis k from 10 on at 193 + k";
    EXPECT_EQ(big.text(205), QStringLiteral("DX12"));
    EXPECT_EQ(big.text(206), QString());
    // Laterality is split in two runs: slots 1 to 10 stand at 153 + k, so slot 10 is at 163, and
    // from slot 11 on at 344 + k, so slot 11 is at 355. Slot 13, at 357, is past the twelve
    // stored.
    EXPECT_EQ(big.text(163), QStringLiteral("L")) << "laterality of slot 10";
    EXPECT_EQ(big.text(355), QStringLiteral("L")) << "laterality of slot 11";
    EXPECT_EQ(big.text(356), QStringLiteral("L"));
    EXPECT_EQ(big.text(357), QString());
    // The same print state, the smaller claim: nothing of the bigger one.
    const RecordedFields small = refill(QStringLiteral("6002"));
    // These positions held a value, or could have, for the claim with twelve. They must now be
    // written as empty text, since a template filled again would otherwise keep them.
    for (int p : {78, 87, 197, 205, 234, 163, 184, 356, 266, 296, 326})
        EXPECT_EQ(small.text(p), QString()) << p;
    // The arrays in the state are numbered from 1, slot k for diagnosis k. Slots above the third
    // are checked up to the last, 40, because the bigger claim had filled them up to 12.
    for (int k = 4; k <= 40; ++k) {
        EXPECT_TRUE(state.diagnoses.description[static_cast<size_t>(k)].isEmpty()) << k;
        EXPECT_TRUE(state.diagnoses.laterality[static_cast<size_t>(k)].isEmpty()) << k;
    }
    // Every detail position is set once, whatever the count.
    for (int p = 154; p <= 193; ++p)
        EXPECT_EQ(small.timesSet(p), 1) << p;
    // With the loop above this makes 40 + 120 detail positions. Empty slots are written too, and
    // none is cleared first and then set again.
    for (int p = 265; p <= 384; ++p)
        EXPECT_EQ(small.timesSet(p), 1) << p;
}

TEST_P(Form2FillTest, MoreThanFortyDiagnosesCountButFillFortySlots)
{
    // One more than the form can hold. The count prints 41, while the last filled slot is 40: its
    // text at 193 + 40 = 233 and its code at 224 + 40 = 264. The 41st must not write past the
    // slots.
    ClaimSetup setup = admittedOn(QDate(2015, 6, 1));
    setup.diagnoses.clear();
    for (int k = 1; k <= 41; ++k)
        setup.diagnoses << QStringLiteral("D%1").arg(k);
    const RecordedFields f = fill(setup);
    EXPECT_EQ(f.at(91), QVariant(41));
    EXPECT_EQ(state.diagnosisCount, 41);
    EXPECT_EQ(f.text(233), QStringLiteral("D40"));
    EXPECT_EQ(f.text(264), QStringLiteral("J49"));
}

// Diagnoses stored without a number, beside one numbered 0: each prints
// its own details, in one order on both engines (by number, then those
// without one as they were stored), and the pages run to the last of them.
TEST_P(Form2FillTest, EachDiagnosisPrintsItsOwnDetailsInOneOrder)
{
    ClaimSetup setup = admittedOn(QDate(2015, 6, 1));
    // No diagnoses from the setup, as the rows are inserted by hand below to control their numbers
    // and the order they are stored in.
    setup.diagnoses = {};
    addClaim(setup);
    // The order of this list is the order of storing. The rows without a number have no other
    // order than that, so moving them changes the expected result. A null side is stored as NULL,
    // not as empty text.
    const struct {
        QVariant id;
        const char *text, *side, *rvs;
    } stored[] = {{0, "ZERO DX", "L", "R0"},
                  {QVariant(), "NULL DX ONE", "R", "RN1"},
                  {3, "THREE DX", "B", "R3"},
                  {QVariant(), "NULL DX TWO", nullptr, "RN2"}};
    for (const auto &d : stored)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, Laterality, "
                                    "RVSCode) VALUES ('1001', ?, ?, ?, ?)"),
                     {d.id, QString::fromLatin1(d.text), d.side ? QVariant(QString::fromLatin1(d.side)) : QVariant(),
                      QString::fromLatin1(d.rvs)});
    refill(setup.idNum);
    // Text, laterality and RVS code are joined into one string for each slot, so a detail taken
    // from another diagnosis shows at once, as "NULL DX ONE/L/R0" would.
    QStringList printed;
    for (size_t k = 1; k <= 4; ++k)
        printed << QStringLiteral("%1/%2/%3").arg(state.diagnoses.description[k], state.diagnoses.laterality[k],
                                                  state.diagnoses.rvsCode[k]);
    // Number 0 counts as a number and sorts first, 3 follows, and the two without a number close
    // the list. The last one's missing laterality leaves nothing between its slashes.
    EXPECT_EQ(printed, (QStringList{"ZERO DX/L/R0", "THREE DX/B/R3", "NULL DX ONE/R/RN1", "NULL DX TWO//RN2"}));
    EXPECT_EQ(state.diagnosisCount, 4);
    // The page count comes back as text. The two results here fit four diagnoses to a page: 4 need
    // one page, and 9 need three, the last with a single diagnosis.
    EXPECT_EQ(GetDiagnosisPageCount(db(), setup.idNum), QStringLiteral("1"));
    // Five more numbered, 4 to 8: nine in all, on three pages with the two
    // without a number last.
    for (int n = 4; n <= 8; ++n)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) VALUES ('1001', ?, ?)"),
                     {n, QStringLiteral("DX %1").arg(n)});
    EXPECT_EQ(GetDiagnosisPageCount(db(), setup.idNum), QStringLiteral("3"));
}

TEST_P(Form2FillTest, WithoutDetailsTheFillEndsAfterTheJoinedDiagnoses)
{
    ClaimSetup setup = admittedOn(QDate(2015, 6, 1));
    setup.diagnoses = {QStringLiteral("A"), QStringLiteral("B")};
    addClaim(setup);
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET FirstICDRVS = 'J18.9', SecondICDRVS = ''"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedDiagnosis SET Laterality = 'B' WHERE DiagID = 2"));
    // The third argument turns the details off. The diagnoses are still read, since the joined
    // line at 51 needs them.
    const RecordedFields f = refill(setup.idNum, QStringLiteral("DEMO"), false);
    EXPECT_EQ(f.text(51), QStringLiteral("A; B"));
    // Goes through the log of writes instead of a list of positions, so a later position added to
    // the fill by mistake is caught without naming it.
    for (const auto &w : f.writes)
        EXPECT_LE(w.first, 51) << w.first;
    // The count, the slots and the case-rate codes have to be loaded although the form shows none
    // of them; whoever uses the state after a short fill still finds this claim's values.
    EXPECT_EQ(state.diagnosisCount, 2);
    EXPECT_EQ(state.diagnoses.laterality[2], QStringLiteral("B")) << "the slots are still loaded";
    EXPECT_EQ(state.firstICDRVS, QStringLiteral("J18.9"));
}

TEST_P(Form2FillTest, ChargesTotalsAndTheTotalDeduction)
{
    const RecordedFields f = fill(admittedOn(QDate(2015, 6, 1)));
    // The amounts come from the charges the fixture stores with a claim; the other tests of totals
    // start from the same 6,450.00 and 3,300.00.
    EXPECT_EQ(f.text(30), QStringLiteral("1,000.00"));
    EXPECT_EQ(f.text(34), QStringLiteral("50.00"));
    EXPECT_EQ(f.text(45), QStringLiteral("6,450.00"));
    EXPECT_EQ(f.text(35), QStringLiteral("600.00"));
    EXPECT_EQ(f.text(46), QStringLiteral("3,300.00")) << "no package: the hospital claim's total";
    EXPECT_EQ(f.text(43), QStringLiteral("400.00"));
    // 6,450.00 of actual charges less the 3,300.00 claimed leaves 3,150.00. The state keeps the
    // same amount as a number for later use.
    EXPECT_EQ(f.text(47), QStringLiteral("3,150.00"));
    EXPECT_DOUBLE_EQ(state.totalDeduction, 3150.0);
}

TEST_P(Form2FillTest, ActualChargesTotalBySite)
{
    // The setting alone does not change a total. The claim's own isCashMeds flag, the site and the
    // period must agree as well, which the WQT cases take apart.
    globals().settings.isAllowCashMeds = true;
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status) "
                                "VALUES ('12', 'PNEUMONIA', 8000, 2500, 1)"));
    // Each total starts from 6,450. ZUNTA and TXAV add the fee of 1,000 when there is a package;
    // YIR adds the 'MD' line of 300 too, giving 7,750. GRIPAX takes off 15 and 5 for a maternity
    // package, giving 6,430. DEMO ignores all three flags.
    struct Case {
        const char *site;
        QDate admitted;
        bool cashMeds, package, maternity;
        const char *total;
    } cases[] = {
        {"DEMO", QDate(2015, 6, 1), true, true, true, "6,450.00"},
        {"WQT", QDate(2015, 6, 1), true, false, false, "6,400.00"},  // outside purchases left out
        {"WQT", QDate(2008, 6, 1), true, false, false, "6,450.00"},  // not on the old forms
        {"WQT", QDate(2015, 6, 1), false, false, false, "6,450.00"},
        {"ZUNTA", QDate(2015, 6, 1), false, true, false, "7,450.00"}, // plus the doctors' fees
        {"TXAV", QDate(2015, 6, 1), false, true, false, "7,450.00"},
        {"ZUNTA", QDate(2015, 6, 1), false, false, false, "6,450.00"},
        {"YIR", QDate(2015, 6, 1), false, true, false, "7,750.00"},   // plus the fees and the 'MD' lines
        {"YIR", QDate(2015, 6, 1), false, false, false, "6,450.00"},
        {"GRIPAX", QDate(2015, 6, 1), false, false, true, "6,430.00"}, // less the purchases outside
    };
    int n = 0;
    for (const Case &c : cases) {
        ClaimSetup setup = admittedOn(c.admitted, QString::number(7000 + ++n));
        // Package "1" stands for no package here: position 46 then shows the hospital claim's
        // total and not the 8,000 of package 12.
        setup.packageId = c.package ? QStringLiteral("12") : QStringLiteral("1");
        addClaim(setup);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isCashMeds = ? WHERE IDNum = ?"), {c.cashMeds ? 1 : 0, setup.idNum});
        // 15 and 5 are chosen so that their sum of 20 cannot be mistaken for the 50 that WQT
        // leaves out.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET DrugsOutside = 15, LabOutside = 5 WHERE IDNum = ?"), {setup.idNum});
        // The fee and the 'MD' line are stored for each case, also where the site must not add
        // them, so an addition at the wrong site shows in the total.
        addDoctor(setup.idNum, QStringLiteral("P"), 1, QStringLiteral("D1"), 1000, 400, 600);
        db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                    "VALUES (?, 'MD', 'D1', 1, 300)"),
                     {setup.idNum});
        FillContext ctx = context(QLatin1String(c.site));
        ctx.maternityPackage = c.maternity;
        // The site argument stays empty because the context already carries it, together with the
        // maternity flag that refill could not set by itself.
        const RecordedFields f = refill(setup.idNum, {}, true, false, &ctx);
        EXPECT_EQ(f.text(45), QLatin1String(c.total)) << c.site << " " << n;
        EXPECT_EQ(f.text(46), c.package ? QStringLiteral("8,000.00") : QStringLiteral("3,300.00")) << c.site;
        // TXAV leaves position 40 unwritten in this period, though the older layout does print it
        // there.
        EXPECT_EQ(f.has(40), QLatin1String(c.site) != QLatin1String("TXAV")) << c.site;
        EXPECT_EQ(f.at(93), QVariant(c.cashMeds)) << "a truth value";
    }
}

TEST_P(Form2FillTest, APackageWithoutAnActiveRowPrintsZeroNotTheLastClaimsAmount)
{
    // Package 13 has an amount but a Status of 0. It must print as 0.00, neither its own 9,000 nor
    // the 8,000 left in the state.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status) "
                                "VALUES ('12', 'A', 8000, 2500, 1), ('13', 'B', 9000, 100, 0)"));
    ClaimSetup first = admittedOn(QDate(2010, 6, 1), QStringLiteral("8001"));
    first.packageId = QStringLiteral("12");
    ClaimSetup second = admittedOn(QDate(2010, 6, 1), QStringLiteral("8002"));
    second.packageId = QStringLiteral("13");
    // This fill puts 8,000 and 2,500 into the state, and the second must clear both. The fee part
    // is not printed at 46, so it is checked in the state.
    EXPECT_EQ(fill(first, QStringLiteral("TXAV")).text(46), QStringLiteral("8,000.00"));
    EXPECT_DOUBLE_EQ(state.packagePF, 2500);
    EXPECT_EQ(fill(second, QStringLiteral("TXAV")).text(46), QStringLiteral("0.00"));
    EXPECT_DOUBLE_EQ(state.packageAmount, 0);
    EXPECT_DOUBLE_EQ(state.packagePF, 0);
    // Case-rate codes of a claim without a header are none, not the last claim's.
    const modTemp::CaseRateCodes none = modTemp::LoadCaseRateCodes(db(), QStringLiteral("9999"));
    EXPECT_EQ(none.first, QString());
    EXPECT_EQ(none.second, QString());
}

TEST_P(Form2FillTest, TheOlderLayoutOfTXAVNetsHMOSharesAndDiscounts)
{
    // Ties the revenue codes to categories: 'RA' to category 1 and 'PH' to category 2. Through
    // these the HMO share and the discount below reach the rows of the form they are netted from.
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, LocationID, PHICCategory) "
                                "VALUES ('RA', 'L1', '1'), ('PH', 'L2', '2')"));
    ClaimSetup setup = admittedOn(QDate(2008, 6, 1), QStringLiteral("9001"));
    setup.diagnoses.clear();
    // Fifteen diagnoses, one more than this layout prints, so that its end can be checked.
    for (int k = 1; k <= 15; ++k)
        setup.diagnoses << QStringLiteral("D%1").arg(k);
    addClaim(setup);
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, RevenueID, ItemID, HMO) "
                                "VALUES ('9001', 'RA', 'W', 100)"));
    // A discount is a bill line with a negative amount. It prints as a positive 900.00 at 116 and
    // is then taken off its row.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                "VALUES ('9001', 'PH', 'X', 1, -900)"));
    const RecordedFields f = refill(setup.idNum, QStringLiteral("TXAV"));
    EXPECT_EQ(f.text(110), QStringLiteral("100.00"));
    EXPECT_EQ(f.text(114), QStringLiteral("100.00"));
    EXPECT_EQ(f.text(116), QStringLiteral("900.00"));
    EXPECT_EQ(f.text(119), QStringLiteral("900.00"));
    EXPECT_EQ(f.text(40), QStringLiteral("300.00"));
    // The result may fall below zero and is printed with its sign. Holding it at zero would break
    // the sum at 47.
    EXPECT_EQ(f.text(41), QStringLiteral("-100.00")) << "a discount above the row's claim";
    EXPECT_EQ(f.text(44), QStringLiteral("50.00"));
    // The gross 3,150.00 less the HMO's 100 and the discount of 900. The netted figure goes to the
    // form alone; the state keeps the gross one.
    EXPECT_EQ(f.text(47), QStringLiteral("2,150.00"));
    EXPECT_DOUBLE_EQ(state.totalDeduction, 3150.0) << "the gross total still goes on";
    // The same numbering as on the newer forms: diagnosis 14 at 193 + 14 = 207 and its code at 224
    // + 14 = 238. The fifteenth would be at 208.
    EXPECT_EQ(f.text(207), QStringLiteral("D14"));
    EXPECT_EQ(f.text(238), QStringLiteral("J23"));
    EXPECT_FALSE(f.has(208)) << "the older layout stops at diagnosis 14";
    EXPECT_FALSE(f.has(95));
    EXPECT_FALSE(f.has(154));
    // With the details off nothing of it is set, and 40 to 44 and 47 never.
    const RecordedFields brief = refill(setup.idNum, QStringLiteral("TXAV"), false);
    for (int p : {40, 44, 47, 110, 119})
        EXPECT_FALSE(brief.has(p)) << p;
}

TEST_P(Form2FillTest, ZORBTagsOnNewScheduleForms)
{
    ClaimSetup setup = admittedOn(QDate(2010, 6, 1), QStringLiteral("9101B"));
    addClaim(setup);
    // One number is filled and the other is empty text, not NULL, so that an empty string has to
    // be read as no number.
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET HemoNum = 'HD-7', ERNum = '' WHERE IDNum = '9101B'"));
    // The charges go into the out-patient bill, since the claim is a visit; the in-patient tests
    // use tbBillDailyBill instead.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Quantity, Amount) "
                                "VALUES ('9101B', 'EC', 'E1', 1, 500), ('9101B', 'LB', '1938', 2, 800)"));
    db().execute(QStringLiteral("INSERT INTO Build_File.tbCoLabExam (LabExamID, Kelmundo) VALUES ('1938', '2')"));
    FillContext ctx = context(QStringLiteral("ZORB"));
    // The payment texts and the dates are not looked up. They pass from the context to positions
    // 111, 112 and 118 unchanged, so a caller must have set them before the fill.
    ctx.payService = QStringLiteral("Service");
    ctx.payTo = QStringLiteral("Pay to the Chief");
    ctx.transDates = QStringLiteral("06/01/2010");
    // The last flag is hideDoctor, which comes out as the truth value at position 119.
    const RecordedFields f = refill(setup.idNum, {}, true, true, &ctx);
    EXPECT_EQ(f.text(111), QStringLiteral("Service"));
    EXPECT_EQ(f.text(112), QStringLiteral("Pay to the Chief"));
    EXPECT_EQ(f.at(113), QVariant(true));
    EXPECT_EQ(f.text(114), QStringLiteral("BLOOD COMPONENT"));
    EXPECT_EQ(f.text(115), QString());
    EXPECT_EQ(f.at(117), QVariant(true));
    EXPECT_EQ(f.text(118), QStringLiteral("06/01/2010"));
    EXPECT_EQ(f.at(119), QVariant(true)) << "hide doctor";
    EXPECT_EQ(f.text(120), QStringLiteral("( session/s)")) << "no issue qualifies";
    EXPECT_EQ(f.text(121), QStringLiteral("(2 bag/s)"));
    EXPECT_EQ(f.at(108), QVariant(false));
    // Elsewhere no tag is set.
    const RecordedFields demo = refill(setup.idNum);
    EXPECT_FALSE(demo.has(111));
    EXPECT_FALSE(demo.has(119));
}

TEST_P(Form2FillTest, SignatoryOfTheUsersAccountAndMembershipAtZUNTA)
{
    // Replaces the signatory's name with that of the user's account. The title at position 50 does
    // not follow the account and stays as in the first test.
    globals().settings.isAllowSignatoryUserAccount = true;
    const RecordedFields f = fill(admittedOn(QDate(2008, 6, 1)), QStringLiteral("ZUNTA"));
    EXPECT_EQ(f.text(48), QStringLiteral("Clara Dizon"));
    EXPECT_EQ(f.text(50), QStringLiteral("Medical Director"));
    EXPECT_FALSE(f.has(92)) << "ZUNTA prints no membership on the old forms";
}

TEST_P(Form2FillTest, AFailureStopsTheFillWhereItHappened)
{
    RecordedFields shortForm(60); // a template without the diagnosis positions
    addClaim(admittedOn(QDate(2015, 6, 1)));
    const ClaimRecord &claim = load(QStringLiteral("1001"));
    // FillForm2 is called directly because refill returns its form by value: when the fill throws,
    // that form would be lost, and the positions written before the failure could not be looked
    // at.
    EXPECT_THROW(FillForm2(context(), shortForm, state, claim, true, false), std::runtime_error);
    EXPECT_TRUE(shortForm.has(51)) << "what was set before stays";
    // 52 would fit in a form of 60 positions. It is missing because the fill writes the first
    // diagnoses, which lie above 60, before it and stops there without going on.
    EXPECT_FALSE(shortForm.has(52));
    // An admission that is not found is no date.
    db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient"));
    RecordedFields f;
    // The claim was loaded before its admission row was deleted, so the exception comes from the
    // fill itself. The new form has its full size, which rules out a missing position as the
    // cause.
    EXPECT_THROW(FillForm2(context(), f, state, claim, true, false), std::runtime_error);
}

TEST_P(Form2FillTest, LookupsWithAndWithoutRows)
{
    const QString key = QStringLiteral("1001");
    // From here to the package of number 77 the tables hold nothing for the key. Each lookup has
    // to answer with a zero, an empty text or false, not fail on an empty result.
    EXPECT_DOUBLE_EQ(modTemp::GetActualPFTotal(db(), key), 0);
    EXPECT_DOUBLE_EQ(modTemp::GetPFTotalWithMD(db(), key), 0) << "no doctors and no 'MD' lines count 0";
    EXPECT_EQ(modTemp::GetPatientDays(db(), key), 0);
    EXPECT_EQ(modTemp::GetRoomClass(db(), key), QString());
    EXPECT_EQ(modTemp::GetBloodComponentTag(db(), key), QString());
    EXPECT_FALSE(modTemp::HasEAECCharges(db(), key));
    // With nothing to count the number is left out of the text altogether, not written as 0.
    EXPECT_EQ(modTemp::GetHemoSessions(db(), key), QStringLiteral("( session/s)"));
    const modTemp::PackageRates none = modTemp::LoadPackageRates(db(), QStringLiteral("77"));
    EXPECT_DOUBLE_EQ(none.amount, 0);

    addClaim(ClaimSetup{});
    addDoctor(key, QStringLiteral("P"), 1, QStringLiteral("D1"), 1000, 400, 600);
    addDoctor(key, QStringLiteral("S"), 1, QStringLiteral("D2"), 2500, 1000, 1500);
    // One insert serves several lookups: the 'RA' lines for the room class, the 'MD' line of 250
    // for the fee total, 'EA' for the charge flag and the 'LB' item for the blood component tag.
    db().execute(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Quantity, Amount) VALUES "
                                "('1001', 'RA', 'SEMI', 2, 3600), ('1001', 'RA', 'WARD', 1, 900), "
                                "('1001', 'MD', 'D1', 1, 250), ('1001', 'EA', 'X', 1, 10), ('1001', 'LB', '229', 1, 5)"));
    // The sessions come to 3. Neither row of 5 can be in that sum, so the reference starting with
    // "OR" and the row with a package id stay out. RS1's 2 is needed, together with just one of
    // the two rows of quantity 1.
    db().execute(QStringLiteral("INSERT INTO Inventory.TBINVSTOCKCARD (IDNUM, RefNum, RevenueID, LocationID, packageid, quantity, Status) "
                                "VALUES ('1001', 'RS1', 'KS', '', NULL, 2, NULL), ('1001', 'OR1', 'KS', '', NULL, 5, NULL), "
                                "('1001', 'RS2', 'KS', '', 'P1', 5, NULL), ('1001', 'RS3', 'XX', 'LOC', NULL, 1, ''), "
                                "('1001', 'RS4', 'KS', '', NULL, 1, 'C')"));
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoRevenueCode (RevenueID, LocationID) VALUES ('KS', 'LOC')"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET PatientDays = 4"));
    EXPECT_DOUBLE_EQ(modTemp::GetActualPFTotal(db(), key), 3500);
    // The fees of 1000 and 2500 plus the 'MD' line of 250. The blank added to the key below leads
    // to the other bill, which has no such line, so 3500 remains.
    EXPECT_DOUBLE_EQ(modTemp::GetPFTotalWithMD(db(), key), 3750);
    // A key with a trailing blank reads the out-patient bill.
    EXPECT_DOUBLE_EQ(modTemp::GetPFTotalWithMD(db(), QStringLiteral("1001 ")), 3500);
    EXPECT_EQ(modTemp::GetRoomClass(db(), key), QStringLiteral("SEMI"));
    EXPECT_EQ(modTemp::GetPatientDays(db(), key), 4);
    EXPECT_TRUE(modTemp::HasEAECCharges(db(), key));
    EXPECT_EQ(modTemp::GetBloodComponentTag(db(), key), QStringLiteral("BLOOD COMPONENT"));
    EXPECT_EQ(modTemp::GetHemoSessions(db(), key), QStringLiteral("(3 session/s)"));
}

// Runs the parameterised cases on the two engines. The plain TEST of the diagnosis line above is
// not part of this and runs once, as it needs no database.
CLAIMSDESK_ON_BOTH_ENGINES(Form2FillTest);

} // namespace
