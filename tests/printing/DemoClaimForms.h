#pragma once
// The demo hospital the claim forms are printed on: 300 admissions drawn
// with seed 7, the clerk E0001 logged in after it is made (so that the
// claim record reads the hospital's identity), the server's date the
// demo's day, and no attachment after a Claim Form 2: the attachments are
// the report viewer's. claimAdmitted picks a claim of a period.
#include "common/Globals.h"
#include "common/HospitalSettings.h"
#include "common/PatientLookups.h"
#include "demo/DemoHospital.h"
#include "platform/report/TemplateLocator.h"
#include "printing/Form2Printer.h"
#include "tests/support/Clerk.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

namespace cd::test {

class DemoClaimFormsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        report::TemplateLocator::setRoot({});
        demo::DemoOptions options;
        options.seed = 7;
        options.admissions = 300;
        demo::generate(db(), options);
        ASSERT_TRUE(logInClerk(fresh(), QStringLiteral("E0001")));
        Globals &g = globals();
        mdlMembers::LoadHospitalSettings(db());
        modTemp::LoadHospitalInfo(db());
        g.freezeServerDate(QDateTime(options.today, QTime(9, 0)));
        g.settings.isPart34onEntry = false;
        g.settings.IsAllowSeparatePart45 = false;
        g.settings.isAllowPrintPartV = false;
        g.settings.isAllowPrintOutDiagnosis = false;
        printing::form2Options() = {};
    }

    // An in-patient claim admitted in [from, to) with one doctor at most in
    // each role (one form), its hospital-claim answer saved so that the
    // print asks nothing.
    QString claimAdmitted(const QDate &from, const QDate &to)
    {
        const QString idNum = db().scalar(QStringLiteral("SELECT MIN(p.IDNum) FROM Medicare.tbMedPatient p "
                                                         "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
                                                         "JOIN Medicare.tbMedClaim c ON c.IDNum = p.IDNum "
                                                         "WHERE p.AdmDate >= ? AND p.AdmDate < ? AND p.IDNum NOT LIKE '%B' "
                                                         "AND p.IDNum NOT LIKE '%D' AND NOT EXISTS (SELECT 1 "
                                                         "FROM Medicare.tbMedClaimDoctor d WHERE d.IDNum = p.IDNum "
                                                         "AND COALESCE(d.DocCode, '') <> '' GROUP BY d.DocType "
                                                         "HAVING COUNT(*) > 1)"),
                                          {QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(0, 0))})
                                  .toString();
        EXPECT_FALSE(idNum.isEmpty()) << "no demo claim admitted from " << from.toString(Qt::ISODate).toStdString();
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = 'Y' WHERE IDNum = ?"), {idNum});
        return idNum;
    }
};

} // namespace cd::test
