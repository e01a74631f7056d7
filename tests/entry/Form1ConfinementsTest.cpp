// Claim Form 1's grid of the member's confinements in other hospitals, on
// both engines, at a window left open while another workstation saved: the
// grid lists the confinements of the member the window shows, read with
// him; Delete is measured against those rows alone and refused in words
// naming them where a row was deleted, added, renumbered or changed since;
// a member number typed without its look-up is looked up before Delete or
// Save writes anything, so that neither writes rows the window never read.
#include "entry/Form1Entry.h"
#include "entry/OtherHospitals.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/Clerk.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"

#include <functional>

using namespace cd;
using namespace cd::test;
using entry::Form1Entry;
namespace oh = entry::otherhospital;

namespace {

const QString kMember = QStringLiteral("190501234567");
const QString kOtherMember = QStringLiteral("190509999999");

class Form1Confinements : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, HouseStreet, "
                                    "ZipCode) VALUES (?, 'SY', 'LEA', 'OLD ST.', '6000')"),
                     {kOtherMember});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                    "ConfinementPeriod) VALUES (?, 1, 'PERPETUAL', '01/05/2021-01/09/2021')"),
                     {kOtherMember});
        storeConfinements();
    }
    // The member's two confinements: CHONG HUA first, VICENTE SOTTO second.
    void storeConfinements()
    {
        db().execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?"), {kMember});
        db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                    "ConfinementPeriod) VALUES (?, 1, 'CHONG HUA', '12/28/2019-01/03/2020'), "
                                    "(?, 2, 'VICENTE SOTTO', '02/01/2020-02/04/2020')"),
                     {kMember, kMember});
    }
    // Claim 1001's form saved naming the member, in place of one saved
    // before (the neighbour's stays).
    void savedFormAgain()
    {
        for (const char *table : {"tbMedForm1", "tbMedRelationship"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = '1001'").arg(QLatin1String(table)));
        savedForm(QStringLiteral("1001"));
    }
    // A member's stored confinements, "order|hospital" in their order.
    QStringList confinements(const QString &member = kMember)
    {
        return rowTexts(db(), QStringLiteral("SELECT OrderNum, HospitalName FROM Medicare.tbPHICOtherHospital "
                                             "WHERE MemberNumber = ? ORDER BY OrderNum"),
                        {member});
    }
    // What the grid lists: "hospital|stored order" a row.
    static QStringList listed(const Form1Entry &f)
    {
        QStringList out;
        const entry::Grid &g = f.geList.grid;
        for (int r = 1; r < g.rows(); ++r)
            out << g.textMatrix(r, oh::kHospital) + u'|' + g.textMatrix(r, oh::kOrder);
        return out;
    }
    // A confinement the clerk types in the grid's last row, or a row added
    // after it.
    static void typeConfinement(Form1Entry &f, const QString &hospital)
    {
        entry::Grid &g = f.geList.grid;
        if (!g.textMatrix(g.rows() - 1, oh::kHospital).isEmpty())
            g.setRows(g.rows() + 1);
        const int row = g.rows() - 1;
        g.setTextMatrix(row, 0, QString::number(row));
        g.setTextMatrix(row, 1, QStringLiteral("03/01/2023-03/02/2023"));
        g.setTextMatrix(row, oh::kHospital, hospital);
    }
    // The command's refusal in the words the window shows, none where it
    // went through.
    static QString refusal(const std::function<void()> &command)
    {
        try {
            command();
        } catch (const std::exception &e) {
            return claimBeingSavedElsewhere(e).value_or(QString::fromUtf8(e.what()));
        }
        return {};
    }
};

// The window lists CHONG HUA first and VICENTE SOTTO second and deletes its
// first row. A change of those rows since refuses it in words naming the
// member's confinements, nothing deleted: a row deleted elsewhere would have
// moved VICENTE SOTTO up into the order of the row the window shows first.
// A change of any other row the window read (the member's, his employer's,
// the claim's form and relationship, the patient's number), which Delete
// does not write, refuses nothing.
TEST_P(Form1Confinements, DeleteIsMeasuredAgainstTheConfinementsTheGridListedAlone)
{
    OtherWorkstation other(fresh(), QStringLiteral("E007"));
    const auto deletedAtAnotherClaimOfHis = [&] {
        other([&] {
            // The patient's visit, whose form shows the member of his
            // admission's.
            Form1Entry there = loaded(QStringLiteral("5001B"));
            ASSERT_EQ(listed(there), (QStringList{"CHONG HUA|1", "VICENTE SOTTO|2"}));
            there.geList.grid.row = 1;
            there.cmdDelete_Click();
        });
    };
    const auto saved = [&](const char *statement) {
        return [&other, statement] { other.save(QString::fromLatin1(statement), {kMember}); };
    };
    const QStringList mineDeleted = {"1|VICENTE SOTTO"};
    const struct {
        const char *what;
        std::function<void()> theirs;
        bool refused;
        QStringList stored; // the member's confinements after the Delete
    } cases[] = {
        {"nothing saved there", [] {}, false, mineDeleted},
        {"CHONG HUA deleted at another claim of his, VICENTE SOTTO moved up", deletedAtAnotherClaimOfHis, true,
         {"1|VICENTE SOTTO"}},
        {"a confinement added there",
         saved("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) VALUES (?, 3, 'THEIRS')"),
         true, {"1|CHONG HUA", "2|VICENTE SOTTO", "3|THEIRS"}},
        {"a confinement renamed there",
         saved("UPDATE Medicare.tbPHICOtherHospital SET HospitalName = 'THEIRS' WHERE MemberNumber = ? AND OrderNum = 2"),
         true, {"1|CHONG HUA", "2|THEIRS"}},
        {"the member's sex changed there",
         saved("UPDATE Medicare.tbMedMember SET MemberSex = 'F' WHERE MemberNumber = ?"), false, mineDeleted},
        {"the member's street changed there",
         saved("UPDATE Medicare.tbMedMember SET HouseStreet = 'THEIRS' WHERE MemberNumber = ?"), false, mineDeleted},
        {"the employer's contact changed there",
         [&] {
             other.save(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = '0329999999' "
                                       "WHERE EmployerNum = '01-2345678-9'"));
         },
         false, mineDeleted},
        {"the employer's name changed there",
         [&] {
             other.save(QStringLiteral("UPDATE Medicare.tbMedEmployer SET EmployerName = 'THEIRS' "
                                       "WHERE EmployerNum = '01-2345678-9'"));
         },
         false, mineDeleted},
        {"the claim's relationship changed there",
         [&] { other.save(QStringLiteral("UPDATE Medicare.tbMedRelationship SET Relationship = 'C' WHERE IDNum = '1001'")); },
         false, mineDeleted},
        {"the patient's own number changed there",
         [&] {
             other.save(QStringLiteral("UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = 'THEIRS' "
                                       "WHERE hospnum = 'H1'"));
         },
         false, mineDeleted},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        savedFormAgain();
        storeConfinements();
        db().execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberSex = 'M', HouseStreet = '5 MABINI' "
                                    "WHERE MemberNumber = ?"),
                     {kMember});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedEmployer SET ContactNum = NULL, EmployerName = 'ACME TRADING' "
                                    "WHERE EmployerNum = '01-2345678-9'"));
        db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET Own_PHICMemberNumber = '010000000001' "
                                    "WHERE hospnum = 'H1'"));
        Form1Entry here = loaded(QStringLiteral("1001"));
        ASSERT_EQ(listed(here), (QStringList{"CHONG HUA|1", "VICENTE SOTTO|2"}));
        c.theirs();
        here.geList.grid.row = 1;
        EXPECT_EQ(refusal([&] { here.cmdDelete_Click(); }),
                  c.refused ? QStringLiteral("The confinements of member 190501234567 in other hospitals were changed "
                                             "in another window or at another workstation after you opened them. "
                                             "Reopen the claim to see the changes; nothing was deleted.")
                            : QString());
        EXPECT_EQ(confinements(), c.stored);
        const QStringList grid =
            c.refused ? QStringList{"CHONG HUA|1", "VICENTE SOTTO|2"} : QStringList{"VICENTE SOTTO|1"};
        EXPECT_EQ(listed(here), grid) << "the grid as it was, or as the deletion left the rows";
        EXPECT_EQ(confinements(kOtherMember), QStringList{"1|PERPETUAL"});
    }

    // The window's own deletion is the rows it read next: its Save then goes
    // through and writes the rows as the grid lists them.
    savedFormAgain();
    storeConfinements();
    Form1Entry here = loaded(QStringLiteral("1001"));
    here.geList.grid.row = 1;
    here.cmdDelete_Click();
    here.cmdCheckMDR_Click();
    EXPECT_TRUE(here.closeRequested);
    EXPECT_EQ(confinements(), QStringList{"1|VICENTE SOTTO"});
}

