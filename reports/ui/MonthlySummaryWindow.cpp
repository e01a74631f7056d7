/*
 * Shows a month's patient counts and passes the user's edits to a MonthlySummary, which does the
 * figuring. The window and summary_ hold the same values twice: take() copies the boxes into
 * summary_, an operation works on it, and show() writes the result back. Handlers that use the
 * whole summary must call take() first, or text typed since the last copy is lost. tell() then
 * reports the outcome and puts the focus where the user has to act.
 */
#include "reports/ui/MonthlySummaryWindow.h"

#include "common/Globals.h"
#include "platform/prompt/Prompt.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace cd::reports {

frmMonthlySummary::frmMonthlySummary() : summary_(QDate::currentDate())
{
    setObjectName(QStringLiteral("frmMonthlySummary"));
    setWindowTitle(QStringLiteral("Summary of Activities for the Month"));
    auto *outer = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    title->addWidget(ui::make<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Summary of Activities for the Month")));
    dtDate = ui::make<ui::DatePicker>(this, QStringLiteral("dtDate"));
    dtDate->setDisplayFormat(QStringLiteral("MM/yyyy"));
    title->addWidget(dtDate);
    outer->addLayout(title);

    auto *form = new QFormLayout;
    // Adds one labelled row and returns its box. The boxes passed false are read-only: the window
    // fills them in and the user can't type there.
    const auto box = [&](const char *label, const char *labelName, const char *name, bool editable) {
        auto *edit = ui::make<QLineEdit>(this, QString::fromLatin1(name));
        edit->setReadOnly(!editable);
        form->addRow(ui::make<QLabel>(this, QString::fromLatin1(labelName), QString::fromLatin1(label)), edit);
        return edit;
    };
    txtPrevMo = box("Number of Patients Remaining Forwarded From Previous month :", "lblFirst", "txtPrevMo", true);
    txtAdmitted = box("Number of Patients Admitted For The Month:", "Label1", "txtAdmitted", false);
    form->addRow(ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("Number of Patients Discharge For The Month:")));
    txtNHIP = box("A. NHIP ", "Label3", "txtNHIP", true);
    txtDischaged = box("B. NON - NHIP", "Label4", "txtDischaged", true);
    txtTotalDischaged = box("Number of Patients Discharge For The Month:", "Label6", "txtTotalDischaged", false);
    txtRemaining = box("Number of Patients Remaining To Be Forwarded To The Succceeding Month :", "Label7", "txtRemaining",
                       false);
    Label8 = ui::make<QLabel>(this, QStringLiteral("Label8"), QStringLiteral("Medical Director:"));
    txtDirector = ui::make<QLineEdit>(this, QStringLiteral("txtDirector"));
    form->addRow(Label8, txtDirector);
    outer->addLayout(form);

    auto *bottom = new QHBoxLayout;
    progBar1 = ui::make<QProgressBar>(this, QStringLiteral("progBar1"));
    bottom->addWidget(progBar1);
    cmdGenerate = ui::make<QPushButton>(this, QStringLiteral("cmdGenerate"), QStringLiteral("&Generate"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdExit = ui::make<QPushButton>(this, QStringLiteral("cmdExit"), QStringLiteral("E&xit"));
    for (QPushButton *b : {cmdGenerate, cmdPrint, cmdExit})
        bottom->addWidget(b);
    outer->addLayout(bottom);

    ui::onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(cmdExit, [this] { unload(); });
    // The boxes are taken before the month changes, so that show() afterwards doesn't put older
    // text over what the user has typed.
    ui::onChange(dtDate, [this] {
        take();
        summary_.setMonth(dtDate->value().date());
        show(summary_);
    });
    // The total follows A and B at every edit.
    ui::onChange(txtNHIP, [this] {
        // Only the total is written back, not the whole summary: setting the text of the box being
        // edited would move its cursor to the end at every key.
        summary_.setNHIP(txtNHIP->text());
        txtTotalDischaged->setText(summary_.txtTotalDischaged);
    });
    ui::onChange(txtDischaged, [this] {
        summary_.setDischarged(txtDischaged->text());
        txtTotalDischaged->setText(summary_.txtTotalDischaged);
    });
    // Enter in the previous month's box runs the carry-over; other keys pass untouched. The boxes
    // are refreshed before the message, so the user reads it over the new figures.
    ui::onKeyPress(txtPrevMo, [this](int &key) {
        if (key != ui::keys::Enter)
            return;
        take();
        const auto out = summary_.carryOver();
        show(summary_);
        tell(out);
    });
}

frmMonthlySummary::~frmMonthlySummary() = default;

void frmMonthlySummary::formLoad()
{
    // Silenced because the date's change handler would take the boxes' old contents and run
    // setMonth on a summary that is about to be replaced.
    ui::Silently quiet{dtDate};
    dtDate->setValue(QDateTime::currentDateTime());
    // A fresh summary for the picker's month drops the figures of an earlier opening; show() then
    // clears them from the boxes too.
    summary_ = MonthlySummary(dtDate->value().date());
    Label8->setText(MonthlySummary::directorLabel(globals().gSiteCode));
    show(summary_);
}

void frmMonthlySummary::keyPressEvent(QKeyEvent *event)
{
    // The key is accepted and not handed to the base class, so neither it nor a parent widget acts
    // on Esc.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    ui::Dialog::keyPressEvent(event);
}

void frmMonthlySummary::take()
{
    // The month is assigned directly and not through setMonth: this is a plain copy of the
    // window's state, with no recalculation.
    summary_.month = dtDate->value().date();
    summary_.txtPrevMo = txtPrevMo->text();
    summary_.txtAdmitted = txtAdmitted->text();
    summary_.txtNHIP = txtNHIP->text();
    summary_.txtDischaged = txtDischaged->text();
    summary_.txtTotalDischaged = txtTotalDischaged->text();
    summary_.txtRemaining = txtRemaining->text();
    summary_.txtDirector = txtDirector->text();
}

void frmMonthlySummary::show(const MonthlySummary &s)
{
    // Callers pass summary_ itself, so s would change while it is being shown if the handlers of
    // these two boxes ran: setting A would call setNHIP and rewrite the total before B had been
    // written.
    ui::Silently quiet{txtNHIP, txtDischaged};
    txtPrevMo->setText(s.txtPrevMo);
    txtAdmitted->setText(s.txtAdmitted);
    txtNHIP->setText(s.txtNHIP);
    txtDischaged->setText(s.txtDischaged);
    txtTotalDischaged->setText(s.txtTotalDischaged);
    txtRemaining->setText(s.txtRemaining);
    txtDirector->setText(s.txtDirector);
    cmdGenerate->setEnabled(s.generateEnabled);
    cmdPrint->setEnabled(s.printEnabled);
    cmdExit->setEnabled(s.exitEnabled);
    // The maximum is at least 1 because a progress bar whose range is 0 to 0 shows a moving busy
    // indicator instead of an empty bar.
    progBar1->setMaximum(std::max(1, s.progressMaximum));
    progBar1->setValue(s.progressValue);
}

void frmMonthlySummary::tell(const MonthlySummary::Outcome &out)
{
    // An empty message means there is nothing to tell, and the focus stays where it is.
    if (out.message.isEmpty())
        return;
    ui::msgBox(out.message, ui::Buttons::OK | (out.information ? ui::Icon::Information : ui::Icon::Critical),
               out.title);
    // The outcome names the box by its object name, as given in the constructor. The focus moves
    // after the message is closed.
    if (!out.box.isEmpty())
        if (auto *w = findChild<QWidget *>(out.box))
            w->setFocus();
}

void frmMonthlySummary::cmdGenerate_Click()
{
    take();
    // The callback writes straight to the bar while the work is under way; show() then sets the
    // bar, boxes and buttons from the state the summary ends in.
    const auto out = summary_.generate(globals().db(), [this](int value, int maximum) {
        progBar1->setMaximum(maximum);
        progBar1->setValue(value);
    });
    show(summary_);
    tell(out);
}

void frmMonthlySummary::cmdPrint_Click()
{
    take();
    nav::ViewerInputs inputs;
    const auto out = summary_.print(inputs);
    // print() fills the viewer's inputs or says why it can't; the viewer opens only on success.
    if (!out.ok()) {
        tell(out);
        return;
    }
    nav::navigator().showViewer(nav::Viewer::frmView, inputs, true);
}

} // namespace cd::reports
