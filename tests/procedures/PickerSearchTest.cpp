// The pickers' searches through the indexes of the names and numbers they
// search, on both engines: each finds the rows of the plain case-insensitive
// "begins with" it replaced, and its statement reaches them through the
// index.
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace cd;

namespace {

QStringList column(db::Recordset rs, int col)
{
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.text(col);
    return out;
}

// Names and numbers that the folding of a letter's case or a typed wildcard
// could set apart, and typed texts that meet them.
const QStringList kNames{"Santos", "SANTOS", "santos", "Santiago", "Peña", "PEÑA", "Penaflor", "O'Neil", "De la Cruz",
                         "100% Cruz", "A_B", "AXB", "Kim", "\u212Aim", "\u0130nce", "ince", "Zuñiga", "", QString()};
const QStringList kTyped{"san", "SANTOS", "sant", "peñ", "PEÑ", "pen", "o'n", "de la", "100%", "a_b", "kim",
                         "k", "inc", "İnc", "zu", "19-", "1900", "19-0001", "-", "x", ""};

class PickerSearch : public test::EngineTest {
protected:
    static QString memberNumber(int i)
    {
        const QStringList numbers{"190001234567", "19-000765432-1", "020000000001", "K-77", "k77"};
        return i < numbers.size() ? numbers[i] : QStringLiteral("30-%1").arg(i, 3, 10, QChar(u'0'));
    }

    void SetUp() override
    {
        EngineTest::SetUp();
        for (int i = 0; i < kNames.size(); ++i) {
            const QString n = memberNumber(i);
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MemberType) "
                                        "VALUES (?, ?, ?, ?)"),
                         {n, kNames[i], kNames[kNames.size() - 1 - i], QString::number(i % 2 + 1)});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES (?, ?)"),
                         {n, kNames[i]});
            const QString key = QString::number(1000 + i);
            db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName) VALUES (?, ?, 'X')"),
                         {QStringLiteral("H") + key, kNames[i]});
            // Admissions, visits and claims with a header only, their patient
            // named by each.
            const QString claim = i % 3 == 0 ? key : i % 3 == 1 ? key + u'B' : key + u'D';
            if (i % 3 == 0)
                db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) "
                                            "VALUES (?, ?, '2024-03-01 08:00:00', '2024-03-05 08:00:00')"),
                             {claim, QStringLiteral("H") + key});
            else if (i % 3 == 1)
                db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) "
                                            "VALUES (?, ?, '2024-03-01 08:00:00', '2024-03-01 10:00:00')"),
                             {claim, QStringLiteral("H") + key});
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, ForPurging) "
                                        "VALUES (?, ?, '2024-03-01 08:00:00', '2024-03-05 08:00:00', '1')"),
                         {claim, QStringLiteral("H") + key});
        }
    }

    QStringList plain(const QString &sql, const db::Params &params) { return column(db().query(sql, params), 0); }
    QString like(const char *column)
    {
        return db().sql().ciLike(QLatin1String(column), QStringLiteral("?")) + QStringLiteral(" ESCAPE '!'");
    }

    // The claims marked for purging that the window lists for March 2024
    // and a typed name, and the same by the plain statement: the patient
    // and the discharge of the admission, else the visit, else the claim.
    QStringList purging(const QString &typed)
    {
        return column(db().call("Medicare..Medic_PatientLoadForPurging", {"03/01/2024", "03/31/2024", "5", typed}), 2);
    }
    QStringList purgingByPlainMatch(const QString &typed)
    {
        return plain(QStringLiteral("SELECT h.IDNum FROM Medicare.tbMedPatient h "
                                    "LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = h.IDNum "
                                    "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = h.IDNum "
                                    "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = COALESCE(p.HospNum, o.HospNum, h.HospNum) "
                                    "WHERE COALESCE(p.DcrDate, o.DcrDate, h.dcrdate) >= '2024-03-01 00:00:00' "
                                    "AND COALESCE(p.DcrDate, o.DcrDate, h.dcrdate) < '2024-04-01 00:00:00' "
                                    "AND h.ForPurging = '1' AND %1 "
                                    "ORDER BY UPPER(m.LastName), UPPER(m.FirstName), h.IDNum")
                         .arg(like("COALESCE(m.LastName, '')")),
                     {db::beginsWithPattern(typed)});
    }

    // The plan of the first statement a call reads by (its list; the names
    // of the users who computed a list's claims follow it), where an index
    // can serve it.
    test::IndexPlan planOf(const std::function<void()> &call)
    {
        QString statement;
        db::Params params;
        db().setTrace([&](const QString &sql, const db::Params &p) {
            if (statement.isEmpty() && sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)) {
                statement = sql;
                params = p;
            }
        });
        call();
        db().setTrace({});
        return test::indexPlan(db(), statement, params);
    }
};

