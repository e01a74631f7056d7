// The reports window's items: which rows the menu table's leaves have, what
// every row opens with which settings at its site and day, and when an
// item runs: shown and enabled with its menus, and the user's right.
#include "common/Globals.h"
#include "common/MenuTable.h"
#include "common/Sites.h"
#include "platform/db/Database.h"
#include "reports/GeneralReports.h"
#include "reports/ReportDialogRules.h"
#include "reports/ReportDispatch.h"
#include "reports/ui/ReportList.h"
#include "tests/support/FakeMenuWindows.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <QMenu>
#include <QTest>
#include <map>
#include <set>

using namespace cd;
using namespace cd::test;
namespace dispatch = cd::reports::dispatch;

namespace {

// The day on which the new forms take effect in these tests. Conditions are tried on this day and
// on 14 March 2010, the day before, so a comparison that is off by one day shows up.
const QDate kFormsDate(2010, 3, 15);

// Finds the items a user can actually choose. The first pass collects the names that other items
// give as their parent, and the second keeps what is neither a separator nor such a parent. The
// pointers lead into the menu table itself, so menuItems() has to return storage that outlives the
// call.
std::vector<const menus::MenuItem *> leaves()
{
    std::set<QString> parents;
    for (const menus::MenuItem &i : menus::menuItems(menus::MenuWindow::Reports))
        parents.insert(i.parent);
    std::vector<const menus::MenuItem *> out;
    for (const menus::MenuItem &i : menus::menuItems(menus::MenuWindow::Reports))
        if (!i.separator && !parents.count(i.name))
            out.push_back(&i);
    return out;
}

TEST(ReportDispatchTable, EveryLeafHasItsRowsAndEveryRowALeaf)
{
    std::set<QString> leafNames;
    int handled = 0;
    for (const menus::MenuItem *leaf : leaves()) {
        leafNames.insert(leaf->name);
        // One matching row is enough, whatever site or day it asks for. mnuPS, which has two rows,
        // still counts once.
        const bool hasRow = std::any_of(dispatch::rows().begin(), dispatch::rows().end(),
                                        [&](const dispatch::Row &r) { return r.item == leaf->name; });
        // Both sides are booleans, so they must differ: a leaf either has a row or is listed as
        // having no handler. A leaf with both fails, and so does a new leaf with neither.
        EXPECT_NE(hasRow, dispatch::itemsWithoutHandler().contains(leaf->name)) << leaf->name.toStdString();
        handled += hasRow;
    }
    // Pins how many leaves are handled, so adding or removing an item that has a row means
    // changing this number on purpose.
    EXPECT_EQ(handled, 160);
    // The other direction: a row whose item is misspelled, or names a menu that has items of its
    // own, could never be chosen and fails here.
    for (const dispatch::Row &row : dispatch::rows())
        EXPECT_TRUE(leafNames.count(row.item)) << row.item.toStdString();
}

TEST(ReportDispatchTable, ConditionsOnBothSides)
{
    // One lookup: the item, the site and day it is asked for, and the window its row must name. An
    // empty window stands for a row that opens none.
    struct Case {
        const char *item;
        const char *site;
        QDate day;
        const char *window;
    };
    const QDate before = kFormsDate.addDays(-1);
    // Most items appear at a site that has a row of its own and again at one that falls to the
    // other row. mnuUnderPaid, for example, gives frmReportWPatienttype at WQT and frmReport at
    // KSV.
    const Case cases[] = {
        {"mnuUnderPaid", site::WQT, kFormsDate, "frmReportWPatienttype"},
        {"mnuUnderPaid", site::KSV, kFormsDate, "frmReport"},
        {"mnuPS", site::HOVEK, kFormsDate, "frmReport"},
        {"mnuPS", site::KSV, kFormsDate, "frmReport"},
        {"mnuPS", site::WQT, kFormsDate, "frmReportOthers"},
        {"mnuPaymentSummaryPHIC", site::VEQ, kFormsDate, "frmReportOthersNew"},
        {"mnuPaymentSummaryPHIC", site::KSV, kFormsDate, "frmReportOthers"},
        {"mnuNewPHICAdm", site::KSV, kFormsDate, "frmReportLogKSV"},
        {"mnuNewPHICAdm", site::VEQ, kFormsDate, "frmReportLogNew"},
        {"mnuLabLogbook", site::KSV, kFormsDate, "frmReportLogKSV"},
        {"mnuLabLogbook", site::HOVEK, kFormsDate, "frmReportLog"},
        // On the implementation day itself the new format prints.
        {"mnuBFNF", site::KSV, kFormsDate, "frmView2"},
        {"mnuBFNF", site::KSV, before, ""},
    };
    for (const Case &c : cases) {
        const dispatch::Row *row = dispatch::rowFor(QLatin1String(c.item), QLatin1String(c.site), c.day, kFormsDate);
        // rowFor() returns null when nothing matches, so the test must stop here before the row is
        // dereferenced.
        ASSERT_TRUE(row) << c.item;
        EXPECT_EQ(row->window, QLatin1String(c.window)) << c.item << " at " << c.site;
    }
    // The empty window in the table above does not say what happens instead, so the target is
    // checked here. The site is left empty, which shows that this row depends on the day alone.
    const dispatch::Row *blank = dispatch::rowFor(QStringLiteral("mnuBFNF"), {}, before, kFormsDate);
    EXPECT_EQ(blank->target, dispatch::Target::BlankForm2);
    // An item without a row gives null and not some default row, so callers have to test the
    // pointer.
    EXPECT_EQ(dispatch::rowFor(QStringLiteral("mnuControlAndRefund"), {}, kFormsDate, kFormsDate), nullptr);
}

// Each report's dialog is titled by its report, never by the design
// caption its dialog shares with others ("Medicare Logbook").
TEST(ReportDispatchTable, EveryReportTitlesItsDialog)
{
    const QString shared = QStringLiteral("Medicare Logbook");
    std::map<QString, QString> titles; // by menu item
    // Only three windows take their title from the report type. Rows that open another window are
    // skipped and have no entry in titles.
    for (const dispatch::Row &row : dispatch::rows()) {
        const QVariant type = dispatch::setting(row, QStringLiteral("ReportType"));
        QString title;
        // A report without a caption falls back to the shared one, which is exactly what the check
        // below refuses, so a missing caption fails like a wrong one. The patient type is needed
        // because the items from mnuACaseRate to mnuAHemo share type 43 and differ only in patient
        // types 1 to 5.
        if (row.window == QLatin1String("frmReportOthers"))
            title = reports::general::caption(type.toInt(), dispatch::setting(row, QStringLiteral("PatientType")).toInt())
                        .value_or(shared);
        else if (row.window == QLatin1String("frmReportOthersNew") || row.window == QLatin1String("frmReportLogKSV"))
            title = reports::dialogRules(row.window).caption(type.toString());
        else
            continue;
        EXPECT_NE(title, shared) << row.item.toStdString() << ", report type " << type.toString().toStdString();
        // An item with several rows in these windows, such as mnuPaymentSummaryPHIC, keeps the
        // title of its last row here, though the check above has seen them all.
        titles[row.item] = title;
    }
    // The check above only rules out the shared caption. These exact titles also catch two reports
    // that have swapped theirs.
    const std::pair<const char *, const char *> named[] = {
        {"mnuDedInpatient", "Medicare Deductions/Claims - In-Patient"},
        {"mnuDedOutPatient", "Medicare Deductions/Claims - Out-Patient"},
        {"mnuMedDedClaims", "Medicare Deductions/Claims"},
        {"mnuMedDedSummary", "Medicare Deductions/Claims Summary"},
        {"mnuSortedbyDoctor", "List of Untransmitted Claims - Sorted by Doctor"},
        {"mnuSummaryPHIC", "Summary of PHIC Patients Based on Membership Category - Summary"},
        {"mnuDetailsOnly", "Summary of PHIC Patients Based on Membership Category - Details Only"},
        {"mnuAER", "Availments Per Type - ER"},
        {"mnuDeptReceivable", "Departmental Receivable"},
        {"mnu_DailyDscharges", "Daily Discharges"},
    };
    // operator[] adds an empty title for an item that was never met, so a missing row shows up as
    // a plain mismatch.
    for (const auto &[item, title] : named)
        EXPECT_EQ(titles[QString::fromLatin1(item)], QString::fromLatin1(title)) << item;
}

// Runs the reports window against a real database, with a known user, recorded navigation and
// scripted messages. The tests can therefore compare which window would have opened, and with
// which settings, without opening one.
class ReportDispatch : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        // grantEverything() writes its rights for this same code, so the two must change together.
        g.gUser->employeecode = QStringLiteral("E001");
        connectProgram(*g.gUser, fresh());
        g.settings.FormsImplementationDate = QDateTime(kFormsDate, QTime(0, 0));
        // The server's day starts at 14 April 2010, thirty days past the forms date, so the new
        // forms apply unless a test freezes another day.
        g.freezeServerDate(QDateTime(kFormsDate.addDays(30), QTime(9, 0)));
    }
    void TearDown() override
    {
        // The windows are unloaded while the base fixture's state is still up, so this comes
        // before its TearDown().
        ui::unloadAll();
        ProgramTest::TearDown();
    }
    // Gives E001 the right to each item of the reports window that has a rights id. Items without
    // an id are skipped, as there is nothing to grant for them.
    void grantEverything()
    {
        for (const menus::MenuItem &item : menus::menuItems(menus::MenuWindow::Reports))
            if (!item.rightsId.isEmpty())
                db().execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                            "VALUES ('E001', ?, 1)"),
                             {item.rightsId});
    }
    // The window with every item shown and enabled, loaded or not.
    static ReportList &everythingOn()
    {
        // Visibility and enabling are set by hand here, so the catalogue, the site and the
        // switches cannot keep an item from running when only its row is under test.
        ReportList &w = ui::instance<ReportList>();
        for (const menus::MenuItem &item : menus::menuItems(menus::MenuWindow::Reports)) {
            w.menuItems().setVisible(item.name, true);
            w.menuItems().setEnabled(item.name, true);
        }
        return w;
    }

    ScriptedUi ui_;
    // Collects requests to open something as text. take() returns what has come in since the last
    // take and empties the list, so each command can be judged alone.
    RecordingNavigator navigator_;
};

