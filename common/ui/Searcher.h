#pragma once
// The generic picker: the caller hands it a statement in which "##" marks
// where the search text goes, the search text and a title; it runs the
// statement once as it opens, lists the rows and hands back the code
// (second field) and description (first field) of the row chosen.
//
// The search text is always a bound value, never statement text: a "##"
// alone or as a whole quoted text ('##') becomes a placeholder, and a quoted
// text with more around the mark ('%##%') becomes that text joined to the
// value. The statement is either a SELECT or a server procedure called as
// "Name '##', 'fixed', 3".
#include "platform/db/Database.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cd {

// Runs a picker statement with the search text bound at every "##".
db::Recordset runSearchQuery(db::Database &db, const QString &query, const QString &criteria);

// Shows the picker modally and answers the code of the row chosen, or
// nothing when it was closed without a choice.
std::optional<QString> pickCode(const QString &caption, const QString &query, const QString &criteria);

class frmSearcher : public ui::Dialog {
    Q_OBJECT
public:
    frmSearcher();

    // Inputs.
    QString Query;
    QString Criteria;
    QString SearchCaption;
    // Outputs: Valid after Select; a close without Select is a cancel.
    bool Valid = false;
    QString code;
    QString Description;

    QLabel *lblSTitle;
    QLabel *lblTitle;
    QLabel *lblHospital;
    QLabel *imgTitle;
    QLabel *imgHelpTip;
    QGroupBox *fraDispWinFrame;
    ui::ListGrid *grdDispWindow;
    QLineEdit *txtSearchStr;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;

    void cmdSelect_Click();
    void cmdCancel_Click();

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadRecords();
    // Enter in the search box and Select: the row that matches what the box
    // holds, or a message and nothing chosen when none does.
    void selectTyped();
    void handBack(int row);
    int rowMatching(const QString &typed) const;
    bool hasRecords() const { return records_ > 0; }
    int records_ = 0;
};

} // namespace cd
