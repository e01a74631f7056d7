/*
 * Holds the report parameter dialogs, each a set of controls over the shared frame and a
 * generate() that turns the choices into a report. Constructors take their shape from the dialog's
 * rules and add controls to body(); formLoad() runs the frame's load first, then fills lists and
 * adapts the controls to ReportType(). On Generate, a dialog gathers its values, hands them to a
 * rule function and passes the result to present(), which shows a refusal or runs the report.
 * Lists whose entries stand for codes are matched by index, so a list and the data behind it must
 * be refilled together. Two dialogs also hand themselves to the report, so what it reads from them
 * must be set before present().
 */
#include "reports/ui/ReportMenuDialogs.h"

#include "common/Globals.h"
#include "common/ui/FailureReport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cd::reports {

namespace {

// The frame's shape from the dialog's row of rules; a dialog without the
// description panel keeps `fixedHeight`.
struct Shape {
    bool period = true;
    bool reportPeriod = true; // "&Report Period", else "Period"
    bool memberType = false;
    bool patientType = false;
    // Twips; used for both heights when the rules give no height with a panel, and ignored
    // otherwise.
    int fixedHeight = 0;
};

// The rules' heightWithPanel decides whether there is a description panel. If it is 0, a
// fixedHeight of 3120 becomes both the tall and the short height, so the dialog has the same
// height either way. If it is not 0, both heights come from the rules and fixedHeight plays no
// part.
FrameShape shapeOf(const char *name, int width, Shape options)
{
    const DialogRules &rules = dialogRules(QString::fromLatin1(name));
    FrameShape shape;
    shape.name = rules.name;
    shape.designCaption = rules.designCaption;
    shape.width = width;
    shape.period = options.period;
    shape.periodCaption = options.reportPeriod ? QStringLiteral("&Report Period") : QStringLiteral("Period");
    shape.memberType = options.memberType;
    shape.patientType = options.patientType;
    shape.descriptionPanel = rules.heightWithPanel != 0;
    shape.tallHeight = shape.descriptionPanel ? rules.heightWithPanel : options.fixedHeight;
    shape.shortHeight = shape.descriptionPanel ? rules.heightWithoutPanel : options.fixedHeight;
    return shape;
}

// The box is given a vertical layout here because inFrame() adds to that layout without checking
// for one. The caller still has to place the box in body().
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = ui::make<QGroupBox>(parent, name, caption);
    new QVBoxLayout(box);
    return box;
}

// Returns the control with its own type, so that it can be created, placed and stored in a member
// in one expression. The box must already have a layout, as those from frame() do.
template <class T>
T *inFrame(QGroupBox *box, T *control)
{
    box->layout()->addWidget(control);
    return control;
}

QDate today()
{
    return QDate::currentDate();
}

} // namespace

// A line edit held to the keys numberBoxTakes() accepts. The same rule is given twice, once for
// key presses and once for the box's text. Escape is let through the key press rule, so that it
// can still close the dialog.
QLineEdit *numberBox(QWidget *parent, const QString &name)
{
    auto *box = ui::make<QLineEdit>(parent, name);
    ui::onKeyPress(box, [](int &key) {
        if (key != ui::keys::Escape && !numberBoxTakes(key))
            key = 0;
    });
    ui::textKeepsKeyRule(box, [](int key) { return numberBoxTakes(key) ? key : 0; });
    return box;
}

// ---------------------------------------------------------------- the rules' dialog

RulesDialog::RulesDialog(FrameShape shape) : ReportDialog(std::move(shape)) {}

// No value means the frame keeps the design caption. That is the outcome both when the rules have
// no caption function and when the function returns an empty text for this report type.
std::optional<QString> RulesDialog::captionFor() const
{
    const DialogRules &rules = dialogRules(shape().name);
    if (!rules.captionOf)
        return std::nullopt;
    const QString caption = rules.captionOf(reportTypeText());
    return caption.isEmpty() ? std::nullopt : std::optional<QString>(caption);
}

// The common end of the generate() methods. A refusal shows its message, puts the focus on the
// control it names and returns normally, so the user can correct the choice and no report is run.
// Otherwise the run goes to runReport(), with `behind` for the reports that read the dialog.
void RulesDialog::present(const Generated &generated, const QVariant &behind)
{
    if (generated.refusal) {
        const Refusal &r = *generated.refusal;
        ui::msgBox(r.message, ui::Buttons::OK | (r.information ? ui::Icon::Information : ui::Icon::None),
                   r.title.isEmpty() ? std::nullopt : std::optional<QString>(r.title));
        // The control is found by its object name, so renaming a control here means renaming it in
        // the rules' refusals as well. A name that matches nothing leaves the focus where it was.
        if (!r.focus.isEmpty())
            if (auto *w = findChild<QWidget *>(r.focus))
                w->setFocus();
        return;
    }
    runReport(generated.run, behind);
}

// A dialog whose shape has no period has no pickers, and gets a null date instead of a crash.
QDate RulesDialog::startDate() const
{
    return dpStart ? dpStart->value().date() : QDate();
}

