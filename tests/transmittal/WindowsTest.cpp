#include "platform/report/Report.h"
#include "printing/ViewerInputs.h"
#include "printing/ViewerRules.h"
#include "tests/support/HeldClaim.h"
#include "tests/support/ReportBands.h"
#include "tests/transmittal/TransmittalFixture.h"
#include "transmittal/ByBatch.h"
#include "transmittal/Generation.h"
#include "transmittal/Staging.h"
#include "transmittal/TBDots.h"
#include "transmittal/ui/ForTransmittalWindow.h"
#include "transmittal/ui/TBDotsWindow.h"
#include "transmittal/ui/TransmittalByBatchWindow.h"
#include "transmittal/ui/TransmittalListWindow.h"
#include "transmittal/ui/TransmittalReportWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <optional>

// The transmittal windows offscreen: what the clerk does and sees, with the
// report viewers and the claim XML window recorded instead of shown.

using namespace cd;
using namespace cd::transmittal;

namespace {

const QDate kDay(2024, 5, 31);
const QString kClose = QStringLiteral("Are sure to close Transmittal Report windows?");

class WindowsTest : public test::TransmittalTest {
protected:
    void SetUp() override
    {
        TransmittalTest::SetUp();
        if (IsSkipped())
            return;
        neighbourClaim();
    }
    // A claim under the case rates with a package of the medical case type.
    void addReady(const QString &id, const QString &lastName = QStringLiteral("DELA CRUZ"))
    {
        addClaim({.idNum = id, .lastName = lastName, .packageId = QStringLiteral("8")});
    }

    frmTransmittalReport &report()
    {
        auto &w = ui::loaded<frmTransmittalReport>();
        w.dpTransDate->setValue(kDay);
        return w;
    }

    void typeAndAdd(frmTransmittalReport &w, const QString &id)
    {
        w.txtAdmNum->setText(id);
        w.cmdAdd_Click();
    }

    int staged() { return count(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpTransmittal")); }
    int logged(const QString &remarks)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks = ?"), {remarks});
    }

    // The window, shown, waits for another workstation meanwhile holding what
    // `act` writes: its wait label says so while the window paints, then
    // the refusal comes in the clerk's words and the label is hidden again.
    void waitsAndIsRefused(QWidget &window, QWidget *other, const std::function<void()> &act)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        globals().db().setLockWait(test::kShortLockWait);
        auto *wait = test::child<QLabel>(&window, QStringLiteral("lblWait"));
        const test::PaintedTexts shown(wait);
        const test::PaintsWhileWaiting painting(wait, other);
        ui_.expectMessage(test::heldClaimRefusal(engine())).withTitle(QStringLiteral("MESSAGE"));
        act();
        ui_.verify();
        EXPECT_FALSE(shown.texts.isEmpty());
        for (const QString &painted : shown.texts)
            EXPECT_EQ(painted, QStringLiteral("Waiting for the save at another workstation to end..."));
        EXPECT_GT(painting.during, 0);
        EXPECT_FALSE(wait->isVisible());
    }

    // The report a viewer was asked to show, rendered from the database as
    // it stands while the viewer is open.
    report::Document rendered(const nav::WindowRequest &request, nav::Viewer viewer)
    {
        nav::ViewerInputs inputs;
        for (const nav::Input &i : request.inputs)
            inputs.set(i.name, i.value);
        const printing::ViewerRules &rules = printing::viewerRules(viewer);
        rules.inputs().clear();
        rules.inputs().apply(inputs);
        printing::ViewerLoad load(rules.inputs(), db());
        printing::loadReport(rules.catalogue(), load);
        return load.report->render();
    }

    // The letter a viewer was last asked to show.
    struct PrintedLetter {
        QString number;      // the letter's transmittal number
        QStringList rows;    // "claim number" as the letter lists them
        QStringList carried; // "claim number" as the claims carry them meanwhile
    };
    void watchLetters(PrintedLetter &letter)
    {
        nav_.whileOpen = [this, &letter](const nav::WindowRequest &request) {
            letter = {};
            letter.number = request.input(QStringLiteral("TransmittalNum")).toString();
            const db::Recordset rs = db().query(
                QStringLiteral("SELECT r.IDNum, r.TransmittalNum, p.TransmittalNum AS Carried "
                               "FROM Medicare.tbMedTransmittalReport r LEFT JOIN Medicare.tbMedPatient p "
                               "ON p.IDNum = r.IDNum WHERE r.UserID = '0801' ORDER BY r.IDNum"));
            for (const db::Row &row : rs.rows()) {
                letter.rows << db::Recordset::toText(row[0]) + u' ' + db::Recordset::toText(row[1]);
                letter.carried << db::Recordset::toText(row[0]) + u' ' + db::Recordset::toText(row[2]);
            }
        };
    }
    // The number a claim carries, and the one its transmittal record names.
    QString carried(const char *id)
    {
        return text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                    {QString::fromLatin1(id)});
    }
    QString recordedUnder(const char *id)
    {
        return text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedTransmittal WHERE IDNum = ?"),
                    {QString::fromLatin1(id)});
    }
};

TEST_P(WindowsTest, AClaimTypedIsStagedListedAndGeneratedIntoALetter)
{
    addReady(QStringLiteral("1001"));
    counter(QStringLiteral("125"));
    auto &w = report();
    EXPECT_FALSE(w.cmdGenerateXML->isVisible());
    EXPECT_EQ(w.cmbType->currentText(), QStringLiteral("SSS"));
    typeAndAdd(w, QStringLiteral("1001"));
    EXPECT_EQ(staged(), 1);
    EXPECT_TRUE(w.OptCaseType[0]->isChecked());
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("1001"));
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 2), QStringLiteral("DELA CRUZ, JUAN M"));
    EXPECT_EQ(w.txtAdmNum->text(), QString());

    w.cmdGenerate_Click();
    EXPECT_EQ(nav_.take(),
              QStringList{QStringLiteral(
                  "frmView(ReportOption=0, WhatReport=3, StartCount=1, Address1=SSS office, Address2=Manila, "
                  "MedicType=SSS, CaptionName=, Title=Transmittal Letter (SSS Members), UserName=Maria Santos, "
                  "UserID=0801, Signatory=DR. ANA REYES, OffCap=Medical Director, DateSigned=05/31/2024, Direct=false, "
                  "Refiled=false, TransmittalNum=125, PatientType=1, TrackingNumber=False)")});
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
              QStringLiteral("125"));
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("126"));
    EXPECT_EQ(logged(QStringLiteral("Trans#: 125 - Generate Transmittal Report")), 1);
    // The letter's rows are prepared afresh once it has been shown.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittalReport")), 0);

    // "Transmitted" lists the date's transmittal with its number.
    w.OptCaseType[2]->setChecked(true);
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("1001"));
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 4), QStringLiteral("125"));
    EXPECT_TRUE(w.CheckRow());
    EXPECT_TRUE(w.cmdGenerateXML->isEnabled());
    EXPECT_FALSE(w.cmdGenerateXML->isVisible());
    w.cmdGenerateXML_Click();
    EXPECT_EQ(nav_.take(), QStringList{QStringLiteral("frmXML(MedicType=0, TransDate=5/31/2024)")});
}

// The "Transmitted" list of a date printed again, twice, by another clerk:
// the letter names the transmittal's number, and the claims' rows stay as
// sent (sender, time, batch, case-rate type, index number, record, logs,
// the quality objective's transmittal step), the counter untouched.
TEST_P(WindowsTest, ATransmittedListPrintedAgainKeepsWhatWasSent)
{
    globals().gSiteCode = QStringLiteral("WQT");
    globals().settings.IsAllowIndexNumber = true;
    const QStringList claims{QStringLiteral("1001"), QStringLiteral("1002")};
    addReady(claims[0], QStringLiteral("ABAD"));
    addReady(claims[1], QStringLiteral("BAUTISTA"));
    for (const QString &id : claims) {
        sent(id, kDay, QStringLiteral("2091"), false, QStringLiteral("0803"));
        qualityObjectiveStep(id, kDay);
    }
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET CaseRateType = '1', BatchType = 'O', "
                                "IndexNumber = '20240531-01'"));
    counter(QStringLiteral("2092"));
    const QStringList sent = sentState(claims);

    auto &w = report();
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        w.OptCaseType[2]->setChecked(true);
        ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 4), QStringLiteral("2091"));
        w.cmdGenerate_Click();
        const QStringList shown = nav_.take();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].contains(QLatin1String("StartCount=2"))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QLatin1String("TransmittalNum=2091"))) << shown[0].toStdString();
        EXPECT_EQ(sentState(claims), sent);
    }
    EXPECT_EQ(logged(QStringLiteral("Trans#: 2091 - Generate Transmittal Report")), 2);
}

