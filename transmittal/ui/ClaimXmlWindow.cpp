/*
 * Lets the user choose a transmittal number and writes the claim XML file for the claims listed
 * under it. Loading the window or clicking a batch row sets TransmittalNum and reloads the patient
 * list, which also refills listedClaims_; the button then hands both to the file writer. MedicType
 * and TransDate must be set before the window loads, because the batch query reads them there.
 * InitializeXML writes the file of one claim and uses none of the window's state.
 */
#include "transmittal/ui/ClaimXmlWindow.h"

#include "common/Globals.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"
#include "transmittal/ClaimXmlFiles.h"
#include "transmittal/ui/TransmittalUi.h"

#include <QGroupBox>
#include <QPushButton>

namespace cd {

using namespace transmittal;
using ui_support::place;

namespace {

void savedMessage()
{
    ui::msgBox(QStringLiteral("Record Saved !!!     "), ui::Buttons::OK | ui::Icon::Information,
               QStringLiteral("Transmittal Report"));
}

// The header string and widths of a list grid; an empty list keeps its
// header row and one blank row.
void showList(ui::ListGrid &grid, const db::Recordset &rs, const QString &header, int width0, int width1)
{
    ui::RedrawPaused paused(grid);
    if (rs.isEmpty()) {
        grid.clear();
        grid.setRows(2);
    } else {
        grid.bind(rs);
    }
    grid.setCols(2);
    grid.setFormatString(header);
    grid.setColWidth(0, width0);
    grid.setColWidth(1, width1);
    // Makes the first line under the header current without a click, so formLoad can read its
    // number straight away. For an empty list that line is blank, and the number read is empty.
    grid.setRow(1);
}

} // namespace

frmXML::frmXML()
{
    setObjectName(QStringLiteral("frmXML"));
    setWindowTitle(QStringLiteral("XML"));
    setFixedSize(ui::twipsToPixels(6885, this), ui::twipsToPixels(5385, this));
    fraBatch = ui::make<QGroupBox>(this, QStringLiteral("fraBatch"), QStringLiteral("Transmittal Number"));
    place(fraBatch, 60, 0, 2175, 4695);
    grdBatch = ui::make<ui::ListGrid>(fraBatch, QStringLiteral("grdBatch"));
    grdBatch->setFixedRows(1);
    grdBatch->setFixedCols(0);
    place(grdBatch, 60, 240, 2055, 4365);
    fraPatient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral("Patient List"));
    place(fraPatient, 2280, 0, 4545, 4695);
    grdPatient = ui::make<ui::ListGrid>(fraPatient, QStringLiteral("grdPatient"));
    grdPatient->setFixedRows(1);
    grdPatient->setFixedCols(0);
    place(grdPatient, 60, 240, 4425, 4365);
    cmdGenerateXML = ui::make<QPushButton>(this, QStringLiteral("cmdGenerateXML"), QStringLiteral("GENERATE XML"));
    place(cmdGenerateXML, 60, 4800, 1815, 495);
    Command1 = ui::make<QPushButton>(this, QStringLiteral("Command1"), QStringLiteral("CLOSE"));
    place(Command1, 5010, 4800, 1815, 495);

    connect(grdBatch, &ui::ListGrid::cellClick, this, [this] { grdBatch_Click(); });
    ui::onClick(cmdGenerateXML, [this] { cmdGenerateXML_Click(); });
    ui::onClick(Command1, [this] { unload(); });
}

void frmXML::formLoad()
{
    ui_support::reported([this] {
        showList(*grdBatch, xmlBatchList(globals().db(), MedicType, TransDate), QStringLiteral("< |<Transmittal #"), 500,
                 1400);
    });
    TransmittalNum = grdBatch->textMatrix(grdBatch->row(), 1);
    LoadPatientList();
}

void frmXML::grdBatch_Click()
{
    TransmittalNum = grdBatch->textMatrix(grdBatch->row(), 1);
    LoadPatientList();
}

void frmXML::LoadPatientList()
{
    // Emptied before the query, so that when the query fails the claims of the number chosen
    // before cannot be written under the new one.
    listedClaims_.clear();
    ui_support::reported([this] {
        // One result fills both listedClaims_ and the grid, so the file covers the same claims the
        // user sees.
        const db::Recordset rs = xmlPatientList(globals().db(), TransmittalNum);
        for (const db::Row &row : rs.rows())
            listedClaims_.push_back(db::Recordset::toText(row.value(0)));
        showList(*grdPatient, rs, QStringLiteral("<Admission # |<Patient"), 1000, 3500);
    });
}

void frmXML::cmdGenerateXML_Click()
{
    CreateClaimXmlFile();
}

bool frmXML::CreateClaimXmlFile()
{
    const bool written = ui_support::reported([this] {
        // When the writer fails the assignment is not reached: XMLNum keeps the number of the last
        // file written, and no saved message appears.
        XMLNum = createClaimXmlFile(globals().db(), ClaimXmlSettings::load(), TransmittalNum, listedClaims_).number;
    });
    if (written)
        savedMessage();
    return written;
}

namespace transmittal {

bool InitializeXML(const QString &idNum)
{
    // The settings are loaded inside the reported call, so a failure to read them is told in the
    // same way as a failed write.
    const bool written =
        ui_support::reported([&] { writePatientXmlFile(globals().db(), ClaimXmlSettings::load(), idNum); });
    if (written)
        savedMessage();
    return written;
}

} // namespace transmittal
} // namespace cd
