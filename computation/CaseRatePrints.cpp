// The prints, the hand-off to the compensable-item review and the side
// commands of a case-rate computation window, one of each for both windows:
// Parts 3 and 4 after a save, the tentative Parts 3 and 4 of the screen, the
// review chosen by the settings with what it writes back, the manual
// allocation, the Medicare items, the procedures and the relative value
// picker.
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/Navigator.h"
#include "common/PatientLookups.h"
#include "common/ReviewTarget.h"
#include "common/Sites.h"
#include "computation/CaseRateComputation.h"
#include "computation/ComputationData.h"
#include "computation/ComputeGrid.h"
#include "platform/fmt/Format.h"
#include "platform/prompt/Prompt.h"

namespace cd::computation {

namespace {

const QString kTotal = QStringLiteral("###,###,##0.00");

// An amount of the printed totals: none for 0.
QString printedTotal(const db::Recordset &rs, const char *column)
{
    if (rs.isEmpty())
        return {};
    const double value = rs.number(QLatin1String(column));
    return value == 0 ? QString() : fmt::formatNumber(value, kTotal);
}

} // namespace

void CaseRateComputation::showPart34(bool tentative)
{
    const PrintRules &rules = rules_.prints;
    const HospitalSettings &settings = globals().settings;
    // The tentative page's totals are those of the computation on screen,
    // which the window has just written into the user's work rows.
    const db::Recordset totals =
        tentative ? tentativeTotals(db_, tentativeKey(), employeeCode())
                  : db_.call(QStringLiteral("Medic_GetDeductionAndPF"), {IdNum});
    // The patient's hospital number and room on the form, an emergency
    // visit's from the visit.
    QString hospNum, roomId;
    if (rules.roomFromVisit || erVisit_) {
        const db::Recordset rs = db_.query(QStringLiteral("SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
                                           {IdNum.trimmed()});
        if (!rs.isEmpty()) {
            hospNum = rs.text(QStringLiteral("HospNum"));
            roomId = QStringLiteral("OPD");
        }
    } else {
        const db::Recordset rs = db_.query(
            QStringLiteral("SELECT HospNum, RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {QString(bannerKey()).remove(u' ')});
        if (!rs.isEmpty()) {
            hospNum = rs.text(QStringLiteral("HospNum"));
            roomId = rs.text(QStringLiteral("RoomID"));
        }
    }
    nav::ViewerInputs in;
    in.set(QStringLiteral("PatientName"), lblPatInfo[static_cast<size_t>(rules_.banner.name)])
        .set(QStringLiteral("TotalDeduction"), printedTotal(totals, "TotalMedicare"))
        .set(QStringLiteral("TotalPF"), printedTotal(totals, "TotalPF"));
    // The report, and its variant: every showing gives one (0 for the
    // plain pages), so that none follows from an earlier print.
    int report = 44;
    int reportType = 0;
    const bool status = !tentative && rules.part34Status;
    if (status)
        say(QStringLiteral("Generating Report"));
    if (!tentative) {
        report = rules.part34Report;
        if (settings.isAllowDistributeSlashing && rules_.oldSchedule.distributedPrints61) {
            if (CheckisDistribute())
                report = 61;
            else if (rules.part34PackageRows && chkPackage)
                report = 72;
        } else if (settings.isAllowDistributeSlashing && rules.part34ByDistribution) {
            const bool distributed = CheckisDistribute();
            const bool txav = isSite(site::TXAV);
            const bool package4 = packages::key(rows[0].packageId.text) == QLatin1String("4");
            if (txav && distributed) {
                report = package4 ? 2 : 61;
                reportType = package4 ? 1 : 0;
            } else if (rules.part34PackageRows && chkPackage) {
                report = 72;
            } else if (rules.part34PackageRows && txav && package4) {
                reportType = 1;
            }
        }
    }
    in.set(QStringLiteral("WhatReport"), report)
        .set(QStringLiteral("ReportType"), reportType)
        .set(QStringLiteral("UserID"), employeeCode())
        .set(QStringLiteral("IdNum"), IdNum)
        .set(QStringLiteral("HospNum"), hospNum)
        .set(QStringLiteral("RoomID"), roomId);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
    if (status)
        say(QString());
    afterDialog();
}

void CaseRateComputation::cmdPrint34_Click()
{
    if (!rules_.prints.part34Approval.isEmpty() && !approved(rules_.prints.part34Approval))
        return;
    blnCloseAfterSave = false;
    // The pages print what the server holds, whatever the save did.
    cmdSave_Click();
    showPart34(false);
}

void CaseRateComputation::cmdTentative_Click()
{
    blnCloseAfterSave = false;
    SaveDumpActual();
    showPart34(true);
}

void CaseRateComputation::cmdSlashing_Click()
{
    const HospitalSettings &settings = globals().settings;
    const QString form = settings.SlashingForm;
    QString caseCode = GetCase();
    if (rules_.prints.reviewKeepsSavedCaseType) {
        if (caseCode.isEmpty())
            caseCode = strSavedCaseType;
        else
            strSavedCaseType = caseCode;
    }
    const QString key = QString(bannerKey()).remove(u' ');
    QString window = QStringLiteral("frmSlashing");
    if (form == QLatin1String("2")) {
        window = QStringLiteral("frmSlashingNew");
        if (chkRecompute)
            clearReview(key, false, true);
    } else {
        if (form == QLatin1String("3"))
            window = QStringLiteral("frmNewSlashing");
        else if (chkRecompute || (rules_.prints.reviewClearsUncomputed && !modTemp::ActualExists(db_, IdNum)))
            clearReview(key, false);
        if (cmbType.position < 0)
            setMemberType(0);
    }
    QList<nav::Input> in{{QStringLiteral("IdNum"), key},
                         {QStringLiteral("CaseType"), caseCode},
                         // The type whose rates the grid was computed under.
                         {QStringLiteral("MedType"), QStringLiteral(" ") + QString::number(ratesMemberType())},
                         {QStringLiteral("PatientType"), rules_.patientType}};
    if (form == QLatin1String("2"))
        in.append({{QStringLiteral("Department"), QStringLiteral("BILLING")}, {QStringLiteral("Refreshed"), chkRecompute}});
    in.append({QStringLiteral("NewCircularPatient"), !rules_.oldSchedule.notNewCircular});
    reviewSetCommands_.clear();
    const bool viewingOnly = nav::navigator().showReview(window, in, this);
    // Save and the prints open once the review has returned, but for those
    // the review itself set as it closed.
    for (const char *name : {"cmdPrint34", "cmdSave", "cmdDistribute"}) {
        const QString button = QLatin1String(name);
        if (!reviewSetCommands_.contains(button) && (form != QLatin1String("2") || button != QLatin1String("cmdSave")))
            enable(button);
    }
    if (form == QLatin1String("2") || !viewingOnly) {
        // The compensable charges of the review the clerk just saw: the
        // saved computation's when only viewed, else the clerk's own.
        actualFiguresReviewer = viewingOnly ? standingReviewer(db_, IdNum, employeeCode()) : employeeCode();
        loadActualFigures();
        rates_->LoadTypeFixedAmount(*this);
        RecomputeGrid();
    }
    afterDialog();
}

void CaseRateComputation::enableCommand(const QString &button, bool enabled)
{
    reviewSetCommands_.insert(button);
    enable(button, enabled);
}

void CaseRateComputation::cmdManual_Click()
{
    const QString key = bannerKey();
    if (endorsed(key)) {
        ui::msgBox(QStringLiteral("You cannot make any adjustments in this account because its already been endorsed. "
                                  "Kindly asked permission from VORI to Adjust the Account."),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("MESSAGE"));
        return;
    }
    const bool newSchedule = rules_.packages.newSchedule;
    if (newSchedule) {
        // The package read again, and the hospital share of the one picked.
        loadSavedCaseRate(0, rows[0].packageId.text);
        rows[0].amount.setPosition(rows[0].package.position);
    }
    nav::ManualAllocation in;
    in.PackageID = rows[0].packageId.text;
    if (rows[1].caption != QLatin1String(kNoCaseRate))
        in.PackageIDSecondary = rows[1].packageId.text;
    // What may be allocated: the case rates' hospital shares, less the
    // insurer's room and board, at most the hospital's actual charges.
    double roomAndBoard = 0;
    for (int r = 1; r <= chargeRowCount(); ++r)
        if (category(r) == 1)
            roomAndBoard = fmt::leadingNumber(geCompute.text(r, kMedicareCol));
    const double allocatable =
        fmt::leadingNumber(rows[0].amount.text) + fmt::leadingNumber(rows[1].amount.text) - roomAndBoard;
    // The package's amount box shows what is left to allocate.
    if (newSchedule)
        rows[0].amount.setText(fmt::numberText(allocatable));
    const double totalActual = fmt::leadingNumber(geCompute.text(rules_.totalRow, kActualCol));
    in.PackageAmount = totalActual < allocatable ? totalActual - roomAndBoard : allocatable;
    in.Package = newSchedule ? rows[0].package.text : rows[0].caption;
    if (rows[1].caption.toUpper() != QLatin1String(kNoCaseRate))
        in.Package += QStringLiteral(" and ") + rows[1].caption;
    in.PatientType = rules_.patientType;
    in.IdNum = IdNum;
    nav::navigator().showManualComputation(in);
    SplitManualAllocation();
    enable(QStringLiteral("cmdPrint34"));
    enable(QStringLiteral("cmdSave"));
    afterDialog();
}

void CaseRateComputation::cmdMedItems_Click()
{
    say(QStringLiteral("Generating Report"));
    nav::ViewerInputs in;
    // The items of the review whose compensable charges the window shows:
    // a computed claim's are its reviewer's work rows, whoever prints them.
    in.set(QStringLiteral("WhatReport"), 66)
        .set(QStringLiteral("ReportType"), 0)
        .set(QStringLiteral("UserID"), actualFiguresReviewer)
        .set(QStringLiteral("IdNum"), IdNum)
        .set(QStringLiteral("PatientName"), lblPatInfo[static_cast<size_t>(rules_.banner.name)]);
    try {
        nav::navigator().showViewer(nav::Viewer::frmView, in, true);
    } catch (...) {
        // A failing report leaves no status behind.
        say(QString());
        throw;
    }
    say(QString());
    afterDialog();
}

void CaseRateComputation::cmdOP_Click()
{
    if (dialogs.procedures)
        dialogs.procedures(IdNum);
    afterDialog();
}

void CaseRateComputation::cmdRUV_Click()
{
    // An admission before the old scale's end (or without a date) picks
    // from its list, a later one from frmRVS.
    bool fromList = false;
    if (const QDate listBefore = rules_.oldSchedule.rvsListBefore; listBefore.isValid()) {
        const std::optional<QDateTime> admitted = fmt::readDate(mdlMembers::GetAdmissionDate(db_, IdNum));
        fromList = !admitted || admitted->date() < listBefore;
    }
    const auto &picker = fromList ? dialogs.relativeValueList : dialogs.relativeValue;
    // A picker closed without a choice leaves the relative value shown and
    // the fees as they were.
    const std::optional<RelativeValuePick> pick = picker ? picker() : std::nullopt;
    if (!pick)
        return;
    lblRVS = QStringLiteral(" ") + (rules_.doctorGrid.rvsCodeTrimmed && !fromList ? pick->code.trimmed() : pick->code);
    setRUV(QStringLiteral(" ") + fmt::numberText(pick->points));
    ComputeRUVPFCaps();
}

} // namespace cd::computation
