// The report parameter dialogs' rules without a screen: per dialog and
// report type the caption, the statements with their arguments in order,
// the viewer and its inputs in the order they are set, and the dialogs'
// small rules (starting numbers, month texts, year and month bounds,
// company entries, patient-type codes).
#include "reports/ReportDialogRules.h"

#include "common/Sites.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::reports;

namespace {

// "prepare | viewer(inputs) | clean-up", or the refusal.
QString describe(const ProcedureCall &c)
{
    // Arguments are quoted one by one, so that an empty one or one with blanks at its end stays
    // visible in the expected text.
    QStringList args;
    for (const QString &a : c.args)
        args << u'\'' + a + u'\'';
    return c.name + u'(' + args.join(QStringLiteral(", ")) + u')';
}

// Turns a dialog's whole result into one line of text, so a case can check the procedures, their
// arguments, the viewer and the order of the inputs in a single comparison. A refusal is looked at
// first and hides any run; a run without a viewer reads "nothing".
std::string describe(const Generated &g)
{
    // The part after "@" is the control to return to. It is left out when the refusal names none,
    // which the company report with its number box hidden relies on.
    if (g.refusal)
        return "refused: " + g.refusal->message.toStdString() + (g.refusal->focus.isEmpty() ? "" : " @" + g.refusal->focus.toStdString());
    const ReportRun &r = g.run;
    if (!r.viewer)
        return "nothing";
    QStringList parts;
    for (const ProcedureCall &c : r.prepare)
        parts << describe(c);
    // The inputs are printed in the order they were set, so two inputs changing places fails a
    // case even when their values are right.
    parts << nav::WindowRequest{nav::viewerName(*r.viewer), r.inputs.inputs()}.describe();
    for (const ProcedureCall &c : r.cleanup)
        parts << describe(c);
    return parts.join(QStringLiteral(" | ")).toStdString();
}

const QDate kStart(2024, 3, 1), kEnd(2024, 3, 31);

struct Case {
    const char *name;
    Generated run;
    // Often points into a temporary string built in the list itself. Such a string lives until the
    // end of the full expression, here the call of check(), so the cases must be passed directly;
    // a list kept in a variable would hold dangling pointers.
    const char *expected;
};

void check(const std::vector<Case> &cases)
{
    // The name of the case is added to the failure, because all cases share this one line.
    for (const Case &c : cases)
        EXPECT_EQ(describe(c.run), c.expected) << c.name;
}

TEST(ReportDialogRules, DailyDeductionsPrepareTheUsersRowsAndClearThemAfterwards)
{
    // Only the report type varies; the second member type and user E7 are the same in all cases,
    // which shows which types pass them on and which drop them.
    const auto run = [](int type) { return dailyDeductions(type, kStart, kEnd, QStringLiteral("2"), QStringLiteral("E7")); };
    const std::string period = "StartDate=03/01/2024, EndDate=03/31/2024";
    // Types 1, 3 and 6 each fill the user's rows with a procedure of their own and delete them
    // after the viewer closes. The member type goes to that procedure alone, as its fourth
    // argument; the viewer gets just the user, dates and report type. From type 7 on there is
    // nothing to prepare or clear. Types 0 and 16 lie outside the reports and open nothing.
    check({
        {"3, second type", run(3),
         "MedicRep_IPDailyMedicareNew('03/01/2024', '03/31/2024', 'E7', '2') | frmView(WhatReport=29, UserID=E7, "
         "StartDate=03/01/2024, EndDate=03/31/2024, ReportType=3) | MedicRep_DeleteDailyMedicare('E7')"},
        {"1", run(1),
         "MedicRep_DailyMedicareNew('03/01/2024', '03/31/2024', 'E7', '2') | frmView(WhatReport=29, UserID=E7, "
         "StartDate=03/01/2024, EndDate=03/31/2024, ReportType=1) | MedicRep_DeleteDailyMedicare('E7')"},
        {"6", run(6),
         "MedicRep_OPDailyMedicareNew('03/01/2024', '03/31/2024', 'E7', '2') | frmView(WhatReport=29, UserID=E7, "
         "StartDate=03/01/2024, EndDate=03/31/2024, ReportType=6) | MedicRep_DeleteDailyMedicare('E7')"},
        {"7: every membership type, not what an earlier report left", run(7),
         ("frmView(WhatReport=13, " + period + ", ReportType=7, MedicType=0, Agency=ALL)").c_str()},
        {"8", run(8), ("frmView2(WhatReport=10, " + period + ", Title=Claims Payment Performance)").c_str()},
        {"11", run(11), ("frmView2(WhatReport=11, ReportType=3, " + period + ", Title=UNALLOCATED PAYMENT REPORT)").c_str()},
        {"12", run(12), ("frmView2(WhatReport=18, " + period + ", Title=REPORT ON UNCLAIMED REFUNDS, MedicType=2)").c_str()},
        {"13", run(13), ("frmView2(WhatReport=27, " + period + ", Title=UNPRINTED CLAIM FORM 2)").c_str()},
        {"14", run(14), ("frmView3(WhatReport=11, " + period + ", Title=UNPAID CLAIMS REPORT(New Format))").c_str()},
        {"15", run(15), ("frmView3(WhatReport=17, ReportType=1, " + period + ", MemberType=2, Title=AGING BY YEAR)").c_str()},
        {"0", run(0), "nothing"},
        {"16", run(16), "nothing"},
    });
    // A type typed into the list, not picked: position -1 sends "0".
    EXPECT_EQ(memberTypeCode(-1), "0");
    // The code is the position in the list plus one, so the third entry sends "3".
    EXPECT_EQ(memberTypeCode(2), "3");

    const DialogRules &rules = dialogRules(QStringLiteral("frmReportOthersNew"));
    EXPECT_EQ(rules.heightWithPanel, 3165);
    EXPECT_EQ(rules.heightWithoutPanel, 1905);
    // Type 0 opens no viewer, as checked above, yet it still has a caption to show.
    const std::pair<const char *, const char *> captions[] = {
        {"1", "Medicare Deductions/Claims"},    {"2", "Medicare Deductions/Claims Summary"},
        {"6", "Medicare Deductions/Claims Summary - Out-Patient"},
        {"10", "UNDERPAID REPORT BY DISCHARGED DATE"}, {"11", "UNALLOCATED PAYMENT REPORT"},
        {"12", "REPORT ON UNCLAIMED REFUNDS"},  {"15", "AGING BY YEAR"},
        {"0", "Medicare Logbook"}};
    for (const auto &[type, caption] : captions)
        EXPECT_EQ(rules.caption(QString::fromLatin1(type)), caption) << type;
}

TEST(ReportDialogRules, LogBooksAreOneCodeForBothDialogs)
{
    // The starting number is passed as text because the rule depends on what was typed, and the
    // end date can be changed because the month comes from it.
    const auto run = [](LogBookDialog d, int type, const char *number, QDate end = kEnd) {
        return departmentLogBook(d, type, kStart, end, QString::fromLatin1(number), QStringLiteral("E7"));
    };
    const std::string tail = "StartDate=03/01/2024, EndDate=03/31/2024)";
    // Here the clearing comes before the filling and nothing is cleared afterwards, the reverse of
    // the daily deductions. The operating room has no clearing procedure, and the Admissions
    // dialog calls no procedure at all. An empty number or "0" starts at 1, while "007" is passed
    // on with its zeros. The month text begins with a blank and follows the end date: 2 December
    // 2023 gives " December 2023" even though the start is in March 2024.
    check({
        {"laboratory", run(LogBookDialog::Departments, 1, "007"),
         ("MedicRep_DeleteLabLogBook('E7') | MedicRep_LabLogBook('03/01/2024', '03/31/2024', 'E7') | "
          "frmView(WhatReport=7, ReportType=1, StartCount=007, Month= March 2024, " + tail)
             .c_str()},
        {"X-ray", run(LogBookDialog::Departments, 2, ""),
         ("MedicRep_DeleteXrayLogBook('E7') | MedicRep_XrayLogBook('03/01/2024', '03/31/2024', 'E7') | "
          "frmView(WhatReport=7, ReportType=2, StartCount=1, Month= March 2024, " + tail)
             .c_str()},
        {"operating room: no clearer", run(LogBookDialog::Departments, 3, "0"),
         ("MedicRep_OrLogBook('03/01/2024', '03/31/2024', 'E7') | frmView(WhatReport=7, ReportType=3, StartCount=1, "
          "Month= March 2024, " + tail)
             .c_str()},
        {"admissions", run(LogBookDialog::Admissions, 1, "12"),
         ("frmView(WhatReport=34, ReportType=1, StartCount=12, Month= March 2024, " + tail).c_str()},
        {"emergency room, month of the end date", run(LogBookDialog::Admissions, 2, "5", QDate(2023, 12, 2)),
         "frmView(WhatReport=34, ReportType=2, StartCount=5, Month= December 2023, StartDate=03/01/2024, "
         "EndDate=12/02/2023)"},
    });
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportLog")).caption(QStringLiteral("7")), "Operating Logbook");
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportLogNew")).caption(QStringLiteral("7")), "Medicare Logbook");
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportLogNew")).heightWithPanel, 5295);
    // Backspace (8) and Enter (13) have to pass as well as the digits, or the box could be neither
    // corrected nor confirmed. The list is declared as int so that characters and plain key codes
    // can stand side by side.
    for (int key : std::initializer_list<int>{'0', '9', 8, 13})
        EXPECT_TRUE(numberBoxTakes(key)) << key;
    // Escape (27) is refused along with letters, the minus sign and the blank.
    for (int key : std::initializer_list<int>{'a', '-', ' ', 27})
        EXPECT_FALSE(numberBoxTakes(key)) << key;
    // Blanks are trimmed first, and a number made of zeros alone becomes "1".
    EXPECT_EQ(startingNumber(QStringLiteral(" 000 ")), "1");
    // Text that is no number passes through unchanged; the rule only replaces zeros, it does not
    // validate.
    EXPECT_EQ(startingNumber(QStringLiteral("x")), "x");
}

TEST(ReportDialogRules, PhilHealthLogBookPassesTheCountWholeAndRefusesOneTooLarge)
{
    // The starting number is left empty in every case, which is why each expected line has
    // StartCount=1.
    const auto run = [](int type, const char *previous) {
        return philHealthLogBook(type, kStart, kEnd, QString(), QString::fromLatin1(previous), QStringLiteral("Rosa Cruz"));
    };
    // The signatory is turned to capitals. ReportType stays 1 for both forms; it is WhatReport, 25
    // or 26, that tells the detailed form from the summary.
    const std::string tail = "ReportType=1, StartDate=03/01/2024, EndDate=03/31/2024, StartCount=1, Signatory=ROSA CRUZ)";
    // Only the summary passes the previous month's count. Letters count as 0, and a half goes to
    // the even neighbour, so 2.5 becomes 2. A count that is too large is refused, with the focus
    // sent to its box, and no viewer opens.
    check({
        {"detailed", run(1, "12"), ("frmView(WhatReport=25, " + tail).c_str()},
        {"summary", run(2, "12"), ("frmView(WhatReport=26, PreviousMonth=12, " + tail).c_str()},
        {"letters", run(2, "abc"), ("frmView(WhatReport=26, PreviousMonth=0, " + tail).c_str()},
        {"a half to the even", run(2, "2.5"), ("frmView(WhatReport=26, PreviousMonth=2, " + tail).c_str()},
        {"too large", run(2, "40000"), "refused: The previous month's count 40000 is too large for the logbook. @txtPrevious"},
    });
}

TEST(ReportDialogRules, SiteLogBookPassesNumbersAsTypedAndLaboratoryOnly)
{
    // The two numbers are the starting count and the page count; the flag chooses in-patients or
    // out-patients.
    const auto run = [](int type, const char *c, const char *p, bool in = true) {
        return siteLogBook(type, kStart, kEnd, QString::fromLatin1(c), QString::fromLatin1(p), in);
    };
    const std::string period = "StartDate=03/01/2024, EndDate=03/31/2024";
    // The viewer's report type is not the dialog's: type 1 sends 3. An empty or mixed text such as
    // "12a" becomes 0 here, whereas the department log books turn an empty number into 1.
    // Discharges alone call a procedure first.
    check({
        {"admissions", run(1, "12", "12a"),
         ("frmView(WhatReport=34, " + period + ", StartCount=12, PageCount=0, ReportType=3)").c_str()},
        {"laboratory, out-patients", run(2, "", "3", false),
         ("frmView(WhatReport=69, " + period + ", RevenueID=LB, StartCount=0, PageCount=3, ReportType=2)").c_str()},
        {"discharges", run(4, "", ""),
         ("sp_Adm_DischargeList('03/01/2024', '03/31/2024') | frmView(WhatReport=34, " + period +
          ", StartCount=0, PageCount=0, ReportType=4)")
             .c_str()},
        {"3", run(3, "1", "1"), "nothing"},
    });
    // The flag shows in the caption of type 2; for type 1 with the flag off the caption is the
    // general one.
    EXPECT_EQ(siteLogBookCaption(2, true), "Lab LogBook In Patient");
    EXPECT_EQ(siteLogBookCaption(2, false), "Lab LogBook Out Patient");
    EXPECT_EQ(siteLogBookCaption(1, false), "Medicare LogBook");
}

TEST(ReportDialogRules, SingleDateReportsByLetterAndSite)
{
    const QDate day(2024, 3, 15);
    // The site code matters to letter C, so the other cases keep the default.
    const auto run = [&](const char *letter, const char *siteCode = "DEMO") {
        return singleDate(QString::fromLatin1(letter), day, QString::fromLatin1(siteCode));
    };
    // A and B share a viewer report and differ by strtype. For C the site decides: HOVEK gets the
    // discharge list, whose procedure takes a range, so the one day is passed as both start and
    // end. An unknown letter opens nothing.
    check({
        {"A", run("A"), "frmView(StartDate=03/15/2024, strtype=1, WhatReport=42)"},
        {"B", run("B"), "frmView(StartDate=03/15/2024, strtype=2, WhatReport=42)"},
        {"C", run("C"), "sp_Med_Adm_DailyDischarges('03/15/2024') | frmView(StartDate=03/15/2024, WhatReport=43)"},
        {"C at HOVEK", run("C", site::HOVEK),
         "sp_Adm_DischargeList('03/15/2024', '03/15/2024') | frmView(WhatReport=34, StartDate=03/15/2024, "
         "EndDate=03/15/2024, ReportType=4)"},
        {"D", run("D"), "frmView(ReportType=1, WhatReport=67, StartDate=03/15/2024, EndDate=03/15/2024)"},
        {"E", run("E"), "frmView(ReportType=2, WhatReport=67, StartDate=03/15/2024, EndDate=03/15/2024)"},
        {"F", run("F"), "frmView3(WhatReport=12, StartDate=03/15/2024)"},
        {"G", run("G"), "frmView3(WhatReport=22, StartDate=03/15/2024)"},
        {"H", run("H"), "nothing"},
    });
    const DialogRules &rules = dialogRules(QStringLiteral("frmReportDate"));
    EXPECT_EQ(rules.caption(QStringLiteral("A")), "Filed Medicare Claims");
    // Only some letters have a caption of their own; B shows the dialog's general one.
    EXPECT_EQ(rules.caption(QStringLiteral("B")), "Report Date Entry");
}

TEST(ReportDialogRules, DoctorReportsByMode)
{
    // Base of the cases below. Each variant is a copy with one choice changed, or a few that
    // belong together, so a difference in the result can be traced to them. Left at its default,
    // patientOption means both in-patients and out-patients.
    DoctorChoices c;
    c.start = kStart;
    c.end = kEnd;
    c.doctorCode = QStringLiteral("D9");
    DoctorChoices all = c;
    all.allMemberTypes = true;
    DoctorChoices second = c;
    second.memberTypeIndex = 1;
    second.memberTypeDescription = QStringLiteral("GSIS");
    second.patientOption = 0;
    DoctorChoices none = c;
    none.doctorCode.clear();
    DoctorChoices outPatients = c;
    outPatients.patientOption = 1;
    const std::string period = "StartDate=03/01/2024, EndDate=03/31/2024";
    check({
        {"per doctor", doctorReport(1, false, c), ("frmView(WhatReport=31, CompanyID=D9, " + period + ")").c_str()},
        {"per doctor without a code", doctorReport(1, false, none), "refused: Pls select a doctor. @txtDoctorID"},
        {"receivables, all types, both", doctorReport(1, true, all),
         "frmView(WhatReport=5, ReportType=11, PatientName=, StartDate=03/01/2024, Category=2, EndDate=03/31/2024, "
         "Agency=ALL, MedicType=0, CompanyID=D9)"},
        {"receivables, second type, in-patients", doctorReport(1, true, second),
         "frmView(WhatReport=5, ReportType=11, PatientName=I, StartDate=03/01/2024, Category=2, EndDate=03/31/2024, "
         "Agency=GSIS, MedicType=2, CompanyID=D9)"},
        {"vouchers, both", doctorReport(2, false, c),
         ("frmView3(WhatReport=28, ReportOption=1, DoctorID=D9, " + period + ")").c_str()},
        {"vouchers, in-patients", doctorReport(2, false, second),
         ("frmView3(WhatReport=28, ReportOption=2, DoctorID=D9, " + period + ")").c_str()},
        {"vouchers, out-patients", doctorReport(2, false, outPatients),
         ("frmView3(WhatReport=28, ReportOption=3, DoctorID=D9, " + period + ")").c_str()},
        {"3", doctorReport(3, false, c), "nothing"},
    });
}

TEST(ReportDialogRules, YearlyAgingAndTheDohReport)
{
    // Only the year of this date is used; its month and day have no effect on the result.
    const QDate year(2023, 3, 15);
    const QDate later(2024, 2, 1);
    // Type 2 means different reports in the two dialogs: the aging by member type in one, the DOH
    // report in the other, which takes the from and to dates and not the year. A from date later
    // than the to date is passed on as it is, with no refusal and no swap.
    check({
        {"by member type", yearlyAging(AgingDialog::ByMemberType, 2, year, QStringLiteral("3"), kStart, kEnd),
         "frmView(WhatReport=11, ReportType=2, YearNumber=2023, MedicType=3)"},
        {"all, 5", yearlyAging(AgingDialog::AllPatients, 5, year, QString(), kStart, kEnd),
         "frmView(WhatReport=10, ReportType=5, YearNumber=2023)"},
        {"DOH, from after to", yearlyAging(AgingDialog::AllPatients, 2, year, QString(), kEnd, later),
         "frmView(WhatReport=20, StartDate=03/31/2024, EndDate=02/01/2024)"},
    });
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportAllYear")).caption(QStringLiteral("2")), "DOH Report");
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportAllYear")).caption(QStringLiteral("5")), "Aging Report ( All )");
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportByYear")).caption(QStringLiteral("1")), "Aging Report ( by Member Type )");
}

TEST(ReportDialogRules, MonthRangeTurnsTheMonthIntoItsFirstAndLastDay)
{
    // Covers both lengths of February, a month of 30 days, and December, whose last day must not
    // slip into the next year.
    const std::pair<QDate, const char *> bounds[] = {{QDate(2024, 2, 10), "02/01/2024 02/29/2024"},
                                                     {QDate(2023, 2, 28), "02/01/2023 02/28/2023"},
                                                     {QDate(2023, 12, 31), "12/01/2023 12/31/2023"},
                                                     {QDate(2024, 4, 1), "04/01/2024 04/30/2024"}};
    for (const auto &[day, expected] : bounds)
        EXPECT_EQ(firstDayOfMonth(day) + u' ' + lastDayOfMonth(day), expected);
    // A day in the middle of a leap February, so that a picked day that was kept can be told from
    // a computed first or last one.
    const QDate picked(2024, 2, 15);
    // Types 1 and 2 send the picked day itself, while types 3 to 5 send the month's bounds, 1 and
    // 29 February. The patient type reaches the viewer with type 5.
    check({
        {"details keep the picked day", monthRange(1, picked, {}),
         "frmView(StartDate=02/15/2024, ReportType=1, WhatReport=50)"},
        {"summary", monthRange(2, picked, {}), "frmView(StartDate=02/15/2024, ReportType=2, WhatReport=50)"},
        {"statistics", monthRange(3, picked, {}), "frmView(StartDate=02/01/2024, EndDate=02/29/2024, WhatReport=52)"},
        {"deductions", monthRange(4, picked, {}), "frmView2(StartDate=02/01/2024, EndDate=02/29/2024, WhatReport=14)"},
        {"registry", monthRange(5, picked, QStringLiteral("O")),
         "frmView2(StartDate=02/01/2024, EndDate=02/29/2024, PatientType=O, WhatReport=33)"},
        {"6", monthRange(6, picked, {}), "nothing"},
    });
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportByMonth")).caption(QStringLiteral("3")), "Monthly Report");
    // No blank in front here, unlike the Month input of the log books.
    EXPECT_EQ(monthAndYear(QDate(2024, 3, 9)), "March 2024");
}

TEST(ReportDialogRules, UnpaidClaimsTwinsDifferOnlyByTheirRows)
{
    struct Code {
        UnpaidDialog dialog;
        int position;
        bool viewAll;
        const char *code;
    };
    // In the Period dialog, viewing all member types adds 4 to patient positions 0 to 2, so out of
    // 0, 1 and 2 come "4", "5" and "6". Position 3 keeps its "3" either way. The Year dialog sends
    // the position as it is, with or without viewAll.
    const Code codes[] = {{UnpaidDialog::Period, 0, false, "0"}, {UnpaidDialog::Period, 3, false, "3"},
                          {UnpaidDialog::Period, 0, true, "4"},  {UnpaidDialog::Period, 1, true, "5"},
                          {UnpaidDialog::Period, 2, true, "6"},  {UnpaidDialog::Period, 3, true, "3"},
                          {UnpaidDialog::Year, 2, true, "2"},    {UnpaidDialog::Year, 3, false, "3"}};
    for (const Code &c : codes)
        EXPECT_EQ(unpaidPatientTypeCode(c.dialog, c.position, c.viewAll), c.code) << c.position << c.viewAll;
    // The Year dialog stretches the picked day to 1 January and 31 December of its year and needs
    // no end date, so an empty one is passed. Position 1 of the member types is sent as 2.
    check({
        {"period, out-patients, all types",
         unpaidClaims(UnpaidDialog::Period, kStart, kEnd, 0, QStringLiteral("SSS"), 2, true),
         "frmView(WhatReport=53, Title=6, StartDate=03/01/2024, EndDate=03/31/2024, Agency=ALL, MedicType=0)"},
        {"year of 15 March 2023",
         unpaidClaims(UnpaidDialog::Year, QDate(2023, 3, 15), QDate(), 1, QStringLiteral("GSIS"), 0, false),
         "frmView(WhatReport=53, Title=0, StartDate=01/01/2023, EndDate=12/31/2023, Agency=GSIS, MedicType=2)"},
        // Every type, not the one left chosen in the greyed list.
        {"year, all types",
         unpaidClaims(UnpaidDialog::Year, QDate(2023, 3, 15), QDate(), 1, QStringLiteral("GSIS"), 0, true),
         "frmView(WhatReport=53, Title=0, StartDate=01/01/2023, EndDate=12/31/2023, Agency=ALL, MedicType=0)"},
    });
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportNew")).caption(QString()), "Report");
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportByYearNew")).caption(QString()), "Form1");
}

TEST(ReportDialogRules, CompanyReportsAndEntries)
{
    // A list entry holds the name, padded to 100 characters, followed by ten for the account, here
    // four blanks and "C-0102". Both parts are trimmed when read.
    const QString entry = QStringLiteral("RICE MILLS").leftJustified(100) + QStringLiteral("    C-0102");
    EXPECT_EQ(companyName(entry), "RICE MILLS");
    EXPECT_EQ(companyAccount(entry), "C-0102");
    EXPECT_EQ(companyName(QStringLiteral(" SHORT CO 12 ")), "SHORT CO 12");
    // The account is simply the last ten characters. In an entry of 16 characters that is "COMPANY
    // 12", part of the name, so callers must pass an entry with the full padding to get a real
    // account.
    EXPECT_EQ(companyAccount(QStringLiteral("SHORT COMPANY 12")), "COMPANY 12");

    // Stands in for the database lookup. An empty name means no such patient, the same answer
    // patientNameOf gives for an unknown number.
    const auto known = [](const QString &n) { return n == QLatin1String("H1") ? QStringLiteral("CRUZ, ANA REYES") : QString(); };
    CompanyChoices c;
    c.start = kStart;
    c.end = kEnd;
    c.companyEntry = entry;
    c.preparedBy = QStringLiteral(" Luz ");
    c.checkedBy = QStringLiteral("Jose");
    CompanyChoices refunded = c;
    refunded.refunded = true;
    CompanyChoices patient = c;
    patient.personal = true;
    // The blank at the end is deliberate. The lookup has to find H1 all the same, while report 1
    // passes the number as typed, blank included, and report 2 passes it trimmed.
    patient.hospitalNumber = QStringLiteral("H1 ");
    CompanyChoices unknown = patient;
    unknown.hospitalNumber = QStringLiteral("H2");
    CompanyChoices all = c;
    all.all = true;
    CompanyChoices noNumber = c;
    noNumber.personal = true;
    CompanyChoices hidden = noNumber;
    // With all companies chosen the number box is hidden, so the refusal must name no control: the
    // focus cannot go to a hidden one.
    hidden.all = true;
    CompanyChoices blanks = noNumber;
    blanks.hospitalNumber = QStringLiteral("   ");
    CompanyChoices nonePicked = c;
    nonePicked.companyEntry = QString();
    const std::string tail = "PrepareBy=Luz, CheckedBy=Jose, StartDate=03/01/2024, EndDate=03/31/2024";
    // Report 1 sends one patient to viewer report 18, with the patient's name as Company and the
    // number as CompanyID. Refunded claims stay on 17 and change ReportType to 2. Report 2 has one
    // viewer report for all choices and shows the choice by which of its three fields are filled;
    // for all companies the three are empty. The blanks around the preparer's name are trimmed in
    // both.
    check({
        {"1, company", companyReport(1, c, known),
         ("frmView(Company=RICE MILLS, CompanyID=C-0102, " + tail + ", ReportType=1, WhatReport=17)").c_str()},
        {"1, refunded", companyReport(1, refunded, known),
         ("frmView(Company=RICE MILLS, CompanyID=C-0102, " + tail + ", ReportType=2, WhatReport=17)").c_str()},
        {"1, one patient, number as typed", companyReport(1, patient, known),
         ("frmView(Company=CRUZ, ANA REYES, CompanyID=H1 , " + tail + ", ReportType=1, WhatReport=18)").c_str()},
        {"1, no such patient", companyReport(1, unknown, known),
         "refused: Patient not found! Pls enter valid hospital number. @txtHospNum"},
        {"2, all", companyReport(2, all, known),
         ("frmView(Company=, CompanyID=, HospNum=, " + tail + ", WhatReport=22)").c_str()},
        {"2, one company", companyReport(2, c, known),
         ("frmView(Company=RICE MILLS, CompanyID=C-0102, HospNum=, " + tail + ", WhatReport=22)").c_str()},
        // The patient's claims on any account: the number is no account.
        {"2, a patient's number", companyReport(2, patient, known),
         ("frmView(Company=, CompanyID=, HospNum=H1, " + tail + ", WhatReport=22)").c_str()},
        {"2, no number", companyReport(2, noNumber, known), "refused: Pls type hospital number. @txtHospNum"},
        {"2, blanks name no patient", companyReport(2, blanks, known), "refused: Pls type hospital number. @txtHospNum"},
        {"2, no number, its box hidden", companyReport(2, hidden, known), "refused: Pls type hospital number."},
        {"1, no company picked", companyReport(1, nonePicked, known), "refused: Pls select a company. @cboCompany"},
        {"2, no company picked", companyReport(2, nonePicked, known), "refused: Pls select a company. @cboCompany"},
        {"3", companyReport(3, c, known), "nothing"},
    });
}

TEST(ReportDialogRules, PatientTypeRegisterAndUnclaimedRefunds)
{
    // Even neighbouring patient types use different viewers, so number and viewer have to be
    // checked together. The register sends months, "03/2024" and not days, and its list position 2
    // becomes MedicType 3.
    check({
        {"patient type 4", patientTypeReport(4, kStart, kEnd),
         "frmView(StartDate=03/01/2024, EndDate=03/31/2024, WhatReport=78)"},
        {"patient type 1", patientTypeReport(1, kStart, kEnd),
         "frmView3(StartDate=03/01/2024, EndDate=03/31/2024, WhatReport=1)"},
        {"patient type 6", patientTypeReport(6, kStart, kEnd), "nothing"},
        {"register", claimsRegister(QDate(2024, 3, 15), QDate(2024, 4, 2), 2, QStringLiteral("OWWA")),
         "frmView2(WhatReport=16, StartDate=03/2024, EndDate=04/2024, MedicType=3, Agency=OWWA)"},
    });
    // The order matters: the position in this list is what the unpaid claims dialogs turn into
    // their patient-type code.
    EXPECT_EQ(patientTypes(), (QStringList{"Inpatient", "Outpatient", "Dialysis", "All"}));

    // The defaults stand for a company, the old format and finance report A, as the first case
    // below shows.
    FinancialChoices c;
    c.start = kStart;
    c.end = kEnd;
    FinancialChoices paidNew = c;
    paidNew.financeReport = 'P';
    paidNew.oldFormat = false;
    FinancialChoices personal = c;
    personal.company = false;
    FinancialChoices account = c;
    // The name's 10 characters and an account set right in 15 make 25. The last ten are four
    // blanks and "C-0102", so the trimmed account is right even though this entry is shorter than
    // the company reports' entries.
    account.companyEntry = QStringLiteral("RICE MILLS") + QStringLiteral("C-0102").rightJustified(15);
    FinancialChoices shortEntry = c;
    // Shorter than ten characters, so the whole entry is taken and trimmed to "AB".
    shortEntry.companyEntry = QStringLiteral("  AB  ");
    FinancialChoices none = c;
    none.financeReport = 0;
    const std::string period = "StartDate=03/01/2024, EndDate=03/31/2024";
    // Reports 11 and 12 send no company. Report 13 always sends CompanyID: PERSONAL, the account,
    // or nothing after the equals sign when no company was picked. With no kind of finance report
    // chosen, the FinanceReport input is left out altogether instead of being sent empty.
    check({
        {"11, defaults", financialReport(11, c),
         ("frmView(WhatReport=92, " + period + ", FinancialReportFormat=OLD, FinanceReport=A)").c_str()},
        {"12, paid, new", financialReport(12, paidNew),
         ("frmView(WhatReport=93, " + period + ", FinancialReportFormat=NEW, FinanceReport=P)").c_str()},
        {"13, personal", financialReport(13, personal),
         ("frmView(WhatReport=94, " + period + ", FinancialReportFormat=OLD, FinanceReport=A, CompanyID=PERSONAL)").c_str()},
        {"13, account", financialReport(13, account),
         ("frmView(WhatReport=94, " + period + ", FinancialReportFormat=OLD, FinanceReport=A, CompanyID=C-0102)").c_str()},
        {"13, short entry", financialReport(13, shortEntry),
         ("frmView(WhatReport=94, " + period + ", FinancialReportFormat=OLD, FinanceReport=A, CompanyID=AB)").c_str()},
        {"13, no kind chosen", financialReport(13, none),
         ("frmView(WhatReport=94, " + period + ", FinancialReportFormat=OLD, CompanyID=)").c_str()},
        {"10", financialReport(10, c), "nothing"},
    });
    // The operating room dialog opens its viewer for type 1, with a single input, and opens none
    // for type 2.
    EXPECT_EQ(operatingRoom(1).run.inputs.inputs().size(), 1);
    EXPECT_FALSE(operatingRoom(2).opensViewer());
    EXPECT_EQ(operatingRoomDate(QDate(2024, 3, 15)), "03/15/2024");
}

TEST(ReportDialogRules, EveryDialogHasItsRows)
{
    QStringList names;
    for (const DialogRules &r : allDialogRules())
        names << r.name;
    // The count is checked before the next line, which removes duplicates from the list and
    // returns how many it removed. A new dialog needs its row in the rules and this number raised.
    EXPECT_EQ(names.size(), 17);
    EXPECT_EQ(names.removeDuplicates(), 0);
    // Names are matched whole: the common beginning of many dialogs' names finds nothing, and an
    // unknown name throws instead of falling back to another dialog's rules.
    EXPECT_THROW(dialogRules(QStringLiteral("frmReport")), std::invalid_argument);
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportOR")).heightWithPanel, 4095);
    EXPECT_EQ(dialogRules(QStringLiteral("frmReportMonthMember")).caption(QString()), "Monthly Receivable");
}

// ---------------------------------------------------------------- with a database

class ReportRuns : public test::EngineTest {};

// Seeds leftover rows, runs a report in three ways (normal, failing in the viewer, failing in the
// preparation) and counts what is left for the user each time. The rows of user E8 show that the
// clean-up does not reach beyond its own user.
TEST_P(ReportRuns, DailyRowsAreClearedWhicheverWayTheRunEnds)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum) VALUES ('E7', 'OLD'), ('E8', 'X')"));
    test::RecordingNavigator navigator;
    // Starts at -1, so that a viewer that never opened is not mistaken for one that saw no rows.
    int seen = -1;
    // Called while the viewer is open, between the preparation and the clean-up, the one moment at
    // which the prepared rows can be seen.
    navigator.whileOpen = [&](const nav::WindowRequest &) {
        seen = int(db().query(QStringLiteral("SELECT COUNT(*) AS N FROM Medicare.Medic_DailyMedicare WHERE UserID = 'E7'"))
                       .integer(QStringLiteral("N")));
    };
    const auto left = [&](const char *user) {
        return db().query(QStringLiteral("SELECT COUNT(*) AS N FROM Medicare.Medic_DailyMedicare WHERE UserID = ?"),
                          {QString::fromLatin1(user)})
            .integer(QStringLiteral("N"));
    };
    runReport(db(), dailyDeductions(1, kStart, kEnd, QStringLiteral("1"), QStringLiteral("E7")).run);
    EXPECT_EQ(seen, 0); // the run replaced the old row, and the period has no claim
    // One request means the viewer was really opened once, although the period had nothing to
    // list.
    EXPECT_EQ(navigator.take().size(), 1);
    EXPECT_EQ(left("E7"), 0);

    // A viewer that fails still leaves no rows; the failure goes on.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum) VALUES ('E7', 'OLD')"));
    navigator.whileOpen = [](const nav::WindowRequest &) { throw std::runtime_error("the report cannot be opened"); };
    // The clean-up must not swallow the exception: the caller still has to learn that the report
    // did not open.
    EXPECT_THROW(runReport(db(), dailyDeductions(2, kStart, kEnd, QStringLiteral("1"), QStringLiteral("E7")).run),
                 std::runtime_error);
    EXPECT_EQ(left("E7"), 0);
    // A preparation that fails too.
    ReportRun bad = dailyDeductions(3, kStart, kEnd, QStringLiteral("1"), QStringLiteral("E7")).run;
    // The first argument is the start date, so the preparation procedure itself fails and the
    // clean-up has to run although the viewer's turn never came.
    bad.prepare.front().args[0] = QStringLiteral("not a date");
    // Put back because the run before deleted it; otherwise the count of 0 below would prove
    // nothing.
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DailyMedicare (UserID, IDNum) VALUES ('E7', 'OLD')"));
    EXPECT_ANY_THROW(runReport(db(), bad));
    EXPECT_EQ(left("E7"), 0);
    EXPECT_EQ(left("E8"), 1);
}

