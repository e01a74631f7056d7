// The direct-filing window offscreen, on both engines: opened with "NEW"
// (its layout, its tabs and frames), refused while it names no patient,
// and saved under a drawn key that a second print keeps; opened on a saved
// filing (the TB DOTS tab off, the exit question); from an admission and a
// visit, saved under their keys; the transmittal category at KSV (a new
// filing's "Employed") and the pay frames at ZORB; the Claim
// Form 2 print's form type and values; the waiver's amount refused before
// anything is saved, then its viewer; the grids, which check nothing and
// work out nothing but the charges' total; the member and employer
// look-ups and their focus; bad days and a failed write saving nothing.
#include "coding/ui/MedicalRecordsViewers.h"
#include "entry/DirectFiling.h"
#include "entry/ui/DirectFiling.h"
#include "tests/entry/WriteStops.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/GridEntry.h"
#include "tests/entry/EntryWindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace cd;

namespace {

// Fixture for the direct-filing window tests. Each test seeds rows, opens the window, drives its
// boxes and click handlers, then reads back the stored header row, the navigator's record or the
// window itself. An expected message or dialog is queued before the action that raises it, and
// ui.verify() follows that action.
class DirectWindow : public test::EntryWindow {
protected:
    void SetUp() override
    {
        test::EntryWindow::SetUp();
        // The two towns lie in different provinces, so a test can tell which zip code a province
        // came from: 4030 gives Laguna, 4217 gives Batangas.
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbZipCode (ZipCode, Town, Province) VALUES "
                                    "('4030', 'Los Baños', 'Laguna'), ('4217', 'Lipa', 'Batangas')"));
        // The eight-character DOC00123 is there for the grid test that types a long code key by
        // key; the short codes serve the look-ups and the pick list.
        db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES "
                                    "('D01', 'CRUZ', 'JOSE'), ('D02', 'REYES', 'ANA'), ('DOC00123', 'LIM', 'ROSA')"));
    }
    // Opens the window on a key, "NEW" standing for a filing not yet stored. The tests that follow
    // the keyboard focus use shown<frmDirect> instead.
    frmDirect &direct(const QString &key) { return openedAs<frmDirect>(key); }
    // Reads one column of a filing's stored header as text, so a number compares as "2" and a null
    // as an empty string. The column name is spliced into the statement because a name cannot be
    // bound; pass literals only. The key is bound.
    QString header(const QString &key, const char *column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = ?").arg(QLatin1String(column)),
                           {key})
            .toString();
    }
};

TEST_P(DirectWindow, ANewClaimOpensBlankAndSavesUnderADrawnKey)
{
    // A filing already stored makes the drawn key predictable: after 57D the save below must draw
    // 58D. Tests that start with the table empty get 1D.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('57D')"));
    frmDirect &w = direct(QStringLiteral("NEW"));
    QStringList tabs;
    for (int i = 0; i < w.stMed->count(); ++i)
        tabs << w.stMed->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"&1. Member", "&2. Diagnosis", "&3. Charges", "&4. Doctors", "&5. TB DOTS",
                                 "&6. Waiver"}));
    EXPECT_EQ(w.stMed->currentIndex(), 0);
    EXPECT_TRUE(w.stMed->isTabEnabled(4)) << "a new claim shows its TB DOTS tab";
    // The leading space is part of the placeholder both boxes carry until a key is drawn; the
    // refused save further down must leave it as it is.
    EXPECT_EQ(w.txtPatInfo[0]->text(), QStringLiteral(" NEW"));
    EXPECT_EQ(w.txtPatInfo[1]->text(), QStringLiteral(" NEW"));
    EXPECT_EQ(w.dtpAdm->date(), QDate(2024, 3, 9));
    EXPECT_FALSE(ui::isShown(w.fraPrint));
    EXPECT_FALSE(ui::isShown(w.fraWaiver));
    EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optWaiver(0)"))->isChecked());
    EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optTBDotsNo"))->isChecked());
    EXPECT_EQ(w.geDx->rows(), 6);
    // The count includes row 0, so eleven rows run from 0 to 10 and the last label is read from
    // row 10, column 0.
    EXPECT_EQ(w.geDoctors->rows(), 11);
    EXPECT_EQ(w.geDoctors->textMatrix(10, 0), QStringLiteral("Anesthesiologist 4"));
    EXPECT_EQ(w.geDx->colMaxLength(1), 100);
    EXPECT_TRUE(named<QRadioButton>(w, QStringLiteral("optOptions(0)"))->isChecked())
        << "the transmittal category opens on Employed";

    // Blank: Save refuses, naming the field; nothing is written or drawn.
    ui.expectMessage(QStringLiteral("The patient's Last Name is required; nothing was saved."));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_TRUE(w.isLoaded());
    // The one row is the seeded 57D, so a count still at 1 shows that the refused save added
    // nothing.
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 1);
    EXPECT_EQ(w.txtPatInfo[0]->text(), QStringLiteral(" NEW"));

    w.txtPatInfo[2]->setText(QStringLiteral("SANTOS"));
    // click() acts as a user does and sends clicked() as well as toggled(); setChecked() would
    // send only toggled().
    named<QRadioButton>(w, QStringLiteral("optTBDotsYes"))->click();
    EXPECT_FALSE(w.stMed->isTabEnabled(4)) << "once chosen, the tab is off";
    w.cmdSave_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>()) << "Save closes without the question";
    // The key is read from the window after it has closed, so the test relies on the object
    // outliving its unloading.
    EXPECT_EQ(w.IdNum(), QStringLiteral("58D"));
    EXPECT_EQ(header(QStringLiteral("58D"), "LastName"), QStringLiteral("SANTOS"));
    EXPECT_EQ(header(QStringLiteral("58D"), "isTBDotsPatient"), QStringLiteral("1"));

    // Opened again: the flag loaded, the tab off; closing after an edit asks.
    frmDirect &again = direct(QStringLiteral("58D"));
    EXPECT_EQ(again.txtPatInfo[2]->text(), QStringLiteral("SANTOS"));
    EXPECT_TRUE(named<QRadioButton>(again, QStringLiteral("optTBDotsYes"))->isChecked());
    EXPECT_FALSE(again.stMed->isTabEnabled(4));
    // Both ways out lead to the same question: close() answered No leaves the window loaded, and
    // the Cancel handler answered Yes then unloads it.
    ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::No);
    again.close();
    ui.verify();
    EXPECT_TRUE(again.isLoaded());
    ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::Yes);
    again.cmdCancel_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>());
}

