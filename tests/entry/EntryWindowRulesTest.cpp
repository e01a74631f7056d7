// The entry window's decisions without a screen: the opening's switches by
// phase, settings, site and kind of key; the PBEF answer's loads; the grids'
// layouts; the days; the saved discharge; the refusals of Save in their
// order; the codes it writes; the form types and values of the print.
#include "common/Sites.h"
#include "entry/ClaimLoad.h"
#include "entry/ClaimPrint.h"
#include "entry/ClaimSave.h"
#include "entry/EntryOpening.h"
#include "tests/entry/EntryFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

// Each row changes few inputs, so the columns can be read against each other. The phase swaps the
// print button for the check button and the tracking label, and disables the tracking box. The end
// of the key decides the room row: B and D lock it, and B alone also enables the discharge
// pickers. A blank after the B changes nothing, as the row with "2002B " shows.
TEST(EntryOpening, SwitchesByPhaseSettingsSiteAndKey)
{
    const struct {
        const char *key;
        const char *site;
        bool phase1_2;
        bool cashMeds;
        // print button, check button and tracking label shown, tracking box enabled,
        // cash meds shown, PTB top, transmittal frame, pay frames, discharge pickers, room row locked
        bool print, check, tracking, trackingEnabled, cash;
        // The options move with the cash meds box: 0 while it is shown, 370 in the one row where
        // the setting hides it.
        int ptbTop;
        // The two frames depend on site and key together: 2002B shows the transmittal frame at KSV
        // and the pay frames at ZORB, while admission 1001 shows neither.
        bool trans, pay, discharge, roomLocked;
    } cases[] = {
        {"1001", "GRIPAX", false, true, true, false, false, true, true, 0, false, false, false, false},
        {"1001", "GRIPAX", true, true, false, true, true, false, true, 0, false, false, false, false},
        {"1001", "GRIPAX", false, false, true, false, false, true, false, 370, false, false, false, false},
        {"2002B", "KSV", false, true, true, false, false, true, true, 0, true, false, true, true},
        {"2002B ", "ZORB", false, true, true, false, false, true, true, 0, false, true, true, true},
        {"900001D", "ZORB", false, true, true, false, false, true, true, 0, false, true, false, true},
        {"1001", "ksv", false, true, true, false, false, true, true, 0, false, false, false, false},
    };
    for (const auto &c : cases) {
        // The inputs are given by position: key, site, phase, cash meds. The last two are both
        // bool, so swapping them would still compile.
        const OpeningSwitches s =
            openingSwitches({QString::fromLatin1(c.key), QString::fromLatin1(c.site), c.phase1_2, c.cashMeds});
        const std::string what = std::string(c.key) + " at " + c.site;
        EXPECT_EQ(s.cmdPrintClaimVisible, c.print) << what;
        EXPECT_EQ(s.cmdChkMDRVisible, c.check) << what;
        EXPECT_EQ(s.lblTrackingNumberVisible, c.tracking) << what;
        // Expected true whatever the inputs, so the table has no column for it; only whether the
        // box is enabled varies.
        EXPECT_TRUE(s.trackingNumberChecked) << what;
        EXPECT_EQ(s.trackingNumberEnabled, c.trackingEnabled) << what;
        EXPECT_EQ(s.chkCashMedsVisible, c.cash) << what;
        EXPECT_EQ(s.ptbOptionsTop, c.ptbTop) << what;
        EXPECT_EQ(s.fraTransVisible, c.trans) << what;
        EXPECT_EQ(s.payFramesVisible, c.pay) << what;
        EXPECT_EQ(s.dischargePickersEnabled, c.discharge) << what;
        EXPECT_EQ(s.roomAndBoardLocked, c.roomLocked) << what;
    }
}

