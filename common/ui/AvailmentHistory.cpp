/*
 * Shows the past confinements of a member or a patient from a start date on, totals the days used
 * and warns when the yearly-style limit is reached. One window class serves both uses, and an
 * AvailmentTwin supplies the captions, procedures, columns and options that differ. A search fills
 * a list of names; a single match, or a double-click among several, leads to SearchAccount, which
 * loads the history, the total and the warning. The number chosen is kept in current_, which the
 * patient window's print also reads.
 */
#include "common/ui/AvailmentHistory.h"

#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "common/Navigator.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

// The header text and the widths go together by position: both list 11 columns, the count
// initGridHistory sets. The number after the third search entry is the combo position selected on
// opening, here 0 for Last Name.
const AvailmentTwin kMemberAccount = {
    "frmMemberAccount", "Member Account", "grdMemberAccountList", "Member #", 0,
    "Medicare..Medic_SearchMemberAccount", "Medicare..Medic_GetMemberAccount",
    "^Adm. No. |<Hospital No. |<Patient Name |^Adm. Date |^Dcr. Date |^PERIOD   |>Room and Board "
    "|>Medicine and Drugs |>Others |>OR |>Outside Med",
    {1000, 1000, 3000, 1200, 1200, 800, 1500, 1500, 1500, 1500, 1500}, "Member", false};

// Opens on position 2, Hospital #, matching the hospital number the patient window puts in the
// search box. The Diagnosis column has width 0, so it is bound but not seen. The final true adds
// the Print and Close buttons and selects the patient day count.
const AvailmentTwin kPatientAccount = {
    "frmPatientAccount", "Patient Account", "grdPatientAccountList", "Hospital #", 2,
    "Medicare..Medic_SearchPatientAccount", "Medicare..Medic_GetPatientAccount",
    "^Adm. No. |<Hospital No. |^Adm. Date |^Dcr. Date |^PERIOD   |>Diagnosis  |>Room and Board "
    "|>Medicine and Drugs |>Others |>OR |>Outside Med",
    {1000, 1000, 1200, 1200, 800, 0, 1500, 1500, 1500, 1500, 1500}, "Patient", true};

// Turns the combo position into the search procedure's mode text: 0 gives "1", 1 gives "2", and
// any other position gives "3", including the -1 of a combo with no selection.
QString availmentSearchMode(int position)
{
    return position == 0 ? QStringLiteral("1") : position == 1 ? QStringLiteral("2") : QStringLiteral("3");
}

int availmentLimit(bool dialysis)
{
    return dialysis ? 90 : 45;
}

// Reaching the limit is enough to warn: with a limit of 45, 44 days return nothing and 45 days
// return the text. The caller decides how to show it.
std::optional<QString> availmentWarning(const QString &who, int limit, int days, const QString &since)
{
    if (days < limit)
        return std::nullopt;
    return QStringLiteral("Warning:%1 already consumed the maximum of %2 days since %3.").arg(who).arg(limit).arg(since);
}

AvailmentHistory::AvailmentHistory(const AvailmentTwin &twin) : twin_(twin)
{
    setObjectName(QLatin1String(twin.objectName));
    setWindowTitle(QLatin1String(twin.caption));
    auto *layout = new QVBoxLayout(this);
    auto *line = new QHBoxLayout;
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    ui::addItems(cmbSearch, {QStringLiteral("Last Name"), QStringLiteral("Adm. #"), QLatin1String(twin.thirdEntry)});
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("Search"));
    dtpStartDate = ui::make<ui::DatePicker>(this, QStringLiteral("dtpStartDate"));
    line->addWidget(cmbSearch);
    line->addWidget(txtSearch, 1);
    line->addWidget(cmdSearch);
    line->addWidget(ui::make<QLabel>(this, QStringLiteral("lblStartDate"), QStringLiteral("Start Date:")));
    line->addWidget(dtpStartDate);
    layout->addLayout(line);

    grdSearch = ui::make<ui::ListGrid>(this, QStringLiteral("grdSearch"));
    grdSearch->setFixedRows(1);
    grdSearch->setFixedCols(0);
    // Stays hidden until a search finds more than one name.
    grdSearch->hide();
    layout->addWidget(grdSearch);

    grdHistory = ui::make<ui::ListGrid>(this, QLatin1String(twin.historyGridName));
    grdHistory->setFixedRows(1);
    grdHistory->setFixedCols(0);
    layout->addWidget(grdHistory, 1);

    auto *bottom = new QHBoxLayout;
    // Only the patient window gets these buttons. The subclass connects cmdPrint, since printing
    // needs its own handler.
    if (twin.patientWindow) {
        cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
        cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Close"));
        bottom->addWidget(cmdPrint);
        bottom->addWidget(cmdExit);
        ui::onClick(cmdExit, [this] { close(); });
    }
    bottom->addStretch(1);
    bottom->addWidget(ui::make<QLabel>(this, QStringLiteral("lblTotalCaption"), QStringLiteral("TOTAL:")));
    lblTotal = ui::make<QLabel>(this, QStringLiteral("lblTotal"));
    bottom->addWidget(lblTotal);
    layout->addLayout(bottom);
    resize(ui::twipsToPixels(16000), ui::twipsToPixels(6500));

    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onKeyPress(txtSearch, [this](int &ascii) {
        // Enter searches and is then zeroed so that it does not reach the box as a character;
        // other keys go through fmt::capital.
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            cmdSearch_Click();
        } else {
            ascii = fmt::capital(ascii);
        }
    });
    ui::textKeepsKeyRule(txtSearch, fmt::capital);
    connect(grdSearch, &ui::ListGrid::cellDblClick, this, [this] { pick(grdSearch->row()); });
}

