/*
 * Finds the claims of a batch, works out a row's state after a click, and marks a claim printed
 * while gathering the inputs of its report page. A caller takes a rule set from batchRules() and
 * passes it to the other functions, which branch on its flags and not on the window's name. The
 * count that printClaim() stores is what toggledState() later reads to tell a printed row from an
 * unprinted one.
 */
#include "printing/BatchPrint.h"

#include "common/PrintRecord.h"
#include "common/SaveTurns.h"
#include "common/ClaimLookups.h"
#include "common/Globals.h"
#include "common/Lookup.h"
#include "common/Sites.h"
#include "platform/db/Database.h"
#include "platform/fmt/Format.h"

namespace cd::printing {

namespace {

// The functions here read only window, procedure, togglesByCount and readsTotals; the other fields
// are left to whoever holds the rules.
const BatchRules kContinuous{.window = "frmContinuousPrint",
                             .caption = "Continuous Printing",
                             .procedure = "Medicare..Medic_GetComputedClaims",
                             .printedColour = batch::Selection,
                             .togglesByCount = true,
                             .readsTotals = true,
                             .unselectsPrinted = false};

const BatchRules kFiled{.window = "frmFiledClaimsPrint",
                        .caption = "Printing of Part 3 and  4  (Filed Claims)",
                        .procedure = "Medicare..Medic_GetComputedFiledClaims",
                        .printedColour = QColor(162, 219, 173), // light green
                        .togglesByCount = false,
                        .readsTotals = false,
                        .unselectsPrinted = true};

bool isNumber(const QString &text)
{
    return fmt::readNumber(text).has_value();
}

QString amountOrEmpty(double value)
{
    return value == 0 ? QString() : fmt::formatNumber(value, QStringLiteral("###,###,##0.00"));
}

} // namespace

// The match is exact, case included. The result points to a constant of the program, so the caller
// must not delete it.
const BatchRules *batchRules(const QString &window)
{
    for (const BatchRules *r : {&kContinuous, &kFiled})
        if (window == QLatin1String(r->window))
            return r;
    return nullptr;
}

QString searchMode(const QString &text)
{
    return isNumber(text.trimmed()) ? QStringLiteral("2") : QStringLiteral("1");
}

// The text is trimmed once for both arguments, so the mode is chosen from the very text that is
// searched.
db::Recordset searchClaims(db::Database &db, const BatchRules &rules, const QString &text)
{
    const QString typed = text.trimmed();
    return db.call(QLatin1String(rules.procedure), {typed, searchMode(typed)});
}

// A click on "0" or "1" gives "2". Any other state counts as selected and is given back: to "0"
// under kFiled, without a query, and under kContinuous to "1" or "0" by the stored count.
QString toggledState(db::Database &db, const BatchRules &rules, const QString &state, const QString &idNum)
{
    if (state == batch::NotPrinted || state == batch::Printed)
        return batch::Selected;
    if (!rules.togglesByCount)
        return batch::NotPrinted;
    const qint64 count = lookup::integer(
        db, QStringLiteral("SELECT COALESCE(CountPrinting, 0) AS CountPrinting FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("CountPrinting"), -1);
    // Only a count of exactly 1 gives "1"; a NULL count reads as 0 and so gives "0".
    return count == 1 ? batch::Printed : batch::NotPrinted;
}

nav::ViewerInputs printClaim(db::Database &db, const BatchRules &rules, const QString &idNum,
                             const QString &patientName, const QString &userId)
{
    const QString key = idNum.trimmed();
    {
        // The page builds the charges it reads for the user given.
        ClaimUnit marked(db, key);
        // Names the same table, column and key as the update below and comes before it in the
        // unit; change them together.
        holdPrintRecord(db, QStringLiteral("Medicare.tbMedActual"), {QStringLiteral("CountPrinting")}, key);
        // Sets the count and does not add to it: a reprint leaves 1, the one value toggledState()
        // takes as printed.
        db.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"), {key});
        marked.commit();
    }
    // Read after the commit, so a lookup that fails here leaves the claim marked. Values not found
    // stay empty and are still handed to the page.
    QString deduction, pf, hospNum, roomId;
    if (rules.readsTotals) {
        const db::Recordset totals = db.call(QStringLiteral("Medic_GetDeductionAndPF"), {key});
        if (!totals.isEmpty()) {
            deduction = amountOrEmpty(totals.number(QStringLiteral("TotalMedicare")));
            pf = amountOrEmpty(totals.number(QStringLiteral("TotalPF")));
        }
        // A key that reads as a number is looked up among tbPatient's rows, any other in
        // tbOutPatient, where the room is the fixed text OPD.
        const auto room = lookup::firstRow(
            db, isNumber(key) ? QStringLiteral("SELECT HospNum, RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?")
                              : QStringLiteral("SELECT HospNum, 'OPD' AS RoomID FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
            {key});
        if (room) {
            hospNum = room->text(QStringLiteral("HospNum"));
            roomId = room->text(QStringLiteral("RoomID"));
        }
    }
    nav::ViewerInputs in;
    in.set(QStringLiteral("PatientName"), patientName)
        .set(QStringLiteral("TotalDeduction"), deduction)
        .set(QStringLiteral("TotalPF"), pf)
        .set(QStringLiteral("UserID"), userId)
        .set(QStringLiteral("IdNum"), idNum);
    if (rules.readsTotals)
        in.set(QStringLiteral("HospNum"), hospNum).set(QStringLiteral("RoomID"), roomId);
    const Globals &g = globals();
    // The setting is tested first, so the claim is looked up only when it is on. A distributed
    // claim gets report 61, except package 4 at site TXAV, which gets report 2 with ReportType 1;
    // every other claim gets report 2 without a ReportType.
    if (g.settings.isAllowDistributeSlashing && mdlMembers::IsNonCompensableDistributed(db, idNum)) {
        if (g.gSiteCode == QLatin1String(site::TXAV) && mdlMembers::GetPackageID(db, idNum) == 4)
            in.set(QStringLiteral("WhatReport"), 2).set(QStringLiteral("ReportType"), 1);
        else
            in.set(QStringLiteral("WhatReport"), 61);
    } else {
        in.set(QStringLiteral("WhatReport"), 2);
    }
    return in;
}

} // namespace cd::printing