QDate RulesDialog::endDate() const
{
    return dpEnd ? dpEnd->value().date() : QDate();
}

ui::DatePicker *RulesDialog::picker(QWidget *parent, const QString &name, const QString &format)
{
    auto *p = ui::make<ui::DatePicker>(parent, name);
    p->setDisplayFormat(format);
    return p;
}

// Turns the frame's two buttons into OK and Cancel instead of adding new ones, so they keep the
// behaviour the frame gave them. Their object names change too: a search by name must then use
// "cmdOptions(0)" and "cmdOptions(1)", while the members cmdGenerate and cmdClose still point to
// them.
ui::DatePicker *RulesDialog::okCancelWithPicker(const QString &label, const QString &name, const QString &format)
{
    body()->addWidget(ui::make<QLabel>(this, QStringLiteral("Label1"), label));
    auto *p = picker(this, name, format);
    body()->addWidget(p);
    cmdGenerate->setText(QStringLiteral("&OK"));
    cmdGenerate->setObjectName(QStringLiteral("cmdOptions(0)"));
    cmdClose->setText(QStringLiteral("&Cancel"));
    cmdClose->setObjectName(QStringLiteral("cmdOptions(1)"));
    return p;
}

// The load's default for pickers the dialogs add themselves, which the frame does not know about.
// With upToToday, today also becomes the latest date that can be chosen; without it, later dates
// stay open.
void RulesDialog::openOnToday(ui::DatePicker *picker, bool upToToday)
{
    if (upToToday)
        picker->setMaximumDate(today());
    picker->setValue(QDateTime::currentDateTime());
}

// ---------------------------------------------------------------- daily deductions and claims

frmReportOthersNew::frmReportOthersNew()
    : RulesDialog(shapeOf("frmReportOthersNew", 4215,
                          Shape{.memberType = true}))
{
    // This dialog has no "View All Member Type".
    chkViewAll->hide();
    cmdGenerate->setText(QStringLiteral("Generate Report"));
}

void frmReportOthersNew::generate()
{
    // memberType() is dereferenced unchecked because cmdGenerate_Click() refuses to go on without
    // a membership type. Calling generate() by another way would need its own check for an empty
    // list.
    present(dailyDeductions(ReportType(), startDate(), endDate(), memberType()->code, userCode()));
}

// ---------------------------------------------------------------- refundable per company, underpayment

frmReportCompany::frmReportCompany()
    : RulesDialog(shapeOf("frmReportCompany", 6000, Shape{}))
{
    cmdLoad = ui::make<QPushButton>(Period, QStringLiteral("cmdLoad"), QStringLiteral("Load"));
    Period->layout()->addWidget(cmdLoad);
    // A local box that hides the frame's member of the same name; that member belongs to the
    // patient type choice, which this shape does not ask for.
    QGroupBox *Frame2 = frame(this, QStringLiteral("Frame2"), QString());
    inFrame(Frame2, ui::make<QLabel>(Frame2, QStringLiteral("lblCompany"), QStringLiteral("Company")));
    cboCompany = inFrame(Frame2, ui::make<QComboBox>(Frame2, QStringLiteral("cboCompany")));
    chkAll = inFrame(Frame2, ui::make<QCheckBox>(Frame2, QStringLiteral("chkAll"), QStringLiteral("All")));
    chkPersonal = inFrame(Frame2, ui::make<QCheckBox>(Frame2, QStringLiteral("chkPersonal"),
                                                      QStringLiteral("Personal    Hospital #")));
    txtHospNum = inFrame(Frame2, ui::make<QLineEdit>(Frame2, QStringLiteral("txtHospNum")));
    // Matches chkPersonal, which starts unticked; its handler below enables the box.
    txtHospNum->setEnabled(false);
    body()->addWidget(Frame2);
    body()->addWidget(ui::make<QLabel>(this, QStringLiteral("lblPrepared"), QStringLiteral("Prepared By")));
    cboPrepared = ui::make<QComboBox>(this, QStringLiteral("cboPrepared"));
    cboPrepared->setEditable(true);
    body()->addWidget(cboPrepared);
    body()->addWidget(ui::make<QLabel>(this, QStringLiteral("lblChecked"), QStringLiteral("Checked By")));
    cboChecked = ui::make<QComboBox>(this, QStringLiteral("cboChecked"));
    cboChecked->setEditable(true);
    body()->addWidget(cboChecked);
    chkRefunded = ui::make<QCheckBox>(this, QStringLiteral("chkRefunded"), QStringLiteral("&Refunded"));
    body()->addWidget(chkRefunded);
    cmdGenerate->setText(QStringLiteral("&Generate"));

    // A click handler runs outside the frame's Generate, which reports failures itself, so this
    // one needs its own guard around the database read.
    ui::onClick(cmdLoad, [this] { reportingFailure([this] { cmdLoad_Click(); }); });
    // "All" makes a single company or patient meaningless: it disables the company list and hides
    // the personal choice. Unticking brings both back.
    ui::onClick(chkAll, [this] {
        const bool all = chkAll->isChecked();
        cboCompany->setEnabled(!all);
        chkPersonal->setVisible(!all);
        txtHospNum->setVisible(!all);
    });
    // Personal and company exclude each other: ticking disables the company list and opens the
    // hospital number, unticking does the reverse, and the focus follows to the enabled one. The
    // cast gives both branches of the conditional a common pointer type.
    ui::onClick(chkPersonal, [this] {
        const bool personal = chkPersonal->isChecked();
        cboCompany->setEnabled(!personal);
        txtHospNum->setEnabled(personal);
        (personal ? static_cast<QWidget *>(txtHospNum) : cboCompany)->setFocus();
    });
}