// Follows a claim print from a blank filing: the first print saves and draws the key, the second
// reuses it, and the window then counts as saved and closes without asking.
TEST_P(DirectWindow, ThePrintSavesOnceAndHandsTheFormTypeAndValues)
{
    frmDirect &w = direct(QStringLiteral("NEW"));
    w.txtPatInfo[2]->setText(QStringLiteral("REYES"));
    // This handler only brings up the print frame with its choices; saving and printing happen in
    // cmdPrint_Click.
    w.cmdPrintClaim_Click();
    EXPECT_TRUE(ui::isShown(w.fraPrint));
    named<QRadioButton>(w, QStringLiteral("OptPrint(0)"))->setChecked(true);
    named<QRadioButton>(w, QStringLiteral("optTBDotsYes"))->click();
    auto *dates = named<QListWidget>(w, QStringLiteral("lstTransDates"));
    // Each pass puts a date in the picker and calls its Enter handler, which adds that date to the
    // list. The three dates fall in one year, which the printed text relies on.
    for (const QDate &d : {QDate(2009, 1, 5), QDate(2009, 1, 12), QDate(2009, 1, 19)}) {
        named<ui::DatePicker>(w, QStringLiteral("dtTransaction"))->setValue(d);
        w.dtTransaction_Enter();
    }
    // Delete takes out the checked entries. With the middle one of three checked, January 5 and 19
    // remain, and they print as "01/05 & 01/19/2009", the year written once at the end.
    dates->item(1)->setCheckState(Qt::Checked);
    w.cmdDelete_Click();
    EXPECT_EQ(dates->count(), 2);
    w.cmdPrint_Click();
    ui.verify();
    // The table was empty, hence key 1D. No pay choice was made in this test, so PayTo and
    // PayService show what the window sends by default.
    EXPECT_EQ(navigator.take(),
              QStringList{"PrintClaimForm2(IDNum=1D, FormType=8, HideDoctor=false, PrePrinted=true, "
                          "TransDates=01/05 & 01/19/2009, PayTo=Pay to the Chief, "
                          "PayService=Service)"});
    EXPECT_TRUE(w.isSaved());
    EXPECT_EQ(header(QStringLiteral("1D"), "UpdateUserID"), QStringLiteral("E001"));
    // A second print keeps the key.
    w.cmdPrint_Click();
    // The first take() emptied the navigator's record, so this count covers the second print
    // alone.
    EXPECT_EQ(navigator.take().size(), 1);
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 1);
    w.close();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>()) << "closes without the question";
}

