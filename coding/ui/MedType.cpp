/*
 * Lets the clerk narrow a list of membership types by typing and hands back the code and
 * description of the row picked. Opening empties both outputs and runs the search on the text in
 * the box; each change or Enter there runs it again. Select, a double click or Enter in the grid
 * copies the current row into the outputs and unloads, while Cancel unloads and leaves them as the
 * opening set them.
 */
#include "coding/ui/MedType.h"

#include "coding/MemberTypeList.h"
#include "coding/ui/DialogSupport.h"
#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd {

namespace {
// The empty part before the first bar is the fixed column 0, so CODE is column 1 and DESCRIPTION
// column 2, the columns cmdSelect_Click reads.
const QString kHeader =
    QStringLiteral("|<CODE             |<DESCRIPTION                                                 ");
} // namespace

frmMedType::frmMedType()
{
    setObjectName(QStringLiteral("frmMedType"));
    setWindowTitle(QStringLiteral("Medicare Type"));
    auto *layout = new QVBoxLayout(this);
    auto *Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    auto *frameLayout = new QVBoxLayout(Frame1);
    auto *search = new QHBoxLayout;
    search->addWidget(ui::make<QLabel>(Frame1, QStringLiteral("Label1"), QStringLiteral("Search")));
    txtSearch = ui::make<QLineEdit>(Frame1, QStringLiteral("txtSearch"));
    search->addWidget(txtSearch, 1);
    frameLayout->addLayout(search);
    GridMedType = ui::make<ui::ListGrid>(Frame1, QStringLiteral("GridMedType"));
    GridMedType->setFixedRows(1);
    GridMedType->setFixedCols(1);
    frameLayout->addWidget(GridMedType, 1);
    layout->addWidget(Frame1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdSelect = ui::make<QPushButton>(this, QStringLiteral("cmdSelect"), QStringLiteral("&Select"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(9000), ui::twipsToPixels(5500));

    ui::onChange(txtSearch, [this] { Search(); });
    ui::onKeyPress(txtSearch, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            Search();
        }
    });
    ui::onKeyDown(txtSearch, [this](int &key, Qt::KeyboardModifiers) {
        if (key == ui::keys::Down) {
            key = 0;
            GridMedType->setFocus();
            // Row 0 is the fixed heading, so the first row of data is 1.
            GridMedType->setRow(1);
        }
    });
    ui::onKeyDown(GridMedType, [this](int &key, Qt::KeyboardModifiers) {
        // Up leaves the grid only from the first data row; on lower rows the key is left to the
        // grid.
        if (key == ui::keys::Up && GridMedType->row() == 1) {
            key = 0;
            txtSearch->setFocus();
        }
    });
    ui::onKeyPress(GridMedType, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            cmdSelect_Click();
        }
    });
    connect(GridMedType, &ui::ListGrid::cellDblClick, this, [this] { cmdSelect_Click(); });
    ui::onClick(cmdSelect, [this] { cmdSelect_Click(); });
    ui::onClick(cmdCancel, [this] { unload(); });
}

void frmMedType::formLoad()
{
    PHICCode.clear();
    PHICDescription.clear();
    Search();
    txtSearch->setFocus();
}

void frmMedType::Search()
{
    // The grid is emptied to a heading and one blank row before the query runs, so a query that
    // throws does not leave the rows of the previous search under the new text.
    coding::reportingFailure([this] {
        ui::RedrawPaused paused(*GridMedType);
        GridMedType->clear();
        GridMedType->setRows(2);
        GridMedType->bind(coding::membershipTypeList(globals().db(), txtSearch->text()));
        GridMedType->setFormatString(kHeader);
    });
}

void frmMedType::cmdSelect_Click()
{
    const int r = GridMedType->row();
    // A column the grid does not have reads as an empty string: with only columns 0 and 1 the code
    // is taken and the description stays empty.
    const auto cell = [&](int c) {
        return c < GridMedType->cols() ? GridMedType->textMatrix(r, c).trimmed() : QString();
    };
    PHICCode = cell(1);
    PHICDescription = cell(2);
    unload();
}

} // namespace cd
