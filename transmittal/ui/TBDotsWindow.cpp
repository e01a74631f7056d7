/*
 * Runs the window where the TB-DOTS claims of one date are listed, added, deleted and sent as a
 * transmittal with its letter. LoadList fills the grid for the picked date and leaves a blank last
 * row, into which AddPatientToGrid writes the next claim. A typed number must pass
 * checkTBDotsClaim first, and the row is then filled from the shared gClaim. Generation collects
 * its admission numbers from the grid, not from a new query. Deleting and generating run through
 * reportedWaiting, and their later steps follow only when it returns true.
 */
#include "transmittal/ui/TBDotsWindow.h"

#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"
#include "transmittal/Generation.h"
#include "transmittal/Staging.h"
#include "transmittal/TBDots.h"
#include "transmittal/ui/TransmittalUi.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cd {

using namespace transmittal;
using ui_support::place;

namespace {

// Gives an empty string when gUser is null, so callers need no check of their own.
QString employeeCode()
{
    return globals().gUser ? globals().gUser->employeecode : QString();
}

} // namespace

frmTransmittalTBDots::frmTransmittalTBDots()
{
    setObjectName(QStringLiteral("frmTransmittalTBDots"));
    setWindowTitle(QStringLiteral("Transmittal Report for TB-Dots Patient"));
    setFixedSize(ui::twipsToPixels(6630, this), ui::twipsToPixels(6585, this));
    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("&1. Admission No. Entry"));
    place(Frame1, 60, 0, 2685, 705);
    txtAdmNum = ui::make<QLineEdit>(Frame1, QStringLiteral("txtAdmNum"));
    place(txtAdmNum, 120, 300, 1215, 330);
    cmdAdd = ui::make<QPushButton>(Frame1, QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    place(cmdAdd, 1440, 300, 1035, 315);
    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("&3. Transmittal Date"));
    place(Frame2, 2760, 0, 1875, 705);
    dpTransDate = ui::make<ui::DatePicker>(Frame2, QStringLiteral("dpTransDate"));
    dpTransDate->limitToClaimDays(); // the claims' transmittal date
    place(dpTransDate, 120, 240, 1605, 315);
    Frame4 = ui::make<QGroupBox>(this, QStringLiteral("Frame4"), QStringLiteral("&2. Claims for Transmittal"));
    // Below the entry and date frames, not over their lower edge.
    place(Frame4, 60, 720, 6465, 5250);
    flexMSHEntry = ui::make<ui::ListGrid>(Frame4, QStringLiteral("flexMSHEntry"));
    // Row 0 holds the captions and column 0 the row numbers, which is why the loops over claims
    // start at row 1 and read column 1.
    flexMSHEntry->setFixedRows(1);
    flexMSHEntry->setFixedCols(1);
    place(flexMSHEntry, 120, 240, 6195, 4245);
    cmdDelete = ui::make<QPushButton>(Frame4, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    place(cmdDelete, 5340, 4600, 975, 375);
    lblWait = ui_support::waitLabel(Frame4);
    place(lblWait, 120, 4560, 5100, 600);
    cmdGenerate = ui::make<QPushButton>(this, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Transmittal Report"));
    place(cmdGenerate, 120, 6060, 2655, 315);
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    place(cmdClose, 5450, 6030, 1095, 345);

    ui::onClick(cmdAdd, [this] { cmdAdd_Click(); });
    ui::onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    // Another date rebuilds the grid from the database, so rows that were only added on screen are
    // dropped.
    ui::onChange(dpTransDate, [this] { LoadList(dpTransDate->date()); });
    ui_support::admissionNumberBox(txtAdmNum, cmdAdd, [this] { cmdAdd_Click(); });
    // The current row can change by mouse, by keyboard or when the focus returns, so all three
    // lead to the same refresh of the buttons.
    connect(flexMSHEntry, &ui::ListGrid::cellClick, this, [this] { currentRowChanged(); });
    connect(flexMSHEntry, &ui::ListGrid::enterCell, this, [this] { currentRowChanged(); });
    ui::onGotFocus(flexMSHEntry, [this] { currentRowChanged(); });
}

void frmTransmittalTBDots::formLoad()
{
    ui_support::reported([this] {
        dpTransDate->setMaximumDate(QDate::currentDate());
        dpTransDate->setValue(QDate::currentDate());
        cmdAdd->setEnabled(false);
        txtAdmNum->clear();
        // Loaded explicitly, so the list does not depend on whether setting the date above counted
        // as a change.
        LoadList(dpTransDate->date());
    });
}

// Only the answer No sets cancel and keeps the window open.
void frmTransmittalTBDots::queryUnload(bool &cancel)
{
    cancel = ui::msgBox(QStringLiteral("Are sure to close Transmittal Report windows?"),
                        ui::Buttons::YesNo | ui::Icon::Question, kMessageTitle) == ui::Answer::No;
}

// Leaves the heading row and one blank row for the first entry. The format string names four
// columns; the fifth gets width 0 and stays hidden.
void frmTransmittalTBDots::ClearGrid()
{
    flexMSHEntry->clear();
    flexMSHEntry->setFormatString(QStringLiteral("># |<Adm. # |<Patient Name |<Member Name"));
    flexMSHEntry->setCols(5);
    flexMSHEntry->setRows(2);
    ui_support::tenthWidths(*flexMSHEntry, {1, 2, 7, 7, 0});
    ui_support::numberRows(*flexMSHEntry);
}

// Keeps the rule the add code relies on: the last row is blank and is the current one. With three
// claims found, the bound grid has four rows, grows to five, and row 4 becomes current.
void frmTransmittalTBDots::LoadList(const QDate &date)
{
    ui_support::reported([&] {
        ui::RedrawPaused paused(*flexMSHEntry);
        ClearGrid();
        const db::Recordset rs = globals().db().call(QStringLiteral("Medic_TBDotsTransmittalList"), {date});
        if (rs.isEmpty()) {
            ClearGrid();
        } else {
            flexMSHEntry->bind(rs);
            flexMSHEntry->setRows(flexMSHEntry->rows() + 1);
            flexMSHEntry->setCols(5);
            flexMSHEntry->setColWidth(4, 0);
        }
        ui_support::numberRows(*flexMSHEntry);
        flexMSHEntry->setRow(flexMSHEntry->rows() - 1);
        ui::setGridColor(*flexMSHEntry);
        // The current row is now the blank one, so the button must add rather than change, and
        // there is nothing to delete.
        cmdAdd->setText(QStringLiteral("&Add"));
        cmdDelete->setEnabled(false);
    });
}

void frmTransmittalTBDots::currentRowChanged()
{
    ui_support::entryRowButtons(*flexMSHEntry, txtAdmNum, cmdAdd, cmdDelete, true);
}

// Returns 0 when the number is not listed; row 0 is the heading, so 0 can't be mistaken for a
// claim. Spaces around either number are ignored.
int frmTransmittalTBDots::SearchFromList(const QString &idNum) const
{
    for (int r = 1; r < flexMSHEntry->rows(); ++r)
        if (flexMSHEntry->textMatrix(r, 1).trimmed() == idNum.trimmed())
            return r;
    return 0;
}

// The blank entry row does not count, so a grid holding just that row has no entries.
bool frmTransmittalTBDots::ThereAreEntries() const
{
    for (int r = 1; r < flexMSHEntry->rows(); ++r)
        if (!flexMSHEntry->textMatrix(r, 1).isEmpty())
            return true;
    return false;
}

void frmTransmittalTBDots::cmdAdd_Click()
{
    const QString n = txtAdmNum->text().trimmed();
    if (n.isEmpty())
        return;
    // Stays false if the check fails with an error, so an error is handled like a refusal: the box
    // is cleared and nothing reaches the grid.
    bool accepted = false;
    ui_support::reported([&] {
        accepted = checkTBDotsClaim(globals().db(), *globals().gClaim, n, SearchFromList(n));
    });
    if (!accepted) {
        txtAdmNum->clear();
        txtAdmNum->setFocus();
        return;
    }
    AddPatientToGrid();
}

// Takes the claim from gClaim, so it must follow an accepted check directly. The button's caption
// decides between overwriting the current row and filling the blank last one.
void frmTransmittalTBDots::AddPatientToGrid()
{
    const ClaimRecord &claim = *globals().gClaim;
    if (cmdAdd->text() == QLatin1String("&Change")) {
        const int r = flexMSHEntry->row();
        flexMSHEntry->setTextMatrix(r, 1, claim.IDNum);
        flexMSHEntry->setTextMatrix(r, 2, claim.PatientName());
        txtAdmNum->clear();
        flexMSHEntry->setFocus();
        return;
    }
    ui::setGridColor(*flexMSHEntry);
    const int r = flexMSHEntry->rows() - 1;
    flexMSHEntry->setTextMatrix(r, 1, claim.IDNum);
    flexMSHEntry->setTextMatrix(r, 2, claim.PatientName());
    // Restores the blank last row. With two rows, r is 1, the grid grows to three and row 2
    // becomes current.
    flexMSHEntry->setRows(r + 2);
    ui_support::numberRows(*flexMSHEntry);
    flexMSHEntry->setRow(r + 1);
    ui::setGridColor(*flexMSHEntry);
    txtAdmNum->clear();
    txtAdmNum->setFocus();
}

void frmTransmittalTBDots::cmdDelete_Click()
{
    const int r = flexMSHEntry->row();
    const QString id = flexMSHEntry->textMatrix(r, 1).trimmed();
    if (id.isEmpty())
        return;
    if (!askSupervisorApproval(QStringLiteral("Deleted TBDots Patient for transmittal")))
        return;
    if (ui::msgBox(QStringLiteral("Are you sure to delete?"), ui::Buttons::YesNo | ui::Icon::Question, kMessageTitle) !=
        ui::Answer::Yes)
        return;
    // The database comes first: if the delete fails, the row stays in the grid.
    if (!ui_support::reportedWaiting(lblWait, [&] { deleteTBDotsClaim(globals().db(), id); }))
        return;
    flexMSHEntry->removeItem(r);
    ui_support::numberRows(*flexMSHEntry);
}

void frmTransmittalTBDots::cmdGenerate_Click()
{
    if (!ThereAreEntries()) {
        ui::msgBox(kNoEntries, ui::Buttons::OK | ui::Icon::Information, kMessageTitle);
        txtAdmNum->setFocus();
        return;
    }
    const QDate date = dpTransDate->date();
    std::vector<QString> claims;
    for (int r = 1; r < flexMSHEntry->rows(); ++r)
        if (!flexMSHEntry->textMatrix(r, 1).isEmpty())
            claims.push_back(flexMSHEntry->textMatrix(r, 1).trimmed());
    ClaimRecord &claim = *globals().gClaim;
    if (!ui_support::reportedWaiting(lblWait,
                                     [&] { generateTBDots(globals().db(), claim, claims, employeeCode(), date); }))
        return;
    // Reached only after generateTBDots succeeded, so no letter is shown for a transmittal that
    // was not recorded.
    nav::navigator().showViewer(nav::Viewer::frmView2,
                                tbDotsLetter(employeeCode(), claim.Signatory.SignatoryName,
                                             claim.Signatory.OfficialCapacity),
                                true);
    ui_support::reported([&] { claim.PrepareTransmittal(employeeCode(), date); });
}

} // namespace cd
