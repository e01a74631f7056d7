#pragma once
// The monthly summary of activities (frmMonthlySummary): a thin window over
// reports/MonthlySummary. It is not a report parameter dialog: no
// description panel, no report type.
#include "platform/ui/Windows.h"
#include "reports/MonthlySummary.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace cd::ui {
class DatePicker;
}

namespace cd::reports {

class frmMonthlySummary : public ui::Dialog {
    Q_OBJECT
public:
    frmMonthlySummary();
    ~frmMonthlySummary() override;

    ui::DatePicker *dtDate = nullptr;
    QLineEdit *txtPrevMo = nullptr;
    QLineEdit *txtAdmitted = nullptr;
    QLineEdit *txtNHIP = nullptr;
    QLineEdit *txtDischaged = nullptr;
    QLineEdit *txtTotalDischaged = nullptr;
    QLineEdit *txtRemaining = nullptr;
    QLineEdit *txtDirector = nullptr;
    QLabel *Label8 = nullptr;
    QProgressBar *progBar1 = nullptr;
    QPushButton *cmdGenerate = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;

    void cmdGenerate_Click();
    void cmdPrint_Click();

protected:
    void formLoad() override;
    // Only Exit and the close box close the window: Esc does nothing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The boxes into the core and back.
    void take();
    void show(const MonthlySummary &s);
    void tell(const MonthlySummary::Outcome &out);

    MonthlySummary summary_;
};

} // namespace cd::reports
