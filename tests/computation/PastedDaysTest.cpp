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
#include <iostream>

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
               {"+4", "4", "4400.00"}};

// The computation's days and the shares it works out from them: those of
// the days as the keys would leave them.
TEST_P(PastedDays, TheComputationTakesTheDaysAsTheKeysWouldLeaveThem)
{
    for (const auto &c : kPasted) {
        SCOPED_TRACE(c.pasted);
        auto typed = open();
        typed->caseType = computation::CaseTypeOption::A;
        typed->setDays(QString::fromLatin1(c.days));
        auto pasted = open();
        pasted->caseType = computation::CaseTypeOption::A;
        pasted->setDays(QString::fromLatin1(c.pasted));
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

// TEMPORARY: what a save does with the share of negative days.
TEST_P(PastedDays, MeasureNegativeDaysSave)
{
    auto w = open();
    w->caseType = computation::CaseTypeOption::A;
    w->txtDays = QStringLiteral("-3");
    w->ApplyCaseType(true);
    std::cerr << "MEASURE shares: " << column(w->geCompute, 2).join(u'|').toStdString() << " / "
              << column(w->geCompute, 3).join(u'|').toStdString() << std::endl;
    w->ComputePackage(0, QStringLiteral("11"));
    std::cerr << "MEASURE after case rate: " << column(w->geCompute, 2).join(u'|').toStdString() << std::endl;
    ui_.expectMessage(QString());
    w->cmdSave_Click();
    std::cerr << "MEASURE saved: " << w->SavedEntry() << " stored "
              << globals().db().scalar(QStringLiteral("SELECT MedRoomBoard FROM Medicare.tbMedActual WHERE IDNum = '1001'")).toString().toStdString()
              << std::endl;
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(PastedDays);