// A claim that a supervisor's Recompute took out of its batch is a claim to
// send: the next Generate numbers it, records it once under that number
// beside the record of its first sending, which stays, and its letter names
// that number, listing the claims of that number alone; the Generate after
// that writes nothing of it again and lists it among the staged claims. No
// letter lists a claim under a number it does not carry.
TEST_P(WindowsTest, AClaimARecomputeTookOutOfItsBatchIsSentAgainUnderItsNewNumber)
{
    const QStringList claims{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")};
    for (const QString &id : claims)
        addReady(id);
    counter(QStringLiteral("2138"));
    auto &w = report();
    for (const QString &id : claims)
        typeAndAdd(w, id);

    PrintedLetter letter;
    watchLetters(letter);
    const auto records = [this](const QString &id) {
        QStringList out;
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT TransmittalNum, UserID, BatchTrans, DateRecorded FROM Medicare.tbMedTransmittal "
                           "WHERE IDNum = ? AND isTentative = 0 ORDER BY DateRecorded, TransmittalNum"),
            {id});
        for (const db::Row &row : rs.rows())
            out << QStringLiteral("%1 by %2, class %3, at %4")
                       .arg(db::Recordset::toText(row[0]), db::Recordset::toText(row[1]),
                            db::Recordset::toText(row[2]), db::Recordset::toText(row[3]));
        return out;
    };

    w.cmdGenerate_Click();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(letter.number, QStringLiteral("2138"));
    EXPECT_EQ(letter.rows, (QStringList{QStringLiteral("1001 2138"), QStringLiteral("1002 2138"),
                                        QStringLiteral("1003 2138")}));
    const QStringList firstSending = records(QStringLiteral("1003"));
    ASSERT_EQ(firstSending.size(), 1);
    // The other claims' rows, without the counter (last), which the draw moves.
    const auto othersState = [this] {
        QStringList rows = sentState({QStringLiteral("1001"), QStringLiteral("1002")});
        rows.removeLast();
        return rows;
    };
    const QStringList othersSent = othersState();

    // The supervisor's Recompute takes the claim out of its batch (the
    // scene, before the generation under test).
    {
        const test::FixtureWrites scene(db());
        db().call(QStringLiteral("Medic_ReSlashing"), {QStringLiteral("1003"), QStringLiteral("0802")});
    }
    ASSERT_EQ(text(QStringLiteral("SELECT COALESCE(TransmittalNum, '-') FROM Medicare.tbMedPatient "
                                  "WHERE IDNum = '1003'")),
              QStringLiteral("-"));

    // The list shown before the Recompute is refused; read again, it is sent.
    ui_.expectMessage(QStringLiteral("The list was changed at another workstation after it was shown: the "
                                     "transmittal of claim 1003 was changed."));
    w.cmdGenerate_Click();
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());
    w.optCaseType_Click(0);
    w.cmdGenerate_Click();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(letter.number, QStringLiteral("2139"));
    EXPECT_EQ(letter.rows, QStringList{QStringLiteral("1003 2139")}) << "the claims of its number";
    EXPECT_EQ(letter.carried, letter.rows);
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1003'")),
              QStringLiteral("2139"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = '1003' "
                                   "AND TagTransmittal = 1 AND TransDate IS NOT NULL")),
              1);
    const QStringList resent = records(QStringLiteral("1003"));
    ASSERT_EQ(resent.size(), 2);
    EXPECT_EQ(resent[0], firstSending[0]) << "the record of the first sending stays";
    EXPECT_TRUE(resent[1].startsWith(QLatin1String("2139 by 0801"))) << resent[1].toStdString();
    EXPECT_EQ(othersState(), othersSent);
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("2140"));

    // Generated again: nothing of it is written again; it stays listed. The
    // date now holds two batches, so the batch window opens, and the letter
    // of its batch lists it under its number.
    ui_.expectDialog<frmTransmittalByBatch>([&](frmTransmittalByBatch &b) {
        QStringList batches;
        for (int r = 1; r < b.grdBatch->rows(); ++r)
            batches << b.grdBatch->textMatrix(r, 1);
        EXPECT_EQ(batches, (QStringList{QStringLiteral("2138"), QStringLiteral("2139")}));
        b.grdBatch->setRow(2);
        b.grdBatch_Click();
        b.cmdGenerate_Click();
    });
    w.cmdGenerate_Click();
    ui_.verify();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(letter.number, QStringLiteral("2139"));
    EXPECT_EQ(letter.rows, QStringList{QStringLiteral("1003 2139")});
    EXPECT_EQ(letter.carried, letter.rows);
    EXPECT_EQ(records(QStringLiteral("1003")), resent);
    EXPECT_EQ(othersState(), othersSent);
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("2140"));
    QStringList listed;
    for (int r = 1; r < w.flexMSHEntry->rows(); ++r)
        if (!w.flexMSHEntry->textMatrix(r, 1).isEmpty())
            listed << w.flexMSHEntry->textMatrix(r, 1).trimmed();
    EXPECT_EQ(listed, claims);
}

// Claims added one after another, with names wider than the list: the
// window keeps its size and Add stays where it was, under the clerk's
// mouse; the list keeps its columns within its width, a name cut only
// where the list is full.
TEST_P(WindowsTest, TheReportWindowHoldsItsSizeAsClaimsAreAdded)
{
    const QString longName = QStringLiteral("DELA CRUZ-VILLANUEVA Y BAUTISTA DE LOS SANTOS");
    for (const char *id : {"1001", "1002", "1003"})
        addReady(QString::fromLatin1(id), longName);
    auto &w = report();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    const QSize opened = w.size();
    const QPoint add = w.cmdAdd->mapToGlobal(QPoint(0, 0));
    for (const char *id : {"1001", "1002", "1003"}) {
        SCOPED_TRACE(id);
        typeAndAdd(w, QString::fromLatin1(id));
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        EXPECT_EQ(w.size(), opened);
        EXPECT_EQ(w.cmdAdd->mapToGlobal(QPoint(0, 0)), add);
        EXPECT_FALSE(w.flexMSHEntry->horizontalScrollBar()->isVisible());
    }
    EXPECT_EQ(staged(), 3);
    EXPECT_TRUE(w.flexMSHEntry->textMatrix(1, 2).startsWith(longName));
}

// A claim of the older schedules added is listed at once, under the
// case-type option the window then shows, whichever was chosen before.
TEST_P(WindowsTest, AnOlderScheduleClaimAddedIsListedAtOnceUnderTheOptionShown)
{
    addClaim({.idNum = QStringLiteral("2001"), .lastName = QStringLiteral("ABAD"), .admitted = QDate(2009, 3, 2),
              .discharged = QDate(2009, 3, 6)});
    addClaim({.idNum = QStringLiteral("2002"), .lastName = QStringLiteral("BAUTISTA"), .packageId = QStringLiteral("8"),
              .admitted = QDate(2010, 7, 5), .discharged = QDate(2010, 7, 9)});
    auto &w = report();
    const auto listed = [&w] {
        QStringList keys;
        for (int r = 1; r < w.flexMSHEntry->rows(); ++r)
            if (!w.flexMSHEntry->textMatrix(r, 1).isEmpty())
                keys << w.flexMSHEntry->textMatrix(r, 1);
        keys.sort(); // the staging list keeps no order of its own
        return keys;
    };
    for (const int chosen : {0, 1, 2}) {
        SCOPED_TRACE(chosen);
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpTransmittal"));
        w.OptCaseType[size_t(chosen)]->setChecked(true);
        // A package of the medical case type: Case Rate, listed under Medical.
        typeAndAdd(w, QStringLiteral("2002"));
        EXPECT_EQ(staged(), 1);
        EXPECT_TRUE(w.OptCaseType[0]->isChecked());
        EXPECT_EQ(listed(), QStringList{QStringLiteral("2002")});
        EXPECT_TRUE(w.optTransType[2]->isChecked());
        EXPECT_TRUE(w.optAll[3]->isChecked());
        EXPECT_EQ(w.txtAdmNum->text(), QString());
        // Without a package: Fee For Service, listed under All Case Rate,
        // which holds both.
        typeAndAdd(w, QStringLiteral("2001"));
        EXPECT_EQ(staged(), 2);
        EXPECT_TRUE(w.OptCaseType[3]->isChecked());
        EXPECT_EQ(listed(), (QStringList{QStringLiteral("2001"), QStringLiteral("2002")}));
        EXPECT_TRUE(w.optTransType[1]->isChecked());
        EXPECT_FALSE(w.optAll[3]->isChecked());
        w.optAll[0]->setChecked(true);
    }
}

TEST_P(WindowsTest, NothingIsDrawnOrWrittenForAGenerationThatCannotGo)
{
    addReady(QStringLiteral("1001"));
    counter(QStringLiteral("125"));
    auto &w = report();
    ui_.expectMessage(kNoEntries).withTitle(kMessageTitle);
    w.cmdGenerate_Click();
    ui_.verify();

    // An admission listed while O.P. is chosen.
    typeAndAdd(w, QStringLiteral("1001"));
    w.optAll[2]->setChecked(true);
    ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("1001"));
    ui_.expectMessage(kNotMatching).withProgramTitle();
    w.cmdGenerate_Click();
    ui_.verify();
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("125"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1")), 0);
    EXPECT_TRUE(nav_.take().isEmpty());
}

TEST_P(WindowsTest, ATypedNumberIsAskedFirstAndAnEmptyOneStopsTheGeneration)
{
    globals().gSiteCode = QStringLiteral("QJ");
    addReady(QStringLiteral("1001"));
    auto &w = report();
    typeAndAdd(w, QStringLiteral("1001"));
    ui_.expectDialog<frmTransmittalNumEntry>([](frmTransmittalNumEntry &) {}); // Esc
    ui_.expectMessage(kNoTypedNumber);
    w.cmdGenerate_Click();
    ui_.verify();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1")), 0);
    EXPECT_TRUE(nav_.take().isEmpty());

    ui_.expectDialog<frmTransmittalNumEntry>([](frmTransmittalNumEntry &d) {
        d.txtTransmittalNum->setText(QStringLiteral(" Q-17 "));
        d.btnOK_Click();
    });
    w.cmdGenerate_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient")), QStringLiteral("Q-17"));
    ASSERT_EQ(nav_.requests.size(), 1);
    EXPECT_TRUE(nav_.requests.first().contains(QLatin1String("TransmittalNum=Q-17")));
}

TEST_P(WindowsTest, TheRevisedSchemeWithoutATransmittalTypeStopsTheGeneration)
{
    globals().gSiteCode = QStringLiteral("KLUV-Revised");
    addReady(QStringLiteral("1001"));
    counter(QStringLiteral("125"));
    auto &w = report();
    typeAndAdd(w, QStringLiteral("1001"));
    ui_.expectMessage(kNoTransType);
    w.cmdGenerate_Click();
    ui_.verify();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT TransNumFFS || '/' || TransNumCaseRate FROM Medicare.tbMedIndexNumber")),
              QStringLiteral("30/50"));
}

