#pragma once
// The rules of the doctors tab: a doctor chosen by code or from the doctor
// list, a slot cleared, and the fee shares worked out when Enter is pressed
// in an amount cell, with the insurer's share capped by the case type's
// daily-visit rate, the days and the case's maximum.
#include "entry/EntryRules.h"
#include "entry/Grid.h"

#include <QString>

namespace cd {
class DoctorComponent;
class DoctorList;
} // namespace cd

namespace cd::entry {

// The daily visits a case type pays: options "A" to "D" of optCase; none
// chosen pays as "D".
struct DailyVisitRate {
    double perDay;
    double maximum;
};
DailyVisitRate dailyVisitRate(int optCase);

// Enter in an amount cell of the current row: Actual gives the insurer's
// share (the least of the fee, days x rate and the maximum), Medicare gives
// the patient's (actual less Medicare), Patient gives the actual (patient
// plus Medicare), each "#########0.00" from the numbers the cells begin
// with. Then at site JOX, after Medicare or Patient, the actual is Medicare
// plus Patient ("######0.00"), a cell that is empty or no number counting 0.
// Other columns change nothing. days is the confinement days' text. A
// column without fee shares sums at JOX alone, and a Medicare or Patient
// cell that is no number stops it with an EntryError, the row unchanged. A
// column whose fees are all typed changes nothing at all.
void doctorFeeEntered(Grid &geDoctors, const QString &days, int optCase, const QString &siteCode,
                      const EntryRules &rules);

// The doctor looked up: the current row's code and name from the doctor
// component; entered (the code cell's entry) takes the code too.
void fillDoctorRow(Grid &geDoctors, QString &entered, const DoctorComponent &doctor);
// Columns Code to Date Performed of the current row emptied; the current
// column becomes Code.
void clearDoctorRow(Grid &geDoctors);

// Enter in the code cell: an empty entry clears the row; a code the doctor
// component does not know opens the doctor list filtered by it; the doctor
// found (typed or chosen) fills the row. A code neither found nor chosen
// leaves the row and the entry as they were.
void doctorCodeEntered(Grid &geDoctors, QString &entered, DoctorComponent &doctor, DoctorList &list);
// The code cell's check when the clerk leaves it with an entry: as Enter,
// except that when nothing is found nor chosen the cursor goes back to the
// code cell of the row. True when the row was filled.
bool doctorCodeChecked(Grid &geDoctors, QString &entered, DoctorComponent &doctor, DoctorList &list);
// The list asked for in the code cell: with an empty entry, a row with a
// code is cleared and an empty row takes the doctor chosen from the whole
// list; with an entry, the doctor chosen from the whole list fills it.
void doctorListRequested(Grid &geDoctors, QString &entered, DoctorComponent &doctor, DoctorList &list);

} // namespace cd::entry
