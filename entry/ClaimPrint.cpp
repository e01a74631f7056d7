#include "entry/ClaimPrint.h"

#include "common/ActivityLog.h"
#include "common/ClaimLookups.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "entry/DiagnosisData.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"

namespace cd::entry {

int form2Type(const PrintOptions &o)
{
    // Printed, pre-printed for each layout; layout "#2" has them the other way.
    static const int types[4][2] = {{3, 4}, {5, 6}, {10, 9}, {12, 11}};
    const int row = o.layout == 0 ? (o.chkMaternity ? 1 : 0) : o.layout == 1 ? 2 : 3;
    return types[row][o.OptPrint == 0 ? 1 : 0];
}

Form2Print form2Print(const PrintOptions &o)
{
    Form2Print p;
    p.formType = form2Type(o);
    p.hideDoctor = o.chkHideDoctor;
    p.values.prePrinted = o.OptPrint == 0;
    if (o.layout == 0)
        p.values.maternityPackage = o.chkMaternity;
    p.values.transDates.clear();
    p.values.payTo = o.optDC == 0 ? QStringLiteral("Pay to the Doctor") : QStringLiteral("Pay to the Chief");
    p.values.payService = o.optPS == 0 ? QStringLiteral("Pay") : QStringLiteral("Service");
    p.printTrackingNumber = o.chkprintTrackingNumberForm2 ? QStringLiteral("1") : QStringLiteral("0");
    return p;
}

QString SaveForPrint(const SaveContext &x, EntryForm &f)
{
    const QString key = x.idNum.trimmed();
    saveClaimParts(x, f, Operation::Print);
    const QString memberType = storedMemberType(x.db, key, f.claim.cmbType);
    if (x.rules.savePlan != EntryRules::SavePlan::AllCaseRates) {
        writeIllnessCodes(x, f);
        x.claim.UpdateClaimUser(key, x.employeeCode);
        SaveFooterRemarks(x.db, key, f.txtFooter.trimmed());
        if (x.rules.savePlan == EntryRules::SavePlan::OldSchedule)
            return memberType; // no package or days
        writeCaseRates(x, f);
        writePatientDays(x, f);
        return memberType;
    }
    writeHeaderCodes(x, f);
    x.claim.UpdateClaimUser(key, x.employeeCode);
    SaveFooterRemarks(x.db, key, f.txtFooter.trimmed());
    writePatientDays(x, f);
    return memberType;
}

bool asksUnprintedList(db::Database &db, const QString &siteCode, const QString &idNum)
{
    return siteCode == QLatin1String(site::WQT) && !mdlMembers::IsForm2Printed(db, idNum.trimmed());
}

void WriteAfterPrint(const SaveContext &x, const EntryForm &shown, const QString &memberType, bool markPrinted)
{
    const QString key = x.idNum.trimmed();
    // The claim's turn before the header or the stay is written, as every
    // save of the claim takes it, so that this and a computation's save at
    // once never wait for each other's rows.
    takeClaimTurn(x.db, key);
    // The member's rows as the window read them (its print's save moved
    // them on): another window's save of them since is not written over.
    if (x.mark)
        x.mark->ensureUnchanged(x.db);
    // Marked printed only now that the printer returned.
    if (markPrinted)
        x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isForm2Printed = 1 WHERE IDNum = ?"), {key});
    if (x.rules.savePlan != EntryRules::SavePlan::AllCaseRates)
        return;
    const NumbersStored stored = writeMemberUpdates(x, shown);
    modTemp::InsertLogs(x.db, x.employeeCode,
                        QStringLiteral("Data Entry/CF2: Save ") + key + QStringLiteral(" Generate Report"), key);
    writePatientAudit(x, shown, stored);
    modTemp::InsertLogs(x.db, x.employeeCode,
                        QStringLiteral("Data Entry: Updated ") + key + QStringLiteral("Update AdmPHICType: ") +
                            shown.admittingType.txtMedDescription.trimmed() + QStringLiteral(", Update PHICType: ") +
                            memberType.trimmed(),
                        key);
}

} // namespace cd::entry
