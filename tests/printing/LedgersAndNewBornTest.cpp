// Pages of one claim that the main window and the in-patient computation
// window open in the main viewer, laid out on the demo hospital as those
// windows give their inputs: the radiotherapy and chemotherapy ledgers
// (every session of the claim's patient) and Parts III and IV of the
// newborn package (the claim's doctors and benefit). On both engines.
#include "common/Globals.h"
#include "platform/fmt/Format.h"
#include "tests/printing/LaidOutReport.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>

using namespace cd;
using num::Currency;

namespace {

using Inputs = std::vector<std::pair<const char *, QVariant>>;

class ClaimPagesTest : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        test::openReportsDemo(db(), QDate(2026, 12, 13));
    }

    // The page laid out as the main viewer loads it for the inputs.
    report::Document laidOut(const Inputs &inputs)
    {
        nav::ViewerInputs given;
        for (const auto &[name, value] : inputs)
            given.set(QString::fromLatin1(name), value);
        return test::laidOutReport(db(), nav::Viewer::frmView, given);
    }

    QStringList column(const QString &statement, const db::Params &params = {})
    {
        QStringList out;
        const db::Recordset rs = db().query(statement, params);
        for (const db::Row &row : rs.rows())
            out << db::Recordset::toText(row[0]).trimmed();
        return out;
    }

    static QString amount(const QVariant &v)
    {
        return fmt::formatAmount(Currency::fromVariant(v), QStringLiteral("###,###,##0.00"));
    }
};