// The window shows the claim's member and his confinements; the clerk types
// another number without Enter and clicks Delete. The number is looked up
// first, as the Save does: the grid lists that member's confinements, read
// with him, the window says so (of a number of no member, that it names
// none and has none stored), and nothing is deleted of either member's.
// The next Delete deletes the row chosen among his.
TEST_P(Form1Confinements, ANumberTypedWithoutItsLookUpIsLookedUpBeforeDelete)
{
    const struct {
        const char *what;
        QString typed;
        QStringList listed;  // the typed member's confinements the grid lists
        QString lastName;    // the member's box after the look-up
        QStringList afterDelete; // the typed member's confinements after the next Delete
        QString says;        // of the member the number names
    } cases[] = {
        {"a stored member's number", kOtherMember, {"PERPETUAL|1"}, QStringLiteral("SY"), {},
         QStringLiteral("The form now shows that member and his confinements in other hospitals as they are stored.")},
        {"a number of no member", QStringLiteral("190508888888"), {"|"}, QStringLiteral("DIAZ"), {},
         QStringLiteral("names no member on file: it is a new member's, with no confinements in other hospitals "
                        "stored.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        savedFormAgain();
        Form1Entry here = loaded(QStringLiteral("1001"));
        ASSERT_EQ(listed(here), (QStringList{"CHONG HUA|1", "VICENTE SOTTO|2"}));
        here.setMemNumber(c.typed);
        EXPECT_EQ(listed(here), (QStringList{"CHONG HUA|1", "VICENTE SOTTO|2"})) << "not listed by the typing";
        here.geList.grid.row = 1;
        ui.expectMessage(c.says)
            .withStyle(ui::Buttons::OK | ui::Icon::Exclamation)
            .withTitle(QStringLiteral("MESSAGE"));
        here.cmdDelete_Click();
        ui.verify();
        EXPECT_EQ(listed(here), c.listed);
        EXPECT_EQ(here.txtMember[12], c.lastName);
        EXPECT_EQ(confinements(), (QStringList{"1|CHONG HUA", "2|VICENTE SOTTO"}));
        EXPECT_EQ(confinements(kOtherMember), QStringList{"1|PERPETUAL"});

        here.geList.grid.row = 1;
        here.cmdDelete_Click();
        ui.verify();
        EXPECT_EQ(confinements(c.typed), c.afterDelete);
        EXPECT_EQ(confinements(), (QStringList{"1|CHONG HUA", "2|VICENTE SOTTO"}));
        db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName, "
                                    "ConfinementPeriod) SELECT ?, 1, 'PERPETUAL', '01/05/2021-01/09/2021' WHERE NOT "
                                    "EXISTS (SELECT 1 FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?)"),
                     {kOtherMember, kOtherMember});
    }
}

