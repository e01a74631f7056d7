#include "entry/ClaimPrint.h"

#include "common/ActivityLog.h"
#include "common/ClaimLookups.h"
#include "common/PrintRecord.h"
#include "common/SaveTurns.h"
#include "common/Sites.h"
#include "entry/DiagnosisData.h"
#include "platform/components/ClaimRecord.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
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
    const bool headerMade = saveClaimParts(x, f, Operation::Print);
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
    writeHeaderCodes(x, f, headerMade);
    x.claim.UpdateClaimUser(key, x.employeeCode);
    SaveFooterRemarks(x.db, key, f.txtFooter.trimmed());
    writePatientDays(x, f);
    return memberType;
}

bool asksUnprintedList(db::Database &db, const QString &siteCode, const QString &idNum)
{
    return siteCode == QLatin1String(site::WQT) && !mdlMembers::IsForm2Printed(db, idNum.trimmed());
}

RecordMark afterPrintMark(const SaveContext &x, const EntryForm &shown)
{
    RecordMark mark = RecordMark::ofClaim(x.idNum);
    for (RecordPart &part : memberUpdateParts(x, shown))
        mark.note(x.db, std::move(part));
    return mark;
}

namespace {

// Whether the rows of the mark read as noted (holding them, as a save does).
bool unchanged(db::Database &db, const RecordMark &mark)
{
    try {
        mark.ensureUnchanged(db);
        return true;
    } catch (const RecordChanged &) {
        return false;
    }
}

} // namespace

AfterPrint WriteAfterPrint(const SaveContext &x, const RecordMark &written, const EntryForm &shown,
                           const QString &memberType, bool markPrinted)
{
    const QString key = x.idNum.trimmed();
    const bool allCaseRates = x.rules.savePlan == EntryRules::SavePlan::AllCaseRates;
    AfterPrint done;
    if (!allCaseRates && !markPrinted)
        return done; // nothing to write
    // The claim's turn before the header or the stay is written, as every
    // save of the claim takes it, so that this and a computation's save at
    // once never wait for each other's rows.
    takeClaimTurn(x.db, key);
    // Marked printed only now that the printer returned; the clerk's answer
    // stands whatever else was saved meanwhile.
    if (markPrinted) {
        holdPrintRecord(x.db, QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("isForm2Printed")}, key);
        x.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isForm2Printed = 1 WHERE IDNum = ?"), {key});
    }
    if (!allCaseRates)
        return done;
    // Read before anything of them is written: the window takes its rows as
    // this unit leaves them only where no other save changed them.
    const bool current = !x.mark || unchanged(x.db, *x.mark);
    // The member's updates are the values shown when Print was pressed:
    // another save of their rows since is not written over.
    done.memberUpdates = unchanged(x.db, written);
    NumbersStored stored;
    if (done.memberUpdates)
        stored = writeMemberUpdates(x, shown);
    modTemp::InsertLogs(x.db, x.employeeCode,
                        QStringLiteral("Data Entry/CF2: Save ") + key + QStringLiteral(" Generate Report"), key);
    if (done.memberUpdates)
        writePatientAudit(x, shown, stored);
    modTemp::InsertLogs(x.db, x.employeeCode,
                        QStringLiteral("Data Entry: Updated ") + key + QStringLiteral("Update AdmPHICType: ") +
                            shown.admittingType.txtMedDescription.trimmed() + QStringLiteral(", Update PHICType: ") +
                            memberType.trimmed(),
                        key);
    done.markMovesOn = current && done.memberUpdates;
    return done;
}

QString afterPrintNotWritten(const EntryRules &rules, bool markPrinted, const std::exception *failure)
{
    const bool allCaseRates = rules.savePlan == EntryRules::SavePlan::AllCaseRates;
    const QString memberUpdates =
        QStringLiteral("the member's sex, the patient's own and used PhilHealth numbers, the newborn hearing "
                       "screening and the admitting diagnosis shown");
    if (!failure)
        return QStringLiteral("Claim Form 2 was saved and printed%1. Not written after the print: %2, as another "
                              "window or workstation changed them while the form printed. Reopen the claim to see "
                              "the changes.")
            .arg(markPrinted ? QStringLiteral(", and the claim is marked printed") : QString(), memberUpdates);
    QStringList unwritten;
    if (markPrinted)
        unwritten << QStringLiteral("the claim's mark as printed");
    if (allCaseRates)
        unwritten << memberUpdates << QStringLiteral("the activity log");
    QString why;
    if (const auto *timeout = dynamic_cast<const db::LockTimeout *>(failure))
        why = timeout->held() == db::LockTimeout::Held::Database
                  ? QStringLiteral("Another workstation was saving; the database was busy.")
                  : QStringLiteral("The claim was being saved at another workstation.");
    else if (const auto *error = dynamic_cast<const db::DbError *>(failure))
        why = error->message();
    else
        why = QString::fromUtf8(failure->what());
    return QStringLiteral("Claim Form 2 was saved and printed. Not written after the print: %1. %2")
        .arg(unwritten.join(QStringLiteral("; ")), why);
}

} // namespace cd::entry
