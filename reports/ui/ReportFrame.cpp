/*
 * Builds and runs the window that the report parameter dialogs share. The FrameShape decides which
 * controls exist; a control left out stays null, and the code that reads it tests for that. A
 * caller's use() stores inputs and sets properties, formLoad fills the controls, and Generate
 * passes through cmdGenerate_Click to the derived class's generate() and afterGenerate(). Inputs
 * are kept by dialog name outside the window, while describing_, types_ and the height belong to
 * the window itself.
 */
#include "reports/ui/ReportFrame.h"

#include "common/ActivityLog.h"
#include "common/Globals.h"
#include "common/ui/FailureReport.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <exception>
#include <stdexcept>

namespace cd::reports {

namespace {

// The order matters: dialogs pass on the position in this list, where 0 is "BOTH", the choice a
// load makes.
const QStringList kPatientTypes = {QStringLiteral("BOTH"), QStringLiteral("INPATIENT"), QStringLiteral("OUTPATIENT"),
                                   QStringLiteral("DOS PATIENT")};

// Stops on a setting the dialog can't take, with a text such as "frmReport has no control
// fraType."
[[noreturn]] void noSuch(const QString &what, const QString &dialog)
{
    throw std::invalid_argument(QStringLiteral("%1 has no %2.").arg(dialog, what).toStdString());
}

} // namespace

ReportDialog::ReportDialog(FrameShape shape) : shape_(std::move(shape))
{
    setObjectName(shape_.name);
    setWindowTitle(shape_.designCaption);
    auto *outer = new QVBoxLayout(this);

    if (shape_.period) {
        Period = ui::make<QGroupBox>(this, QStringLiteral("Period"), shape_.periodCaption);
        auto *dates = new QHBoxLayout(Period);
        dpStart = ui::make<ui::DatePicker>(Period, QStringLiteral("dpStart"));
        dpEnd = ui::make<ui::DatePicker>(Period, QStringLiteral("dpEnd"));
        dates->addWidget(ui::make<QLabel>(Period, QStringLiteral("lblFrom"), QStringLiteral("From")));
        dates->addWidget(dpStart);
        dates->addWidget(ui::make<QLabel>(Period, QStringLiteral("lblTo"), QStringLiteral("To")));
        dates->addWidget(dpEnd);
        outer->addWidget(Period);
    }
    if (shape_.memberType) {
        Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Type"));
        auto *typeLayout = new QVBoxLayout(Frame1);
        cmbType = ui::make<QComboBox>(Frame1, QStringLiteral("cmbType"));
        typeLayout->addWidget(cmbType);
        outer->addWidget(Frame1);
        chkViewAll = ui::make<QCheckBox>(this, QStringLiteral("chkViewAll"), QStringLiteral("View All Member Type"));
        outer->addWidget(chkViewAll);
        // The type is picked from the list only.
        ui::onKeyPress(cmbType, [](int &key) {
            // A key set to 0 is dropped. Esc keeps its code, as it closes the dialog.
            if (key != ui::keys::Escape)
                key = 0;
        });
        // The frame is disabled but the list keeps its choice, so memberType() still returns a
        // type while all types are viewed.
        ui::onClick(chkViewAll, [this] { Frame1->setEnabled(!chkViewAll->isChecked()); });
    }
    if (shape_.patientType) {
        Frame2 = ui::make<QGroupBox>(this, QStringLiteral("Frame2"), QStringLiteral("Patient Type"));
        auto *patientLayout = new QVBoxLayout(Frame2);
        cmbPatientType = ui::make<QComboBox>(Frame2, QStringLiteral("cmbPatientType"));
        ui::addItems(cmbPatientType, kPatientTypes);
        patientLayout->addWidget(cmbPatientType);
        outer->addWidget(Frame2);
    }
    // Derived dialogs put their own controls here, between the shared choices and the buttons.
    body_ = new QVBoxLayout;
    outer->addLayout(body_);

    auto *buttons = new QHBoxLayout;
    cmdGenerate = ui::make<QPushButton>(this, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate Report"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdClose);
    outer->addLayout(buttons);
    // Enter in a date or a choice runs the report, as the dialog's OK.
    cmdGenerate->setDefault(true);

    // The panel is the lowest element: the short height cuts it off.
    frmDescription = ui::make<QGroupBox>(this, QStringLiteral("frmDescription"), QStringLiteral("Report Name"));
    auto *panel = new QVBoxLayout(frmDescription);
    txtDescription = ui::make<QTextEdit>(frmDescription, QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    panel->addWidget(txtDescription);
    outer->addWidget(frmDescription);

    ui::onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    ui::onClick(cmdClose, [this] { unload(); });
    // This call fixes the width; setHeightTwips below keeps the current width and changes only the
    // height.
    resize(ui::twipsToPixels(shape_.width), ui::twipsToPixels(shape_.shortHeight));
    setHeightTwips(shape_.shortHeight);
}

ReportDialog::~ReportDialog() = default;

void ReportDialog::setHeightTwips(int twips)
{
    // With a tall height of 6120, as in frmReport, 6120 shows the panel and 3840 hides it. With
    // describing_ false it is hidden at any height.
    heightTwips_ = twips;
    // The panel is the lowest element: a window shorter than the tall
    // height cuts it off.
    frmDescription->setVisible(describing_ && twips >= shape_.tallHeight);
    resize(width(), ui::twipsToPixels(twips));
}

// The order counts: describing_ is settled before the height and the panel text, which both depend
// on it, and captionFor comes last so that its title replaces the designed one. Loading again is
// harmless to the event filters, as Qt keeps one entry per filter object.
void ReportDialog::formLoad()
{
    // Esc closes whichever control has the focus: the dialog sees each key
    // first, its own controls included.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // A dialog without the panel keeps its one height.
    describing_ = shape_.descriptionPanel && globals().isAllowShowReportDescription;
    setHeightTwips(describing_ ? shape_.tallHeight : shape_.shortHeight);
    describe();
    if (cmbType) {
        // The types are read again at each load and the first is chosen. With none, the index is
        // -1, memberType() gives nothing and Generate stops with a message.
        types_ = membershipTypes(globals().db());
        ui::Silently quiet{cmbType};
        cmbType->clear();
        ui::addItems(cmbType, types_);
        cmbType->setCurrentIndex(types_.isEmpty() ? -1 : 0);
    }
    if (cmbPatientType)
        cmbPatientType->setCurrentIndex(0);
    const QDate today = QDate::currentDate();
    for (ui::DatePicker *picker : {dpStart, dpEnd}) {
        if (!picker)
            continue;
        // The limit keeps the user from picking a date after today; both dates start at today.
        picker->setMaximumDate(today);
        picker->setValue(today);
    }
    if (const auto caption = captionFor())
        setWindowTitle(*caption);
}

// The stored description is looked up by DescriptionType as text, and only when the panel is in
// use.
void ReportDialog::describe()
{
    // Filled anew each time: nothing of an earlier report stays.
    const DescriptionPanel panel = describing_ ? describePanel(modTemp::ReportDescriptionOf(QString::number(DescriptionType())))
                                               : DescriptionPanel{kDescriptionCaption, QString()};
    frmDescription->setTitle(panel.caption);
    txtDescription->setPlainText(panel.text);
}

void ReportDialog::setInput(const QString &name, const QVariant &value)
{
    inputs().set(name, value);
    // Only this input refreshes a loaded dialog. The caption is worked out in formLoad, so a
    // report type set after loading doesn't change the title.
    if (isLoaded() && name == QLatin1String("DescriptionType"))
        describe();
}

void ReportDialog::use(const QList<nav::Input> &settings)
{
    // Inputs outlive the window, so without this reset a caller that sets no DescriptionType would
    // show the previous report's description. The other inputs are left as they were.
    setInput(QStringLiteral("DescriptionType"), 0);
    for (const nav::Input &setting : settings)
        apply(setting);
}

bool ReportDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the control it was meant for; everything else takes its
    // normal way.
    if (event->type() == QEvent::KeyPress &&
        ui::keyAscii(static_cast<QKeyEvent *>(event)) == ui::keys::Escape) {
        unload();
        return true;
    }
    return ui::Dialog::eventFilter(watched, event);
}

QWidget *ReportDialog::control(const QString &name)
{
    // "Me" is the dialog itself, which findChild would not find, as it searches only below the
    // dialog.
    if (name == QLatin1String("Me"))
        return this;
    auto *found = findChild<QWidget *>(name);
    if (!found)
        noSuch(QStringLiteral("control ") + name, shape_.name);
    return found;
}

void ReportDialog::apply(const nav::Input &setting)
{
    // The first dot divides the name: "chkViewAll.Enabled" gives the control "chkViewAll" and the
    // property "Enabled". A name without a dot is an input.
    const int dot = setting.name.indexOf(u'.');
    if (dot < 0) {
        setInput(setting.name, setting.value);
        return;
    }
    // Loading comes first because formLoad sets the title, the height and the choices, and would
    // overwrite a property set before it.
    load();
    applyProperty(setting.name.left(dot), setting.name.mid(dot + 1), setting.value);
}

// Applies one property by name. An unknown control or property, or one the control's kind doesn't
// have, throws instead of being skipped; "Height" is taken for the window only, so "Period.Height"
// throws.
void ReportDialog::applyProperty(const QString &name, const QString &property, const QVariant &value)
{
    QWidget *w = control(name);
    if (property == QLatin1String("Enabled")) {
        w->setEnabled(value.toBool());
    } else if (property == QLatin1String("Visible")) {
        w->setVisible(value.toBool());
    } else if (property == QLatin1String("Caption")) {
        if (w == this)
            setWindowTitle(value.toString());
        else if (auto *frame = qobject_cast<QGroupBox *>(w))
            frame->setTitle(value.toString());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(value.toString());
        else
            noSuch(QStringLiteral("caption on ") + name, shape_.name);
    } else if (property == QLatin1String("Height") && w == this) {
        setHeightTwips(value.toInt());
    } else if (property == QLatin1String("Value")) {
        auto *box = qobject_cast<QCheckBox *>(w);
        if (!box)
            noSuch(QStringLiteral("value on ") + name, shape_.name);
        box->setChecked(value.toBool());
    } else if (property == QLatin1String("Top")) {
        // The layout stacks the controls: a frame hidden above leaves no gap,
        // so the controls below it are already where a move up puts them.
    } else {
        noSuch(QStringLiteral("property ") + name + u'.' + property, shape_.name);
    }
}

std::optional<MemberTypeChoice> ReportDialog::memberType() const
{
    if (!cmbType)
        return std::nullopt;
    // types_ is the list as loaded, so the position matches what the user sees even if the table
    // has changed since.
    return memberTypeAt(types_, cmbType->currentIndex());
}

QString ReportDialog::startText() const
{
    // A dialog without a period gives a null text, which viewerInputs passes on as empty text.
    return dpStart ? periodText(dpStart->value().date()) : QString();
}

QString ReportDialog::endText() const
{
    return dpEnd ? periodText(dpEnd->value().date()) : QString();
}

bool ReportDialog::viewAll() const
{
    return chkViewAll && chkViewAll->isChecked();
}

void ReportDialog::cmdGenerate_Click()
{
    // Derived dialogs dereference memberType() in generate(), so a dialog with a type list must
    // not get past here without a choice.
    if (cmbType && !memberType()) {
        ui::msgBox(noMemberTypeMessage(), ui::Buttons::OK | ui::Icon::Exclamation, windowTitle());
        return;
    }
    const bool ran = reportingFailure([this] {
        // The wait pointer lives inside this function and is gone, after a failure too, before
        // afterGenerate can ask the user anything.
        std::optional<ui::WaitCursor> pointer;
        if (hourglass())
            pointer.emplace();
        generate();
    });
    // The follow-up is skipped when the run failed.
    if (ran)
        afterGenerate();
}

void ReportDialog::runReport(const ReportRun &run, const QVariant &dialog)
{
    // The namespace is spelled out because this method's own name hides the free function.
    reports::runReport(globals().db(), run, dialog);
}

QString ReportDialog::userCode()
{
    const auto &user = globals().gUser;
    // Without a signed-in user the code is an empty text.
    return user ? user->employeecode : QString();
}

void ReportDialog::showViewer(nav::Viewer viewer, const nav::ViewerInputs &inputs)
{
    nav::navigator().showViewer(viewer, inputs, true);
}

} // namespace cd::reports
