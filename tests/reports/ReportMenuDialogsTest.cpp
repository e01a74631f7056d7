// The report menu's dialogs on screen (offscreen): opened by name with the
// settings the reports window gives them, their controls set as a clerk
// would, and Generate's statements and viewer requests; the monthly summary
// window over its core; the navigator's unclaimed refunds dialog.
#include "common/Globals.h"
#include "demo/Writer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "printing/ReportDialogValues.h"
#include "reports/ui/MonthlySummaryWindow.h"
#include "reports/ui/ReportDialogs.h"
#include "reports/ui/ReportMenuDialogs.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/RecordingNavigator.h"
#include "tests/support/ScriptedUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

using namespace cd;
using namespace cd::test;
using namespace cd::reports;

namespace {

// The hour defaults to 8, so at(2024, 3, 5) is 5 March at 08:00. Rows stamped with it carry a time
// of day, while the dialogs' periods are set from plain dates.
QDateTime at(int y, int m, int d, int h = 8) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// Shared ground for the tests below. Dialogs come up through opened(), message boxes and modal
// dialogs are answered by ui_, and the window requests that Generate makes end up in navigator_,
// where a test compares them as text.
class ReportMenuDialogs : public ProgramTest {
protected:
    // The base set-up goes first because the connection and the inserts that follow rely on it.
    // Inputs kept from an earlier dialog are cleared before any dialog can open, so that one
    // test's settings don't reach the next.
    void SetUp() override
    {
        ProgramTest::SetUp();
        clearKeptInputs();
        globals().gUser = std::make_unique<CurrentUser>();
        // This code comes back in the expectations: it is the UserID in the viewer request and the
        // owner of the work rows counted by rows().
        globals().gUser->employeecode = QStringLiteral("E7");
        connectProgram(*globals().gUser, fresh());
        // The order matters to tests that pick an agency by position: in the receivables test the
        // second entry, index 1, goes out as Agency=GSIS with MedicType=2.
        db().execute(QStringLiteral("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS'), (3, 'OWWA')"));
    }
    void TearDown() override
    {
        // Dialogs left open by a test, including one stopped by a failed assertion, are unloaded
        // here before the base class takes down what it set up.
        ui::unloadAll();
        clearKeptInputs();
        ProgramTest::TearDown();
    }
    // Settings are applied in list order and before load(), so the dialog loads already knowing
    // its report type. T must be the class that the name opens, since the result of the cast is
    // dereferenced at once. The caller gets a reference and closes the dialog with unload(), or
    // leaves that to TearDown.
    template <class T>
    T &opened(const QString &name, const QList<nav::Input> &settings)
    {
        ReportDialog *dialog = reportDialog(name);
        EXPECT_NE(dialog, nullptr) << name.toStdString();
        for (const nav::Input &s : settings)
            dialog->apply(s);
        dialog->load();
        return *dynamic_cast<T *>(dialog);
    }
    // The pickers are reached through the base class, so one helper serves the different dialogs
    // that take a date range.
    static void setPeriod(ReportDialog &d, const QDate &from, const QDate &to)
    {
        d.dpStart->setValue(from);
        d.dpEnd->setValue(to);
    }
    int rows(const char *table, const char *user)
    {
        // The table name is put into the text because a placeholder can't stand for an identifier;
        // the user code is bound as a value.
        return db().query(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE UserID = ?").arg(QLatin1String(table)),
                          {QString::fromLatin1(user)})
            .integer(QStringLiteral("N"));
    }

