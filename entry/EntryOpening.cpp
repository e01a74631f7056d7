/*
 * Works out, from the claim key, site, settings and window rules, how the entry window opens and
 * how its two grids are laid out. Nearly everything here is a pure function returning plain values
 * for the caller to apply; only the preparation of the work rows touches the database. The key's
 * last character drives the discharge pickers, the room and board switch and the charges grid's
 * locked row, so these agree for one key.
 */
#include "entry/EntryOpening.h"

#include "common/ChargeWorkRows.h"
#include "common/ClaimLookups.h"
#include "common/Sites.h"
#include "entry/ChargesTab.h"
#include "entry/EntryRules.h"
#include "platform/db/Database.h"
#include "platform/num/Rounding.h"

namespace cd::entry {

namespace {

// An empty or all-blank key gives the null character, which is neither "B" nor a digit, so both
// tests below answer false.
QChar lastCharacter(const QString &idNum)
{
    const QString key = idNum.trimmed();
    return key.isEmpty() ? QChar() : key.back();
}

} // namespace

bool isOutPatientKey(const QString &idNum)
{
    return lastCharacter(idNum) == u'B';
}

bool endsInDigit(const QString &idNum)
{
    const QChar c = lastCharacter(idNum);
    return c >= u'0' && c <= u'9';
}

OpeningSwitches openingSwitches(const OpeningContext &c)
{
    OpeningSwitches s;
    if (c.activatePhase1_2) {
        s.trackingNumberChecked = true;
        s.trackingNumberEnabled = false;
        s.cmdPrintClaimVisible = false;
        s.cmdChkMDRVisible = true;
        s.lblTrackingNumberVisible = true;
    }
    if (!c.isAllowCashMeds) {
        s.chkCashMedsVisible = false;
        s.ptbOptionsTop = 370;
    }
    s.fraTransVisible = c.siteCode == QLatin1String(site::KSV);
    s.payFramesVisible = c.siteCode == QLatin1String(site::ZORB);
    // Two separate tests: a key ending in neither "B" nor a digit keeps the pickers disabled and
    // still locks room and board.
    s.dischargePickersEnabled = isOutPatientKey(c.idNum);
    s.roomAndBoardLocked = !endsInDigit(c.idNum);
    return s;
}

bool pbefApplies(const QString &siteCode, const QDateTime &admitted, const QDateTime &pbefImplementation)
{
    const bool site = siteCode == QLatin1String(site::HOVEK) || siteCode == QLatin1String(site::YUF);
    // Only the dates are compared, so an admission at any hour of the implementation day counts.
    return site && admitted.date() >= pbefImplementation.date();
}

PbefLoads pbefLoads(const QString &siteCode, const QDateTime &admitted, const QDateTime &pbefImplementation)
{
    PbefLoads loads;
    loads.after = pbefApplies(siteCode, admitted, pbefImplementation);
    loads.before = loads.after && siteCode == QLatin1String(site::YUF);
    return loads;
}

GridLayout diagnosisGridLayout(const EntryRules &rules, int widthTwips)
{
    GridLayout l;
    // One row more than the diagnoses, for the heading: 29 diagnoses make 30 rows, and captions
    // start at row 1.
    l.rows = rules.diagnosisRows + 1;
    for (int r = 1; r <= rules.numberedDiagnosisRows; ++r)
        l.rowCaptions << QString::number(r);
    if (!rules.diagnosisDetails) {
        l.cols = 3;
        l.formatString = QStringLiteral("<No. |<Final Diagnosis |<ICD-10 Code");
        // With a width of 10000 the text gets 7900; the columns then total 9900, leaving 100
        // spare.
        l.colWidths = {500, widthTwips - 2100, 1500};
        l.colMaxLength = {0, rules.diagnosisTextLength, 20};
        l.colInputType = {0, 0, 0};
        l.colLocked = {false, false, false};
        return l;
    }
    l.cols = 9;
    l.formatString = QStringLiteral("<No. |<Final Diagnosis |<ICD-10 Code |<RVS Code |<Related Procedures "
                                    "|<Date of Operation |<Left |<Right |<Both");
    l.colWidths = {500, 8000, 1500, 1500, 5000, 1500, 700, 700, 700};
    l.colMaxLength = {0, rules.diagnosisTextLength, 0, 0, 0, 0, 0, 0, 0};
    l.colInputType = {0, 1, 1, 1, 1, 1, 1, 0, 0};
    l.colLocked = {false, false, false, false, false, false, true, true, true};
    return l;
}

GridLayout chargesGridLayout(int widthTwips, int actualColumnWidthTwips, const QString &idNum)
{
    GridLayout l;
    l.rows = 7;
    l.cols = 4;
    l.formatString = QStringLiteral("<Category |>Actual Charges|>Hospital Claim|>Patient Claim");
    const int claim = num::toInt32(widthTwips / 7.0);
    // A width of 7000 and an actual column of 1200 give 4625, 1050, 1000 and 1000.
    l.colWidths = {4 * actualColumnWidthTwips - 175, claim + 50, claim, claim};
    l.colMaxLength = {0, 12, 12, 12};
    l.colInputType = {0, 2, 2, 2};
    l.colLocked = {false, false, false, false};
    l.rowCaptions = chargeRowCaptions();
    if (!endsInDigit(idNum))
        l.lockedRows.push_back(1);
    // Rows count from 0, so the total is row 6 of 7.
    l.lockedRows.push_back(l.rows - 1);
    return l;
}

bool daysMissing(const QString &txtDays)
{
    // Only trailing spaces are dropped: "   " is missing, while "0" passes.
    QString t = txtDays;
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    return t.isEmpty();
}

QString tabFocusControl(int tab)
{
    switch (tab) {
    case 0:
        return QStringLiteral("txtMemNumber");
    case 1:
        return QStringLiteral("txtAdmDx");
    case 2:
        return QStringLiteral("geCharges");
    case 3:
        return QStringLiteral("geDoctors");
    default:
        return {};
    }
}

void prepareWorkRows(db::Database &db, const QString &idNum)
{
    buildChargesByCategory(db, idNum, mdlMembers::GetClaimUserID(db, idNum));
}

} // namespace cd::entry
