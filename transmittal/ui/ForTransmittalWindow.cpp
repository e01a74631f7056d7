/*
 * Lists the claims ready for transmittal and lets the user pick them for the Transmittal Report
 * window, reached through the target pointer in Inputs(). The opener fills Inputs() before the
 * window loads; loading then copies the claims already staged into a hidden grid and compares the
 * two lists to give each row its status. A click has the target check the claim and marks the row
 * as picked, but the staging itself waits until the window closes, when formUnload hands over the
 * rows still marked. Until then a pick exists only in the list's status column.
 */
#include "transmittal/ui/ForTransmittalWindow.h"

#include "common/Globals.h"
#include "common/Sites.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"
#include "transmittal/ui/TransmittalUi.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace cd {

using namespace transmittal;
using ui_support::place;

namespace {

// The status is kept as a digit in this column, which Grid_Init gives a width of 0: 0 not picked,
// 1 picked, 2 staged already. Clicks and formUnload read the digit; the picture in column 0 only
// shows it.
constexpr int kStatusColumn = 5;

// At these two sites the window is headed by the case type from the inputs. The membership type is
// then not looked up, and strMemberTypeName stays empty.
bool byCaseType()
{
    const QString &site = globals().gSiteCode;
    return site == QLatin1String(site::ZORB) || site == QLatin1String(site::YUF);
}

} // namespace

transmittal::ForTransmittalInputs &frmForTransmittal::Inputs()
{
    // One set of inputs is shared by all windows of this class and outlives them, so values left
    // by one opening are still there at the next unless the opener sets them. The target it points
    // to must live until formUnload has run.
    static ForTransmittalInputs inputs;
    return inputs;
}