    // Expected messages and dialogs have to be registered before the click or call that raises
    // them; verify() at the end of a test checks them.
    ScriptedUi ui_;
    // Each take() is compared with the requests made since the last one, so a test can press
    // Generate several times. A whileOpen callback lets it look at the state during a request,
    // before the dialog tidies up.
    RecordingNavigator navigator_;
};

const QDate kFrom(2024, 3, 1), kTo(2024, 3, 31);

TEST_P(ReportMenuDialogs, EveryDialogHasItsRowsControlsHeightsAndDesignCaption)
{
    // Two passes, with the description panel off and then on, because the flag decides which of
    // the two heights a dialog takes.
    for (const bool panel : {false, true}) {
        globals().isAllowShowReportDescription = panel;
        for (const DialogRules &rules : allDialogRules()) {
            SCOPED_TRACE(rules.name.toStdString());
            // Without this, inputs kept from an earlier opening could alter the caption or the
            // controls being checked.
            keptInputs(rules.name).clear();
            ReportDialog *d = reportDialog(rules.name);
            ASSERT_NE(d, nullptr);
            d->load();
            for (const QString &control : rules.controls)
                EXPECT_NE(d->findChild<QWidget *>(control), nullptr) << control.toStdString();
            EXPECT_EQ(d->windowTitle(), rules.caption(QString()));
            // A zero heightWithPanel marks a dialog without a height of its own for the panel. Its
            // description frame must then stay hidden on both passes, even when the flag is on.
            if (rules.heightWithPanel)
                EXPECT_EQ(d->heightTwips(), panel ? rules.heightWithPanel : rules.heightWithoutPanel);
            else
                EXPECT_FALSE(ui::isShown(d->frmDescription));
            // Unloading makes the second pass load the dialog afresh, so that it sees the changed
            // flag.
            d->unload();
        }
    }
}

TEST_P(ReportMenuDialogs, DailyDeductionsFillTheUsersRowsForTheViewerAndClearThemAfter)
{
    // The discharge on 5 March lies inside the March period set below, which is why a single work
    // row is expected.
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, dcrdate, MemberType) VALUES ('1001', ?, '2')"),
                 {at(2024, 3, 5)});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES ('1001', 500)"));
    auto &d = opened<frmReportOthersNew>(QStringLiteral("frmReportOthersNew"),
                                         {{QStringLiteral("DescriptionType"), 20}, {QStringLiteral("ReportType"), 3}});
    EXPECT_EQ(d.windowTitle(), "Medicare Deductions/Claims - In-Patient");
    EXPECT_FALSE(ui::isShown(d.chkViewAll));
    EXPECT_EQ(d.cmdGenerate->text(), "Generate Report");
    setPeriod(d, kFrom, kTo);
    d.cmbType->setCurrentIndex(1);
    // Starting at -1 tells a callback that never ran apart from one that ran and found no rows.
    int seen = -1;
    // The work rows exist only while the viewer is open, so they have to be counted from inside
    // the request: 1 here, and 0 once click() has returned.
    navigator_.whileOpen = [&](const nav::WindowRequest &) { seen = rows("Medicare.Medic_DailyMedicare", "E7"); };
    d.cmdGenerate->click();
    // The text lists the inputs in the order they were given, so reordering them in the dialog
    // fails this check just as a wrong value would.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=29, UserID=E7, StartDate=03/01/2024, EndDate=03/31/2024, "
                                             "ReportType=3)"});
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(rows("Medicare.Medic_DailyMedicare", "E7"), 0);
    d.unload();

    auto &eleven = opened<frmReportOthersNew>(QStringLiteral("frmReportOthersNew"), {{QStringLiteral("ReportType"), 11}});
    EXPECT_EQ(eleven.windowTitle(), "UNALLOCATED PAYMENT REPORT");
}

TEST_P(ReportMenuDialogs, LogBooksNumberFromOneAndFillTheirRows)
{
    auto &lab = opened<frmReportLog>(QStringLiteral("frmReportLog"), {{QStringLiteral("ReportType"), 1}});
    EXPECT_EQ(lab.windowTitle(), "Laboratory Logbook");
    EXPECT_EQ(lab.txtNumber->text(), "1");
    // The box opens with "1" in it; left there, that digit would mix with the typed keys.
    lab.txtNumber->clear();
    // Sent as key strokes so that the box's own filtering applies: of "0a-7" the letter and the
    // dash are refused and "07" remains.
    QTest::keyClicks(lab.txtNumber, QStringLiteral("0a-7"));
    EXPECT_EQ(lab.txtNumber->text(), "07");
    // A starting number of zero is raised to 1 by Generate, both in the box and in the StartCount
    // that is sent.
    lab.txtNumber->setText(QStringLiteral("000"));
    setPeriod(lab, kFrom, QDate(2024, 3, 20));
    lab.cmdGenerate->click();
    EXPECT_EQ(lab.txtNumber->text(), "1");
    // The space after "Month=" is part of the expected value. The month is named in full although
    // the period ends on the 20th.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=7, ReportType=1, StartCount=1, Month= March 2024, "
                                             "StartDate=03/01/2024, EndDate=03/20/2024)"});
    lab.unload();

    auto &er = opened<frmReportLogNew>(QStringLiteral("frmReportLogNew"), {{QStringLiteral("ReportType"), 2}});
    EXPECT_EQ(er.windowTitle(), "EMERGENCY ROOM LOGBOOK");
}