// Drives the whole table through the menu command and not through rowFor(), so the choice of row,
// the window and the order of the settings are tested together. Before each command the site and
// day are set to what that row asks for.
TEST_P(ReportDispatch, EveryRowOpensItsTargetWithItsSettingsInOrder)
{
    grantEverything();
    ReportList &w = everythingOn();
    QStringList seen;
    for (const dispatch::Row &row : dispatch::rows()) {
        // Takes the first site the row names, or DEMO when it names none.
        globals().gSiteCode = row.when.sites.value(0, QStringLiteral("DEMO"));
        // A row marked elsewhere applies away from the sites it lists, so the first listed site
        // would reach the wrong row. This relies on DEMO not being in any of those lists.
        if (row.when.elsewhere)
            globals().gSiteCode = QStringLiteral("DEMO");
        // Only rows for the time before the forms date get 14 March. The others run on 15 March
        // itself, the first day of the new forms, so the two mnuBFNF rows are reached one after
        // the other.
        globals().freezeServerDate(QDateTime(row.when.day == dispatch::Condition::Day::BeforeFormsDate
                                                 ? kFormsDate.addDays(-1)
                                                 : kFormsDate,
                                             QTime(9, 0)));
        w.runCommand(row.item);
        const QStringList requests = navigator_.take();
        // A command that opens nothing leaves its line empty after the colon, and two requests
        // would be joined by a slash, so either one breaks the comparison.
        seen << row.item + QStringLiteral(": ") + requests.join(QStringLiteral(" / "));
    }
    // One line per row, in the order of the table, reading item, window and then the settings in
    // the order they are applied. An item with two rows appears twice: mnuPS first opens
    // frmReportOthers and then frmReport, for different sites. A new row needs its line at the
    // matching place.
    const QStringList expected = {
        QStringLiteral("mnuDailyMedCensusIP: frmReportDate(ReportType=D)"),
        QStringLiteral("mnuDailyMedCensusOP: frmReportDate(ReportType=E)"),
        QStringLiteral("mnuDedInpatient: frmReportOthersNew(DescriptionType=20, ReportType=3)"),
        QStringLiteral("mnuDedOutPatient: frmReportOthersNew(DescriptionType=21, ReportType=4)"),
        QStringLiteral("mnuMedDedClaims: frmReportOthersNew(ReportType=1)"),
        QStringLiteral("mnuDedSummaryInPatient: frmReportOthersNew(DescriptionType=24, ReportType=5)"),
        QStringLiteral("mnuDedSummaryOutPatient: frmReportOthersNew(DescriptionType=25, ReportType=6)"),
        QStringLiteral("mnuMedDedSummary: frmReportOthersNew(ReportType=2)"),
        QStringLiteral("mnuPaymentSummaryPHIC: frmReportOthers(DescriptionType=27, ReportType=10)"),
        QStringLiteral("mnuPaymentSummaryPHIC: frmReportOthersNew(ReportType=7)"),
        QStringLiteral("mnuWithHoldingTax: frmReport(DescriptionType=174, ReportType=20)"),
        QStringLiteral("mnuDifferenceOnPackage: frmReport(DescriptionType=175, ReportType=19)"),
        QStringLiteral("mnuPackagePayment: frmReport(DescriptionType=176, ReportType=18)"),
        QStringLiteral("mnuOverPayment: frmReport(DescriptionType=177, ReportType=17)"),
        QStringLiteral("mnuPaymentSum: frmReportOthers(DescriptionType=139, ReportType=21)"),
        QStringLiteral("mnuPS: frmReportOthers(ReportType=5)"),
        QStringLiteral("mnuPS: frmReport(ReportType=12)"),
        QStringLiteral("mnuPaymentSumByOR: frmOREntry(ReportType=1)"),
        QStringLiteral("mnuPaymentCollection: frmReport(DescriptionType=164, ReportType=14)"),
        QStringLiteral("mnuPaymentRegister: frmORList(DescriptionType=29, ReportType=2)"),
        QStringLiteral("mnuClaimsRegisterSummary: frmReportMonthMember()"),
        QStringLiteral("mnuSkedperOR: frmORList(DescriptionType=30, ReportType=3)"),
        QStringLiteral("mnuDMD: frmReportOthers(ReportType=4)"),
        QStringLiteral("mnuUnderPaid: frmReport(DescriptionType=34, ReportType=1, isUpdated=false)"),
        QStringLiteral("mnuUnderPaid: frmReportWPatienttype(ReportType=2, isUpdated=false)"),
        QStringLiteral("mnuOverPaidClaims: frmReport(DescriptionType=35, ReportType=2, isUpdated=false)"),
        QStringLiteral("mnuOverPaidClaims: frmReportWPatienttype(ReportType=4, isUpdated=false)"),
        QStringLiteral("mnuFullyPaid: frmReport(DescriptionType=36, ReportType=3, isUpdated=false)"),
        QStringLiteral("mnuFullyPaid: frmReportWPatienttype(ReportType=3, isUpdated=false)"),
        QStringLiteral("mnuUnpaid: frmReport(DescriptionType=37, ReportType=4, isUpdated=false)"),
        QStringLiteral("mnuUnpaid: frmReportWPatienttype(ReportType=1, isUpdated=false)"),
        QStringLiteral("mnuUnpaidClaimsNewFormat: frmReportOthersNew(ReportType=14)"),
        QStringLiteral("mnuUnderpaidUpdated: frmReport(DescriptionType=39, ReportType=1, isUpdated=true)"),
        QStringLiteral("mnuOverPaidUpdated: frmReport(DescriptionType=40, ReportType=2, isUpdated=true)"),
        QStringLiteral("mnuFullyPaidUpdated: frmReport(DescriptionType=41, ReportType=3, isUpdated=true)"),
        QStringLiteral("mnuUpaidUpdated: frmReport(DescriptionType=42, ReportType=4, isUpdated=true)"),
        QStringLiteral("mnuPMCUnpaid: frmReportNew()"),
        QStringLiteral("mnuPMCUnpaidbyYear: frmReportByYearNew()"),
        QStringLiteral("mnuMedicpaymentUnpaid: frmReportWPatienttype(ReportType=5, isUpdated=false)"),
        QStringLiteral("mnuMedicpaymentOverpaid: frmReportWPatienttype(ReportType=6, isUpdated=false)"),
        QStringLiteral("mnuMedicpaymentFullypaid: frmReportWPatienttype(ReportType=7, isUpdated=false)"),
        QStringLiteral("mnuMedicPaymentByPxIndividualUnderpaid: frmMedPaymentByPatient(ReportType=4, FromReport=false)"),
        QStringLiteral("mnuMedicPaymentByPxIndividualOverpaid: frmMedPaymentByPatient(ReportType=5, FromReport=false)"),
        QStringLiteral("mnuMedicPaymentByPxIndividualFullypaid: frmMedPaymentByPatient(ReportType=6, FromReport=false)"),
        QStringLiteral("mnuMedicPaymentByPxCompanyUnderpaid: frmMedPaymentByPatient(ReportType=7, FromReport=false)"),
        QStringLiteral("mnuMedicPaymentByPxCompanyOverpaid: frmMedPaymentByPatient(ReportType=8, FromReport=false)"),
        QStringLiteral("mnuMedicPaymentByPxCompanyFullypaid: frmMedPaymentByPatient(ReportType=9, FromReport=false)"),
        QStringLiteral("mnuMedicPaymentByPxUnpaid: frmMedPaymentByPatient(ReportType=1, FromReport=false)"),
        QStringLiteral("mnuMedicPaymentByPxOverpaid: frmMedPaymentByPatient(ReportType=2, FromReport=false)"),
        QStringLiteral("mnuMedicPaymentByPxFullypaid: frmMedPaymentByPatient(ReportType=3, FromReport=false)"),
        QStringLiteral("mnuMedicpaymentbyIndividuaUnderpaid: frmReportWPatienttype(ReportType=8, isUpdated=false)"),
        QStringLiteral("mnuMedicpaymentbyIndividualOverpaid: frmReportWPatienttype(ReportType=9, isUpdated=false)"),
        QStringLiteral("mnuMedicpaymentbyIndividualFullypaid: frmReportWPatienttype(ReportType=10, isUpdated=false)"),
        QStringLiteral("mnuMedicpaymentbyCompanyUnderpaid: frmReportWPatienttype(ReportType=11, isUpdated=false)"),
        QStringLiteral("mnuMedicpaymentbyCompanyOverpaid: frmReportWPatienttype(ReportType=12, isUpdated=false)"),
        QStringLiteral("mnuMedicpaymentbyCompanyFullypaid: frmReportWPatienttype(ReportType=13, isUpdated=false)"),
        QStringLiteral("mnuARMTY: frmReportOthersNew(ReportType=15)"),
        QStringLiteral("mnuARMTYORIG: frmReportByYear(DescriptionType=73, ReportType=1)"),
        QStringLiteral("mnuARAPY: frmReportAllYear(DescriptionType=75, ReportType=1)"),
        QStringLiteral("mnuYearlyGroupedAging: frmReportAllYear(ReportType=3)"),
        QStringLiteral("mnuYearlyAgingSummary: frmReportAllYear(ReportType=4)"),
        QStringLiteral("mnuARTDMemberType: frmReportByYear(ReportType=2)"),
        QStringLiteral("mnuARTDAPYearly: frmReportAllYear(ReportType=5)"),
        QStringLiteral("mnuARTDAPYearlyGrouped: frmReportAllYear(ReportType=6)"),
        QStringLiteral("mnuARTDAPYearlySummary: frmReportAllYear(ReportType=7)"),
        QStringLiteral("mnuPHICLapsingSummary: frmReportOthers(ReportType=19)"),
        QStringLiteral("mnuPHICLapsingDetailed: frmReportOthers(ReportType=20)"),
        QStringLiteral("mnuDenied: frmReport(DescriptionType=84, ReportType=6, Me.Caption=DENIED CLAIMS, chkViewAll.Enabled=true)"),
        QStringLiteral("mnuRTH: frmReport(ReportType=22, chkViewAll.Visible=false, Frame1.Visible=false, Me.Caption=RETURNED TO HOSPITAL CLAIMS, chkViewAll.Enabled=true, Period.Top=90, cmdGenerate.Top=1200, cmdClose.Top=1600, Me.Height=2500)"),
        QStringLiteral("mnuRefund: frmReport(ReportType=7, Period.Top=1440, cmdGenerate.Top=2520, cmdClose.Top=2940)"),
        QStringLiteral("mnuBFNF: frmView2(WhatReport=2)"),
        QStringLiteral("mnuBFNF: PrintBlankForm2(FormType=2)"),
        QStringLiteral("mnuBFOF: PrintBlankForm2(FormType=1)"),
        QStringLiteral("mnuHemoCF2: frmView3(WhatReport=19)"),
        QStringLiteral("mnuBlankForm4: PrintBlankForm2(FormType=3)"),
        QStringLiteral("mnuBlankForm1: frmView2(WhatReport=1)"),
        QStringLiteral("mnuRefundCompany: frmReportCompany(ReportType=1)"),
        QStringLiteral("mnuSummPHICUnderpaid: frmReportCompany(ReportType=2)"),
        QStringLiteral("mnuDetailTransmittalRep: frmReportByMonth(DescriptionType=93, ReportType=1)"),
        QStringLiteral("mnuSummaryTransmittalRep: frmReportByMonth(DescriptionType=94, ReportType=2)"),
        QStringLiteral("mnuMonthlyTransmittalList: frmReportOthers(ReportType=18)"),
        QStringLiteral("mnuQuendrixClaims: frmReportOthers(DescriptionType=155, ReportType=26)"),
        QStringLiteral("mnuDMCIP: frmReportDate(DescriptionType=141, ReportType=D)"),
        QStringLiteral("mnuDMCOP: frmReportDate(DescriptionType=142, ReportType=E)"),
        QStringLiteral("mnuDocReceivable: frmReportRangeWithDoc(frmPatientType.Visible=true, Me.Caption=Doctors Receivables, IsReceivable=true, frmMemberType.Visible=true, ReportType=1, txtDoctorID.Enabled=false, cmdDoctor.Enabled=false, chkPerDoctor.Visible=true)"),
        QStringLiteral("mnuMachineFee: frmReportOthers(ReportType=42)"),
        QStringLiteral("mnuPFPackage: frmReportOthers(DescriptionType=178, ReportType=30)"),
        QStringLiteral("mnuPaymentSumDoc: frmReportOthers(ReportType=22)"),
        QStringLiteral("mnuDoctorsAll: frmReportOthers(ReportType=23)"),
        QStringLiteral("mnuDoctorsFee: frmReportPatientType(ReportType=4)"),
        QStringLiteral("mnuDetailedDoctorsFee: frmReportPatientType(ReportType=5)"),
        QStringLiteral("mnuSortedbyDay: frmReportOthers(DescriptionType=152, ReportType=24)"),
        QStringLiteral("mnuSortedbyDayDirectFiler: frmReportOthers(ReportType=32)"),
        QStringLiteral("mnuSortedbyDoctor: frmReportOthers(ReportType=25)"),
        QStringLiteral("mnuSummPhilhealth: frmReport(DescriptionType=157, ReportType=13)"),
        QStringLiteral("mnuTotalRec: frmReport(DescriptionType=149, ReportType=9)"),
        QStringLiteral("mnuGeneralLedger: frmReport(DescriptionType=150, ReportType=10)"),
        QStringLiteral("mnuDOHYearly: frmReportAllYear(DescriptionType=97, ReportType=2)"),
        QStringLiteral("mnuPHICLicensing: frmReportOthers(DescriptionType=98, ReportType=9)"),
        QStringLiteral("mnuDocPatientWithPhic: frmReportOthers(ReportType=8)"),
        QStringLiteral("mnuDocPatientWithPhicPerDoc: frmReportRangeWithDoc(DescriptionType=100, ReportType=1)"),
        QStringLiteral("mnuMonthlyPHICReport: frmReportOthers(ReportType=27)"),
        QStringLiteral("mnuMonthlyPDPS: frmReportByMonth(ReportType=4)"),
        QStringLiteral("mnuQaulity: frmReportOthers(ReportType=11)"),
        QStringLiteral("mnuClaimStatus: frmReportOthers(ReportType=12)"),
        QStringLiteral("mnuCEWSPatientList: frmReport(ReportType=16)"),
        QStringLiteral("mnuCF2Tracking: frmReportOthersNew(ReportType=13)"),
        QStringLiteral("mnuClaimsWithoutPayments: frmView2(WhatReport=28)"),
        QStringLiteral("mnuCreditMemo: frmReportOthers(ReportType=34)"),
        QStringLiteral("mnuSPO: frmReportOthers(ReportType=37)"),
        QStringLiteral("mnuDetailsPHIC: frmReportOthers(ReportType=38)"),
        QStringLiteral("mnuDetailsOnly: frmReportOthers(ReportType=39)"),
        QStringLiteral("mnuSummaryPHIC: frmReportOthers(ReportType=40)"),
        QStringLiteral("mnuRPA: frmReportOthers(ReportType=36)"),
        QStringLiteral("mnuPaymentAPVPosted: frmReportOthers(ReportType=41)"),
        QStringLiteral("mnuServicePatientsList: frmView3(WhatReport=13)"),
        QStringLiteral("mnuServicePatients: frmReportDate(ReportType=F)"),
        QStringLiteral("mnuACaseRate: frmReportOthers(ReportType=43, PatientType=1)"),
        QStringLiteral("mnuADirectFiler: frmReportOthers(ReportType=43, PatientType=2)"),
        QStringLiteral("mnuAZBenefit: frmReportOthers(ReportType=43, PatientType=3)"),
        QStringLiteral("mnuAER: frmReportOthers(ReportType=43, PatientType=4)"),
        QStringLiteral("mnuAHemo: frmReportOthers(ReportType=43, PatientType=5)"),
        QStringLiteral("mnuPxAdmissionRegistry: frmReportByMonth(ReportType=5, PatientType=I)"),
        QStringLiteral("mnuPxAdmissionRegistryOut: frmReportByMonth(ReportType=5, PatientType=O)"),
        QStringLiteral("mnuNewPHICAdm: frmReportLogNew(DescriptionType=103, ReportType=1)"),
        QStringLiteral("mnuNewPHICAdm: frmReportLogKSV(ReportType=1)"),
        QStringLiteral("mnuERLogbook: frmReportLogNew(ReportType=2)"),
        QStringLiteral("mnu_DailyDscharges: frmReportLogKSV(ReportType=4, Me.Height=2450)"),
        QStringLiteral("mnuMedicareLogBook: frmReportLogOthers(ReportType=1)"),
        QStringLiteral("mnuMedicareLogBookSum: frmReportLogOthers(ReportType=2)"),
        QStringLiteral("mnuLabLogbook: frmReportLog(ReportType=1)"),
        QStringLiteral("mnuLabLogbook: frmReportLogKSV(ReportType=2)"),
        QStringLiteral("mnuXrayLogBook: frmReportLog(ReportType=2)"),
        QStringLiteral("mnuORLogbook: frmReportLog(ReportType=3)"),
        QStringLiteral("mnuDailyClaims: frmReportOthers(ReportType=6)"),
        QStringLiteral("mnuDailyClaimsLogbook: frmReportOthers(ReportType=7)"),
        QStringLiteral("mnuHospConsultants: frmView(WhatReport=30)"),
        QStringLiteral("mnuSummary: frmMonthlySummary()"),
        QStringLiteral("mnuMonthlyOR: frmReportOR(ReportType=1)"),
        QStringLiteral("mnulistHemo: frmView(ReportType=1, WhatReport=40)"),
        QStringLiteral("mnuListChemo: frmView(ReportType=3, WhatReport=40)"),
        QStringLiteral("mnulistRadio: frmView(ReportType=2, WhatReport=40)"),
        QStringLiteral("mnuFiledMedClaimsIn: frmReportDate(ReportType=A)"),
        QStringLiteral("mnuFiledMedClaimsOut: frmReportDate(ReportType=B)"),
        QStringLiteral("mnuDailyDischarge: frmReportDate(DescriptionType=127, ReportType=C)"),
        QStringLiteral("mnuUntaggedClaims: frmReportOthers(ReportType=14)"),
        QStringLiteral("mnuUnprintedClaimOut: frmReportOthers(ReportType=15)"),
        QStringLiteral("mnuUnprintedClaimIN: frmReportOthers(ReportType=16)"),
        QStringLiteral("mnuUntransmittedClaimsIN: frmReportOthers(ReportType=13)"),
        QStringLiteral("mnuUntransmittedClaimsOP: frmReportOthers(ReportType=17)"),
        QStringLiteral("mnuUnReceivedClaims: frmReportOthers(ReportType=28)"),
        QStringLiteral("mnuGenerateQO: frmGenerateQO()"),
        QStringLiteral("mnuMonthlyStatistical: frmReportByMonth(ReportType=3)"),
        QStringLiteral("mnuBackLog: frmReport(ReportType=15)"),
        QStringLiteral("mnuClaimsPayment: frmReportOthersNew(ReportType=8)"),
        QStringLiteral("mnuUnpaidRep: frmReportOthersNew(ReportType=9)"),
        QStringLiteral("mnuUnderPaidRep: frmReportOthersNew(ReportType=10)"),
        QStringLiteral("mnuUnallocatedPayment: frmReportOthersNew(ReportType=11)"),
        QStringLiteral("mnuUnclaimRefunds: frmReportOthersNew(DescriptionType=171, ReportType=12)"),
        QStringLiteral("mnuDeptReceivable: frmReportOthers(ReportType=44, fraType.Visible=false)"),
        QStringLiteral("mnuEDLogs: frmReportDate(ReportType=G)"),
        QStringLiteral("mnuDailyDischargesWPHIC: frmReportOthers(ReportType=45)"),
        QStringLiteral("mnuTransmittalReport_Acctng: frmReportOthers(ReportType=46)"),
        QStringLiteral("mnuAllocationReport: frmReportOthers(ReportType=47)"),
        QStringLiteral("mnuTotalPhilhealthReceivable: frmReportOthers(ReportType=48)"),
        QStringLiteral("mnuPatientsWBalRef: frmReportOthers(ReportType=49)"),
        QStringLiteral("mnuDocWPaidUnpaidClaims: frmReportOthers(ReportType=51)"),
        QStringLiteral("mnuVoucherPerDoc: frmReportRangeWithDoc(ReportType=2)"),
        QStringLiteral("mnuTransClaims: frmReportOthers(ReportType=50)"),
    };
    // The whole list is compared at once. On failure the actual lines are written out one below
    // the other, in the same form as the expected ones.
    EXPECT_EQ(seen, expected) << seen.join(u'\n').toStdString();
}