TEST_P(PickerSearch, MembersAndEmployersFoundAsByThePlainMatch)
{
    for (const QString &t : kTyped) {
        SCOPED_TRACE(t.toStdString());
        const QString p = db::beginsWithPattern(t);
        EXPECT_EQ(column(db().call("Medicare..Medic_MembersList", {t}), 0),
                  plain(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedMember WHERE %1 OR %2 OR %3 OR %4 "
                                       "ORDER BY UPPER(LastName), UPPER(FirstName), MemberNumber")
                            .arg(like("MemberNumber"), like("REPLACE(MemberNumber, '-', '')"),
                                 like("COALESCE(LastName, '')"), like("COALESCE(FirstName, '')")),
                        {p, db::beginsWithPattern(QString(t).remove(u'-')), p, p}));
        for (const QString &type : {QString(), QStringLiteral("2")})
            EXPECT_EQ(column(db().call("Medicare..Medic_ListMembers", {t, type}), 1),
                      plain(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedMember WHERE (%1 OR %2)%3 "
                                           "ORDER BY LastName, FirstName, MemberNumber")
                                .arg(like("MemberNumber"), like("LastName"),
                                     type.isEmpty() ? QString() : QStringLiteral(" AND MemberType = '2'")),
                            {p, p}));
        EXPECT_EQ(column(db().call("Medicare..Medic_EmployersList", {t}), 0),
                  plain(QStringLiteral("SELECT EmployerNum FROM Medicare.tbMedEmployer WHERE %1 OR %2 "
                                       "ORDER BY UPPER(EmployerName), EmployerNum")
                            .arg(like("EmployerNum"), like("COALESCE(EmployerName, '')")),
                        {p, p}));
    }
    // The cases above find what they should, not merely the same nothing:
    // the last or first name, the number with or without its dashes.
    const auto members = [this](const char *typed) {
        const QStringList found = column(db().call("Medicare..Medic_MembersList", {typed}), 0);
        return QSet<QString>(found.begin(), found.end());
    };
    EXPECT_EQ(members("sAnToS"), (QSet<QString>{"190001234567", "19-000765432-1", "020000000001", "30-016", "30-017",
                                                "30-018"}));
    EXPECT_EQ(members("19-0001"), QSet<QString>{"190001234567"});
    EXPECT_EQ(members("1900"), (QSet<QString>{"190001234567", "19-000765432-1"}));
}

TEST_P(PickerSearch, PurgingListsThePatientsFoundByThePlainMatch)
{
    for (const QString &t : kTyped) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(purging(t), purgingByPlainMatch(t));
    }
    EXPECT_EQ(purging("santos"), (QStringList{"1000", "1001B", "1002D"}));
}