// Replaces the whole list for the report type and period, under the hourglass. No entry is chosen
// afterwards, so an earlier choice is lost and must be made again. The list is emptied before the
// read, so a read that fails leaves it empty rather than showing companies of another period.
void frmReportCompany::loadCompanies(const QString &from, const QString &to)
{
    ui::WaitCursor pointer;
    cboCompany->clear();
    ui::addItems(cboCompany, companyEntries(globals().db(), ReportType(), from, to));
    cboCompany->setCurrentIndex(-1);
}

void frmReportCompany::cmdLoad_Click()
{
    loadCompanies(startText(), endText());
}

void frmReportCompany::formLoad()
{
    RulesDialog::formLoad();
    // Read once and used for both name lists. They are editable, so a name outside the list can be
    // typed as well.
    const QStringList users = medicareUsers(globals().db());
    for (QComboBox *names : {cboPrepared, cboChecked}) {
        names->clear();
        ui::addItems(names, users);
        names->setCurrentIndex(-1);
    }
    // The first fill passes empty bounds, not today's date from the pickers; cmdLoad_Click() is
    // what narrows the list to the chosen period.
    loadCompanies(QString(), QString());
    // Type 1 offers one company or one patient, and the refunded choice. Type 2 starts on all
    // companies, with the personal and refunded choices hidden. Other types keep the controls as
    // they stand.
    if (ReportType() == 1) {
        chkAll->hide();
        chkPersonal->show();
        txtHospNum->show();
        cboCompany->setEnabled(true);
        chkRefunded->show();
    } else if (ReportType() == 2) {
        chkAll->show();
        chkPersonal->hide();
        txtHospNum->hide();
        // Disabled here directly, so the list agrees with the ticked "All" without relying on the
        // click handler to run when the box is set from code.
        cboCompany->setEnabled(false);
        chkAll->setChecked(true);
        chkRefunded->hide();
    }
}

void frmReportCompany::generate()
{
    // Texts are gathered even from disabled or hidden boxes, so a hospital number typed earlier
    // still goes along after "Personal" is unticked. The `all` and `personal` flags go with them
    // to tell which choice is in force.
    CompanyChoices c;
    c.start = startDate();
    c.end = endDate();
    c.companyEntry = cboCompany->currentText();
    c.all = chkAll->isChecked();
    c.personal = chkPersonal->isChecked();
    c.hospitalNumber = txtHospNum->text();
    c.preparedBy = cboPrepared->currentText();
    c.checkedBy = cboChecked->currentText();
    c.refunded = chkRefunded->isChecked();
    // The name lookup is passed as a function, so the rule itself needs no database connection and
    // the query runs only if the rule calls it.
    present(companyReport(ReportType(), c, [](const QString &n) { return patientNameOf(globals().db(), n); }));
}

// ---------------------------------------------------------------- department logbooks

LogBookWindow::LogBookWindow(LogBookDialog which)
    : RulesDialog(shapeOf(which == LogBookDialog::Departments ? "frmReportLog" : "frmReportLogNew", 4200,
                          Shape{})),
      which_(which)
{
    // Local, and distinct from the frame's member Frame1, which is for the membership type.
    QGroupBox *Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("&Starting Number"));
    txtNumber = inFrame(Frame1, numberBox(Frame1, QStringLiteral("txtNumber")));
    body()->addWidget(Frame1);
}

void LogBookWindow::formLoad()
{
    RulesDialog::formLoad();
    // Numbering starts again from 1 at each load, whatever was typed the last time.
    txtNumber->setText(QStringLiteral("1"));
}

void LogBookWindow::generate()
{
    // The corrected number is written back before it is used, so the box shows the very number the
    // logbook is run with.
    txtNumber->setText(startingNumber(txtNumber->text()));
    present(departmentLogBook(which_, ReportType(), startDate(), endDate(), txtNumber->text(), userCode()));
}

// ---------------------------------------------------------------- PhilHealth logbook

frmReportLogOthers::frmReportLogOthers()
    : RulesDialog(shapeOf("frmReportLogOthers", 4200, Shape{}))
{
    QGroupBox *starting = frame(this, QStringLiteral("Frame1(0)"), QStringLiteral("&Starting Number"));
    txtNumber = inFrame(starting, numberBox(starting, QStringLiteral("txtNumber")));
    QGroupBox *previous = frame(this, QStringLiteral("Frame1(1)"), QStringLiteral("&Previous Month"));
    txtPrevious = inFrame(previous, ui::make<QLineEdit>(previous, QStringLiteral("txtPrevious")));
    body()->addWidget(starting);
    body()->addWidget(previous);
    cmdGenerate->setText(QStringLiteral("Generate"));
    // A new start date means another previous month, so the figure is read again. The read can
    // fail inside the change handler, hence the guard.
    ui::onChange(dpStart, [this] { reportingFailure([this] { refreshPrevious(); }); });
}