// The main window as plain state, the reports window itself.
struct MenuWindowsWithReports : menus::MenuWindows {
    // The main window's menu is needed only as something whose flags can be set, so plain state is
    // enough and no real window has to be loaded.
    FakeHost main{menus::MenuWindow::Main};
    // The reports window is looked up again on each call and not kept, because the tests unload it
    // and load it again. Whatever is not the main window is answered with the reports window.
    menus::MenuHost &window(menus::MenuWindow w) override
    {
        if (w == menus::MenuWindow::Main)
            return main;
        return ui::instance<ReportList>().menuItems();
    }
};

// Adds the menu loaders to the dispatch fixture: the user's settings now reach the real reports
// window, so its items get their state from the catalogue, the rights, the site and the switches
// when it loads.
class ReportMenus : public ReportDispatch {
protected:
    void SetUp() override
    {
        ReportDispatch::SetUp();
        userSetting().setWindows(&windows_);
    }
    void TearDown() override
    {
        // The settings hold a plain pointer to the member windows_. It is taken back before the
        // windows are unloaded and before the member is destroyed, so nothing can follow it
        // afterwards.
        userSetting().setWindows(nullptr);
        ReportDispatch::TearDown();
    }
    void showAll()
    {
        // Only entries that reach an item of the reports window are written. Items that no entry
        // reaches get no row and stay as the window itself sets them.
        for (const menus::LoaderEntry &e : menus::loaderEntries(menus::Loader::Visibility))
            if (e.reachesItem() && e.window == menus::MenuWindow::Reports)
                db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMenu (MenuID, Status) VALUES (?, 1)"), {e.id});
    }
    // Both flags copied by value, so they can still be compared whatever happens to the window
    // later.
    struct State {
        bool visible;
        bool enabled;
    };
    static State state(ReportList &w, const char *item)
    {
        return {w.menuItems().isVisible(QLatin1String(item)), w.menuItems().isEnabled(QLatin1String(item))};
    }
    MenuWindowsWithReports windows_;
};

