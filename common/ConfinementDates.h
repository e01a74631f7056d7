#pragma once
// A claim's confinement dates: admission date and time, discharge date and
// whether it is a valid discharge of that claim, the span of an out-patient
// claim that covers several visits, and the hemodialysis flag of a visit.
//
// Each lookup takes the database first; the overload without it runs on the
// shared connection. Failing statements pass their db::DbError to the caller.
// Date texts are the program's general date form (fmt::generalDate).
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

namespace cd::mdlMembers {

// "mm/dd/yyyy", or empty text when the claim has no admission date.
QString GetAdmissionDate(db::Database &db, const QString &idNum);
QString GetAdmissionDate(const QString &idNum);

// The discharge date when it is a valid discharge of the claim, else "".
QString GetValidDischargeDate(db::Database &db, const QString &idNum);
QString GetValidDischargeDate(const QString &idNum);

// An admission's discharge must come after its admission instant; a visit's
// (and any other key's) on or after the day of admission.
bool IsValidDischargeDate(const QDateTime &dischargeDate, const QDateTime &admissionDate,
                          const QString &idNum);

// The discharge date, or ""; also kept in gDischargeDate.
QString GetDischargeDate(db::Database &db, const QString &idNum);
QString GetDischargeDate(const QString &idNum);

// "HH:MM:SS" of the admission or visit, or "".
QString GetAdmissionTime(db::Database &db, const QString &idNum);
QString GetAdmissionTime(const QString &idNum);

// gAdmissionDate = the admission day of this claim; the zero date when the
// claim has none, so that no earlier claim's date is taken for this one.
void LoadAdmissionDate(db::Database &db, const QString &idNum);
void LoadAdmissionDate(const QString &idNum);

// Out-patient claims that cover several visits list their discharges.
bool HasOutDischarges(db::Database &db, const QString &idNum);
bool HasOutDischarges(const QString &idNum);
bool IsOutDischargeClaim(db::Database &db, const QString &idNum);
bool IsOutDischargeClaim(const QString &idNum);
// The first discharge (a discharge without a date counts as now) and the last.
QString GetFirstOutDischargeDate(db::Database &db, const QString &idNum);
QString GetFirstOutDischargeDate(const QString &idNum);
QString GetLastOutDischargeDate(db::Database &db, const QString &idNum);
QString GetLastOutDischargeDate(const QString &idNum);

// A visit of a hemodialysis patient: the yearly limit is 90 days, not 45.
bool IsHemodialysisPatient(db::Database &db, const QString &idNum);
bool IsHemodialysisPatient(const QString &idNum);

} // namespace cd::mdlMembers
