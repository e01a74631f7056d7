#pragma once
// The doctors grid of the entry window: its layout, the placement of the
// computation's doctors in its slots, the cardiologists' rows and the slots
// saved apart from the claim record (physicians 3 and 4, cardiologists).
#include "entry/EntryRules.h"
#include "entry/Grid.h"
#include "platform/fmt/TypedDate.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QString>
#include <set>
#include <vector>

namespace cd {
class DoctorComponent;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

// Columns of the doctors grid geDoctors.
namespace doc {
inline constexpr int Category = 0, Code = 1, Name = 2, Actual = 3, Medicare = 4, Patient = 5, Services = 6,
                     DatePerformed = 7;
}

// The layout of the doctors grid as the window gives it to its grid-entry
// control: shape, header, widths (twips, from the control's width), the
// longest entries, input kinds, locked columns, the lookup column (Code) and
// the slot captions.
using DoctorsGridLayout = GridLayout;
DoctorsGridLayout DoctorsGrid_Init(int widthTwips, bool isAllowShowPerformedDate, const EntryRules &rules);

// A Date Performed cell that is read (not empty), by the rule of typed
// dates: its day, or why it is refused, naming the doctor's row by its
// caption ("The Date Performed of Surgeon cannot be before 01/01/1995.").
fmt::TypedDay performedDay(const QString &cell, const QString &rowCaption);

// A saved doctor's date performed as its cell shows it, "mm/dd/yyyy"; a row
// saved without a date (the zero date or 01/01/1900) shows none, as typed.
QString performedDateText(const QDateTime &performed);

// Where the computation's doctors go, in the order the computation lists
// them, by one of the window's placement tables. Each role tag ("P", "S2",
// "A4", "C", ...) and the count of its role so far choose a row; a doctor
// whose tag and count choose none, or whose row an earlier doctor of the
// list already took, goes to the first free row of its role, or is left out
// (row 0).
class DoctorPlacement {
public:
    DoctorPlacement(const PlacementTable &table, const EntryRules &rules);
    // The row of the next doctor of the list; its role's count goes up.
    int next(const QString &docType);
    // A doctor was written into the row; no later doctor takes it.
    void take(int row);

private:
    int rowOf(const QString &docType, int role, int count) const;
    const std::vector<int> &rowsOfRole(int role) const;

    const PlacementTable &table_;
    const EntryRules &rules_;
    int counts_[4] = {1, 1, 1, 1}; // physician, surgeon, cardiologist, anesthesiologist
    std::set<int> taken_;
};

// Fills a slot from a doctor row of the computation: code and name from the
// doctor component (loaded by the caller), the row's actual fee and, when the
// Medicare cell reads 0, its insurer's share, the patient's share as their
// difference, all "########0.00".
// A physician's empty services cell takes the stay when stay is given
// ("DAILY VISIT " and the dates for the first physician, the dates alone
// for the others).
struct Stay {
    QDate admitted;
    QDate discharged;
};
struct ComputedFees {
    num::Currency actual, insurer;
};
void fillComputedDoctor(Grid &geDoctors, int row, const DoctorComponent &doctor, const ComputedFees &fees,
                        const Stay *stay, const EntryRules &rules);

// Refills the grid from the doctor rows of the claim's saved computation
// (Medic_ListActualDoctor: a doctor in several roles once for each, with
// that role's fees), placed by Update Order's table; a doctor the doctor
// component does not know is skipped.
void LoadDoctorInfo(db::Database &db, const QString &idNum, Grid &geDoctors, DoctorComponent &doctor,
                    const Stay &stay, const EntryRules &rules);
// The same by either table, the physicians' services from the stay when
// one is given; answers how many doctors the computation lists.
int LoadDoctorInfo(db::Database &db, const QString &idNum, Grid &geDoctors, DoctorComponent &doctor,
                   const PlacementTable &table, const Stay *stay, const EntryRules &rules);

// The cardiologists' rows: the claim's saved cardiologists (at most four
// shown; a fee only when above 0, the date as "mm/dd/yyyy"), or when it has
// none, the cardiologists of its computation (placed by Update Order's table).
void LoadCardiologistInfo(db::Database &db, const QString &idNum, Grid &geDoctors, DoctorComponent &doctor,
                          const EntryRules &rules);

// Sends each slot of the physicians after the claim record's (3 and 4, and
// the old schedule's fifth), or of the four cardiologists, filled or not,
// with the slot it is stored in (doctor n of a role in row 4n-3 for a
// physician, 4n-1 for a cardiologist, whatever the grid's layout): an empty
// date of a slot not stored yet as the column's slotEmptyDate, fees as the
// numbers their cells begin with. A date cell that is not a date stops the
// save with an EntryError naming the row. A slot whose date cell is empty
// keeps the no-date it holds (the zero date, 01/01/1900 or none, which show
// alike). Runs in the caller's transaction.
void SavePhysician(db::Database &db, const QString &admissionNo, const Grid &geDoctors, const EntryRules &rules);
void SaveCardiologist(db::Database &db, const QString &admissionNo, const Grid &geDoctors, const EntryRules &rules);

} // namespace cd::entry