// The waiver's amount is tried empty, as letters and with three decimals, each refused before the
// save, so the table stays empty. Only 250.5 gets through, and then the save comes first and the
// viewer opens on the drawn key.
TEST_P(DirectWindow, TheWaiverChecksItsAmountFirstThenSavesAndShowsTheViewer)
{
    frmDirect &w = direct(QStringLiteral("NEW"));
    w.txtPatInfo[2]->setText(QStringLiteral("CRUZ"));
    w.cmdPrintClaim_Click();
    // The waiver button swaps the frames: the print frame goes away as the waiver frame appears.
    named<QPushButton>(w, QStringLiteral("cmdWaiver"))->click();
    EXPECT_TRUE(ui::isShown(w.fraWaiver));
    EXPECT_FALSE(ui::isShown(w.fraPrint));
    // The fourth choice, index 3, brings up the examinations box, and the viewer is later asked
    // for ReportType=4.
    named<QRadioButton>(w, QStringLiteral("optWaiver(3)"))->click();
    EXPECT_FALSE(named<QWidget>(w, QStringLiteral("txtExaminations"))->isHidden());
    ui.expectMessage(entry::kWaiverAmountEmpty);
    w.cmdPrintWaiver_Click();
    ui.verify();
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0) << "nothing saved";
    named<QLineEdit>(w, QStringLiteral("txtAmount"))->setText(QStringLiteral("ABC"));
    ui.expectMessage(QStringLiteral("The waiver's Amount: \"ABC\" is not an amount; type digits with at most one "
                                    "decimal point, such as 1500.50. Nothing was saved."));
    w.cmdPrintWaiver_Click();
    ui.verify();
    // The amount must fit the centavo exactly: 250.505 is refused rather than rounded, while
    // 250.5, with a single decimal, is accepted below and passed on as typed.
    named<QLineEdit>(w, QStringLiteral("txtAmount"))->setText(QStringLiteral("250.505"));
    ui.expectMessage(QStringLiteral("The waiver's Amount: 250.505 has more than two decimals; an amount is kept to "
                                    "the centavo. Nothing was saved."));
    w.cmdPrintWaiver_Click();
    ui.verify();
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0) << "nothing saved";

    named<QLineEdit>(w, QStringLiteral("txtAmount"))->setText(QStringLiteral("250.5"));
    named<QLineEdit>(w, QStringLiteral("txtORNumber"))->setText(QStringLiteral("OR-9"));
    w.cmdPrintWaiver_Click();
    ui.verify();
    const QStringList shown = navigator.take();
    // An assertion that ends the test, since the lines below index the first entry and an empty
    // list would have none.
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

// A filing opened from an admission or a visit keeps that record's key, so no number is drawn. The
// admission has medical-record diagnoses and the visit has none, which shows both states of the
// diagnosis button.
TEST_P(DirectWindow, FromAnAdmissionOrAVisitItSavesUnderTheirKeys)
{
    admission(QStringLiteral("1001"));
    // The history and diagnosis rows go in before the window opens, as the button's state is
    // checked straight after. Their texts differ from "TYPED", so anything copied back into the
    // filing would show.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis, FinalDiagnosis) "
                                "VALUES ('1001', 'FEVER', 'Dengue fever')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatientDiagnosis (IDNum, DiagNum, ICDCode) "
                                "VALUES ('1001', 1, 'A90')"));
    frmDirect &w = direct(QStringLiteral("1001"));
    EXPECT_EQ(w.txtPatInfo[0]->text(), QStringLiteral("1001"));
    EXPECT_EQ(w.txtPatInfo[2]->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(w.txtMemNumber->text(), QStringLiteral("190501234567")) << "the member by the patient's SSS/GSIS number";
    EXPECT_FALSE(w.geCharges->rowLocked(1)) << "room and board is typed whatever the key";
    // Row 6 is the TOTAL row, worked out from the five categories above it, and so it is closed to
    // typing.
    EXPECT_TRUE(w.geCharges->rowLocked(6));

    // The medical records' diagnoses are only shown: nothing comes back.
    ASSERT_TRUE(w.cmdMedDiag->isEnabled());
    w.txtAdmDx->setText(QStringLiteral("TYPED"));
    // The check inside runs on the dialog itself: it must have been handed the admission's key.
    ui.expectDialog<frmDiagnosis>([](frmDiagnosis &d) { EXPECT_EQ(d.IdNum, QStringLiteral("1001")); });
    w.cmdMedDiag->click();
    ui.verify();
    EXPECT_EQ(w.txtAdmDx->text(), QStringLiteral("TYPED"));
    // Row 1 is where a first diagnosis would land, its description in column 1 and its code in
    // column 2; both stay empty after the dialog closes.
    EXPECT_TRUE(w.geDx->textMatrix(1, 1).isEmpty());
    EXPECT_TRUE(w.geDx->textMatrix(1, 2).isEmpty());

    w.cmdSave_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>());
    EXPECT_EQ(header(QStringLiteral("1001"), "LastName"), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(header(QStringLiteral("1001"), "AdmittingDiagnosis"), QStringLiteral("TYPED"));

    admission(QStringLiteral("2001B"));
    frmDirect &v = direct(QStringLiteral("2001B"));
    EXPECT_EQ(v.txtPatInfo[0]->text(), QStringLiteral("2001B"));
    EXPECT_FALSE(v.cmdMedDiag->isEnabled()) << "no diagnoses in the medical records";
    v.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(header(QStringLiteral("2001B"), "LastName"), QStringLiteral("DELA CRUZ"));
    // The two rows are 1001 and 2001B; a third would mean that a key had been drawn for one of
    // them.
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 2) << "no direct-filing key drawn";
}

