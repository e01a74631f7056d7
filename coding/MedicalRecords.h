#pragma once
// What the hospital's medical records hold for a claim, as the diagnosis,
// procedures and admission diagnosis viewers show it. The viewers save
// nothing; every load reads the claim asked for afresh.
#include "platform/db/Database.h"

#include <QString>
#include <array>

namespace cd::coding {

struct DiagnosisRecords {
    QString admDiagnosis;   // of the first coded row
    QString finalDiagnosis; // written, of the first coded row
    QString icdLines;       // every coded diagnosis, one line each
    QString descriptionLines;
    // The first five coded rows (codes and descriptions trimmed) and the
    // first five final diagnoses of the admission history; empty text where
    // there are fewer.
    std::array<QString, 5> icd, icdDesc, diag;
};
// The claim key is trimmed.
DiagnosisRecords loadDiagnosisRecords(db::Database &db, const QString &idNum);

struct ProcedureRecords {
    QString written; // as stored
    QString coded;   // the coded procedures' descriptions, one line each, blank ones left out
};
ProcedureRecords loadProcedureRecords(db::Database &db, const QString &idNum);

// The admission diagnosis as the patient database computes it; empty when
// the claim is unknown.
QString admissionDiagnosis(db::Database &db, const QString &idNum);

} // namespace cd::coding