// A claim's patient and discharge come from its admission, else its visit,
// else its own header; the search reaches each claim through the stay that
// names it, and an admission through its discharge in the period.
TEST_P(PickerSearch, PurgingNamesAndDatesEachClaimByTheStayThatNamesIt)
{
    const auto stay = [this](const char *table, const char *key, const QVariant &hospNum, const QVariant &discharged) {
        db().execute(QStringLiteral("INSERT INTO Patient_Data.%1 (IDNum, HospNum, AdmDate, DcrDate) "
                                    "VALUES (?, ?, '2024-02-20 08:00:00', ?)")
                         .arg(QLatin1String(table)),
                     {key, hospNum, discharged});
    };
    const auto claim = [this](const char *key, const char *hospNum, const QVariant &discharged) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, ForPurging) "
                                    "VALUES (?, ?, '2024-02-20 08:00:00', ?, '1')"),
                     {key, hospNum, discharged});
    };
    const QVariant none;
    // H1000 is a Santos, H1006 a Penaflor.
    stay("tbPatient", "2001", "H1000", "2024-05-01 08:00:00"); // discharged after the period: out
    claim("2001", "H1000", "2024-03-10 08:00:00");
    stay("tbPatient", "2002", "H1000", none); // no discharge on the admission: the claim's
    claim("2002", "H1000", "2024-03-10 08:00:00");
    stay("tbPatient", "2003", none, "2024-03-10 08:00:00"); // no patient on the admission: the claim's
    claim("2003", "H1000", "2024-06-01 08:00:00");
    stay("tbPatient", "2004", "H1006", "2024-03-10 08:00:00"); // the admission names another patient
    claim("2004", "H1000", "2024-03-10 08:00:00");
    stay("tbOutPatient", "2005B", none, "2024-03-02 08:00:00");
    claim("2005B", "H1000", none);
    stay("tbOutPatient", "2006B", "H1000", "2024-07-01 08:00:00"); // the visit's day is after the period
    claim("2006B", "H1000", "2024-03-03 08:00:00");
    stay("tbPatient", "2007", none, "2024-03-10 08:00:00"); // dated by its admission, named by its visit
    stay("tbOutPatient", "2007", "H1000", "2024-07-01 08:00:00");
    claim("2007", "H1006", none);
    for (const QString t : {"san", "santos", "pen", "S", ""}) {
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(purging(t), purgingByPlainMatch(t));
    }
    EXPECT_EQ(purging("santos"), (QStringList{"1000", "1001B", "1002D", "2002", "2003", "2005B", "2007"}));
}

// Follow-up's search of the claims with a Claim Form 1 by their claim or
// member number or their patient's last name: the claim's own name, else
// the patient master's.
class FollowUpSearch : public PickerSearch {
protected:
    void SetUp() override
    {
        PickerSearch::SetUp();
        for (db::Recordset c = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient ORDER BY IDNum")); !c.eof();
             c.moveNext()) {
            const int i = c.text(0).left(4).toInt() - 1000;
            // The member numbers of the picker's members, one none; the
            // claim's own name none (the master's is searched), another
            // patient's, empty (nothing is searched), or its own in
            // capitals.
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Cancelled) VALUES (?, ?, ?)"),
                         {c.text(0), i == 7 ? QVariant() : QVariant(memberNumber(i)), QString::number(i % 2)});
            const QVariant own = i % 4 == 0 ? QVariant()
                                 : i % 4 == 1 ? QVariant(kNames[(i + 5) % kNames.size()])
                                 : i % 4 == 2 ? QVariant(QString(""))
                                              : QVariant(kNames[i].toUpper());
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET LastName = ?, MemberNumber = ?, "
                                        "TransDate = '2024-04-01 00:00:00' WHERE IDNum = ?"),
                         {own, QStringLiteral("M%1").arg(i), c.text(0)});
        }
        // Two claims of one patient, so that one name lists two; a third
        // whose own name is only whitespace, shown by the master's name.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName) VALUES ('0999', 'H1000', NULL)"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('0999', 'S-1')"));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName) VALUES ('0998', 'H1000', ?)"),
                     {QStringLiteral(" \t\u00A0")});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('0998', 'S-2')"));
    }

    std::vector<db::Row> rowsOf(db::Recordset rs)
    {
        std::vector<db::Row> out;
        for (; !rs.eof(); rs.moveNext()) {
            db::Row row;
            for (int c = 0; c < rs.fieldCount(); ++c)
                row << rs.text(c);
            out.push_back(row);
        }
        return out;
    }
};

