// The summary of PhilHealth underpayment on the demo hospital, run as its
// dialog's Generate sends it: one patient's underpaid claims by hospital
// number, whatever account they are on, and a page that names the
// hospital once. On both engines.
#include "common/Globals.h"
#include "reports/ReportDialogRules.h"
#include "tests/printing/LaidOutReport.h"
#include "tests/printing/PrintedReport.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ReportBands.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::reports;

namespace {

const QDate kToday(2026, 12, 13);

class UnderpaymentSummary : public test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (IsSkipped())
            return;
        test::openReportsDemo(db(), kToday);
    }

    CompanyChoices choices() const
    {
        CompanyChoices c;
        c.start = QDate(2000, 1, 1);
        c.end = kToday;
        return c;
    }

    // The report as the viewer lays it out for the run.
    report::Document printed(const Generated &g)
    {
        EXPECT_FALSE(g.refusal);
        if (!g.run.viewer)
            return {};
        return test::laidOutReport(db(), *g.run.viewer, viewerInputs(g.run));
    }

    // Paid claims of one payment each, on accounts of no company: the
    // patients' own.
    QStringList ownAccountClaims()
    {
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT p.IDNum FROM Medicare.tbMedPatient p JOIN Patient_Data.tbPatient a ON a.IDNum = p.IDNum "
            "WHERE COALESCE(a.AccountNum, '') <> '' "
            "AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbCompany co WHERE co.AccountNum = a.AccountNum) "
            "AND EXISTS (SELECT 1 FROM Medicare.tbMedClaim c WHERE c.IDNum = p.IDNum AND c.isForm2Charges = 1) "
            "AND (SELECT COUNT(*) FROM Medicare.tbMedPayment y WHERE y.IdNum = p.IDNum) = 1 ORDER BY p.IDNum"));
        QStringList out;
        for (const db::Row &row : rs.rows())
            out << db::Recordset::toText(row[0]);
        return out;
    }

    // The claim's one payment comes to its hospital claim less 100.00.
    void underpayByAHundred(const QString &idNum)
    {
        db().execute(QStringLiteral(
                         "UPDATE Medicare.tbMedPayment SET Amount = (SELECT COALESCE(c.MedRoomBoard, 0) + "
                         "COALESCE(c.MedDrug, 0) + COALESCE(c.MedOthers, 0) + COALESCE(c.MedOR, 0) + COALESCE(c.MedOutside, 0) "
                         "FROM Medicare.tbMedClaim c WHERE c.IDNum = ? AND c.isForm2Charges = 1) - 100 - COALESCE(Tax, 0) "
                         "WHERE IdNum = ?"),
                     {idNum, idNum});
    }

    QString hospitalNumber(const QString &idNum)
    {
        return db::Recordset::toText(
            db().scalar(QStringLiteral("SELECT HospNum FROM Medicare.tbMedPatient WHERE IDNum = ?"), {idNum}));
    }
};

// "Personal" with a hospital number lists that patient's underpaid claims,
// on the patient's own account, and no other patient's.
TEST_P(UnderpaymentSummary, APatientsNumberListsThePatientsUnderpaidClaims)
{
    const QStringList own = ownAccountClaims();
    ASSERT_GE(own.size(), 2);
    const QString claim = own.front();
    QString other;
    for (const QString &id : own)
        if (hospitalNumber(id) != hospitalNumber(claim)) {
            other = id;
            break;
        }
    ASSERT_FALSE(other.isEmpty());
    underpayByAHundred(claim);
    underpayByAHundred(other);

    CompanyChoices personal = choices();
    personal.personal = true;
    personal.hospitalNumber = hospitalNumber(claim);
    const QStringList rows =
        test::bandTexts(printed(companyReport(2, personal, [](const QString &) { return QString(); })),
                        report::BandKind::Detail);
    ASSERT_FALSE(rows.isEmpty());
    bool listed = false;
    for (const QString &row : rows) {
        const QString id = row.section(QStringLiteral(" | "), 1, 1);
        EXPECT_EQ(hospitalNumber(id), personal.hospitalNumber) << row.toStdString();
        if (id == claim) {
            listed = true;
            EXPECT_TRUE(row.endsWith(QStringLiteral(" | 100.00"))) << row.toStdString();
        }
    }
    EXPECT_TRUE(listed) << claim.toStdString();
}

// The header names the hospital and its address; the title's lines do not
// repeat them.
TEST_P(UnderpaymentSummary, ThePageNamesTheHospitalsAddressOnce)
{
    CompanyChoices all = choices();
    all.all = true;
    const report::Document doc = printed(companyReport(2, all, [](const QString &) { return QString(); }));
    ASSERT_FALSE(doc.pages.empty());
    const QString address = globals().gCompanyAddress;
    ASSERT_FALSE(address.isEmpty());
    int shown = 0;
    for (const report::Item &item : doc.pages.front().items)
        if (item.kind == report::Item::Text && item.text.contains(address))
            ++shown;
    EXPECT_EQ(shown, 1);
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(UnderpaymentSummary);
