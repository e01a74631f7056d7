#pragma once
// The member's and the patient's availment histories: how many days of
// benefit a member (with the dependents) or a patient has used, with a
// warning when the yearly limit is reached. The two windows are twins: one
// design (AvailmentHistory) and a table of what differs (AvailmentTwin).
//
// Differences from the windows the billing office knew, on purpose: every
// search starts from an empty history, so no earlier member's rows stay on
// screen; the 90-day limit of dialysis applies when the history shown holds
// a dialysis visit (not when some other claim being worked on is one); both
// windows start at 1 January of the current year.
#include "platform/ui/DateControls.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

struct AvailmentTwin {
    const char *objectName;
    const char *caption;
    const char *historyGridName;
    const char *thirdEntry;        // "Member #" / "Hospital #"
    int openingEntry;              // the search entry shown at opening
    const char *searchProcedure;   // matches: (name, number)
    const char *historyProcedure;  // (number, start date)
    const char *historyHeader;
    int widths[11];
    const char *who;               // "Member" / "Patient", in the warning and the pick list's caption
    bool patientWindow;            // print and close buttons, history at opening
};

extern const AvailmentTwin kMemberAccount;
extern const AvailmentTwin kPatientAccount;

// The search mode sent: position 0 "1", 1 "2", anything else "3".
QString availmentSearchMode(int position);
// The yearly limit (90 days with dialysis, else 45) and the warning when the
// count reaches it; the date is the one the history names in its fourth column.
int availmentLimit(bool dialysis);
std::optional<QString> availmentWarning(const QString &who, int limit, int days, const QString &since);

class AvailmentHistory : public ui::Dialog {
    Q_OBJECT
public:
    explicit AvailmentHistory(const AvailmentTwin &twin);

    QComboBox *cmbSearch;
    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    ui::DatePicker *dtpStartDate;
    ui::ListGrid *grdSearch;
    ui::ListGrid *grdHistory;
    QLabel *lblTotal;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdExit = nullptr;

    void cmdSearch_Click();
    // Loads and checks the history of one member or patient number.
    void SearchAccount(const QString &number);
    // The number whose history is shown.
    QString currentNumber() const { return current_; }

protected:
    void formLoad() override;
    void initGridHistory();
    void initGridSearch();
    QString startDateText() const;
    void pick(int row);

    const AvailmentTwin &twin_;
    QString current_;
};

// "Member Account".
class frmMemberAccount : public AvailmentHistory {
    Q_OBJECT
public:
    frmMemberAccount() : AvailmentHistory(kMemberAccount) {}
    void SearchMemberAccount(const QString &memberNumber) { SearchAccount(memberNumber); }
};

// "Patient Account": opened for a hospital number (HospNum, kept from one
// showing to the next) or without one; prints the history.
class frmPatientAccount : public AvailmentHistory {
    Q_OBJECT
public:
    frmPatientAccount();
    static QString HospNum() { return hospNum_; }
    static void setHospNum(const QString &hospNum) { hospNum_ = hospNum; }
    void SearchPatientAccount(const QString &hospNum) { SearchAccount(hospNum); }
    void cmdPrint_Click();

protected:
    void formLoad() override;

private:
    static inline QString hospNum_;
};

} // namespace cd