TEST_P(DirectWindow, AtKsvTheCategoryFollowsTheMembershipTypeAndIsStored)
{
    globals().gSiteCode = QStringLiteral("KSV");
    // The stored member type "1" opens as SSS, the first entry of the list, so the stored number
    // is one more than the list's index. The stored "I" selects the third option.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, MemberType, TransMemberType) "
                                "VALUES ('9001D', '', 'REYES', '1', 'I')"));
    frmDirect &w = direct(QStringLiteral("9001D"));
    auto *label = named<QLabel>(w, QStringLiteral("lblMemNum"));
    auto *third = named<QRadioButton>(w, QStringLiteral("optOptions(2)"));
    EXPECT_EQ(label->text(), QStringLiteral("SSS #"));
    EXPECT_TRUE(ui::isShown(w.fraTrans));
    EXPECT_TRUE(third->isChecked()) << "the stored category";
    EXPECT_EQ(third->text(), QStringLiteral("Self Employed"));
    // Moving to GSIS renames the third option from Self Employed to Indigent without changing
    // which option is selected, so the save still writes "I".
    w.cmbType->setCurrentIndex(1);
    EXPECT_EQ(label->text(), QStringLiteral("GSIS #"));
    EXPECT_EQ(w.fraTrans->title(), QStringLiteral("GSIS - Transmittal Category"));
    EXPECT_EQ(third->text(), QStringLiteral("Indigent"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(header(QStringLiteral("9001D"), "TransMemberType"), QStringLiteral("I"));

    frmDirect &again = direct(QStringLiteral("9001D"));
    named<QRadioButton>(again, QStringLiteral("optOptions(1)"))->setChecked(true);
    again.cmdSave_Click();
    ui.verify();
    EXPECT_EQ(header(QStringLiteral("9001D"), "TransMemberType"), QStringLiteral("P"));

    // A new filing saved without touching the frame is an employed member's,
    // whatever its membership type.
    for (int type : {0, 1}) {
        // Both membership types are tried because the option captions depend on the type while the
        // default letter must not.
        frmDirect &blank = direct(QStringLiteral("NEW"));
        blank.cmbType->setCurrentIndex(type);
        blank.txtPatInfo[2]->setText(QStringLiteral("SANTOS"));
        blank.cmdSave_Click();
        ui.verify();
        EXPECT_EQ(header(blank.IdNum(), "TransMemberType"), QStringLiteral("E")) << type;
    }
}

TEST_P(DirectWindow, AtZorbThePayFramesShowAndTheirChoicesPrint)
{
    // The first site is the contrast, where both frames must stay hidden; the choices and the
    // print are tried only at ZORB.
    for (const char *site : {"GRIPAX", "ZORB"}) {
        globals().gSiteCode = QString::fromLatin1(site);
        frmDirect &w = direct(QStringLiteral("NEW"));
        const bool zorb = QLatin1String(site) == QLatin1String("ZORB");
        for (const char *frame : {"ZORB(0)", "ZORB(1)"})
            EXPECT_EQ(ui::isShown(named<QGroupBox>(w, QString::fromLatin1(frame))), zorb) << site << frame;
        if (!zorb) {
            // Unloads the first site's window without going through the exit question, so the next
            // pass opens a fresh one under the other site code.
            ui::unloadAll();
            continue;
        }
        w.txtPatInfo[2]->setText(QStringLiteral("REYES"));
        named<QRadioButton>(w, QStringLiteral("optPS(0)"))->setChecked(true);
        named<QRadioButton>(w, QStringLiteral("optDC(0)"))->setChecked(true);
        w.cmdPrintClaim_Click();
        w.cmdPrint_Click();
        ui.verify();
        const QStringList printed = navigator.take();
        ASSERT_EQ(printed.size(), 1);
        // The closing parenthesis belongs to the check: PayService is the last value, so this pins
        // it to exactly "Pay" and not to a longer text that starts the same way.
        EXPECT_TRUE(printed[0].contains(QStringLiteral("PayTo=Pay to the Doctor, PayService=Pay)"))) << printed[0].toStdString();
    }
}

// Both automatic-compute settings are switched on and a case rate for A90 is stored, so a grid
// that looked up a code or worked out an amount would have what it needs to show it.
TEST_P(DirectWindow, TheGridsCheckNothingAndWorkOutOnlyTheChargesTotal)
{
    Globals &g = globals();
    g.gSiteCode = QStringLiteral("WQT");
    g.settings.isAllowEntryAutomaticCompute = true;
    g.settings.isAllowDirectAutomaticCompute = true;
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) "
                                "VALUES ('A90', 'Dengue fever', '12')"));
    frmDirect &w = direct(QStringLiteral("NEW"));

    // A code typed is neither described nor rewritten, on Enter or leaving.
    gridEnter(w.geDx, 2, 2, QStringLiteral("a90"));
    // The second way out of a cell, leaving it without Enter. The signal carries no position, so
    // the current row is set first.
    w.geDx->setRow(3);
    w.geDx->setTextMatrix(3, 2, QStringLiteral("a90"));
    emit w.geDx->validateCell();
    for (int r : {2, 3}) {
        EXPECT_TRUE(w.geDx->textMatrix(r, 1).isEmpty()) << r;
        EXPECT_EQ(w.geDx->textMatrix(r, 2), QStringLiteral("a90")) << r;
    }

    // The patient claim stays as typed; the TOTAL row sums the five
    // categories, the purchases outside counted at WQT with Cash Meds. too.
    w.optPTBYes->setChecked(true);
    w.chkCashMeds->setChecked(true);
    // Rows are the five categories, columns the three amounts. The total adds down each column
    // with blanks as nothing: 1000 + 200 gives 1200.00, 600 + 100 gives 700.00, and 50 alone gives
    // 50.00.
    const char *typed[][3] = {{"1000", "600", "50"}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"200", "100", ""}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c)
            w.geCharges->setTextMatrix(r, c, QString::fromLatin1(typed[r - 1][c - 1]));
    // Sent by hand once all the cells are filled, so the totals below are read after a change
    // signal that had the complete grid to work from.
    emit w.geCharges->cellChanged();
    // Taking 600 from 1000 would give 400; the typed 50 staying shows that this column is not
    // derived from the other two.
    EXPECT_EQ(w.geCharges->textMatrix(1, 3), QStringLiteral("50"));
    EXPECT_EQ(w.geCharges->textMatrix(6, 1), QStringLiteral("1200.00"));
    EXPECT_EQ(w.geCharges->textMatrix(6, 2), QStringLiteral("700.00"));
    EXPECT_EQ(w.geCharges->textMatrix(6, 3), QStringLiteral("50.00"));

    // Doctors by code; Enter in an amount works out nothing, at JOX neither.
    std::vector<PickRequest> asked;
    std::optional<QString> answer;
    // Stands in for the doctor list. It records each request and returns whatever answer holds at
    // that moment; both are captured by reference, so later assignments change the next reply. An
    // empty answer means the list was closed with nothing chosen.
    g.gDoctorList->Picker = [&](const PickRequest &r) {
        asked.push_back(r);
        return answer;
    };
    gridEnter(w.geDoctors, 2, 1, QStringLiteral("D01"));
    EXPECT_EQ(w.geDoctors->textMatrix(2, 2), QStringLiteral("CRUZ, JOSE"));
    EXPECT_TRUE(asked.empty());
    // A code is typed whole, as long as the other windows take it.
    w.geDoctors->setRow(3);
    w.geDoctors->setCol(1);
    // Typed key by key, so any length limit in the cell editor would cut the code short; all eight
    // characters must arrive for the name to be found.
    QTest::keyClicks(w.geDoctors, QStringLiteral("DOC00123"));
    QTest::keyClick(w.geDoctors, Qt::Key_Return);
    EXPECT_EQ(w.geDoctors->textMatrix(3, 1), QStringLiteral("DOC00123"));
    EXPECT_EQ(w.geDoctors->textMatrix(3, 2), QStringLiteral("LIM, ROSA"));
    EXPECT_TRUE(asked.empty());
    named<QRadioButton>(w, QStringLiteral("optCase(0)"))->setChecked(true);
    w.txtDays->setText(QStringLiteral("3"));
    gridEnter(w.geDoctors, 2, 3, QStringLiteral("2500"));
    // A case choice, three days and an amount of 2500 are all in place, yet the next column stays
    // empty: nothing is derived from them.
    EXPECT_TRUE(w.geDoctors->textMatrix(2, 4).isEmpty());
    // The site is switched while the window is open, so the next two entries run under JOX. Even
    // "abc" in an amount column must pass without a message.
    g.gSiteCode = QStringLiteral("JOX");
    gridEnter(w.geDoctors, 2, 4, QStringLiteral("1000"));
    gridEnter(w.geDoctors, 2, 5, QStringLiteral("abc"));
    EXPECT_EQ(w.geDoctors->textMatrix(2, 3), QStringLiteral("2500"));
    EXPECT_TRUE(ui.messages().isEmpty()) << "no amount is checked";

    // A code that names no doctor opens the list filtered by it.
    answer = QStringLiteral("D02");
    // The unknown code goes to the list as its filter, and the doctor picked there replaces it:
    // "zz" becomes D02 with the name filled in.
    gridEnter(w.geDoctors, 4, 1, QStringLiteral("zz"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.back().criteria, QStringLiteral("zz"));
    EXPECT_EQ(w.geDoctors->textMatrix(4, 1), QStringLiteral("D02"));
    EXPECT_EQ(w.geDoctors->textMatrix(4, 2), QStringLiteral("REYES, ANA"));
    // Leaving one with the list closed unchosen keeps it, on its code cell.
    answer.reset();
    w.geDoctors->setRow(6);
    w.geDoctors->setCol(1);
    w.geDoctors->setTextMatrix(6, 1, QStringLiteral("QQ"));
    // The list opens with QQ as its filter and returns nothing, so the typed code must survive and
    // the cursor must stay on row 6, column 1.
    emit w.geDoctors->validateCell();
    EXPECT_EQ(asked.back().criteria, QStringLiteral("QQ"));
    EXPECT_EQ(w.geDoctors->textMatrix(6, 1), QStringLiteral("QQ"));
    EXPECT_EQ(w.geDoctors->row(), 6);
    EXPECT_EQ(w.geDoctors->col(), 1);
    // The look-up button on a filled code asks the whole list.
    answer = QStringLiteral("D01");
    w.geDoctors->setRow(4);
    emit w.geDoctors->lookupRequest();
    // Row 4 already holds D02, but the button does not pass it on as a filter; the criteria must
    // be empty so that the whole list is offered.
    EXPECT_EQ(asked.back().criteria, QString());
    EXPECT_EQ(w.geDoctors->textMatrix(4, 2), QStringLiteral("CRUZ, JOSE"));
    // Enter on an emptied code clears the row, hidden date included.
    w.geDoctors->setTextMatrix(2, 7, QStringLiteral("03/02/2024"));
    gridEnter(w.geDoctors, 2, 1, QString());
    // Column 7 holds the hidden date; left behind, it would stay with a row that no longer names a
    // doctor.
    for (int c = 1; c <= 7; ++c)
        EXPECT_TRUE(w.geDoctors->textMatrix(2, c).isEmpty()) << c;
    EXPECT_EQ(w.geDoctors->col(), 1);
}