TEST_P(FollowUpSearch, FindsTheClaimsOfThePlainMatchInTheListsOrder)
{
    const std::vector<db::Row> all = rowsOf(db().call("Medicare..Medic_SearchListWithPHIC", {QString()}));
    ASSERT_EQ(all.size(), size_t(kNames.size() + 2));
    QStringList typed = kTyped;
    typed << "100" << "1001b" << "1001B" << "0999" << "099" << "s-" << "30-0" << "M1" << "  san  ";
    for (const QString &t : typed) {
        SCOPED_TRACE(t.toStdString());
        const QString p = db::beginsWithPattern(t.trimmed());
        const QStringList matched = plain(
            QStringLiteral("SELECT f.IDNum FROM Medicare.tbMedForm1 f JOIN Medicare.tbMedPatient p ON p.IDNum = f.IDNum "
                           "LEFT JOIN Patient_Data.tbMaster m ON m.hospnum = p.HospNum "
                           "WHERE f.IDNum LIKE ? ESCAPE '!' OR f.MemberNumber LIKE ? ESCAPE '!' OR %1")
                .arg(like("COALESCE(p.LastName, m.LastName)")),
            {p, p, p});
        // Every row as the whole list shows it, in the list's order.
        std::vector<db::Row> expected;
        for (const db::Row &row : all)
            if (t.trimmed().isEmpty() || matched.contains(row[1].toString()))
                expected.push_back(row);
        EXPECT_EQ(rowsOf(db().call("Medicare..Medic_SearchListWithPHIC", {t})), expected);
    }
    // The list's order: by the name shown, then the claim.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const db::Row &a, const db::Row &b) {
        return std::pair(a[2].toString(), a[1].toString()) < std::pair(b[2].toString(), b[1].toString());
    }));
    const auto claims = [this](const char *t) {
        QStringList out;
        for (const db::Row &row : rowsOf(db().call("Medicare..Medic_SearchListWithPHIC", {t})))
            out << row[1].toString();
        return out;
    };
    // The master's name where the claim has none, its own (any case) else.
    EXPECT_EQ(claims("santos"), (QStringList{"0999", "1000"}));
    EXPECT_EQ(claims("1001"), QStringList{"1001B"});
}