// The site decides which loads there are, and the date whether they happen: from the starting day
// YUF has both, HOVEK only the later one and GRIPAX neither.
TEST(EntryOpening, PbefLoadsBySiteAndDate)
{
    const QDateTime from = on(2014, 6, 1);
    const struct {
        const char *site;
        // The times near midnight show that days are compared. An admission on 31 May 2014 at
        // 23:59 misses the start by a minute and gets no load, while one at 23:59 on 1 June gets
        // both.
        QDateTime admitted;
        bool before, after;
    } cases[] = {
        {"YUF", on(2014, 6, 1, 23, 59), true, true}, // the date itself, whatever the time
        {"YUF", on(2014, 5, 31, 23, 59), false, false},
        {"HOVEK", on(2015, 1, 1), false, true},
        {"HOVEK", on(2014, 5, 31), false, false},
        {"GRIPAX", on(2015, 1, 1), false, false},
    };
    for (const auto &c : cases) {
        const PbefLoads loads = pbefLoads(QString::fromLatin1(c.site), c.admitted, from);
        EXPECT_EQ(loads.before, c.before) << c.site;
        EXPECT_EQ(loads.after, c.after) << c.site;
        // pbefApplies must give the same answer as the later load in each row, so a change to one
        // rule without the other fails here.
        EXPECT_EQ(pbefApplies(QString::fromLatin1(c.site), c.admitted, from), c.after) << c.site;
    }
}

TEST(EntryOpening, GridsDaysTabsAndTotalCaption)
{
    // The row count exceeds the captions: 30 rows but only 25 numbered captions, so code that
    // walks the rows must not index the captions by the same range.
    const GridLayout dx = diagnosisGridLayout(entryRules(EntryWindow::AllCaseRates), 14500);
    EXPECT_EQ(dx.rows, 30);
    EXPECT_EQ(dx.cols, 9);
    EXPECT_EQ(dx.rowCaptions.size(), 25);
    EXPECT_EQ(dx.rowCaptions.back(), QStringLiteral("25"));
    // Of the nine columns the last three are locked; the first six stay open to typing.
    EXPECT_EQ(dx.colLocked, (std::vector<bool>{false, false, false, false, false, false, true, true, true}));
    EXPECT_EQ(dx.colMaxLength[1], 250);
    // The New schedule's: text and code, the text as wide as the grid but 2100.
    const GridLayout three = diagnosisGridLayout(entryRules(EntryWindow::NewSchedule), 14500);
    EXPECT_EQ(three.rows, 30);
    EXPECT_EQ(three.cols, 3);
    EXPECT_EQ(three.formatString, QStringLiteral("<No. |<Final Diagnosis |<ICD-10 Code"));
    // For a width of 14500 the text column gets 14500 - 2100 = 12400. With 500 and 1500 beside it
    // the columns take 14400, which leaves 100 of the grid's width free.
    EXPECT_EQ(three.colWidths, (std::vector<int>{500, 12400, 1500}));
    EXPECT_EQ(three.colMaxLength, (std::vector<int>{0, 250, 20}));
    // The direct-filing window's five rows take a diagnosis of 100 characters.
    const GridLayout direct = diagnosisGridLayout(entryRules(EntryWindow::DirectFiling), 14500);
    // The count includes the heading row: one heading and five diagnoses make 6.
    EXPECT_EQ(direct.rows, 6);
    EXPECT_EQ(direct.colMaxLength, (std::vector<int>{0, 100, 20}));
    EXPECT_EQ(three.rowCaptions, dx.rowCaptions);

    const GridLayout admission = chargesGridLayout(10000, 1200, QStringLiteral("1001"));
    // The caption column is 4 * 1200 - 175 = 4625 wide. The 1429 of the others agrees with a
    // seventh of 10000, 1428.57, rounded to the nearest; integer division would give 1428 and fail
    // here. The first amount column is 50 wider.
    EXPECT_EQ(admission.colWidths, (std::vector<int>{4 * 1200 - 175, 1429 + 50, 1429, 1429}));
    EXPECT_EQ(admission.lockedRows, (std::vector<int>{6}));
    EXPECT_EQ(admission.rowCaptions.at(4),
              QStringLiteral("e. Meds bought & Lab performed outside hosp. during conf'nt"));
    // Row 6 is locked for each of these keys, row 1 only for those ending in B or D, the same keys
    // that lock room and board in the opening's switches.
    EXPECT_EQ(chargesGridLayout(10000, 1200, QStringLiteral("2002B")).lockedRows, (std::vector<int>{1, 6}));
    EXPECT_EQ(chargesGridLayout(10000, 1200, QStringLiteral("900001D")).lockedRows, (std::vector<int>{1, 6}));

    // Only an empty or all-blank text counts as missing. A zero is an answer, and blanks around a
    // number do no harm.
    for (const auto &[text, missing] : std::vector<std::pair<const char *, bool>>{
             {"", true}, {"   ", true}, {" 5", false}, {"0", false}, {"12 ", false}})
        EXPECT_EQ(daysMissing(QString::fromLatin1(text)), missing) << "'" << text << "'";
    // Calendar days are counted, not elapsed hours: from 1 March 08:00 to 5 March 07:00 is an hour
    // short of four days yet gives 4, and the twenty minutes across midnight below give 1.
    EXPECT_EQ(confinementDays(on(2024, 3, 1, 8), on(2024, 3, 5, 7)), 4);
    EXPECT_EQ(confinementDays(on(2024, 3, 1, 23, 50), on(2024, 3, 2, 0, 10)), 1);

    EXPECT_EQ(tabFocusControl(0), QStringLiteral("txtMemNumber"));
    EXPECT_EQ(tabFocusControl(3), QStringLiteral("geDoctors"));
    // A tab without a control to focus gives an empty name, so a caller has to allow for finding
    // no control.
    EXPECT_EQ(tabFocusControl(4), QString());

    EXPECT_EQ(chargesTotalCaption(QStringLiteral("KSV"), QStringLiteral("1")), QStringLiteral("TOTAL"));
    EXPECT_EQ(chargesTotalCaption(QStringLiteral("KSV"), QStringLiteral("1 ")), QStringLiteral("TOTAL"))
        << "no package, stored with a blank";
    // Site and package both matter: package 37 changes the caption at QUMBA but not at GRIPAX.
    EXPECT_EQ(chargesTotalCaption(QStringLiteral("QUMBA"), QStringLiteral("37")), QStringLiteral("Benefit Package"));
    EXPECT_EQ(chargesTotalCaption(QStringLiteral("GRIPAX"), QStringLiteral("37")), QStringLiteral("TOTAL"));
}

