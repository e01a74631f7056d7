// Claim Form 1's grid of confinements in other hospitals: the moves after a
// committed cell and at a row's end, the keys of the editors, the period
// check, and on both engines the load, the deletion with the stored rows
// moving up, and the save of the filled rows.
#include "common/RecordMark.h"
#include "entry/ClaimSave.h"
#include "entry/OtherHospitals.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using entry::OtherHospitalGrid;
namespace oh = entry::otherhospital;

namespace {

// A grid of rows given by their hospital names ("" a row without one), the
// cursor at (row, col).
OtherHospitalGrid gridOf(std::initializer_list<const char *> names, int row, int col)
{
    OtherHospitalGrid g;
    g.grid = entry::Grid(static_cast<int>(names.size()) + 1, oh::kCols);
    int r = 1;
    for (const char *name : names) {
        g.grid.setTextMatrix(r, 0, QString::number(r));
        g.grid.setTextMatrix(r++, oh::kHospital, QString::fromLatin1(name));
    }
    g.grid.row = row;
    g.grid.col = col;
    return g;
}

TEST(OtherHospitalGrid, TheMoveAfterACommittedCell)
{
    const struct {
        const char *what;
        std::initializer_list<const char *> names;
        int row, col;
        int toRow, toCol, rows;
    } cases[] = {
        {"a name: on along the row", {"ST. LUKE"}, 1, 2, 1, 3, 2},
        {"no name yet: stays in the name", {""}, 1, 2, 1, 2, 2},
        {"no name yet: stays in an amount", {""}, 1, 5, 1, 5, 2},
        {"the period moves on without a name", {""}, 1, 1, 1, 2, 2},
        {"after the last fee of the last row: a new row", {"ST. LUKE"}, 1, 9, 2, 1, 3},
        {"after the last fee of an inner row: the next, filled row", {"A", "B", "C"}, 1, 9, 2, 1, 4},
        {"after the last fee, the next row the last one (empty)", {"A", ""}, 1, 9, 2, 1, 3},
        {"after the last fee, the next inner row empty: a new row at the end", {"A", "", "C"}, 1, 9, 4, 1, 5},
    };
    for (const auto &c : cases) {
        OtherHospitalGrid g = gridOf(c.names, c.row, c.col);
        g.MoveToNextCell();
        EXPECT_EQ(g.grid.row, c.toRow) << c.what;
        EXPECT_EQ(g.grid.col, c.toCol) << c.what;
        EXPECT_EQ(g.grid.rows(), c.rows) << c.what;
        if (c.rows > static_cast<int>(c.names.size()) + 1) { // a row added: it carries its number
            EXPECT_EQ(g.grid.textMatrix(c.rows - 1, 0), QString::number(c.rows - 1)) << c.what;
        }
    }
    // CompleteRow: the last row, or a filled inner one; nothing beyond.
    const OtherHospitalGrid g = gridOf({"A", "", "C"}, 1, 1);
    EXPECT_TRUE(g.CompleteRow(1));
    EXPECT_FALSE(g.CompleteRow(2));
    EXPECT_TRUE(g.CompleteRow(3));
    EXPECT_FALSE(g.CompleteRow(4));
}

TEST(OtherHospitalGrid, EditorsKeysAndArrows)
{
    test::ScriptedUi ui;
    OtherHospitalGrid g = gridOf({"ST. LUKE"}, 1, 3);
    g.enterText(QStringLiteral("12.5"));
    EXPECT_EQ(g.grid.textMatrix(1, 3), QStringLiteral("12.50"));
    EXPECT_EQ(g.grid.col, 4);
    g.enterText(QStringLiteral("1500abc"));
    EXPECT_EQ(g.grid.textMatrix(1, 4), QStringLiteral("1500.00"));
    g.grid.col = 5;
    g.enterText(QStringLiteral("x"));
    EXPECT_EQ(g.grid.textMatrix(1, 5), QStringLiteral("0.00"));
    g.grid.col = 2;
    g.enterText(QStringLiteral("chong hua"));
    EXPECT_EQ(g.grid.textMatrix(1, 2), QStringLiteral("chong hua")); // the key filter made the capitals

    // An amount is read as its keys would have left it, however it came
    // into the editor (a paste): no sign, no exponent, no letters.
    const struct {
        const char *entered;
        const char *shown;
    } amounts[] = {{"-500", "500.00"}, {"1e3", "13.00"}, {"2d2", "22.00"}, {"1,250.50", "1250.50"}, {"+7", "7.00"}};
    for (const auto &a : amounts) {
        OtherHospitalGrid h = gridOf({"ST. LUKE"}, 1, 3);
        EXPECT_TRUE(h.enterText(QString::fromLatin1(a.entered)));
        EXPECT_EQ(h.grid.textMatrix(1, 3), QString::fromLatin1(a.shown)) << a.entered;
    }
    // Read as every typed amount is: beyond the centavo, two points or
    // beyond the column refused in words naming the column and the row, the
    // cell and the cursor left as they were.
    const std::pair<const char *, const char *> refused[] = {
        {"1000.005", "Drugs and Medicine of row 1: 1000.005 has more than two decimals; an amount is kept to the "
                     "centavo."},
        {"12.3.4", "Drugs and Medicine of row 1: \"12.3.4\" is not an amount; type digits with at most one decimal "
                   "point, such as 1500.50."},
        {"10000000000000", "Drugs and Medicine of row 1: 10000000000000 is too large; an amount here is at most "
                           "9,999,999,999,999.99."},
    };
    for (const auto &[entered, refusal] : refused) {
        OtherHospitalGrid h = gridOf({"ST. LUKE"}, 1, 4);
        ui.expectMessage(QString::fromLatin1(refusal)).withTitle(QStringLiteral("MESSAGE"));
        EXPECT_FALSE(h.enterText(QString::fromLatin1(entered)));
        ui.verify();
        EXPECT_EQ(h.grid.textMatrix(1, 4), QString()) << entered;
        EXPECT_EQ(h.grid.col, 4) << entered;
    }

    const struct {
        int col;
        int key;
        int becomes;
    } keys[] = {{2, 'a', 'A'}, {1, 'b', 'B'}, {3, '5', '5'}, {3, '.', '.'}, {3, ',', 0}, {3, 'a', 0},
                {9, ' ', 0},   {3, 8, 8},     {3, 13, 13}};
    for (const auto &k : keys)
        EXPECT_EQ(oh::typedKey(k.col, k.key), k.becomes) << k.col << " " << k.key;

    // The period's editor opens on the empty mask, the text editor on the cell.
    g.grid.col = 1;
    EXPECT_EQ(g.editor(), OtherHospitalGrid::Editor::Period);
    EXPECT_EQ(g.editorText(), oh::kEmptyPeriod);
    g.grid.col = 10;
    EXPECT_EQ(g.editor(), OtherHospitalGrid::Editor::None);

    // Arrows stay within the data rows; Right goes on into the hidden columns.
    g = gridOf({"A", "B"}, 1, 9);
    for (int key : {39, 39, 39})
        g.arrow(key);
    EXPECT_EQ(g.grid.col, 11);
    g.arrow(38);
    EXPECT_EQ(g.grid.row, 1);
    g.arrow(40);
    g.arrow(40);
    EXPECT_EQ(g.grid.row, 2);
    g.grid.col = 1;
    g.arrow(37);
    EXPECT_EQ(g.grid.col, 1);
}

// Each end of the period is read by the rule of every typed date: a year no
// claim holds is refused as a text that is no date is, naming the cell.
TEST(OtherHospitalGrid, ThePeriodCheck)
{
    const struct {
        const char *period;
        const char *refusal; // nullptr: valid
    } cases[] = {
        {"12/28/2019-01/03/2020", nullptr},
        {"01/05/2021-01/05/2021", nullptr},
        {" 12/28/2019-01/03/2020 ", nullptr},
        {"01/05/2021-12/01/2020", "The confinement period in row 2 ends before it begins: 01/05/2021-12/01/2020."},
        {"12/28/2019-  /  /    ", "The end of the confinement period in row 2 holds no date. Type the date as mm/dd/yyyy."},
        {"  /  /    -  /  /    ", "The start of the confinement period in row 2 holds no date. Type the date as mm/dd/yyyy."},
        {"02/30/2020-03/01/2020",
         "The start of the confinement period in row 2: \"02/30/2020\" is not a date. Type the date as mm/dd/yyyy."},
        {"", "The start of the confinement period in row 2 holds no date. Type the date as mm/dd/yyyy."},
        {"01/05/0024-01/10/0024", "The start of the confinement period in row 2 cannot be before 01/01/1995."},
        {"12/30/1994-01/03/1995", "The start of the confinement period in row 2 cannot be before 01/01/1995."},
        {"01/05/2024-01/10/0024", "The end of the confinement period in row 2 cannot be before 01/01/1995."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(oh::periodRefusal(QString::fromLatin1(c.period), 2), c.refusal ? QString::fromLatin1(c.refusal) : QString())
            << c.period;
        EXPECT_EQ(oh::isValidPeriod(QString::fromLatin1(c.period)), c.refusal == nullptr) << c.period;
    }

    // Entered: refused in those words, the typing kept in the cell; a valid
    // period moves on.
    test::ScriptedUi ui;
    OtherHospitalGrid g = gridOf({""}, 1, 1);
    for (const char *typed : {"01/05/2021-12/01/2020", "01/05/0024-01/10/0024"}) {
        ui.expectMessage(oh::periodRefusal(QString::fromLatin1(typed), 1))
            .withStyle(ui::Icon::Information)
            .withProgramTitle();
        EXPECT_FALSE(g.enterPeriod(QString::fromLatin1(typed)));
        ui.verify();
        EXPECT_EQ(g.grid.textMatrix(1, 1), QString::fromLatin1(typed)); // kept in the cell
        EXPECT_EQ(g.grid.col, 1);
    }
    EXPECT_TRUE(g.enterPeriod(QStringLiteral("12/28/2019-01/03/2020")));
    EXPECT_EQ(g.grid.col, 2);
}

class OtherHospitalRows : public test::EngineTest {
protected:
    void stored(int order, const char *hospital)
    {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, ConfinementPeriod, "
                                    "HospitalName, RoomAndBoard, Drugs, Others, ORFee) VALUES "
                                    "('M1', ?, '12/28/2019-01/03/2020', ?, 1500, 200.5, 0, 0)"),
                     {order, QString::fromLatin1(hospital)});
    }
    QStringList storedRows()
    {
        QStringList out;
        db::Recordset rs = db().query(
            QStringLiteral("SELECT OrderNum, HospitalName FROM Medicare.tbPHICOtherHospital ORDER BY OrderNum"));
        for (; !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("OrderNum")) + u' ' + rs.text(QStringLiteral("HospitalName"));
        return out;
    }
    // As Claim Form 1 does: the member's rows noted as it reads them
    // (otherHospitalsPart), its Delete and Save measured against them.
    void load(OtherHospitalGrid &g, const char *member)
    {
        window_ = RecordMark::ofRecord();
        window_.note(db(), entry::otherHospitalsPart(QString::fromLatin1(member)));
        g.load(db(), QString::fromLatin1(member));
    }
    bool deleteCurrent(OtherHospitalGrid &g, const char *member)
    {
        bool stored = false;
        window_.save(db(), [&] { stored = g.deleteCurrent(db(), QString::fromLatin1(member)); });
        return stored;
    }
    void save(const OtherHospitalGrid &g, const char *member)
    {
        window_.save(db(), [&] { g.save(db(), QString::fromLatin1(member)); });
    }
    RecordMark window_ = RecordMark::ofRecord();

