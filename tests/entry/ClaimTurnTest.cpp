// The entry windows' writes of a claim outside their saves, while another
// workstation holds the claim: the filed mark, the tracking number the
// insurer answered, the maternity record, the admitting membership type
// (on the admission's or the visit's row) and the charges' work rows the
// window builds as it opens each wait in the claim's turn (the wait is
// told, then the refusal) and write nothing; a direct filing's turn is its
// header's. On both engines.
#include "entry/EntryOpening.h"
#include "entry/Maternity.h"
#include "entry/MemberTab.h"
#include "entry/OnlineCheck.h"
#include "entry/SpecialTab.h"
#include "tests/common/SharedFixtures.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/RowTexts.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class EntryClaimTurn : public EngineTest {};

} // namespace

TEST_P(EntryClaimTurn, TheWritesBesideTheSaveWaitInTheClaimsTurn)
{
    admission(db(), QStringLiteral("1001"), QStringLiteral("H1"), "2024-03-01 08:00", "2024-03-05 10:00");
    claimHeader(db(), QStringLiteral("1001"), QStringLiteral("H1"));
    claimHeader(db(), QStringLiteral("900001D"), QStringLiteral("H2"));
    visit(db(), QStringLiteral("2001B"), QStringLiteral("H3"), "2024-03-02 09:00", "2024-03-02 15:00");
    db().execute(QStringLiteral("INSERT INTO Medicare.tbAdmPHICtable (PHICCode, PHICDescription) VALUES "
                                "('GSIS', 'Government employee')"));
    // The computation's clerk, and the charges a print built earlier for him.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID) VALUES ('1001', 'E1'), "
                                "('2001B', 'E1')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesByCategory (IDNum, UserID, Position, Amount) "
                                "VALUES ('1001', 'E1', 'A', 100), ('2001B', 'E1', 'C', 40)"));
    const auto rows = [this] {
        return rowTexts(db(), QStringLiteral("SELECT IDNum, isFiled, TrackingNumber FROM Medicare.tbMedPatient "
                                             "ORDER BY IDNum")) +
               rowTexts(db(), QStringLiteral("SELECT * FROM Medicare.tbMedMaternity")) +
               rowTexts(db(), QStringLiteral("SELECT IDNum, Kelmundo FROM Patient_Data.tbPatient")) +
               rowTexts(db(), QStringLiteral("SELECT IDNum, Kelmundo FROM Patient_Data.tbOutPatient")) +
               rowTexts(db(), QStringLiteral("SELECT IDNum, UserID, Position, Amount FROM "
                                             "Medicare.Medic_ChargesByCategory ORDER BY IDNum"));
    };
    db::Database &d = db();
    const struct {
        const char *what;
        const char *held;
        std::function<void()> write;
    } cases[] = {
        {"the filed mark", "1001", [&] { entry::writeFiledFlag(d, QStringLiteral("1001"), true); }},
        {"the filed mark of a direct filing", "900001D", [&] { entry::writeFiledFlag(d, QStringLiteral("900001D"), true); }},
        {"the tracking number", "1001",
         [&] { entry::storeTrackingNumber(d, QStringLiteral("1001"), QStringLiteral("TN-2024-0001")); }},
        {"the maternity record", "1001",
         [&] {
             RecordMark mark = entry::maternityMark(d, QStringLiteral("1001"));
             entry::saveMaternity(d, QStringLiteral("1001"), entry::MaternityForm{}, mark);
         }},
        {"the admitting membership type", "1001",
         [&] { entry::storeAdmittingType(d, QStringLiteral("1001"), QStringLiteral("GSIS")); }},
        {"the admitting membership type of a visit", "2001B",
         [&] { entry::storeAdmittingType(d, QStringLiteral("2001B"), QStringLiteral("GSIS")); }},
        // A print of the claim building them at once would find them built
        // twice over.
        {"the charges' work rows of the window's opening", "1001",
         [&] { entry::prepareWorkRows(d, QStringLiteral("1001")); }},
        {"the charges' work rows of a visit's window", "2001B",
         [&] { entry::prepareWorkRows(d, QStringLiteral("2001B")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = rows();
        EXPECT_EQ(toldWhileHeld(fresh(), d, QString::fromLatin1(c.held), c.write),
                  (QStringList{"waits", "over", "refused"}));
        EXPECT_EQ(rows(), before) << "nothing written";
    }
}

CLAIMSDESK_ON_BOTH_ENGINES(EntryClaimTurn);