// The saved date is weighed against the hospital's. With neither, or only the 1/1/1900 that stands
// for no date, the pickers take the present. When both exist and differ, the hospital's wins
// unless the site keeps the saved one. A saved date without a hospital discharge is kept.
TEST(ClaimLoadRules, SavedDischargeInItsThreeBranches)
{
    const QDateTime admitted = on(2024, 3, 1, 8);
    const QDateTime now = on(2024, 3, 9, 14, 30, 5);
    const QString saved = QStringLiteral("3/5/2024 10:00:00 AM");
    const QString hospital = QStringLiteral("3/6/2024 9:00:00 AM");
    const struct {
        const char *what;
        QString saved, hospital, site;
        bool set;
        QDateTime date;
        // The default lets most rows leave the window out; only the old schedule's rows name
        // theirs.
        EntryWindow window = EntryWindow::AllCaseRates;
    } cases[] = {
        {"the hospital's date saved", saved, saved, "GRIPAX", true, on(2024, 3, 5, 10)},
        {"no date saved, still admitted", QStringLiteral("1/1/1900"), {}, "GRIPAX", true, on(2024, 3, 9)},
        {"nothing saved, still admitted", {}, {}, "GRIPAX", true, on(2024, 3, 9)},
        {"no date saved, discharged", QStringLiteral("1/1/1900"), hospital, "GRIPAX", true, on(2024, 3, 6, 9)},
        {"another date saved", saved, hospital, "GRIPAX", true, on(2024, 3, 6, 9)},
        {"another date saved at FYRN", saved, hospital, "FYRN", true, on(2024, 3, 5, 10)},
        {"a date saved, no discharge", saved, {}, "GRIPAX", true, on(2024, 3, 5, 10)},
        {"another date saved at QJ", saved, hospital, "QJ", true, on(2024, 3, 6, 9)},
        {"the old schedule at QJ", saved, hospital, "QJ", true, on(2024, 3, 5, 10), EntryWindow::OldSchedule},
        {"the old schedule at FYRN", saved, hospital, "FYRN", true, on(2024, 3, 5, 10), EntryWindow::OldSchedule},
        {"the old schedule elsewhere", saved, hospital, "GRIPAX", true, on(2024, 3, 6, 9), EntryWindow::OldSchedule},
        {"the old schedule, no discharge", saved, {}, "GRIPAX", true, on(2024, 3, 5, 10), EntryWindow::OldSchedule},
    };
    for (const auto &c : cases) {
        // Whether a site keeps its saved date comes from the window's own rules. At QJ, with 5
        // March 10:00 saved and 6 March 09:00 from the hospital, the All Case Rates window shows 6
        // March and the old schedule 5 March.
        const bool keeps = entryRules(c.window).savedDischargeSites.contains(c.site);
        const DischargePickers p = savedDischarge(c.saved, admitted, c.hospital, keeps, now);
        EXPECT_EQ(p.set, c.set) << c.what;
        if (!c.set)
            continue;
        EXPECT_EQ(p.dtpDcr.date(), c.date.date()) << c.what;
        // Rows that expect the present give only the day, 9 March, so their time is taken from
        // now, 14:30:05 with its seconds. The other rows carry the time they expect.
        EXPECT_EQ(p.dpDcrTime, c.date.date() == now.date() ? now.time() : c.date.time()) << c.what;
    }
}

