#pragma once
// The membership type picker (frmMedType, "Medicare Type"): the insurer's
// active membership types, searched by the beginning of the description.
// The opener reads PHICCode after it closes: empty means nothing chosen
// (both outputs are emptied at every opening, Cancel included).
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

class QLineEdit;
class QPushButton;

namespace cd {

class frmMedType : public ui::Dialog {
    Q_OBJECT
public:
    frmMedType();

    QString PHICCode;
    QString PHICDescription;

    QLineEdit *txtSearch;
    ui::ListGrid *GridMedType;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;

    void Search();
    void cmdSelect_Click();

protected:
    void formLoad() override;
};

} // namespace cd