TEST_P(ReportMenuDialogs, PhilHealthLogBookShowsTheRemainingCountAndRefusesOneTooLarge)
{
    auto &d = opened<frmReportLogOthers>(QStringLiteral("frmReportLogOthers"), {{QStringLiteral("ReportType"), 2}});
    EXPECT_EQ(d.txtPrevious->text(), "0");
    // The rows are added after the dialog has loaded with a count of 0, so only a recount can find
    // this patient.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1001', 'H1', ?)"),
                 {at(2024, 1, 20)});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('1001')"));
    // This marker text proves that the date change refills the box. The patient came in on 20
    // January and has no discharge date, so a start in March counts 1 still remaining.
    d.txtPrevious->setText(QStringLiteral("typed"));
    d.dpStart->setValue(QDate(2024, 3, 2));
    EXPECT_EQ(d.txtPrevious->text(), "1");
    // A count typed by hand replaces the computed one, and Generate checks it: 40000 brings the
    // message and no viewer request.
    d.txtPrevious->setText(QStringLiteral("40000"));
    ui_.expectMessage(QStringLiteral("The previous month's count 40000 is too large for the logbook."));
    d.cmdGenerate->click();
    EXPECT_TRUE(navigator_.take().isEmpty());
    ui_.verify();
}

TEST_P(ReportMenuDialogs, SiteLogBookCaptionFollowsThePatientType)
{
    auto &d = opened<frmReportLogKSV>(QStringLiteral("frmReportLogKSV"), {{QStringLiteral("ReportType"), 2}});
    EXPECT_EQ(d.windowTitle(), "Lab LogBook In Patient");
    EXPECT_EQ(d.heightTwips(), 3780);
    // A real click, so that the button's handler runs and rewrites the title.
    d.optOutpatient->click();
    EXPECT_EQ(d.windowTitle(), "Lab LogBook Out Patient");
    setPeriod(d, kFrom, kTo);
    d.txtStartCase->setText(QStringLiteral("12"));
    // Text that isn't wholly a number counts as 0, so "12a" goes out as PageCount=0 and not 12,
    // while the plain "12" above goes out as StartCount=12.
    d.txtStartPage->setText(QStringLiteral("12a"));
    d.cmdGenerate->click();
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=69, StartDate=03/01/2024, EndDate=03/31/2024, RevenueID=LB, "
                                             "StartCount=12, PageCount=0, ReportType=2)"});
    d.unload();
    // The daily discharges, after the laboratory's: the reports window
    // sets the type before the height, which loads the dialog, so that it
    // opens under its own report's title.
    auto &discharges = opened<frmReportLogKSV>(QStringLiteral("frmReportLogKSV"),
                                               {{QStringLiteral("ReportType"), 4}, {QStringLiteral("Me.Height"), 2450}});
    // The height given as a setting wins over the 3780 that the same dialog had for report type 2.
    EXPECT_EQ(discharges.heightTwips(), 2450);
    EXPECT_EQ(discharges.windowTitle(), "Daily Discharges");
    EXPECT_FALSE(ui::isShown(discharges.fraPatientType));
}

