// A member not yet on file, his first confinement in another hospital saved
// from the Claim Forms 1 of two claims at the same moment: this window's
// save stops between its check and its first write while the other claim's
// runs whole. The later is refused in words and writes nothing, on both
// engines, and the earlier's confinement stands alone; saved again, the
// later is refused as changed since its window read the member (none).
#include "common/RecordMark.h"
#include "common/SaveTurns.h"
#include "tests/entry/Form1Fixture.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/SavedElsewhere.h"
#include "tests/support/StoppedAfterCheck.h"

#include <optional>

using namespace cd;
using namespace cd::test;
using entry::Form1Entry;

namespace {

class Form1AtOnce : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        // Another patient's admission, whose claim names the same member.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, BirthDate) "
                                    "VALUES ('H2', 'SANTOS', 'ELENA', '1981-04-02 00:00:00')"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, RoomID, Kelmundo) "
                                    "VALUES ('1002', 'H2', '2024-03-03 08:00:00', 'W-202', 'SSS')"));
    }

    // The member typed and entered, with his names, one confinement in the
    // grid.
    static void fill(Form1Entry &f, const QString &hospital)
    {
        f.setRelationship(1);
        f.setMemNumber(kMember);
        f.memberNumberEntered();
        f.txtMember[12] = QStringLiteral("SANTOS");
        f.txtMember[5] = QStringLiteral("JOSE");
        f.geList.grid.setTextMatrix(1, 2, hospital);
        f.geList.grid.setTextMatrix(1, 3, QStringLiteral("1500.00"));
    }

    QStringList confinements()
    {
        return rowTexts(db(), QStringLiteral("SELECT OrderNum, HospitalName FROM Medicare.tbPHICOtherHospital "
                                             "WHERE MemberNumber = ?"),
                        {kMember});
    }

    static inline const QString kMember = QStringLiteral("190509876543");
};

// What the other claim's save came to: "saved", or its refusal in words.
QString told(const std::function<void()> &save, const bool &closed)
{
    try {
        save();
        return closed ? QStringLiteral("saved") : QStringLiteral("stopped without a word");
    } catch (const std::exception &e) {
        return claimBeingSavedElsewhere(e).value_or(QString::fromUtf8(e.what()));
    }
}

TEST_P(Form1AtOnce, TheLaterOfTwoClaimsSavingTheMembersFirstConfinementIsRefused)
{
    OtherWorkstation atOther(fresh(), QStringLiteral("E007"));
    db::Database &there = atOther.db();
    there.setLockWait(kShortLockWait);
    std::optional<Form1Entry> theirs;
    atOther([&] {
        theirs.emplace(loaded(QStringLiteral("1002")));
        fill(*theirs, QStringLiteral("CHONG HUA"));
    });
    Form1Entry here = loaded(QStringLiteral("1001"));
    fill(here, QStringLiteral("ST. LUKE'S"));
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {kMember}),
              0);

    QString first;
    {
        StoppedAfterCheck stopped(globals().db(), [&] {
            atOther([&] { first = told([&] { theirs->cmdCheckMDR_Click(); }, theirs->closeRequested); });
        });
        here.cmdCheckMDR_Click();
        EXPECT_TRUE(stopped.stopped());
    }
    EXPECT_TRUE(here.closeRequested);
    EXPECT_EQ(first, engine() == db::Engine::SQLite
                         ? QStringLiteral("Another workstation is saving; the database is busy. Try again in a "
                                          "moment; nothing was saved.")
                         : QStringLiteral("This member's confinements in other hospitals are being saved at another "
                                          "workstation. Try again in a moment; nothing was saved."));
    EXPECT_EQ(confinements(), QStringList{"1|ST. LUKE'S"}) << "this window's confinement alone";
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1 WHERE IDNum = '1002'")), 0) << "nothing of the other saved";

    atOther([&] { EXPECT_EQ(told([&] { theirs->cmdCheckMDR_Click(); }, theirs->closeRequested), kClaimChangedElsewhere); });
    EXPECT_EQ(confinements(), QStringList{"1|ST. LUKE'S"});
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedForm1 WHERE IDNum = '1002'")), 0);
}

CLAIMSDESK_ON_BOTH_ENGINES(Form1AtOnce);

} // namespace
