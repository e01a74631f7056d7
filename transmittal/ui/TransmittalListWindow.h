#pragma once
// The transmittal list window (frmTransmittalList): the transmittal letter
// of a membership type and date, and the record of one claim in a
// transmittal. Nothing in the program opens it.
#include "platform/ui/ListGrid.h"
#include "platform/ui/Windows.h"

#include <QVariant>

class QPushButton;

namespace cd {

class frmTransmittalList : public ui::Dialog {
    Q_OBJECT
public:
    frmTransmittalList();

    // Inputs, each kept as text.
    void setMedType(const QVariant &v) { medType_ = v.toString(); }
    QString MedType() const { return medType_; }
    void setTransBatch(const QVariant &v) { transBatch_ = v.toString(); }
    QString TransBatch() const { return transBatch_; }
    void setBatchType(const QVariant &v) { batchType_ = v.toString(); }
    QString BatchType() const { return batchType_; }
    void setTransDate(const QVariant &v) { transDate_ = v.toString(); }
    QString TransDate() const { return transDate_; }

    // Records one claim in a transmittal (Medic_InsertTransmittal), in its
    // turn.
    void InsertTransmittal(const QString &strId, const QString &strUserID, const QString &datTransDate,
                           bool blnRefiled, int BatchTrans);
    void cmdPrint_Click();

    ui::ListGrid *grdTransmittal;
    QPushButton *cmdPrint;

private:
    QString medType_, transBatch_, batchType_, transDate_;
};

} // namespace cd