frmForTransmittal::frmForTransmittal()
{
    setObjectName(QStringLiteral("frmForTransmittal"));
    setWindowTitle(QStringLiteral("List of Patient For Transmittal"));
    setFixedSize(ui::twipsToPixels(8565, this), ui::twipsToPixels(5280, this));

    Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"));
    place(Frame2, 60, 0, 8445, 615);
    cmbSearch = ui::make<QComboBox>(Frame2, QStringLiteral("cmbSearch"));
    ui::addItems(cmbSearch, {QStringLiteral("Last Name"), QStringLiteral("Adm #"), QStringLiteral("Dcr. Date")});
    place(cmbSearch, 120, 200, 1500, 315);
    Label6 = ui::make<QLabel>(Frame2, QStringLiteral("Label6"), QStringLiteral("From"));
    place(Label6, 1740, 240, 480, 255);
    dtpStartDate = ui::make<ui::DatePicker>(Frame2, QStringLiteral("dtpStartDate"));
    place(dtpStartDate, 2220, 200, 1500, 315);
    Label5 = ui::make<QLabel>(Frame2, QStringLiteral("Label5"), QStringLiteral("to"));
    place(Label5, 3840, 240, 300, 255);
    dtpEndDate = ui::make<ui::DatePicker>(Frame2, QStringLiteral("dtpEndDate"));
    place(dtpEndDate, 4200, 200, 1500, 315);
    for (ui::DatePicker *picker : {dtpStartDate, dtpEndDate}) {
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        picker->setValue(QDate(2009, 9, 3));
    }
    // In the place of the period's labels and pickers: one or the other shows.
    txtSearch = ui::make<QLineEdit>(Frame2, QStringLiteral("txtSearch"));
    place(txtSearch, 1740, 200, 3960, 315);
    lblMemberType = ui::make<QLabel>(Frame2, QStringLiteral("lblMemberType"));
    place(lblMemberType, 5880, 240, 2445, 255);

    Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    place(Frame1, 60, 630, 8445, 3975);
    grdForTransmittal = ui::make<ui::ListGrid>(Frame1, QStringLiteral("grdForTransmittal"));
    grdForTransmittal->setFixedRows(1);
    grdForTransmittal->setFixedCols(0);
    place(grdForTransmittal, 120, 200, 8205, 3675);

    Picture1 = ui::make<QWidget>(this, QStringLiteral("Picture1"));
    place(Picture1, 60, 4620, 7080, 600);
    // The legend takes its pictures from the same pickPicture call as setStatus, with the same
    // status digits, so the legend and the rows cannot drift apart.
    auto legend = [this](const char *name, int status, int left) {
        auto *img = ui::make<QLabel>(Picture1, QString::fromLatin1(name));
        img->setPixmap(ui_support::pickPicture(status));
        place(img, left, 300, 300, 270);
        return img;
    };
    auto *label1 = ui::make<QLabel>(Picture1, QStringLiteral("Label1"),
                                    QStringLiteral("Click to select patient ready for transmittal"));
    place(label1, 60, 30, 5000, 255);
    imgPrint = legend("imgPrint", 1, 60);
    place(ui::make<QLabel>(Picture1, QStringLiteral("Label2"), QStringLiteral("For Transmittal")), 400, 300, 1500, 255);
    imgEmpty = legend("imgEmpty", 0, 2000);
    place(ui::make<QLabel>(Picture1, QStringLiteral("Label3"), QStringLiteral("Not for Transmittal")), 2340, 300, 1800,
          255);
    ImgPrinted = legend("ImgPrinted", 2, 4200);
    place(ui::make<QLabel>(Picture1, QStringLiteral("Label4"), QStringLiteral("Already Ready")), 4540, 300, 1500, 255);
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("&Close"));
    place(cmdExit, 7260, 4740, 1215, 375);

    Frame5 = ui::make<QGroupBox>(this, QStringLiteral("Frame5"), QStringLiteral("SSS -Type"));
    // Shown at KSV for the SSS and GSIS types only, moved up into the window.
    place(Frame5, 60, 5400, 8445, 495);
    Frame5->hide();
    const char *options[] = {"Employed", "Pensioner", "Self Employed"};
    for (int i = 0; i < 3; ++i) {
        optOptions[size_t(i)] = ui::make<QRadioButton>(Frame5, ui::arrayName(QStringLiteral("optOptions"), i),
                                                       QString::fromLatin1(options[i]));
        place(optOptions[size_t(i)], 1320 + i * 1700, 180, 1635, 255);
    }
    optOptions[0]->setChecked(true);
    grdTransmittal = ui::make<ui::ListGrid>(this, QStringLiteral("grdTransmittal"));
    grdTransmittal->setFixedRows(1);
    grdTransmittal->setFixedCols(1);
    // The staged claims, read and written by code only: it lay below the window.
    place(grdTransmittal, 60, 6000, 8445, 1000);
    grdTransmittal->hide();

    ui::onClick(cmdExit, [this] { unload(); });
    connect(grdForTransmittal, &ui::ListGrid::cellClick, this, [this] { grdForTransmittal_Click(); });
    ui::keysFollow(txtSearch, fmt::capital);
    ui::onChange(txtSearch, [this] { txtSearch_Change(); });
    // Last name and admission number are searched by text, the discharge date by a period. The
    // text box and the pickers lie on the same spot, so exactly one of the two sets is made
    // visible on each change.
    auto searchBy = [this] {
        const bool byDate = cmbSearch->currentText() == QLatin1String("Dcr. Date");
        txtSearch->setVisible(!byDate);
        for (QWidget *w : {static_cast<QWidget *>(Label6), static_cast<QWidget *>(dtpStartDate),
                           static_cast<QWidget *>(Label5), static_cast<QWidget *>(dtpEndDate)})
            w->setVisible(byDate);
    };
    ui::onClick(cmbSearch, searchBy);
    connect(cmbSearch, &QComboBox::currentTextChanged, this, searchBy);
    // The flag tells periodValid which picker is being left: true for the end date, false for the
    // start date. Its result is not used here, so the focus is not held back.
    ui::onValidate(dtpEndDate, [this](bool &) { periodValid(true); });
    ui::onValidate(dtpStartDate, [this](bool &) { periodValid(false); });
}