TEST_P(WindowsTest, DeleteAndClearAskASupervisorAndARefusalDoesNothing)
{
    addReady(QStringLiteral("1001"));
    globals().settings.IsAllowDeleteTransmittal = true;
    auto &w = report();
    typeAndAdd(w, QStringLiteral("1001"));
    w.flexMSHEntry->setRow(1);

    expectApproval(false, QStringLiteral("Delete patient for transmittal"));
    w.cmdDelete_Click();
    EXPECT_EQ(staged(), 1);
    expectApproval(true, QStringLiteral("Delete patient for transmittal"));
    ui_.expectMessage(QStringLiteral("Are you sure to delete?"), ui::Answer::No);
    w.cmdDelete_Click();
    EXPECT_EQ(staged(), 1);
    expectApproval(true, QStringLiteral("Delete patient for transmittal"));
    ui_.expectMessage(QStringLiteral("Are you sure to delete?"), ui::Answer::Yes).withTitle(kMessageTitle);
    w.cmdDelete_Click();
    EXPECT_EQ(staged(), 0);
    EXPECT_EQ(w.flexMSHEntry->rows(), 2);
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 1), QString());
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 0), QStringLiteral("1"));

    w.strBatchStatus.clear();
    expectApproval(false, QStringLiteral("Created another batch for transmittal"));
    w.cmdClear_Click();
    EXPECT_EQ(w.strBatchStatus, QString());
    expectApproval(true, QStringLiteral("Created another batch for transmittal"));
    ui_.expectMessage(QStringLiteral("Do you want enter another batch? Yes/No"), ui::Answer::Yes).withProgramTitle();
    w.cmdClear_Click();
    EXPECT_EQ(w.strBatchStatus, QStringLiteral("NEW"));
}

// Delete is measured against the claim as the list showed it: a claim that
// another workstation numbered since stays staged and numbered, and the
// clerk is told.
TEST_P(WindowsTest, DeleteRefusesAClaimNumberedElsewhereSinceTheListShowedIt)
{
    addReady(QStringLiteral("1001"));
    globals().settings.IsAllowDeleteTransmittal = true;
    globals().isAllowUserVerification = false;
    auto &w = report();
    typeAndAdd(w, QStringLiteral("1001"));
    ASSERT_EQ(staged(), 1);
    fresh().openAnother()->execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = '2091' WHERE IDNum = '1001'"));
    w.flexMSHEntry->setRow(1);
    ui_.expectMessage(QStringLiteral("Are you sure to delete?"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("The transmittal of claim 1001 was changed at another workstation after the list "
                                     "showed it; it was not deleted."))
        .withTitle(QStringLiteral("MESSAGE"));
    w.cmdDelete_Click();
    ui_.verify();
    EXPECT_EQ(staged(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'")),
              QStringLiteral("2091"));
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("1001")) << "the row stays";
}

// The batch window's exclusion is measured against the batch its list
// showed: a claim renumbered at another workstation since keeps its number
// and its record, and the clerk is told.
TEST_P(WindowsTest, TheBatchWindowRefusesToExcludeAClaimRenumberedElsewhere)
{
    for (const char *id : {"1001", "1002"})
        addReady(QString::fromLatin1(id));
    sent(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    sent(QStringLiteral("1002"), kDay, QStringLiteral("12"));
    globals().settings.IsAllowDeleteTransmittal = true;
    ByBatchInputs &in = frmTransmittalByBatch::Inputs();
    in = ByBatchInputs{};
    in.TransDate = kDay;
    auto &b = ui::loaded<frmTransmittalByBatch>();
    ASSERT_EQ(b.markedBatch(), QStringLiteral("12"));
    ASSERT_EQ(b.grdTransmittalList->textMatrix(2, 1), QStringLiteral("1002"));
    fresh().openAnother()->execute(
        QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = '15' WHERE IDNum = '1002'"));
    b.grdTransmittalList->setRow(2);
    ui_.expectMessage(QStringLiteral("Are you sure you want to exclude this patient?"), ui::Answer::Yes);
    ui_.expectMessage(QStringLiteral("The transmittal of claim 1002 was changed at another workstation after the "
                                     "batch's list showed it; it was not excluded."))
        .withTitle(QStringLiteral("MESSAGE"));
    b.grdTransmittalList_Click();
    ui_.verify();
    EXPECT_EQ(b.grdTransmittalList->textMatrix(2, 6), QStringLiteral("1")) << "the row still marked, not excluded";
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1002'")),
              QStringLiteral("15"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = '1002'")), 1);
}

// The batch window's Update and letter act only on claims still registered
// as their lists showed them. Another workstation takes a listed claim out
// of its transmittal (Delete) between the list and Update: the claim is
// left without the number, in words, and the others numbered; between the
// list and the letter: the letter is refused in words, nothing written. No
// claim is left numbered and recorded but not sent.
TEST_P(WindowsTest, TheBatchWindowNumbersAndSendsOnlyClaimsStillAsListed)
{
    for (const char *id : {"1001", "1002", "1003"})
        addReady(QString::fromLatin1(id));
    sent(QStringLiteral("1003"), kDay, QStringLiteral("12"));
    transmitted(QStringLiteral("1001"), kDay, QString());
    transmitted(QStringLiteral("1002"), kDay, QString());
    ByBatchInputs &in = frmTransmittalByBatch::Inputs();
    in = ByBatchInputs{};
    in.TransDate = kDay;
    auto &b = ui::loaded<frmTransmittalByBatch>();
    ASSERT_EQ(b.grdTransmittalList2->textMatrix(1, 1), QStringLiteral("1001"));
    ASSERT_EQ(b.grdTransmittalList2->textMatrix(2, 1), QStringLiteral("1002"));
    const auto takenOut = [this](const char *id) {
        test::OtherWorkstation other(fresh(), QStringLiteral("0802"));
        other([&] { deleteStaged(other.db(), QString::fromLatin1(id), false, QStringLiteral("0802")); });
    };
    takenOut("1002");

    for (int r : {1, 2}) {
        b.grdTransmittalList2->setRow(r);
        b.grdTransmittalList2_Click();
    }
    b.grdBatch2->setRow(1);
    b.grdBatch2_Click();
    ui_.expectMessage(QStringLiteral("These claims were changed at another workstation after the list showed them "
                                     "and were not given the number: claim 1002 was taken off the list."))
        .withTitle(kMessageTitle);
    b.cmdUpdate_Click();
    ui_.verify();
    EXPECT_EQ(carried("1001"), QStringLiteral("12"));
    EXPECT_EQ(carried("1002"), QString());
    EXPECT_EQ(b.markedBatch(), QStringLiteral("12"));
    ASSERT_EQ(b.grdTransmittalList->textMatrix(1, 1), QStringLiteral("1001"));
    ASSERT_EQ(b.grdTransmittalList->textMatrix(2, 1), QStringLiteral("1003"));

    takenOut("1001");
    ui_.expectMessage(QStringLiteral("The batch was changed at another workstation after its list showed it: claim "
                                     "1001 was taken off the list. The letter was not printed; nothing was saved."))
        .withTitle(kMessageTitle);
    b.cmdGenerate_Click();
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(logged(QStringLiteral("Trans#: 12 - Generate Transmittal Report by Batch")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum IN ('1001', '1002')")),
              0);

    // Marked again, the batch is its claim sent before; another
    // workstation then gives the batch's number to a claim registered since.
    b.grdBatch_Click();
    EXPECT_EQ(b.grdTransmittalList->rows(), 2);
    EXPECT_EQ(b.grdTransmittalList->textMatrix(1, 1), QStringLiteral("1003"));
    addReady(QStringLiteral("1004"));
    transmitted(QStringLiteral("1004"), kDay, QString());
    {
        test::OtherWorkstation other(fresh(), QStringLiteral("0802"));
        other([&] { allocate(other.db(), QStringLiteral("12"), {QStringLiteral("1004")}, false); });
    }
    ui_.expectMessage(QStringLiteral("The batch was changed at another workstation after its list showed it: claim "
                                     "1004 was added to the list."));
    b.cmdGenerate_Click();
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = '1004'")), 0);

    b.grdBatch_Click();
    EXPECT_EQ(b.grdTransmittalList->textMatrix(2, 1), QStringLiteral("1004"));
    b.cmdGenerate_Click();
    EXPECT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = '1004' "
                                   "AND TransmittalNum = '12'")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient P WHERE (COALESCE(P.TagTransmittal, 0) "
                                   "= 0 OR P.TransDate IS NULL) AND (COALESCE(P.TransmittalNum, '') <> '' OR EXISTS "
                                   "(SELECT 1 FROM Medicare.tbMedTransmittal T WHERE T.IDNum = P.IDNum))")),
              0)
        << "no claim numbered or recorded but not sent";
    b.cmdClose_Click();
}

// Older records keep some numbers with a blank around them: a batch is one
// number however its claims store it. The batch window lists it once with
// every claim of it, its letter sends them all under the number, and the
// generation counts it as one batch of the date.
TEST_P(WindowsTest, ABatchIsOneNumberHoweverItsClaimsStoreIt)
{
    // Each case on a day of its own.
    const struct {
        const char *name;
        QDate day;
        std::vector<std::pair<const char *, const char *>> stored; // claim, number
    } cases[] = {
        {"with and without a blank", kDay, {{"1001", "12 "}, {"1002", "12"}}},
        {"with a blank alone", kDay.addDays(-1), {{"1011", "12 "}}},
        {"with blanks around", kDay.addDays(-2), {{"1021", " 12 "}, {"1022", "12"}}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        QStringList claims;
        for (const auto &[id, number] : k.stored) {
            claims << QString::fromLatin1(id);
            addReady(claims.back());
            transmitted(claims.back(), k.day, QString::fromLatin1(number));
        }
        Choices c;
        c.site = QStringLiteral("DEMO");
        c.transDate = k.day;
        c.typeIndex = 0;
        EXPECT_EQ(batchCount(shared(), c, QStringLiteral("0801")), 1);

        ByBatchInputs &in = frmTransmittalByBatch::Inputs();
        in = ByBatchInputs{};
        in.TransDate = k.day;
        auto &b = ui::loaded<frmTransmittalByBatch>();
        EXPECT_EQ(b.grdBatch->rows(), 2) << "one batch";
        ASSERT_EQ(b.markedBatch(), QStringLiteral("12"));
        QStringList listed;
        for (int r = 1; r < b.grdTransmittalList->rows(); ++r)
            if (!b.grdTransmittalList->textMatrix(r, 1).isEmpty())
                listed << b.grdTransmittalList->textMatrix(r, 1);
        EXPECT_EQ(listed, claims);
        EXPECT_FALSE(b.tabTransmittal->isTabEnabled(1)) << "no claim is without a number";

        PrintedLetter letter;
        watchLetters(letter);
        b.cmdGenerate_Click();
        EXPECT_EQ(nav_.take().size(), 1);
        EXPECT_EQ(letter.number, QStringLiteral("12"));
        QStringList printed;
        for (const QString &id : claims)
            printed << id + QStringLiteral(" 12");
        EXPECT_EQ(letter.rows, printed);
        for (const QString &id : claims)
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = ? "
                                           "AND TransmittalNum = '12'"),
                            {id}),
                      1)
                << id.toStdString();
        b.cmdClose_Click();
    }
}