// Two of the four seeded sections must not appear: OR3 has no name and LB1 belongs to another
// revenue. The codes have different lengths, so one cut to a fixed width would show up in the
// comparison.
TEST_P(ReportRuns, OperatingRoomSectionsKeepTheirWholeCode)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbCoSection (SectionID, RevenueID, SectionName) VALUES "
                                "('5', 'OR', 'MAIN OR'), ('OR12', 'OR', 'ANNEX'), ('OR3', 'OR', NULL), ('LB1', 'LB', 'LAB')"));
    QStringList entries;
    for (const SectionEntry &e : operatingRoomSections(db()))
        entries << e.text + u'=' + e.sectionId;
    // Sorted because the order of the entries is not under test. The "=" in the expected list is
    // the blank entry, with neither text nor code, which sorts between the digit and the letters.
    entries.sort();
    EXPECT_EQ(entries, (QStringList{"5 - MAIN OR=5", "=", "OR12 - ANNEX=OR12"}));
}

TEST_P(ReportRuns, RemainingCountAndPatientNames)
{
    // With no claims at all the answer is the text "0", not an empty one.
    EXPECT_EQ(remainingPreviousMonth(db(), QDate(2024, 3, 15)), "0");
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1001', 'H1', ?)"),
                 {QDateTime(QDate(2024, 2, 2), QTime(8, 0))});
    // The patient admitted on 2 February counts for March only together with this claim row, so
    // both are in place before the count is asked for again.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('1001')"));
    EXPECT_EQ(remainingPreviousMonth(db(), QDate(2024, 3, 15)), "1");
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName) VALUES "
                                "('H1', 'CRUZ', 'ANA', 'REYES'), ('H2', 'DIAZ', 'BEN', NULL)"));
    EXPECT_EQ(patientNameOf(db(), QStringLiteral("H1")), "CRUZ, ANA REYES");
    // A missing middle name leaves the whole name empty, just as for the unknown number below.
    // companyReport reads an empty name from its lookup as a patient not found.
    EXPECT_EQ(patientNameOf(db(), QStringLiteral("H2")), "");
    EXPECT_EQ(patientNameOf(db(), QStringLiteral("H3")), "");
}

} // namespace

// Runs the ReportRuns cases once per engine. The plain TEST cases above need no database and run
// once.
CLAIMSDESK_ON_BOTH_ENGINES(ReportRuns);
