/*
 * Builds the claim form window, passes what the clerk does to core_, and paints core_'s values
 * back into the controls. Input handlers store a plain value directly, or run a core method inside
 * step(), which reports a failure, repaints through showValues() and then carries out the focus or
 * close the core asked for. showing_ is raised while showValues() paints, so that the controls'
 * change handlers do not hand painted values back as the clerk's input. The other-hospital grid
 * shares its current cell with the core, and the handlers copy that cell across before they call a
 * core method that works on it.
 */
#include "entry/ui/Form1Entry.h"

#include "coding/ui/MedType.h"
#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/PatientSearch.h"
#include "entry/ui/EntryBinding.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListCellEditor.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/Ui.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

namespace cd {

using entry::binding::failureText;
using entry::binding::setForeColor;
using entry::binding::unchoose;
namespace oh = entry::otherhospital;

namespace {

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *f = ui::make<QGroupBox>(parent, name);
    f->setTitle(caption);
    return f;
}

// A maxLength of 0 leaves the line edit's own limit in place, so only boxes given a positive
// length are cut short.
QLineEdit *box(QWidget *parent, const QString &name, int maxLength = 0)
{
    auto *t = ui::make<QLineEdit>(parent, name);
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return t;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    return ui::make<QPushButton>(parent, name, caption);
}

// An equal text is left alone because QLineEdit::setText moves the cursor to the end and drops the
// selection. step() repaints after a keystroke in boxes such as txtMemNumber, and without this
// test a clerk correcting a digit in the middle would be thrown to the end each time.
void setText(QLineEdit *box, const QString &text)
{
    if (box->text() != text)
        box->setText(text);
}

// An invalid date changes nothing: the picker goes on showing the date it had, so a missing date
// in the core does not empty the control.
void setDate(ui::DatePicker *picker, const QDate &date)
{
    if (date.isValid() && picker->date() != date)
        picker->setDate(date);
}

// The widths stop at the shorter of the list and the grid: five widths on a grid of three columns
// set columns 0 to 2 and ignore the rest. The grid therefore needs its columns before this is
// called.
void applyLayout(ui::ListGrid *grid, const entry::GridLayout &l)
{
    grid->setFormatString(l.formatString);
    for (int c = 0; c < static_cast<int>(l.colWidths.size()) && c < grid->cols(); ++c)
        grid->setColWidth(c, l.colWidths[static_cast<size_t>(c)]);
}

// The focus has gone to another control of the same window (not to a
// message box or another window, which leave an editor open).
bool focusStaysIn(const QWidget *window)
{
    // Qt gives no focus widget when the whole application has lost the focus, so that case counts
    // as leaving the window too.
    const QWidget *now = QApplication::focusWidget();
    return now && now->window() == window;
}

} // namespace