TEST_P(FollowUpSearch, ReachesItsClaimsThroughTheIndexes)
{
    // The server weighs the index of the claims without a name of their own
    // against that of every claim by its patient by their share: 7 of the
    // fixture's 21 (were all of them unnamed, either would serve as well).
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE LastName IS NULL")).toInt(), 7);
    ASSERT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient")).toInt(), 21);
    // Statistics the server gathered of its own accord while an earlier
    // test's claims were there, all of them unnamed, as on a busy machine
    // its automatic analysis may: they count for nothing.
    if (engine() == db::Engine::PostgreSQL) {
        std::vector<std::pair<QString, QVariant>> names;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT IDNum, LastName FROM Medicare.tbMedPatient")); !rs.eof();
             rs.moveNext())
            names.emplace_back(rs.text(0), rs.value(1));
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET LastName = NULL"));
        db().execute(QStringLiteral("ANALYZE Medicare.tbMedPatient"));
        for (const auto &[key, name] : names)
            db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET LastName = ? WHERE IDNum = ?"), {name, key});
    }
    const test::IndexPlan plan = planOf([this] { db().call("Medicare..Medic_SearchListWithPHIC", {"santos"}); });
    for (const char *index : {"ix_tbmedform1_idnumsearch", "ix_tbmedform1_membersearch", "ix_tbmedpatient_lastnamesearch",
                              "ix_tbmaster_lastnamesearch", "ix_tbmedpatient_unnamed"})
        EXPECT_TRUE(plan.searches(index)) << index << "\n" << qPrintable(plan.text());
    if (engine() == db::Engine::SQLite) {
        EXPECT_FALSE(plan.text().contains(QStringLiteral("SCAN f"))) << qPrintable(plan.text());
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(FollowUpSearch);

TEST_P(PickerSearch, SearchesReachTheirRowsThroughTheIndexes)
{
    const test::IndexPlan members = planOf([this] { db().call("Medicare..Medic_MembersList", {"santos"}); });
    for (const char *index : {"ix_tbmedmember_numbersearch", "ix_tbmedmember_digitssearch", "ix_tbmedmember_lastnamesearch",
                              "ix_tbmedmember_firstnamesearch"})
        EXPECT_TRUE(members.searches(index)) << index << "\n" << qPrintable(members.text());
    const test::IndexPlan list = planOf([this] { db().call("Medicare..Medic_ListMembers", {"santos", ""}); });
    EXPECT_TRUE(list.searches("ix_tbmedmember_lastnamesearch")) << qPrintable(list.text());
    const test::IndexPlan employers = planOf([this] { db().call("Medicare..Medic_EmployersList", {"santos"}); });
    EXPECT_TRUE(employers.searches("ix_tbmedemployer_namesearch")) << qPrintable(employers.text());
    const test::IndexPlan purging =
        planOf([this] { db().call("Medicare..Medic_PatientLoadForPurging", {"03/01/2024", "03/31/2024", "5", "santos"}); });
    EXPECT_TRUE(purging.searches("ix_tbmaster_lastnamesearch")) << qPrintable(purging.text());
}

// The main window's Computed and Posted lists searched by a name start from
// the name's patients, reach their claims through the stays' patient index,
// and read the day of the computation from the index of the computations'
// history.
TEST_P(PickerSearch, ComputedAndPostedNameSearchesReachTheirClaimsThroughTheIndexes)
{
    // The fixture's claims (19) each computed and saved twice, one with a
    // credit memo, every third paid: the server weighs one index against
    // another by such counts (the history's index of its claims against
    // that of its days, which an empty history would favour).
    int n = 0;
    for (db::Recordset c = db().query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient ORDER BY IDNum")); !c.eof();
         c.moveNext(), ++n) {
        const QString key = c.text(0);
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES (?, 'U1')"), {key});
        for (const char *when : {"2024-03-06 09:00:00", "2024-03-07 10:00:00"})
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) "
                                        "VALUES (?, 'U1', 'Computed!', ?)"),
                         {key, QString::fromLatin1(when)});
        if (n == 0)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedCM (IdNum) VALUES (?)"), {key});
        if (n % 3 == 0)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, PaymentOrder, Amount) "
                                        "VALUES (?, 'OR-1', 1, 100)"),
                         {key});
    }
    ASSERT_EQ(n, 19);
    // Each branch of the statement reaches its claims by index: no table
    // read whole, the claims whose admission names no patient included.
    const test::IndexPlan computed =
        planOf([this] { db().call("Medicare..Medic_PatientComputedInOutList", {"santos", "1", "1", "0"}); });
    for (const char *index : {"ix_tbmaster_lastnamesearch", "ix_tbpatient_hospnum", "ix_tbmedcomputedlog_idnum"})
        EXPECT_TRUE(computed.searches(index)) << index << "\n" << qPrintable(computed.text());
    EXPECT_EQ(computed.scanned, QStringList()) << qPrintable(computed.text());
    const test::IndexPlan posted =
        planOf([this] { db().call("Medicare..Medic_PatientPostedIPList", {"santos", 1, QString(), "1", 1}); });
    for (const char *index : {"ix_tbmaster_lastnamesearch", "ix_tbpatient_hospnum"})
        EXPECT_TRUE(posted.searches(index)) << index << "\n" << qPrintable(posted.text());
    EXPECT_EQ(posted.scanned, QStringList()) << qPrintable(posted.text());
}

CLAIMSDESK_ON_BOTH_ENGINES(PickerSearch);

} // namespace