TEST_P(ReportMenus, MenuStateBySiteSwitchCatalogueAndRights)
{
    // One way of setting up the tables and the site, and the state a single item must have after
    // the window loads. catalogue and rights decide whether tbMedMenu and tbMedUserSetting are
    // filled, and switch3 whether the switch has its row.
    struct Case {
        const char *what;
        bool catalogue;
        bool rights;
        const char *site;
        bool switch3;
        const char *item;
        bool visible;
        bool enabled;
    };
    // The first two cases show that the two flags come from different tables: with an empty
    // catalogue mnuReports is hidden but enabled, and without rights it is shown but disabled. The
    // "never" cases keep their state although both tables are full. The last four change only the
    // site or the switch, so the difference can come from nothing else.
    const Case cases[] = {
        {"empty catalogue", false, true, "DEMO", false, "mnuReports", false, true},
        {"no rights", true, false, "DEMO", false, "mnuReports", true, false},
        {"no rights", true, false, "DEMO", false, "mnuDenied", true, false},
        {"both", true, true, "DEMO", false, "mnuDenied", true, true},
        {"never shown", true, true, "DEMO", false, "mnuPaySummary", false, false},
        {"never shown", true, true, "DEMO", false, "mnuUpdate", false, false},
        {"never shown", true, true, "DEMO", false, "mnuAPerType", false, true},
        {"never enabled", true, true, "DEMO", false, "mnuUpaidUpdated", true, false},
        {"registry elsewhere", true, true, "DEMO", false, "mnuPxAdmissionRegistryMain", false, true},
        {"registry at QJ", true, true, site::QJ, false, "mnuPxAdmissionRegistryMain", true, true},
        {"switch 3 off", true, true, "DEMO", false, "mnuDeptReceivable", false, true},
        {"switch 3 on", true, true, "DEMO", true, "mnuDeptReceivable", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + c.item);
        // The cases share one database, so the rows of the case before have to go first. Otherwise
        // the rights granted in the first case would still be there for the "no rights" cases.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedMenu"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting"));
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedSwitch"));
        if (c.catalogue)
            showAll();
        if (c.rights)
            grantEverything();
        // The case with the switch off writes no row at all, so it also covers a switch that is
        // missing from the table.
        if (c.switch3)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedSwitch (IDKey, KeyValue) VALUES ('3', 1)"));
        globals().gSiteCode = QLatin1String(c.site);
        // The menu state is worked out while the window loads, so the tables and the site must be
        // in place before this line.
        ReportList &w = ui::loaded<ReportList>();
        const State s = state(w, c.item);
        EXPECT_EQ(s.visible, c.visible);
        EXPECT_EQ(s.enabled, c.enabled);
        // Without unloading, the next case would get this same window back with the state of this
        // case.
        w.unload();
    }
}

