// The hospital statistics procedures on small fixtures: what the mandatory
// monthly report counts, how it ranks, where a period begins and ends, and
// the stored report's rows.
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// The default hour of 08:00 puts a bare date well inside its day, so only a case that names an
// hour tests the edge of a period.
QDateTime at(int y, int m, int d, int h = 8, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

class HospitalStatistics : public test::EngineTest {
protected:
    // An admission with its principal diagnosis; a claim makes it NHIP.
    void admission(const QString &idNum, const QDateTime &adm, const QVariant &dcr, bool claim,
                   const QString &icd = {}, const QString &condition = QStringLiteral("D"))
    {
        // A null discharge stores a null condition too, so a patient still admitted carries
        // neither, whatever the condition argument says.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, Condition) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {idNum, QStringLiteral("H") + idNum, adm, dcr, dcr.isNull() ? QVariant() : QVariant(condition)});
        // The claim row holds nothing but the key: its presence alone moves the admission from the
        // NONPHIC count to the PHIC count.
        if (claim)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES (?)"), {idNum});
        // Tests for null, not empty: a null code writes no diagnosis row at all. A row whose code
        // is null needs a direct call to diagnosis().
        if (!icd.isNull())
            diagnosis(idNum, 1, icd);
    }
    void diagnosis(const QString &idNum, int number, const QString &icd, const QString &description = {})
    {
        // The two texts differ on purpose. The rankings are expected to return "DX A09" in their
        // ICDDiagnosis column, which is the stored ICDDescription and not the "as written: " text
        // stored under ICDDiagnosis.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode, ICDDiagnosis, "
                                    "ICDDescription) VALUES (?, ?, ?, ?, ?)"),
                     {idNum, number, icd, QStringLiteral("as written: ") + icd,
                      description.isNull() ? QStringLiteral("DX ") + icd : description});
    }
    void procedure(const QString &idNum, int number, const QString &code)
    {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientProcedure (IDNum, ProcNum, ICDCode, Description) "
                                    "VALUES (?, ?, ?, ?)"),
                     {idNum, number, code, QStringLiteral("PROC ") + code});
    }

    // The rows of a procedure as "description NHIP/NON-NHIP".
    QStringList rows(const char *procedure, const char *descriptionColumn, const QVariant &start, const QVariant &end)
    {
        // The arguments go by position, start before end. The rows are kept in the order the
        // procedure returns them, so comparing the lists also checks the ranking.
        db::Recordset rs = db().call(QString::fromLatin1(procedure), {start, end});
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1 %2/%3")
                       .arg(rs.text(QLatin1String(descriptionColumn)))
                       .arg(rs.integer(QStringLiteral("PHIC")))
                       .arg(rs.integer(QStringLiteral("NONPHIC")));
        return out;
    }

    // Incremented before use, so the first key is 1001. Keys don't repeat within a test, which
    // keeps each admission's claim, diagnoses and procedures its own.
    int next_ = 1000;
    QString nextId() { return QString::number(++next_); }
    // `nhip` and `non` admissions discharged in March 2023 with the code.
    void discharges(const QString &icd, int nhip, int non, const QString &condition = QStringLiteral("D"))
    {
        // The first `nhip` admissions get a claim and the rest none: with 3 and 1, i = 0 to 2 are
        // NHIP and i = 3 is not, which a ranking shows as 3/1.
        for (int i = 0; i < nhip + non; ++i)
            admission(nextId(), at(2023, 3, 1), at(2023, 3, 10), i < nhip, icd, condition);
    }
};

const QVariant kMarch1 = QDate(2023, 3, 1), kMarch31 = QDate(2023, 3, 31);