TEST_P(WindowsTest, ClosingAsksAndTheExitIsLoggedOnlyOnceConfirmed)
{
    auto &w = report();
    ui_.expectMessage(kClose, ui::Answer::No).withTitle(kMessageTitle);
    w.cmdClose_Click();
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(logged(QStringLiteral("Exit Transmittal Report")), 0);
    ui_.expectMessage(kClose, ui::Answer::Yes);
    w.cmdClose_Click();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(logged(QStringLiteral("Exit Transmittal Report")), 1);
}

TEST_P(WindowsTest, SeveralBatchesOnTheDateOpenTheBatchWindow)
{
    addReady(QStringLiteral("1001"));
    addReady(QStringLiteral("1002"));
    addReady(QStringLiteral("1003"));
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("13"));
    counter(QStringLiteral("14"));
    auto &w = report();
    // The date's transmittals are listed: the claim starts another batch.
    EXPECT_TRUE(w.blnListHasRows);
    ui_.expectMessage(QStringLiteral("Do you want to create another batch?"), ui::Answer::Yes).withProgramTitle();
    typeAndAdd(w, QStringLiteral("1003"));
    ui_.expectDialog<frmTransmittalByBatch>([](frmTransmittalByBatch &b) {
        EXPECT_EQ(frmTransmittalByBatch::Inputs().TransDate, kDay);
        EXPECT_EQ(b.grdBatch->textMatrix(1, 1), QStringLiteral("12"));
        EXPECT_EQ(b.grdBatch->textMatrix(3, 1), QStringLiteral("14"));
    });
    w.cmdGenerate_Click();
    ui_.verify();
    EXPECT_TRUE(w.blnNoClosePrompt);
    EXPECT_TRUE(nav_.take().isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1003'")),
              QStringLiteral("14"));
    EXPECT_EQ(logged(QStringLiteral("Open Transmittal Report By Batch")), 1);
    // Closing asks nothing any more.
    EXPECT_TRUE(w.unload());
}

// The counter's row held by a generation at another workstation.
class HeldCounter : public test::HeldElsewhere {
public:
    explicit HeldCounter(test::FreshDatabase &fresh)
        : HeldElsewhere(fresh, [](db::Database &at) {
              at.lockRows(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber"));
          })
    {
    }
};

// A generation that finds a claim of its list, or the counter's row, held
// by a save at another workstation waits the bound in sight: the window says
// so and paints, then refuses in the clerk's words with nothing written;
// once the other save has ended, the generation goes through.
TEST_P(WindowsTest, AGenerationThatWaitsForAnotherWorkstationSaysSoInItsWindow)
{
    addReady(QStringLiteral("1001"));
    addReady(QStringLiteral("1002"));
    counter(QStringLiteral("125"));
    auto &w = report();
    typeAndAdd(w, QStringLiteral("1001"));
    typeAndAdd(w, QStringLiteral("1002"));
    const auto nothingWritten = [this] {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TransmittalNum IS NOT NULL "
                                       "OR TagTransmittal = 1")),
                  0);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal")), 0);
        EXPECT_EQ(logged(QStringLiteral("Trans#: 125 - Generate Transmittal Report")), 0);
        EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("125"));
        EXPECT_TRUE(nav_.take().isEmpty());
    };
    {
        SCOPED_TRACE("a claim held");
        test::HeldClaim other(fresh(), QStringLiteral("1002"));
        waitsAndIsRefused(w, w.flexMSHEntry, [&w] { w.cmdGenerate_Click(); });
        nothingWritten();
    }
    {
        SCOPED_TRACE("the counter held");
        HeldCounter other(fresh());
        waitsAndIsRefused(w, w.flexMSHEntry, [&w] { w.cmdGenerate_Click(); });
        nothingWritten();
        other.release();
    }
    w.cmdGenerate_Click();
    EXPECT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE TransmittalNum = '125'")), 2);
}

// Generate and the tentative transmittal act on the claims as the list
// showed them. Another workstation changes the second claim between the
// list and the command: Delete takes it off the list, a generation sends
// it, a computation is saved again, or it is staged there. The command is refused in words naming
// the claim and how, nothing written and no number drawn; once the list is
// read again the command goes on the claims as they are, and a claim taken
// off stays off.
TEST_P(WindowsTest, GenerateActsOnlyOnTheClaimsAsTheListShowedThem)
{
    globals().settings.isAllowTentativeTransmittal = true;
    counter(QStringLiteral("125"));
    enum class Command { Generate, Tentative };
    enum class Change { TakenOff, Sent, Computed, Added };
    const struct {
        const char *name;
        Command command;
        Change change;
        const char *words;
    } cases[] = {
        {"Generate, taken off", Command::Generate, Change::TakenOff, "claim %1 was taken off the list"},
        {"Generate, sent", Command::Generate, Change::Sent, "the transmittal of claim %1 was changed"},
        {"Generate, computed again", Command::Generate, Change::Computed, "claim %1 was computed again"},
        {"Generate New, taken off", Command::Tentative, Change::TakenOff, "claim %1 was taken off the list"},
        {"Generate New, sent", Command::Tentative, Change::Sent, "the transmittal of claim %1 was changed"},
        {"Generate, added", Command::Generate, Change::Added, "claim %1 was added to the list"},
        {"Generate New, added", Command::Tentative, Change::Added, "claim %1 was added to the list"},
    };
    int n = 0;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // Each case on a day and claims of its own.
        const QDate day = kDay.addDays(-n);
        const QString first = QString::number(1101 + 10 * n), second = QString::number(1102 + 10 * n);
        ++n;
        addReady(first, QStringLiteral("ABAD"));
        addReady(second, QStringLiteral("BAUTISTA"));
        auto &w = ui::loaded<frmTransmittalReport>();
        w.dpTransDate->setValue(day);
        typeAndAdd(w, first);
        if (k.change != Change::Added)
            typeAndAdd(w, second);
        ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 1), first);
        ASSERT_EQ(w.flexMSHEntry->textMatrix(2, 1), k.change == Change::Added ? QString() : second);

        test::OtherWorkstation other(fresh(), QStringLiteral("0802"));
        Choices c;
        c.site = QStringLiteral("DEMO");
        c.pbefDate = QDate(2030, 1, 1);
        c.transDate = day;
        c.typeIndex = 0;
        switch (k.change) {
        case Change::TakenOff:
            other([&] { deleteStaged(other.db(), second, false, QStringLiteral("0802")); });
            break;
        case Change::Sent:
            other([&] {
                ClaimRecord claim;
                test::connectAt(claim, other.db());
                GenerationInput in;
                in.choices = c;
                in.claims = {second};
                in.plan.site = in.choices.site;
                in.plan.newBatch = true;
                in.source = NumberSource::Drawn;
                in.employeeCode = QStringLiteral("0802");
                generate(other.db(), claim, in);
            });
            break;
        case Change::Computed:
            other.save(QStringLiteral("INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks) "
                                      "VALUES (?, '0802', 'Computed!')"),
                       {second});
            break;
        case Change::Added:
            other([&] {
                ClaimRecord claim;
                test::connectAt(claim, other.db());
                stageClaim(other.db(), claim, c, second, QStringLiteral("0802"));
            });
            break;
        }
        const QStringList changed = sentState({first, second});
        const int letters = count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks LIKE 'Trans#%'"));

        const auto command = [&] {
            if (k.command == Command::Generate)
                w.cmdGenerate_Click();
            else
                w.cmdGenerateNew_Click();
        };
        ui_.expectMessage(QStringLiteral("The list was changed at another workstation after it was shown: %1. The "
                                         "transmittal was not generated; nothing was saved.")
                              .arg(QString::fromLatin1(k.words).arg(second)))
            .withTitle(QStringLiteral("MESSAGE"));
        command();
        ui_.verify();
        EXPECT_EQ(sentState({first, second}), changed) << "nothing written, no number drawn";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedLogs WHERE remarks LIKE 'Trans#%'")),
                  letters);
        EXPECT_TRUE(nav_.take().isEmpty());

        // The list read again.
        w.optCaseType_Click(0);
        ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 1), first);
        EXPECT_EQ(w.flexMSHEntry->textMatrix(2, 1), k.change == Change::TakenOff ? QString() : second);
        command();
        EXPECT_EQ(nav_.take().size(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = ? "
                                       "AND UserID = '0801'"),
                        {first}),
                  1);
        if (k.change == Change::TakenOff) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = ? AND "
                                           "(TagTransmittal = 1 OR TransmittalNum IS NOT NULL OR TransDate IS NOT NULL)"),
                            {second}),
                      0)
                << "a claim taken off stays off";
        }
        // Sent at the other workstation, it keeps that sending; computed
        // again or staged there, it is sent here with the other.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = ? "
                                       "AND UserID = '0801'"),
                        {second}),
                  k.change == Change::Computed || k.change == Change::Added ? 1 : 0);
    }
}