    static QStringList names(const OtherHospitalGrid &g)
    {
        QStringList out;
        for (int r = 1; r < g.grid.rows(); ++r)
            out << g.grid.textMatrix(r, 0) + u' ' + g.grid.textMatrix(r, oh::kHospital) + u' ' +
                       g.grid.textMatrix(r, oh::kOrder);
        return out;
    }
};

TEST_P(OtherHospitalRows, LoadShowsTheStoredRowsOrOneEmptyRow)
{
    stored(2, "CHONG HUA");
    stored(1, "ST. LUKE");
    OtherHospitalGrid g;
    g.load(db(), QStringLiteral("M1"));
    EXPECT_EQ(names(g), (QStringList{"1 ST. LUKE 1", "2 CHONG HUA 2"}));
    EXPECT_EQ(g.grid.textMatrix(2, 3), QStringLiteral("1500"));
    EXPECT_EQ(g.grid.textMatrix(2, 4), QStringLiteral("200.5"));
    EXPECT_EQ(g.grid.textMatrix(2, 7), QStringLiteral("0")); // a fee not stored
    EXPECT_EQ(g.grid.textMatrix(2, oh::kMember), QStringLiteral("M1"));
    // A row stored without its order shows none: no row number stands for
    // it.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('M3', NULL, 'PERPETUAL')"));
    g.load(db(), QStringLiteral("M3"));
    EXPECT_EQ(names(g), QStringList{"1 PERPETUAL "});
    EXPECT_EQ(g.grid.textMatrix(1, oh::kMember), QStringLiteral("M3")) << "stored";
    g.load(db(), QStringLiteral("M9"));
    EXPECT_EQ(g.grid.rows(), 2);
    EXPECT_EQ(g.grid.textMatrix(1, oh::kHospital), QString());
}