TEST_P(ReportMenuDialogs, OneDateOkAndCancel)
{
    // The report type is a letter here, not a number as in the other tests; the request below
    // carries strtype=1 for it.
    auto &d = opened<frmReportDate>(QStringLiteral("frmReportDate"), {{QStringLiteral("ReportType"), QStringLiteral("A")}});
    EXPECT_EQ(d.windowTitle(), "Filed Medicare Claims");
    EXPECT_EQ(d.cmdGenerate->text(), "&OK");
    EXPECT_EQ(d.cmdClose->text(), "&Cancel");
    d.dtpReportDate->setValue(QDate(2030, 1, 2)); // a later date is accepted
    d.cmdGenerate->click();
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(StartDate=01/02/2030, strtype=1, WhatReport=42)"});
    d.cmdClose->click();
    EXPECT_FALSE(d.isLoaded());
}

TEST_P(ReportMenuDialogs, DoctorPickerAndReceivables)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D9', 'SANTOS', 'ANA')"));
    globals().gDoctor = std::make_unique<DoctorComponent>();
    // The component is given a function that returns the database, not the database itself. The
    // look-ups below depend on it, hence an assertion that stops the test.
    ASSERT_TRUE(globals().gDoctor->InitConnection([this]() -> db::Database & { return db(); }));
    auto &d = opened<frmReportRangeWithDoc>(QStringLiteral("frmReportRangeWithDoc"),
                                            {{QStringLiteral("DescriptionType"), 100}, {QStringLiteral("ReportType"), 1}});
    EXPECT_EQ(d.windowTitle(), "Doctors Report");
    // No doctor: a word, and nothing opens.
    ui_.expectMessage(noDoctorMessage()).withTitle(QStringLiteral("Message"));
    d.cmdGenerate->click();
    ui_.verify();
    EXPECT_TRUE(navigator_.take().isEmpty());
    // After the message the cursor is back in the code box, ready for the missing doctor.
    EXPECT_EQ(d.focusWidget(), d.txtDoctorID);
    d.txtDoctorID->setText(QStringLiteral("D9"));
    // Return in the code box looks the doctor up and writes the name as "SANTOS, ANA", last name
    // first.
    QTest::keyClick(d.txtDoctorID, Qt::Key_Return);
    EXPECT_EQ(d.txtDoctor->text(), "SANTOS, ANA");
    setPeriod(d, kFrom, kTo);
    d.cmdGenerate->click();
    // The doctor's code travels in the CompanyID input, so the viewer's side must read it from
    // there.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=31, CompanyID=D9, StartDate=03/01/2024, EndDate=03/31/2024)"});

    // A code of no doctor shows the list: a doctor chosen there fills both
    // boxes, none chosen empties them.
    globals().gDoctorList = std::make_unique<DoctorList>();
    ASSERT_TRUE(globals().gDoctorList->InitConnection([this]() -> db::Database & { return db(); }));
    // The picker below captures this by reference. Resetting it later therefore makes the same
    // picker answer as if the list had been closed without a choice.
    std::optional<QString> choice = QStringLiteral("D9");
    int lists = 0;
    globals().gDoctorList->Picker = [&](const PickRequest &) {
        ++lists;
        return choice;
    };
    d.txtDoctorID->setText(QStringLiteral("NOBODY"));
    d.cmdDoctor->click();
    // Counting the calls shows that the unknown code really brought up the list, and only once per
    // click.
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(d.txtDoctorID->text(), "D9");
    EXPECT_EQ(d.txtDoctor->text(), "SANTOS, ANA");
    choice.reset();
    d.txtDoctorID->setText(QStringLiteral("NOBODY"));
    d.cmdDoctor->click();
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(d.txtDoctorID->text(), "");
    EXPECT_EQ(d.txtDoctor->text(), "");
    d.unload();

    // The receivables, as the (hidden) menu entry sets them.
    auto &r = opened<frmReportRangeWithDoc>(
        QStringLiteral("frmReportRangeWithDoc"),
        {{QStringLiteral("frmPatientType.Visible"), true}, {QStringLiteral("Me.Caption"), QStringLiteral("Doctors Receivables")},
         {QStringLiteral("IsReceivable"), true}, {QStringLiteral("frmMemberType.Visible"), true},
         {QStringLiteral("ReportType"), 1}, {QStringLiteral("txtDoctorID.Enabled"), false},
         {QStringLiteral("cmdDoctor.Enabled"), false}, {QStringLiteral("chkPerDoctor.Visible"), true}});
    // Settings with a dot, such as "frmPatientType.Visible", address a property of one control,
    // and "Me.Caption" the dialog itself. This title replaces the "Doctors Report" seen above for
    // the same report type.
    EXPECT_EQ(r.windowTitle(), "Doctors Receivables");
    setPeriod(r, kFrom, kTo);
    r.typeList->setCurrentIndex(1);
    r.optPatient[0]->click();
    // A code typed while "Per Doctor" was ticked goes whether or not it still is.
    r.chkPerDoctor->click();
    r.txtDoctorID->setText(QStringLiteral("D9"));
    r.chkPerDoctor->click();
    // Unticking locks the box again but doesn't empty it, which is how D9 still reaches the
    // request as CompanyID.
    EXPECT_FALSE(r.txtDoctorID->isEnabled());
    r.cmdGenerate->click();
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=5, ReportType=11, PatientName=I, StartDate=03/01/2024, "
                                             "Category=2, EndDate=03/31/2024, Agency=GSIS, MedicType=2, CompanyID=D9)"});
}

