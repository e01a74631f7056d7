#pragma once
// The demo hospital: invented, believable data for a fresh database on either
// engine, deterministic from a seed. The run command uses it so that the
// program shows a working hospital; tests use small fixtures of their own.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace cd::demo {

struct DemoOptions {
    quint32 seed = 20240601;
    // In-patient admissions across the three benefit periods.
    int admissions = 20000;
    // The hospital's "today": the newest admissions, the claims near their
    // filing deadline and the pending payments are placed relative to it.
    // Fixed, so that one seed always gives the same hospital.
    QDate today = QDate(2026, 12, 1);
};

struct DemoSummary {
    int admissions = 0;
    int outPatientVisits = 0;
    int rows = 0; // every row written
};

// True when the database holds no hospital yet (no settings row).
bool isEmpty(db::Database &db);

// Fills a database whose schema is up to date and which holds no hospital
// yet; writes everything in one transaction. Throws db::DbError when the
// database already holds a hospital (nothing is written then).
DemoSummary generate(db::Database &db, const DemoOptions &options = {});

} // namespace cd::demo