// The member's rows are held once by their order: a deletion moves the
// later ones up whatever order they were stored in, never two on one order
// on the way.
TEST_P(OtherHospitalRows, ADeletionMovesUpRowsStoredInAnyOrder)
{
    stored(4, "VICENTE SOTTO");
    stored(3, "PERPETUAL");
    stored(2, "CHONG HUA");
    stored(1, "ST. LUKE");
    OtherHospitalGrid g;
    load(g, "M1");
    g.grid.row = 1;
    EXPECT_TRUE(deleteCurrent(g, "M1"));
    EXPECT_EQ(storedRows(), (QStringList{"1 CHONG HUA", "2 PERPETUAL", "3 VICENTE SOTTO"}));
}

// The clerk renames a stored row and types a new one, then deletes a
// stored row before saving: the grid keeps the rename and the typed row,
// the stored rows with their orders as they now stand, and the Save after
// it stores both.
TEST_P(OtherHospitalRows, DeletingARowKeepsWhatWasTypedAndASaveAfterItKeepsTheRowsInStep)
{
    stored(1, "ST. LUKE");
    stored(2, "CHONG HUA");
    stored(3, "PERPETUAL");
    OtherHospitalGrid g;
    load(g, "M1");
    // A new row typed at the end, not stored yet, and a stored row renamed.
    g.grid.setRows(5);
    g.grid.setTextMatrix(4, 0, QStringLiteral("4"));
    g.grid.setTextMatrix(4, oh::kHospital, QStringLiteral("VICENTE SOTTO"));
    g.grid.setTextMatrix(3, oh::kHospital, QStringLiteral("PERPETUAL SUCCOUR"));
    g.grid.row = 1;
    EXPECT_TRUE(deleteCurrent(g, "M1"));
    EXPECT_EQ(storedRows(), (QStringList{"1 CHONG HUA", "2 PERPETUAL"}));
    EXPECT_EQ(names(g), (QStringList{"1 CHONG HUA 1", "2 PERPETUAL SUCCOUR 2", "3 VICENTE SOTTO "}));

    save(g, " M1 ");
    EXPECT_EQ(storedRows(), (QStringList{"1 CHONG HUA", "2 PERPETUAL SUCCOUR", "3 VICENTE SOTTO"}));
    g.load(db(), QStringLiteral("M1"));

    // A row never saved touches no stored row; the rows after it renumber.
    g.grid.setRows(5);
    g.grid.setTextMatrix(4, 0, QStringLiteral("4"));
    g.grid.setTextMatrix(4, oh::kHospital, QStringLiteral("NOT SAVED"));
    g.grid.setRows(6);
    g.grid.setTextMatrix(5, 0, QStringLiteral("5"));
    g.grid.setTextMatrix(5, oh::kHospital, QStringLiteral("LAST"));
    g.grid.row = 4;
    EXPECT_FALSE(deleteCurrent(g, "M1"));
    EXPECT_EQ(g.grid.rows(), 5);
    EXPECT_EQ(g.grid.textMatrix(4, 0), QStringLiteral("4"));
    EXPECT_EQ(g.grid.textMatrix(4, oh::kHospital), QStringLiteral("LAST"));
    EXPECT_EQ(storedRows().size(), 3);
}