TEST_P(ReportMenuDialogs, AgingMonthAndUnpaidDialogs)
{
    auto &doh = opened<frmReportAllYear>(QStringLiteral("frmReportAllYear"), {{QStringLiteral("ReportType"), 2}});
    EXPECT_EQ(doh.windowTitle(), "DOH Report");
    EXPECT_TRUE(ui::isShown(doh.Period));
    EXPECT_FALSE(ui::isShown(doh.Frame2));
    doh.unload();
    auto &all = opened<frmReportAllYear>(QStringLiteral("frmReportAllYear"), {{QStringLiteral("ReportType"), 5}});
    EXPECT_FALSE(ui::isShown(all.Period));
    EXPECT_TRUE(ui::isShown(all.Frame2));
    // Years to come can't be picked. The expected request below takes its year from today's date
    // too, since the picker isn't touched.
    EXPECT_EQ(all.dpYear->maximumDate(), QDate::currentDate());
    all.cmdGenerate->click();
    EXPECT_EQ(navigator_.take(),
              QStringList{QStringLiteral("frmView(WhatReport=10, ReportType=5, YearNumber=%1)").arg(QDate::currentDate().year())});

    auto &month = opened<frmReportByMonth>(QStringLiteral("frmReportByMonth"),
                                           {{QStringLiteral("ReportType"), 5}, {QStringLiteral("PatientType"), QStringLiteral("O")}});
    month.dtpReportMonth->setValue(QDate(2024, 2, 15));
    EXPECT_EQ(month.dtpReportMonth->value().date().day(), 15); // shown "02/2024", the day kept
    month.cmdGenerate->click();
    // Any day in the month stands for the whole of it: 15 February 2024 becomes the 1st to the
    // 29th, a leap year. This request goes to frmView2, not frmView.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView2(StartDate=02/01/2024, EndDate=02/29/2024, PatientType=O, WhatReport=33)"});

    auto &unpaid = opened<frmReportNew>(QStringLiteral("frmReportNew"), {});
    EXPECT_EQ(unpaid.windowTitle(), "Report");
    setPeriod(unpaid, kFrom, kTo);
    unpaid.cmbPatientType->setCurrentIndex(2);
    unpaid.chkViewAll->click();
    unpaid.cmdGenerate->click();
    // Ticking "view all" sends Agency=ALL with MedicType=0. Title is not the list position: index
    // 2 goes out as 6.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=53, Title=6, StartDate=03/01/2024, EndDate=03/31/2024, "
                                             "Agency=ALL, MedicType=0)"});
    auto &byYear = opened<frmReportByYearNew>(QStringLiteral("frmReportByYearNew"), {});
    EXPECT_EQ(byYear.windowTitle(), "Form1");
    byYear.dpStart->setValue(QDate(2023, 3, 15));
    byYear.cmdGenerate->click();
    // The date chosen, 15 March 2023, is widened to its full year. With no agency touched, the
    // first one, SSS with code 1, is sent.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=53, Title=0, StartDate=01/01/2023, EndDate=12/31/2023, "
                                             "Agency=SSS, MedicType=1)"});
}