// The ledgers as the main window opens them for a claim: no period. They
// list every session of the claim's patient, a period an earlier report
// left in the viewer notwithstanding; the hemodialysis ledger keeps a
// period given.
TEST_P(ClaimPagesTest, TheRadiotherapyAndChemotherapyLedgersListEverySessionOfTheClaimsPatient)
{
    // A claim whose patient has visits on several days, each made a session
    // of every service.
    const QStringList claims = column(QStringLiteral(
        "SELECT p.IDNum FROM Medicare.tbMedPatient p WHERE (SELECT COUNT(DISTINCT v.AdmDate) FROM Patient_Data.tbOutPatient v "
        "WHERE v.HospNum = p.HospNum) >= 2 ORDER BY p.IDNum"));
    ASSERT_FALSE(claims.isEmpty()) << "the demo hospital has patients of several visits";
    const QString claim = claims.front();
    const QString hospNum =
        db::Recordset::toText(db().scalar(QStringLiteral("SELECT HospNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {claim}));
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ishemodialysis = 1, IsRadiotherapy = 1, IsChemo = 1 "
                                "WHERE HospNum = ?"),
                 {hospNum});
    const QStringList sessions = column(
        QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE HospNum = ? ORDER BY AdmDate"), {hospNum});
    const QDateTime first =
        db().scalar(QStringLiteral("SELECT MIN(AdmDate) FROM Patient_Data.tbOutPatient WHERE HospNum = ?"), {hospNum})
            .toDateTime();
    const QStringList firstDay = column(QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE HospNum = ? "
                                                       "AND AdmDate >= ? AND AdmDate < ? ORDER BY AdmDate"),
                                        {hospNum, QDateTime(first.date(), QTime(0, 0)), QDateTime(first.date().addDays(1), QTime(0, 0))});
    ASSERT_LT(firstDay.size(), sessions.size());
    const QString day = first.date().toString(QStringLiteral("MM/dd/yyyy"));

    const struct {
        const char *what;
        int type;
        Inputs period;
        QStringList listed;
        const char *heading;
    } ledgers[] = {
        {"radiotherapy", 2, {}, sessions, "All sessions"},
        {"chemotherapy", 3, {}, sessions, "All sessions"},
        {"radiotherapy, a period left by an earlier report", 2, {{"StartDate", day}, {"EndDate", day}}, sessions,
         "All sessions"},
        {"chemotherapy, a period left by an earlier report", 3, {{"StartDate", day}, {"EndDate", day}}, sessions,
         "All sessions"},
        {"hemodialysis, no period", 1, {}, sessions, "All sessions"},
        {"hemodialysis, a period", 1, {{"StartDate", day}, {"EndDate", day}}, firstDay, nullptr},
    };
    for (const auto &l : ledgers) {
        SCOPED_TRACE(l.what);
        Inputs inputs = {{"IdNum", claim}, {"ReportType", l.type}, {"WhatReport", 39}};
        inputs.insert(inputs.end(), l.period.begin(), l.period.end());
        const report::Document doc = laidOut(inputs);
        QStringList listed;
        for (const QString &row : test::bandTexts(doc, report::BandKind::Detail))
            listed << row.section(QStringLiteral(" | "), 1, 1);
        EXPECT_EQ(listed, l.listed);
        const QString heading = l.heading ? QString::fromLatin1(l.heading)
                                          : QStringLiteral("For the period %1 to %1").arg(day);
        EXPECT_TRUE(test::itemTexts(doc).contains(heading)) << heading.toStdString();
    }
}

// Report 72 as the in-patient computation window prints it, its package
// ticked: every doctor of the claim with the fees, their total, and the
// insurer's benefit by category.
TEST_P(ClaimPagesTest, NewbornPartsThreeAndFourPrintTheClaimsDoctorsAndBenefit)
{
    const QStringList claims = column(QStringLiteral(
        "SELECT d.IDNum FROM Medicare.tbMedDoctors d JOIN Medicare.tbMedActual a ON a.IDNum = d.IDNum "
        "WHERE COALESCE(a.MedRoomBoard, 0) > 0 GROUP BY d.IDNum "
        "HAVING COUNT(*) >= 2 AND SUM(COALESCE(d.actualPF, 0)) > 0 AND SUM(COALESCE(d.MedicarePF, 0)) > 0 "
        "ORDER BY COUNT(*) DESC, d.IDNum"));
    ASSERT_FALSE(claims.isEmpty()) << "the demo hospital has claims of several doctors with fees";
    const QString claim = claims.front();
    const report::Document doc = laidOut({{"WhatReport", 72}, {"IdNum", claim}, {"UserID", QStringLiteral("E0001")},
                                          {"PatientName", QStringLiteral("CRUZ, JUAN")}, {"TotalDeduction", QString()},
                                          {"TotalPF", QString()}, {"HospNum", QString()}, {"RoomID", QString()}});

    const QStringList doctors = column(QStringLiteral("SELECT t.LastName FROM Medicare.tbMedDoctors d "
                                                      "JOIN Build_File.tbcoDoctor t ON t.DoctorID = d.DocCode "
                                                      "WHERE d.IDNum = ? ORDER BY t.LastName"),
                                       {claim});
    QStringList printed;
    for (const QString &row : test::bandTexts(doc, report::BandKind::Detail))
        printed << row.section(u',', 0, 0);
    printed.sort();
    EXPECT_EQ(printed, doctors);

    const db::Recordset fees = db().query(
        QStringLiteral("SELECT SUM(actualPF) AS Actual, SUM(MedicarePF) AS Share FROM Medicare.tbMedDoctors WHERE IDNum = ?"),
        {claim});
    EXPECT_EQ(test::lineTexts(doc, QStringLiteral("TOTAL PROFESSIONAL FEES")),
              QStringLiteral("TOTAL PROFESSIONAL FEES | %1 | %2")
                  .arg(amount(fees.value(QStringLiteral("Actual"))), amount(fees.value(QStringLiteral("Share")))));
    const QVariant room =
        db().scalar(QStringLiteral("SELECT MedRoomBoard FROM Medicare.tbMedActual WHERE IDNum = ?"), {claim});
    EXPECT_TRUE(test::lineTexts(doc, QStringLiteral("Room and Board")).endsWith(QStringLiteral(" | ") + amount(room)))
        << test::lineTexts(doc, QStringLiteral("Room and Board")).toStdString();
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(ClaimPagesTest);