// Stored orders that skip one (older records): a row typed after them is
// stored after the last, and replaces none.
TEST_P(OtherHospitalRows, ANewRowIsStoredAfterTheLastOrderWhereTheStoredOrdersSkipOne)
{
    stored(1, "ST. LUKE");
    stored(3, "PERPETUAL");
    OtherHospitalGrid g;
    load(g, "M1");
    ASSERT_EQ(names(g), (QStringList{"1 ST. LUKE 1", "2 PERPETUAL 3"}));
    g.grid.setRows(5);
    g.grid.setTextMatrix(3, 0, QStringLiteral("3"));
    g.grid.setTextMatrix(3, oh::kHospital, QStringLiteral("VICENTE SOTTO"));
    g.grid.setTextMatrix(4, 0, QStringLiteral("4"));
    g.grid.setTextMatrix(4, oh::kHospital, QStringLiteral("CHONG HUA"));
    save(g, "M1");
    EXPECT_EQ(storedRows(), (QStringList{"1 ST. LUKE", "3 PERPETUAL", "4 VICENTE SOTTO", "5 CHONG HUA"}));
}

// Member M1's rows ST. LUKE (order 1) and PERPETUAL (order 3), and NO ORDER
// stored without one, as older records hold: the grid lists NO ORDER last
// on both engines, and a Save or Delete acts on the row the grid shows,
// nothing of the others lost or replaced: NO ORDER takes the order after
// the last before anything else is written.
TEST_P(OtherHospitalRows, ARowStoredWithoutAnOrderIsTheOneActedOn)
{
    const struct {
        const char *what;
        int deleted; // the grid's row deleted; 0: a Save with nothing changed
        QStringList after;
    } cases[] = {
        {"a Save with nothing changed", 0, {"1 ST. LUKE", "3 PERPETUAL", "4 NO ORDER"}},
        {"NO ORDER deleted", 3, {"1 ST. LUKE", "3 PERPETUAL"}},
        {"ST. LUKE deleted", 1, {"2 PERPETUAL", "3 NO ORDER"}},
        {"PERPETUAL deleted", 2, {"1 ST. LUKE", "3 NO ORDER"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital"));
        stored(1, "ST. LUKE");
        stored(3, "PERPETUAL");
        db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                    "ConfinementPeriod, RoomAndBoard) VALUES ('M1', NULL, 'NO ORDER', "
                                    "'03/01/2018-03/04/2018', 900)"));
        OtherHospitalGrid g;
        load(g, "M1");
        ASSERT_EQ(names(g), (QStringList{"1 ST. LUKE 1", "2 PERPETUAL 3", "3 NO ORDER "}));
        if (c.deleted) {
            g.grid.row = c.deleted;
            EXPECT_TRUE(deleteCurrent(g, "M1"));
        } else {
            save(g, "M1");
            g.load(db(), QStringLiteral("M1")); // as the window lists them once saved
        }
        EXPECT_EQ(storedRows(), c.after);
        QStringList listed;
        for (const QString &row : c.after)
            listed << row.section(u' ', 1);
        QStringList shown;
        for (int r = 1; r < g.grid.rows(); ++r)
            shown << g.grid.textMatrix(r, oh::kHospital);
        EXPECT_EQ(shown, listed) << "the grid as stored";
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RoomAndBoard FROM Medicare.tbPHICOtherHospital WHERE "
                                             "HospitalName = 'NO ORDER'"))
                      .toString()
                      .toDouble(),
                  c.deleted == 3 ? 0.0 : 900.0)
            << "NO ORDER whole";
        // The grid's orders are the stored ones: a Save after it replaces
        // nothing.
        save(g, "M1");
        EXPECT_EQ(storedRows().size(), c.after.size());
    }
}