// The New schedule's grids, doctors, slots, dates and sites are the All
// Case Rates window's; its own rules are the differences.
TEST(EntryRulesColumns, TheNewScheduleSharesTheGridsAndDoctorsOfTheAllCaseRatesWindow)
{
    const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);
    const EntryRules &newer = entryRules(EntryWindow::NewSchedule);
    EXPECT_EQ(acr.window, QStringLiteral("frmEntryACR"));
    EXPECT_EQ(newer.window, QStringLiteral("frmEntry"));
    EXPECT_EQ(newer.noDate, acr.noDate);
    EXPECT_EQ(newer.diagnosisRows, acr.diagnosisRows);
    EXPECT_EQ(newer.emptiedDiagnoses, acr.emptiedDiagnoses);
    EXPECT_EQ(newer.doctorRowCaptions, acr.doctorRowCaptions);
    EXPECT_EQ(newer.physicianSlotRows, acr.physicianSlotRows);
    EXPECT_EQ(newer.cardiologistSlotRows, acr.cardiologistSlotRows);
    // The sizes must agree before the loop, which indexes both lists by the length of one; with a
    // shorter second list it would read past the end. ASSERT stops the test where EXPECT would go
    // on.
    ASSERT_EQ(newer.recordFamilies.size(), acr.recordFamilies.size());
    for (size_t i = 0; i < acr.recordFamilies.size(); ++i) {
        EXPECT_EQ(newer.recordFamilies[i].rows, acr.recordFamilies[i].rows);
        EXPECT_EQ(newer.recordFamilies[i].emptyDateWhenAdded, acr.recordFamilies[i].emptyDateWhenAdded);
        EXPECT_EQ(newer.recordFamilies[i].dateUpdate, acr.recordFamilies[i].dateUpdate);
    }
    EXPECT_EQ(newer.historyWithCodesSite, acr.historyWithCodesSite);
    EXPECT_EQ(newer.noHistoryTextSite, acr.noHistoryTextSite);
    // The differences.
    EXPECT_FALSE(newer.visitDischargeTimeSites.contains(QStringLiteral("YIR")));
    EXPECT_TRUE(acr.visitDischargeTimeSites.contains(QStringLiteral("YIR")));
    EXPECT_FALSE(newer.admissionDischargeSites.contains(QStringLiteral("YIR")));
    // Each of these three lines demands both halves: the rule is on for the All Case Rates window
    // and off for the New schedule. Giving both windows the same setting fails, whichever it is.
    EXPECT_TRUE(acr.relationshipClearsMember && !newer.relationshipClearsMember);
    EXPECT_TRUE(acr.diagnosisDetails && !newer.diagnosisDetails);
    EXPECT_TRUE(acr.allCaseRatesPackagesOnly && !newer.allCaseRatesPackagesOnly);
}

