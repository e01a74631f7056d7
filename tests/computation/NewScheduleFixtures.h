#pragma once
// The New schedule's packages beside the computation fixture's case rates:
// the no-package row, seven packages (the seventh row of the in-patient
// list a cataract package), a withdrawn one and one whose kind is unset.
#include "tests/coding/CodingFixtures.h"
#include "tests/support/WriteWatch.h"

namespace cd::test {

inline void newSchedulePackages(db::Database &db)
{
    // The test's own set-up, whichever connection it is given.
    const FixtureWrites own(db);
    const PackageRow packages[] = {
        {"1", "None", 0, 0, 0, {}, {}, true, false},
        {"21", "NORMAL DELIVERY", 8000, 2000, 0, {}, {}, true, false},
        {"22", "MATERNITY CARE", 12000, 3500, 0, {}, {}, true, false},
        {"23", "TB DOTS", 4000, 0, 0, {}, {}, true, false},
        {"24", "NEWBORN CARE", 1750, 0, 0, {}, {}, true, false},
        {"25", "MALARIA", 6000, 1500, 0, {}, {}, true, false},
        {"26", "CATARACT", 16000, 6000, 0, {}, {}, true, false},
        {"27", "ANIMAL BITE", 3000, 0, 0, {}, {}, true, false},
        {"28", "WITHDRAWN", 9000, 0, 0, {}, {}, false, false},
    };
    for (const PackageRow &p : packages)
        package(db, p);
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status) "
                              "VALUES ('29', 'KIND UNSET', 5000, 0, 1)"));
    db.execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET IsAllowSlashing = 0, isZBenefit = 0 WHERE isACR = 0"));
    db.execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET MedRoomBoard = 1000.125, MedDrugs = 2000, MedOthers = 0, "
                              "MedOR = 500 WHERE PackageID = '22'"));
}

} // namespace cd::test
