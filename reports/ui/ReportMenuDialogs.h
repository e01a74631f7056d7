#pragma once
// The report menu's parameter dialogs over the frame (ReportFrame.h) and
// the rules of reports/ReportDialogRules: each window adds its own
// controls, reads them into the rules' choices and hands the run to the
// frame. Twin dialogs are one class with their rules' row.
#include "printing/ReportDialogValues.h"
#include "reports/ReportDialogRules.h"
#include "reports/ui/ReportFrame.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cd::reports {

// A dialog whose caption, heights and Generate come from its rules' row.
class RulesDialog : public ReportDialog {
    Q_OBJECT
public:
    explicit RulesDialog(FrameShape shape);

protected:
    std::optional<QString> captionFor() const override;
    // The run, or the refusal with the focus where it says.
    void present(const Generated &generated, const QVariant &behind = {});
    QDate startDate() const;
    QDate endDate() const;
    // A picker of the dialog's own ("yyyy", "MM/yyyy", "MM/dd/yyyy"),
    // on today; limited to today when `upToToday`.
    ui::DatePicker *picker(QWidget *parent, const QString &name, const QString &format);
    static void openOnToday(ui::DatePicker *picker, bool upToToday);
    // "&OK" and "&Cancel" in place of Generate and Close, Enter pressing OK,
    // and one picker of the `format` under its label.
    ui::DatePicker *okCancelWithPicker(const QString &label, const QString &name, const QString &format);
};

// A starting-number box: digits, Backspace and Enter only.
QLineEdit *numberBox(QWidget *parent, const QString &name);

class frmReportOthersNew : public RulesDialog {
    Q_OBJECT
public:
    frmReportOthersNew();

protected:
    void generate() override;
};

class frmReportCompany : public RulesDialog {
    Q_OBJECT
public:
    frmReportCompany();

    QPushButton *cmdLoad = nullptr;
    QComboBox *cboCompany = nullptr;
    QCheckBox *chkAll = nullptr;
    QCheckBox *chkPersonal = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QComboBox *cboPrepared = nullptr;
    QComboBox *cboChecked = nullptr;
    QCheckBox *chkRefunded = nullptr;

    void cmdLoad_Click();

protected:
    void formLoad() override;
    bool hourglass() const override { return false; }
    void generate() override;

private:
    void loadCompanies(const QString &from, const QString &to);
};

// frmReportLog and frmReportLogNew.
class LogBookWindow : public RulesDialog {
    Q_OBJECT
public:
    explicit LogBookWindow(LogBookDialog which);

    QLineEdit *txtNumber = nullptr;

protected:
    void formLoad() override;
    void generate() override;

private:
    LogBookDialog which_;
};

class frmReportLog : public LogBookWindow {
    Q_OBJECT
public:
    frmReportLog() : LogBookWindow(LogBookDialog::Departments) {}
};

class frmReportLogNew : public LogBookWindow {
    Q_OBJECT
public:
    frmReportLogNew() : LogBookWindow(LogBookDialog::Admissions) {}
};

class frmReportLogOthers : public RulesDialog {
    Q_OBJECT
public:
    frmReportLogOthers();

    QLineEdit *txtNumber = nullptr;
    QLineEdit *txtPrevious = nullptr;

protected:
    void formLoad() override;
    void generate() override;

private:
    void refreshPrevious();
};

class frmReportLogKSV : public RulesDialog {
    Q_OBJECT
public:
    frmReportLogKSV();

    QLineEdit *txtStartCase = nullptr;
    QLineEdit *txtStartPage = nullptr;
    QGroupBox *Frame3 = nullptr;
    QGroupBox *fraPatientType = nullptr;
    QRadioButton *optInpatient = nullptr;  // optPatientType(0)
    QRadioButton *optOutpatient = nullptr; // optPatientType(1)

protected:
    void formLoad() override;
    std::optional<QString> captionFor() const override;
    void generate() override;
};

class frmReportDate : public RulesDialog {
    Q_OBJECT
public:
    frmReportDate();

    ui::DatePicker *dtpReportDate = nullptr;

protected:
    void formLoad() override;
    void generate() override;
};