TEST(ClaimLoadRules, SavedDoctorsStayInTheirSlots)
{
    const EntryRules &rules = entryRules(EntryWindow::AllCaseRates);
    // Numbers count from 1 within a role, and the roles' rows are interleaved in the grid: the
    // third physician is in row 9, the fourth surgeon in row 14, the first anesthesiologist in row
    // 4. Going by the order of loading instead would move a doctor whenever an earlier slot was
    // empty.
    EXPECT_EQ(savedDoctorRow(rules, DoctorFamily::Physicians, 3), 9);
    EXPECT_EQ(savedDoctorRow(rules, DoctorFamily::Surgeons, 4), 14);
    EXPECT_EQ(savedDoctorRow(rules, DoctorFamily::Anesthesiologists, 1), 4);
    // A fifth doctor of a role has no row: the fourth keeps its own.
    for (auto kind : {DoctorFamily::Physicians, DoctorFamily::Surgeons, DoctorFamily::Anesthesiologists})
        EXPECT_EQ(savedDoctorRow(rules, kind, 5), 0);
}

// A form that passes every check.
EntryForm passing()
{
    // Only the type, the member number and the admission day are filled in. The rest stays at the
    // form's defaults, so a new check that refuses a default value breaks the tests that start
    // from here.
    EntryForm f;
    f.admittingType = {QStringLiteral("S"), QStringLiteral("SSS")};
    f.claim.txtMemNumber = QStringLiteral("1905-0123-4567");
    f.claim.dtpAdm = on(2024, 3, 1);
    return f;
}

