/*
 * Searches for patients through a server procedure and lists them in a grid. The button, Enter in
 * the text box, a click on a patient type and the loading of the window all lead to runSearch,
 * which queries with the current text and mode and then sets up the columns again. A double click
 * on a row passes the choice on through two global fields, so closing the window any other way
 * leaves those fields as they were.
 */
#include "common/ui/PatientSearch.h"

#include "common/Globals.h"
#include "platform/db/DbError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cd {

// Each kind of search takes a block of three modes, one per patient type. Lastname with Outpatient
// gives 2 * 3 + 2 + 1 = "9"; a combo box without a selection (-1) counts as 0, so with Both it
// gives "2". Only searchBy is checked: patientType must already be 0 to 2.
QString patientSearchMode(int searchBy, int patientType)
{
    if (searchBy < 0 || searchBy > 2)
        searchBy = 0;
    return QString::number(searchBy * 3 + patientType + 1);
}

frmSearch::frmSearch()
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Searching..."));
    auto *layout = new QVBoxLayout(this);
    auto *line = new QHBoxLayout;
    cmbSearch = ui::make<QComboBox>(this, QStringLiteral("cmbSearch"));
    ui::addItems(cmbSearch, {QStringLiteral("Advanced"), QStringLiteral("IDNum"), QStringLiteral("Lastname")});
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    line->addWidget(cmbSearch);
    line->addWidget(txtSearch, 1);
    line->addWidget(cmdSearch);
    layout->addLayout(line);

    auto *types = new QHBoxLayout;
    types->addWidget(ui::make<QLabel>(this, QStringLiteral("lblType"), QStringLiteral("Patient Type:")));
    const char *captions[] = {"Inpatient", "Both", "Outpatient"};
    for (int i = 0; i < 3; ++i) {
        // The array index is itself the patient type used in the search mode, so the order of the
        // captions must not change.
        OptType[static_cast<size_t>(i)] =
            ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("OptType"), i), QLatin1String(captions[i]));
        types->addWidget(OptType[static_cast<size_t>(i)]);
    }
    types->addStretch(1);
    layout->addLayout(types);
    OptType[1]->setChecked(true);

    auto *frame = ui::make<QGroupBox>(this, QStringLiteral("fraList"), QStringLiteral("List of Patients"));
    auto *frameLayout = new QVBoxLayout(frame);
    grdAdmInfo = ui::make<ui::ListGrid>(frame, QStringLiteral("grdAdmInfo"));
    grdAdmInfo->setFixedRows(1);
    grdAdmInfo->setFixedCols(1);
    frameLayout->addWidget(grdAdmInfo);
    layout->addWidget(frame, 1);
    resize(ui::twipsToPixels(10500), ui::twipsToPixels(6000));

    ui::onClick(cmdSearch, [this] { runSearch(); });
    for (QRadioButton *option : OptType)
        ui::onClick(option, [this] {
            // A click searches at once, but not before the window is loaded.
            if (isLoaded())
                runSearch();
        });
    ui::onKeyPress(txtSearch, [this](int &ascii) {
        if (ascii == ui::keys::Enter) {
            ascii = 0;
            runSearch();
        } else {
            ascii = fmt::capitalQuoteAsBlank(ascii);
        }
    });
    ui::textKeepsKeyRule(txtSearch, fmt::capitalQuoteAsBlank);
    connect(grdAdmInfo, &ui::ListGrid::cellDblClick, this, [this] {
        const int r = grdAdmInfo->row();
        // Columns 1 and 3 are Hospnum and IDNum as laid out in initGridAdmInfo; moving a column
        // there means changing these indexes too.
        globals().gForm1Key = grdAdmInfo->textMatrix(r, 1);
        globals().gForm1IdNum = grdAdmInfo->textMatrix(r, 3);
        close();
    });
}

// The kind of search goes back to the first entry and the text to Search, while the patient type
// is left as it stands. The first search runs straight away, even with an empty text.
void frmSearch::formLoad()
{
    {
        ui::Silently quiet{cmbSearch};
        cmbSearch->setCurrentIndex(0);
    }
    initGridAdmInfo();
    txtSearch->setText(Search);
    runSearch();
}

int frmSearch::patientType() const
{
    for (int i = 0; i < 3; ++i)
        if (OptType[static_cast<size_t>(i)]->isChecked())
            return i;
    // With no button checked, the type falls back to Both, the one checked at construction.
    return 1;
}

void frmSearch::runSearch()
{
    LoadInfo();
    // Headings and widths are set after the binding, so they hold for the new rows, for an empty
    // result and after a failed search alike.
    initGridAdmInfo();
}

void frmSearch::LoadInfo()
{
    // Stored before the call, so lastMode also tells the mode of a search that failed.
    lastMode_ = patientSearchMode(cmbSearch->currentIndex(), patientType());
    try {
        const db::Recordset rs =
            globals().db().call(QStringLiteral("Medicare..Medic_GetPatientList"), {txtSearch->text(), lastMode_});
        if (rs.isEmpty()) {
            grdAdmInfo->bind(db::Recordset());
        } else {
            grdAdmInfo->setEnabled(true);
            grdAdmInfo->bind(rs);
        }
    } catch (const db::DbError &e) {
        // The search stops here; the window stays open with what it showed.
        ui::msgBox(e.message(), ui::Buttons::OK | ui::Icon::Critical);
    }
}

void frmSearch::initGridAdmInfo()
{
    // The heading string names seven columns, the first one blank; the eighth has no heading and
    // gets width 0.
    grdAdmInfo->setCols(8);
    grdAdmInfo->setFormatString(
        QStringLiteral("|<Hospnum|<Patient Name |<IDNum |^Adm. Date |^Dcr. Date |<Account #"));
    const int widths[] = {250, 800, 4150, 1000, 1200, 1200, 1200, 0};
    for (int c = 0; c < 8; ++c)
        grdAdmInfo->setColWidth(c, widths[c]);
}

} // namespace cd