class frmReportRangeWithDoc : public RulesDialog {
    Q_OBJECT
public:
    frmReportRangeWithDoc();

    QCheckBox *chkPerDoctor = nullptr;
    QLineEdit *txtDoctorID = nullptr;
    QPushButton *cmdDoctor = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QGroupBox *frmMemberType = nullptr;
    QCheckBox *chkAll = nullptr; // "ALL"
    QComboBox *typeList = nullptr; // cmbType
    QGroupBox *frmPatientType = nullptr;
    QRadioButton *optPatient[3] = {};

    void cmdDoctor_Click();

protected:
    void formLoad() override;
    bool hourglass() const override;
    void generate() override;

private:
    QStringList types_;
};

// frmReportByYear and frmReportAllYear.
class AgingWindow : public RulesDialog {
    Q_OBJECT
public:
    explicit AgingWindow(AgingDialog which);

    QGroupBox *Frame2 = nullptr;
    ui::DatePicker *dpYear = nullptr;

protected:
    void formLoad() override;
    void generate() override;

private:
    AgingDialog which_;
};

class frmReportByYear : public AgingWindow {
    Q_OBJECT
public:
    frmReportByYear() : AgingWindow(AgingDialog::ByMemberType) {}
};

class frmReportAllYear : public AgingWindow {
    Q_OBJECT
public:
    frmReportAllYear() : AgingWindow(AgingDialog::AllPatients) {}
};

class frmReportByMonth : public RulesDialog {
    Q_OBJECT
public:
    frmReportByMonth();

    ui::DatePicker *dtpReportMonth = nullptr;

protected:
    void formLoad() override;
    bool hourglass() const override { return false; }
    void generate() override;
};

// frmReportNew and frmReportByYearNew.
class UnpaidWindow : public RulesDialog {
    Q_OBJECT
public:
    explicit UnpaidWindow(UnpaidDialog which);

protected:
    void formLoad() override;
    void generate() override;

private:
    UnpaidDialog which_;
};

class frmReportNew : public UnpaidWindow {
    Q_OBJECT
public:
    frmReportNew() : UnpaidWindow(UnpaidDialog::Period) {}
};

class frmReportByYearNew : public UnpaidWindow {
    Q_OBJECT
public:
    frmReportByYearNew() : UnpaidWindow(UnpaidDialog::Year) {}
};

class frmReportOR : public RulesDialog, public printing::ReportDialogValues {
    Q_OBJECT
public:
    frmReportOR();

    QComboBox *cmbOption = nullptr;
    ui::DatePicker *dtDate = nullptr;

    // What report 65 reads of the dialog while it opens.
    QString ReportDate() const override;
    QString SectionID() const override;

protected:
    void formLoad() override;
    void generate() override;

private:
    std::vector<SectionEntry> sections_;
};

class frmReportPatientType : public RulesDialog, public printing::ReportDialogValues {
    Q_OBJECT
public:
    frmReportPatientType();

    QComboBox *Combo1 = nullptr;

    // The type the viewer reads while it opens reports 75, 76, 78 and 79.
    QString PatientType() const override;

protected:
    void formLoad() override;
    bool hourglass() const override { return false; }
    void generate() override;
};

class frmReportMonthMember : public RulesDialog {
    Q_OBJECT
public:
    frmReportMonthMember();

protected:
    void formLoad() override;
    void generate() override;
};

class frmReportFinancial : public RulesDialog {
    Q_OBJECT
public:
    frmReportFinancial();

    QRadioButton *optAll = nullptr;
    QRadioButton *optPaid = nullptr;
    QRadioButton *optUnPaid = nullptr;
    QRadioButton *optRefund = nullptr;
    QGroupBox *fraAccount = nullptr;
    QRadioButton *optCompany = nullptr;
    QRadioButton *optPersonal = nullptr;
    QComboBox *cboCompany = nullptr;
    QRadioButton *OptNew = nullptr;
    QRadioButton *OptOld = nullptr;

protected:
    void formLoad() override;
    void generate() override;
};

} // namespace cd::reports