// A refusal of a list changed elsewhere asks for the list again: the clerk
// clicks the list's option already chosen, which reads it again, and the
// next Generate acts on the list as it now is. (The click once did nothing,
// and the refusal came again until the window was opened anew.)
TEST_P(WindowsTest, TheListsOptionClickedAgainReadsTheListAgain)
{
    counter(QStringLiteral("125"));
    addReady(QStringLiteral("1101"), QStringLiteral("ABAD"));
    addReady(QStringLiteral("1102"), QStringLiteral("BAUTISTA"));
    auto &w = report();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    typeAndAdd(w, QStringLiteral("1101"));
    typeAndAdd(w, QStringLiteral("1102"));
    ASSERT_EQ(w.flexMSHEntry->textMatrix(2, 1), QStringLiteral("1102"));
    QRadioButton *chosen = nullptr;
    for (QRadioButton *o : w.OptCaseType)
        if (o->isChecked())
            chosen = o;
    ASSERT_NE(chosen, nullptr);

    test::OtherWorkstation other(fresh(), QStringLiteral("0802"));
    other([&] { deleteStaged(other.db(), QStringLiteral("1102"), false, QStringLiteral("0802")); });
    const QString refused = QStringLiteral("The list was changed at another workstation after it was shown: claim 1102 "
                                           "was taken off the list.");
    ui_.expectMessage(refused).withTitle(QStringLiteral("MESSAGE"));
    w.cmdGenerate_Click();
    ui_.verify();
    EXPECT_TRUE(nav_.take().isEmpty());

    QTest::mouseClick(chosen, Qt::LeftButton);
    EXPECT_TRUE(chosen->isChecked());
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("1101"));
    EXPECT_EQ(w.flexMSHEntry->textMatrix(2, 1), QString()) << "read again";
    w.cmdGenerate_Click();
    ui_.verify();
    EXPECT_EQ(nav_.take().size(), 1) << "the letter of the list as it is";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = '1101'")), 1);
}

// The batch window's letter and the TB-DOTS letter wait for a claim held at
// another workstation in sight too, and write nothing when refused.
TEST_P(WindowsTest, TheBatchAndTBDotsLettersThatWaitSaySoInTheirWindows)
{
    addReady(QStringLiteral("1001"));
    addReady(QStringLiteral("1002"));
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("12"));
    ByBatchInputs &in = frmTransmittalByBatch::Inputs();
    in = ByBatchInputs{};
    in.TransDate = kDay;
    {
        auto &b = ui::loaded<frmTransmittalByBatch>();
        ASSERT_EQ(b.markedBatch(), QStringLiteral("12"));
        test::HeldClaim other(fresh(), QStringLiteral("1002"));
        waitsAndIsRefused(b, b.grdTransmittalList, [&b] { b.cmdGenerate_Click(); });
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal")), 0);
        EXPECT_EQ(logged(QStringLiteral("Trans#: 12 - Generate Transmittal Report by Batch")), 0);
        EXPECT_TRUE(nav_.take().isEmpty());
        other.release();
        b.cmdGenerate_Click();
        EXPECT_EQ(nav_.take().size(), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal")), 2);
        b.cmdClose_Click();
    }
    addClaim({.idNum = QStringLiteral("1005"), .tbDots = true});
    auto &t = ui::loaded<frmTransmittalTBDots>();
    t.dpTransDate->setValue(kDay.addDays(1));
    t.txtAdmNum->setText(QStringLiteral("1005"));
    t.cmdAdd_Click();
    ASSERT_EQ(t.flexMSHEntry->textMatrix(1, 1), QStringLiteral("1005"));
    test::HeldClaim other(fresh(), QStringLiteral("1005"));
    waitsAndIsRefused(t, t.flexMSHEntry, [&t] { t.cmdGenerate_Click(); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = '1005'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE IDNum = '1005' "
                                   "AND TagTransmittal = 1")),
              0);
    EXPECT_TRUE(nav_.take().isEmpty());
    other.release();
    ui_.expectMessage(kClose, ui::Answer::Yes);
    EXPECT_TRUE(t.unload());
}

// On a date of one transmittal, listed: No to another batch keeps the claim
// added in the transmittal listed, which numbers it, records it and prints
// it under its number; Yes starts a new batch under a number of its own.
TEST_P(WindowsTest, NoToAnotherBatchJoinsTheTransmittalListedYesStartsANewOne)
{
    for (const char *id : {"1001", "1002", "1003", "1004"})
        addReady(QString::fromLatin1(id));
    sent(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    sent(QStringLiteral("1002"), kDay, QStringLiteral("12"));
    counter(QStringLiteral("14"));
    auto &w = report();
    PrintedLetter letter;
    watchLetters(letter);

    w.OptCaseType[2]->setChecked(true);
    ASSERT_EQ(w.flexMSHEntry->textMatrix(2, 4), QStringLiteral("12"));
    ui_.expectMessage(QStringLiteral("Do you want to create another batch?"), ui::Answer::No).withProgramTitle();
    typeAndAdd(w, QStringLiteral("1003"));
    ui_.verify();
    // Listed below the transmittal's claims, still without a number.
    EXPECT_EQ(w.flexMSHEntry->textMatrix(3, 1), QStringLiteral("1003"));
    EXPECT_EQ(w.flexMSHEntry->textMatrix(3, 4), QString());
    EXPECT_TRUE(w.OptCaseType[2]->isChecked());
    EXPECT_TRUE(w.strBatchStatus.isEmpty());
    w.cmdGenerate_Click();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(letter.number, QStringLiteral("12"));
    EXPECT_EQ(letter.rows, (QStringList{QStringLiteral("1001 12"), QStringLiteral("1002 12"), QStringLiteral("1003 12")}));
    EXPECT_EQ(carried("1003"), QStringLiteral("12"));
    EXPECT_EQ(recordedUnder("1003"), QStringLiteral("12"));
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("14"));

    ui_.expectMessage(QStringLiteral("Do you want to create another batch?"), ui::Answer::Yes).withProgramTitle();
    typeAndAdd(w, QStringLiteral("1004"));
    ui_.verify();
    EXPECT_EQ(w.strBatchStatus, QStringLiteral("NEW"));
    w.cmdGenerate_Click();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(letter.number, QStringLiteral("14"));
    EXPECT_EQ(letter.rows, QStringList{QStringLiteral("1004 14")}) << "the claims of its number";
    EXPECT_EQ(carried("1004"), QStringLiteral("14"));
    EXPECT_EQ(recordedUnder("1004"), QStringLiteral("14"));
    EXPECT_EQ(carried("1003"), QStringLiteral("12"));
}

// Clear starts another batch: the claims staged after it are that batch's,
// and its letter lists the claims of its number. The claims sent before
// under another number, which the list of the date shows again, keep their
// sending and are not on it. (The letter of the new number once listed them
// all, while they carried the earlier one.)
TEST_P(WindowsTest, ANewBatchsLetterListsTheClaimsOfItsNumber)
{
    for (const char *id : {"1001", "1002", "1003"})
        addReady(QString::fromLatin1(id));
    counter(QStringLiteral("2138"));
    auto &w = report();
    PrintedLetter letter;
    watchLetters(letter);
    typeAndAdd(w, QStringLiteral("1001"));
    typeAndAdd(w, QStringLiteral("1002"));
    w.cmdGenerate_Click();
    ASSERT_EQ(nav_.take().size(), 1);
    ASSERT_EQ(letter.number, QStringLiteral("2138"));
    ASSERT_EQ(letter.rows, (QStringList{QStringLiteral("1001 2138"), QStringLiteral("1002 2138")}));

    ui_.expectMessage(QStringLiteral("Do you want enter another batch? Yes/No"), ui::Answer::Yes);
    w.cmdClear_Click();
    ui_.verify();
    typeAndAdd(w, QStringLiteral("1003"));
    ui_.verify();
    w.cmdGenerate_Click();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(letter.number, QStringLiteral("2139"));
    EXPECT_EQ(letter.rows, QStringList{QStringLiteral("1003 2139")});
    EXPECT_EQ(letter.carried, QStringList{QStringLiteral("1003 2139")});
    for (const char *id : {"1001", "1002"}) {
        EXPECT_EQ(carried(id), QStringLiteral("2138")) << id;
        EXPECT_EQ(recordedUnder(id), QStringLiteral("2138")) << id;
    }
}