// Overwrites whatever the box holds, including a figure the user typed, so a correction by hand
// has to come after the start date is chosen.
void frmReportLogOthers::refreshPrevious()
{
    txtPrevious->setText(remainingPreviousMonth(globals().db(), startDate()));
}

void frmReportLogOthers::formLoad()
{
    RulesDialog::formLoad();
    txtNumber->setText(QStringLiteral("1"));
    // Called directly, so the first figure does not depend on the picker signalling a change
    // during the load. It must follow the frame's load, which sets the start date to today.
    refreshPrevious();
}

void frmReportLogOthers::generate()
{
    txtNumber->setText(startingNumber(txtNumber->text()));
    // Without a claim object the signatory is left blank and the logbook is still run.
    const QString signatory = globals().gClaim ? globals().gClaim->Signatory.SignatoryName : QString();
    present(philHealthLogBook(ReportType(), startDate(), endDate(), txtNumber->text(), txtPrevious->text(), signatory));
}

// ---------------------------------------------------------------- site logbook

frmReportLogKSV::frmReportLogKSV()
    : RulesDialog(shapeOf("frmReportLogKSV", 5500, Shape{.fixedHeight = 3120}))
{
    QGroupBox *Frame2 = frame(this, QStringLiteral("Frame2"), QString());
    // The clip is decoration; none plays here.
    inFrame(Frame2, ui::make<QLabel>(Frame2, QStringLiteral("Animation1")));
    body()->addWidget(Frame2);
    // Created before the patient type box but added to body() after it; the order of adding
    // decides the place on screen, so "Starting" stands below.
    Frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("&Starting"));
    inFrame(Frame3, ui::make<QLabel>(Frame3, QStringLiteral("lblCase"), QStringLiteral("Case #")));
    txtStartCase = inFrame(Frame3, ui::make<QLineEdit>(Frame3, QStringLiteral("txtStartCase")));
    inFrame(Frame3, ui::make<QLabel>(Frame3, QStringLiteral("lblPage"), QStringLiteral("Page #")));
    txtStartPage = inFrame(Frame3, ui::make<QLineEdit>(Frame3, QStringLiteral("txtStartPage")));
    fraPatientType = frame(this, QStringLiteral("fraPatientType"), QStringLiteral("&Patient Type"));
    optInpatient = inFrame(fraPatientType, ui::make<QRadioButton>(fraPatientType, QStringLiteral("optPatientType(0)"),
                                                                  QStringLiteral("Inpatient")));
    optOutpatient = inFrame(fraPatientType, ui::make<QRadioButton>(fraPatientType, QStringLiteral("optPatientType(1)"),
                                                                   QStringLiteral("Outpatient")));
    // One option must be checked from the start, because captionFor() and generate() read
    // optInpatient alone and take "not checked" to mean outpatient.
    optInpatient->setChecked(true);
    body()->addWidget(fraPatientType);
    body()->addWidget(Frame3);
    cmdGenerate->setText(QStringLiteral("&Generate"));
    // The caption depends on the patient type as well as the report type, so it is worked out
    // again at each click. A type without a caption keeps the title it has.
    for (QRadioButton *option : {optInpatient, optOutpatient})
        ui::onClick(option, [this] {
            if (const auto caption = captionFor())
                setWindowTitle(*caption);
        });
}

std::optional<QString> frmReportLogKSV::captionFor() const
{
    const QString caption = siteLogBookCaption(ReportType(), optInpatient->isChecked());
    return caption.isEmpty() ? std::nullopt : std::optional<QString>(caption);
}

void frmReportLogKSV::formLoad()
{
    RulesDialog::formLoad();
    // The patient type shows in the laboratory logbook only.
    fraPatientType->setVisible(ReportType() == 2);
    // The extra box needs room: 3780 twips against the fixed 3120, that is 660 more. It is set
    // after the frame's load so that the load cannot put the usual height back.
    if (ReportType() == 2)
        setHeightTwips(3780);
}

void frmReportLogKSV::generate()
{
    present(siteLogBook(ReportType(), startDate(), endDate(), txtStartCase->text(), txtStartPage->text(),
                        optInpatient->isChecked()));
}

// ---------------------------------------------------------------- one date

frmReportDate::frmReportDate() : RulesDialog(shapeOf("frmReportDate", 3600, Shape{.period = false}))
{
    // The picker takes the place of the frame's period, which the shape leaves out; startDate()
    // and endDate() would therefore be null here.
    dtpReportDate = okCancelWithPicker(QStringLiteral("Report Date"), QStringLiteral("dtpReportDate"),
                                       QStringLiteral("MM/dd/yyyy"));
}

