#pragma once
// "List of Previous Confinements": beside a claim being computed, the
// patient's earlier confinements of the year and those of the member's
// other dependents, with the days consumed and still available under the
// yearly limit (90 days when the claim shown is a dialysis visit, else 45).
#include "platform/db/Database.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <QStringList>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cd {

// Days of a list: the cells that hold a number, each rounded to a whole day.
int consumedDays(const QStringList &dayCells);
// What is left of the limit, never below 0.
int availableDays(int limit, int consumed);
// What the other dependents have left: 0 once the patient's own days exceed
// the limit, else the limit less the others' days (never below 0).
int otherAvailableDays(int limit, int ownConsumed, int othersConsumed);

class frmBenefitList : public ui::Dialog {
    Q_OBJECT
public:
    frmBenefitList();

    QString IdNum;
    QString HospNum;
    QString MemberNum;

    QGroupBox *fraBenefitsLeft;
    ui::ListGrid *grdBenefits;
    QLineEdit *txtFirstCR;
    QLineEdit *txtSecondCR;
    QLineEdit *txtConsumed;
    QLineEdit *txtAvailable;
    QGroupBox *fraBenefitsRight;
    ui::ListGrid *grdOtherBenefits;
    QLineEdit *txtOtherFirstCR;
    QLineEdit *txtOtherSecondCR;
    QLineEdit *txtOtherConsumed;
    QLineEdit *txtOtherAvailable;
    QPushButton *cmdClose;

    bool isMember() const { return member_; }

protected:
    void formLoad() override;

private:
    void LoadBenefits();
    void LoadOtherBenefits();
    void LoadCaseRates(const QString &idNum);
    void LoadOtherCaseRates(const QString &idNum);
    void ComputeDays();
    void ComputeOtherDays();
    void loadList(ui::ListGrid *grid, const QString &procedure, const db::Params &args);
    void caseRates(const QString &idNum, QLineEdit *first, QLineEdit *second);
    QStringList dayCells(const ui::ListGrid *grid) const;

    bool member_ = false;
    int limit_ = 45;
};

} // namespace cd
