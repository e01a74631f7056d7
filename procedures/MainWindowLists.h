#pragma once
// The statements of the main window's Computed and Posted lists, as their
// procedures run them (Medic_PatientComputedInOutList and its by-number
// twin, Medic_PatientPostedIPList and its twin): for the procedures, and for
// the benchmark that times them bare.
#include "platform/db/Database.h"

namespace cd::mainlists {

enum class SearchBy { Name, Number };

struct Statement {
    QString sql;
    db::Params params;
};

// Arguments as the procedures take them: search text, sex code ("1" to
// "3"), patient type ("1", "2"), computed today ("1" or "0").
Statement computedStatement(db::Database &db, SearchBy by, const QString &search, const QString &sex,
                            const QString &patientType, const QString &recent);
// Search text, membership mode (1 or 2), type position, patient type ("1"
// to "3"), with payments (1 or 0).
Statement postedStatement(db::Database &db, SearchBy by, const QString &search, qint64 mode, const QString &position,
                          const QString &patientType, qint64 withPayments);

} // namespace cd::mainlists