void frmReportDate::formLoad()
{
    RulesDialog::formLoad();
    openOnToday(dtpReportDate, false);
}

void frmReportDate::generate()
{
    // The report type goes as text, not as a number, and the site code goes with it because the
    // rule takes both.
    present(singleDate(reportTypeText(), dtpReportDate->value().date(), globals().gSiteCode));
}

// ---------------------------------------------------------------- doctors

frmReportRangeWithDoc::frmReportRangeWithDoc()
    : RulesDialog(shapeOf("frmReportRangeWithDoc", 5600, Shape{}))
{
    QGroupBox *Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Doctor"));
    chkPerDoctor = inFrame(Frame1, ui::make<QCheckBox>(Frame1, QStringLiteral("chkPerDoctor"), QStringLiteral("Per Doctor")));
    // Hidden unless something shows it, for instance a caller's "chkPerDoctor.Visible" setting.
    // Its click handler governs the doctor code and the lookup button.
    chkPerDoctor->hide();
    auto *row = new QHBoxLayout;
    txtDoctorID = ui::make<QLineEdit>(Frame1, QStringLiteral("txtDoctorID"));
    cmdDoctor = ui::make<QPushButton>(Frame1, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    txtDoctor = ui::make<QLineEdit>(Frame1, QStringLiteral("txtDoctor"));
    row->addWidget(txtDoctorID);
    row->addWidget(cmdDoctor);
    row->addWidget(txtDoctor);
    // QLayout itself has no addLayout(). The cast is valid because frame() gives the box a
    // QVBoxLayout, so the two must be changed together.
    static_cast<QVBoxLayout *>(Frame1->layout())->addLayout(row);
    body()->addWidget(Frame1);
    frmMemberType = frame(this, QStringLiteral("frmMemberType"), QStringLiteral("Member Type"));
    // The object names chkViewAll and cmbType are those the frame uses for its own membership type
    // controls, which this shape does not ask for. In the code they are reached as chkAll and
    // typeList.
    chkAll = inFrame(frmMemberType, ui::make<QCheckBox>(frmMemberType, QStringLiteral("chkViewAll"), QStringLiteral("ALL")));
    typeList = inFrame(frmMemberType, ui::make<QComboBox>(frmMemberType, QStringLiteral("cmbType")));
    frmMemberType->hide();
    body()->addWidget(frmMemberType);
    frmPatientType = frame(this, QStringLiteral("frmPatientType"), QStringLiteral("Patient Type"));
    const char *options[] = {"In-Patient", "Out-Patient", "Both"};
    for (int i = 0; i < 3; ++i)
        optPatient[i] = inFrame(frmPatientType, ui::make<QRadioButton>(frmPatientType,
                                                                        QStringLiteral("optPatient(%1)").arg(i),
                                                                        QString::fromLatin1(options[i])));
    // Index 2, "Both"; generate() passes the index of the checked option, so the order of the
    // texts above is part of the report's input.
    optPatient[2]->setChecked(true);
    frmPatientType->hide();
    body()->addWidget(frmPatientType);
    cmdGenerate->setText(QStringLiteral("Generate Report"));

    ui::onClick(chkPerDoctor, [this] {
        txtDoctorID->setEnabled(chkPerDoctor->isChecked());
        cmdDoctor->setEnabled(chkPerDoctor->isChecked());
    });
    // With all types chosen the list has no say, so it is disabled until the box is unticked.
    ui::onClick(chkAll, [this] { typeList->setEnabled(!chkAll->isChecked()); });
    ui::onClick(cmdDoctor, [this] { reportingFailure([this] { cmdDoctor_Click(); }); });
    // Enter in the code box does the same as the "..." button. The key is cleared before the
    // lookup, so that it is not handled any further as a key press.
    ui::onKeyPress(txtDoctorID, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            reportingFailure([this] { cmdDoctor_Click(); });
        }
    });
}

void frmReportRangeWithDoc::formLoad()
{
    RulesDialog::formLoad();
    // This list is the dialog's own, since the frame's is private to it. The combo is filled from
    // it in the same order, and generate() looks the choice up by index, so they must stay in
    // step.
    types_ = membershipTypes(globals().db());
    {
        // Holds back the combo's signals while it is emptied and refilled; the inner braces end
        // that once the first type is chosen.
        ui::Silently quiet{typeList};
        typeList->clear();
        ui::addItems(typeList, types_);
        typeList->setCurrentIndex(types_.isEmpty() ? -1 : 0);
    }
    // Type 2 asks for a patient type instead of a membership type, and sets its own height after
    // the frame's load has set one.
    if (ReportType() == 2) {
        setHeightTwips(2775);
        frmMemberType->hide();
        chkPerDoctor->hide();
        frmPatientType->show();
    }
}

