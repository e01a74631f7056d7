#include "common/HospitalSettings.h"
#include "demo/DemoHospital.h"
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/ui/TransmittalReportWindow.h"

#include <QComboBox>
#include <QLineEdit>

// The demo hospital's transmittals: the kinds of claims the windows show,
// and one of its ready claims staged, generated and printed.

using namespace cd;

namespace {

class DemoTransmittalTest : public test::TransmittalTest {};

TEST_P(DemoTransmittalTest, ADemoClaimIsStagedGeneratedAndPrinted)
{
    demo::DemoOptions options;
    options.seed = 7;
    options.admissions = 300;
    options.today = QDate(2024, 6, 12);
    db().execute(QStringLiteral("DELETE FROM Medicare.tbmedtype"));
    demo::generate(db(), options);
    auto atLeast = [&](int n, const QString &statement) { EXPECT_GE(count(statement), n) << statement.toStdString(); };
    const QString day = db().sql().dateOnly(QStringLiteral("TransDate"));
    // Dates with several batches of ordinary claims, one claim of them
    // still without its number, refiled and TB-DOTS claims.
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 AS Day FROM Medicare.tbMedPatient WHERE BatchType = 'O' "
                              "AND TransmittalNum IS NOT NULL GROUP BY %1 HAVING COUNT(DISTINCT TransmittalNum) > 1) d")
                   .arg(day));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 AND TransmittalNum IS NULL"));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE RefiledNum IS NOT NULL"));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE isTBDotsPatient = 1"));
    atLeast(1, QStringLiteral("SELECT COUNT(*) FROM Medicare.tbmedtype WHERE Address1 <> ''"));

    // A claim ready for a transmittal, with a package of its case type.
    const db::Recordset ready = db().query(QStringLiteral(
        "SELECT p.IDNum, p.MemberType FROM Medicare.tbMedPatient p JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
        "JOIN Medicare.tbMedPackage k ON k.PackageID = a.PackageID WHERE k.CaseType IN ('1', '2') "
        "AND p.TransDate IS NULL AND COALESCE(p.TagTransmittal, 0) = 0 AND TRIM(COALESCE(p.MemberNumber, '')) <> '' "
        "AND p.AdmDate >= ? ORDER BY p.IDNum"),
        {QDateTime(QDate(2013, 1, 1), QTime(0, 0))});
    ASSERT_FALSE(ready.isEmpty());
    const QString id = ready.text(QStringLiteral("IDNum"));
    const int type = ready.text(QStringLiteral("MemberType")).toInt();

    mdlMembers::LoadHospitalSettings(shared());
    modTemp::LoadHospitalInfo(shared());
    const QString counter = text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber"));
    auto &w = ui::loaded<frmTransmittalReport>();
    w.cmbType->setCurrentIndex(type - 1);
    w.dpTransDate->setValue(options.today);
    w.txtAdmNum->setText(id);
    w.cmdAdd_Click();
    ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 1), id);
    w.cmdGenerate_Click();
    const QStringList letters = nav_.take();
    ASSERT_EQ(letters.size(), 1);
    EXPECT_TRUE(letters.first().contains(QStringLiteral("TransmittalNum=%1,").arg(counter)));
    EXPECT_TRUE(letters.first().contains(QLatin1String("Address1=PhilHealth Regional Office - NCR")));
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id}), counter);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DemoTransmittalTest);