TEST(SaveChecks, TheChecksInTheirOrderWithMessagesAndRedLabels)
{
    // Three refusals share this text; the label named beside it is what tells a missing name,
    // address and reason apart.
    const QString hci = QStringLiteral("Referred HCI Informations are required.");
    const struct {
        const char *what;
        const char *site;
        // Each row spoils a passing form in its own way, so the refusal can come only from that
        // change.
        std::function<void(EntryForm &)> change;
        // Compared whole, not just by message. At QJ a missing code or description gives no
        // message, only the name of a box; elsewhere the refusal carries a message and the name of
        // a label.
        Refusal refusal;
    } cases[] = {
        {"QJ: no code", "QJ", [](EntryForm &f) { f.admittingType = {}; }, {{}, {}, false, {}, "txtMedCode"}},
        {"QJ: no description", "QJ", [](EntryForm &f) { f.admittingType.txtMedDescription.clear(); },
         {{}, {}, false, {}, "txtMedDescription"}},
        {"no code", "GRIPAX", [](EntryForm &f) { f.admittingType.txtMedCode.clear(); },
         {"Admitting Medicare/PhilHealth Type is required. It must not be blank or Non-PHIC.", {}, false, "Frame1", {}}},
        {"non-PHIC before the member number", "GRIPAX",
         [](EntryForm &f) {
             // Two faults at once: the cleared member number would be refused as well, so getting
             // the message about the type proves that the type is checked first.
             f.admittingType.txtMedCode = QStringLiteral("NN");
             f.claim.txtMemNumber.clear();
         },
         {"Admitting Medicare/PhilHealth Type is required. It must not be blank or Non-PHIC.", {}, false, "Frame1", {}}},
        {"referred without a code", "GRIPAX", [](EntryForm &f) { f.special.optReferred = 0; },
         {"Referred IHCP Accreditation Code is required.", {}, false, "Label20", {}}},
        {"transferred without the name", "GRIPAX", [](EntryForm &f) { f.special.optDisposition = 5; },
         {hci, {}, false, "lblMember(4)", {}}},
        {"transferred without the address", "GRIPAX",
         [](EntryForm &f) {
             // The name is given, so the refusal moves on from lblMember(4) to lblMember(9). An
             // address of two blanks counts as missing.
             f.special.optDisposition = 5;
             f.special.txtReferringHCI = QStringLiteral("Provincial Hospital");
             f.special.txtReferringHCIAddress = QStringLiteral("  ");
         },
         {hci, {}, false, "lblMember(9)", {}}},
        {"transferred without the reason", "GRIPAX",
         [](EntryForm &f) {
             // With name and address both present the check reaches the reason, still empty by
             // default, and names lblMember(10).
             f.special.optDisposition = 5;
             f.special.txtReferringHCI = QStringLiteral("Provincial Hospital");
             f.special.txtReferringHCIAddress = QStringLiteral("Calamba");
         },
         {hci, {}, false, "lblMember(10)", {}}},
        {"a member number of blanks", "GRIPAX", [](EntryForm &f) { f.claim.txtMemNumber = QStringLiteral("   "); },
         {"Philhealth Number is required.", {}, false, "lblMemNum", {}}},
        {"TB DOTS without its card", "GRIPAX", [](EntryForm &f) { f.special.optTBDots = 1; },
         {"NTP Card No. is required!", {}, false, "Label21", {}}},
    };
    for (const auto &c : cases) {
        // The form is built anew for each row; otherwise the changes would add up and an earlier
        // fault would hide a later one.
        EntryForm f = passing();
        c.change(f);
        const auto refused = entryRefusal(f, QString::fromLatin1(c.site));
        // Reading an empty optional is undefined, so the test stops here if the form was accepted.
        ASSERT_TRUE(refused) << c.what;
        EXPECT_EQ(*refused, c.refusal) << c.what;
    }
    // What passes: no referral code with "NO", an NTP card of blanks, the
    // description missing away from QJ.
    EntryForm f = passing();
    f.special.txtReferredIHCPAccreCode.clear();
    f.special.optTBDots = 0;
    // A single blank is enough for the card number, unlike the member number above, where three
    // blanks are refused.
    f.special.txtNTPCardNo = QStringLiteral(" ");
    f.admittingType.txtMedDescription.clear();
    EXPECT_FALSE(entryRefusal(f, QStringLiteral("GRIPAX")));

    EXPECT_FALSE(daysRefusal(true, {}));
    // This refusal names neither label nor box; it carries a title and a set flag instead, as do
    // the PBEF refusals below.
    EXPECT_EQ(*daysRefusal(false, kInvalidDays),
              (Refusal{"Unable to save. Please check (Confinement Days)!", "MESSAGE", true, {}, {}}));

    // The same day as the admission in passing(), so the refusals below also show that the
    // starting day itself is included. Moving the start one day later puts the admission before
    // it, and the question is no longer required.
    const QDateTime pbefFrom = on(2024, 3, 1);
    f = passing();
    EXPECT_EQ(*pbefRefusal(f, QStringLiteral("YUF"), pbefFrom, Operation::Save),
              (Refusal{"Unable to save. PBEF field is required!", "MESSAGE", true, {}, {}}));
    // The operation changes only the verb of the message; printing is held to the same requirement
    // as saving.
    EXPECT_EQ(pbefRefusal(f, QStringLiteral("HOVEK"), pbefFrom, Operation::Print)->message,
              QStringLiteral("Unable to print. PBEF field is required!"));
    EXPECT_FALSE(pbefRefusal(f, QStringLiteral("YUF"), pbefFrom.addDays(1), Operation::Save)); // the day before
    EXPECT_FALSE(pbefRefusal(f, QStringLiteral("GRIPAX"), pbefFrom, Operation::Save));
    // None counts as an answer, so the refusal goes away; what is refused is a form with no choice
    // made.
    f.pbef.OptNone = true;
    EXPECT_FALSE(pbefRefusal(f, QStringLiteral("YUF"), pbefFrom, Operation::Save));
}