// Tries the typed code first; if it finds nobody and a doctor list exists, the list is shown and
// its answer is loaded instead. Success copies code and name from the doctor object and moves on
// to the end date. Failure, including a list answer that loads no doctor, clears both boxes and
// returns to the code. Without a doctor object nothing happens.
void frmReportRangeWithDoc::cmdDoctor_Click()
{
    DoctorComponent *doctor = globals().gDoctor.get();
    if (!doctor)
        return;
    bool found = doctor->LoadDoctor(txtDoctorID->text());
    if (!found && globals().gDoctorList)
        found = doctor->LoadDoctor(globals().gDoctorList->ShowList(QString()));
    if (found) {
        txtDoctorID->setText(doctor->DoctorCode);
        txtDoctor->setText(doctor->DoctorName);
        dpEnd->setFocus();
    } else {
        txtDoctorID->clear();
        txtDoctor->clear();
        txtDoctorID->setFocus();
    }
}

// Just one combination goes without the hourglass: report type 1 with IsReceivable set. Type 1
// without the flag, or type 2 with it, still runs under it.
bool frmReportRangeWithDoc::hourglass() const
{
    return !(ReportType() == 1 && inputs().flag(QStringLiteral("IsReceivable")));
}

void frmReportRangeWithDoc::generate()
{
    DoctorChoices c;
    c.start = startDate();
    c.end = endDate();
    c.doctorCode = txtDoctorID->text();
    // Gives 0 for in-patients, 1 for out-patients, 2 for both, and -1 should no option be checked.
    c.patientOption = optPatient[0]->isChecked() ? 0 : optPatient[1]->isChecked() ? 1 : optPatient[2]->isChecked() ? 2 : -1;
    c.allMemberTypes = chkAll->isChecked();
    c.memberTypeIndex = typeList->currentIndex();
    // With an empty list the index is -1, and the description stays empty if no type is found for
    // it.
    if (const auto type = memberTypeAt(types_, c.memberTypeIndex))
        c.memberTypeDescription = type->description;
    present(doctorReport(ReportType(), inputs().flag(QStringLiteral("IsReceivable")), c));
}

// ---------------------------------------------------------------- yearly aging

AgingWindow::AgingWindow(AgingDialog which)
    : RulesDialog(shapeOf(which == AgingDialog::ByMemberType ? "frmReportByYear" : "frmReportAllYear", 4200,
                          Shape{.period = which == AgingDialog::AllPatients, .reportPeriod = false, .memberType = which == AgingDialog::ByMemberType})),
      which_(which)
{
    // The check box exists only in the dialog by member type; the one for all patients is built
    // without the membership type frame, so the pointer has to be tested.
    if (chkViewAll)
        chkViewAll->hide();
    Frame2 = frame(this, QStringLiteral("Frame2"), QStringLiteral("Period"));
    dpYear = inFrame(Frame2, picker(Frame2, QStringLiteral("dpYear"), QStringLiteral("yyyy")));
    body()->addWidget(Frame2);
}

void AgingWindow::formLoad()
{
    RulesDialog::formLoad();
    // Today is the latest date, so a year still to come cannot be chosen.
    openOnToday(dpYear, true);
    // Period may be touched in this branch alone: the dialog by member type is built without that
    // frame.
    if (which_ == AgingDialog::AllPatients) {
        // The DOH report takes a period, the aging reports a year.
        const bool doh = ReportType() == 2;
        Period->setVisible(doh);
        Period->setEnabled(doh);
        Frame2->setVisible(!doh);
    }
}

void AgingWindow::generate()
{
    // Each dialog fills in what it has: for all patients the membership code is empty, and by
    // member type the start and end dates are null because there are no period pickers.
    present(yearlyAging(which_, ReportType(), dpYear->value().date(), memberType() ? memberType()->code : QString(),
                        startDate(), endDate()));
}

// ---------------------------------------------------------------- a month

frmReportByMonth::frmReportByMonth() : RulesDialog(shapeOf("frmReportByMonth", 3600, Shape{.period = false}))
{
    dtpReportMonth = okCancelWithPicker(QStringLiteral("Report Month"), QStringLiteral("dtpReportMonth"),
                                        QStringLiteral("MM/yyyy"));
}

void frmReportByMonth::formLoad()
{
    RulesDialog::formLoad();
    openOnToday(dtpReportMonth, false);
}

void frmReportByMonth::generate()
{
    // The picker shows month and year but holds a full date, so the rule is given a day too:
    // opened on 17 March, it passes 17 March unless changed. The patient type comes from the
    // caller's inputs, as the dialog has no control for it.
    present(monthRange(ReportType(), dtpReportMonth->value().date(), inputs().text(QStringLiteral("PatientType"))));
}

// ---------------------------------------------------------------- unpaid claims

UnpaidWindow::UnpaidWindow(UnpaidDialog which)
    : RulesDialog(shapeOf(which == UnpaidDialog::Period ? "frmReportNew" : "frmReportByYearNew", 4500,
                          Shape{.reportPeriod = false, .memberType = true, .patientType = true})),
      which_(which)
{
    // The year dialog reuses the period's start picker, showing just its year. The end picker is
    // hidden, not removed, so generate() still reads a date from it.
    if (which_ == UnpaidDialog::Year) {
        dpStart->setDisplayFormat(QStringLiteral("yyyy"));
        dpEnd->hide();
        if (auto *to = findChild<QLabel *>(QStringLiteral("lblTo")))
            to->hide();
    }
}

