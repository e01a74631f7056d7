#pragma once
// The list of discharged patients (frmListPatients), and the class that puts
// it and the package picker behind one object (ListPatients).
#include "platform/db/Database.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

// "List of Patients": discharged patients by the typed text, a range of
// discharge dates and a payment filter; hands back the number in the first
// column of the chosen row (empty when cancelled or closed).
class frmListPatients : public ui::Dialog {
    Q_OBJECT
public:
    frmListPatients();

    // Inputs.
    QString Search;
    QString ListOptions; // kept; the list does not depend on it
    QString TypeName;
    // Output.
    QString MemberNumber;

    QGroupBox *fraSearch;
    QLineEdit *txtSearch;
    QGroupBox *fraList;
    ui::ListGrid *flexMSHList;
    QCheckBox *chkRange;
    QFrame *fraRange;
    ui::DatePicker *dtStart;
    ui::DatePicker *dtEnd;
    QLabel *lblTo;
    QCheckBox *chkWithOutPayment;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void LoadList();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void formLoad() override;

private:
    bool listLoaded_ = false;
};

class ListPatients {
public:
    QString FormTitle() const { return formTitle_; }
    void setFormTitle(const QString &title) { formTitle_ = title; }
    QString TypeName() const { return typeName_; }
    void setTypeName(const QString &name) { typeName_ = name; }
    QString code() const { return code_; }
    QString Description() const { return description_; }

    // Opens the patient list with the search text and the caller's list
    // option (both trimmed) and returns the number chosen ("" when none).
    // Failures reach the caller as a ServiceError from "Drasnel.ShowList".
    QString ShowList(const QString &search, const QString &listOption);

    // Finds one package by its code: exactly one match is taken at once;
    // several open the picker ("Type of Package"); none shows
    // "Invalid Code!". True when a package was found or picked: code and
    // Description hold it. Otherwise both keep their earlier values; a
    // search that fails is reported and answers false.
    bool SearchPackage(const QString &code);

private:
    QString formTitle_;
    QString typeName_;
    QString code_;
    QString description_;
};

namespace modTemp {
// The program-wide instance, created on first use.
ListPatients &gListPatients();
} // namespace modTemp

} // namespace cd
