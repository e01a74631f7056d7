#pragma once
// The claim XML window (frmXML): the transmittal numbers of a transmittal
// date and membership type, the claims of the one chosen, and "GENERATE XML",
// which writes that transmittal's claim XML file. The Transmittal Report
// window opens it through the navigator. Beside it, the writer of the
// single-patient file of one claim (the main window's hidden "Patient XML
// File").
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <vector>

class QGroupBox;
class QPushButton;

namespace cd {

class frmXML : public ui::Dialog {
    Q_OBJECT
public:
    frmXML();

    // Set by the opener: the 0-based position of the membership type in its
    // type list, and the transmittal date as the program's date text.
    qint16 MedicType = 0;
    QString TransDate;
    // The transmittal number of the current batch row, whose claims are
    // listed and written; the number of the last file written.
    QString TransmittalNum;
    QString XMLNum;

    void grdBatch_Click();
    void cmdGenerateXML_Click();
    void LoadPatientList();
    // Writes the file of TransmittalNum; false when it failed (told).
    bool CreateClaimXmlFile();

    QGroupBox *fraBatch;
    QGroupBox *fraPatient;
    ui::ListGrid *grdBatch;
    ui::ListGrid *grdPatient;
    QPushButton *cmdGenerateXML;
    QPushButton *Command1;

protected:
    void formLoad() override;

private:
    // The claims the patient list shows: the file is written for them alone.
    std::vector<QString> listedClaims_;
};

namespace transmittal {

// Writes the single-patient file of the claim and says so ("Record Saved
// !!!     "), or tells why it could not; false then.
bool InitializeXML(const QString &idNum);

} // namespace transmittal
} // namespace cd
