// The New schedule's entry window offscreen, on both engines, beside the
// All Case Rates one: the shared window laid out and opened by its column.
#include "common/Globals.h"
#include "entry/ui/EntryACR.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridEntry.h"
#include "tests/entry/EntryWindowFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace cd;
using namespace cd::test;

namespace {

TEST_P(EntryWindow, EachColumnLaysOutAndOpensTheSharedWindow)
{
    admission(QStringLiteral("1001"));
    // A work row left from an earlier reading of the claim's charges.
    const auto staleRows = [this] {
        return value(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_ChargesByCategory WHERE Position = '9'"))
            .toInt();
    };
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_ChargesByCategory (IDNum, UserID, Position, Amount) "
                                "VALUES ('1001', 'E001', '9', 1)"));
    {
        SCOPED_TRACE("All Case Rates");
        frmEntryACR &w = opened(QStringLiteral("1001"));
        EXPECT_EQ(w.stMed->count(), 6);
        EXPECT_EQ(w.geDx->cols(), 9);
        EXPECT_TRUE(ui::isShown(w.cmbpackage[1]) && ui::isShown(w.geDx2) && ui::isShown(w.txtPatInfo[10]));
        EXPECT_EQ(named<QLabel>(w, QStringLiteral("lblCaseRate(0)"))->text(), QStringLiteral("1st Case Rate"));
        EXPECT_EQ(staleRows(), 1) << "the window reads no work rows of its own";
        ui::unloadAll();
    }
    SCOPED_TRACE("New schedule");
    frmEntry &w = openedAs<frmEntry>(QStringLiteral("1001"));
    EXPECT_EQ(w.objectName(), QStringLiteral("frmEntry"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Medicare Data Entry"));
    ASSERT_EQ(w.stMed->count(), 5);
    EXPECT_EQ(w.stMed->tabText(3), QStringLiteral("&4. Doctors"));
    EXPECT_EQ(w.stMed->tabText(4), QStringLiteral("Package Details"));
    EXPECT_EQ(w.geDx->cols(), 3);
    EXPECT_EQ(w.geDx->textMatrix(25, 0), QStringLiteral("25"));
    EXPECT_EQ(w.geCharges->textMatrix(1, 0), QStringLiteral("a. Room and Board"));
    EXPECT_EQ(w.geDoctors->textMatrix(16, 0), QStringLiteral("Anesthesiologist 4"));
    // One package list, "Case Rate"; no patient number, PBEF, case-rate
    // codes, second case rate, special considerations or consent.
    EXPECT_TRUE(ui::isShown(w.cmbpackage[0]));
    EXPECT_EQ(named<QLabel>(w, QStringLiteral("lblCaseRate(0)"))->text(), QStringLiteral("Case Rate"));
    for (const char *name : {"cmbpackage(1)", "cmbPackageID(0)", "txtPatInfo(10)", "fraPBEF", "fraICDRVS", "fraDx2",
                             "fraReferred", "chkMaternity"})
        EXPECT_FALSE(ui::isShown(named<QWidget>(w, QString::fromLatin1(name)))) << name;
    for (const char *name : {"fraSpecial", "fraConsent"})
        EXPECT_FALSE(w.stMed->isAncestorOf(named<QWidget>(w, QString::fromLatin1(name)))) << name;
    // The claim's work rows made afresh.
    EXPECT_EQ(staleRows(), 0);
    EXPECT_EQ(w.txtPatInfo[2]->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(w.txtDays->text(), QStringLiteral("4"));
    EXPECT_TRUE(w.isEntryValid());
    EXPECT_FALSE(w.isSaved());
}

} // namespace