// Walks the look-ups in the order a user meets them, each step starting from what the last one
// left in the boxes, so the steps cannot be reordered freely. The window is really shown, as the
// focus is checked throughout.
TEST_P(DirectWindow, TheMemberAndEmployerLookUpsAndWhereTheFocusGoes)
{
    // The member's zip code lies in Batangas while the patient's will be typed as Laguna, so the
    // province shown tells whose address filled the member boxes.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, ZipCode, EmployerNum) "
                                "VALUES ('190501234567', 'DELA CRUZ', 'JUAN', '4217', 'E-77')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) "
                                "VALUES ('E-77', 'RICE MILL INC.', 'BAY, LAGUNA'), ('E-12', 'BAY GARMENTS CO.', 'BAY')"));
    frmDirect &w = shown<frmDirect>(QStringLiteral("NEW"));
    auto *label = named<QLabel>(w, QStringLiteral("lblMemNum"));
    EXPECT_EQ(label->text(), QStringLiteral("SSS #")) << "the first type is chosen as the window opens";
    w.cmbType->setCurrentIndex(1);
    EXPECT_EQ(label->text(), QStringLiteral("GSIS #"));

    // The patient's province follows the zip code's look-up, not its typing.
    w.txtPatInfo[5]->setFocus();
    // Typing alone must leave the province empty; only the Enter below runs the look-up.
    retype(w.txtPatInfo[5], QStringLiteral("4030"));
    EXPECT_TRUE(w.txtPatInfo[6]->text().isEmpty());
    enter(w.txtPatInfo[5]);
    EXPECT_EQ(w.txtPatInfo[6]->text(), QStringLiteral("Laguna"));
    EXPECT_EQ(focused(), w.txtPatInfo[7]) << "past the zip list's button";
    w.txtPatInfo[2]->setText(QStringLiteral("SANTOS"));
    w.txtPatInfo[8]->setText(QStringLiteral("LEA"));

    // Self fills the empty member boxes from the patient's; a member number
    // not found then empties nothing, and the focus goes to the birth date.
    w.txtMember[7]->setText(QStringLiteral("ANA"));
    w.optRel[0]->click();
    EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("SANTOS"));
    EXPECT_EQ(w.txtMember[7]->text(), QStringLiteral("ANA")) << "a name already there stays";
    EXPECT_EQ(w.txtMember[3]->text(), QStringLiteral("4030"));
    EXPECT_EQ(w.txtMember[4]->text(), QStringLiteral("Laguna"));
    // No member has this number. Under Self the copied boxes stay; the same kind of miss under
    // Spouse, further down, empties them.
    enterTyped(w.txtMemNumber, QStringLiteral("1905"));
    EXPECT_EQ(focused(), named<QWidget>(w, QStringLiteral("dtpBday")));
    EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("SANTOS"));
    // Spouse copies and empties nothing itself; a number not found then
    // empties the member's names and address.
    w.optRel[1]->click();
    EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("SANTOS"));
    enterTyped(w.txtMemNumber, QStringLiteral("1906"));
    // These are the member's own boxes. Indexes 5 and 6 are left out because they hold the
    // employer's name and address.
    for (int i : {0, 1, 2, 3, 4, 7, 8})
        EXPECT_TRUE(w.txtMember[static_cast<size_t>(i)]->text().isEmpty()) << i;

    // Found: the member, his zip code's province and employer; on to the
    // employer number, which the employer list's button hands back once.
    enterTyped(w.txtMemNumber, QStringLiteral("190501234567"));
    EXPECT_EQ(w.txtMember[0]->text(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(w.txtMember[4]->text(), QStringLiteral("Batangas"));
    EXPECT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-77"));
    EXPECT_EQ(w.txtMember[6]->text(), QStringLiteral("BAY, LAGUNA"));
    EXPECT_EQ(focused(), w.txtEmplrNumber);
    // The found member leaves a one-time flag that sends the focus from the list's button back to
    // the employer number. The second attempt, with the flag used up, must stay on the button.
    w.cmdEmployerList->setFocus();
    EXPECT_EQ(focused(), w.txtEmplrNumber);
    w.cmdEmployerList->setFocus();
    EXPECT_EQ(focused(), w.cmdEmployerList) << "the flag is cleared on use";

    // The employer number comes in upper case; found: on to the address;
    // not found: name and address emptied, on to the name.
    enterTyped(w.txtEmplrNumber, QStringLiteral("e-12"));
    EXPECT_EQ(w.txtEmplrNumber->text(), QStringLiteral("E-12"));
    EXPECT_EQ(w.txtMember[5]->text(), QStringLiteral("BAY GARMENTS CO."));
    EXPECT_EQ(focused(), w.txtMember[6]);
    enterTyped(w.txtEmplrNumber, QStringLiteral("E-99"));
    EXPECT_TRUE(w.txtMember[5]->text().isEmpty() && w.txtMember[6]->text().isEmpty());
    EXPECT_EQ(focused(), w.txtMember[5]);

    // The member's zip code: typing leaves the province, Enter looks it up
    // and goes on to the employer number; Enter in the address, to the
    // diagnoses.
    w.txtMember[3]->setFocus();
    retype(w.txtMember[3], QStringLiteral("4030"));
    // Still the province of the member found earlier, although the box now reads 4030; Enter then
    // changes it to Laguna.
    EXPECT_EQ(w.txtMember[4]->text(), QStringLiteral("Batangas"));
    enter(w.txtMember[3]);
    EXPECT_EQ(w.txtMember[4]->text(), QStringLiteral("Laguna"));
    EXPECT_EQ(focused(), w.txtEmplrNumber);
    w.txtMember[6]->setFocus();
    enter(w.txtMember[6]);
    EXPECT_EQ(w.stMed->currentIndex(), 1);
    ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::Yes);
    w.close();
    ui.verify();
}