// A claim with no form yet: the clerk types the number of a stored member
// without Enter and a confinement of his in the grid; another workstation
// then renames his first confinement. The Save looks him up and stops,
// the grid listing his confinements as read with him, the clerk's typed
// row after them; the next Save writes the renamed row as it stands and
// the clerk's. The window, left open for the member check, lists the rows
// as written, and its Delete of the clerk's row deletes the stored row.
TEST_P(Form1Confinements, TheSaveWritesTheConfinementsReadWithTheMemberItLooksUp)
{
    globals().ActivatePhase1 = true;
    OtherWorkstation other(fresh(), QStringLiteral("E007"));
    Form1Entry f = loaded(QStringLiteral("1001"));
    f.setRelationship(1);
    f.setMemNumber(kMember);
    typeConfinement(f, QStringLiteral("ST. LUKE'S"));
    other.save(QStringLiteral("UPDATE Medicare.tbPHICOtherHospital SET HospitalName = 'THEIRS' "
                              "WHERE MemberNumber = ? AND OrderNum = 1"),
               {kMember});
    ui.expectMessage(QStringLiteral("PhilHealth number %1 belongs to").arg(kMember));
    f.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_EQ(listed(f), (QStringList{"THEIRS|1", "VICENTE SOTTO|2", "ST. LUKE'S|"}));
    EXPECT_EQ(confinements(), (QStringList{"1|THEIRS", "2|VICENTE SOTTO"})) << "nothing saved";

    f.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_EQ(confinements(), (QStringList{"1|THEIRS", "2|VICENTE SOTTO", "3|ST. LUKE'S"}));
    EXPECT_EQ(listed(f), (QStringList{"THEIRS|1", "VICENTE SOTTO|2", "ST. LUKE'S|3"}));

    f.geList.grid.row = 3;
    f.cmdDelete_Click();
    EXPECT_EQ(confinements(), (QStringList{"1|THEIRS", "2|VICENTE SOTTO"}));
    EXPECT_EQ(confinements(kOtherMember), QStringList{"1|PERPETUAL"});
}

