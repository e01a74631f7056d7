#pragma once
// The claim as the entry window's fields hold it, and its transfer into the
// claim record before a save or a print (LoadSaveInfo). The fields carry the
// names of the window's controls: texts, checks, option indexes (-1 when no
// option of the frame is selected), dates, and the grids as cell texts.
#include "entry/EntryRules.h"
#include "entry/Grid.h"
#include "platform/num/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <array>

namespace cd {
class ClaimRecord;
class DoctorComponent;
namespace db {
class Database;
}
} // namespace cd

namespace cd::entry {

struct ClaimFields {
    // 0 admission or visit number, 1 hospital number, 2 last name, 3 street,
    // 4 barangay, 5 zip code, 6 province, 7 age, 8 first name, 9 middle
    // name, 10 the patient's own PhilHealth number.
    std::array<QString, 11> txtPatInfo;
    QDateTime dtpAdm;
    QTime dpAdmTime;
    QDateTime dtpDcr;
    QTime dpDcrTime;
    bool optPatFemale = false;
    bool optPatMale = false;
    int optRel = -1;       // 0 "Self", 1 "Spouse", 2 "Child", 3 "Parent"
    int optCondition = -1; // 0 "Discharged", 1 "Expired"
    int optCase = -1;      // 0 "A" .. 3 "D"
    bool optPTBYes = false;
    bool optPTBNo = false;
    ComboBox cmbType;
    QString txtMemNumber;
    // The number whose member the boxes show, as the window last filled them
    // from the records or looked the number up (a number of no stored member
    // included, a new member with what the boxes hold): no control's, the
    // window keeps it. A number put in the box since without its look-up
    // names a member the boxes do not show (memberAtSave).
    QString memberShown;
    // 0 last name, 1 street, 2 barangay, 3 zip code, 4 province, 5 employer,
    // 6 employer's address, 7 first name, 8 middle name.
    std::array<QString, 9> txtMember;
    QString txtEmplrNumber;
    // The employer's name and address as the window last filled txtMember
    // 5 and 6 from the records (none for a number not on file): no
    // control's, the window keeps them. Boxes still showing them are not
    // the clerk's change, and the save leaves the employer's stored ones.
    std::array<QString, 2> employerShown;
    QDate dtpBday;
    QString txtAdmDx;
    Grid geDx{30, 9};
    Grid geCharges{7, 4};
    Grid geDoctors{17, 8};
};

// The option mappers: "F" or "M"; "" (self or none), "S", "C", "P"; "D",
// "E" or ""; "O", "I", "C", "D" or ""; the PTB flag.
QString GetSex(const ClaimFields &f);
QString GetRelationship(const ClaimFields &f);
QString GetCondition(const ClaimFields &f);
QString GetCase(const ClaimFields &f);
bool GetPTB(const ClaimFields &f);
// Captions of codes: "Spouse", "Child", "Parent"; "A" to "D"; "" otherwise.
QString GetRelString(const QString &code);
QString GetCaseString(const QString &code);

struct TransferContext {
    QString idNum;        // the window's claim key
    QString employeeCode; // the current user's
};

// Copies the fields into the claim record (which keeps everything it does
// not set) and writes the case type of the claim's computation. The
// admission and discharge pickers take the times of their time pickers, or
// the stored values whole (savedStay); neither condition chosen keeps the
// record's.
//
// Texts go as typed; amounts are the number each cell begins with (a cell
// written with thousands separators reads whole, "1,250.00" is 1250). A
// Date Performed that must be read and is not a date stops the transfer
// before anything is set, with an EntryError naming the doctor's row.
void LoadSaveInfo(db::Database &db, ClaimFields &fields, ClaimRecord &claim, DoctorComponent &doctor,
                  const TransferContext &context, const EntryRules &rules);

// A cell of the charges grid as the transfer stores it: the number the
// cell begins with, as an amount.
num::Currency chargeAmount(const Grid &charges, int row, int col);

// The date and time of two pickers as one value.
QDateTime composedDateTime(const QDateTime &datePicker, const QTime &timePicker);
// The discharge shown, date and time, before the admission shown.
bool dischargedBeforeAdmitted(const ClaimFields &f);

// The admission and discharge a save of the claim writes: the dates and
// times shown, or the claim's stored ones whole (milliseconds and all,
// which the pickers do not show) while the pickers show them as stored.
struct SavedStay {
    QDateTime admitted;
    QDateTime discharged;
};
SavedStay savedStay(db::Database &db, const QString &idNum, const ClaimFields &f);

} // namespace cd::entry