// The waiver tab leaves the four pages off; the first tab chosen after the
// opening moves no focus, later ones do.
TEST_P(DirectWindow, NoCaptionShowsWithoutTheBoxItNames)
{
    frmDirect &w = direct(QStringLiteral("NEW"));
    QStringList hidden;
    // Captions are tied to their boxes through the label's buddy, so a label without one is passed
    // over. isHidden() reports a widget's own hidden state, so the comparison holds even for boxes
    // on a tab that is not showing.
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (!label->buddy())
            continue;
        EXPECT_EQ(label->isHidden(), label->buddy()->isHidden()) << label->text().toStdString();
        if (label->isHidden())
            hidden << label->text();
    }
    // Three captions are looked for by name, so the test cannot pass merely because nothing was
    // hidden.
    for (const QString &caption : {QStringLiteral("Birth Date"), QStringLiteral("Relative Values Scale"),
                                  QStringLiteral("Illness Code")})
        EXPECT_TRUE(hidden.contains(caption)) << caption.toStdString();
}

TEST_P(DirectWindow, TheTabsPagesAndFocus)
{
    frmDirect &w = shown<frmDirect>(QStringLiteral("NEW"));
    w.txtPatInfo[2]->setFocus();
    // The waiver tab has to be the first one chosen here: that first change leaves the focus in
    // the last-name box, and the changes after it move the focus to their own page.
    w.stMed->setCurrentIndex(5);
    for (QWidget *page : w.frmMain)
        EXPECT_FALSE(ui::isOwnEnabled(page)) << page->objectName().toStdString();
    EXPECT_EQ(focused(), w.txtPatInfo[2]);
    w.stMed->setCurrentIndex(1);
    EXPECT_TRUE(ui::isOwnEnabled(w.frmMain[1]));
    EXPECT_EQ(focused(), w.txtAdmDx);
    w.stMed->setCurrentIndex(3);
    EXPECT_EQ(focused(), w.geDoctors);
    ui.expectMessage(QStringLiteral("Are you sure to exit?"), ui::Answer::Yes);
    w.close();
    ui.verify();
}