// Builds the controls tab by tab, then indexes them by name, and connects the handlers last, so
// nothing set during the building reaches the core. The values themselves come later, from
// formLoad().
frmForm1Entry::frmForm1Entry()
{
    setObjectName(QStringLiteral("frmForm1Entry"));
    setWindowTitle(QStringLiteral("Claim Form 1 Entry"));
    auto *layout = new QVBoxLayout(this);

    // The button row, the search and the relationship.
    auto *top = new QHBoxLayout;
    cmdCheckMDR = button(this, QStringLiteral("cmdCheckMDR"), QStringLiteral("Save"));
    btnRefresh = button(this, QStringLiteral("btnRefresh"), QStringLiteral("&Refresh"));
    cmdChange = button(this, QStringLiteral("cmdChange"), QStringLiteral("Change Patient"));
    auto *cmdCal = button(this, QStringLiteral("cmdCal"), QStringLiteral("&Calculator"));
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton *b : {cmdCheckMDR, btnRefresh, cmdChange, cmdCal, cmdClose})
        top->addWidget(b);
    auto *fraSearch = frame(this, QStringLiteral("fraSearch"), QString());
    auto *s = new QHBoxLayout(fraSearch);
    s->addWidget(ui::make<QLabel>(fraSearch, QStringLiteral("lblSearch"), QStringLiteral("Search:")));
    TextSearch = box(fraSearch, QStringLiteral("TextSearch"));
    s->addWidget(TextSearch, 1);
    auto *cmdSearch = button(fraSearch, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    s->addWidget(cmdSearch);
    top->addWidget(fraSearch, 1);
    layout->addLayout(top);

    auto *relation = new QHBoxLayout;
    lblMember[1] = ui::make<QLabel>(this, ui::arrayName(QStringLiteral("lblMember"), 1), QStringLiteral("Relationship"));
    relation->addWidget(lblMember[1]);
    const char *relatives[] = {"SELF", "SPOUSE", "CHILD", "PARENTS"};
    // The button's index is the relationship's number in the core: index 2, CHILD, calls
    // setRelationship(2), and showValues() checks the button whose index equals optRelative.
    // Reordering the captions would change the meaning of the number.
    for (int i = 0; i < 4; ++i) {
        optRelative[static_cast<size_t>(i)] =
            ui::make<QRadioButton>(this, ui::arrayName(QStringLiteral("optRelative"), i), QLatin1String(relatives[i]));
        relation->addWidget(optRelative[static_cast<size_t>(i)]);
    }
    relation->addStretch(1);
    fraWait = frame(this, QStringLiteral("fraWait"), QString());
    auto *w = new QHBoxLayout(fraWait);
    w->addWidget(ui::make<QLabel>(fraWait, QStringLiteral("lblWait"),
                                  QStringLiteral("Please Wait... Connecting to internet database.")));
    // Its place kept while hidden: the wait it tells moves no button and
    // leaves the window's height as it was.
    QSizePolicy waitPlace = fraWait->sizePolicy();
    waitPlace.setRetainSizeWhenHidden(true);
    fraWait->setSizePolicy(waitPlace);
    fraWait->hide();
    relation->addWidget(fraWait);
    layout->addLayout(relation);

    // The patient banner.
    auto *fraPatient = frame(this, QStringLiteral("fraPatient"), QString());
    auto *p = new QGridLayout(fraPatient);
    const char *patInfo[] = {"&Admission No.", "&Hospital No.", "Room:"};
    // Each caption takes an even column and its box the next one: index 2 puts "Room:" in column 4
    // and its box in column 5. The buddy makes the caption's & shortcut move the focus to the box.
    for (int i = 0; i < 3; ++i) {
        txtPatInfo[static_cast<size_t>(i)] = box(fraPatient, ui::arrayName(QStringLiteral("txtPatInfo"), i));
        txtPatInfo[static_cast<size_t>(i)]->setReadOnly(true);
        auto *caption = new QLabel(QLatin1String(patInfo[i]), fraPatient);
        caption->setBuddy(txtPatInfo[static_cast<size_t>(i)]);
        p->addWidget(caption, 0, i * 2);
        p->addWidget(txtPatInfo[static_cast<size_t>(i)], 0, i * 2 + 1);
    }
    txtMember[7] = box(fraPatient, ui::arrayName(QStringLiteral("txtMember"), 7));
    txtMember[3] = box(fraPatient, ui::arrayName(QStringLiteral("txtMember"), 3));
    txtBirthdate = box(fraPatient, QStringLiteral("txtBirthdate"));
    txtAge = box(fraPatient, QStringLiteral("txtAge"));
    txtPxPIN = box(fraPatient, QStringLiteral("txtPxPIN"));
    // These boxes only show what the core holds, so no text handler is connected to them further
    // down. txtPxPIN is left out because the clerk may type in it.
    for (QLineEdit *b : {txtMember[7], txtMember[3], txtBirthdate, txtAge})
        b->setReadOnly(true);
    p->addWidget(new QLabel(QStringLiteral("Patient Name:"), fraPatient), 1, 0);
    p->addWidget(txtMember[7], 1, 1, 1, 3);
    p->addWidget(new QLabel(QStringLiteral("Confinement Period:"), fraPatient), 1, 4);
    p->addWidget(txtMember[3], 1, 5);
    p->addWidget(new QLabel(QStringLiteral("Birthdate:"), fraPatient), 2, 0);
    p->addWidget(txtBirthdate, 2, 1);
    p->addWidget(new QLabel(QStringLiteral("Age:"), fraPatient), 2, 2);
    p->addWidget(txtAge, 2, 3);
    p->addWidget(new QLabel(QStringLiteral("Patient's PIN #:"), fraPatient), 2, 4);
    p->addWidget(txtPxPIN, 2, 5);
    // The second close button lies below the frame's visible part.
    cmdCancel = button(fraPatient, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    cmdCancel->hide();
    layout->addWidget(fraPatient);

    SSTab1 = ui::make<QTabWidget>(this, QStringLiteral("SSTab1"));

    // Tab "Member Information".
    auto *memberTab = new QWidget(SSTab1);
    auto *m = new QGridLayout(memberTab);
    fraMember = frame(memberTab, QStringLiteral("fraMember"), QStringLiteral("&Member Information"));
    auto *mf = new QGridLayout(fraMember);
    lblMember[14] = ui::make<QLabel>(fraMember, ui::arrayName(QStringLiteral("lblMember"), 14), QStringLiteral("Philhealth #"));
    txtMemNumber = box(fraMember, QStringLiteral("txtMemNumber"), 14);
    auto *cmdMemberList = button(fraMember, QStringLiteral("cmdMemberList"), QStringLiteral("..."));
    cmbType = ui::make<QComboBox>(fraMember, QStringLiteral("cmbType"));
    mf->addWidget(lblMember[14], 0, 0);
    mf->addWidget(txtMemNumber, 0, 1);
    mf->addWidget(cmdMemberList, 0, 2);
    mf->addWidget(new QLabel(QStringLiteral("T&ype"), fraMember), 0, 3);
    mf->addWidget(cmbType, 0, 4, 1, 2);
    const std::pair<int, const char *> names[] = {{12, "Last Name"}, {5, "First Name"}, {8, "Middle Name"}};
    int c = 0;
    // The number in each pair is the index in txtMember, shared with the core's array, and not the
    // order on screen. The column moves by two because each box spans two: captions and boxes
    // start at columns 0, 2 and 4.
    for (const auto &[i, caption] : names) {
        txtMember[static_cast<size_t>(i)] = box(fraMember, ui::arrayName(QStringLiteral("txtMember"), i), 60);
        mf->addWidget(new QLabel(QLatin1String(caption), fraMember), 1, c);
        mf->addWidget(txtMember[static_cast<size_t>(i)], 2, c, 1, 2);
        c += 2;
    }
    dtpBday = ui::make<ui::DatePicker>(fraMember, QStringLiteral("dtpBday"));
    mf->addWidget(new QLabel(QStringLiteral("Birthdate"), fraMember), 3, 0);
    mf->addWidget(dtpBday, 3, 1);
    mf->addWidget(new QLabel(QStringLiteral("Sex"), fraMember), 3, 2);
    // Qt makes radio buttons exclusive among those with the same parent. With fraMember as parent,
    // choosing a sex leaves the relationship buttons, which belong to the window, as they are.
    optPat[0] = ui::make<QRadioButton>(fraMember, ui::arrayName(QStringLiteral("optPat"), 0), QStringLiteral("Male"));
    optPat[1] = ui::make<QRadioButton>(fraMember, ui::arrayName(QStringLiteral("optPat"), 1), QStringLiteral("Female"));
    mf->addWidget(optPat[0], 3, 3);
    mf->addWidget(optPat[1], 3, 4);
    const std::pair<int, const char *> address[] = {{11, "Street"}, {10, "Barangay"}, {9, "ZipCode"}};
    c = 0;
    // One column for each box here: index 11 goes to column 0, 10 to column 1 and 9 to column 2,
    // which leaves column 3 for the zip lookup button and columns 4 and 5 for the read-only
    // txtMember(6).
    for (const auto &[i, caption] : address) {
        // Index 9, the zip code, is held to 4 characters and the other two to 60.
        txtMember[static_cast<size_t>(i)] =
            box(fraMember, ui::arrayName(QStringLiteral("txtMember"), i), i == 9 ? 4 : 60);
        mf->addWidget(new QLabel(QLatin1String(caption), fraMember), 4, c);
        mf->addWidget(txtMember[static_cast<size_t>(i)], 5, c);
        c += 1;
    }
    auto *cmdMemFindZip = button(fraMember, QStringLiteral("cmdMemFindZip"), QStringLiteral("..."));
    mf->addWidget(cmdMemFindZip, 5, 3);
    txtMember[6] = box(fraMember, ui::arrayName(QStringLiteral("txtMember"), 6));
    txtMember[6]->setReadOnly(true);
    mf->addWidget(txtMember[6], 5, 4, 1, 2);
    auto *fraAdmitting = frame(fraMember, QStringLiteral("fraAdmitting"), QStringLiteral("Update Admitting Medicare Type"));
    auto *a = new QHBoxLayout(fraAdmitting);
    txtMedCode = box(fraAdmitting, QStringLiteral("txtMedCode"), 100);
    txtMedDescription = box(fraAdmitting, QStringLiteral("txtMedDescription"), 100);
    txtMedDescription->setReadOnly(true);
    auto *cmdHelp = button(fraAdmitting, QStringLiteral("cmdHelp"), QStringLiteral("..."));
    auto *cmdUpdateMedicare = button(fraAdmitting, QStringLiteral("cmdUpdateMedicare"), QStringLiteral("Update"));
    a->addWidget(txtMedCode);
    a->addWidget(txtMedDescription, 1);
    a->addWidget(cmdHelp);
    a->addWidget(cmdUpdateMedicare);
    mf->addWidget(fraAdmitting, 6, 0, 1, 6);
    m->addWidget(fraMember, 0, 0, 1, 4);

    fraEmployer = frame(memberTab, QStringLiteral("fraEmployer"), QStringLiteral("&Employer Information"));
    auto *e = new QGridLayout(fraEmployer);
    txtEmplrNumber = box(fraEmployer, QStringLiteral("txtEmplrNumber"), 20);
    auto *cmdEmployerList = button(fraEmployer, QStringLiteral("cmdEmployerList"), QStringLiteral("..."));
    txtMember[14] = box(fraEmployer, ui::arrayName(QStringLiteral("txtMember"), 14), 60);
    txtMember[13] = box(fraEmployer, ui::arrayName(QStringLiteral("txtMember"), 13), 70);
    txtEmpContactNum = box(fraEmployer, QStringLiteral("txtEmpContactNum"));
    e->addWidget(new QLabel(QStringLiteral("Employer #"), fraEmployer), 0, 0);
    e->addWidget(txtEmplrNumber, 0, 1);
    e->addWidget(cmdEmployerList, 0, 2);
    e->addWidget(new QLabel(QStringLiteral("Contact #"), fraEmployer), 0, 3);
    e->addWidget(txtEmpContactNum, 0, 4);
    e->addWidget(new QLabel(QStringLiteral("Employer"), fraEmployer), 1, 0);
    e->addWidget(txtMember[14], 1, 1, 1, 4);
    e->addWidget(new QLabel(QStringLiteral("Address"), fraEmployer), 2, 0);
    e->addWidget(txtMember[13], 2, 1, 1, 4);
    m->addWidget(fraEmployer, 1, 0, 1, 4);

    fraAttending = frame(memberTab, QStringLiteral("fraAttending"), QString());
    auto *d = new QHBoxLayout(fraAttending);
    lblAttdngDoc = ui::make<QLabel>(fraAttending, QStringLiteral("lblAttdngDoc"), QStringLiteral("Attending Doctor:"));
    txtAttdngDrCode = box(fraAttending, QStringLiteral("txtAttdngDrCode"));
    txtAttdngDr = box(fraAttending, QStringLiteral("txtAttdngDr"));
    txtAttdngDr->setReadOnly(true);
    auto *cmdAttdngDr = button(fraAttending, QStringLiteral("cmdAttdngDr"), QStringLiteral("..."));
    d->addWidget(lblAttdngDoc);
    d->addWidget(txtAttdngDrCode);
    d->addWidget(txtAttdngDr, 1);
    d->addWidget(cmdAttdngDr);
    // Starts hidden; showValues() shows it when the core's attendingDoctorVisible says so.
    fraAttending->hide();
    m->addWidget(fraAttending, 2, 0, 1, 4);

    txtMember[15] = box(memberTab, ui::arrayName(QStringLiteral("txtMember"), 15));
    dtpReceived = ui::make<ui::DatePicker>(memberTab, QStringLiteral("dtpReceived"));
    dtpReceived->limitToClaimDays();
    // Its caption is "Date:" alone: the refusals name it with what it dates.
    dtpReceived->setAccessibleName(QStringLiteral("Date received"));
    m->addWidget(new QLabel(QStringLiteral("Received By:"), memberTab), 3, 0);
    m->addWidget(txtMember[15], 3, 1);
    m->addWidget(new QLabel(QStringLiteral("Date:"), memberTab), 3, 2);
    m->addWidget(dtpReceived, 3, 3);
    SSTab1->addTab(memberTab, QStringLiteral("Member Information"));

    // Tab "Conf. in Other Hosp.".
    auto *otherTab = new QWidget(SSTab1);
    auto *o = new QVBoxLayout(otherTab);
    auto *fraOther = frame(otherTab, QStringLiteral("fraOther"),
                           QStringLiteral("List of Consultation/Confinement  in Other Hospital"));
    auto *of = new QVBoxLayout(fraOther);
    geList = ui::make<ui::ListGrid>(fraOther, QStringLiteral("geList"));
    // Single cells are selected instead of whole rows, since the clerk edits this grid cell by
    // cell.
    geList->setSelectionBehavior(QAbstractItemView::SelectItems);
    geList->setFixedRows(1);
    geList->setFixedCols(1);
    geList->setCols(oh::kCols);
    // One heading row and one row for entries; showOtherHospitals() later sets the count to the
    // core's.
    geList->setRows(2);
    applyLayout(geList, oh::layout());
    of->addWidget(geList, 1);
    // Two editors serve the one grid, this one for plain text and the next for periods under a
    // mask. geList_EnterCell() opens the one the core names for the current cell, and editorKeys()
    // gives each its keys.
    txtEntry = new ui::ListCellEditor(geList, ui::ListCellEditor::Commit::OnEnter);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtMBCondate = new ui::ListCellEditor(geList, ui::ListCellEditor::Commit::OnEnter);
    txtMBCondate->setObjectName(QStringLiteral("txtMBCondate"));
    txtMBCondate->setMask(oh::kPeriodMask);
    txtMBCondate->setMaxLength(21);
    o->addWidget(fraOther, 1);
    auto *cmdDelete = button(otherTab, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    o->addWidget(cmdDelete, 0, Qt::AlignRight);
    SSTab1->addTab(otherTab, QStringLiteral("Conf. in Other Hosp."));

    // Tab "List of Confinement".
    auto *listTab = new QWidget(SSTab1);
    auto *l = new QVBoxLayout(listTab);
    auto *fraList = frame(listTab, QStringLiteral("fraList"), QStringLiteral("List of Consultation/Confinement"));
    auto *lf = new QVBoxLayout(fraList);
    grdListConsultation = ui::make<ui::ListGrid>(fraList, QStringLiteral("grdListConsultation"));
    grdListConsultation->setFixedCols(0);
    lf->addWidget(grdListConsultation);
    l->addWidget(fraList, 1);
    SSTab1->addTab(listTab, QStringLiteral("List of Confinement"));

    // Tab "Member Account".
    auto *accountTab = new QWidget(SSTab1);
    auto *ac = new QVBoxLayout(accountTab);
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Enter Member Number:"), accountTab));
    txtMemberNumber = box(accountTab, QStringLiteral("txtMemberNumber"));
    line->addWidget(txtMemberNumber);
    auto *cmdMemberNumber = button(accountTab, QStringLiteral("cmdMemberNumber"), QStringLiteral("..."));
    line->addWidget(cmdMemberNumber);
    line->addStretch(1);
    ac->addLayout(line);
    grdMemberAccountList = ui::make<ui::ListGrid>(accountTab, QStringLiteral("grdMemberAccountList"));
    grdMemberAccountList->setFixedCols(0);
    ac->addWidget(grdMemberAccountList, 1);
    SSTab1->addTab(accountTab, QStringLiteral("Member Account"));
    layout->addWidget(SSTab1, 1);
    resize(ui::twipsToPixels(11500), ui::twipsToPixels(entry::kForm1Height));

    // Has to run after the last control is built, because a control added later would not be found
    // by byName() when the core asks for the focus on it. Captions made without an object name are
    // left out.
    for (QWidget *control : findChildren<QWidget *>())
        if (!control->objectName().isEmpty())
            controls_.insert(control->objectName(), control);

    // The buttons.
    ui::onClick(cmdCheckMDR, [this] { cmdCheckMDR_Click(); });
    ui::onClick(btnRefresh, [this] { btnRefresh_Click(); });
    ui::onClick(cmdCal, [this] { cmdCal_Click(); });
    ui::onClick(cmdClose, [this] { cmdClose_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onClick(cmdMemberList, [this] { cmdMemberList_Click(); });
    ui::onClick(cmdEmployerList, [this] { cmdEmployerList_Click(); });
    ui::onClick(cmdMemFindZip, [this] { cmdMemFindZip_Click(); });
    ui::onClick(cmdHelp, [this] { cmdHelp_Click(); });
    ui::onClick(cmdUpdateMedicare, [this] { cmdUpdateMedicare_Click(); });
    ui::onClick(cmdAttdngDr, [this] { cmdAttdngDr_Click(); });
    ui::onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onClick(cmdMemberNumber, [this] { cmdMemberNumber_Click(); });

    // The values the clerk changes, handed to the core with their rules.
    onText(TextSearch, [this](const QString &t) { core_.TextSearch = t; });
    onText(txtPxPIN, [this](const QString &t) { core_.txtPxPIN = t; });
    onText(txtMemNumber, [this](const QString &t) { step([&] { core_.setMemNumber(t); }); });
    // The array's remaining boxes are absent on purpose: 9 has its own handler through setZipCode,
    // and 3, 6 and 7 are read-only.
    for (int i : {5, 8, 10, 11, 12, 13, 14, 15})
        onText(txtMember[static_cast<size_t>(i)], [this, i](const QString &t) { core_.txtMember[static_cast<size_t>(i)] = t; });
    onText(txtMember[9], [this](const QString &t) { step([&] { core_.setZipCode(t); }); });
    onText(txtEmplrNumber, [this](const QString &t) { step([&] { core_.setEmplrNumber(t); }); });
    onText(txtEmpContactNum, [this](const QString &t) { core_.txtEmpContactNum = t; });
    onText(txtMedCode, [this](const QString &t) { step([&] { core_.setMedCode(t); }); });
    onText(txtAttdngDrCode, [this](const QString &t) { core_.txtAttdngDrCode = t; });
    onText(txtMemberNumber, [this](const QString &t) { core_.txtMemberNumber = t; });
    for (int i = 0; i < 4; ++i)
        ui::onClick(optRelative[static_cast<size_t>(i)], [this, i] {
            // showValues() checks these buttons too, and a check made there must not count as the
            // clerk's choice: it would run setRelationship() and start another step in the middle
            // of the painting.
            if (!showing_)
                step([&] { core_.setRelationship(i); });
        });
    for (int i = 0; i < 2; ++i)
        ui::onClick(optPat[static_cast<size_t>(i)], [this, i] {
            if (!showing_)
                core_.optPat = i;
        });
    ui::onClick(cmbType, [this] {
        // Filling the list and setting its index in showValues() would otherwise choose a type for
        // the core while the combo is only half painted.
        if (!showing_)
            core_.cmbType.choose(cmbType->currentIndex());
    });
    ui::onChange(dtpBday, [this] {
        if (!showing_)
            core_.dtpBday = dtpBday->date();
    });
    ui::onChange(dtpReceived, [this] {
        if (!showing_)
            core_.dtpReceived = dtpReceived->date();
    });

    // The keys.
    for (QLineEdit *b : {TextSearch, txtMemNumber, txtEmplrNumber, txtMemberNumber, txtMedCode})
        keys(b, b->objectName());
    // The array has gaps, indices for which the constructor builds no box, so each entry is tested
    // before use. showValues() makes the same test.
    for (QLineEdit *b : txtMember)
        if (b)
            keys(b, b->objectName());
    // With the whole number selected, the first key typed replaces the old one.
    ui::onGotFocus(txtEmplrNumber, [this] { txtEmplrNumber->selectAll(); });

    // The other-hospital grid and its editors.
    connect(geList, &ui::ListGrid::enterCell, this, [this] { geList_EnterCell(); });
    connect(geList, &ui::ListGrid::cellClick, this, [this] { geList_EnterCell(); });
    connect(geList, &ui::ListGrid::cellDblClick, this, [this] { geList_EnterCell(); });
    ui::onGotFocus(geList, [this] { geList_EnterCell(); });
    editorKeys(txtEntry, false);
    editorKeys(txtMBCondate, true);
}

// Gives null for a name that no control had when the constructor filled the map.
QWidget *frmForm1Entry::byName(const QString &name) const
{
    return controls_.value(name);
}

// Calls set with the box's text when it changes, except while showValues() is painting. The box
// and the function are captured by value because the handler outlives this call.
void frmForm1Entry::onText(QLineEdit *box, const std::function<void(const QString &)> &set)
{
    ui::onChange(box, [this, box, set] {
        if (!showing_)
            set(box->text());
    });
}

// Enter runs the action that belongs to the box's name, and every other key passes through
// entry::form1TypedKey, which returns the key to use in its place. A box whose name has no branch
// below, such as those of txtMember, leaves Enter unchanged.
void frmForm1Entry::keys(QLineEdit *box, const QString &name)
{
    ui::onKeyPress(box, [this, name](int &key) {
        if (key != ui::keys::Enter) {
            key = entry::form1TypedKey(name, key);
            return;
        }
        if (name == u"TextSearch") {
            key = 0;
            cmdSearch_Click();
        } else if (name == u"txtMemNumber") {
            step([this] { core_.memberNumberEntered(); });
        } else if (name == u"txtEmplrNumber") {
            step([this] { core_.employerNumberEntered(); });
        } else if (name == u"txtMemberNumber") {
            key = 0;
            cmdMemberNumber_Click();
        } else if (name == u"txtMedCode") {
            // The core only answers whether the list of types is needed. The list opens after the
            // step has ended, so the step that cmdHelp_Click() runs itself is not nested in this
            // one and the boxes are already repainted.
            bool picker = false;
            step([&] { picker = core_.medCodeEntered(); });
            if (picker)
                cmdHelp_Click();
        }
    });
    // Takes the same rule as the key handler above, so a change in form1TypedKey reaches both.
    ui::textKeepsKeyRule(box, [name](int key) { return entry::form1TypedKey(name, key); });
}

// Connects an editor's keys: Enter hands the text to the core, an arrow moves to another cell, and
// other keys follow the column's typing rule. period tells which core method takes the text and
// what the emptied editor holds.
void frmForm1Entry::editorKeys(ui::ListCellEditor *editor, bool period)
{
    ui::onKeyPress(editor, [this, editor, period](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            // The core writes to its own current cell, so that must first be the cell the clerk
            // sees as current; otherwise the text could land in the cell the core was last told
            // of.
            core_.geList.grid.row = geList->row();
            core_.geList.grid.col = geList->col();
            // Keeps this value if the core's method throws, since the assignment is then never
            // made; the editor is opened again on the current cell after the failure has been
            // told.
            bool moved = true;
            // Copied before the step, whose repainting can change the grid and the editor over it.
            const QString typed = editor->text();
            step([&] {
                if (period)
                    moved = core_.geListEnterPeriod(typed);
                else
                    moved = core_.geListEnterText(typed);
            });
            // The step has shown the cell the core moved to, and the editor now opens there with
            // that cell's text. When the core answers false, the editor is left as it is.
            if (moved)
                geList_EnterCell();
            return;
        }
        // The column is read at each key and not when the handler is connected, because the same
        // editor serves different columns.
        key = oh::typedKey(geList->col(), key);
    });
    ui::textKeepsKeyRule(editor, [this](int key) { return oh::typedKey(geList->col(), key); });
    ui::onKeyDown(editor, [this](int &key, Qt::KeyboardModifiers) {
        if (key != ui::keys::Up && key != ui::keys::Down && key != ui::keys::Left && key != ui::keys::Right)
            return;
        // The code is saved first because setting key to 0 uses the key up; the arrow then moves
        // between cells and not the cursor within the editor's text.
        const int code = key;
        key = 0;
        core_.geList.grid.row = geList->row();
        core_.geList.grid.col = geList->col();
        // The core decides which cell the arrow leads to. showOtherHospitals() then moves the grid
        // there, and only after that can the editor open, since geList_EnterCell() copies the
        // grid's cell back to the core.
        core_.geList.arrow(code);
        showOtherHospitals();
        geList_EnterCell();
    });
    ui::onLostFocus(editor, [this, editor, period] {
        // A message box or another program taking the focus leaves the typed text and the editor
        // in place, so the clerk can go on after it.
        if (!focusStaysIn(this))
            return;
        // What was not written with Enter is dropped.
        editor->setText(period ? oh::kEmptyPeriod : QString());
        editor->hide();
    });
}

// Gives the core its two ways back to the screen before Form_Load() runs, then shows what was
// loaded. After a failure the message comes first and the window still shows the values the core
// holds.
void frmForm1Entry::formLoad()
{
    core_.approve = [](const QString &remarks) { return askSupervisorApproval(remarks); };
    // For showing progress in the middle of a core method, before step() gets to repaint.
    // QWidget::repaint() paints at once, whereas update() would wait for the event loop, which
    // does not run while the core is working.
    core_.repaint = [this] {
        showValues();
        repaint();
    };
    try {
        core_.Form_Load();
    } catch (const std::exception &e) {
        ui::msgBox(failureText(e));
    }
    showValues();
}

// Runs a core method for the window and brings the screen in line with it. The order matters: the
// values are shown first, so that a box the core has just enabled can take the focus, and closing
// comes last. Focus and close requests are carried out after a failure too, so a refusal can name
// the box to correct.
void frmForm1Entry::step(const std::function<void()> &body)
{
    try {
        body();
    } catch (const std::exception &e) {
        // The boxes as the refusal leaves them, before it is told.
        showValues();
        // A claim being saved at another workstation has its own message; the general one appears
        // only when that function reports that it showed nothing.
        if (!showClaimBeingSavedElsewhere(e))
            ui::msgBox(failureText(e));
    }
    // Needed after a failure as well, although the values were shown before the message.
    showValues();
    if (!core_.focus.isEmpty()) {
        // On its tab, brought to the front: a box behind another tab would
        // leave what the clerk types next to another.
        ui::focusInItsTab(byName(core_.focus));
        // Cleared once used, or each later step would pull the clerk back to this box.
        core_.focus.clear();
    }
    if (core_.closeRequested) {
        // Reset before unloading, so that the request does not survive in the core and close the
        // window again at a later step.
        core_.closeRequested = false;
        unload();
    }
}

// Paints all of the core's values into the controls. It runs after each step, often while the
// clerk is typing, so texts and grids are touched only where they differ from what is shown.
void frmForm1Entry::showValues()
{
    // The earlier value is restored at the end in place of a plain false, so a call made inside
    // another one does not lower the flag while the outer one is still painting.
    const bool wasShowing = showing_;
    showing_ = true;
    const entry::Form1Entry &c = core_;
    cmdCheckMDR->setText(c.cmdCheckMDRCaption);
    cmdCheckMDR->setEnabled(c.cmdCheckMDREnabled);
    cmdChange->setEnabled(c.cmdChangeEnabled);
    fraWait->setVisible(c.fraWaitVisible);
    fraAttending->setVisible(c.attendingDoctorVisible);
    // The attending doctor's frame shown or hidden: the window takes the
    // height its layout now asks for (its first showing fits it anyway).
    if (c.height != shownHeight_) {
        // The core's height serves only as a sign that the layout has changed; the size itself
        // comes from fitHeightToLayout(). It is noted even while the window is hidden.
        shownHeight_ = c.height;
        if (isVisible())
            ui::fitHeightToLayout(*this);
    }
    setForeColor(lblMember[1], c.lblMember1Red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    setForeColor(lblMember[14], c.lblMember14Red ? QColor(255, 0, 0) : QColor(0, 0, 0));
    setForeColor(lblAttdngDoc, c.lblAttdngDocRed ? QColor(255, 0, 0) : QColor(0, 0, 0));

    setText(TextSearch, c.TextSearch);
    // A value that matches no index, such as -1, leaves all the buttons unchecked. Going from 0 to
    // 2, button 0 is released by unchoose() and button 2 is then checked. unchoose() is needed
    // because Qt does not let the checked button of an exclusive group simply be unchecked.
    for (size_t i = 0; i < optRelative.size(); ++i) {
        if (static_cast<int>(i) == c.optRelative)
            optRelative[i]->setChecked(true);
        else if (optRelative[i]->isChecked())
            unchoose(optRelative[i]);
    }
    for (size_t i = 0; i < txtPatInfo.size(); ++i)
        setText(txtPatInfo[i], c.txtPatInfo[i]);
    setText(txtBirthdate, c.txtBirthdate);
    setText(txtAge, c.txtAge);
    setText(txtPxPIN, c.txtPxPIN);
    fraMember->setEnabled(c.memberFramesEnabled);
    fraEmployer->setEnabled(c.memberFramesEnabled);
    // A second condition on top of the frame's: a disabled frame disables its children in Qt, so
    // these boxes open only when memberFramesEnabled and employerOpen() both hold. The employer's
    // number depends on the frame alone.
    for (QLineEdit *box : {txtMember[14], txtMember[13], txtEmpContactNum})
        box->setEnabled(c.employerOpen());
    for (size_t i = 0; i < txtMember.size(); ++i)
        if (txtMember[i])
            setText(txtMember[i], c.txtMember[i]);
    setText(txtMemNumber, c.txtMemNumber);
    // The list is rebuilt only when its items differ. The index is set afterwards in either case,
    // because clearing the combo loses it; an index of -1 shows no type.
    if (entry::binding::itemsOf(cmbType) != c.cmbType.list) {
        cmbType->clear();
        ui::addItems(cmbType, c.cmbType.list);
    }
    cmbType->setCurrentIndex(c.cmbType.listIndex);
    setDate(dtpBday, c.dtpBday);
    for (size_t i = 0; i < optPat.size(); ++i) {
        if (static_cast<int>(i) == c.optPat)
            optPat[i]->setChecked(true);
        else if (optPat[i]->isChecked())
            unchoose(optPat[i]);
    }
    setText(txtEmplrNumber, c.txtEmplrNumber);
    setText(txtEmpContactNum, c.txtEmpContactNum);
    setText(txtMedCode, c.txtMedCode);
    setText(txtMedDescription, c.txtMedDescription);
    setDate(dtpReceived, c.dtpReceived);
    setText(txtAttdngDrCode, c.txtAttdngDrCode);
    setText(txtAttdngDr, c.txtAttdngDr);
    setText(txtMemberNumber, c.txtMemberNumber);
    showOtherHospitals();
    // Each grid has its own counter of the version last shown, so new rows in one do not reload
    // the other.
    showGrid(grdListConsultation, c.grdListConsultation, entry::consultationLayout(), consultationVersion_);
    showGrid(grdMemberAccountList, c.grdMemberAccountList, entry::memberAccountLayout(), accountVersion_);
    showing_ = wasShowing;
}

// Fills a read-only list when its rows have a new version, and notes that version in the caller's
// counter.
void frmForm1Entry::showGrid(ui::ListGrid *grid, const entry::ListRows &rows, const entry::GridLayout &layout,
                             int &version)
{
    // Steps are frequent, some on each keystroke, and rebinding every time would be wasted work
    // and could disturb the clerk's place in the list. The core must therefore change the version
    // whenever it changes the rows.
    if (version == rows.version)
        return;
    version = rows.version;
    if (rows.bound) {
        grid->bind(rows.rows);
        grid->setEnabled(true);
    } else {
        // Without bound rows the grid falls back to an empty frame: the layout's columns, a
        // heading and one blank row.
        grid->clear();
        grid->setCols(layout.cols);
        grid->setRows(2);
    }
    // Comes after binding or setting the columns, since applyLayout() sets widths only for columns
    // the grid already has.
    applyLayout(grid, layout);
}

// Copies the core's other-hospital grid to the screen, writing only the cells that differ, and
// then moves the current cell. The row count is set first so that every row written to exists.
void frmForm1Entry::showOtherHospitals()
{
    const entry::Grid &g = core_.geList.grid;
    if (geList->rows() != g.rows())
        geList->setRows(g.rows());
    // Row 0 is skipped: it holds the headings that the constructor set from the layout.
    for (int r = 1; r < g.rows(); ++r)
        for (int c = 0; c < g.cols(); ++c)
            if (geList->textMatrix(r, c) != g.textMatrix(r, c))
                geList->setTextMatrix(r, c, g.textMatrix(r, c));
    // The heading row cannot become current: with 4 rows, 1 to 3 are accepted, and any other value
    // leaves the grid's row where it was. Columns start from 0.
    if (geList->row() != g.row && g.row >= 1 && g.row < geList->rows())
        geList->setRow(g.row);
    if (geList->col() != g.col && g.col >= 0 && g.col < geList->cols())
        geList->setCol(g.col);
}

// Opens the editor for the grid's current cell. The cell goes to the core first, because both the
// kind of editor and its text are worked out from the core's current cell.
void frmForm1Entry::geList_EnterCell()
{
    core_.geList.grid.row = geList->row();
    core_.geList.grid.col = geList->col();
    using Editor = entry::OtherHospitalGrid::Editor;
    const Editor editor = core_.geList.editor();
    if (editor == Editor::None)
        return;
    ui::ListCellEditor *box = editor == Editor::Period ? txtMBCondate : txtEntry;
    // Opened before it is filled, and selected last, so that the cell's text stands ready to be
    // replaced by the first key typed.
    box->open();
    box->setText(core_.geList.editorText());
    box->selectAll();
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

void frmForm1Entry::showWaits(std::optional<ClaimTurnWait> &waiting)
{
    // A wait for another workstation's save shows in the wait frame, which
    // the window paints as it waits.
    if (globals().gUser && globals().gUser->sqlconnection()) {
        auto *label = fraWait->findChild<QLabel *>(QStringLiteral("lblWait"));
        // The label's present text is captured as connecting. A wait's text replaces it and shows
        // the frame; an empty text puts it back and hides the frame.
        waiting.emplace(
            globals().db(),
            [this, label, connecting = label->text()](const QString &text) {
                label->setText(text.isEmpty() ? connecting : text);
                fraWait->setVisible(!text.isEmpty());
            },
            QString());
    }
}

void frmForm1Entry::cmdCheckMDR_Click()
{
    // Declared outside the step, so the wait is still in place while the core works and ends when
    // this method returns, whether or not the step failed.
    std::optional<ClaimTurnWait> waiting;
    showWaits(waiting);
    step([this] { core_.cmdCheckMDR_Click(); });
}
void frmForm1Entry::btnRefresh_Click()
{
    std::optional<ClaimTurnWait> waiting;
    showWaits(waiting);
    step([this] { core_.btnRefresh_Click(); });
}
void frmForm1Entry::cmdUpdateMedicare_Click()
{
    std::optional<ClaimTurnWait> waiting;
    showWaits(waiting);
    step([this] { core_.cmdUpdateMedicare_Click(); });
}
void frmForm1Entry::cmdClose_Click() { step([this] { core_.cmdClose_Click(); }); }
void frmForm1Entry::cmdCancel_Click() { step([this] { core_.cmdCancel_Click(); }); }
void frmForm1Entry::cmdCal_Click() { ui::startCalculator(); }
void frmForm1Entry::cmdMemberList_Click() { step([this] { core_.cmdMemberList_Click(); }); }
void frmForm1Entry::cmdEmployerList_Click() { step([this] { core_.cmdEmployerList_Click(); }); }
void frmForm1Entry::cmdMemFindZip_Click() { step([this] { core_.cmdMemFindZip_Click(); }); }
void frmForm1Entry::cmdMemberNumber_Click() { step([this] { core_.cmdMemberNumber_Click(); }); }
void frmForm1Entry::cmdAttdngDr_Click() { step([this] { core_.cmdAttdngDr_Click(); }); }

void frmForm1Entry::cmdDelete_Click()
{
    // The core deletes by its own current cell, so it takes over the one the clerk has selected in
    // the grid.
    core_.geList.grid.row = geList->row();
    core_.geList.grid.col = geList->col();
    txtEntry->hide();
    std::optional<ClaimTurnWait> waiting;
    showWaits(waiting);
    step([this] { core_.cmdDelete_Click(); });
}

// Hands the typed text to the search window and waits for it to close. afterSearch() runs even
// when the search failed, once the failure has been told.
void frmForm1Entry::cmdSearch_Click()
{
    auto &search = ui::instance<frmSearch>();
    search.Search = TextSearch->text();
    try {
        ui::showModal(search);
    } catch (const std::exception &e) {
        ui::msgBox(failureText(e));
    }
    step([this] { core_.afterSearch(); });
}

// Reached from the button and from Enter in txtMedCode when the core asks for the list. If the
// list fails, the method ends there and nothing is handed to the core.
void frmForm1Entry::cmdHelp_Click()
{
    auto &types = ui::instance<frmMedType>();
    try {
        ui::showModal(types);
    } catch (const std::exception &e) {
        ui::msgBox(failureText(e));
        return;
    }
    // Copied out of the shared picker window, so the step works on values that no longer depend on
    // it.
    const QString code = types.PHICCode;
    const QString description = types.PHICDescription;
    // A type picked is stored at once.
    std::optional<ClaimTurnWait> waiting;
    showWaits(waiting);
    step([&] { core_.medTypePicked(code, description); });
}

// Shows the one instance of this window, modal or not. If it is already open, a non-modal call
// only brings it to the front, and the claim being edited stays in it.
void openForm1Entry(bool modal)
{
    // Asked first because ui::instance() alone cannot tell an open window from a new one.
    if (ui::isInstantiated<frmForm1Entry>()) {
        auto &open = ui::instance<frmForm1Entry>();
        if (open.isLoaded() && open.isVisible()) {
            if (!modal) {
                open.raise();
                open.activateWindow();
                return;
            }
            // Shown again as a modal window, with its claim and edits.
            open.hide();
            ui::showModal(open);
            return;
        }
    }
    auto &window = ui::instance<frmForm1Entry>();
    if (modal) {
        ui::showModal(window);
        return;
    }
    // The instance is reused and may still be modal from an earlier showing, which would block the
    // other windows.
    window.setModal(false);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace cd
