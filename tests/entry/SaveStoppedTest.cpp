// A save of the claim's data stopped at any of its writes leaves the
// database as it was: the savers write inside their caller's transaction.
// A trigger on every table the save writes counts the rows written and
// fails the k-th one, for k = 1, 2, ... until a save gets through.
#include "entry/ClaimCategories.h"
#include "entry/Consent.h"
#include "entry/DiagnosisData.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryError.h"
#include "entry/SpecialConsiderations.h"
#include "platform/db/DbError.h"
#include "common/Sites.h"
#include "tests/entry/EntryFixtures.h"
#include "tests/entry/OpenedWindows.h"
#include "tests/entry/WriteStops.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::entry;
using test::on;

namespace {

const EntryRules &acr = entryRules(EntryWindow::AllCaseRates);

const QStringList kWritten = {
    QStringLiteral("Medicare.tbMedPatient"),     QStringLiteral("Medicare.tbMedMember"),
    QStringLiteral("Medicare.tbMedEmployer"),    QStringLiteral("Medicare.tbMedDiagnosis"),
    QStringLiteral("Medicare.tbMedClaim"),       QStringLiteral("Medicare.tbMedClaimDoctor"),
    QStringLiteral("Medicare.tbMedConfinementInfo"), QStringLiteral("Medicare.tbMedActual")};

class SaveStopped : public test::EntryTest {
protected:
    // The claim's data as Save writes it, in Save's order, in one unit.
    void save(const QString &lastName, const QString &diagnosis)
    {
        ClaimFields f;
        f.txtPatInfo[0] = QStringLiteral("1001");
        f.txtPatInfo[1] = QStringLiteral("H1");
        f.txtPatInfo[2] = lastName;
        f.dtpAdm = on(2024, 3, 1);
        f.dpAdmTime = QTime(8, 0);
        f.dtpDcr = on(2024, 3, 5, 10);
        f.optCase = 0;
        f.cmbType.list = {QStringLiteral("SSS")};
        f.cmbType.choose(0);
        f.txtMemNumber = QStringLiteral("190501234567");
        f.txtMember[0] = lastName;
        f.txtEmplrNumber = QStringLiteral("EMP-1");
        f.txtMember[5] = QStringLiteral("Rice Mill");
        for (int r = 1; r <= 7; ++r) {
            f.geDx.setTextMatrix(r, 1, diagnosis + QString::number(r));
            f.geDx.setTextMatrix(r, 3, QStringLiteral("RVS%1").arg(r));
        }
        f.geDx.setTextMatrix(1, 6, QStringLiteral("X"));
        f.geCharges.setTextMatrix(1, 1, QStringLiteral("1,000.00"));
        f.geDoctors.setTextMatrix(1, 1, QStringLiteral("D01"));
        f.geDoctors.setTextMatrix(9, 1, QStringLiteral("D01"));
        f.geDoctors.setTextMatrix(3, 1, QStringLiteral("D01"));
        SpecialConsiderations s;
        s.optDisposition = 5;
        s.txtReferralReason = lastName;
        s.optPaidBy = {true, false, false};
        ConsentFields c;
        c.dtpConsentDateSigned = on(2024, 3, 5);
        c.optThumbMark = 0;
        c.txtConsentARName = lastName;
        TransmittalCategory category;
        category.optOptions = 1;

        // The rows the window's save notes as it opens and measures in its
        // unit before it writes them (the window's Save reaches these
        // savers through SaveEntries, which measures them so, with what
        // the claim record's save writes of its own): the column's, and
        // the All Case Rates window's for the savers of its tabs.
        std::vector<RecordMark> marks;
        for (const EntryRules *window : {rules, &acr}) {
            const SaveContext x{db(), *window, claim, doctor, QStringLiteral("1001"), QString::fromLatin1(site::KSV),
                                QStringLiteral("E001")};
            RecordMark mark = windows.open(x, QStringLiteral("1001"), &f);
            for (RecordPart &part : savesOwnParts(QStringLiteral("1001")))
                mark.note(db(), std::move(part));
            marks.push_back(std::move(mark));
        }
        db::Transaction unit(db());
        for (const RecordMark &mark : marks)
            mark.ensureUnchanged(db());
        LoadSaveInfo(db(), f, claim, doctor, {QStringLiteral("1001"), QStringLiteral("E001")}, *rules);
        claim.SaveClaim();
        SavePhysician(db(), f.txtPatInfo[0], f.geDoctors, *rules);
        SaveCardiologist(db(), f.txtPatInfo[0], f.geDoctors, *rules);
        SaveConfinementInfo(db(), f.txtPatInfo[0], s);
        SaveConsentInfo(db(), QStringLiteral("1001"), c);
        SaveFooterRemarks(db(), QStringLiteral("1001"), lastName);
        UpdateTransmittalCategory(db(), QStringLiteral("1001"), category, f.cmbType.text);
        unit.commit();
    }

    // The window's column the save runs by.
    const EntryRules *rules = &acr;
    test::OpenedWindows windows;

    int stopAtEveryWrite(test::WriteStops &stops, const QString &lastName, const QString &diagnosis)
    {
        // The window loads the claim again after a failed save.
        return stops.stopAtEveryWrite([&] { save(lastName, diagnosis); },
                                      [&] { claim.LoadClaim(QStringLiteral("1001")); });
    }
};

TEST_P(SaveStopped, AFirstAndASecondSaveStoppedAtEveryWriteLeaveNothingOfThem)
{
    doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
    computation(QStringLiteral("1001"));
    test::WriteStops stops(db(), kWritten);
    // The claim's first save (each diagnosis one write, its text with its
    // details), then a second that changes it.
    const int first = stopAtEveryWrite(stops, test::kNasty, QStringLiteral("Dx "));
    EXPECT_GT(first, 30);
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.LastName, test::kNasty);
    const int second = stopAtEveryWrite(stops, QStringLiteral("REYES"), QStringLiteral("Other "));
    EXPECT_GT(second, 40);
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.LastName, QStringLiteral("REYES"));
    EXPECT_EQ(claim.Diagnoses.List.Item(7).Diagnosis, QStringLiteral("Other 7"));
}

// The New schedule's save, whose diagnoses carry no detail rows, alike.
TEST_P(SaveStopped, TheNewSchedulesSavesStoppedAtEveryWriteLeaveNothingOfThem)
{
    rules = &entryRules(EntryWindow::NewSchedule);
    doctorMaster(QStringLiteral("D01"), QStringLiteral("SANTOS"));
    computation(QStringLiteral("1001"));
    test::WriteStops stops(db(), kWritten);
    EXPECT_GT(stopAtEveryWrite(stops, test::kNasty, QStringLiteral("Dx ")), 30);
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.LastName, test::kNasty);
    EXPECT_GT(stopAtEveryWrite(stops, QStringLiteral("REYES"), QStringLiteral("Other ")), 30);
    ASSERT_TRUE(claim.LoadClaim(QStringLiteral("1001")));
    EXPECT_EQ(claim.Diagnoses.List.Item(7).Diagnosis, QStringLiteral("Other 7"));
}

CLAIMSDESK_ON_BOTH_ENGINES(SaveStopped);

} // namespace
