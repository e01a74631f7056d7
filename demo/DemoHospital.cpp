#include "demo/DemoHospital.h"

#include "demo/Model.h"
#include "demo/Writer.h"
#include "platform/db/DbError.h"

namespace cd::demo {

bool isEmpty(db::Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedHospital")).toInt() == 0;
}

DemoSummary generate(db::Database &db, const DemoOptions &options)
{
    const Hospital hospital = simulate(options);

    DemoSummary summary;
    summary.admissions = hospital.admissions;
    summary.outPatientVisits = hospital.visits;
    // The check runs inside the transaction, so that two workstations
    // creating the demo hospital at once cannot both write it.
    db::Transaction t(db);
    if (!isEmpty(db))
        throw db::DbError(QStringLiteral("The database already holds a hospital; the demo hospital was not written"));
    // The database held no hospital as this unit began: the rows the demo
    // then updates are the ones it has just written.
    for (const char *table : {"Medicare.tbMedConfinementInfo", "Medicare.tbMedForm1", "Medicare.tbMedHospital",
                              "Medicare.tbMedPatient", "Patient_Data.tbHospitalInfo", "Patient_Data.tbPatient"})
        db.noteMeasured({QLatin1String(table), {QStringLiteral("*")}, QStringLiteral("1 = 1"), {}});
    summary.rows = writeReference(db, hospital);
    summary.rows += writeRecords(db, hospital, options.seed);
    summary.rows += writeFollowUp(db, hospital);
    summary.rows += writeReportMenu(db);
    summary.rows += writeAdministration(db, hospital);
    summary.rows += writeStatistics(db, hospital, options.seed);
    summary.rows += writeAccounts(db, staff());
    t.commit();
    return summary;
}

} // namespace cd::demo