// A period typed with a year no claim holds is refused as it is entered,
// and again by the Save in the same words naming its row, the typing kept
// and nothing written; a period a claim can hold is saved. The stored
// rows' periods, as they stand, refuse nothing.
TEST_P(Form1Confinements, APeriodTypedWithAYearNoClaimHoldsIsNotSaved)
{
    savedFormAgain();
    // An older record's period no claim could hold, stored.
    db().execute(QStringLiteral("UPDATE Medicare.tbPHICOtherHospital SET ConfinementPeriod = '02/01/1990-02/04/1990' "
                                "WHERE MemberNumber = ? AND OrderNum = 2"),
                 {kMember});
    Form1Entry f = loaded(QStringLiteral("1001"));
    ASSERT_EQ(listed(f), (QStringList{"CHONG HUA|1", "VICENTE SOTTO|2"}));
    entry::Grid &g = f.geList.grid;
    g.setRows(4);
    g.setTextMatrix(3, 0, QStringLiteral("3"));
    g.row = 3;
    g.col = oh::kPeriod;
    const QString refusal = QStringLiteral("The start of the confinement period in row 3 cannot be before 01/01/1995.");
    ui.expectMessage(refusal);
    EXPECT_FALSE(f.geListEnterPeriod(QStringLiteral("01/05/0024-01/10/0024")));
    ui.verify();
    g.setTextMatrix(3, oh::kHospital, QStringLiteral("ST. LUKE'S"));

    ui.expectMessage(refusal).withTitle(QStringLiteral("MESSAGE"));
    f.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_EQ(confinements(), (QStringList{"1|CHONG HUA", "2|VICENTE SOTTO"})) << "nothing saved";
    EXPECT_EQ(g.textMatrix(3, oh::kPeriod), QStringLiteral("01/05/0024-01/10/0024")) << "the typing kept";

    g.row = 3;
    g.col = oh::kPeriod;
    EXPECT_TRUE(f.geListEnterPeriod(QStringLiteral("01/05/2024-01/10/2024")));
    f.cmdCheckMDR_Click();
    ui.verify();
    EXPECT_EQ(confinements(), (QStringList{"1|CHONG HUA", "2|VICENTE SOTTO", "3|ST. LUKE'S"}));
    EXPECT_EQ(value(QStringLiteral("SELECT ConfinementPeriod FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? "
                                   "AND OrderNum = 3"),
                    {kMember})
                  .toString(),
              QStringLiteral("01/05/2024-01/10/2024"));
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(Form1Confinements);
