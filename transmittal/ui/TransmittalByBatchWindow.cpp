/*
 * Lets the clerk pick a transmittal batch, look through its claims, give unnumbered claims a batch
 * number and print the batch's letter. reload() fills both pages, the first from the current batch
 * and the second from the unnumbered claims. The caller's Inputs() and the patient option shape
 * the queries through batchList(), while choices() gathers the selections for the letter. Each
 * claim list also leaves a ListedClaims record, which registration and allocation are handed
 * later. Generation registers the claims, then shows the letter, then records its sending, and
 * stops if registration fails.
 */
#include "transmittal/ui/TransmittalByBatchWindow.h"

#include "common/ActivityLog.h"
#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"
#include "transmittal/Staging.h"
#include "transmittal/ui/TransmittalUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace cd {

using namespace transmittal;
using ui_support::place;

namespace {

// Column of the batch grids that holds the tick as "1" or "0". Its width is 0, so the clerk sees
// only the picture in column 0.
constexpr int kBatchMark = 2;
// The same for the claim grids. Column 6 is bound as the case type, and markClaim overwrites that
// text with the tick, so the case type can't be read back from the grid.
constexpr int kClaimMark = 6;

// At these two sites the type box lists case types instead of membership types, and a change in it
// reloads the lists.
bool byCaseType()
{
    const QString &site = globals().gSiteCode;
    return site == QLatin1String(site::ZORB) || site == QLatin1String(site::YUF);
}

QString employeeCode()
{
    return globals().gUser ? globals().gUser->employeecode : QString();
}

// Makes a titled frame with a grid inside it and returns the grid. The grid is inset from the
// frame: a 2200 by 4600 frame gets a grid of 2080 by 4300. Unlike the heading row, column 0 is not
// fixed, as it carries the tick picture.
ui::ListGrid *framedGrid(QWidget *parent, const char *frameName, const char *caption, const char *gridName, int l,
                         int t, int w, int h)
{
    auto *box = ui::make<QGroupBox>(parent, QString::fromLatin1(frameName), QString::fromLatin1(caption));
    place(box, l, t, w, h);
    auto *grid = ui::make<ui::ListGrid>(box, QString::fromLatin1(gridName));
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    place(grid, 60, 240, w - 120, h - 300);
    return grid;
}

} // namespace

// One set of inputs shared by every opening of the window. cmbType_Click writes to it too, so a
// case type picked here outlasts the window.
transmittal::ByBatchInputs &frmTransmittalByBatch::Inputs()
{
    static ByBatchInputs inputs;
    return inputs;
}

