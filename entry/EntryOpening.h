#pragma once
// The decisions of the entry window's opening and frame: the switches of
// the phase, the settings, the site and the kind of claim, the layout of the
// diagnosis and charges grids, the PBEF answer's loads, the days check, the
// tab strip's focus and the close question.
#include "entry/Grid.h"

#include <QDateTime>
#include <QString>

namespace cd::db {
class Database;
}

namespace cd::entry {

struct EntryRules;

// What the window's opening needs of the program's settings and the claim.
struct OpeningContext {
    QString idNum;
    QString siteCode;
    bool activatePhase1_2 = false;
    bool isAllowCashMeds = false;
};

// The controls the opening shows, hides, checks or moves, whatever the
// claim holds.
struct OpeningSwitches {
    // The online member check instead of printing.
    bool cmdPrintClaimVisible = true;
    bool cmdChkMDRVisible = false;
    bool lblTrackingNumberVisible = false;
    bool trackingNumberChecked = true; // chkprintTrackingNumberForm2
    bool trackingNumberEnabled = true;
    // "Cash Meds." shown, or hidden with the PTB options moved up to the top
    // given (in twips).
    bool chkCashMedsVisible = true;
    int ptbOptionsTop = 0; // 0: left where they are
    bool fraTransVisible = false; // the transmittal category (with its load)
    bool payFramesVisible = false; // ZORB(0) and ZORB(1)
    // The kind of claim: a visit's discharge may be edited and has no room
    // and board.
    bool dischargePickersEnabled = false;
    bool roomAndBoardLocked = false;
};
OpeningSwitches openingSwitches(const OpeningContext &context);

// The claim key's last character, blanks around it ignored: "B" is an
// out-patient visit, a digit an admission.
bool isOutPatientKey(const QString &idNum);
bool endsInDigit(const QString &idNum);

// The PBEF answer applies from its implementation date on at the sites that
// ask for it (HOVEK, YUF): Save and Print require and write it. The opening
// loads it after the special considerations there, and at YUF also before.
bool pbefApplies(const QString &siteCode, const QDateTime &admitted, const QDateTime &pbefImplementation);
struct PbefLoads {
    bool before = false;
    bool after = false;
};
PbefLoads pbefLoads(const QString &siteCode, const QDateTime &admitted, const QDateTime &pbefImplementation);

// The diagnosis grid: 29 rows of diagnoses, the first 25 numbered; with
// the rows' details, the laterality columns locked (a click marks them),
// else text and code only, the text taking the grid's width but 2100.
GridLayout diagnosisGridLayout(const EntryRules &rules, int widthTwips);
// The charges grid: five categories and the total row, widths from the
// grid's width and the width its "Actual Charges" column has before; the
// room and board row locked for a visit, the total row always.
GridLayout chargesGridLayout(int widthTwips, int actualColumnWidthTwips, const QString &idNum);

// The claim's work rows on the server, which its charges are read from:
// the charges prepared under the claim's computation user, by its kind, in
// the claim's turn (buildChargesByCategory, common/ChargeWorkRows.h).
void prepareWorkRows(db::Database &db, const QString &idNum);

// The days of confinement: a box empty but for trailing blanks is invalid
// and turns its frame and label red.
inline const QString kInvalidDays = QStringLiteral("(Confinement Days)");
bool daysMissing(const QString &txtDays);

// The control a tab's click or focus moves to ("" for the last two tabs).
QString tabFocusControl(int tab);

// The question before an unsaved window closes.
inline const QString kCloseQuestion = QStringLiteral("Are you sure to close this form?");

} // namespace cd::entry