// The dates a save stores, against the server's today: each picker pair
// read as one date and time (the date picker's own time aside), the
// admission by its day against today, the discharge by its date and time
// against the admission's, the field named by where they part.
TEST(SaveChecks, DatesThatRunBackwardsAreRefusedNamingTheField)
{
    const QDate today(2026, 12, 14);
    const struct {
        const char *what;
        // The hour inside this value must not count. One row has a discharge date carrying 23:00
        // with a time picker at 06:00, and it is refused as 06:00 against an admission at 07:00.
        QDateTime adm;
        QTime admTime;
        QDateTime dcr;
        // A default QTime is invalid rather than zero, yet it has to be read as midnight: a
        // discharge left at QTime() on the admission's day is reported as 12:00:00 AM, before
        // 07:00:00 AM.
        QTime dcrTime;
        // Where two faults meet, the text shows which is checked first: admitted on 20 December
        // and discharged on the 15th, with today the 14th, is refused for the future admission. A
        // discharge later than today is no fault by itself, as the stay from 23:00 today to 01:00
        // tomorrow shows.
        const char *refusal; // none: the dates stand
    } cases[] = {
        {"discharged as admitted", on(2026, 12, 13), QTime(7, 0), on(2026, 12, 13), QTime(7, 0), nullptr},
        {"a second before", on(2026, 12, 13), QTime(7, 0), on(2026, 12, 13), QTime(6, 59, 59),
         "The Time Discharged (06:59:59 AM) is before the Time Admitted (07:00:00 AM) of 12/13/2026; nothing was "
         "saved."},
        {"the visit's day at 12:00 AM", on(2026, 12, 13), QTime(7, 0), on(2026, 12, 13), QTime(),
         "The Time Discharged (12:00:00 AM) is before the Time Admitted (07:00:00 AM) of 12/13/2026; nothing was "
         "saved."},
        {"the date picker's own time aside", on(2026, 12, 13, 0), QTime(7, 0), on(2026, 12, 13, 23), QTime(6, 0),
         "The Time Discharged (06:00:00 AM) is before the Time Admitted (07:00:00 AM) of 12/13/2026; nothing was "
         "saved."},
        {"the next day at an earlier hour", on(2026, 12, 12), QTime(22, 0), on(2026, 12, 13), QTime(1, 0), nullptr},
        {"the day before at a later hour", on(2026, 12, 13), QTime(7, 0), on(2026, 12, 12), QTime(11, 0),
         "The Date Discharged (12/12/2026) is before the Date Admitted (12/13/2026); nothing was saved."},
        {"admitted late today, discharged later", on(2026, 12, 14), QTime(23, 0), on(2026, 12, 15), QTime(1, 0),
         nullptr},
        {"admitted tomorrow", on(2026, 12, 15), QTime(0, 0), on(2026, 12, 15), QTime(9, 0),
         "The Date Admitted (12/15/2026) is after today (12/14/2026); nothing was saved."},
        {"admitted after its discharge, in the future", on(2026, 12, 20), QTime(8, 0), on(2026, 12, 15),
         QTime(8, 0), "The Date Admitted (12/20/2026) is after today (12/14/2026); nothing was saved."},
    };
    for (const auto &c : cases) {
        ClaimFields f;
        f.dtpAdm = c.adm;
        f.dpAdmTime = c.admTime;
        f.dtpDcr = c.dcr;
        f.dpDcrTime = c.dcrTime;
        // Today is passed in rather than read from a clock, so the expected texts, which quote it,
        // hold on whatever day the test runs.
        const std::optional<QString> refused = datesRefusal(f, today);
        if (!c.refusal)
            EXPECT_FALSE(refused) << c.what << ": " << refused.value_or(QString()).toStdString();
        else
            EXPECT_EQ(refused.value_or(QString()), QLatin1String(c.refusal)) << c.what;
    }
}

