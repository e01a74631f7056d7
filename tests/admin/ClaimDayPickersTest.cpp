// The administration windows' pickers of dates the claims hold (a doctor's
// accreditation, the hospital's implementation dates), offscreen on both
// engines: a day no claim can hold, typed, stepped to or moved to in the
// calendar, is refused in words naming the box, the picker holding the date
// it loaded; a save then writes the dates as stored, the no-date (01/01/1900)
// of a doctor never accredited among them.
#include "admin/DoctorAccreditation.h"
#include "admin/ui/DoctorAccreditationWindow.h"
#include "admin/ui/HospitalInfoWindow.h"
#include "platform/ui/Controls.h"
#include "tests/admin/AdminFixture.h"
#include "tests/support/ClerkDates.h"
#include "tests/support/RowTexts.h"

#include <QtTest/QTest>

using namespace cd;

namespace {

class ClaimDayPickers : public test::AdminTest {
protected:
    template <class Window>
    Window &shown()
    {
        auto &w = ui::loaded<Window>();
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
};

// Doctor D100, accredited for 2024-2025, and D200 with no accreditation on
// file (the no-date): each chosen, his dates refused as entered; D100's
// number saved leaves his dates as stored, and D200's no-date is refused by
// the window's own rule, nothing written.
TEST_P(ClaimDayPickers, ADoctorsAccreditationDatesTakeNoDayBeforeTheClaims)
{
    db().execute("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PhilHealthNum, PHICValidFrom, "
                 "PHICExpireDate) VALUES ('D100', 'CRUZ', 'ANA', '1234-5678901-2', '1/1/2024', '12/31/2025'), "
                 "('D200', 'REYES', 'JOSE', '1234-5678903-4', NULL, '1/1/1900')");
    const QString doctors =
        QStringLiteral("SELECT DoctorID, PhilHealthNum, PHICValidFrom, PHICExpireDate FROM Build_File.tbcoDoctor "
                       "ORDER BY DoctorID");
    const QStringList stored = test::rowTexts(db(), doctors);
    const struct {
        const char *doctor;
        QDate from, to;
        QString said; // on Save
        const char *storedNumber;
    } cases[] = {
        {"D100", QDate(2024, 1, 1), QDate(2025, 12, 31), accreditation::kUpdated, "1234-5678909-9"},
        {"D200", accreditation::noDate(), accreditation::noDate(), accreditation::kInvalidDate, "1234-5678903-4"},
    };
    auto &w = shown<frmBuildFilePHICDoc>();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.doctor);
        w.flxDocList->setRow(rowOf(*w.flxDocList, 1, QString::fromLatin1(c.doctor)));
        ui_.expectMessage(accreditation::kAskUpdate, ui::Answer::Yes);
        w.chooseDoctor();
        ui_.verify();
        ASSERT_EQ(w.dpPHICValidStart->date(), c.from);
        ASSERT_EQ(w.dpPHICValidEnd->date(), c.to);
        for (auto [picker, box] : {std::pair{w.dpPHICValidStart, "Validity Period"},
                                   std::pair{w.dpPHICValidEnd, "The end of the period"}}) {
            SCOPED_TRACE(box);
            test::expectDaysBeforeClaimsRefused(ui_, picker, QString::fromLatin1(box));
        }
        w.mskbPhicAccreNum->setText(QStringLiteral("1234-5678909-9"));
        ui_.expectMessage(c.said);
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_EQ(db().scalar("SELECT PhilHealthNum FROM Build_File.tbcoDoctor WHERE DoctorID = ?",
                              {QString::fromLatin1(c.doctor)})
                      .toString(),
                  QString::fromLatin1(c.storedNumber));
    }
    QStringList expected = stored;
    expected[0].replace(QStringLiteral("1234-5678901-2"), QStringLiteral("1234-5678909-9"));
    EXPECT_EQ(test::rowTexts(db(), doctors), expected) << "the dates as stored";
}

// The hospital's implementation dates, stored 2010 and 2011, and stored as
// the no-date: refused as entered, and saved as stored.
TEST_P(ClaimDayPickers, TheHospitalsImplementationDatesTakeNoDayBeforeTheClaims)
{
    db().execute("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName, AccreditationNo, Beds, "
                 "Category) VALUES ('BAYANIHAN GENERAL', 'CALAUAN', 'DEMO', 'H04', '100', '2')");
    const QString dates =
        QStringLiteral("SELECT FormsImplementationDate, BenefitsImplementationDate FROM Medicare.tbMedHospital");
    for (const QDate &day : {QDate(2010, 3, 15), QDate(1900, 1, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        db().execute("DELETE FROM Medicare.tbMedHospital");
        db().execute("INSERT INTO Medicare.tbMedHospital (PCF, AccountNum, NewBornPackageID, Administrator, AdminTitle, "
                     "FormsImplementationDate, ACRFormsImplementationDate, BenefitsImplementationDate, ActivatePhase1, "
                     "ActivatePhase1_2, isAllowShowReportDescription, MSSD, ActivatePhase2) "
                     "VALUES (40, NULL, NULL, 'DR. A', 'Director', ?, ?, ?, 1, 0, 0, 'MS. D', 1)",
                     {QDateTime(day, QTime()), QDateTime(QDate(2011, 9, 1), QTime()),
                      QDateTime(day.addDays(1), QTime())});
        globals().gClaim->LoadHospital();
        const QStringList stored = test::rowTexts(db(), dates);
        auto &w = shown<frmHospInfo>();
        ASSERT_EQ(w.dtpFormsDate->date(), day);
        for (auto [picker, box] : {std::pair{w.dtpFormsDate, "Forms Implementation"},
                                   std::pair{w.dtpBenefitsDate, "Benefit Package Implementation"}}) {
            SCOPED_TRACE(box);
            test::expectDaysBeforeClaimsRefused(ui_, picker, QString::fromLatin1(box));
        }
        expectApproval(true, "Update Hospital Info");
        w.cmdSave_Click();
        ui_.verify();
        EXPECT_FALSE(w.isLoaded()) << "saved";
        EXPECT_EQ(test::rowTexts(db(), dates), stored);
        ui::unloadAll();
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ClaimDayPickers);