void UnpaidWindow::formLoad()
{
    RulesDialog::formLoad();
}

void UnpaidWindow::generate()
{
    // Relies on cmdGenerate_Click() having refused an empty type list.
    const MemberTypeChoice type = *memberType();
    // Both the position and the description of the type are passed, so the order of the type list
    // matters to the rule as well as its texts.
    present(unpaidClaims(which_, startDate(), endDate(), cmbType->currentIndex(), type.description,
                         cmbPatientType->currentIndex(), viewAll()));
}

// ---------------------------------------------------------------- operating room

frmReportOR::frmReportOR() : RulesDialog(shapeOf("frmReportOR", 4500, Shape{.period = false}))
{
    QGroupBox *Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Option"));
    cmbOption = inFrame(Frame1, ui::make<QComboBox>(Frame1, QStringLiteral("cmbOption")));
    // The frame's own period is left out by the shape, so this box can take the name "Period"; it
    // holds a single month.
    QGroupBox *periodFrame = frame(this, QStringLiteral("Period"), QStringLiteral("&Report Period"));
    inFrame(periodFrame, ui::make<QLabel>(periodFrame, QStringLiteral("Label1"), QStringLiteral("From")));
    dtDate = inFrame(periodFrame, picker(periodFrame, QStringLiteral("dtDate"), QStringLiteral("MM/yyyy")));
    QGroupBox *Frame2 = frame(this, QStringLiteral("Frame2"), QString());
    inFrame(Frame2, ui::make<QLabel>(Frame2, QStringLiteral("Animation1")));
    body()->addWidget(Frame1);
    body()->addWidget(periodFrame);
    body()->addWidget(Frame2);
}

void frmReportOR::formLoad()
{
    RulesDialog::formLoad();
    openOnToday(dtDate, false);
    // The combo and sections_ are emptied together, since generate() uses the combo's index to
    // find the section. For a type other than 1 both stay empty, and the section code is then
    // empty too.
    cmbOption->clear();
    sections_.clear();
    if (ReportType() == 1) {
        sections_ = operatingRoomSections(globals().db());
        for (const SectionEntry &e : sections_)
            cmbOption->addItem(e.text);
        cmbOption->setCurrentIndex(sections_.empty() ? -1 : 0);
    }
}

// Returns what generate() last stored in the kept inputs, not what the picker shows now;
// SectionID() works the same way.
QString frmReportOR::ReportDate() const
{
    return inputs().text(QStringLiteral("ReportDate"));
}

QString frmReportOR::SectionID() const
{
    return inputs().text(QStringLiteral("SectionID"));
}

void frmReportOR::generate()
{
    // Asked first, so that a report type without a viewer leaves the stored date and section
    // untouched.
    const Generated g = operatingRoom(ReportType());
    if (!g.opensViewer())
        return;
    // The section's whole code, kept with its entry.
    const int i = cmbOption->currentIndex();
    // Stored before present(), because the dialog itself is handed over as the window behind the
    // viewer and its ReportDate and SectionID must be ready by then.
    inputs().set(QStringLiteral("ReportDate"), operatingRoomDate(dtDate->value().date()));
    // Entry 2 of the combo gives the sectionId of sections_[2]. With nothing chosen the index is
    // -1 and an empty code replaces the one from the last run.
    inputs().set(QStringLiteral("SectionID"), i >= 0 && i < int(sections_.size()) ? sections_[size_t(i)].sectionId : QString());
    present(g, printing::ReportDialogValues::input(this));
}

// ---------------------------------------------------------------- patient type

frmReportPatientType::frmReportPatientType()
    : RulesDialog(shapeOf("frmReportPatientType", 4935, Shape{}))
{
    QGroupBox *fraType = frame(this, QStringLiteral("fraType"), QStringLiteral("Type"));
    Combo1 = inFrame(fraType, ui::make<QComboBox>(fraType, QStringLiteral("Combo1")));
    body()->addWidget(fraType);
    cmdGenerate->setText(QStringLiteral("Generate Report"));
}

void frmReportPatientType::formLoad()
{
    RulesDialog::formLoad();
    Combo1->clear();
    ui::addItems(Combo1, patientTypes());
    // Nothing is chosen at first, so the user has to pick a type deliberately; generate() checks
    // for that.
    Combo1->setCurrentIndex(-1);
}

QString frmReportPatientType::PatientType() const
{
    return Combo1->currentText();
}

void frmReportPatientType::generate()
{
    // The viewer chooses its template by the type: none chosen, nothing to print.
    if (Combo1->currentIndex() < 0 && ReportType() != 1) {
        // Type 1 is let through without a choice. For the others the message returns the user to
        // the list, and the dialog stays open.
        ui::msgBox(QStringLiteral("Please choose a patient type."), ui::Buttons::OK | ui::Icon::Information,
                   QStringLiteral("Message"));
        Combo1->setFocus();
        return;
    }
    // The rule is given just the type and dates. The patient type travels with the dialog, passed
    // as the window behind the viewer, and PatientType() reads it from the combo.
    present(patientTypeReport(ReportType(), startDate(), endDate()), printing::ReportDialogValues::input(this));
}