TEST_P(ReportMenus, AnItemRunsOnlyWhileItAndItsMenusAreOnAndTheRightHolds)
{
    showAll();
    grantEverything();
    ReportList &w = ui::loaded<ReportList>();
    // The same text that the full list expects for mnuDenied. This first run proves that the item
    // works, so the empty results further down come from what was switched off.
    const QString denied = QStringLiteral("frmReport(DescriptionType=84, ReportType=6, Me.Caption=DENIED CLAIMS, "
                                          "chkViewAll.Enabled=true)");
    w.runCommand(QStringLiteral("mnuDenied"));
    EXPECT_EQ(navigator_.take(), QStringList{denied});

    // A parent switched off blocks its items, as a hidden item blocks itself.
    w.menuItems().setEnabled(QStringLiteral("mnuRS"), false);
    w.runCommand(QStringLiteral("mnuUnderPaid"));
    w.menuItems().setVisible(QStringLiteral("mnuDenied"), false);
    w.runCommand(QStringLiteral("mnuDenied"));
    // One check covers both commands above, since a request from either would still be in the
    // recorder.
    EXPECT_TRUE(navigator_.take().isEmpty());

    // The right is asked where the item runs, whatever its state says.
    w.menuItems().setVisible(QStringLiteral("mnuDenied"), true);
    // The right is withdrawn in the table while the window stays loaded, so the item still looks
    // enabled. The refusal can only come from reading the right again when the item runs.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedUserSetting SET Status = 0 WHERE MenuID = '104'"));
    // The message has to be announced before the command that brings it up.
    ui_.expectMessage(QStringLiteral("Access Denied!"));
    w.runCommand(QStringLiteral("mnuDenied"));
    EXPECT_TRUE(navigator_.take().isEmpty());

    // Choosing "Control And Refund" does nothing.
    w.runCommand(QStringLiteral("mnuControlAndRefund"));
    EXPECT_TRUE(navigator_.take().isEmpty());
}