TEST(SaveChecks, CodesTheSaveWrites)
{
    // Only a single choice gives its own code. No choice is written as 0, just like No, and so is
    // the contradictory Yes with None, so the stored value alone cannot tell these apart.
    const struct {
        bool yes, no, none;
        const char *value;
    } answers[] = {{true, false, false, "1"}, {false, true, false, "0"}, {false, false, true, "2"},
                   {false, false, false, "0"}, {true, false, true, "0"}};
    for (const auto &a : answers)
        EXPECT_EQ(pbefValue({a.yes, a.no, a.none}), QLatin1String(a.value));
    EXPECT_EQ(memberSexCode(0), QStringLiteral("M"));
    EXPECT_EQ(memberSexCode(1), QStringLiteral("F"));
    // An empty text and not a default sex, so that an unanswered question is not stored as an
    // answer.
    EXPECT_EQ(memberSexCode(-1), QString()) << "neither chosen: nothing to write";
}

// The form type follows from kind, layout and maternity together. In layout 0 printed and
// pre-printed are 3 and 4, and maternity adds two, giving 5 and 6. In the other layouts the order
// turns round: printed is 10 and 12, pre-printed 9 and 11, so the kind cannot be read from whether
// the number is odd.
TEST(PrintOptionsOfTheWindow, FormTypesAndTheValuesHandedToThePrinter)
{
    const struct {
        int printKind; // 0 pre-printed, 1 printed
        int layout;
        bool maternity;
        int type;
    } types[] = {{1, 0, false, 3}, {0, 0, false, 4}, {1, 0, true, 5}, {0, 0, true, 6},
                 {1, 1, false, 10}, {0, 1, false, 9}, {1, 2, true, 12}, {0, 2, false, 11}};
    for (const auto &t : types) {
        PrintOptions o;
        o.OptPrint = t.printKind;
        o.layout = t.layout;
        o.chkMaternity = t.maternity;
        EXPECT_EQ(form2Type(o), t.type) << t.printKind << "/" << t.layout << "/" << t.maternity;
    }

    // The design's defaults.
    const Form2Print defaults = form2Print(PrintOptions{});
    EXPECT_EQ(defaults.formType, 3);
    EXPECT_TRUE(defaults.hideDoctor);
    EXPECT_FALSE(defaults.values.prePrinted);
    // Compared as an optional, since a maternity choice of false differs from none handed over at
    // all; the last check of this test needs that difference.
    EXPECT_EQ(defaults.values.maternityPackage, std::optional<bool>(false));
    EXPECT_EQ(defaults.values.payTo, QStringLiteral("Pay to the Chief"));
    EXPECT_EQ(defaults.values.payService, QStringLiteral("Service"));
    EXPECT_EQ(defaults.values.transDates, QString());
    EXPECT_EQ(defaults.printTrackingNumber, QStringLiteral("1"));

    // Every option set here is turned away from its default, so a value that ignored its option
    // would keep the default's result and fail below. Pre-printed with maternity in layout 0 gives
    // type 6.
    PrintOptions o;
    o.OptPrint = 0;
    o.chkMaternity = true;
    o.chkHideDoctor = false;
    o.chkprintTrackingNumberForm2 = false;
    o.optDC = 0;
    o.optPS = 0;
    const Form2Print p = form2Print(o);
    EXPECT_EQ(p.formType, 6);
    EXPECT_FALSE(p.hideDoctor);
    EXPECT_TRUE(p.values.prePrinted);
    EXPECT_EQ(p.values.maternityPackage, std::optional<bool>(true));
    EXPECT_EQ(p.values.payTo, QStringLiteral("Pay to the Doctor"));
    EXPECT_EQ(p.values.payService, QStringLiteral("Pay"));
    EXPECT_EQ(p.printTrackingNumber, QStringLiteral("0"));
    // The other layouts leave the maternity choice to the printer.
    o.layout = 2;
    // The maternity box is still ticked in these options, so the missing value comes from the
    // layout alone.
    EXPECT_FALSE(form2Print(o).values.maternityPackage.has_value());
}

} // namespace