void frmForTransmittal::formLoad()
{
    const ForTransmittalInputs &in = Inputs();
    const QString &site = globals().gSiteCode;
    ui_support::reported([&] {
        strMemberTypeName.clear();
        if (!byCaseType() && globals().gMembershipType) {
            const QStringList types = globals().gMembershipType->MemberTypes();
            bool ok = false;
            const int position = in.MemberType.trimmed().toInt(&ok);
            // The input is a position counted from 1, while the list counts from 0: "3" takes
            // types[2]. Text that is not a number, or a position outside the list, leaves the name
            // empty, and the window then shows no membership type.
            if (ok && position >= 1 && position <= types.size())
                strMemberTypeName = types[position - 1];
        }
        if (site == QLatin1String(site::KSV)) {
            const bool sss = strMemberTypeName == QLatin1String("SSS");
            if (sss || strMemberTypeName == QLatin1String("GSIS")) {
                Frame5->show();
                Frame5->setTitle(sss ? QStringLiteral("SSS-Type") : QStringLiteral("GSIS-Type"));
                optOptions[2]->setText(sss ? QStringLiteral("Self Employed") : QStringLiteral("Indigent"));
                setFixedHeight(ui::twipsToPixels(6150, this));
                place(Frame5, 60, 630, 8445, 495);
                // The list, the legend and the close button move down by 480 twips to make room
                // for the option frame, which takes the list's old place at 630. The list goes
                // from 630 to 1110, close under the frame's lower edge at 1125.
                for (QWidget *w : {static_cast<QWidget *>(Frame1), Picture1, static_cast<QWidget *>(cmdExit)})
                    w->move(w->x(), w->y() + ui::twipsToPixels(480, this));
                const QString sub = in.MemberSubType.trimmed();
                // "P" selects the second option. "I" and "S" share the third, whose caption was
                // set above to suit the type; any other value, an empty one included, falls back
                // to the first.
                const int option = sub == QLatin1String("P") ? 1
                                   : sub == QLatin1String("I") || sub == QLatin1String("S") ? 2
                                                                                            : 0;
                optOptions[size_t(option)]->setChecked(true);
            } else {
                Frame5->hide();
            }
        }
        cmbSearch->setCurrentIndex(0);
        // The order matters from here on. The staged claims must be in their grid before
        // CompareGrid reads them, and Grid_Init must follow LoadGrid because it sets the six
        // columns, the last of which CompareGrid fills with the statuses.
        grdTransmittal_Init();
        lblMemberType->setText(byCaseType() ? in.CaseTypeName : strMemberTypeName);
        LoadGrid();
        Grid_Init();
        CompareGrid();
    });
}

void frmForTransmittal::fill(const transmittal::Call &call)
{
    const db::Recordset rs = call.run(globals().db());
    // An empty result leaves the grid as it stands instead of binding nothing. A caller that
    // replaces an earlier list must therefore clear the grid first, as periodValid does.
    if (rs.isEmpty())
        return;
    grdForTransmittal->setEnabled(true);
    grdForTransmittal->bind(rs);
}

void frmForTransmittal::LoadGrid()
{
    fill(readyClaims(globals().gSiteCode, Inputs()));
}

void frmForTransmittal::LoadGridByPeriod()
{
    fill(readyClaimsOfPeriod(globals().gSiteCode, Inputs(), dtpStartDate->date(), dtpEndDate->date()));
}

void frmForTransmittal::Grid_Init()
{
    ui::RedrawPaused paused(*grdForTransmittal);
    grdForTransmittal->setCols(6);
    // The format string names five columns, 0 to 4; the sixth, set just above, has no heading and
    // carries the status.
    grdForTransmittal->setFormatString(
        QStringLiteral("|<Adm # |<Patient Name |^Confinement Date |^Member Number"));
    const int widths[] = {250, 1200, 2500, 2500, 1500, 0};
    for (int c = 0; c < 6; ++c)
        grdForTransmittal->setColWidth(c, widths[c]);
}

void frmForTransmittal::grdTransmittal_Init()
{
    grdTransmittal->clear();
    grdTransmittal->setFormatString(QStringLiteral("># |<Adm. # |<Patient Name |<Member Name"));
    grdTransmittal->setCols(4);
    const std::vector<QStringList> staged =
        Inputs().Transmittal ? Inputs().Transmittal->StagedRows() : std::vector<QStringList>();
    // Two rows more than there are claims: the header and a blank last line. With 3 staged claims
    // the grid has 5 rows, the claims stand in rows 1 to 3 and row 4 stays empty. Without a target
    // there are no claims, and just the header and the blank line remain.
    grdTransmittal->setRows(static_cast<int>(staged.size()) + 2);
    ui_support::tenthWidths(*grdTransmittal, {1, 2, 7, 7});
    // Index 0 goes to row 1, below the header. A staged line with fewer than four cells fills only
    // the cells it has.
    for (size_t r = 0; r < staged.size(); ++r)
        for (int c = 0; c < 4 && c < staged[r].size(); ++c)
            grdTransmittal->setTextMatrix(static_cast<int>(r) + 1, c, staged[r][c]);
}

void frmForTransmittal::setStatus(int row, transmittal::PickStatus status)
{
    grdForTransmittal->setTextMatrix(row, kStatusColumn, QString::number(static_cast<int>(status)));
    grdForTransmittal->setCellPicture(row, 0, QIcon(ui_support::pickPicture(static_cast<int>(status))));
}