// On a date of two batches: No registers the claim added for the date
// without a number, and the batch window opens on its allocation tab, where
// the clerk gives it the batch chosen and prints that batch's letter; the
// tab closes once no claim of the date is without a number. Yes numbers a
// new batch, and the batch window opens with it marked, its letter the one
// Generate prints. No number is drawn that no letter can print.
TEST_P(WindowsTest, OnADateOfSeveralBatchesNoIsAllocatedAndYesIsANewBatchMarked)
{
    for (const char *id : {"1001", "1002", "1003", "1004"})
        addReady(QString::fromLatin1(id));
    sent(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    sent(QStringLiteral("1002"), kDay, QStringLiteral("13"));
    counter(QStringLiteral("14"));
    auto &w = report();
    PrintedLetter letter;
    watchLetters(letter);
    const auto batches = [](frmTransmittalByBatch &b) {
        QStringList out;
        for (int r = 1; r < b.grdBatch->rows(); ++r)
            out << b.grdBatch->textMatrix(r, 1);
        return out;
    };

    w.OptCaseType[2]->setChecked(true);
    ui_.expectMessage(QStringLiteral("Do you want to create another batch?"), ui::Answer::No).withProgramTitle();
    typeAndAdd(w, QStringLiteral("1003"));
    ui_.verify();
    EXPECT_EQ(w.flexMSHEntry->textMatrix(3, 1), QStringLiteral("1003"));
    ui_.expectDialog<frmTransmittalByBatch>([&](frmTransmittalByBatch &b) {
        EXPECT_EQ(batches(b), (QStringList{QStringLiteral("12"), QStringLiteral("13")}));
        EXPECT_TRUE(b.tabTransmittal->isTabEnabled(1));
        EXPECT_EQ(b.tabTransmittal->currentIndex(), 1);
        ASSERT_EQ(b.grdTransmittalList2->textMatrix(1, 1), QStringLiteral("1003"));
        b.grdTransmittalList2->setRow(1);
        b.grdTransmittalList2_Click();
        b.grdBatch2->setRow(2);
        b.grdBatch2_Click();
        b.cmdUpdate_Click();
        EXPECT_EQ(b.markedBatch(), QStringLiteral("13"));
        EXPECT_FALSE(b.tabTransmittal->isTabEnabled(1));
        EXPECT_EQ(b.tabTransmittal->currentIndex(), 0);
        b.cmdGenerate_Click();
        b.cmdClose_Click();
    });
    w.cmdGenerate_Click();
    ui_.verify();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(letter.number, QStringLiteral("13"));
    EXPECT_EQ(letter.rows, (QStringList{QStringLiteral("1002 13"), QStringLiteral("1003 13")}));
    EXPECT_EQ(carried("1003"), QStringLiteral("13"));
    EXPECT_EQ(recordedUnder("1003"), QStringLiteral("13"));
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("14"));

    ui_.expectMessage(QStringLiteral("Do you want to create another batch?"), ui::Answer::Yes).withProgramTitle();
    typeAndAdd(w, QStringLiteral("1004"));
    ui_.verify();
    ui_.expectDialog<frmTransmittalByBatch>([&](frmTransmittalByBatch &b) {
        EXPECT_EQ(batches(b), (QStringList{QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")}));
        EXPECT_EQ(b.markedBatch(), QStringLiteral("14"));
        EXPECT_EQ(b.grdTransmittalList->textMatrix(1, 1), QStringLiteral("1004"));
        EXPECT_FALSE(b.tabTransmittal->isTabEnabled(1));
        b.cmdGenerate_Click();
        b.cmdClose_Click();
    });
    w.cmdGenerate_Click();
    ui_.verify();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(letter.number, QStringLiteral("14"));
    EXPECT_EQ(letter.rows, QStringList{QStringLiteral("1004 14")});
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("15"));
}

// After the PBEF forms, "All" lists the date's batches of the PBEF choice
// handed over, a claim without a choice stored (as the demo's) read as one
// without PBEF, as the claim lists read it.
TEST_P(WindowsTest, TheBatchListReadsAClaimWithoutAPbefChoiceAsNone)
{
    globals().settings.IsPBEFImplementationdate = QDateTime(kDay.addDays(-30), QTime(0, 0));
    for (const char *id : {"1001", "1002", "1003"})
        addReady(QString::fromLatin1(id));
    sent(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    sent(QStringLiteral("1002"), kDay, QStringLiteral("13"));
    sent(QStringLiteral("1003"), kDay, QStringLiteral("14"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isPBEF = '0' WHERE IDNum = '1002'"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isPBEF = '1' WHERE IDNum = '1003'"));
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE isPBEF IS NULL")), 1);
    const std::pair<int, QStringList> cases[] = {
        {0, {QStringLiteral("12"), QStringLiteral("13")}},
        {1, {QStringLiteral("14")}},
    };
    for (const auto &[pbef, expected] : cases) {
        SCOPED_TRACE(pbef);
        ByBatchInputs &in = frmTransmittalByBatch::Inputs();
        in = ByBatchInputs{};
        in.TransDate = kDay;
        in.intPBEF = pbef;
        auto &b = ui::loaded<frmTransmittalByBatch>();
        QStringList listed;
        for (int r = 1; r < b.grdBatch->rows(); ++r)
            listed << b.grdBatch->textMatrix(r, 1);
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(b.grdTransmittalList->textMatrix(1, 1), pbef == 0 ? QStringLiteral("1001") : QStringLiteral("1003"));
        b.cmdClose_Click();
    }
}

// The batch the generation has just numbered is the one marked when the
// batch window opens, listed with the claims without a case rate when only
// such claims hold it; a batch the window cannot list leaves it as it opens.
TEST_P(WindowsTest, TheBatchWindowOpensOnTheBatchTheGenerationNumbered)
{
    addReady(QStringLiteral("1001"));
    addReady(QStringLiteral("1002"));
    addClaim({.idNum = QStringLiteral("1003")}); // no case rate
    sent(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    sent(QStringLiteral("1002"), kDay, QStringLiteral("13"));
    sent(QStringLiteral("1003"), kDay, QStringLiteral("14"));
    struct Case {
        const char *given;
        bool noCaseRates;
        const char *marked;
        const char *claim;
    } cases[] = {
        {"13", false, "13", "1002"},
        {"14", true, "14", "1003"},
        {"99", false, "12", "1001"},
        {"", false, "12", "1001"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.given);
        ByBatchInputs &in = frmTransmittalByBatch::Inputs();
        in = ByBatchInputs{};
        in.TransDate = kDay;
        in.Batch = QString::fromLatin1(k.given);
        auto &b = ui::loaded<frmTransmittalByBatch>();
        EXPECT_EQ(b.chkNoCR->isChecked(), k.noCaseRates);
        EXPECT_EQ(b.markedBatch(), QString::fromLatin1(k.marked));
        EXPECT_EQ(b.grdTransmittalList->textMatrix(1, 1), QString::fromLatin1(k.claim));
        b.cmdClose_Click();
    }
}

// After a refusal of its letter (a claim held at another workstation, whose
// wait on SQLite is the database's; or a batch changed there), a click on
// another batch's row marks that batch and lists its claims, and the
// letter is that batch's; one mark only. (On SQLite the mark once stayed on
// the batch refused while the list showed the batch clicked.)
TEST_P(WindowsTest, AfterARefusalAClickOnAnotherBatchMarksIt)
{
    for (const char *id : {"1001", "1002", "1003"})
        addReady(QString::fromLatin1(id));
    sent(QStringLiteral("1001"), kDay, QStringLiteral("2138"));
    sent(QStringLiteral("1002"), kDay, QStringLiteral("2139"));
    sent(QStringLiteral("1003"), kDay, QStringLiteral("2140"));
    ByBatchInputs &in = frmTransmittalByBatch::Inputs();
    in = ByBatchInputs{};
    in.TransDate = kDay;
    auto &b = ui::loaded<frmTransmittalByBatch>();
    ASSERT_EQ(b.markedBatch(), QStringLiteral("2138"));
    const auto clickBatch = [&b](const QString &batch) {
        for (int r = 1; r < b.grdBatch->rows(); ++r) {
            if (b.grdBatch->textMatrix(r, 1) != batch)
                continue;
            const QRect cell = b.grdBatch->visualRect(b.grdBatch->model()->index(r - 1, 1));
            QTest::mouseClick(b.grdBatch->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QApplication::processEvents();
    };
    // The batches marked ("1" in the mark column), and the claims listed.
    const auto shown = [&b] {
        QStringList marked;
        for (int r = 1; r < b.grdBatch->rows(); ++r)
            if (b.grdBatch->textMatrix(r, 2) == QLatin1String("1"))
                marked << b.grdBatch->textMatrix(r, 1);
        return marked.join(u',') + u'/' + b.grdTransmittalList->textMatrix(1, 1);
    };
    {
        test::HeldClaim other(fresh(), QStringLiteral("1001"));
        // The clerk clicks another batch while the window waits.
        struct ClickWhileWaiting : QObject {
            std::function<void()> click;
            bool done = false;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint && !done) {
                    done = true;
                    click();
                }
                return false;
            }
        } during;
        during.click = [&] { clickBatch(QStringLiteral("2139")); };
        auto *wait = test::child<QLabel>(&b, QStringLiteral("lblWait"));
        wait->installEventFilter(&during);
        waitsAndIsRefused(b, b.grdTransmittalList, [&b] { b.cmdGenerate_Click(); });
        wait->removeEventFilter(&during);
        EXPECT_TRUE(during.done);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(shown(), QStringLiteral("2139/1002")) << "the click made while it waited";
    }
    clickBatch(QStringLiteral("2140"));
    EXPECT_EQ(shown(), QStringLiteral("2140/1003"));
    EXPECT_EQ(b.markedBatch(), QStringLiteral("2140"));
    clickBatch(QStringLiteral("2139"));
    EXPECT_EQ(shown(), QStringLiteral("2139/1002"));

    {
        test::OtherWorkstation other(fresh(), QStringLiteral("0802"));
        other([&] { deleteStaged(other.db(), QStringLiteral("1002"), false, QStringLiteral("0802")); });
    }
    ui_.expectMessage(QStringLiteral("The batch was changed at another workstation after its list showed it"));
    b.cmdGenerate_Click();
    ui_.verify();
    clickBatch(QStringLiteral("2140"));
    EXPECT_EQ(shown(), QStringLiteral("2140/1003"));
    b.cmdGenerate_Click();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(logged(QStringLiteral("Trans#: 2140 - Generate Transmittal Report by Batch")), 1);
    b.cmdClose_Click();
}

TEST_P(WindowsTest, TheBatchWindowExcludesAllocatesAndPrintsTheMarkedBatch)
{
    for (const char *id : {"1001", "1002", "1003", "1004"})
        addReady(QString::fromLatin1(id));
    sent(QStringLiteral("1001"), kDay, QStringLiteral("12"));
    sent(QStringLiteral("1002"), kDay, QStringLiteral("12"));
    sent(QStringLiteral("1003"), kDay, QStringLiteral("13"));
    transmitted(QStringLiteral("1004"), kDay, QString());
    globals().settings.IsAllowDeleteTransmittal = true;
    ByBatchInputs &in = frmTransmittalByBatch::Inputs();
    in = ByBatchInputs{};
    in.TransDate = kDay;
    auto &b = ui::loaded<frmTransmittalByBatch>();
    EXPECT_EQ(b.markedBatch(), QStringLiteral("12"));
    EXPECT_EQ(b.grdTransmittalList->textMatrix(2, 1), QStringLiteral("1002"));
    EXPECT_EQ(b.grdTransmittalList->textMatrix(2, 6), QStringLiteral("1"));
    EXPECT_TRUE(b.tabTransmittal->isTabEnabled(1));
    EXPECT_EQ(b.tabTransmittal->currentIndex(), 1);
    EXPECT_EQ(b.grdTransmittalList2->textMatrix(1, 1), QStringLiteral("1004"));

    // Another batch marked; its only claim excluded on the second asking.
    b.grdBatch->setRow(2);
    b.grdBatch_Click();
    EXPECT_EQ(b.grdBatch->textMatrix(1, 2), QStringLiteral("0"));
    EXPECT_EQ(b.grdTransmittalList->textMatrix(1, 1), QStringLiteral("1003"));
    b.grdTransmittalList->setRow(1);
    ui_.expectMessage(QStringLiteral("Are you sure you want to exclude this patient?"), ui::Answer::No)
        .withTitle(QStringLiteral("WARNING"));
    b.grdTransmittalList_Click();
    EXPECT_EQ(b.grdTransmittalList->textMatrix(1, 6), QStringLiteral("1"));
    ui_.expectMessage(QStringLiteral("Are you sure you want to exclude this patient?"), ui::Answer::Yes);
    b.grdTransmittalList_Click();
    EXPECT_EQ(b.grdTransmittalList->textMatrix(1, 1), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(TransmittalNum, '-') FROM Medicare.tbMedPatient WHERE IDNum = '1003'")),
              QStringLiteral("-"));

    // Update without a ticked batch writes nothing.
    b.grdTransmittalList2->setRow(1);
    b.grdTransmittalList2_Click();
    ui_.expectMessage(kNoBatchTicked);
    b.cmdUpdate_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(TransmittalNum, '-') FROM Medicare.tbMedPatient WHERE IDNum = '1004'")),
              QStringLiteral("-"));
    // Ticked: the claim takes the batch's number, the batch becomes the
    // marked one, and no unnumbered claim is left.
    b.grdBatch2->setRow(1);
    b.grdBatch2_Click();
    b.cmdUpdate_Click();
    EXPECT_EQ(text(QStringLiteral("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1004'")),
              QStringLiteral("12"));
    EXPECT_EQ(b.markedBatch(), QStringLiteral("12"));
    EXPECT_FALSE(b.tabTransmittal->isTabEnabled(1));
    EXPECT_EQ(b.tabTransmittal->currentIndex(), 0);
    EXPECT_EQ(b.grdTransmittalList->textMatrix(3, 1), QStringLiteral("1004"));

    b.optAll[1]->setChecked(true);
    b.cmdGenerate_Click();
    const QStringList letters = nav_.take();
    ASSERT_EQ(letters.size(), 1);
    EXPECT_TRUE(letters.first().startsWith(QLatin1String("frmView(ReportOption=1, WhatReport=3, StartCount=3")));
    EXPECT_TRUE(letters.first().contains(QLatin1String("PatientType=2, TransmittalNum=12, TrackingNumber=False)")));
    // The letter sends the claim given the batch's number; the two sent
    // under it before keep their sending.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE BatchTrans = 2")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = '1004'")), 1);
    EXPECT_EQ(logged(QStringLiteral("Trans#: 12 - Generate Transmittal Report by Batch")), 1);
    b.cmdClose_Click();
    EXPECT_EQ(logged(QStringLiteral("Exit Transmittal Report by Batch")), 1);
}

// The marked batch's letter printed twice at WQT: the claims sent under the
// batch's number by another clerk keep what was sent (sender, time, batch,
// case-rate type, index number, record, the quality objective's
// transmittal step); the claim given the batch's number on the allocation
// tab is sent by the first letter (recorded, its quality objective
// stamped) and kept as it left it by the second, whether the letter prints
// in the same opening of the window, in a later one, or at another
// workstation.
TEST_P(WindowsTest, ABatchLetterPrintedAgainKeepsWhatWasSent)
{
    globals().gSiteCode = QStringLiteral("WQT");
    enum class Letter { SameOpening, Reopened, AnotherWorkstation };
    const struct {
        const char *name;
        Letter letter;
    } cases[] = {
        {"in the same opening", Letter::SameOpening},
        {"in a later opening", Letter::Reopened},
        {"at another workstation", Letter::AnotherWorkstation},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        for (const char *table : {"Medicare.tbMedPatient", "Medicare.tbMedTransmittal", "Medicare.tbMedTransmittalLogs",
                                  "Medicare.tbMedTransmittalReport", "Medicare.tbQualityObjective", "Medicare.tbMedLogs",
                                  "Medicare.tbMedActual", "Patient_Data.tbPatient"})
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        const QStringList sentClaims{QStringLiteral("1001"), QStringLiteral("1002")};
        for (const char *id : {"1001", "1002", "1003", "1004"})
            addReady(QString::fromLatin1(id));
        for (const QString &id : sentClaims) {
            sent(id, kDay, QStringLiteral("12"), false, QStringLiteral("0803"));
            qualityObjectiveStep(id, kDay);
        }
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET CaseRateType = '1', BatchType = 'O', "
                                    "IndexNumber = '20240531-01' WHERE IDNum IN ('1001', '1002')"));
        transmitted(QStringLiteral("1003"), kDay, QStringLiteral("13"), false, QStringLiteral("0803"));
        transmitted(QStringLiteral("1004"), kDay, QString()); // registered, without a number yet
        const QStringList asSent = sentState(sentClaims);

        ByBatchInputs &in = frmTransmittalByBatch::Inputs();
        in = ByBatchInputs{};
        in.TransDate = kDay;
        auto *b = &ui::loaded<frmTransmittalByBatch>();
        ASSERT_EQ(b->grdTransmittalList2->textMatrix(1, 1), QStringLiteral("1004"));
        b->grdTransmittalList2->setRow(1);
        b->grdTransmittalList2_Click();
        b->grdBatch2->setRow(1);
        b->grdBatch2_Click();
        b->cmdUpdate_Click();
        if (k.letter != Letter::SameOpening) {
            b->cmdClose_Click();
            if (k.letter == Letter::AnotherWorkstation)
                connectProgram(*globals().gUser, fresh());
            b = &ui::loaded<frmTransmittalByBatch>();
        }
        ASSERT_EQ(b->markedBatch(), QStringLiteral("12"));
        ASSERT_EQ(b->grdTransmittalList->textMatrix(3, 1), QStringLiteral("1004"));

        QStringList firstLetter;
        for (int print = 1; print <= 2; ++print) {
            SCOPED_TRACE(print);
            b->cmdGenerate_Click();
            const QStringList shown = nav_.take();
            ASSERT_EQ(shown.size(), 1);
            EXPECT_TRUE(shown[0].contains(QLatin1String("StartCount=3"))) << shown[0].toStdString();
            EXPECT_TRUE(shown[0].contains(QLatin1String("TransmittalNum=12"))) << shown[0].toStdString();
            EXPECT_EQ(sentState(sentClaims), asSent);
            if (print == 1) {
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = '1004' "
                                               "AND UserID = '0801' AND isTentative = 0")),
                          1);
                EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbQualityObjective WHERE IDNum = '1004' "
                                               "AND Step4Date = ?"),
                                {QDateTime(kDay, QTime(0, 0))}),
                          1);
                firstLetter = sentState({QStringLiteral("1004")});
            } else {
                EXPECT_EQ(sentState({QStringLiteral("1004")}), firstLetter);
            }
        }
        EXPECT_EQ(logged(QStringLiteral("Trans#: 12 - Generate Transmittal Report by Batch")), 2);
        b->cmdClose_Click();
    }
}

