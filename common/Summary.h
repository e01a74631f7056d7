#pragma once
// The monthly summary of activities as its window last printed it: the
// texts the summary report (number 35 of the main viewer) prints. One
// program-wide record, globals().gSummary, written by the window's Print
// and kept until the next Print.
#include <QString>

namespace cd {

class clsSummary {
public:
    QString TotalDischarges;
    QString NHIP;
    QString Director;
    QString Remaining;
    QString Discharged;
    // Kept for the record's readers; nothing sets them.
    QString PRD, PRM, IM, ID, OT, OWD, OWM, OFD, OFM, SD, SM, PD, PM, GD, GM;
    QString Admitted;
    QString PrevMonth;
    QString Month;
};

} // namespace cd