TEST_P(OtherHospitalRows, TheOnlyRowIsEmptiedAndRowsWithoutANameAreNotSaved)
{
    OtherHospitalGrid g;
    load(g, "M2");
    g.grid.setTextMatrix(1, 1, QStringLiteral("01/05/2021-12/01/2020")); // saved as typed
    g.grid.setTextMatrix(1, oh::kHospital, QStringLiteral("CEBU DOCTORS"));
    g.grid.setTextMatrix(1, 3, QStringLiteral("100.00"));
    g.grid.setRows(3);
    g.grid.setTextMatrix(2, 3, QStringLiteral("999.00")); // amounts without a name
    save(g, "M2");
    EXPECT_EQ(storedRows(), QStringList{"1 CEBU DOCTORS"});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ConfinementPeriod FROM Medicare.tbPHICOtherHospital")).toString(),
              QStringLiteral("01/05/2021-12/01/2020"));

    load(g, "M2");
    ASSERT_EQ(g.grid.rows(), 2);
    EXPECT_TRUE(deleteCurrent(g, "M2"));
    EXPECT_TRUE(storedRows().isEmpty());
    EXPECT_EQ(g.grid.rows(), 2);
    for (int c = 1; c <= oh::kMember; ++c)
        EXPECT_EQ(g.grid.textMatrix(1, c), QString()) << c;
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(OtherHospitalRows);