// After a transmittal its claims stay staged, so the list a tentative
// transmittal prints may hold claims sent already: those keep what was sent
// and who sent it; a claim not sent yet is registered and recorded as
// tentative, as always.
TEST_P(WindowsTest, ATentativeTransmittalKeepsTheClaimsSentAlready)
{
    globals().settings.isAllowTentativeTransmittal = true;
    addReady(QStringLiteral("1001"), QStringLiteral("ABAD"));
    addReady(QStringLiteral("1002"), QStringLiteral("BAUTISTA"));
    for (const char *id : {"1001", "1002"})
        db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, MemberName, "
                                    "PackageID, isRefiled, MemberType, Casetype, dateadded, userid) "
                                    "VALUES (?, ?, 'DELA CRUZ, PEDRO S', '8', '0', '1', '1', ?, '0803')"),
                     {QString::fromLatin1(id), QString::fromLatin1(id), kDay});
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("2091"), false, QStringLiteral("0803"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET CaseRateType = '1', BatchType = 'O' "
                                "WHERE IDNum = '1001'"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittal (IDNum, TransDate, isTentative, UserID, "
                                "isRefiled, BatchTrans, TransmittalNum) VALUES ('1001', ?, 0, '0803', 0, 1, '2091')"),
                 {QDateTime(kDay, QTime(0, 0))});
    const QStringList sent = sentState({QStringLiteral("1001")});

    auto &w = report();
    w.OptCaseType[0]->setChecked(true);
    ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("1001"));
    ASSERT_EQ(w.flexMSHEntry->textMatrix(2, 1), QStringLiteral("1002"));
    ASSERT_TRUE(w.cmdGenerateNew->isEnabled());
    w.cmdGenerateNew_Click();
    const QStringList shown = nav_.take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QLatin1String("StartCount=2"))) << shown[0].toStdString();
    EXPECT_EQ(sentState({QStringLiteral("1001")}), sent);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE IDNum = '1002' "
                                   "AND isTentative = 1 AND UserID = '0801'")),
              1);
    EXPECT_EQ(text(QStringLiteral("SELECT transuserid FROM Medicare.tbMedPatient WHERE IDNum = '1002'")),
              QStringLiteral("0801"));
}

