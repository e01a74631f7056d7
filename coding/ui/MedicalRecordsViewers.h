#pragma once
// The medical records' viewers of a claim: its diagnoses (frmDiagnosis,
// which hands the first five ICD codes and the admission diagnosis back to
// the window that opened it), its procedures (frmProcedures) and its
// admission diagnosis (frmAdmDiagnosis). None of them saves anything.
//
//   auto &dx = ui::instance<frmDiagnosis>();
//   dx.IdNum = idNum;
//   ui::showModal(dx);                 // a failed load throws to the caller
//   use(dx.ICD1(), dx.txtAdmDx->toPlainText());
#include "coding/MedicalRecords.h"
#include "platform/ui/Windows.h"

#include <QVariant>

class QPlainTextEdit;
class QPushButton;

namespace cd {

class frmDiagnosis : public ui::Dialog {
    Q_OBJECT
public:
    frmDiagnosis();

    QString IdNum;
    // What the last load read, for the claim in IdNum then.
    QString ICD(int n) const { return records_.icd.at(static_cast<size_t>(n - 1)); }
    QString ICDDesc(int n) const { return records_.icdDesc.at(static_cast<size_t>(n - 1)); }
    QString Diag(int n) const { return records_.diag.at(static_cast<size_t>(n - 1)); }
    QString ICD1() const { return ICD(1); }
    QString ICD2() const { return ICD(2); }
    QString ICD3() const { return ICD(3); }
    QString ICD4() const { return ICD(4); }
    QString ICD5() const { return ICD(5); }
    QString Diag1() const { return Diag(1); }

    QPlainTextEdit *txtAdmDx;
    QPlainTextEdit *txtDiagnosis;
    QPlainTextEdit *txtICD;
    QPlainTextEdit *txtDescription;
    QPushButton *cdmClose;

protected:
    void formLoad() override;

private:
    coding::DiagnosisRecords records_;
};

class frmProcedures : public ui::Dialog {
    Q_OBJECT
public:
    frmProcedures();

    QString IdNum;

    QPlainTextEdit *txtWrittenProc;
    QPlainTextEdit *txtICDProc;
    QPushButton *cdmClose;

protected:
    void formLoad() override;
};

class frmAdmDiagnosis : public ui::Dialog {
    Q_OBJECT
public:
    frmAdmDiagnosis();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QVariant &value) { idNum_ = value.toString(); }

    QPlainTextEdit *txtAdmDx;

protected:
    void formLoad() override;

private:
    QString idNum_;
};

} // namespace cd
