#pragma once
// The case-type package picker (frmCaseRateTypes, "Case Type"): the packages
// made with an ICD code, by name, narrowed by the beginning of the name. OK
// hands every column of the chosen package back; Chosen tells the caller
// whether this showing ended with a choice.
//
// The outputs outlive the picker and its next openings: only OK changes
// them, so a picker closed without a choice still holds the last one.
#include "coding/Packages.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

class QLineEdit;
class QPushButton;

namespace cd {

class frmCaseRateTypes : public ui::Dialog {
    Q_OBJECT
public:
    frmCaseRateTypes();

    // The last package chosen in the run (empty, zero and false before any).
    static const coding::PackageChoice &choice();
    static void forgetChoice();
    static QString PackageID() { return choice().PackageID; }
    static QString Package() { return choice().Package; }
    static double Amount() { return choice().Amount; }
    static double PF() { return choice().PF; }
    static double HCI() { return choice().HCI; }
    static bool Status() { return choice().Status; }
    static qint16 CaseRatePercentage() { return choice().CaseRatePercentage; }
    static qint16 HCIPercentage() { return choice().HCIPercentage; }
    static qint16 PFPercentage() { return choice().PFPercentage; }
    static bool IsACR() { return choice().IsACR; }
    static bool CanMultiple() { return choice().CanMultiple; }
    static QString CaseType() { return choice().CaseType; }

    // This showing ended with OK on a package.
    bool Chosen = false;

    QLineEdit *txtSearchCaseType;
    QPushButton *cmdFind;
    QPushButton *cmdViewAll;
    ui::ListGrid *flxPackage;
    QPushButton *cmdOk;
    QPushButton *cmdClose;

    void LoadCaseTypes(bool filtered);
    void cmdOk_Click();

protected:
    void formLoad() override;
};

} // namespace cd