TEST_P(HospitalStatistics, CausesOfConfinementRankTheTenMostFrequentTiesByCode)
{
    // A09, I10 and J18.9 tie at 4 (the fourth I10 below, beside a second
    // diagnosis), N39.0 has 3, and of eight codes with one discharge each
    // the first six by code stay.
    discharges(QStringLiteral("J18.9"), 3, 1);
    discharges(QStringLiteral("A09"), 1, 3);
    discharges(QStringLiteral("N39.0"), 2, 1);
    discharges(QStringLiteral("I10"), 0, 3);
    // Four codes already hold places, so six of these eight fit into ten: B50.9, C50.9, D64.9,
    // E11.9, K35.8 and O80. R50.9 and Z38.0 drop out.
    for (const char *code : {"K35.8", "E11.9", "B50.9", "O80", "Z38.0", "R50.9", "C50.9", "D64.9"})
        discharges(QString::fromLatin1(code), 1, 0);
    // Not counted: a second diagnosis, an uncoded diagnosis, still admitted.
    const QString other = nextId();
    // This principal diagnosis lifts I10 from 0/3 to 0/4 and into the tie. Were the second one
    // counted as well, A09 would show 1/4 instead of 1/3.
    admission(other, at(2023, 3, 2), at(2023, 3, 5), false, QStringLiteral("I10"));
    diagnosis(other, 2, QStringLiteral("A09"));
    // The null code leaves this admission without any diagnosis row, while the next one has a row
    // without a code. Neither may appear as a cause.
    admission(nextId(), at(2023, 3, 2), at(2023, 3, 5), true, QString());
    const QString uncoded = nextId();
    admission(uncoded, at(2023, 3, 2), at(2023, 3, 5), true);
    diagnosis(uncoded, 1, QString());
    // Without a discharge date it belongs to no period; counted, it would make J18.9 4/1 and put
    // it first.
    admission(nextId(), at(2023, 3, 20), QVariant(), true, QStringLiteral("J18.9"));

    EXPECT_EQ(rows("Medic_GetCausesOfConfinement", "ICDDiagnosis", kMarch1, kMarch31),
              (QStringList{"DX A09 1/3", "DX I10 0/4", "DX J18.9 3/1", "DX N39.0 2/1", "DX B50.9 1/0", "DX C50.9 1/0",
                           "DX D64.9 1/0", "DX E11.9 1/0", "DX K35.8 1/0", "DX O80 1/0"}));
    // The code comes with every row; the dates may come as the windows' texts.
    db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_GetCausesOfConfinement"),
                                 {QStringLiteral("03/01/2023"), QStringLiteral("03/31/2023")});
    // Stops the test here on a wrong count, because the next line reads the current row without
    // checking that there is one.
    ASSERT_EQ(rs.recordCount(), 10);
    EXPECT_EQ(rs.text(QStringLiteral("ICDCode")), QStringLiteral("A09"));
    EXPECT_TRUE(rows("Medic_GetCausesOfConfinement", "ICDDiagnosis", QDate(2023, 4, 1), QDate(2023, 4, 30)).isEmpty());
}

TEST_P(HospitalStatistics, APeriodIsWholeDaysFromTheFirstToTheLast)
{
    struct Case { QDateTime discharged; bool counted; const char *what; };
    const Case cases[] = {
        {at(2023, 2, 28, 23, 59), false, "the evening before"},
        {at(2023, 3, 1, 0, 0), true, "the first midnight"},
        {at(2023, 3, 31, 23, 59), true, "late on the last day"},
        {QDateTime(QDate(2023, 3, 31), QTime(23, 59, 59, 500)), true, "the last second of the last day"},
        {at(2023, 4, 1, 0, 0), false, "the next midnight"},
    };
    for (const Case &c : cases) {
        // Each case must see only its own admission, or the expected size of 1 or 0 would include
        // earlier ones. No claims need clearing, since these admissions have none.
        db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatient"));
        db().execute(QStringLiteral("DELETE FROM Patient_Data.tbPatientDiagnosis"));
        // Admitted before the period in every case, so the discharge time alone decides whether it
        // counts.
        admission(nextId(), at(2023, 2, 20), c.discharged, false, QStringLiteral("A09"));
        EXPECT_EQ(rows("Medic_GetCausesOfConfinement", "ICDDiagnosis", kMarch1, kMarch31).size(), c.counted ? 1 : 0)
            << c.what;
    }
    EXPECT_THROW(db().call(QStringLiteral("Medic_GetCausesOfConfinement"), {kMarch1}), db::DbError)
        << "a period without its end";
}