// The monthly statistical report's window: a month typed is the month
// reported, and its hint (the demo's row for the dialogs that no item
// describes) names no control the window lacks.
TEST_P(ReportMenuDialogs, TheStatisticsWindowTakesATypedMonthAndItsHintFitsIt)
{
    // The hint row has to be in the database, and the panel flag set, before the dialog loads and
    // reads its description.
    demo::writeReportMenu(db());
    globals().isAllowShowReportDescription = true;
    auto &month = opened<frmReportByMonth>(QStringLiteral("frmReportByMonth"), {{QStringLiteral("ReportType"), 3}});
    const QString hint = month.txtDescription->toPlainText();
    EXPECT_FALSE(hint.isEmpty());
    for (const char *missing : {"membership", "period", "Generate Report"})
        EXPECT_FALSE(hint.contains(QLatin1String(missing), Qt::CaseInsensitive)) << hint.toStdString();

    month.dtpReportMonth->setValue(QDate(2009, 12, 10));
    // With the text selected, the typed keys replace it instead of being inserted at the cursor.
    month.dtpReportMonth->findChild<QLineEdit *>()->selectAll();
    QTest::keyClicks(month.dtpReportMonth, "04/2009");
    // The day isn't shown but survives the typing: 10 December becomes 10 April.
    EXPECT_EQ(month.dtpReportMonth->value().date(), QDate(2009, 4, 10));
    month.cmdGenerate->click();
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(StartDate=04/01/2009, EndDate=04/30/2009, WhatReport=52)"});
    // The month alone, then the year alone, at the cursor.
    month.dtpReportMonth->findChild<QLineEdit *>()->setCursorPosition(0);
    QTest::keyClicks(month.dtpReportMonth, "2");
    // The slash ends the month after a single digit, so "2" is taken as February and the year 2009
    // stays.
    QTest::keyClicks(month.dtpReportMonth, "/");
    EXPECT_EQ(month.dtpReportMonth->value().date(), QDate(2009, 2, 10));
    // In "02/2009" position 3 is the first digit of the year, just after the slash.
    month.dtpReportMonth->findChild<QLineEdit *>()->setCursorPosition(3);
    QTest::keyClicks(month.dtpReportMonth, "2012");
    EXPECT_EQ(month.dtpReportMonth->value().date(), QDate(2012, 2, 10));
    month.cmdGenerate->click();
    // The month's end is worked out for the new year: February 2012 has 29 days, where 2009 had
    // 28.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(StartDate=02/01/2012, EndDate=02/29/2012, WhatReport=52)"});
}

TEST_P(ReportMenuDialogs, OperatingRoomHandsItsDateAndWholeSectionToTheViewer)
{
    db().execute(QStringLiteral("INSERT INTO Build_File.tbCoSection (SectionID, RevenueID, SectionName) VALUES "
                                "('OR1', 'OR', 'MAIN'), ('OR2', 'OR', 'MINOR')"));
    auto &d = opened<frmReportOR>(QStringLiteral("frmReportOR"), {{QStringLiteral("ReportType"), 1}});
    EXPECT_EQ(d.windowTitle(), "Operations");
    EXPECT_EQ(d.cmbOption->count(), 2);
    d.cmbOption->setCurrentIndex(1);
    d.dtDate->setValue(QDate(2024, 3, 15));
    QString read;
    // The viewer reads the dialog's values through an object passed as an input, so they are read
    // while the request is open. If the object is missing, read stays empty and the comparison
    // below fails instead of crashing.
    navigator_.whileOpen = [&](const nav::WindowRequest &request) {
        const auto *behind = printing::ReportDialogValues::from(request.input(printing::ReportDialogValues::inputName()));
        read = behind ? behind->ReportDate() + u' ' + behind->SectionID() : QString();
    };
    d.cmdGenerate->click();
    EXPECT_EQ(read, "03/15/2024 OR2");
    EXPECT_EQ(d.SectionID(), "OR2");
}