// ---------------------------------------------------------------- claims register

frmReportMonthMember::frmReportMonthMember()
    : RulesDialog(shapeOf("frmReportMonthMember", 5000,
                          Shape{.memberType = true}))
{
    // The shape asks for the membership type frame, which brings this check box with it; the
    // register is for one type at a time.
    chkViewAll->hide();
    body()->addWidget(ui::make<QLabel>(this, QStringLiteral("Animation1")));
    cmdGenerate->setText(QStringLiteral("&Generate"));
}

void frmReportMonthMember::formLoad()
{
    RulesDialog::formLoad();
}

void frmReportMonthMember::generate()
{
    // A copy, taken without a check because cmdGenerate_Click() does not get this far when there
    // is no membership type.
    const MemberTypeChoice type = *memberType();
    present(claimsRegister(startDate(), endDate(), cmbType->currentIndex(), type.description));
}

// ---------------------------------------------------------------- unclaimed refunds

frmReportFinancial::frmReportFinancial()
    : RulesDialog(shapeOf("frmReportFinancial", 2235, Shape{.fixedHeight = 2900}))
{
    cmdGenerate->setText(QStringLiteral("Generate Report"));
    // Radio buttons exclude one another within their parent, so each of the three boxes makes a
    // group of its own: kind, account and format are chosen independently.
    QGroupBox *kind = frame(this, QStringLiteral("fraReportType"), QStringLiteral("Report Type"));
    optAll = inFrame(kind, ui::make<QRadioButton>(kind, QStringLiteral("optAll"), QStringLiteral("ALL")));
    optPaid = inFrame(kind, ui::make<QRadioButton>(kind, QStringLiteral("optPaid"), QStringLiteral("Paid")));
    optUnPaid = inFrame(kind, ui::make<QRadioButton>(kind, QStringLiteral("optUnPaid"), QStringLiteral("UnPaid/UnderPaid")));
    optRefund = inFrame(kind, ui::make<QRadioButton>(kind, QStringLiteral("optRefund"), QStringLiteral("Refund")));
    fraAccount = frame(this, QStringLiteral("Frame1"), QStringLiteral("Choose Account"));
    optCompany = inFrame(fraAccount, ui::make<QRadioButton>(fraAccount, QStringLiteral("optCompany"), QStringLiteral("Company")));
    optPersonal =
        inFrame(fraAccount, ui::make<QRadioButton>(fraAccount, QStringLiteral("optPersonal"), QStringLiteral("Personal")));
    cboCompany = inFrame(fraAccount, ui::make<QComboBox>(fraAccount, QStringLiteral("cboCompany")));
    QGroupBox *format = frame(this, QStringLiteral("fraFormat"), QStringLiteral("Report Format"));
    OptNew = inFrame(format, ui::make<QRadioButton>(format, QStringLiteral("OptNew"), QStringLiteral("New")));
    OptOld = inFrame(format, ui::make<QRadioButton>(format, QStringLiteral("OptOld"), QStringLiteral("Old")));
    auto *columns = new QHBoxLayout;
    columns->addWidget(kind);
    columns->addWidget(fraAccount);
    columns->addWidget(format);
    body()->addLayout(columns);
    // Each group starts with a choice. OptOld means the old report format is the default.
    optAll->setChecked(true);
    optCompany->setChecked(true);
    OptOld->setChecked(true);
    // The company list counts for a company account and is disabled for a personal one. Its chosen
    // entry is kept meanwhile, so going back to "Company" restores it.
    ui::onClick(optCompany, [this] { cboCompany->setEnabled(true); });
    ui::onClick(optPersonal, [this] { cboCompany->setEnabled(false); });
}

void frmReportFinancial::formLoad()
{
    RulesDialog::formLoad();
    // Covers the company read below, since the load does not run under Generate's hourglass.
    ui::WaitCursor pointer;
    cboCompany->clear();
    ui::addItems(cboCompany, financialCompanies(globals().db()));
    cboCompany->setCurrentIndex(-1);
}

void frmReportFinancial::generate()
{
    FinancialChoices c;
    c.start = startDate();
    c.end = endDate();
    // The kind becomes one letter: with "UnPaid/UnderPaid" checked, optAll fails the first test
    // and optUnPaid gives 'U'. With no option checked the value is 0, not a letter.
    c.financeReport = optAll->isChecked()      ? 'A'
                      : optUnPaid->isChecked() ? 'U'
                      : optPaid->isChecked()   ? 'P'
                      : optRefund->isChecked() ? 'R'
                                               : 0;
    c.oldFormat = OptOld->isChecked();
    c.company = optCompany->isChecked();
    // Read for a personal account as well; c.company tells the rule whether the entry applies.
    c.companyEntry = cboCompany->currentText();
    present(financialReport(ReportType(), c));
}

} // namespace cd::reports