TEST_P(ReportMenus, EscKeepsTheWindowAndAnUnreadableCatalogueLeavesEverythingOff)
{
    showAll();
    grantEverything();
    ReportList &w = ui::loaded<ReportList>();
    // The key goes straight to the window, and isLoaded() then shows that Esc has not closed it.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isLoaded());
    // The second half needs a fresh load, because the catalogue is read only then and the loaded
    // window already has its state.
    w.unload();

    // Dropped for this case only: the transaction gives it back.
    db::Transaction t(globals().db());
    globals().db().execute(QStringLiteral("DROP TABLE Medicare.tbMedMenu"));
    // The load has to report the failure and still return a window, whose items are examined next.
    ui_.expectMessage(QStringLiteral("ERROR : ")).insideTheTestsUnit();
    ReportList &again = ui::loaded<ReportList>();
    // The rights were granted above and are still in their table, so the disabled state comes from
    // the failed load and not from a missing right. A parent and one of the leaves are checked, to
    // show that neither level was left on.
    EXPECT_FALSE(state(again, "mnuReports").enabled);
    EXPECT_FALSE(state(again, "mnuDenied").enabled);
}

// Both fixtures need their own instantiation, because the tests of a base fixture are not run
// again for a class derived from it. The ReportDispatchTable tests are plain TESTs on the tables
// in memory and run once, without an engine.
CLAIMSDESK_ON_BOTH_ENGINES(ReportDispatch);
CLAIMSDESK_ON_BOTH_ENGINES(ReportMenus);

} // namespace
