/*
 * Turns a report-menu item into the window to open and the settings to hand it, as a table of rows
 * instead of code per item. Small helpers each build one kind of row, and build() lists them all;
 * rows() runs it once and keeps the result unchanged. rowFor() scans that table for the first row
 * of the item whose Condition holds for the site code and dates given. viewerOf() and setting()
 * then read details out of a row. Nothing here opens a window: the caller acts on the row's
 * target.
 */
#include "reports/ReportDispatch.h"

#include "common/Sites.h"

namespace cd::reports::dispatch {

namespace {

using Settings = QList<nav::Input>;

// The value travels as a QVariant, so a number, a flag and a text each keep their own type, and
// whoever reads the input has to expect the type its row put in.
nav::Input in(const char *name, const QVariant &value)
{
    return {QString::fromLatin1(name), value};
}
nav::Input type(int value) { return in("ReportType", value); }
// The quotes in the table choose this overload: type(4) sends the number 4, type("4") sends text.
// The dialogs frmReportDate and frmReportWPatienttype and the window frmMedPaymentByPatient get
// text, so dropping the quotes from one of their rows still compiles but changes what is sent.
nav::Input type(const char *value) { return in("ReportType", QString::fromLatin1(value)); }
// Many rows send no DescriptionType at all. They leave the input out rather than sending 0, so
// setting() returns an invalid value for them.
nav::Input described(int value) { return in("DescriptionType", value); }
nav::Input updated(bool value) { return in("isUpdated", value); }
nav::Input caption(const char *text) { return in("Me.Caption", QString::fromLatin1(text)); }

// Builds the condition "at one of these sites". It leaves the elsewhere flag alone, and holds()
// reads the list together with that flag.
Condition at(std::initializer_list<const char *> sites)
{
    Condition c;
    for (const char *s : sites)
        c.sites << QString::fromLatin1(s);
    return c;
}
// The opposite of at() for the same list: exactly one of the two holds for a given site code. With
// an empty list both would hold at every site, because holds() then skips the site test.
Condition elsewhereThan(std::initializer_list<const char *> sites)
{
    Condition c = at(sites);
    c.elsewhere = true;
    return c;
}
// Leaves the site list empty, so the date alone decides, whatever the site.
Condition onDay(Condition::Day day)
{
    Condition c;
    c.day = day;
    return c;
}

Row dialog(const char *item, const char *window, Settings settings, Condition when = {})
{
    // The braces fill Row by position (item, condition, target, window, settings), so a change to
    // the order of its members has to be followed in each helper here. The hourglass is not given
    // and keeps its default; build() sets it afterwards where it is wanted.
    return {QString::fromLatin1(item), std::move(when), Target::Dialog, QString::fromLatin1(window),
            std::move(settings)};
}
Row viewer(const char *item, const char *window, Settings settings, Condition when = {})
{
    return {QString::fromLatin1(item), std::move(when), Target::Viewer, QString::fromLatin1(window),
            std::move(settings)};
}
// The window name stays empty, since the target alone says what opens and FormType says which
// form. Code that tells rows apart by their window therefore has to look at the target first.
Row blankForm(const char *item, int formType, Condition when = {})
{
    return {QString::fromLatin1(item), std::move(when), Target::BlankForm2, QString(), {in("FormType", formType)}};
}
// Takes no condition, so these items open the same way at every site and on every date. The report
// type goes as text, followed by FromReport as false.
Row paymentList(const char *item, const char *reportType)
{
    return {QString::fromLatin1(item), {}, Target::PaymentList, QStringLiteral("frmMedPaymentByPatient"),
            {type(reportType), in("FromReport", false)}};
}
// This helper and othersNew() take no condition. An item that opens one of these dialogs at some
// sites only, such as mnuPaymentSummaryPHIC, calls dialog() with the window's name instead.
Row others(const char *item, Settings settings) { return dialog(item, "frmReportOthers", std::move(settings)); }
Row othersNew(const char *item, Settings settings) { return dialog(item, "frmReportOthersNew", std::move(settings)); }
// Despite the general name, this is for the one window frmReport; other report dialogs go through
// dialog().
Row report(const char *item, Settings settings, Condition when = {})
{
    return dialog(item, "frmReport", std::move(settings), std::move(when));
}
// The type numbers of this dialog are not those of frmReport. mnuUnderPaid sends 1 to frmReport
// but "2" here, mnuOverPaidClaims 2 but "4", and mnuUnpaid 4 but "1", so moving an item between
// the two windows means changing its number as well.
Row byPatientType(const char *item, const char *reportType, Condition when = {})
{
    return dialog(item, "frmReportWPatienttype", {type(reportType), updated(false)}, std::move(when));
}

// An item may have two rows when the site or the date decides what it opens. Each such pair uses
// the same site list, or the same forms date, with opposite conditions, so exactly one row holds:
// mnuPS opens frmReport at HOVEK and KSV and frmReportOthers everywhere else. Changing the list in
// one row of a pair only would leave some site with no row, or with two, of which rowFor() takes
// the earlier.
std::vector<Row> build()
{
    using site::HOVEK;
    using site::KSV;
    using site::VEQ;
    using site::WQT;
    // Each row's settings stay in the order written, and that order can matter: some settings load
    // the dialog as they are applied, so what the dialog needs while loading has to come before
    // them.
    std::vector<Row> r = {
        // Reports
        dialog("mnuDailyMedCensusIP", "frmReportDate", {type("D")}),
        dialog("mnuDailyMedCensusOP", "frmReportDate", {type("E")}),
        othersNew("mnuDedInpatient", {described(20), type(3)}),
        othersNew("mnuDedOutPatient", {described(21), type(4)}),
        othersNew("mnuMedDedClaims", {type(1)}),
        othersNew("mnuDedSummaryInPatient", {described(24), type(5)}),
        othersNew("mnuDedSummaryOutPatient", {described(25), type(6)}),
        othersNew("mnuMedDedSummary", {type(2)}),
        dialog("mnuPaymentSummaryPHIC", "frmReportOthers", {described(27), type(10)}, elsewhereThan({VEQ})),
        dialog("mnuPaymentSummaryPHIC", "frmReportOthersNew", {type(7)}, at({VEQ})),
        report("mnuWithHoldingTax", {described(174), type(20)}),
        report("mnuDifferenceOnPackage", {described(175), type(19)}),
        report("mnuPackagePayment", {described(176), type(18)}),
        report("mnuOverPayment", {described(177), type(17)}),
        others("mnuPaymentSum", {described(139), type(21)}),
        dialog("mnuPS", "frmReportOthers", {type(5)}, elsewhereThan({HOVEK, KSV})),
        report("mnuPS", {type(12)}, at({HOVEK, KSV})),
        {QStringLiteral("mnuPaymentSumByOR"), {}, Target::OREntry, QStringLiteral("frmOREntry"), {type(1)}},
        report("mnuPaymentCollection", {described(164), type(14)}),
        {QStringLiteral("mnuPaymentRegister"), {}, Target::ORList, QStringLiteral("frmORList"),
         {described(29), type(2)}},
        dialog("mnuClaimsRegisterSummary", "frmReportMonthMember", {}),
        {QStringLiteral("mnuSkedperOR"), {}, Target::ORList, QStringLiteral("frmORList"), {described(30), type(3)}},
        others("mnuDMD", {type(4)}),
        report("mnuUnderPaid", {described(34), type(1), updated(false)}, elsewhereThan({WQT})),
        byPatientType("mnuUnderPaid", "2", at({WQT})),
        report("mnuOverPaidClaims", {described(35), type(2), updated(false)}, elsewhereThan({WQT})),
        byPatientType("mnuOverPaidClaims", "4", at({WQT})),
        report("mnuFullyPaid", {described(36), type(3), updated(false)}, elsewhereThan({WQT})),
        byPatientType("mnuFullyPaid", "3", at({WQT})),
        report("mnuUnpaid", {described(37), type(4), updated(false)}, elsewhereThan({WQT})),
        byPatientType("mnuUnpaid", "1", at({WQT})),
        othersNew("mnuUnpaidClaimsNewFormat", {type(14)}),
        report("mnuUnderpaidUpdated", {described(39), type(1), updated(true)}),
        report("mnuOverPaidUpdated", {described(40), type(2), updated(true)}),
        report("mnuFullyPaidUpdated", {described(41), type(3), updated(true)}),
        report("mnuUpaidUpdated", {described(42), type(4), updated(true)}),
        dialog("mnuPMCUnpaid", "frmReportNew", {}),
        dialog("mnuPMCUnpaidbyYear", "frmReportByYearNew", {}),
        byPatientType("mnuMedicpaymentUnpaid", "5"),
        byPatientType("mnuMedicpaymentOverpaid", "6"),
        byPatientType("mnuMedicpaymentFullypaid", "7"),
        paymentList("mnuMedicPaymentByPxIndividualUnderpaid", "4"),
        paymentList("mnuMedicPaymentByPxIndividualOverpaid", "5"),
        paymentList("mnuMedicPaymentByPxIndividualFullypaid", "6"),
        paymentList("mnuMedicPaymentByPxCompanyUnderpaid", "7"),
        paymentList("mnuMedicPaymentByPxCompanyOverpaid", "8"),
        paymentList("mnuMedicPaymentByPxCompanyFullypaid", "9"),
        paymentList("mnuMedicPaymentByPxUnpaid", "1"),
        paymentList("mnuMedicPaymentByPxOverpaid", "2"),
        paymentList("mnuMedicPaymentByPxFullypaid", "3"),
        byPatientType("mnuMedicpaymentbyIndividuaUnderpaid", "8"),
        byPatientType("mnuMedicpaymentbyIndividualOverpaid", "9"),
        byPatientType("mnuMedicpaymentbyIndividualFullypaid", "10"),
        byPatientType("mnuMedicpaymentbyCompanyUnderpaid", "11"),
        byPatientType("mnuMedicpaymentbyCompanyOverpaid", "12"),
        byPatientType("mnuMedicpaymentbyCompanyFullypaid", "13"),
        othersNew("mnuARMTY", {type(15)}),
        dialog("mnuARMTYORIG", "frmReportByYear", {described(73), type(1)}),
        dialog("mnuARAPY", "frmReportAllYear", {described(75), type(1)}),
        dialog("mnuYearlyGroupedAging", "frmReportAllYear", {type(3)}),
        dialog("mnuYearlyAgingSummary", "frmReportAllYear", {type(4)}),
        dialog("mnuARTDMemberType", "frmReportByYear", {type(2)}),
        dialog("mnuARTDAPYearly", "frmReportAllYear", {type(5)}),
        dialog("mnuARTDAPYearlyGrouped", "frmReportAllYear", {type(6)}),
        dialog("mnuARTDAPYearlySummary", "frmReportAllYear", {type(7)}),
        others("mnuPHICLapsingSummary", {type(19)}),
        others("mnuPHICLapsingDetailed", {type(20)}),
        report("mnuDenied", {described(84), type(6), caption("DENIED CLAIMS"), in("chkViewAll.Enabled", true)}),
        report("mnuRTH", {type(22), in("chkViewAll.Visible", false), in("Frame1.Visible", false),
                          caption("RETURNED TO HOSPITAL CLAIMS"), in("chkViewAll.Enabled", true),
                          in("Period.Top", 90), in("cmdGenerate.Top", 1200), in("cmdClose.Top", 1600),
                          in("Me.Height", 2500)}),
        report("mnuRefund", {type(7), in("Period.Top", 1440), in("cmdGenerate.Top", 2520), in("cmdClose.Top", 2940)}),
        viewer("mnuBFNF", "frmView2", {in("WhatReport", 2)}, onDay(Condition::Day::FromFormsDate)),
        blankForm("mnuBFNF", 2, onDay(Condition::Day::BeforeFormsDate)),
        blankForm("mnuBFOF", 1),
        viewer("mnuHemoCF2", "frmView3", {in("WhatReport", 19)}),
        blankForm("mnuBlankForm4", 3),
        viewer("mnuBlankForm1", "frmView2", {in("WhatReport", 1)}),
        dialog("mnuRefundCompany", "frmReportCompany", {type(1)}),
        dialog("mnuSummPHICUnderpaid", "frmReportCompany", {type(2)}),
        dialog("mnuDetailTransmittalRep", "frmReportByMonth", {described(93), type(1)}),
        dialog("mnuSummaryTransmittalRep", "frmReportByMonth", {described(94), type(2)}),
        others("mnuMonthlyTransmittalList", {type(18)}),
        others("mnuQuendrixClaims", {described(155), type(26)}),
        dialog("mnuDMCIP", "frmReportDate", {described(141), type("D")}),
        dialog("mnuDMCOP", "frmReportDate", {described(142), type("E")}),
        dialog("mnuDocReceivable", "frmReportRangeWithDoc",
               {in("frmPatientType.Visible", true), caption("Doctors Receivables"), in("IsReceivable", true),
                in("frmMemberType.Visible", true), type(1), in("txtDoctorID.Enabled", false),
                in("cmdDoctor.Enabled", false), in("chkPerDoctor.Visible", true)}),
        others("mnuMachineFee", {type(42)}),
        others("mnuPFPackage", {described(178), type(30)}),
        others("mnuPaymentSumDoc", {type(22)}),
        others("mnuDoctorsAll", {type(23)}),
        dialog("mnuDoctorsFee", "frmReportPatientType", {type(4)}),
        dialog("mnuDetailedDoctorsFee", "frmReportPatientType", {type(5)}),
        others("mnuSortedbyDay", {described(152), type(24)}),
        others("mnuSortedbyDayDirectFiler", {type(32)}),
        others("mnuSortedbyDoctor", {type(25)}),
        report("mnuSummPhilhealth", {described(157), type(13)}),
        report("mnuTotalRec", {described(149), type(9)}),
        report("mnuGeneralLedger", {described(150), type(10)}),
        dialog("mnuDOHYearly", "frmReportAllYear", {described(97), type(2)}),
        others("mnuPHICLicensing", {described(98), type(9)}),
        others("mnuDocPatientWithPhic", {type(8)}),
        dialog("mnuDocPatientWithPhicPerDoc", "frmReportRangeWithDoc", {described(100), type(1)}),
        others("mnuMonthlyPHICReport", {type(27)}),
        dialog("mnuMonthlyPDPS", "frmReportByMonth", {type(4)}),
        others("mnuQaulity", {type(11)}),
        others("mnuClaimStatus", {type(12)}),
        report("mnuCEWSPatientList", {type(16)}),
        othersNew("mnuCF2Tracking", {type(13)}),
        viewer("mnuClaimsWithoutPayments", "frmView2", {in("WhatReport", 28)}),
        others("mnuCreditMemo", {type(34)}),
        others("mnuSPO", {type(37)}),
        others("mnuDetailsPHIC", {type(38)}),
        others("mnuDetailsOnly", {type(39)}),
        others("mnuSummaryPHIC", {type(40)}),
        others("mnuRPA", {type(36)}),
        others("mnuPaymentAPVPosted", {type(41)}),
        viewer("mnuServicePatientsList", "frmView3", {in("WhatReport", 13)}),
        dialog("mnuServicePatients", "frmReportDate", {type("F")}),
        others("mnuACaseRate", {type(43), in("PatientType", 1)}),
        others("mnuADirectFiler", {type(43), in("PatientType", 2)}),
        others("mnuAZBenefit", {type(43), in("PatientType", 3)}),
        others("mnuAER", {type(43), in("PatientType", 4)}),
        others("mnuAHemo", {type(43), in("PatientType", 5)}),
        dialog("mnuPxAdmissionRegistry", "frmReportByMonth", {type(5), in("PatientType", QStringLiteral("I"))}),
        dialog("mnuPxAdmissionRegistryOut", "frmReportByMonth", {type(5), in("PatientType", QStringLiteral("O"))}),
        // Logbooks
        dialog("mnuNewPHICAdm", "frmReportLogNew", {described(103), type(1)}, elsewhereThan({KSV})),
        dialog("mnuNewPHICAdm", "frmReportLogKSV", {type(1)}, at({KSV})),
        dialog("mnuERLogbook", "frmReportLogNew", {type(2)}),
        // The type first, so that the dialog loads with its own report
        // (title and patient type): setting the height loads it.
        dialog("mnu_DailyDscharges", "frmReportLogKSV", {type(4), in("Me.Height", 2450)}),
        dialog("mnuMedicareLogBook", "frmReportLogOthers", {type(1)}),
        dialog("mnuMedicareLogBookSum", "frmReportLogOthers", {type(2)}),
        dialog("mnuLabLogbook", "frmReportLog", {type(1)}, elsewhereThan({KSV})),
        dialog("mnuLabLogbook", "frmReportLogKSV", {type(2)}, at({KSV})),
        dialog("mnuXrayLogBook", "frmReportLog", {type(2)}),
        dialog("mnuORLogbook", "frmReportLog", {type(3)}),
        others("mnuDailyClaims", {type(6)}),
        others("mnuDailyClaimsLogbook", {type(7)}),
        viewer("mnuHospConsultants", "frmView", {in("WhatReport", 30)}),
        dialog("mnuSummary", "frmMonthlySummary", {}),
        dialog("mnuMonthlyOR", "frmReportOR", {type(1)}),
        viewer("mnulistHemo", "frmView", {type(1), in("WhatReport", 40)}),
        viewer("mnuListChemo", "frmView", {type(3), in("WhatReport", 40)}),
        viewer("mnulistRadio", "frmView", {type(2), in("WhatReport", 40)}),
        dialog("mnuFiledMedClaimsIn", "frmReportDate", {type("A")}),
        dialog("mnuFiledMedClaimsOut", "frmReportDate", {type("B")}),
        dialog("mnuDailyDischarge", "frmReportDate", {described(127), type("C")}),
        others("mnuUntaggedClaims", {type(14)}),
        others("mnuUnprintedClaimOut", {type(15)}),
        others("mnuUnprintedClaimIN", {type(16)}),
        others("mnuUntransmittedClaimsIN", {type(13)}),
        others("mnuUntransmittedClaimsOP", {type(17)}),
        others("mnuUnReceivedClaims", {type(28)}),
        {QStringLiteral("mnuGenerateQO"), {}, Target::Window, QStringLiteral("frmGenerateQO"), {}},
        dialog("mnuMonthlyStatistical", "frmReportByMonth", {type(3)}),
        // Special Reports
        report("mnuBackLog", {type(15)}),
        othersNew("mnuClaimsPayment", {type(8)}),
        othersNew("mnuUnpaidRep", {type(9)}),
        othersNew("mnuUnderPaidRep", {type(10)}),
        othersNew("mnuUnallocatedPayment", {type(11)}),
        othersNew("mnuUnclaimRefunds", {described(171), type(12)}),
        // Sets the type first, so that the dialog loads with its own
        // report: hiding the frame loads it.
        others("mnuDeptReceivable", {type(44), in("fraType.Visible", false)}),
        dialog("mnuEDLogs", "frmReportDate", {type("G")}),
        others("mnuDailyDischargesWPHIC", {type(45)}),
        others("mnuTransmittalReport_Acctng", {type(46)}),
        others("mnuAllocationReport", {type(47)}),
        others("mnuTotalPhilhealthReceivable", {type(48)}),
        others("mnuPatientsWBalRef", {type(49)}),
        others("mnuDocWPaidUnpaidClaims", {type(51)}),
        dialog("mnuVoucherPerDoc", "frmReportRangeWithDoc", {type(2)}),
        others("mnuTransClaims", {type(50)}),
    };
    // The row helpers have no parameter for the hourglass, so it is set here by item name once the
    // table exists. Renaming the item in the table without renaming it here would silently lose
    // the hourglass.
    for (Row &row : r)
        if (row.item == QLatin1String("mnuHospConsultants"))
            row.hourglass = true;
    return r;
}

} // namespace

// Both tests must pass, the site first and then the date. The caller supplies the site code and
// both dates, so the result depends on nothing but the arguments and the condition itself.
bool Condition::holds(const QString &siteCode, const QDate &serverDate, const QDate &formsDate) const
{
    // One comparison serves both kinds of site rule. With the list {VEQ} and elsewhere false, VEQ
    // gives true == false and passes, while another site gives false == false and is refused; with
    // elsewhere true the results swap. The check for an empty list is needed because a row without
    // a site rule would otherwise be refused at every site.
    if (!sites.isEmpty() && sites.contains(siteCode) == elsewhere)
        return false;
    switch (day) {
    case Day::Any: return true;
    // The forms date itself counts as the new side. With a forms date of March 1, a server date of
    // March 1 picks the viewer row of mnuBFNF and February 29 picks its blank form, so no day
    // falls between the two or into both.
    case Day::FromFormsDate: return serverDate >= formsDate;
    case Day::BeforeFormsDate: return serverDate < formsDate;
    }
    // Reached only if day holds something other than the three values handled above; such a
    // condition puts no limit on the date.
    return true;
}

const std::vector<Row> &rows()
{
    // Built on the first call and kept until the program ends. The vector is const and never
    // grows, so the row pointers that rowFor() hands out stay valid and the caller must not delete
    // them.
    static const std::vector<Row> table = build();
    return table;
}

// None of these names has a row in the table, so rowFor() returns null for them. The list lets a
// caller tell such an item from a name that is simply unknown; an item that gains a row should
// leave it.
const QStringList &itemsWithoutHandler()
{
    static const QStringList items = {QStringLiteral("mnuControlAndRefund"), QStringLiteral("mnuARMTM"),
                                      QStringLiteral("mnuARAPM")};
    return items;
}

// The result can differ between calls for the same item, since the site and the dates take part in
// the choice; look the row up when the item is chosen rather than keeping an earlier answer.
const Row *rowFor(const QString &item, const QString &siteCode, const QDate &serverDate, const QDate &formsDate)
{
    // The first match wins, so table order would decide if two rows of an item ever held together.
    // Names are compared whole and by case: mnuUnderPaid does not find mnuUnderPaidRep.
    for (const Row &row : rows())
        if (row.item == item && row.when.holds(siteCode, serverDate, formsDate))
            return &row;
    // Null covers both an item with no row and an item whose rows all fail their condition, so the
    // caller must test the pointer before using it.
    return nullptr;
}

// Meaningful only for rows whose target is Viewer. A dialog or blank-form row also yields frmView,
// because any window name other than the two tested ends there.
nav::Viewer viewerOf(const Row &row)
{
    if (row.window == QLatin1String("frmView2"))
        return nav::Viewer::frmView2;
    if (row.window == QLatin1String("frmView3"))
        return nav::Viewer::frmView3;
    return nav::Viewer::frmView;
}

// Finds an input by its exact name, dotted names such as "Me.Height" included, and returns a copy
// of the first one's value.
QVariant setting(const Row &row, const QString &name)
{
    for (const nav::Input &s : row.settings)
        if (s.name == name)
            return s.value;
    // An invalid QVariant marks a setting the row does not have. Its toInt() gives 0 and its
    // toBool() gives false, so use isValid() to tell a missing isUpdated, as in the rows of mnuPS,
    // from one sent as false, as in those of mnuUnderPaid.
    return {};
}

} // namespace cd::reports::dispatch
