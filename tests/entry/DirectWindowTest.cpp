// The direct-filing window offscreen, on both engines: opened with "NEW"
// (its layout, its tabs and frames) and saved under a drawn key that a
// second print keeps; opened on a saved filing (the TB DOTS tab off, the
// exit question); the Claim Form 2 print's form type and values; the
// waiver's amount refused before anything is saved, then its viewer.
#include "entry/ui/DirectFiling.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/GridEntry.h"
#include "tests/entry/EntryWindowFixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace cd;

namespace {

class DirectWindow : public test::EntryWindow {
protected:
    frmDirect &direct(const QString &key) { return openedAs<frmDirect>(key); }
    QString header(const QString &key, const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(QLatin1String(column)),
                           {key})
            .toString();
    }
};

TEST_P(DirectWindow, ANewClaimOpensBlankAndSavesUnderADrawnKey)
{
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('57D')"));
    frmDirect &w = direct(QStringLiteral("NEW"));
    QStringList tabs;
    for (int i = 0; i < w.stMed->count(); ++i)
        tabs << w.stMed->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"&1. Member", "&2. Diagnosis", "&3. Charges", "&4. Doctors", "&5. TB DOTS",
                                 "&6. Waiver"}));
    EXPECT_EQ(w.stMed->currentIndex(), 0);
    EXPECT_TRUE(w.stMed->isTabEnabled(4)) << "a new claim shows its TB DOTS tab";
    EXPECT_EQ(w.txtPatInfo[0]->text(), QStringLiteral(" NEW"));
    EXPECT_EQ(w.txtPatInfo[1]->text(), QStringLiteral(" NEW"));
    EXPECT_EQ(w.dtpAdm->date(), QDate(2024, 3, 9));
    EXPECT_FALSE(ui::isShown(w.fraPrint));
    EXPECT_FALSE(ui::isShown(w.fraWaiver));
    EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optWaiver(0)"))->isChecked());
    EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optTBDotsNo"))->isChecked());
    EXPECT_EQ(w.geDx->rows(), 6);
    EXPECT_EQ(w.geDoctors->rows(), 11);
    EXPECT_EQ(w.geDoctors->textMatrix(10, 0), QStringLiteral("Anesthesiologist 4"));

    w.txtPatInfo[2]->setText(QStringLiteral("SANTOS"));
    named<QRadioButton>(w, QStringLiteral("optTBDotsYes"))->click();
    EXPECT_FALSE(w.stMed->isTabEnabled(4)) << "once chosen, the tab is off";
    w.cmdSave_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>()) << "Save closes without the question";
    EXPECT_EQ(w.IdNum(), QStringLiteral("58D"));
    EXPECT_EQ(header(QStringLiteral("58D"), "LastName"), QStringLiteral("SANTOS"));
    EXPECT_EQ(header(QStringLiteral("58D"), "isTBDotsPatient"), QStringLiteral("1"));

    // Opened again: the flag loaded, the tab off; closing after an edit asks.
    frmDirect &again = direct(QStringLiteral("58D"));
    EXPECT_EQ(again.txtPatInfo[2]->text(), QStringLiteral("SANTOS"));
    EXPECT_TRUE(named<QRadioButton>(again, QStringLiteral("optTBDotsYes"))->isChecked());
    EXPECT_FALSE(again.stMed->isTabEnabled(4));
    ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::No);
    again.close();
    ui.verify();
    EXPECT_TRUE(again.isLoaded());
    ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::Yes);
    again.cmdCancel_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>());
}

TEST_P(DirectWindow, ThePrintSavesOnceAndHandsTheFormTypeAndValues)
{
    frmDirect &w = direct(QStringLiteral("NEW"));
    w.txtPatInfo[2]->setText(QStringLiteral("REYES"));
    w.cmdPrintClaim_Click();
    EXPECT_TRUE(ui::isShown(w.fraPrint));
    named<QRadioButton>(w, QStringLiteral("OptPrint(0)"))->setChecked(true);
    named<QRadioButton>(w, QStringLiteral("optTBDotsYes"))->click();
    auto *dates = named<QListWidget>(w, QStringLiteral("lstTransDates"));
    for (const QDate &d : {QDate(2009, 1, 5), QDate(2009, 1, 12), QDate(2009, 1, 19)}) {
        named<ui::DatePicker>(w, QStringLiteral("dtTransaction"))->setValue(d);
        w.dtTransaction_Enter();
    }
    dates->item(1)->setCheckState(Qt::Checked);
    w.cmdDelete_Click();
    EXPECT_EQ(dates->count(), 2);
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take(),
              QStringList{"PrintClaimForm2(IDNum=1D, FormType=8, HideDoctor=false, PrePrinted=true, "
                          "TransDates=01/05 & 01/19/2009, PayTo=Pay to the Chief, "
                          "PayService=Service)"});
    EXPECT_TRUE(w.isSaved());
    EXPECT_EQ(header(QStringLiteral("1D"), "UpdateUserID"), QStringLiteral("E001"));
    // A second print keeps the key.
    w.cmdPrint_Click();
    EXPECT_EQ(navigator.take().size(), 1);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 1);
    w.close();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>()) << "closes without the question";
}

TEST_P(DirectWindow, TheWaiverChecksItsAmountFirstThenSavesAndShowsTheViewer)
{
    frmDirect &w = direct(QStringLiteral("NEW"));
    w.txtPatInfo[2]->setText(QStringLiteral("CRUZ"));
    w.cmdPrintClaim_Click();
    named<QPushButton>(w, QStringLiteral("cmdWaiver"))->click();
    EXPECT_TRUE(ui::isShown(w.fraWaiver));
    EXPECT_FALSE(ui::isShown(w.fraPrint));
    named<QRadioButton>(w, QStringLiteral("optWaiver(3)"))->click();
    EXPECT_FALSE(named<QWidget>(w, QStringLiteral("txtExaminations"))->isHidden());
    ui.expectMessage(QStringLiteral("amount is not a number"));
    w.cmdPrintWaiver_Click();
    ui.verify();
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0) << "nothing saved";

    named<QLineEdit>(w, QStringLiteral("txtAmount"))->setText(QStringLiteral("250.5"));
    named<QLineEdit>(w, QStringLiteral("txtORNumber"))->setText(QStringLiteral("OR-9"));
    w.cmdPrintWaiver_Click();
    ui.verify();
    const QStringList shown = navigator.take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("frmView3(WhatReport=14, ReportType=4, WaiverType=OPD"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("IdNum=1D"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("AmountVariousOR=250.5"))) << shown[0].toStdString();
    EXPECT_EQ(header(QStringLiteral("1D"), "LastName"), QStringLiteral("CRUZ"));
    EXPECT_FALSE(w.isSaved()) << "the waiver leaves the exit question";
    ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::Yes);
    w.close();
    ui.verify();
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(DirectWindow);