TEST_P(ReportMenuDialogs, PatientTypeIsRequiredAndReadByTheViewer)
{
    auto &d = opened<frmReportPatientType>(QStringLiteral("frmReportPatientType"), {{QStringLiteral("ReportType"), 4}});
    // Nothing is preselected, so the clerk has to choose; Generate without a choice gives the
    // message and opens nothing.
    EXPECT_EQ(d.Combo1->currentIndex(), -1);
    ui_.expectMessage(QStringLiteral("Please choose a patient type."));
    d.cmdGenerate->click();
    EXPECT_TRUE(navigator_.take().isEmpty());
    d.Combo1->setCurrentIndex(2);
    QString read;
    navigator_.whileOpen = [&](const nav::WindowRequest &request) {
        const auto *behind = printing::ReportDialogValues::from(request.input(printing::ReportDialogValues::inputName()));
        read = behind ? behind->PatientType() : QString();
    };
    d.cmdGenerate->click();
    EXPECT_EQ(read, "Dialysis");
    ui_.verify();
}

TEST_P(ReportMenuDialogs, CompanyDialogByReportType)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES ('C-1', 'RICE MILLS')"));
    db().execute(QStringLiteral("INSERT INTO Password.tbpasswordmain (EmployeeId, LastName, FirstName) VALUES ('E7', 'CRUZ', 'Luz')"));
    auto &refund = opened<frmReportCompany>(QStringLiteral("frmReportCompany"), {{QStringLiteral("ReportType"), 1}});
    EXPECT_EQ(refund.windowTitle(), "ReportCompany");
    EXPECT_EQ(refund.cboCompany->count(), 1);
    // Staff names are written first name first, unlike the doctor's "SANTOS, ANA".
    EXPECT_EQ(refund.cboPrepared->itemText(0), "Luz CRUZ");
    EXPECT_FALSE(ui::isShown(refund.chkAll));
    // For a personal refund the company list is locked and the hospital number is used instead;
    // one that matches no patient stops the report.
    refund.chkPersonal->click();
    EXPECT_FALSE(refund.cboCompany->isEnabled());
    refund.txtHospNum->setText(QStringLiteral("NOBODY"));
    ui_.expectMessage(QStringLiteral("Patient not found! Pls enter valid hospital number."));
    refund.cmdGenerate->click();
    EXPECT_TRUE(navigator_.take().isEmpty());
    refund.unload();

    auto &under = opened<frmReportCompany>(QStringLiteral("frmReportCompany"), {{QStringLiteral("ReportType"), 2}});
    EXPECT_EQ(under.windowTitle(), "PHIC Underpayment");
    // Report type 2 starts with "All" ticked and the company list locked, so it can be generated
    // without picking a company.
    EXPECT_TRUE(under.chkAll->isChecked());
    EXPECT_FALSE(under.cboCompany->isEnabled());
    EXPECT_FALSE(ui::isShown(under.chkPersonal));
    setPeriod(under, kFrom, kTo);
    under.cmdGenerate->click();
    // The inputs for company, patient and signatories are still sent, with nothing after the
    // equals sign, so the viewer gets the full set of names.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(Company=, CompanyID=, HospNum=, PrepareBy=, CheckedBy=, "
                                             "StartDate=03/01/2024, EndDate=03/31/2024, WhatReport=22)"});
    // "All" unticked with no company picked: a message, no report.
    under.chkAll->click();
    EXPECT_TRUE(under.cboCompany->isEnabled());
    ui_.expectMessage(noCompanyMessage());
    under.cmdGenerate->click();
    EXPECT_TRUE(navigator_.take().isEmpty());
    ui_.verify();
}