// Tries two failures, one found by checking the entry and one raised in the middle of writing,
// then saves the same window successfully to show that neither left anything behind.
TEST_P(DirectWindow, BadDaysOrAFailedWriteSaveNothingAndKeepTheEntries)
{
    // Lets the days box be edited, so that the typed 2.5 is the value the save has to judge.
    globals().settings.IsAllowEditPatientDays = true;
    frmDirect &w = direct(QStringLiteral("NEW"));
    w.txtPatInfo[2]->setText(QStringLiteral("CRUZ"));
    w.txtDays->setText(QStringLiteral("2.5"));
    ui.expectMessage(QStringLiteral("must be a whole number"));
    w.cmdSave_Click();
    ui.verify();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
    EXPECT_EQ(w.txtPatInfo[0]->text(), QStringLiteral(" NEW")) << "no key kept from a save undone";
    EXPECT_EQ(w.txtPatInfo[2]->text(), QStringLiteral("CRUZ"));

    w.txtDays->setText(QStringLiteral("2"));
    {
        // Makes a write to the claim table fail. The header table must still be empty afterwards,
        // so the header and the claim have to be saved together or not at all.
        test::WriteStops stops(globals().db(), {QStringLiteral("Medicare.tbMedClaim")});
        stops.stopAt(1);
        ui.expectMessage(QStringLiteral("stopped here"));
        w.cmdSave_Click();
        ui.verify();
        // Turns the stop off again before the block ends, so the last save can go through.
        stops.stopAt(0);
    }
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(count(QStringLiteral("Medicare.tbMedPatient")), 0);
    EXPECT_EQ(w.txtPatInfo[2]->text(), QStringLiteral("CRUZ"));

    w.cmdSave_Click();
    ui.verify();
    EXPECT_FALSE(ui::isInstantiated<frmDirect>());
    EXPECT_EQ(header(QStringLiteral("1D"), "LastName"), QStringLiteral("CRUZ")) << "the number given back is drawn again";
    EXPECT_EQ(header(QStringLiteral("1D"), "PatientDays"), QStringLiteral("2"));
}

