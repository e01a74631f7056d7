// The days of the case-rate computation take digits as keys; text pasted
// into the box, or handed to the computation otherwise, is taken as those
// keys would leave it: no sign, no point, no exponent, so that no share
// is worked out from days the box could not hold.
#include "computation/ui/MedComputationACR.h"
#include "tests/computation/ComputationFixtures.h"
#include "tests/support/WidgetFinder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

class PastedDays : public ComputationTest {
protected:
    void SetUp() override
    {
        ComputationTest::SetUp();
        // Room and board of case A: 1,100.00 a day, up to the charge (5,000.00).
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, "
                                    "Drugs, Others) VALUES (?, '1', 'O', 1100, 400, 750)"),
                     {QDateTime(QDate(2023, 1, 1), QTime(0, 0))});
    }
    void TearDown() override
    {
        ui::unloadAll();
        ComputationTest::TearDown();
    }
};

const struct {
    const char *pasted;
    const char *days;
    const char *roomShare; // of case A
} kPasted[] = {{"-3", "3", "3300.00"},
               {"1e2", "12", "5000.00"},
               {"2.5", "25", "5000.00"},
               {"7 days", "7", "5000.00"},
               {"+2", "2", "2200.00"}};

// The computation's days and the shares it works out from them: those of
// the days as the keys would leave them.
TEST_P(PastedDays, TheComputationTakesTheDaysAsTheKeysWouldLeaveThem)
{
    // Case A, and a case rate above the charges, so that the room's share
    // stays as the days leave it.
    const auto computed = [this](const char *days) {
        auto w = open();
        w->selectCaseType(computation::CaseTypeOption::A);
        w->ComputePackage(0, QStringLiteral("15"));
        w->setDays(QString::fromLatin1(days));
        return w;
    };
    for (const auto &c : kPasted) {
        SCOPED_TRACE(c.pasted);
        const auto typed = computed(c.days);
        const auto pasted = computed(c.pasted);
        EXPECT_EQ(pasted->txtDays, QString::fromLatin1(c.days));
        EXPECT_EQ(pasted->geCompute.text(1, 2), QString::fromLatin1(c.roomShare));
        for (int col : {2, 3})
            EXPECT_EQ(column(pasted->geCompute, col), column(typed->geCompute, col)) << "column " << col;
    }
}

// Pasted into the window's box, the text shows as the keys would leave it,
// and the computation holds the same.
TEST_P(PastedDays, TheBoxShowsPastedDaysAsTheKeysWouldLeaveThem)
{
    auto &w = ui::instance<frmMedComputationACR>();
    w.IdNum = QStringLiteral("1001");
    w.load();
    auto *days = child<QLineEdit>(&w, QStringLiteral("txtDays"));
    for (const auto &c : kPasted) {
        SCOPED_TRACE(c.pasted);
        days->setFocus();
        days->clear();
        QTest::keyClicks(days, QString::fromLatin1(c.pasted));
        const QStringList typed = column(w.core()->geCompute, 2);
        EXPECT_EQ(days->text(), QString::fromLatin1(c.days)) << "typed";
        days->selectAll();
        days->del();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        days->paste();
        EXPECT_EQ(days->text(), QString::fromLatin1(c.days));
        EXPECT_EQ(w.core()->txtDays, QString::fromLatin1(c.days));
        EXPECT_EQ(column(w.core()->geCompute, 2), typed);
    }
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PastedDays);
