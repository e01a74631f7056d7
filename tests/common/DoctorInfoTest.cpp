// The doctors of one role of a claim, as the claim forms list them: none,
// one, five, and more than five of a role, claim after claim on one
// instance, with the failures of a load told by the class's source.
#include "common/DoctorInfo.h"
#include "common/ServiceError.h"
#include "tests/support/ProgramTest.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace cd;

namespace {

class DoctorInfoClasses : public test::ProgramTest {
protected:
    // Doctor n of a role stands in its slot of the claim form's grid
    // (physicians in rows 1, 5, 9, ...; cardiologists 3, 7, ...).
    void doctorSlots(const char *idNum, const char *role, int doctors, int firstRow)
    {
        for (int n = 1; n <= doctors; ++n)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocType, DocCode, "
                                        "DoctorName, ServicePerformed, DatePerformed, ActualPF, MedicarePF, PatientPF, "
                                        "DoctorNumber1, DoctorNumber2) VALUES (?, ?, ?, ?, ?, 'Visits', ?, ?, ?, ?, ?, ?)"),
                         {QString::fromLatin1(idNum), firstRow + 4 * (n - 1), QString::fromLatin1(role),
                          QStringLiteral("D%1").arg(n), QStringLiteral("DOCTOR %1").arg(n),
                          QDateTime(QDate(2024, 3, n), QTime(0, 0)), 1000.0 * n, 400.0 * n, 600.0 * n,
                          QStringLiteral("PHIC-%1").arg(n), QStringLiteral("TIN-%1").arg(n)});
    }
};

} // namespace

TEST_P(DoctorInfoClasses, EachRoleClaimAfterClaim)
{
    doctorSlots("1001", "P", 1, 1);
    doctorSlots("1001", "C", 5, 3);
    doctorSlots("1002", "P", 3, 1);
    doctorSlots("1003", "A", 6, 4);

    clsPhysician &physicians = gPhysician();
    EXPECT_EQ(&physicians, &gPhysician()) << "one instance for the run";
    physicians.IdNum = QStringLiteral("1002");
    ASSERT_TRUE(physicians.LoadPhysicianInfo(db()));
    EXPECT_EQ(physicians.count(), 3);
    EXPECT_EQ(physicians.DocCode(3), QStringLiteral("D3"));

    // The next claim has one physician: it stands first, count follows it.
    physicians.IdNum = QStringLiteral("1001");
    ASSERT_TRUE(physicians.LoadPhysicianInfo(db()));
    EXPECT_EQ(physicians.count(), 1);
    EXPECT_EQ(physicians.DocName(1), QStringLiteral("DOCTOR 1"));
    EXPECT_EQ(physicians.ServicePerformed(1), QStringLiteral("Visits"));
    EXPECT_EQ(physicians.DatePeformed(1), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    EXPECT_EQ(physicians.ActualPF(1), num::Currency::fromWhole(1000));
    EXPECT_EQ(physicians.MedicarePF(1), num::Currency::fromWhole(400));
    EXPECT_EQ(physicians.PatientPF(1), num::Currency::fromWhole(600));
    EXPECT_EQ(physicians.TinNumber(1), QStringLiteral("TIN-1"));
    EXPECT_EQ(physicians.PHICNumber(1), QStringLiteral("PHIC-1"));
    EXPECT_EQ(physicians.DocName(0), QString()) << "position 0 is never filled";
    EXPECT_EQ(physicians.ActualPF(0), num::Currency());
    EXPECT_EQ(physicians.DocCode(2), QStringLiteral("D2")) << "above count: what the earlier claim left";

    // A claim without a physician: nothing is stored, count stays.
    physicians.IdNum = QStringLiteral("1003");
    EXPECT_FALSE(physicians.LoadPhysicianInfo(db()));
    EXPECT_EQ(physicians.count(), 1);
    EXPECT_EQ(physicians.DocCode(1), QStringLiteral("D1"));
    EXPECT_THROW(physicians.DocName(6), std::out_of_range);
    EXPECT_THROW(physicians.DocName(-1), std::out_of_range);

    clsCardiologist &cardiologists = gCardiologist();
    cardiologists.IdNum = QStringLiteral("1001");
    ASSERT_TRUE(cardiologists.LoadCardioInfo(db()));
    EXPECT_EQ(cardiologists.count(), 5);
    EXPECT_EQ(cardiologists.DocCode(5), QStringLiteral("D5"));

    // Six anesthesiologists on the form: the first five are the claim's.
    clsAnesthesiologist &anesthesiologists = gAnesthesiologist();
    anesthesiologists.IdNum = QStringLiteral("1003");
    ASSERT_TRUE(anesthesiologists.LoadAnesInfo(db()));
    EXPECT_EQ(anesthesiologists.count(), 5);
    EXPECT_EQ(anesthesiologists.DocName(5), QStringLiteral("DOCTOR 5"));
}

TEST_P(DoctorInfoClasses, AFailedLoadTellsItsRole)
{
    db::Transaction t(db());
    db().execute(QStringLiteral("DROP TABLE Medicare.tbMedClaimDoctor"));
    const auto source = [](const std::function<void()> &load) {
        try {
            load();
        } catch (const ServiceError &e) {
            EXPECT_FALSE(e.message().isEmpty());
            return e.source();
        }
        return QStringLiteral("no error");
    };
    clsPhysician p;
    clsAnesthesiologist a;
    clsCardiologist c;
    EXPECT_EQ(source([&] { p.LoadPhysicianInfo(db()); }), QStringLiteral("Physician"));
    EXPECT_EQ(source([&] { a.LoadAnesInfo(db()); }), QStringLiteral("Anesthesiologist"));
    EXPECT_EQ(source([&] { c.LoadCardioInfo(db()); }), QStringLiteral("Cardiologist"));
}

CLAIMSDESK_ON_BOTH_ENGINES(DoctorInfoClasses);