TEST_P(ReportMenuDialogs, UnclaimedRefundsThroughTheNavigator)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbCompany (AccountNum, Company) VALUES ('C-0102', 'RICE MILLS')"));
    // As the program's navigator opens it for the report by date of payment.
    bool shown = false;
    // The script runs inside showReportDialog() below, so it must be registered first. The flag it
    // sets shows that the dialog really came up.
    ui_.expectDialog<frmReportFinancial>([&](frmReportFinancial &d) {
        shown = true;
        // The setting applied below is named "Frame1.Enabled", yet it is fraAccount that must end
        // up disabled.
        EXPECT_FALSE(d.fraAccount->isEnabled());
        EXPECT_EQ(d.windowTitle(), "DATE RANGE");
        setPeriod(d, kFrom, kTo);
        d.optPaid->click();
        d.OptNew->click();
        d.cmdGenerate->click();
    });
    EXPECT_TRUE(showReportDialog(QStringLiteral("frmReportFinancial"),
                                 {{QStringLiteral("ReportType"), 11}, {QStringLiteral("Frame1.Enabled"), false}}));
    EXPECT_TRUE(shown);
    // Both option clicks show in the request: OptNew as FinancialReportFormat=NEW and optPaid as
    // FinanceReport=P.
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=92, StartDate=03/01/2024, EndDate=03/31/2024, "
                                             "FinancialReportFormat=NEW, FinanceReport=P)"});
    ui_.verify();
}

TEST_P(ReportMenuDialogs, MonthlySummaryWindow)
{
    // Two admissions in March: 1001 leaves on the 9th and is the one given a Medicare row, while
    // 1002 has no discharge date and remains.
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
                                "('1001', 'H1', ?, ?), ('1002', 'H2', ?, NULL)"),
                 {at(2024, 3, 2), at(2024, 3, 9), at(2024, 3, 3)});
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('1001')"));
    globals().gSiteCode = QStringLiteral("WEXO");
    auto &w = ui::instance<frmMonthlySummary>();
    w.load();
    EXPECT_EQ(w.Label8->text(), "Hospital Administrator:");
    // Printing is locked until Generate has filled in the figures.
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    QTest::keyClick(&w, Qt::Key_Escape); // does nothing
    EXPECT_TRUE(w.isLoaded());
    w.dtDate->setValue(QDate(2024, 3, 15));
    w.txtDirector->setText(QStringLiteral("Dr. Ana Reyes"));
    ui_.expectMessage(QStringLiteral("Finished Processing..."));
    w.cmdGenerate->click();
    // In order: none carried over, 2 admitted, 1 NHIP, 0 other discharges, 1 discharge in total, 1
    // remaining. The last follows from 0 + 2 - 1.
    EXPECT_EQ((QStringList{w.txtPrevMo->text(), w.txtAdmitted->text(), w.txtNHIP->text(), w.txtDischaged->text(),
                           w.txtTotalDischaged->text(), w.txtRemaining->text()}),
              (QStringList{"0", "2", "1", "0", "1", "1"}));
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    // Correcting a figure by hand updates the total at once: 30 plus the 1 NHIP gives 31.
    w.txtDischaged->setText(QStringLiteral("30"));
    EXPECT_EQ(w.txtTotalDischaged->text(), "31");
    // The request carries only the report number. The figures, with the clerk's corrections, reach
    // the report through the global gSummary, which is checked next.
    w.cmdPrint->click();
    EXPECT_EQ(navigator_.take(), QStringList{"frmView(WhatReport=35)"});
    EXPECT_EQ(globals().gSummary.Month, "MARCH 2024");
    EXPECT_EQ(globals().gSummary.Discharged, "30");
    EXPECT_EQ(globals().gSummary.Director, "Dr. Ana Reyes");
    // A new month clears the figures and keeps the director.
    w.dtDate->setValue(QDate(2024, 4, 15));
    EXPECT_EQ(w.txtNHIP->text(), "0");
    EXPECT_EQ(w.txtDirector->text(), "Dr. Ana Reyes");
    // The figures no longer match the month, so printing is locked again until the next Generate.
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    ui_.verify();
}

} // namespace

// Tests written with TEST_P don't run until their suite is instantiated with parameters, so the
// tests above depend on this line.
CLAIMSDESK_ON_BOTH_ENGINES(ReportMenuDialogs);
