#include "common/WindowRights.h"

#include "common/Sites.h"
#include "common/UserSetting.h"
#include "platform/prompt/Prompt.h"

#include <QHash>

namespace cd::rights {

namespace {

Command main(const char *item)
{
    return {menus::MenuWindow::Main, QString::fromLatin1(item)};
}

Command reports(const char *item)
{
    return {menus::MenuWindow::Reports, QString::fromLatin1(item)};
}

// Every window that writes, by the commands that open it from the menus:
// the main window's and the reports window's, and those of the windows that
// open it in turn (a computation's reviews take the computation's right). A
// viewer that writes as it shows or prints a report is named with the
// report ("frmView/WhatReport=58"); a window that writes in one of its
// modes only, with the mode.
const QHash<QString, QList<Command>> &table()
{
    static const QHash<QString, QList<Command>> windows = [] {
        const QList<Command> entry{main("mnuMedicareDataEntry"), main("mnuDirect")};
        const QList<Command> computation{main("mnuAutomaticComputation")};
        const QList<Command> review{main("mnuAutomaticComputation"), main("mnuSlashing")};
        const QList<Command> transmittal{main("mnuTransmittalReport")};
        const QList<Command> payments{main("mnuPaymentEntry")};
        QHash<QString, QList<Command>> w;
        const auto add = [&w](std::initializer_list<const char *> names, const QList<Command> &commands) {
            for (const char *name : names)
                w.insert(QString::fromLatin1(name), commands);
        };
        // Claim entry, and the windows an entry window opens over its doctors
        add({"frmEntryACR", "frmEntry", "frmOldEntry"}, {main("mnuMedicareDataEntry")});
        add({"frmDirect", "frmDoctorType", "frmDoctorServices"}, entry);
        add({"frmForm1Entry"}, {main("mnuForm1")});
        add({"frmMaternity"}, {main("mnuMaternityEntry")});
        // Claim Form 2: its print stamps the claim
        add({"PrintClaimForm2"}, {main("mnuPPFNew"), main("mnuSFNew"), main("mnuMaternity"), main("mnuPPFormOld"),
                                  main("mnuStandardForm2"), main("mnuMedicareDataEntry"), main("mnuDirect")});
        // Computation and the windows over its charges
        add({"frmMedComputation", "frmMedComputationOP", "frmMedComputationNew", "frmMedComputationOPNew",
             "frmMedComputationACR", "frmMedComputationOPACR", "frmManualComputation", "frmPHICAmount",
             "frmPHICAmountNew"},
            computation);
        add({"frmSlashing", "frmSlashingNew", "frmNewSlashing", "frmOverMedication", "frmOverMedicationNew"}, review);
        add({"frmSlashingInfo"}, {main("mnuSlashing")});
        // Statements and Claim Form 4 pages that write as they show or print
        add({"frmView/WhatReport=58"},
            {main("mnu_SOACompleteVer1"), main("mnu_SOACompleteVer2"), main("mnu_SOACompleteVer3_PNF"),
             main("mnuPHICSummaryVer1"), main("mnuPHICSummaryVer2"), main("mnuSOAMaternity")});
        add({"frmView/WhatReport=90"},
            {main("mnuCF4Page1"), main("mnuCF4Page2"), main("mnu_CourseWard"), main("mnu_DrugsMeds")});
        add({"frmContinuousPrint"}, {main("mnuBatchPrinting")});
        add({"frmFiledClaimsPrint"}, {main("mnuReprintP34")});
        // Payments and follow-up
        add({"frmPaymentList", "frmPayment", "frmDenied"}, payments);
        add({"frmPaymentBatchEntry"}, {main("mnuBatchPayment")});
        add({"frmDoctorListPatient"}, {main("mnuPaymentEntry"), main("mnuBatchPayment")});
        add({"frmCancellation"}, {main("mnuF1Cancellation")});
        add({"frmPHICReceived"}, {main("mnuPHICReceived")});
        add({"frmViewTransmittal/ViewType=Tagging"}, {main("mnuPHICBatchReceived")});
        add({"frmDeferredClaims"}, {main("mnuRTHClaims")});
        add({"frmReason"}, {main("mnuReason")});
        add({"frmBatchUpdateDeniedClaims"}, {main("mnuBatchUpdate")});
        add({"frmPettyCash"}, {main("mnuPettyCashVoucher")});
        add({"frmGenerateQO"}, {reports("mnuGenerateQO")});
        // Transmittals and claim files
        add({"frmTransmittalReport", "frmTransmittalByBatch", "frmForTransmittal", "frmXML"}, transmittal);
        add({"frmTransmittalTBDots"}, {main("mnuTBDotsTransmittalReport")});
        add({"InitializeXML"}, {main("mnuPatientXML")});
        // Administration and the hospital's files
        add({"frmPurging"}, {main("mnuPurging")});
        add({"frmDeleteMember"}, {main("mnuDeleteMember"), main("mnuDeleteEmployer")});
        add({"frmMandatory"}, {main("mnuMMHR")});
        add({"frmMemberAccount"}, {main("mnuPreviousMemberAvailment")});
        add({"frmReportList"}, {main("mnuReportAndLogBooks")});
        add({"frmBuildFiles", "frmBuildFilesNew"}, {main("mnuBuildFilesClassification")});
        add({"frmBuildFileLogs"}, {main("mnuBuildFileLogs")});
        add({"frmBuildICD"}, {main("mnuBuildCaseRates"), main("mnuBuildICDRVS")});
        add({"frmBuildFilePHICDoc"}, {main("mnuBF_PHICAccreOfDr")});
        add({"frmVwCompenseMed"}, {main("mnuCompenseMed")});
        add({"frmHospInfo"}, {main("mnuHospitalInfo")});
        add({"frmSignatory"}, {main("mnuSignatories")});
        return w;
    }();
    return windows;
}

} // namespace

const QList<Command> &commandsOpening(const QString &window)
{
    static const QList<Command> none;
    const auto it = table().constFind(window);
    return it == table().constEnd() ? none : *it;
}

QStringList guardedWindows()
{
    return table().keys();
}

QString itemGivenBySite(const QString &siteCode)
{
    if (siteCode == QLatin1String(site::QJ))
        return QStringLiteral("mnuMedicareDataEntry");
    if (siteCode == QLatin1String(site::HOVEK))
        return QStringLiteral("mnuAutomaticComputation");
    return {};
}

namespace {

// The item of the SiteGrant that lives; empty for none.
QString &grantedBySite()
{
    static QString item;
    return item;
}

} // namespace

SiteGrant::SiteGrant(const QString &item) : outer_(grantedBySite())
{
    if (!item.isEmpty())
        grantedBySite() = item;
}

SiteGrant::~SiteGrant()
{
    grantedBySite() = outer_;
}

bool holds(const Command &command)
{
    if (command.window == menus::MenuWindow::Main && !command.item.isEmpty() && command.item == grantedBySite())
        return true;
    return modTemp::HasItemRight(command.window, command.item);
}

namespace {

bool refused()
{
    ui::msgBox(QStringLiteral("Access Denied!"), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
    return false;
}

bool holdsOne(const QList<Command> &commands)
{
    if (commands.isEmpty())
        return true;
    for (const Command &c : commands)
        if (holds(c))
            return true;
    return refused();
}

} // namespace

const QList<Command> &commandsDoing(Action action)
{
    static const QList<Command> part34{main("mnuNewFormat"), main("mnuBatchPrinting"), main("mnuReprintP34")};
    static const QList<Command> directFiling{main("mnuDirect"), main("mnuMedicareDataEntry")};
    switch (action) {
    case Action::PrintPart34:
        return part34;
    case Action::DeleteDirectFiling:
        return directFiling;
    }
    return part34;
}

bool mayOpen(const QString &window)
{
    return holdsOne(commandsOpening(window));
}

bool mayDo(Action action)
{
    return holdsOne(commandsDoing(action));
}

} // namespace cd::rights