// The date's TB-DOTS transmittal, sent by another clerk, printed again with
// a claim added, twice: each letter lists both claims; the claim sent keeps
// what was sent and who sent it, the one added is sent by the first letter
// and kept as it left it by the second.
TEST_P(WindowsTest, ATBDotsTransmittalPrintedAgainKeepsWhatWasSent)
{
    addClaim({.idNum = QStringLiteral("7001D"), .lastName = QStringLiteral("CRUZ"), .tbDots = true});
    addClaim({.idNum = QStringLiteral("7002D"), .lastName = QStringLiteral("ABAD"), .tbDots = true});
    transmitted(QStringLiteral("7001D"), kDay, QString(), false, QStringLiteral("0803"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedTransmittal (IDNum, TransDate, isTentative, UserID, "
                                "isRefiled, BatchTrans) VALUES ('7001D', ?, 0, '0803', 0, 1)"),
                 {QDateTime(kDay, QTime(0, 0))});
    const QStringList sent = sentState({QStringLiteral("7001D")});

    auto &w = ui::loaded<frmTransmittalTBDots>();
    w.dpTransDate->setValue(kDay);
    ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("7001D"));
    w.txtAdmNum->setText(QStringLiteral("7002D"));
    w.cmdAdd_Click();
    ASSERT_EQ(w.flexMSHEntry->textMatrix(2, 1), QStringLiteral("7002D"));

    QStringList listed;
    nav_.whileOpen = [&](const nav::WindowRequest &request) {
        for (const QString &row : test::bandTexts(rendered(request, nav::Viewer::frmView2), report::BandKind::Detail))
            listed << row.section(QStringLiteral(" | "), 1, 1);
    };
    QStringList firstLetter;
    for (int print = 1; print <= 2; ++print) {
        SCOPED_TRACE(print);
        listed.clear();
        w.cmdGenerate_Click();
        ASSERT_EQ(nav_.take().size(), 1);
        EXPECT_EQ(listed, (QStringList{QStringLiteral("7002D"), QStringLiteral("7001D")}));
        EXPECT_EQ(sentState({QStringLiteral("7001D")}), sent);
        if (print == 1) {
            EXPECT_EQ(text(QStringLiteral("SELECT transuserid FROM Medicare.tbMedPatient WHERE IDNum = '7002D'")),
                      QStringLiteral("0801"));
            firstLetter = sentState({QStringLiteral("7002D")});
        } else {
            EXPECT_EQ(sentState({QStringLiteral("7002D")}), firstLetter);
        }
    }
}

TEST_P(WindowsTest, ClaimsPickedForTransmittalAreStagedHoweverTheWindowCloses)
{
    for (const char *id : {"1001", "1002", "1003"})
        addReady(QString::fromLatin1(id));
    auto &w = report();
    typeAndAdd(w, QStringLiteral("1003"));
    ui_.expectDialog<frmForTransmittal>([&w](frmForTransmittal &d) {
        ui::ListGrid &list = *d.grdForTransmittal;
        ASSERT_EQ(list.textMatrix(3, 1), QStringLiteral("1003"));
        EXPECT_EQ(list.textMatrix(1, 5), QStringLiteral("0"));
        EXPECT_EQ(list.textMatrix(3, 5), QStringLiteral("2"));
        EXPECT_EQ(d.lblMemberType->text(), QStringLiteral("SSS"));
        auto click = [&](int row) {
            list.setRow(row);
            d.grdForTransmittal_Click();
        };
        click(1);
        EXPECT_EQ(list.textMatrix(1, 5), QStringLiteral("1"));
        EXPECT_EQ(w.flexMSHEntry->textMatrix(2, 1), QStringLiteral("1001"));
        click(1); // taken back
        EXPECT_EQ(list.textMatrix(1, 5), QStringLiteral("0"));
        EXPECT_EQ(w.GetRow(QStringLiteral("1001")), 0);
        click(2);
        click(3);
        // The search by admission number.
        d.cmbSearch->setCurrentIndex(1);
        d.txtSearch->setText(QStringLiteral("1002"));
        EXPECT_EQ(list.row(), 2);
        // A period whose end comes first is refused.
        d.dtpStartDate->setValue(QDate(2024, 6, 1));
        d.dtpEndDate->setValue(QDate(2024, 5, 1));
        EXPECT_FALSE(d.periodValid(true));
        EXPECT_EQ(d.dtpEndDate->date(), QDate::currentDate());
        d.reject(); // the close box
    });
    ui_.expectMessage(QStringLiteral("Patient already selected!")).withProgramTitle();
    ui_.expectMessage(kEndBeforeStart).withTitle(QStringLiteral("NOTIFICATION"));
    w.cmdForTransmittal_Click();
    ui_.verify();
    EXPECT_EQ(staged(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.Medic_DumpTransmittal WHERE IdNum = '1002'")), 1);
}

TEST_P(WindowsTest, TheTentativeTransmittalPrintsWithoutANumber)
{
    globals().settings.isAllowTentativeTransmittal = true;
    addReady(QStringLiteral("1001"));
    counter(QStringLiteral("125"));
    auto &w = report();
    EXPECT_FALSE(w.cmdGenerateNew->isHidden());
    w.chkRefiled->setChecked(true);
    typeAndAdd(w, QStringLiteral("1001"));
    ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("1001"));
    w.cmdGenerateNew_Click();
    const QStringList letters = nav_.take();
    ASSERT_EQ(letters.size(), 1);
    EXPECT_TRUE(letters.first().contains(QLatin1String("Refiled=true, TransmittalNum=, PatientType=1, TrackingNumber=False")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal WHERE isTentative = 1")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(RefiledNum, '-') FROM Medicare.tbMedPatient")), QStringLiteral("-"));
    EXPECT_EQ(text(QStringLiteral("SELECT TransNum FROM Medicare.tbMedIndexNumber")), QStringLiteral("125"));
}

TEST_P(WindowsTest, TheTBDotsWindowAddsDeletesAndSendsTwice)
{
    addClaim({.idNum = QStringLiteral("7001D"), .tbDots = true});
    addClaim({.idNum = QStringLiteral("7002D")});
    auto &w = ui::loaded<frmTransmittalTBDots>();
    w.dpTransDate->setValue(kDay);
    ui_.expectMessage(kNoEntries).withTitle(kMessageTitle);
    w.cmdGenerate_Click();
    ui_.verify();
    w.txtAdmNum->setText(QStringLiteral("7002D"));
    ui_.expectMessage(kNotTBDots);
    w.cmdAdd_Click();
    EXPECT_EQ(w.txtAdmNum->text(), QString());
    // Typed in lower case, the number arrives in capitals; Enter adds it.
    for (const QChar c : QStringLiteral("7001d")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w.txtAdmNum, &press);
    }
    EXPECT_TRUE(w.cmdAdd->isEnabled());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.txtAdmNum, &enter);
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("7001D"));
    EXPECT_EQ(w.flexMSHEntry->rows(), 3);
    w.cmdGenerate_Click();
    w.cmdGenerate_Click();
    const QString letter = QStringLiteral("frmView2(WhatReport=13, Title=Transmittal Letter, UserID=0801, "
                                          "Signatory=DR. ANA REYES, OffCap=Medical Director)");
    EXPECT_EQ(nav_.take(), (QStringList{letter, letter}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal")), 1);

    // The date's transmittal comes back from the server; a line deleted goes.
    w.dpTransDate->setValue(kDay.addDays(-1));
    w.dpTransDate->setValue(kDay);
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 1), QStringLiteral("7001D"));
    w.flexMSHEntry->setRow(1);
    ui_.expectMessage(QStringLiteral("Are you sure to delete?"), ui::Answer::Yes);
    w.cmdDelete_Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbMedTransmittal")), 0);
    EXPECT_EQ(w.flexMSHEntry->textMatrix(1, 1), QString());
    ui_.expectMessage(kClose, ui::Answer::Yes);
    EXPECT_TRUE(w.unload());
}

// "Transmitted" lists a date's transmittal; generated again, its letter's
// table lists exactly the claims the letter counts, whatever the user has
// staged for another transmittal.
TEST_P(WindowsTest, TheLetterOfATransmittedListListsTheClaimsItCounts)
{
    addReady(QStringLiteral("1001"), QStringLiteral("ABAD"));
    addReady(QStringLiteral("1002"), QStringLiteral("BAUTISTA"));
    addReady(QStringLiteral("1003"), QStringLiteral("CRUZ"));
    transmitted(QStringLiteral("1001"), kDay, QStringLiteral("2091"));
    transmitted(QStringLiteral("1002"), kDay, QStringLiteral("2091"));
    db().execute(QStringLiteral("INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, userid) "
                                "VALUES ('1003', 'CRUZ, JUAN M', '0801')"));
    globals().gSiteReportPath = QStringLiteral("\\REPORTS\\DEMO");
    auto &w = report();
    w.OptCaseType[2]->setChecked(true);
    ASSERT_EQ(w.flexMSHEntry->textMatrix(1, 4), QStringLiteral("2091"));

    QString counted;
    QStringList listed, footer, sentence;
    nav_.whileOpen = [&](const nav::WindowRequest &request) {
        counted = request.input(QStringLiteral("StartCount")).toString();
        const report::Document doc = rendered(request, nav::Viewer::frmView);
        for (const QString &row : test::bandTexts(doc, report::BandKind::Detail))
            listed << row.section(QStringLiteral(" | "), 0, 0);
        footer = test::bandTexts(doc, report::BandKind::ReportFooter);
        sentence = doc.plainText().split(u'\n').filter(QStringLiteral("We are transmitting herewith"));
    };
    w.cmdGenerate_Click();
    ASSERT_EQ(nav_.take().size(), 1);
    EXPECT_EQ(counted, QStringLiteral("2"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
    ASSERT_FALSE(footer.isEmpty());
    EXPECT_TRUE(footer.first().startsWith(QLatin1String("Number of claims: 2"))) << footer.first().toStdString();
    ASSERT_EQ(sentence.size(), 1);
    EXPECT_TRUE(sentence.first().contains(QLatin1String("herewith 2 claim(s) of SSS members"))) << sentence.first().toStdString();
}

TEST_P(WindowsTest, TheTransmittalListWindowPrintsItsLetter)
{
    auto &w = ui::loaded<frmTransmittalList>();
    w.setMedType(2);
    w.setTransDate(QStringLiteral("05/31/2024"));
    w.cmdPrint_Click();
    EXPECT_EQ(nav_.take(),
              QStringList{QStringLiteral(
                  "frmView(WhatReport=3, StartCount=0, Address1=GSIS office, Address2=Manila, MedicType=GSIS, "
                  "Title=Transmittal Letter (GSIS Members), UserName=Maria Santos, UserID=0801, "
                  "Signatory=DR. ANA REYES, OffCap=Medical Director, DateSigned=05/31/2024)")});
}

} // namespace

CLAIMSDESK_ON_BOTH_ENGINES(WindowsTest);