// A new filing printed with the stay's dates typed and the days box left
// empty: its first save stores the days between the dates and the box shows
// them; the next print, the hospital claim changed alone, keeps them.
TEST_P(DirectWindow, ANewFilingsDaysFollowTheDatesTypedFromItsFirstSave)
{
    globals().settings.IsAllowEditPatientDays = true;
    frmDirect &w = direct(QStringLiteral("NEW"));
    w.txtPatInfo[2]->setText(QStringLiteral("CRUZ"));
    w.dtpAdm->setValue(QDate(2023, 12, 10));
    w.dtpDcr->setValue(QDate(2023, 12, 14));
    // Setting the two dates does not fill the days box by itself; the test depends on the box
    // being empty when the first print saves.
    ASSERT_EQ(w.txtDays->text(), QString());
    w.cmdPrintClaim_Click();
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take().size(), 1);
    // December 10 to 14 counts as four days: the difference between the dates, not the five
    // calendar days touched.
    EXPECT_EQ(header(QStringLiteral("1D"), "PatientDays"), QStringLiteral("4"));
    EXPECT_EQ(w.txtDays->text(), QStringLiteral("4"));
    // Changes only the hospital claim between the prints, so the second save runs with the box
    // already showing 4 and must store the same number again.
    w.geCharges->setTextMatrix(1, 2, QStringLiteral("900.00"));
    w.cmdPrint_Click();
    ui.verify();
    EXPECT_EQ(navigator.take().size(), 1);
    EXPECT_EQ(header(QStringLiteral("1D"), "PatientDays"), QStringLiteral("4"));
}

} // namespace

// Parameterised tests run only once they are instantiated; this line gives every test above its
// run on each of the two engines.
CLAIMSDESK_ON_BOTH_ENGINES(DirectWindow);