void AvailmentHistory::formLoad()
{
    {
        ui::Silently quiet{cmbSearch};
        cmbSearch->setCurrentIndex(twin_.openingEntry);
    }
    initGridHistory();
    // The server's date is preferred, with the workstation's clock as fallback when it is not
    // valid. Only the year matters: the start date becomes 1 January of it.
    const QDate today = globals().gServerDate().isValid() ? globals().gServerDate().date() : QDate::currentDate();
    dtpStartDate->setValue(QDate(today.year(), 1, 1));
}

// Runs again after each bind, so that the twin's headings and widths apply whatever layout the
// bound recordset left.
void AvailmentHistory::initGridHistory()
{
    grdHistory->setCols(11);
    grdHistory->setFormatString(QLatin1String(twin_.historyHeader));
    for (int c = 0; c < 11; ++c)
        grdHistory->setColWidth(c, twin_.widths[c]);
}

void AvailmentHistory::initGridSearch()
{
    // The names found, under a caption; the number picked stays hidden.
    grdSearch->setCols(2);
    grdSearch->setFormatString(QStringLiteral("<%1 Name|").arg(QLatin1String(twin_.who)));
    grdSearch->setColWidth(0, 4450);
    grdSearch->setColWidth(1, 0);
}

// The history query and the day count both take this text, so the rows and the total start from
// the same day.
QString AvailmentHistory::startDateText() const
{
    return fmt::formatDate(dtpStartDate->value(), QStringLiteral("m/d/yyyy"));
}

void AvailmentHistory::cmdSearch_Click()
{
    grdSearch->clear();
    grdSearch->setRows(2);
    grdSearch->setCols(2);
    grdHistory->bind(db::Recordset()); // no earlier history stays on screen
    initGridHistory();
    try {
        const db::Recordset rs = globals().db().call(QLatin1String(twin_.searchProcedure),
                                                     {txtSearch->text().trimmed(),
                                                      availmentSearchMode(cmbSearch->currentIndex())});
        // Nothing found ends the search quietly, with the history grid already emptied above.
        if (rs.isEmpty())
            return;
        grdSearch->setEnabled(true);
        grdSearch->bind(rs);
        initGridSearch();
        // A single match needs no choice, so its history opens directly. Row 0 is the caption,
        // which makes row 1 the match, and column 1 holds its number.
        if (rs.recordCount() == 1) {
            current_ = grdSearch->textMatrix(1, 1);
            SearchAccount(current_);
        } else {
            grdSearch->show();
        }
    } catch (const db::DbError &e) {
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
}

// Column 1 is zero pixels wide but still readable, so the number is taken from the grid while the
// user sees only the name.
void AvailmentHistory::pick(int row)
{
    txtSearch->setText(grdSearch->textMatrix(row, 0));
    grdSearch->hide();
    current_ = grdSearch->textMatrix(row, 1);
    SearchAccount(current_);
}

void AvailmentHistory::SearchAccount(const QString &number)
{
    try {
        auto &db = globals().db();
        const QString start = startDateText();
        const db::Recordset rs = db.call(QLatin1String(twin_.historyProcedure), {number, start});
        grdHistory->bind(rs);
        initGridHistory();
        grdHistory->setEnabled(!rs.isEmpty());
        // The total comes from a separate count, not from adding up the grid's PERIOD column.
        const int days = twin_.patientWindow ? modTemp::GetPatientConfinementCount(db, number, start, false)
                                             : modTemp::GetMemberConfinementCount(db, number, start);
        lblTotal->setText(QString::number(days));
        // One hemodialysis admission among the rows, looked up by the first column, raises the
        // limit for the whole history. With 60 days, that means no warning at a limit of 90, but a
        // warning at 45. Once one is found, the short-circuit skips the remaining lookups.
        bool dialysis = false;
        for (const auto &row : rs.rows())
            dialysis = dialysis || mdlMembers::IsHemodialysisPatient(db, db::Recordset::toText(row.value(0)));
        const QString since = rs.isEmpty() ? QString() : grdHistory->textMatrix(grdHistory->rows() - 1, 3);
        if (const auto warning = availmentWarning(QLatin1String(twin_.who), availmentLimit(dialysis), days, since))
            ui::msgBox(*warning, ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Warning"));
    } catch (const db::DbError &e) {
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
}

// The base constructor has already made cmdPrint, because kPatientAccount sets patientWindow; with
// a twin that does not, the pointer would not be set here.
frmPatientAccount::frmPatientAccount() : AvailmentHistory(kPatientAccount)
{
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
}

void frmPatientAccount::formLoad()
{
    // The base load must come first: it sets the start date and the grid layout that the patient's
    // history depends on.
    AvailmentHistory::formLoad();
    // Lets Print work for the opening patient before any search has been made.
    current_ = hospNum_;
    {
        ui::Silently quiet{txtSearch};
        txtSearch->setText(hospNum_);
    }
    SearchPatientAccount(hospNum_);
}

void frmPatientAccount::cmdPrint_Click()
{
    nav::ViewerInputs in;
    // Prints the account last chosen, not whatever is typed in the search box. The viewer gets the
    // start date with two-digit month and day, 01/01 where the queries get 1/1.
    in.set(QStringLiteral("WhatReport"), 15)
        .set(QStringLiteral("StartDate"), fmt::formatDate(dtpStartDate->value(), QStringLiteral("mm/dd/yyyy")))
        .set(QStringLiteral("HospNum"), current_);
    nav::navigator().showViewer(nav::Viewer::frmView3, in, true);
}

} // namespace cd