void frmForTransmittal::CompareGrid()
{
    std::vector<QString> listed, staged;
    for (int r = 1; r < grdForTransmittal->rows(); ++r)
        listed.push_back(grdForTransmittal->textMatrix(r, 1));
    for (int r = 1; r < grdTransmittal->rows(); ++r)
        staged.push_back(grdTransmittal->textMatrix(r, 1));
    // Both lists start at grid row 1, so index i stands for row i + 1 and listed[0] is the first
    // claim under the header. Blank rows are passed along too, because leaving them out would
    // shift the statuses of the rows after them.
    const std::vector<PickStatus> statuses = compareWithStaged(listed, staged);
    for (size_t i = 0; i < statuses.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grdForTransmittal->setTextMatrix(row, kStatusColumn, QString::number(static_cast<int>(statuses[i])));
        // A row without an admission number gets the status text but no picture.
        if (!listed[i].isEmpty())
            setStatus(row, statuses[i]);
    }
}

void frmForTransmittal::grdForTransmittal_Click()
{
    const int row = grdForTransmittal->row();
    // The header row and rows lacking an admission number or a member number do not react to a
    // click.
    if (row < 1 || grdForTransmittal->textMatrix(row, 4).isEmpty() || grdForTransmittal->textMatrix(row, 1).isEmpty())
        return;
    TransmittalTarget *target = Inputs().Transmittal;
    const QString id = grdForTransmittal->textMatrix(row, 1);
    const QString status = grdForTransmittal->textMatrix(row, kStatusColumn);
    if (status == QLatin1String("2")) {
        ui::msgBox(kAlreadySelected);
        return;
    }
    if (!target)
        return;
    // A second click takes the pick back. The target's line is removed only if the claim has one:
    // GetRow gives 0 when it is not listed, and with the status back at not picked formUnload
    // passes the claim over.
    if (status == QLatin1String("1")) {
        setStatus(row, PickStatus::NotPicked);
        const int line = target->GetRow(id);
        if (line > 0)
            target->RemoveRow(line);
        return;
    }
    // The target only checks the claim here, and a refused one keeps its status. The id is trimmed
    // for this check, while formUnload hands over the cell's text as it stands.
    if (target->AddForTransmittal(id.trimmed()))
        setStatus(row, PickStatus::Picked);
}

void frmForTransmittal::txtSearch_Change()
{
    const QString by = cmbSearch->currentText();
    // The discharge date has no column to search by text, so -1 ends the search before the list is
    // touched.
    const int column = by == QLatin1String("Last Name") ? 2 : by == QLatin1String("Adm #") ? 1 : -1;
    if (column < 0)
        return;
    ui::RedrawPaused paused(*grdForTransmittal);
    std::vector<QString> texts;
    for (int r = 1; r < grdForTransmittal->rows(); ++r)
        texts.push_back(grdForTransmittal->textMatrix(r, column));
    if (const auto found = findByBeginning(texts, txtSearch->text())) {
        // The texts were gathered from row 1 on, so a match at index 4 is row 5. The row is made
        // current and scrolled to the top; without a match the list stays where it is.
        grdForTransmittal->setRow(*found + 1);
        grdForTransmittal->setTopRow(*found + 1);
    }
}

bool frmForTransmittal::periodValid(bool endPicker)
{
    const QDate from = dtpStartDate->date();
    const QDate to = dtpEndDate->date();
    // Only the picker being left is corrected: it is set to today, and the list is not reloaded on
    // this path. Equal dates pass, so a period of a single day is allowed.
    if (endPicker && to < from) {
        ui::msgBox(kEndBeforeStart, ui::Buttons::OK | ui::Icon::Critical, kPeriodTitle);
        dtpEndDate->setValue(QDate::currentDate());
        return false;
    }
    if (!endPicker && from > to) {
        ui::msgBox(kStartAfterEnd, ui::Buttons::OK | ui::Icon::Critical, kPeriodTitle);
        dtpStartDate->setValue(QDate::currentDate());
        return false;
    }
    ui_support::reported([this] {
        // Cleared first, because fill keeps the old rows when the new period has no claims. The
        // steps then follow the order of formLoad, with the staged claims read again from the
        // target, so each status is worked out afresh.
        grdForTransmittal->clear();
        grdTransmittal_Init();
        LoadGridByPeriod();
        Grid_Init();
        CompareGrid();
    });
    return true;
}

void frmForTransmittal::formUnload()
{
    TransmittalTarget *target = Inputs().Transmittal;
    if (!target)
        return;
    // Only rows with status 1 are staged; those with status 2 are on the target's list already.
    // The target stages them one by one, in the order of the list.
    for (int r = 1; r < grdForTransmittal->rows(); ++r)
        if (grdForTransmittal->textMatrix(r, kStatusColumn) == QLatin1String("1"))
            target->AddPatientToGrid(grdForTransmittal->textMatrix(r, 1));
}

} // namespace cd
