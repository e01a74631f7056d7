#pragma once
// What the for-transmittal window does to the Transmittal Report window that
// opened it: the Transmittal Report window implements this and hands itself
// to the for-transmittal window as an input.
#include <QString>
#include <QStringList>
#include <vector>

namespace cd::transmittal {

class TransmittalTarget {
public:
    virtual ~TransmittalTarget() = default;

    // Puts the admission number into the entry box and checks the claim as a
    // pick (AddForTransmittal): true when the claim may be shown as picked.
    virtual bool AddForTransmittal(const QString &idNum) = 0;
    // The staging list's line of the claim, 0 when it is not there.
    virtual int GetRow(const QString &idNum) = 0;
    // Removes that line and numbers the lines again (RowNumber).
    virtual void RemoveRow(int row) = 0;
    // Stages the claim (AddPatientToGrid).
    virtual void AddPatientToGrid(const QString &idNum) = 0;
    // The staging list's lines with a claim: columns 0 to 3 each.
    virtual std::vector<QStringList> StagedRows() const = 0;
};

} // namespace cd::transmittal