TEST_P(HospitalStatistics, MortalityCensusRanksTheFiveMostFrequentAmongTheDead)
{
    const QString dead = QStringLiteral("E");
    discharges(QStringLiteral("I63.9"), 2, 1, dead);
    discharges(QStringLiteral("J18.9"), 0, 2, dead);
    // These ten share a code with two of the dead. If the condition were ignored, J18.9 would lead
    // with 5/7 instead of standing third with 0/2.
    discharges(QStringLiteral("J18.9"), 5, 5); // discharged alive
    discharges(QStringLiteral("I50.0"), 1, 1, dead);
    for (const char *code : {"A41.9", "C34.9", "N18.5", "K74.6"})
        discharges(QString::fromLatin1(code), 0, 1, dead);
    // I50.0 and J18.9 tie at two and go by code. Two places are left for four single deaths, so
    // A41.9 and C34.9 stay while K74.6 and N18.5 drop out.
    EXPECT_EQ(rows("Medic_GetMortalityCensus", "ICDDiagnosis", kMarch1, kMarch31),
              (QStringList{"DX I63.9 2/1", "DX I50.0 1/1", "DX J18.9 0/2", "DX A41.9 0/1", "DX C34.9 0/1"}));
}

TEST_P(HospitalStatistics, SurgicalOutputCountsEveryProcedurePerformed)
{
    const QString a = nextId(), b = nextId(), c = nextId(), d = nextId();
    admission(a, at(2023, 3, 1), at(2023, 3, 4), true);
    admission(b, at(2023, 3, 1), at(2023, 3, 4), false);
    admission(c, at(2023, 3, 1), at(2023, 3, 4), true);
    admission(d, at(2023, 4, 1), at(2023, 4, 4), true); // another month
    // Procedures are counted, not patients: this admission adds one to 74.1 and one to 03.91, and
    // takes its NHIP side from the admission's claim.
    procedure(a, 1, QStringLiteral("74.1"));
    procedure(a, 2, QStringLiteral("03.91"));
    procedure(b, 1, QStringLiteral("74.1"));
    procedure(c, 1, QStringLiteral("47.09"));
    procedure(c, 2, QStringLiteral("03.91"));
    procedure(d, 1, QStringLiteral("47.09"));
    // Eleven codes, 86.10 to 86.20, compete for the seven places left by the three codes above, so
    // the list has to end at 86.16.
    for (int i = 0; i < 11; ++i) {
        const QString id = nextId();
        admission(id, at(2023, 3, 5), at(2023, 3, 6), false);
        procedure(id, 1, QStringLiteral("86.%1").arg(10 + i));
    }
    const QStringList top = rows("Medic_GetSurgicalOutput", "SurgicalDesc", kMarch1, kMarch31);
    ASSERT_EQ(top.size(), 10);
    EXPECT_EQ(top.mid(0, 4), (QStringList{"PROC 03.91 2/0", "PROC 74.1 1/1", "PROC 47.09 1/0", "PROC 86.10 0/1"}));
    EXPECT_EQ(top.back(), QStringLiteral("PROC 86.16 0/1"));
}

