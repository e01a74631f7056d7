#pragma once
// The dates on which each doctor of an out-patient claim served the patient
// in a repeated treatment, one list per doctor, and the claim's treatment
// group (1 HEMODIALYSIS, 2 CHEMOTHERAPY, 3 OTHERS), stored one row per
// claim, doctor and date (Medicare.tbMedicOutDischarges) with the date's
// position in the doctor's list (OrderNum).
#include "common/RecordMark.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace cd::coding {

// The dialog has nine doctors' tabs, of 40 dates each; it takes the doctors
// of the caller's first ten grid rows.
inline constexpr int kServiceDoctors = 9;
inline constexpr int kServiceDateRows = 40;
inline constexpr int kServiceGridRows = 10;

// The doctors' codes of the caller's grid rows 1 to 10 that hold one, in
// the grid's order, each once: a doctor listed twice (in two roles) has one
// list of dates.
QStringList serviceDoctorCodes(const std::function<QString(int row)> &codeAt, int gridRows);

// The doctor's name, when the doctor is one of the claim's computed doctors.
std::optional<QString> serviceDoctorName(db::Database &db, const QString &idNum, const QString &code);

// The claim's group, 1 to 3; 1 (HEMODIALYSIS) when none or another is stored.
int treatmentGroup(db::Database &db, const QString &idNum);

// A stored date as the dialog read it: its position (none for a date an
// older record or an import stored without one) and its day; together with
// the claim and the doctor they name its row.
struct StoredServiceDate {
    std::optional<int> orderNum;
    QString date; // "mm/dd/yyyy"; empty for none
};
// The doctor's stored dates in their order.
std::vector<StoredServiceDate> storedServiceDates(db::Database &db, const QString &idNum, const QString &code);

// One doctor's list as the dialog holds it: the date texts of its rows, from
// row 1 (empty rows are kept, so that a date keeps its row number).
struct DoctorServiceDates {
    QString code;
    QString name; // for the messages
    QStringList rows;
};

// Every date the rule of typed dates refuses (fmt::typedDay: no date, or a
// day no claim can hold) refuses the save: the message names the doctor and
// the row. Nothing when every date reads.
std::optional<QString> unreadableServiceDate(const std::vector<DoctorServiceDates> &doctors);

// The claim's stored dates, as the dialog notes them before it lists them.
RecordMark serviceDatesMark(db::Database &db, const QString &idNum);

// Replaces each doctor's stored dates with its list (a date's row number is
// its OrderNum, empty rows are skipped), every date with the group, all in
// one transaction. Both writes are refused (RecordChanged), writing nothing,
// where another save changed the claim's dates since `mark` was noted; once
// written, `mark` holds them as stored.
void saveServiceDates(db::Database &db, const QString &idNum, const std::vector<DoctorServiceDates> &doctors,
                      int group, RecordMark &mark);

// Removes one stored date of a doctor, the row the dialog read: its
// position, or, stored without one, its day. Where no row or more than one
// is so named, nothing is deleted and the answer says why, naming the
// doctor (`name`, or the code); none once deleted.
std::optional<QString> deleteServiceDate(db::Database &db, const QString &idNum, const QString &code,
                                         const QString &name, const StoredServiceDate &stored, RecordMark &mark);

} // namespace cd::coding
