// The cataract flag of a stored All Case Rates computation: both windows
// open it with the stored answer, whatever the place of its first case rate
// in the list, and a Save with nothing changed writes it back (the window
// holds Save until the clerk chooses the case rate shown, again). Choosing
// another first case rate, from the list or the lookup, sets the option by
// the new one's place: the seventh entry is the cataract's.
#include "tests/computation/ComputationFixtures.h"

#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;
using computation::CaseRateComputation;
using computation::ComputationWindow;

namespace {

class CataractFlag : public ComputationTest {
protected:
    int storedFlag(const char *id)
    {
        return db().scalar(QStringLiteral("SELECT isCataract FROM Medicare.tbMedActual WHERE IDNum = ?"),
                           {QString::fromLatin1(id)})
            .toInt();
    }
};

// The flags against the place: 0 on the seventh entry (the cataract case
// rate, "17"), 1 on another ("12").
struct Stored {
    const char *packageId;
    bool cataract;
};
const Stored kAgainstThePlace[] = {{"17", false}, {"12", true}};

} // namespace

TEST_P(CataractFlag, APlainSaveWritesTheStoredAnswerBack)
{
    const struct {
        ComputationWindow which;
        const char *id;
    } windows[] = {{ComputationWindow::InPatientACR, "1001"}, {ComputationWindow::OutPatientACR, "5001B"}};
    for (const auto &window : windows) {
        for (const Stored &stored : kAgainstThePlace) {
            SCOPED_TRACE(std::string(window.id) + " case rate " + stored.packageId);
            db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
            Saved s;
            s.packageId = stored.packageId;
            s.cataract = stored.cataract;
            saved(window.id, s);
            for (int save = 1; save <= 2; ++save) {
                auto w = open(window.id, window.which);
                ASSERT_FALSE(w->closeRequested);
                EXPECT_EQ(w->rows[0].packageId.text, QString::fromLatin1(stored.packageId));
                EXPECT_EQ(w->optCataract, stored.cataract ? 0 : 1) << "opened with the stored answer";
                // The case rate shown, chosen again, opens Save and leaves the answer.
                if (!w->enabled(QStringLiteral("cmdSave")))
                    w->cmbpackage_Click(0, w->rows[0].package.position);
                EXPECT_EQ(w->optCataract, stored.cataract ? 0 : 1) << "the same case rate chosen again";
                ASSERT_TRUE(w->enabled(QStringLiteral("cmdSave")));
                w->cmdSave_Click();
                ui_.verify();
                ASSERT_TRUE(w->SavedEntry());
                EXPECT_EQ(storedFlag(window.id), stored.cataract ? 1 : 0) << "save " << save;
            }
        }
    }
}

TEST_P(CataractFlag, AnotherFirstCaseRateIsAnsweredByItsPlace)
{
    for (const Stored &stored : kAgainstThePlace) {
        SCOPED_TRACE(stored.packageId);
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedActual"));
        Saved s;
        s.packageId = stored.packageId;
        s.cataract = stored.cataract;
        saved("1001", s);
        auto w = open();
        const auto place = [&w](const char *id) {
            return static_cast<int>(w->rows[0].packageId.list.indexOf(QString::fromLatin1(id)));
        };
        ASSERT_EQ(place("17"), 6);
        // From the list: another case rate, then the one stored.
        const char *other = stored.cataract ? "17" : "12";
        w->cmbpackage_Click(0, place(other));
        EXPECT_EQ(w->optCataract, stored.cataract ? 0 : 1) << "the place of " << other;
        w->cmbpackage_Click(0, place(stored.packageId));
        EXPECT_EQ(w->optCataract, stored.cataract ? 1 : 0) << "the place of the stored one, chosen again after another";
        w->cmdSave_Click();
        ui_.verify();
        ASSERT_TRUE(w->SavedEntry());
        EXPECT_EQ(storedFlag("1001"), stored.cataract ? 0 : 1);
    }

    // The lookup's pick (package text n is package n + 1) answers alike; the
    // one the row holds, picked again, leaves the clerk's answer.
    auto w = open();
    w->ComputePackage(0, QStringLiteral("16"));
    EXPECT_EQ(w->optCataract, 0);
    w->selectCataract(1);
    w->ComputePackage(0, QStringLiteral("16"));
    EXPECT_EQ(w->optCataract, 1) << "the clerk's No stays";
    w->ComputePackage(0, QStringLiteral("11"));
    EXPECT_EQ(w->optCataract, 1);
    w->ComputePackage(0, QStringLiteral("16"));
    EXPECT_EQ(w->optCataract, 0);
}

CLAIMSDESK_ON_BOTH_ENGINES(CataractFlag);
