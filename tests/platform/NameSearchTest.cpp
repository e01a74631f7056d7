#include "platform/db/Database.h"
#include "platform/db/NameSearch.h"
#include "tests/support/QueryPlan.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

class NameSearchTest : public test::EngineTest {
protected:
    void addPatients(const QStringList &lastNames)
    {
        int n = 0;
        for (const QString &name : lastNames)
            db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName) VALUES (?, ?, ?)"),
                         {QStringLiteral("H%1").arg(++n, 3, 10, QChar(u'0')), name, QStringLiteral("JUAN")});
    }

    QStringList found(const QString &condition, const db::Params &params)
    {
        QStringList keys;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT m.hospnum FROM Patient_Data.tbMaster m WHERE ") +
                                               condition + QStringLiteral(" ORDER BY m.hospnum"),
                                           params);
             !rs.eof(); rs.moveNext())
            keys << rs.text(QStringLiteral("hospnum"));
        return keys;
    }
};

// The index-served search finds exactly the rows of the plain
// case-insensitive "begins with" it replaced: every letter's case, typed
// wildcards taken as themselves, and the letters whose lower case a
// non-ASCII letter shares (the Kelvin sign, the dotted capital I).
TEST_P(NameSearchTest, FindsTheRowsOfThePlainCaseInsensitiveMatch)
{
    addPatients({"Santos", "SANTOS", "santos", "Santiago", "SANTO TOMAS", "Sant", "San", "Peña", "PEÑA", "Penaflor",
                 "O'Neil", "De la Cruz", "DELA CRUZ", "100% Cruz", "100 Cruz", "A_B", "AXB", "Kim", "\u212Aim", "kIM",
                 "\u0130nce", "Ince", "ince", "Zuñiga", "Zz", "z", "{Brace", "!Bang", "", QString()});
    const QStringList typed{"san",  "SANTOS", "Santo ", "sant", "peñ", "PEÑ", "pen", "o'n",  "de la", "DEL",
                            "100%", "100",    "a_b",    "a%",   "kim", "k",   "inc", "İnc", "z",     "zz",
                            "zu",   "{",      "!b",     "x",    "s",   "Ñ",   "'"};
    for (const QString &t : typed) {
        db::Params plainParams{db::beginsWithPattern(t)};
        const QString plain = db().sql().ciLike(QStringLiteral("m.LastName"), QStringLiteral("?")) +
                              QStringLiteral(" ESCAPE '!'");
        db::Params params;
        const QString indexed = db::nameBeginsWith(db().sql(), QStringLiteral("m.LastName"), t, params);
        EXPECT_EQ(found(indexed, params), found(plain, plainParams)) << qPrintable(t);
    }
    // The cases above find what they should, not merely the same nothing.
    db::Params params;
    EXPECT_EQ(found(db::nameBeginsWith(db().sql(), QStringLiteral("m.LastName"), QStringLiteral("sAnToS"), params), params),
              (QStringList{"H001", "H002", "H003"}));
    params.clear();
    EXPECT_EQ(found(db::nameBeginsWith(db().sql(), QStringLiteral("m.LastName"), QStringLiteral("a_b"), params), params),
              QStringList{"H016"});
    params.clear();
    EXPECT_EQ(found(db::nameBeginsWith(db().sql(), QStringLiteral("m.LastName"), QStringLiteral("peñ"), params), params),
              (QStringList{"H008", "H009"}));
}

// The bound is the typed text's plain letters as far as the index folds
// them as the search does.
TEST(NameIndexPrefix, StopsWhereTheFoldingsDiffer)
{
    EXPECT_EQ(db::nameIndexPrefix(QStringLiteral("SANTOS")), "santos");
    EXPECT_EQ(db::nameIndexPrefix(QStringLiteral("De la Cruz")), "de la cruz");
    EXPECT_EQ(db::nameIndexPrefix(QStringLiteral("PEÑA")), "pe");
    EXPECT_EQ(db::nameIndexPrefix(QStringLiteral("GARCIA")), "garc");
    EXPECT_EQ(db::nameIndexPrefix(QStringLiteral("KIM")), "");
    EXPECT_EQ(db::nameIndexPrefix(QStringLiteral("100%_!")), "100%_!");
}

// The name index serves the search (the server is told not to scan, since
// a table this small would be read whole).
TEST_P(NameSearchTest, ReachesTheRowsThroughTheIndex)
{
    db::Params params;
    const QString condition = db::nameBeginsWith(db().sql(), QStringLiteral("m.LastName"), QStringLiteral("Santos"), params);
    const test::IndexPlan plan =
        test::indexPlan(db(), QStringLiteral("SELECT m.hospnum FROM Patient_Data.tbMaster m WHERE ") + condition, params);
    EXPECT_TRUE(plan.searches(QStringLiteral("ix_tbmaster_lastnamesearch"))) << qPrintable(plan.text());
}

CLAIMSDESK_ON_BOTH_ENGINES(NameSearchTest);

} // namespace
