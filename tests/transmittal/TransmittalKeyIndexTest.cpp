// The claims of a transmittal are found through the index of the number as
// it is carried (blanks aside, none as empty), at a hospital of 100,000
// admissions, by the claim XML's reading and the claim XML window's list;
// and the claim XML reads a transmittal's diagnoses in one statement. On
// both engines.
#include "tests/support/QueryPlan.h"
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/ClaimXmlFiles.h"

using namespace cd;

namespace {

class TransmittalKeyIndex : public test::TransmittalTest {
protected:
    struct Statement {
        QString sql;
        db::Params params;
    };
    // The statements `run` makes on the program's connection.
    std::vector<Statement> traced(const std::function<void()> &run)
    {
        std::vector<Statement> out;
        shared().setTrace([&out](const QString &sql, const db::Params &params) { out.push_back({sql, params}); });
        run();
        shared().setTrace({});
        return out;
    }
};

} // namespace

// 100,000 admissions in batches of 100 (the number of one stored with a
// blank after it), each with a diagnosis: each statement that finds a transmittal's claims by its
// number searches the index of the number as carried, and finds the padded
// one among them.
TEST_P(TransmittalKeyIndex, ATransmittalsClaimsAreFoundThroughTheIndexOfTheCarriedNumber)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TransmittalNum) "
                                "SELECT CAST(500000 + i AS TEXT), 'H1', CAST(i / 100 AS TEXT) FROM "
                                "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                                "SELECT i FROM n) s"));
    // A diagnosis of each, which the claim XML reads with its claims.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) "
                                "SELECT IDNum, 1, 'PNEUMONIA' FROM Medicare.tbMedPatient"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = '417 ' WHERE IDNum = '541750'"));
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")), 100000);

    db::Recordset claims, listed;
    const std::vector<Statement> statements = traced([&] {
        claims = shared().call(QStringLiteral("MEDICARE..MedicRep_PatientXML"), {QStringLiteral("417")});
        shared().call(QStringLiteral("MEDICARE..MedicRep_PatientXML"), {QStringLiteral("541750"), true});
        listed = transmittal::xmlPatientList(shared(), QStringLiteral("417"));
    });
    EXPECT_EQ(claims.recordCount(), 100);
    EXPECT_EQ(listed.recordCount(), 100);
    int byNumber = 0;
    for (const Statement &s : statements) {
        if (!s.sql.contains(QStringLiteral("TRIM(COALESCE(A.TransmittalNum, '')) = ?")))
            continue;
        ++byNumber;
        SCOPED_TRACE(s.sql.toStdString());
        const test::IndexPlan plan = test::indexPlan(shared(), s.sql, s.params);
        EXPECT_TRUE(plan.searches(QStringLiteral("ix_tbMedPatient_TransmittalKey"))) << plan.text().toStdString();
    }
    // The claims and their diagnoses, the single claim's count, the list.
    EXPECT_EQ(byNumber, 4);
}

// A transmittal of three claims: its diagnoses are read at once, and each
// claim's discharge diagnoses are its own first two in the windows' order.
TEST_P(TransmittalKeyIndex, TheClaimXmlReadsATransmittalsDiagnosesAtOnce)
{
    for (const char *id : {"1001", "1002", "1003"})
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TransmittalNum) VALUES (?, 'H1', ?)"),
                     {QString::fromLatin1(id), QString::fromLatin1(id) == u"1002" ? QStringLiteral("88 ") : QStringLiteral("88")});
    const std::tuple<const char *, QVariant, const char *> stored[] = {
        {"1001", QVariant(), "PNEUMONIA"}, {"1001", 1, "ASTHMA"}, {"1002", 2, "FEVER"}, {"1002", 1, "DENGUE"},
        {"1003", QVariant(), "COUGH"},
    };
    for (const auto &[id, number, text] : stored)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(id), number, QString::fromLatin1(text)});
    db::Recordset claims;
    const std::vector<Statement> statements =
        traced([&] { claims = shared().call(QStringLiteral("MEDICARE..MedicRep_PatientXML"), {QStringLiteral("88")}); });
    int diagnosisReads = 0;
    for (const Statement &s : statements)
        diagnosisReads += s.sql.contains(QStringLiteral("tbMedDiagnosis"), Qt::CaseInsensitive) ? 1 : 0;
    EXPECT_EQ(diagnosisReads, 1);
    QStringList discharge;
    for (; !claims.eof(); claims.moveNext())
        discharge << claims.text(QStringLiteral("PxID")) + u':' + claims.text(QStringLiteral("FirstDischargeDiagnosis")) +
                         u'/' + claims.text(QStringLiteral("SecondDischargeDiagnosis"));
    EXPECT_EQ(discharge, (QStringList{"1001:ASTHMA/PNEUMONIA", "1002:DENGUE/FEVER", "1003:COUGH/"}));
}

CLAIMSDESK_ON_BOTH_ENGINES(TransmittalKeyIndex);