TEST_P(HospitalStatistics, StoredRowsComeBackInTheirSectionsOrder)
{
    // Saved out of order, and a report of the same start with another end.
    const struct { const char *code; int row; const char *description; } saved[] = {
        {"G", 2, "NO ICU"}, {"A", 2, "DENGUE"}, {"G", 1, "NO DOCTOR"}, {"A", 1, "PNEUMONIA"}};
    for (const auto &r : saved)
        db().call(QStringLiteral("Medic_SaveMandatoryData"),
                  {QStringLiteral("03/01/2023"), QStringLiteral("03/31/2023"), QString::fromLatin1(r.code),
                   QString::fromLatin1(r.description), 4, 0, r.row});
    // Same start, section and row number as a row saved above, yet accepted: the end date is part
    // of what identifies a report. The read below must leave this row out.
    db().call(QStringLiteral("Medic_SaveMandatoryData"),
              {kMarch1, QDate(2023, 3, 30), QStringLiteral("A"), QStringLiteral("OTHER REPORT"), 1, 1, 1});

    db::Recordset rs = db().call(QStringLiteral("Medic_GetMandatoryReportData"), {kMarch1, kMarch31});
    QStringList got;
    for (; !rs.eof(); rs.moveNext())
        got << rs.text(QStringLiteral("TransType")) + u' ' + rs.text(QStringLiteral("Description")) + u' ' +
                   rs.text(QStringLiteral("NHIP")) + u'/' + rs.text(QStringLiteral("NONNHIP"));
    EXPECT_EQ(got, (QStringList{"A PNEUMONIA 4/0", "A DENGUE 4/0", "G NO DOCTOR 4/0", "G NO ICU 4/0"}));

    // One row per period, section and row.
    EXPECT_THROW(db().call(QStringLiteral("Medic_SaveMandatoryData"),
                           {kMarch1, kMarch31, QStringLiteral("A"), QStringLiteral("AGAIN"), 0, 0, 1}),
                 db::DbError);
    // No row above was saved with number 3, so the refusal comes from the missing section code and
    // not from a duplicate.
    EXPECT_THROW(db().call(QStringLiteral("Medic_SaveMandatoryData"),
                           {kMarch1, kMarch31, QString(), QStringLiteral("NO CODE"), 0, 0, 3}),
                 db::DbError);
}

TEST_P(HospitalStatistics, CensusOfTheFrontPage)
{
    // March 2023 (31 days), on the records of five admissions.
    admission(nextId(), at(2023, 2, 25), at(2023, 3, 3), true);   // 2 days in March, stay 6
    // The discharge day is not counted in the other stays, but a stay within one day still counts
    // as 1, not 0.
    admission(nextId(), at(2023, 3, 10), at(2023, 3, 10), true);  // same day: 1 day, stay 1
    // The 28th to the 31st give the 4 days. It counts as an admission, but its stay of 8 days is
    // left out of NONNHIPStayDays because the discharge falls in April.
    admission(nextId(), at(2023, 3, 28), at(2023, 4, 5), false);  // 4 days in March, discharged later
    // A death counts as a discharge as well, so this one admission accounts for both
    // NONNHIPDischarges and NONNHIPDeaths.
    admission(nextId(), at(2023, 3, 20), at(2023, 3, 25), false, QString(), QStringLiteral("E")); // 5, died
    admission(nextId(), at(2023, 1, 5), at(2023, 2, 1), false);   // before March
    db::Recordset rs = db().call(QStringLiteral("MedicRep_MandatoryCensus"), {kMarch1, kMarch31});
    ASSERT_EQ(rs.recordCount(), 1);
    // Patient days are those inside March, NHIP 2 + 1 and the others 4 + 5. Stay days are the
    // whole stays of those discharged in March, so the NHIP figure is 6 + 1 and includes February
    // days.
    const struct { const char *column; qint64 value; } expected[] = {
        {"NHIPAdmissions", 1},     {"NHIPDischarges", 2},     {"NHIPDeaths", 0},  {"NHIPPatientDays", 3},
        {"NHIPStayDays", 7},       {"NONNHIPAdmissions", 2},  {"NONNHIPDischarges", 1},
        {"NONNHIPDeaths", 1},      {"NONNHIPPatientDays", 9}, {"NONNHIPStayDays", 5}, {"DaysInPeriod", 31},
    };
    for (const auto &e : expected)
        EXPECT_EQ(rs.integer(QLatin1String(e.column)), e.value) << e.column;
}

} // namespace

// A TEST_P case runs only for the parameters its suite is instantiated with, so the name here must
// be the fixture's.
CLAIMSDESK_ON_BOTH_ENGINES(HospitalStatistics);