frmTransmittalByBatch::frmTransmittalByBatch()
{
    setObjectName(QStringLiteral("frmTransmittalByBatch"));
    setWindowTitle(QStringLiteral("Transmittal by Batch"));
    // The controls keep their places on a page of the window's design size,
    // which scrolls on a screen smaller than that.
    QWidget *page = ui::scrollPage(this);
    page->setMinimumSize(ui::twipsToPixels(11760, this), ui::twipsToPixels(7800, this));
    // The window may be made smaller, and then scrolls, but it can't grow past the page's design
    // size.
    setMaximumSize(page->minimumSize());

    Label1 = ui::make<QLabel>(page, QStringLiteral("Label1"), QStringLiteral("Transmittal Date"));
    place(Label1, 120, 120, 1440, 255);
    dpTransDate = ui::make<ui::DatePicker>(page, QStringLiteral("dpTransDate"));
    dpTransDate->limitToClaimDays(); // the claims' transmittal date
    place(dpTransDate, 1620, 80, 1605, 315);
    Label2 = ui::make<QLabel>(page, QStringLiteral("Label2"), QStringLiteral("Medicare Type"));
    place(Label2, 3400, 120, 1300, 255);
    cmbType = ui::make<QComboBox>(page, QStringLiteral("cmbType"));
    cmbType->setEditable(true);
    place(cmbType, 4700, 80, 1800, 315);

    auto *cancer = ui::make<QGroupBox>(page, QStringLiteral("Frame1"));
    place(cancer, 120, 480, 6400, 700);
    const char *cancerCaptions[] = {"Hemo", "Radio Therapy", "Chemo", "Other", "TP"};
    for (int i = 0; i < 5; ++i) {
        OptCancer[size_t(i)] = ui::make<QRadioButton>(cancer, ui::arrayName(QStringLiteral("OptCancer"), i),
                                                      QString::fromLatin1(cancerCaptions[i]));
        place(OptCancer[size_t(i)], 100 + i * 1250, 300, 1200, 255);
    }
    chkNoCR = ui::make<QCheckBox>(page, QStringLiteral("chkNoCR"), QStringLiteral("Include No Case Rates"));
    place(chkNoCR, 6700, 560, 2400, 255);
    auto *patientType = ui::make<QGroupBox>(page, QStringLiteral("Frame2"), QStringLiteral("Patient Type"));
    place(patientType, 120, 1220, 6400, 600);
    const char *patientCaptions[] = {"&All", "&I.P.", "&O.P.", "&Package"};
    for (int i = 0; i < 4; ++i) {
        optAll[size_t(i)] = ui::make<QRadioButton>(patientType, ui::arrayName(QStringLiteral("optAll"), i),
                                                   QString::fromLatin1(patientCaptions[i]));
        place(optAll[size_t(i)], 200 + i * 1500, 260, 1400, 255);
    }
    optAll[0]->setChecked(true);
    fraZORB = ui::make<QGroupBox>(page, QStringLiteral("fraZORB"));
    place(fraZORB, 6700, 900, 2400, 800);
    chkHemo = ui::make<QCheckBox>(fraZORB, QStringLiteral("chkHemo"), QStringLiteral("Hemodialysis"));
    place(chkHemo, 100, 120, 2000, 255);
    chkVoluntary = ui::make<QCheckBox>(fraZORB, QStringLiteral("chkVoluntary"), QStringLiteral("Voluntary"));
    place(chkVoluntary, 100, 420, 2000, 255);
    chkEClaims = ui::make<QCheckBox>(page, QStringLiteral("chkEClaims"), QStringLiteral("E-Claims"));
    place(chkEClaims, 9300, 560, 1800, 255);
    // Below the client area; nothing uses it.
    auto *caseRate = ui::make<QGroupBox>(page, QStringLiteral("Frame3"), QStringLiteral("Case Rate"));
    place(caseRate, 120, 8000, 6400, 500);
    caseRate->hide();
    optCaseType[0] = ui::make<QRadioButton>(caseRate, QStringLiteral("optCaseType(0)"), QStringLiteral("&Medical"));
    optCaseType[1] = ui::make<QRadioButton>(caseRate, QStringLiteral("optCaseType(1)"), QStringLiteral("&Procedural"));

    tabTransmittal = ui::make<QTabWidget>(page, QStringLiteral("tabTransmittal"));
    place(tabTransmittal, 120, 1900, 11520, 5200);
    auto *forTransmittal = new QWidget;
    auto *allocation = new QWidget;
    tabTransmittal->addTab(forTransmittal, QStringLiteral("For Transmittal"));
    tabTransmittal->addTab(allocation, QStringLiteral("Allocation of Transmittal #"));
    grdBatch = framedGrid(forTransmittal, "Frame4", "Batch Number", "grdBatch", 60, 60, 2200, 4600);
    grdTransmittalList = framedGrid(forTransmittal, "Frame5", "Transmittal List", "grdTransmittalList", 2340, 60, 9060, 4600);
    grdBatch2 = framedGrid(allocation, "Frame6", "Transmittal Number", "grdBatch2", 60, 60, 2200, 4000);
    grdTransmittalList2 = framedGrid(allocation, "Frame7", "Transmittal List", "grdTransmittalList2", 2340, 60, 9060, 4000);
    Label3 = ui::make<QLabel>(allocation, QStringLiteral("Label3"),
                              QStringLiteral("Mark check the batch number and the patient if you want to allocate "
                                             "patient's transmittal # then click UPDATE Button..."));
    Label3->setWordWrap(true);
    place(Label3, 60, 4140, 9000, 500);
    cmdUpdate = ui::make<QPushButton>(allocation, QStringLiteral("cmdUpdate"), QStringLiteral("&Update"));
    place(cmdUpdate, 9600, 4160, 1200, 375);

    cmdGenerate = ui::make<QPushButton>(page, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Transmittal Report"));
    place(cmdGenerate, 120, 7260, 3000, 375);
    cmdClose = ui::make<QPushButton>(page, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    place(cmdClose, 10440, 7260, 1200, 375);
    lblWait = ui_support::waitLabel(page);
    place(lblWait, 3300, 7200, 7000, 500);

    connect(grdBatch, &ui::ListGrid::cellClick, this, [this] { grdBatch_Click(); });
    connect(grdTransmittalList, &ui::ListGrid::cellClick, this, [this] { grdTransmittalList_Click(); });
    connect(grdBatch2, &ui::ListGrid::cellClick, this, [this] { grdBatch2_Click(); });
    connect(grdTransmittalList2, &ui::ListGrid::cellClick, this, [this] { grdTransmittalList2_Click(); });
    ui::onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    ui::onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    ui::onClick(cmdClose, [this] { cmdClose_Click(); });
    // The option buttons have no handler here: a new patient type takes effect at the next load,
    // and the cancer option is read only when the letter is generated.
    ui::onClick(chkNoCR, [this] { reload(); });
    ui::onClick(cmbType, [this] { cmbType_Click(); });
}

// Inputs count patient types from 1 and the buttons from 0, so type 3 checks optAll[2]. Anything
// outside 2 to 4 falls back to the first button, All.
void frmTransmittalByBatch::selectPatientType()
{
    const int type = Inputs().PatientType;
    optAll[size_t(type >= 2 && type <= 4 ? type - 1 : 0)]->setChecked(true);
}

void frmTransmittalByBatch::formLoad()
{
    const ByBatchInputs &in = Inputs();
    const QString &site = globals().gSiteCode;
    ui_support::reported([&] {
        // This one site may date a transmittal in the future.
        if (site != QLatin1String(site::QJ))
            dpTransDate->setMaximumDate(QDate::currentDate());
        dpTransDate->setValue(in.TransDate);
        fraZORB->setVisible(site == QLatin1String(site::ZORB));
        if (!byCaseType()) {
            const QStringList types = globals().gMembershipType ? globals().gMembershipType->MemberTypes() : QStringList();
            ui::addItems(cmbType, types);
            cmbType->setEditText(types.value(0));
            // An index past the end of the list selects nothing instead of a wrong entry.
            cmbType->setCurrentIndex(in.MedicType < types.size() ? in.MedicType : -1);
        } else {
            Label2->setText(QStringLiteral("Case Type"));
            const db::Recordset rs = globals().db().query(QStringLiteral("SELECT Code, Name FROM Medicare.tbCaseType"));
            QStringList names;
            for (const db::Row &row : rs.rows())
                names << db::Recordset::toText(row[1]);
            ui::addItems(cmbType, names);
            cmbType->setEditText(QStringLiteral("Medical"));
            cmbType->setCurrentIndex(in.CaseType < names.size() ? in.CaseType : -1);
        }
        // The remaining two buttons move together to close the gaps left by the hidden ones.
        if (site != QLatin1String(site::WQT)) {
            for (int i : {1, 3, 4})
                OptCancer[size_t(i)]->hide();
            place(OptCancer[0], 1100, 300, 1200, 255);
            place(OptCancer[2], 2395, 300, 1200, 255);
        }
        const QString letter = in.BatchType.trimmed();
        const int option = letter == QLatin1String("H")   ? 0
                           : letter == QLatin1String("C") ? 1
                           : letter == QLatin1String("R") ? 2
                           : letter == QLatin1String("T") ? 4
                                                          : 3;
        OptCancer[size_t(option)]->setChecked(true);
        // Must come before reload(), because batchList() reads the patient option from these
        // buttons.
        selectPatientType();
        reload();
    });
    // Runs after the lists are loaded, since it looks the batch up in the rows of grdBatch.
    markGivenBatch(in.Batch);
}

// Returns -1 when the batch is not listed. Both numbers are trimmed before they are compared.
int frmTransmittalByBatch::batchRow(const QString &batch) const
{
    for (int r = 1; r < grdBatch->rows(); ++r)
        if (grdBatch->textMatrix(r, 1).trimmed() == batch.trimmed())
            return r;
    return -1;
}

// Opens the window on the batch the caller named. If it is not listed, the search is repeated with
// the claims without case rates included; if that does not help, the box is unticked again and the
// first batch stays selected. An empty name changes nothing.
void frmTransmittalByBatch::markGivenBatch(const QString &batch)
{
    if (batch.trimmed().isEmpty())
        return;
    int r = batchRow(batch);
    if (r < 0 && !chkNoCR->isChecked()) {
        chkNoCR->setChecked(true); // reloads the lists
        r = batchRow(batch);
        if (r < 0)
            chkNoCR->setChecked(false);
    }
    if (r < 0)
        return;
    grdBatch->setRow(r);
    // Used like a click of the clerk's: it moves the tick to this row and loads the batch's
    // claims.
    grdBatch_Click();
}

// Built afresh for each query, so it carries the inputs and buttons as they are at that moment.
// The patient option is 0, All, if no button is checked.
transmittal::BatchList frmTransmittalByBatch::batchList() const
{
    BatchList b;
    b.site = globals().gSiteCode;
    b.pbefDate = globals().settings.IsPBEFImplementationdate.date();
    b.inputs = Inputs();
    b.patientOption = 0;
    for (int i = 0; i < 4; ++i)
        if (optAll[size_t(i)]->isChecked())
            b.patientOption = i;
    b.withNoCaseRate = chkNoCR->isChecked();
    return b;
}

// Copies the window's selections for registration and the letter. Here -1 means that no button of
// the group is checked, whereas batchList() uses 0 for that.
transmittal::Choices frmTransmittalByBatch::choices() const
{
    Choices c;
    c.site = globals().gSiteCode;
    c.pbefDate = globals().settings.IsPBEFImplementationdate.date();
    c.typeIndex = cmbType->currentIndex();
    c.typeText = cmbType->currentText();
    c.patientOption = -1;
    for (int i = 0; i < 4; ++i)
        if (optAll[size_t(i)]->isChecked())
            c.patientOption = i;
    c.cancerOption = -1;
    for (int i = 0; i < 5; ++i)
        if (OptCancer[size_t(i)]->isChecked())
            c.cancerOption = i;
    c.transDate = dpTransDate->date();
    c.hemo = chkHemo->isChecked();
    c.voluntary = chkVoluntary->isChecked();
    c.eClaims = chkEClaims->isChecked();
    return c;
}

// The order matters. LoadGrid makes row 1 current, LoadTransmittalList lists the claims of that
// current row, and Init_Grid then ticks the same row. Formatting follows each load because the
// ticks have to be set on the newly bound rows. An error in one step skips the rest.
void frmTransmittalByBatch::reload()
{
    ui_support::reported([this] {
        LoadGrid();
        LoadTransmittalList();
        Init_Grid();
        Grid_InitTransmittal();
        LoadTransmittalList2();
        Init_Grid2();
    });
}

// Builds rows of three columns: the picture, the batch number and the tick, which starts as "0".
void frmTransmittalByBatch::LoadGrid()
{
    const std::vector<QString> numbers = batchNumbers(globals().db(), batchList());
    if (numbers.empty())
        return;
    std::vector<db::Row> rows;
    for (const QString &n : numbers)
        rows.push_back({QString(), n, QStringLiteral("0")});
    const db::Recordset rs({QString(), QStringLiteral("Batch #"), QString()}, rows);
    // Both grids get the same rows in the same order; cmdUpdate_Click relies on this when it uses
    // a row number of one in the other.
    for (ui::ListGrid *grid : {grdBatch, grdBatch2}) {
        grid->bind(rs);
        grid->setRow(1);
    }
}

// Goes by the current row, not by the tick. Code that moves the tick in grdBatch must therefore
// also set the row, as the callers of markBatch do.
QString frmTransmittalByBatch::markedBatch() const
{
    return grdBatch->textMatrix(grdBatch->row(), 1).trimmed();
}

// Records the claims of a list as they were read, by the admission numbers in column 1. The
// optional relist function allows the same list to be read again later.
transmittal::ListedClaims frmTransmittalByBatch::noteListed(const db::Recordset &rs, transmittal::Relist relist) const
{
    return ListedClaims::read(globals().db(), claimsIn(rs, 1), {.refiled = Inputs().Refiled == 1}, std::move(relist));
}

void frmTransmittalByBatch::LoadTransmittalList()
{
    // Kept apart from the grid's current row, so that an exclusion names the batch whose claims
    // were actually loaded.
    listedBatch_ = markedBatch();
    const Call list = claimsOfBatch(batchList(), listedBatch_);
    const db::Recordset rs = list.run(globals().db());
    // The letter is the batch's: a claim given its number since is one it
    // did not show.
    batchListed_ = noteListed(rs, [list](db::Database &db) { return claimsIn(list.run(db), 1); });
    if (rs.isEmpty())
        Init_Grid();
    else
        grdTransmittalList->bind(rs);
}

// Decides which page is in front. Without unnumbered claims the allocation page is disabled and
// the first page shown; otherwise the allocation page opens, so a reload can switch pages under
// the clerk.
void frmTransmittalByBatch::LoadTransmittalList2()
{
    const db::Recordset rs = unnumberedClaims(batchList()).run(globals().db());
    unnumberedListed_ = noteListed(rs);
    if (rs.isEmpty()) {
        tabTransmittal->setTabEnabled(1, false);
        tabTransmittal->setCurrentIndex(0);
        return;
    }
    grdTransmittalList2->bind(rs);
    tabTransmittal->setTabEnabled(1, true);
    tabTransmittal->setCurrentIndex(1);
}

// Sets the tick's text and its picture together. The code tests only the text, so changing one
// without the other would show a state the window does not act on.
void frmTransmittalByBatch::markBatch(ui::ListGrid &grid, int row, bool marked)
{
    grid.setTextMatrix(row, kBatchMark, marked ? QStringLiteral("1") : QStringLiteral("0"));
    grid.setCellPicture(row, 0, QIcon(ui_support::markPicture(marked)));
}

void frmTransmittalByBatch::markClaim(ui::ListGrid &grid, int row, bool marked)
{
    grid.setTextMatrix(row, kClaimMark, marked ? QStringLiteral("1") : QStringLiteral("0"));
    grid.setCellPicture(row, 0, QIcon(ui_support::markPicture(marked)));
}

// Ticks row 1 and makes it current, so the tick and markedBatch() agree.
void frmTransmittalByBatch::Init_Grid()
{
    ui::RedrawPaused paused(*grdBatch);
    grdBatch->setCols(3);
    grdBatch->setFormatString(QStringLiteral("|^Batch #"));
    grdBatch->setColWidth(0, 300);
    grdBatch->setColWidth(1, 1500);
    grdBatch->setColWidth(2, 0);
    for (int r = 1; r < grdBatch->rows(); ++r)
        markBatch(*grdBatch, r, r == 1);
    grdBatch->setRow(1);
}

// Lays out either claim grid and gives all its rows the same tick. It must run after the rows are
// bound, as it also resets the ticks the clerk has set.
void frmTransmittalByBatch::formatClaims(ui::ListGrid &grid, const QString &trackingCaption, bool marked)
{
    ui::RedrawPaused paused(grid);
    grid.setCols(9);
    grid.setFormatString(QStringLiteral("|^Adm. #|<Patient Name |^Confinement |^Member # |<Member Name |<Case Type |") +
                         trackingCaption + QStringLiteral("|<Voluntary"));
    // Columns 6 and 7, the tick and the tracking number, get width 0. The ninth column, Voluntary,
    // is not in this table and keeps the width it has.
    const int widths[] = {300, 1000, 2500, 2000, 1500, 2500, 0, 0};
    for (int c = 0; c < 8; ++c)
        grid.setColWidth(c, widths[c]);
    for (int r = 1; r < grid.rows(); ++r)
        markClaim(grid, r, marked);
    grid.setRow(1);
}

// Claims on the first page already belong to the batch, so they all start ticked.
void frmTransmittalByBatch::Grid_InitTransmittal()
{
    formatClaims(*grdTransmittalList, QStringLiteral("<Tracking Number"), true);
}

// Nothing is ticked on the allocation page at first: the clerk has to choose both the batch and
// its claims.
void frmTransmittalByBatch::Init_Grid2()
{
    {
        ui::RedrawPaused paused(*grdBatch2);
        grdBatch2->setCols(3);
        grdBatch2->setFormatString(QStringLiteral("|^Batch #"));
        grdBatch2->setColWidth(0, 300);
        grdBatch2->setColWidth(1, 1500);
        grdBatch2->setColWidth(2, 0);
        for (int r = 1; r < grdBatch2->rows(); ++r)
            markBatch(*grdBatch2, r, false);
    }
    formatClaims(*grdTransmittalList2, QStringLiteral("<Tracking No."), false);
}

// Ticks work like option buttons here: clicking an unticked batch moves the tick to it, and
// clicking the ticked one keeps it. Either way the batch's claims are read again.
void frmTransmittalByBatch::grdBatch_Click()
{
    const int r = grdBatch->row();
    if (r < 1)
        return;
    if (grdBatch->textMatrix(r, kBatchMark) == QLatin1String("0"))
        for (int row = 1; row < grdBatch->rows(); ++row)
            markBatch(*grdBatch, row, row == r);
    grdBatch->setRow(r);
    ui_support::reported([this] {
        LoadTransmittalList();
        Grid_InitTransmittal();
    });
}

// Takes a claim out of its batch, if the settings allow it. The tick goes off while the question
// is open and comes back if the clerk declines or the write fails.
void frmTransmittalByBatch::grdTransmittalList_Click()
{
    if (!globals().settings.IsAllowDeleteTransmittal)
        return;
    const int r = grdTransmittalList->row();
    const QString id = grdTransmittalList->textMatrix(r, 1).trimmed();
    if (r < 1 || id.isEmpty())
        return;
    if (grdTransmittalList->textMatrix(r, kClaimMark) == QLatin1String("1"))
        markClaim(*grdTransmittalList, r, false);
    if (ui::msgBox(QStringLiteral("Are you sure you want to exclude this patient?"), ui::Buttons::YesNo,
                   QStringLiteral("WARNING")) != ui::Answer::Yes) {
        markClaim(*grdTransmittalList, r, true);
        return;
    }
    // The claim leaves its batch of the window's kind, refiled or not.
    if (!ui_support::reportedWaiting(lblWait,
                                     [&] { excludeClaim(globals().db(), id, Inputs().Refiled == 1, listedBatch_); })) {
        // Not excluded: the row shows the claim in its batch, as the list read it.
        markClaim(*grdTransmittalList, r, true);
        return;
    }
    // Row 1 is emptied rather than removed, so the grid keeps a row below its heading. Later
    // clicks on it end at the empty number, and generation leaves it out of the claims it
    // registers.
    if (r == 1) {
        for (int c = 1; c < grdTransmittalList->cols(); ++c)
            grdTransmittalList->setTextMatrix(r, c, QString());
    } else {
        grdTransmittalList->removeItem(r);
    }
}

void frmTransmittalByBatch::grdBatch2_Click()
{
    ui::RedrawPaused paused(*grdBatch2);
    const int r = grdBatch2->row();
    if (r < 1)
        return;
    // A click on the ticked batch clears it, so at most one batch is ticked and there may be none.
    // If row 3 is ticked and clicked again, tick is false and every row becomes "0".
    const bool tick = grdBatch2->textMatrix(r, kBatchMark) == QLatin1String("0");
    for (int row = 1; row < grdBatch2->rows(); ++row)
        markBatch(*grdBatch2, row, tick && row == r);
    grdBatch2->setRow(r);
}

void frmTransmittalByBatch::grdTransmittalList2_Click()
{
    const int r = grdTransmittalList2->row();
    if (r < 1)
        return;
    markClaim(*grdTransmittalList2, r, grdTransmittalList2->textMatrix(r, kClaimMark) != QLatin1String("1"));
}

// Gives the ticked claims the number of the ticked batch, then shows that batch on the first page
// with the new claims in it.
void frmTransmittalByBatch::cmdUpdate_Click()
{
    int target = -1;
    for (int r = 1; r < grdBatch2->rows() && target < 0; ++r)
        if (grdBatch2->textMatrix(r, kBatchMark) == QLatin1String("1"))
            target = r;
    if (target < 0 || grdBatch2->textMatrix(target, 1).trimmed().isEmpty()) {
        ui::msgBox(kNoBatchTicked, ui::Buttons::OK | ui::Icon::Information, kMessageTitle);
        return;
    }
    std::vector<QString> claims;
    for (int r = 1; r < grdTransmittalList2->rows(); ++r)
        if (grdTransmittalList2->textMatrix(r, kClaimMark) == QLatin1String("1") &&
            !grdTransmittalList2->textMatrix(r, 1).trimmed().isEmpty())
            claims.push_back(grdTransmittalList2->textMatrix(r, 1).trimmed());
    Allocation done;
    // The record of the unnumbered list goes along, and the result names the claims that were
    // numbered or changed in the meantime. They are reported to the clerk below.
    if (!ui_support::reportedWaiting(lblWait, [&] {
            done = allocate(globals().db(), grdBatch2->textMatrix(target, 1), claims, Inputs().Refiled == 1,
                            &unnumberedListed_);
        }))
        return;
    if (!done.numberedMeanwhile.empty())
        ui::msgBox(numberedMeanwhileMessage(done.numberedMeanwhile), ui::Buttons::OK | ui::Icon::Information,
                   kMessageTitle);
    if (!done.changedMeanwhile.empty())
        ui::msgBox(changedMeanwhileMessage(done.changedMeanwhile), ui::Buttons::OK | ui::Icon::Information,
                   kMessageTitle);
    // The target row was found in grdBatch2 and is valid in grdBatch because LoadGrid filled both
    // alike. The row must be set before LoadTransmittalList, which lists the current batch.
    for (int r = 1; r < grdBatch->rows(); ++r)
        markBatch(*grdBatch, r, r == target);
    grdBatch->setRow(target);
    ui_support::reported([this] {
        LoadTransmittalList2();
        // The reloaded claims are unticked until the clerk ticks them.
        formatClaims(*grdTransmittalList2, QStringLiteral("<Tracking No."), false);
        LoadTransmittalList();
        Grid_InitTransmittal();
    });
}

// Sends the batch as it is listed: every row with a number counts, whatever its tick. Claims are
// left out by excluding them, which empties or removes their row.
void frmTransmittalByBatch::cmdGenerate_Click()
{
    const Globals &g = globals();
    const ByBatchInputs &in = Inputs();
    // Read once, so registration, the letter and the record of its sending use the same date and
    // options.
    Choices c = choices();
    GridClaims rows;
    std::vector<QString> claims;
    for (int r = 1; r < grdTransmittalList->rows(); ++r) {
        // The letter gets every row as shown, blank ones included, while registration gets only
        // the trimmed numbers. An emptied row 1 is therefore in rows but not in claims.
        rows.push_back(grdTransmittalList->textMatrix(r, 1));
        if (!rows.back().isEmpty())
            claims.push_back(rows.back().trimmed());
    }
    const QString number = markedBatch();
    // Filled by registerBatch and handed on to afterLetter, so that only these claims are recorded
    // as sent.
    GridClaims recorded;
    const bool registered = ui_support::reportedWaiting(lblWait, [&] {
        // Rates are looked up by a number counted from 1: the first type in the box, index 0,
        // loads "1". Where the box lists case types its index is no membership type, so this is
        // skipped.
        if (!byCaseType() && g.gMembershipType)
            g.gMembershipType->LoadRates(QString::number(cmbType->currentIndex() + 1));
        recorded = registerBatch(g.db(), *g.gClaim, claims, employeeCode(), c.transDate, in.Refiled != 0,
                                 patientClass(c), in.intPBEF, c.pbefDate, &batchListed_);
    });
    if (!registered)
        return;
    LetterInput l;
    l.letter = Letter::Batch;
    l.choices = c;
    l.rows = rows;
    l.number = number;
    l.direct = in.DirectFile;
    l.outRight = in.OutRightDeduction;
    l.refiled = in.Refiled == 1;
    l.pbef = in.intPBEF;
    // Read after LoadRates has run on the same object, so the letter follows the type just loaded.
    if (g.gMembershipType) {
        l.address1 = g.gMembershipType->Address1;
        l.address2 = g.gMembershipType->Address2;
        l.typeDescription = g.gMembershipType->TypeDescription;
    }
    l.employeeName = g.gUser ? g.gUser->EmployeeName : QString();
    l.employeeCode = employeeCode();
    l.signatoryName = g.gClaim->Signatory.SignatoryName;
    l.signatoryCapacity = g.gClaim->Signatory.OfficialCapacity;
    l.dateSigned = c.transDate;
    nav::navigator().showViewer(nav::Viewer::frmView, letterInputs(l), true);
    // The quality objective records the sending of the claims this letter
    // sent, not of those it printed again.
    if (ui_support::reportedWaiting(lblWait, [&] {
            afterLetter(g.db(), *g.gClaim, c.site, employeeCode(), c.transDate, recorded, true);
        }))
        modTemp::InsertLogs(employeeCode(),
                            QStringLiteral("Trans#: %1 - Generate Transmittal Report by Batch").arg(number), QString());
}

// The log entry belongs to this button's handler, not to the unloading itself.
void frmTransmittalByBatch::cmdClose_Click()
{
    modTemp::InsertLogs(employeeCode(), QStringLiteral("Exit Transmittal Report by Batch"), QString());
    unload();
}

// Elsewhere the type matters only when the letter is generated, so a change needs no reload there.
void frmTransmittalByBatch::cmbType_Click()
{
    if (!byCaseType())
        return;
    const QString text = cmbType->currentText();
    Inputs().CaseType = text == QLatin1String("Medical") ? 0 : text == QLatin1String("Surgical") ? 1 : 2;
    // Puts the patient option back to the caller's value, dropping a choice the clerk made since;
    // the reload then uses it together with the new case type.
    selectPatientType();
    reload();
}

} // namespace cd
