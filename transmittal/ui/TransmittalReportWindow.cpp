/*
 * Runs the window in which a clerk gathers claims for a transmittal, stages them and generates the
 * letter. The controls are read into one Choices value that drives the list queries, the checks,
 * the staging and the generation, while the grid supplies the claims. Adding a claim goes from
 * checkClaim to stageClaim, with checked_ carrying the record as the check saw it. Reading a list
 * leaves a snapshot in listed_, and strBatchStatus tells whether a new batch is being built; the
 * generation takes both. A small dialog supplies numbers that are typed instead of drawn.
 */
#include "transmittal/ui/TransmittalReportWindow.h"

#include "common/ActivityLog.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "common/WindowRights.h"
#include "common/ui/ApprovalDialog.h"
#include "coding/ui/DialogSupport.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/Ui.h"
#include "transmittal/Lists.h"
#include "transmittal/Numbering.h"
#include "transmittal/Staging.h"
#include "transmittal/ui/ForTransmittalWindow.h"
#include "transmittal/ui/TransmittalByBatchWindow.h"
#include "transmittal/ui/TransmittalUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cd {

using namespace transmittal;
using ui_support::place;

namespace {

const QString kCloseQuestion = QStringLiteral("Are sure to close Transmittal Report windows?");

void inform(const QString &text)
{
    ui::msgBox(text, ui::Buttons::OK | ui::Icon::Information, kMessageTitle);
}

// Gives an empty code when no user is set, so callers need no test of gUser themselves.
QString employeeCode()
{
    return globals().gUser ? globals().gUser->employeecode : QString();
}

db::Database &database()
{
    return globals().db();
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption, bool bold = true)
{
    auto *box = ui::make<QGroupBox>(parent, name, caption);
    // Qt passes a widget's font down to its children, so a bold box also makes the controls inside
    // it bold unless they set a font of their own.
    if (bold) {
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    return box;
}

} // namespace

// ---- frmTransmittalNumEntry ------------------------------------------------

frmTransmittalNumEntry::frmTransmittalNumEntry()
{
    setObjectName(QStringLiteral("frmTransmittalNumEntry"));
    setWindowTitle(QStringLiteral("Transmittal #"));
    Picture1 = ui::make<QLabel>(this, QStringLiteral("Picture1"));
    place(Picture1, 0, 0, 3600, 1200);
    Label1 = ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Enter Transmittal #"));
    place(Label1, 240, 120, 3120, 255);
    txtTransmittalNum = ui::make<QLineEdit>(this, QStringLiteral("txtTransmittalNum"));
    txtTransmittalNum->setFont(QFont(QStringLiteral("Arial")));
    place(txtTransmittalNum, 240, 420, 2160, 330);
    btnOK = ui::make<QPushButton>(this, QStringLiteral("btnOK"), QStringLiteral("OK"));
    btnOK->setFlat(true);
    btnOK->setStyleSheet(QStringLiteral("QPushButton#btnOK { background: palette(dark); color: #c0c0ff; }"
                                        "QPushButton#btnOK:hover { background: #698afa; color: #ff0000; }"));
    place(btnOK, 2520, 420, 840, 330);
    setFixedSize(ui::twipsToPixels(3600, this), ui::twipsToPixels(1000, this));
    ui::onClick(btnOK, [this] { btnOK_Click(); });
    // Enter does the same as the OK button. The key is zeroed first, because btnOK_Click closes
    // the dialog.
    ui::onKeyPress(txtTransmittalNum, [this](int &key) {
        if (key == ui::keys::Enter) {
            key = 0;
            btnOK_Click();
        }
    });
}

// The dialog is a shared instance, so the number of an earlier opening is cleared on load. Closing
// it without OK then leaves typed_ empty.
void frmTransmittalNumEntry::formLoad()
{
    typed_.clear();
}

void frmTransmittalNumEntry::btnOK_Click()
{
    // Trimmed before it is kept, so an entry of blanks counts as no number at all.
    typed_ = txtTransmittalNum->text().trimmed();
    unload();
}

// ---- frmTransmittalReport --------------------------------------------------

int frmTransmittalReport::gTransType = 2;

frmTransmittalReport::frmTransmittalReport()
{
    setObjectName(QStringLiteral("frmTransmittalReport"));
    setWindowTitle(QStringLiteral("Transmittal Report"));
    setFont(QFont(QStringLiteral("Arial"), 9));

    auto button = [](QWidget *parent, const char *name, const char *caption) {
        return ui::make<QPushButton>(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    };
    auto option = [](QWidget *parent, const QString &name, const char *caption) {
        return ui::make<QRadioButton>(parent, name, QString::fromLatin1(caption));
    };
    auto check = [](QWidget *parent, const char *name, const char *caption) {
        return ui::make<QCheckBox>(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    };
    auto arrayName = [](const char *name, int i) { return ui::arrayName(QString::fromLatin1(name), i); };

    cmdGenerateXML = button(this, "cmdGenerateXML", "Generate &XML");
    cmdGenerateXML->setEnabled(false);
    cmdGenerate = button(this, "cmdGenerate", "&Generate Transmittal Report");
    // The array index, not the order of creation, is the value choices() stores as patientOption:
    // 0 for All, 1 for I.P., 2 for O.P. and 3 for Case Rate. Moving a button on the window must
    // not change its index.
    optAll[3] = option(this, arrayName("optAll", 3), "&Case Rate");
    optAll[2] = option(this, arrayName("optAll", 2), "&O.P.");
    optAll[1] = option(this, arrayName("optAll", 1), "&I.P.");
    optAll[0] = option(this, arrayName("optAll", 0), "&All");
    cmdClose = button(this, "cmdClose", "&Close");
    Frame5 = ui::make<QGroupBox>(this, QStringLiteral("Frame5"), QStringLiteral("SSS -Type"));
    Frame5->setStyleSheet(QStringLiteral("QGroupBox { color: #800000; }"));
    optOptions[0] = option(Frame5, arrayName("optOptions", 0), "Employed");
    optOptions[1] = option(Frame5, arrayName("optOptions", 1), "Pensioner");
    optOptions[2] = option(Frame5, arrayName("optOptions", 2), "Self Employed");
    optOptions[0]->setChecked(true);
    cmdGenerateNew = button(this, "cmdGenerateNew", "&Tentative Transmittal Report");
    cmdGenerateNew->setFont(QFont(QStringLiteral("Arial"), 8));
    cmdGenerateNew->hide();
    Frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("&4. Medicare Type"));
    cmbType = ui::make<QComboBox>(Frame3, QStringLiteral("cmbType"));
    cmbType->setEditable(true);
    cmbType->setEditText(QStringLiteral("Combo1"));
    Frame2 = frame(this, QStringLiteral("Frame2"), QStringLiteral("&3. Transmittal Date"));
    dpTransDate = ui::make<ui::DatePicker>(Frame2, QStringLiteral("dpTransDate"));
    Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("&1. Admission No. Entry"));
    cmdAdd = button(Frame1, "cmdAdd", "&Add");
    txtAdmNum = ui::make<QLineEdit>(Frame1, QStringLiteral("txtAdmNum"));
    // The limit holds for text set by code as well: a longer number given to AddForTransmittal is
    // cut to ten characters in the box, and the check then reads what is left there.
    txtAdmNum->setMaxLength(10);

    Frame4 = frame(this, QStringLiteral("Frame4"), QStringLiteral("&2. Claims for Transmittal"));
    Frame8 = frame(Frame4, QStringLiteral("Frame8"), QStringLiteral("PBEF"));
    OptNone = option(Frame8, QStringLiteral("OptNone"), "None");
    OptNo = option(Frame8, QStringLiteral("OptNo"), "No");
    OptYes = option(Frame8, QStringLiteral("OptYes"), "Yes");
    // Set and read by code only: it lay beyond the frame's right edge.
    Frame6 = ui::make<QWidget>(Frame4, QStringLiteral("Frame6"));
    Frame6->hide();
    fraZORB = ui::make<QWidget>(Frame6, QStringLiteral("fraZORB"));
    chkVoluntary = check(fraZORB, "chkVoluntary", "Voluntary");
    chkVoluntary->hide();
    chkHemo = check(fraZORB, "chkHemo", "Hemodialysis");
    chkHemo->hide();
    chkEClaims = check(Frame6, "chkEClaims", "E-Claims");
    chkEClaims->hide();
    // This array gets no button at index 0. Code that walks it starts at 1, and stage() tests for
    // 0 before it uses the index.
    optTransType[2] = option(Frame6, arrayName("optTransType", 2), "Case Rate");
    optTransType[1] = option(Frame6, arrayName("optTransType", 1), "Fee For Service");
    cmdForTransmittal = button(Frame4, "cmdForTransmittal", "Patient For Transmittal ");
    cmdForTransmittal->hide();
    OptCancer[4] = option(Frame4, arrayName("OptCancer", 4), "TP");
    OptCancer[2] = option(Frame4, arrayName("OptCancer", 2), "Chemo");
    OptCancer[1] = option(Frame4, arrayName("OptCancer", 1), "Radio Therapy");
    OptCancer[0] = option(Frame4, arrayName("OptCancer", 0), "Hemo");
    chkAlphabetically = check(Frame4, "chkAlphabetically", "Alphabetically Arranged");
    cmdClear = button(Frame4, "cmdClear", "&Clear");
    chkTransmitted = check(Frame4, "chkTransmitted", "Show Transmitted Claims");
    chkOutRight = check(Frame4, "chkOutRight", "Outright Deduction");
    chkDirect = check(Frame4, "chkDirect", "Direct Filing");
    chkRefiled = check(Frame4, "chkRefiled", "Refiled");
    chkRefiled->setStyleSheet(QStringLiteral("QCheckBox { color: #800000; font: bold 11pt \"Arial\"; }"));
    cmdDelete = button(Frame4, "cmdDelete", "&Delete");
    flexMSHEntry = ui::make<ui::ListGrid>(Frame4, QStringLiteral("flexMSHEntry"));
    // Row 0 holds the headings and column 0 the line numbers, so claims start at row 1 with the
    // admission number in column 1. The searches and loops below rely on both.
    flexMSHEntry->setFixedRows(1);
    flexMSHEntry->setFixedCols(1);
    OptCancer[3] = option(Frame4, arrayName("OptCancer", 3), "Other");
    Frame7 = frame(this, QStringLiteral("Frame7"), QString());
    OptCaseType[3] = option(Frame7, arrayName("OptCaseType", 3), "All Case Rate");
    OptCaseType[0] = option(Frame7, arrayName("OptCaseType", 0), "Medical Case Rate");
    OptCaseType[1] = option(Frame7, arrayName("OptCaseType", 1), "Procedural Case Rate");
    OptCaseType[2] = option(Frame7, arrayName("OptCaseType", 2), "Transmitted");
    OptCaseType[2]->setStyleSheet(QStringLiteral("QRadioButton { color: #0000ff; }"));
    // Checked while no handler is connected yet, so the first choice does not read a list before
    // the window is laid out and loaded.
    OptCaseType[2]->setChecked(true);
    lblWait = ui_support::waitLabel(this);

    layOut();

    // Handlers.
    ui::onClick(cmdGenerate, [this] { cmdGenerate_Click(); });
    ui::onClick(cmdGenerateNew, [this] { cmdGenerateNew_Click(); });
    ui::onClick(cmdGenerateXML, [this] { cmdGenerateXML_Click(); });
    ui::onClick(cmdClose, [this] { cmdClose_Click(); });
    ui::onClick(cmdAdd, [this] { cmdAdd_Click(); });
    ui::onClick(cmdDelete, [this] { cmdDelete_Click(); });
    ui::onClick(cmdClear, [this] { cmdClear_Click(); });
    ui::onClick(cmdForTransmittal, [this] { cmdForTransmittal_Click(); });
    // Both arrays have four buttons, so one loop connects them. The index is captured by value,
    // because the loop variable is gone by the time a button is clicked.
    for (int i = 0; i < 4; ++i) {
        ui::onClick(optAll[size_t(i)], [this, i] { optAll_Click(i); });
        ui::onClick(OptCaseType[size_t(i)], [this, i] { optCaseType_Click(i); });
        // The list's option clicked again reads the list again: what the
        // refusals of a list changed elsewhere ask the clerk to do.
        ui::onChosenAgain(OptCaseType[size_t(i)], [this, i] { optCaseType_Click(i); });
        OptCaseType[size_t(i)]->setToolTip(QStringLiteral("Click again to reload the list"));
    }
    for (int i = 1; i <= 2; ++i)
        ui::onClick(optTransType[size_t(i)], [this, i] { optTransType_Click(i); });
    for (QRadioButton *o : OptCancer)
        ui::onClick(o, [this] { refresh(); });
    for (QRadioButton *o : {OptNo, OptNone, OptYes})
        ui::onClick(o, [this] { refresh(); });
    ui::onClick(chkRefiled, [this] { refresh(); });
    // These boxes pass on the current gTransType instead of an index of their own, so ticking one
    // reads the staged claims again under the option last chosen.
    for (QCheckBox *box : {chkAlphabetically, chkVoluntary, chkHemo, chkEClaims})
        ui::onClick(box, [this] { optTransType_Click(gTransType); });
    for (int i = 0; i < 3; ++i)
        ui::onClick(optOptions[size_t(i)], [this] { LoadList(false); });
    ui::onClick(cmbType, [this] { cmbType_Click(); });
    // The textEdited signal is raised by typing and not by text set from code, so filling the box
    // with setEditText does not reach cmbType_Change by this path.
    connect(cmbType->lineEdit(), &QLineEdit::textEdited, this, [this] { cmbType_Change(); });
    ui::onChange(dpTransDate, [this] { dpTransDate_Change(); });
    ui_support::admissionNumberBox(txtAdmNum, cmdAdd, [this] { cmdAdd_Click(); });
    // A click, a move to another cell and the focus arriving on the list run the same handler, so
    // the buttons follow the current row for the keyboard as well as for the mouse.
    connect(flexMSHEntry, &ui::ListGrid::cellClick, this, [this] { flexMSHEntry_Click(); });
    connect(flexMSHEntry, &ui::ListGrid::enterCell, this, [this] { flexMSHEntry_Click(); });
    ui::onGotFocus(flexMSHEntry, [this] { flexMSHEntry_Click(); });
}

// The controls in rows, as the clerk reads them: the claim, date and type
// boxes, the staged claims with their filters, the case-rate choice, then
// the commands. The SSS/GSIS types show at KSV only, below them all.
void frmTransmittalReport::layOut()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *f1 = new QHBoxLayout(Frame1);
    f1->addWidget(txtAdmNum, 1);
    f1->addWidget(cmdAdd);
    (new QHBoxLayout(Frame2))->addWidget(dpTransDate);
    (new QHBoxLayout(Frame3))->addWidget(cmbType);
    top->addWidget(Frame1, 3);
    top->addWidget(Frame2, 2);
    top->addWidget(Frame3, 2);
    layout->addLayout(top);

    auto *claims = new QGridLayout(Frame4);
    flexMSHEntry->setMinimumSize(ui::twipsToPixels(6195, this), ui::twipsToPixels(2400, this));
    claims->addWidget(flexMSHEntry, 0, 0, 1, 3);
    claims->addWidget(chkOutRight, 1, 0);
    claims->addWidget(chkDirect, 1, 1);
    claims->addWidget(cmdDelete, 1, 2);
    claims->addWidget(chkRefiled, 2, 0);
    claims->addWidget(chkTransmitted, 2, 1);
    claims->addWidget(chkAlphabetically, 3, 0);
    claims->addWidget(cmdForTransmittal, 3, 1);
    claims->addWidget(cmdClear, 3, 2);
    auto *cancer = new QHBoxLayout;
    // The order shown is Other, Hemo, Chemo, Radio Therapy, TP. The indexes stay those that
    // choices() reports as cancerOption.
    for (int i : {3, 0, 2, 1, 4})
        cancer->addWidget(OptCancer[size_t(i)]);
    cancer->addStretch(1);
    claims->addLayout(cancer, 4, 0, 1, 3);
    auto *pbef = new QHBoxLayout(Frame8);
    for (QRadioButton *o : {OptYes, OptNo, OptNone})
        pbef->addWidget(o);
    claims->addWidget(Frame8, 5, 0, 1, 2);
    claims->setRowStretch(0, 1);
    claims->setColumnStretch(1, 1);
    layout->addWidget(Frame4, 1);

    auto *caseTypes = new QGridLayout(Frame7);
    caseTypes->addWidget(OptCaseType[2], 0, 0);
    caseTypes->addWidget(OptCaseType[3], 0, 1);
    caseTypes->addWidget(OptCaseType[0], 1, 0);
    caseTypes->addWidget(OptCaseType[1], 1, 1);
    layout->addWidget(Frame7);

    auto *commands = new QGridLayout;
    commands->addWidget(cmdGenerate, 0, 0);
    commands->addWidget(optAll[1], 0, 1);
    commands->addWidget(optAll[2], 0, 2);
    commands->addWidget(cmdGenerateNew, 0, 4);
    commands->addWidget(cmdGenerateXML, 1, 0);
    commands->addWidget(optAll[0], 1, 1);
    commands->addWidget(optAll[3], 1, 2);
    commands->addWidget(cmdClose, 1, 4);
    commands->addWidget(lblWait, 0, 3, 2, 1);
    commands->setColumnStretch(3, 1);
    layout->addLayout(commands);

    auto *types = new QHBoxLayout(Frame5);
    for (QRadioButton *o : optOptions)
        types->addWidget(o);
    Frame5->hide();
    layout->addWidget(Frame5);
    // The claims come to the list after the window opens (staged, or the
    // list of another date or type): the window holds its size, so Add stays
    // under the clerk's mouse from one claim to the next, and the list keeps
    // its columns within its width (ClearGrid).
}

// The box is editable, so its current index can outlast the text it stood for. The index counts
// only while the item there still reads the same as the box: with "SSS" chosen at index 2 and then
// typed over as "SSX", the result is -1 and just the text in typeText describes the type.
int frmTransmittalReport::typeIndex() const
{
    const int i = cmbType->currentIndex();
    return i >= 0 && cmbType->itemText(i) == cmbType->currentText() ? i : -1;
}

// Copies the controls into one value, so a handler can work with the same choices from start to
// end, whatever changes on the window during its prompts. A value of -1 marks a group of options
// with nothing checked; subTypeOption keeps its default in that case.
transmittal::Choices frmTransmittalReport::choices() const
{
    const Globals &g = globals();
    Choices c;
    c.site = g.gSiteCode;
    c.pbefDate = g.settings.IsPBEFImplementationdate.date();
    c.typeIndex = typeIndex();
    c.typeText = cmbType->currentText();
    for (int i = 0; i < 3; ++i)
        if (optOptions[size_t(i)]->isChecked())
            c.subTypeOption = i;
    c.cancerOption = -1;
    for (int i = 0; i < 5; ++i)
        if (OptCancer[size_t(i)]->isChecked())
            c.cancerOption = i;
    c.direct = chkDirect->isChecked();
    c.patientOption = -1;
    for (int i = 0; i < 4; ++i)
        if (optAll[size_t(i)]->isChecked())
            c.patientOption = i;
    c.alphabetical = chkAlphabetically->isChecked();
    c.refiled = chkRefiled->isChecked();
    c.transDate = dpTransDate->date();
    // PbefOption::None stands for the button captioned None, while Nothing means that none of the
    // three buttons is checked. The two must be kept apart when the value is used.
    c.pbef = OptYes->isChecked() ? PbefOption::Yes
             : OptNo->isChecked() ? PbefOption::No
             : OptNone->isChecked() ? PbefOption::None
                                    : PbefOption::Nothing;
    c.transTypeOption = optTransType[1]->isChecked() ? 1 : optTransType[2]->isChecked() ? 2 : 0;
    c.caseTypeOption = -1;
    for (int i = 0; i < 4; ++i)
        if (OptCaseType[size_t(i)]->isChecked())
            c.caseTypeOption = i;
    c.outRight = chkOutRight->isChecked();
    c.eClaims = chkEClaims->isChecked();
    c.hemo = chkHemo->isChecked();
    c.voluntary = chkVoluntary->isChecked();
    return c;
}

// ---- Opening and closing ----------------------------------------------------

void frmTransmittalReport::LoadCaseTypes()
{
    // Rows are read by position, so Name must stay the second column of this query.
    const db::Recordset rs = database().query(QStringLiteral("SELECT Code, Name FROM Medicare.tbCaseType"));
    QStringList names;
    for (const db::Row &row : rs.rows())
        names << db::Recordset::toText(row[1]);
    ui::addItems(cmbType, names);
}

// Fits the window to the site and resets what an earlier opening left behind: the list option, the
// batch status, the index number and the close prompt. Sites ZORB and YUF choose by case type, the
// others by membership type, and that difference decides what fills cmbType.
void frmTransmittalReport::formLoad()
{
    const Globals &g = globals();
    const QString &site = g.gSiteCode;
    const bool byCaseType = site == QLatin1String(site::ZORB) || site == QLatin1String(site::YUF);
    ui_support::reported([&] {
        cmdGenerateXML->hide();
        cmdForTransmittal->setVisible(site != QLatin1String(site::BRUQ));
        Frame3->setTitle(byCaseType ? QStringLiteral("&4. Case Type") : QStringLiteral("&4. Medicare Type"));
        fraZORB->setVisible(site == QLatin1String(site::ZORB));
        gTransType = 2;
        // Site QJ gets no upper limit here, so a later date can be chosen there. Elsewhere today
        // is the last date, and the limit is in place before the value is set.
        if (site != QLatin1String(site::QJ))
            dpTransDate->setMaximumDate(QDate::currentDate());
        dpTransDate->setValue(QDate::currentDate());
        cmdAdd->setEnabled(false);
        cmdDelete->setEnabled(g.settings.IsAllowDeleteTransmittal);
        if (!byCaseType) {
            const QStringList types = g.gMembershipType ? g.gMembershipType->MemberTypes() : QStringList();
            ui::addItems(cmbType, types);
            // QStringList::value gives an empty string when the list has no entry, and the index
            // then becomes -1, so a missing or empty list of types leaves the box blank instead of
            // failing.
            cmbType->setEditText(types.value(0));
            cmbType->setCurrentIndex(types.isEmpty() ? -1 : 0);
        } else {
            LoadCaseTypes();
            cmbType->setEditText(QStringLiteral("Medical"));
        }
        txtAdmNum->clear();
        strBatchStatus.clear();
        strIndexNumber.clear();
        // cmdGenerate_Click sets this flag when it hands over to the batch window. Without the
        // reset, a later opening would close without asking.
        blnNoClosePrompt = false;
        optAll[0]->setChecked(true);
        cmdGenerateNew->setVisible(g.settings.isAllowTentativeTransmittal);
        // Other, Radio Therapy and TP are offered at WQT alone; Hemo and Chemo stay visible at the
        // other sites.
        if (site != QLatin1String(site::WQT)) {
            OptCancer[3]->hide();
            OptCancer[1]->hide();
            OptCancer[4]->hide();
        }
    });
}

// With the flag set, cancel is left as it came in and no question is asked. Otherwise the answer
// No is what keeps the window open.
void frmTransmittalReport::queryUnload(bool &cancel)
{
    if (blnNoClosePrompt)
        return;
    cancel = ui::msgBox(kCloseQuestion, ui::Buttons::YesNo | ui::Icon::Question, kMessageTitle) == ui::Answer::No;
}

void frmTransmittalReport::cmdClose_Click()
{
    // The exit is logged once the clerk has confirmed it.
    if (unload())
        modTemp::InsertLogs(employeeCode(), QStringLiteral("Exit Transmittal Report"), QString());
}

// ---- Option and box handlers --------------------------------------------

void frmTransmittalReport::optAll_Click(int index)
{
    if (globals().gSiteCode == QLatin1String(site::WQT) && (index == 1 || index == 2)) {
        OptCancer[3]->setChecked(true);
        return;
    }
    refresh();
}

void frmTransmittalReport::cmbType_Change()
{
    strBatchStatus.clear();
    refresh();
}

void frmTransmittalReport::cmbType_Click()
{
    cmbType_Change();
    if (globals().gSiteCode != QLatin1String(site::KSV))
        return;
    const QString text = cmbType->currentText();
    if (text != QLatin1String("SSS") && text != QLatin1String("GSIS")) {
        Frame5->hide();
        return;
    }
    Frame5->show();
    // SSS and GSIS share the same three buttons, and only the title and the third caption change.
    // Index 2 therefore means Self Employed under SSS and Indigent under GSIS, so subTypeOption
    // has to be read together with the type.
    const bool sss = text == QLatin1String("SSS");
    Frame5->setTitle(sss ? QStringLiteral("SSS-Type") : QStringLiteral("GSIS-Type"));
    optOptions[2]->setText(sss ? QStringLiteral("Self Employed") : QStringLiteral("Indigent"));
}

void frmTransmittalReport::dpTransDate_Change()
{
    const QDate pbef = globals().settings.IsPBEFImplementationdate.date();
    // The comparison is strict. With 10 January as the set date, a transmittal of 10 January
    // leaves the frame disabled and one of 11 January enables it. An invalid set date disables it
    // for any transmittal date.
    const bool after = pbef.isValid() && dpTransDate->date() > pbef;
    Frame8->setEnabled(after);
    if (after)
        Frame8->show();
    // A Yes or No chosen under the former date is dropped before the list is read for the new one.
    coding::unchoose({OptYes, OptNo});
    refresh();
}

void frmTransmittalReport::flexMSHEntry_Click()
{
    ui_support::entryRowButtons(*flexMSHEntry, txtAdmNum, cmdAdd, cmdDelete,
                                globals().settings.IsAllowDeleteTransmittal);
}

// ---- Lists ------------------------------------------------------------------

void frmTransmittalReport::ClearGrid()
{
    // Leaves two rows: the headings and one empty line, which is where AddForTransmittal writes a
    // picked claim. Columns 4 to 6 get no share of the width but still exist, so text can be
    // stored in them.
    flexMSHEntry->clear();
    flexMSHEntry->setFormatString(QStringLiteral("># |<Adm. # |<Patient Name |<Member Name |<Case Type |<Tracking No."));
    flexMSHEntry->setCols(7);
    flexMSHEntry->setRows(2);
    // The design's proportions, a tenth, two and seven each, within the
    // list's width: the window holds its size as claims come.
    ui_support::sharedWidths(*flexMSHEntry, {1, 2, 7, 7, 0, 0, 0});
    ui_support::numberRows(*flexMSHEntry);
}

// The layout for site WEXO. The line number, admission number, patient and member keep the columns
// they have in ClearGrid, so code reading columns 0 to 3 works with either layout. Columns 5 and 6
// take the confinement and claims texts that AddForTransmittal writes.
void frmTransmittalReport::ClearGridNew()
{
    flexMSHEntry->clear();
    flexMSHEntry->setFormatString(
        QStringLiteral("># |<Adm. # |<Patient Name |<Member Name |< |<Confinement Date |< Claims"));
    flexMSHEntry->setCols(7);
    flexMSHEntry->setRows(2);
    // A tenth, two, seven each and an eighth, within the list's width.
    ui_support::sharedWidths(*flexMSHEntry, {8, 16, 56, 56, 0, 56, 10});
    ui_support::numberRows(*flexMSHEntry);
}

// Records the claims now in the grid as they stand in the database, together with a function that
// can run the same list again. The claims are taken from the grid, so the call must come after the
// rows are bound. Both kinds of generation are given the result.
void frmTransmittalReport::noteListed(transmittal::Relist relist)
{
    const Choices c = choices();
    listed_ = ListedClaims::read(database(), participating(gridClaims()),
                                 {.refiled = c.refiled, .staging = true, .computation = true}, std::move(relist));
}

// The remembered numbers and the snapshot go together with the rows, so neither can describe
// claims that have left the list.
void frmTransmittalReport::clearGridBySite()
{
    listedNumbers_.clear();
    listed_ = {};
    if (globals().gSiteCode == QLatin1String(site::WEXO))
        ClearGridNew();
    else
        ClearGrid();
}

// Fills the grid from the server's list for the current choices and sets the batch status from
// what came back. The grid is cleared before the query runs, so a query that throws leaves an
// empty list and not the rows of the former choice.
void frmTransmittalReport::LoadList(bool pbefLoader)
{
    const Choices c = choices();
    ui::RedrawPaused paused(*flexMSHEntry);
    clearGridBySite();
    const Call list = serverList(c, pbefLoader);
    const db::Recordset rs = list.run(database());
    // Field 0 is the admission number and field 3 the number shown for the claim. Both are
    // trimmed, because cmdDelete_Click looks the claim up by its trimmed admission number. Rows
    // with fewer than four fields have no number to remember.
    for (const db::Row &row : rs.rows())
        if (row.size() > 3)
            listedNumbers_[db::Recordset::toText(row[0]).trimmed()] = db::Recordset::toText(row[3]).trimmed();
    if (rs.isEmpty()) {
        clearGridBySite();
        flexMSHEntry->setTextMatrix(1, 0, QStringLiteral("1"));
        // An empty list means that a new batch is starting. A list with claims clears the status
        // instead, and blnListHasRows then lets cmdAdd_Click decide whether to ask about another
        // batch.
        strBatchStatus = QStringLiteral("NEW");
        blnListHasRows = false;
    } else {
        flexMSHEntry->bind(rs);
        // Adds an empty line below the claims. It becomes the current row further down, and loops
        // over the grid therefore have to expect a row without an admission number.
        flexMSHEntry->setRows(flexMSHEntry->rows() + 1);
        flexMSHEntry->setCols(5);
        // Hidden by its zero width but still needed: CheckRow reads column 4 to tell whether the
        // list carries anything there.
        flexMSHEntry->setColWidth(4, 0);
        blnListHasRows = true;
        strBatchStatus.clear();
    }
    ui_support::numberRows(*flexMSHEntry);
    flexMSHEntry->setRow(flexMSHEntry->rows() - 1);
    ui::setGridColor(*flexMSHEntry);
    cmdAdd->setText(QStringLiteral("&Add"));
    cmdDelete->setEnabled(false);
    // The call is captured by value, so it can be run again after this method has returned and
    // gives the list as it was asked for, even if the controls have changed since.
    noteListed([list](db::Database &db) { return claimsIn(list.run(db), 0); });
}

// Returns the row of the claim, or 0 when it is not listed. Row 0 holds the headings, so 0 can
// never be a claim. The current row is left alone, unlike in GetRow.
int frmTransmittalReport::SearchFromList(const QString &admNum) const
{
    for (int r = 1; r < flexMSHEntry->rows(); ++r)
        if (flexMSHEntry->textMatrix(r, 1).trimmed() == admNum.trimmed())
            return r;
    return 0;
}

// The shared start of both option handlers: offers the PBEF buttons when the choices allow them,
// empties the grid and assumes a new batch. The status set here is provisional, since LoadList
// replaces it according to its result.
void frmTransmittalReport::listOpening(int index)
{
    const Choices c = choices();
    const bool offered = pbefOffered(c);
    Frame8->setVisible(offered);
    for (QRadioButton *o : {OptYes, OptNo, OptNone}) {
        o->setEnabled(offered);
        o->setVisible(offered);
    }
    cmdForTransmittal->setEnabled(true);
    strBatchStatus = QStringLiteral("NEW");
    ClearGrid();
    cmdGenerate->setEnabled(true);
    // Must be set before showStaged runs, because the staging query is built from it.
    gTransType = index;
}

// Index 2 reads the transmitted claims through LoadList; the other indexes show staged claims
// through showStaged. The XML button is enabled just for a transmitted list that has claims, and
// the tentative report is turned off while that list is chosen.
void frmTransmittalReport::optCaseType_Click(int index)
{
    ui_support::reported([&] {
        cmdGenerateNew->setEnabled(!OptCaseType[2]->isChecked());
        listOpening(index);
        if (index == 2) {
            cmdForTransmittal->setEnabled(false);
            LoadList(pbefOffered(choices()));
            // LoadList writes a line number even for an empty list, so the admission number in
            // column 1 is tested and not column 0.
            cmdGenerateXML->setEnabled(!flexMSHEntry->textMatrix(1, 1).isEmpty());
            return;
        }
        cmdGenerateXML->setEnabled(false);
        showStaged(static_cast<int>(Refresh::CaseType));
    });
}

// Shows staged claims for any index, including 2, where optCaseType_Click would read the
// transmitted list.
void frmTransmittalReport::optTransType_Click(int index)
{
    ui_support::reported([&] {
        listOpening(index);
        showStaged(static_cast<int>(Refresh::TransType));
    });
}

void frmTransmittalReport::showStaged(int refresh)
{
    // The query is built before the Case Rate button is touched, so whatever its handler changes
    // does not alter what is read below.
    const Query q = stagingQuery(choices(), static_cast<Refresh>(refresh), gTransType);
    // Selecting "&Case Rate" runs its own refresh first; the staging list
    // below then replaces it when it has claims.
    if (q.caseRate == CaseRateOption::Select && !optAll[3]->isChecked())
        optAll[3]->setChecked(true);
    else if (q.caseRate == CaseRateOption::Deselect)
        coding::unchoose({optAll[3]});
    const db::Recordset rs = stagedClaims(database(), q);
    ui::RedrawPaused paused(*flexMSHEntry);
    // An empty result binds nothing, so the grid keeps what it held at this point. The snapshot
    // below is taken from the grid and matches it in either case.
    if (!rs.isEmpty()) {
        flexMSHEntry->bind(rs);
        flexMSHEntry->setRows(flexMSHEntry->rows() + 1);
    }
    ui_support::numberRows(*flexMSHEntry);
    ui::setGridColor(*flexMSHEntry);
    noteListed([q](db::Database &db) { return claimsIn(stagedClaims(db, q), 0); });
}

// ---- Staging ----------------------------------------------------------------

void frmTransmittalReport::clearEntry()
{
    txtAdmNum->clear();
    txtAdmNum->setFocus();
}

void frmTransmittalReport::cmdAdd_Click()
{
    // Copied first, because clearEntry empties the box while the number is still needed for
    // staging.
    const QString typed = txtAdmNum->text();
    if (typed.isEmpty())
        return;
    ui_support::reported([&] {
        const Choices c = choices();
        ClaimRecord &claim = *globals().gClaim;
        RecordMark noted;
        const CheckOutcome out =
            checkClaim(database(), claim, c, Way::Add, typed, SearchFromList(typed.trimmed()), &noted);
        // Kept under the trimmed number. stage() trims as well, so it finds the mark even when the
        // number was typed with blanks around it.
        if (out.accepted)
            checked_[typed.trimmed()] = noted;
        // No to another batch: the claim joins the transmittal listed, below
        // its numbered claims, and the generation gives it the number of
        // the nearest one above it (or the batch window its batch).
        bool joinsList = false;
        // An accepted claim takes one of three ways. Yes to the question starts a new batch on an
        // emptied list, No clears the status and joins the claim to the list, and without a
        // question the status becomes NEW. Staging follows in each case and needs joinsList to be
        // settled by then.
        if (out.accepted) {
            if (asksForNewBatch(strBatchStatus, blnListHasRows, out.zuntaBypass)) {
                if (ui::msgBox(QStringLiteral("Do you want to create another batch?"), ui::Buttons::YesNo) ==
                    ui::Answer::Yes) {
                    strBatchStatus = QStringLiteral("NEW");
                    chkTransmitted->setChecked(false);
                    clearGridBySite();
                } else {
                    strBatchStatus.clear();
                    joinsList = true;
                }
            } else {
                strBatchStatus = QStringLiteral("NEW");
            }
            stage(typed, joinsList);
        }
        if (out.clearEntry)
            clearEntry();
        // For a joining claim stage() returns before it switches options or refreshes, so the
        // transmitted list has to be read here to show it.
        if (out.accepted || out.reload) {
            if (joinsList)
                LoadList(pbefOffered(choices()));
            else
                refresh();
            clearEntry();
        }
    });
}

// Stages without a check of its own. If AddForTransmittal has left a mark for the number, stage()
// uses it; otherwise an empty mark is passed on.
void frmTransmittalReport::AddPatientToGrid(const QString &idNum)
{
    stage(idNum, false);
}

// Writes the claim to staging and then moves the options to the list that now holds it. The mark
// from the check is taken out of checked_ before the write, so a further attempt with the same
// number starts without one unless the claim is checked again.
void frmTransmittalReport::stage(const QString &idNum, bool joinsList)
{
    ui_support::reportedWaiting(lblWait, [&] {
        const Choices c = choices();
        // A claim is staged once against what its checks read.
        RecordMark checked;
        if (const auto found = checked_.find(idNum.trimmed()); found != checked_.end()) {
            checked = std::move(found->second);
            checked_.erase(found);
        }
        const Staged staged = stageClaim(database(), *globals().gClaim, c, idNum, employeeCode(), &checked);
        // Staged, it carries no number of the kind.
        if (staged.result == StageResult::Staged)
            listedNumbers_.erase(idNum.trimmed());
        if (staged.result == StageResult::AlreadyAdded)
            clearEntry();
        // Claims that were not staged leave the options as they are. So do joining claims, whose
        // list cmdAdd_Click reads again itself.
        if (staged.result != StageResult::Staged || joinsList)
            return;
        const TypeOption t = typeOptionAfterStaging(database(), c, idNum, staged.facts,
                                                    globals().settings.ACRFormsImplementationDate.date());
        // Zero leaves the transaction type and the Case Rate option untouched, and it has no
        // button in the array either.
        if (t.transType != 0) {
            optTransType[size_t(t.transType)]->setChecked(true);
            if (t.caseRate)
                optAll[3]->setChecked(true);
            else
                coding::unchoose({optAll[3]});
        }
        // The option shown is the list that holds the claim, and the list
        // shows it at once, whoever stages it.
        {
            // Keeps the button's handler from reading the list here, since refresh() follows. The
            // inner block ends the quiet before that call.
            ui::Silently quiet({OptCaseType[size_t(t.caseType)]});
            OptCaseType[size_t(t.caseType)]->setChecked(true);
        }
        // Set by hand, because the quieted handler would otherwise have done it through
        // listOpening.
        gTransType = t.caseType;
        refresh();
    });
}

// Checks a claim handed in by code, using Way::Pick, and writes it on the list without staging it.
// The mark stays in checked_ for a later stage() of the same number. Once the check has run, its
// picked flag is the result, even when the claim is not shown on the grid.
bool frmTransmittalReport::AddForTransmittal(const QString &idNum)
{
    txtAdmNum->setText(idNum.trimmed());
    blnAddForTransmittal = true;
    ui_support::reported([&] {
        const QString n = txtAdmNum->text().trimmed();
        ClaimRecord &claim = *globals().gClaim;
        RecordMark noted;
        const CheckOutcome out =
            checkClaim(database(), claim, choices(), Way::Pick, txtAdmNum->text(), SearchFromList(n), &noted);
        if (out.accepted)
            checked_[n] = noted;
        blnAddForTransmittal = out.picked;
        if (out.clearEntry)
            txtAdmNum->clear();
        if (!out.showOnGrid)
            return;
        const PickedLine line = pickedLine(claim, globals().gSiteCode);
        // The last row is the empty entry line. With four rows, the headings, two claims and the
        // empty line, the claim goes into row 3; a fifth row is then added, numbered 4 and made
        // current for the next claim.
        const int r = flexMSHEntry->rows() - 1;
        ui::setGridColor(*flexMSHEntry);
        flexMSHEntry->setTextMatrix(r, 1, line.idNum);
        flexMSHEntry->setTextMatrix(r, 2, line.patientName);
        if (globals().gSiteCode == QLatin1String(site::WEXO)) {
            // LoadList leaves the grid with five columns, so the missing ones are added before
            // columns 5 and 6 are written.
            if (flexMSHEntry->cols() < 7)
                flexMSHEntry->setCols(7);
            flexMSHEntry->setTextMatrix(r, 3, line.memberName);
            flexMSHEntry->setTextMatrix(r, 5, line.confinement);
            flexMSHEntry->setTextMatrix(r, 6, line.claims);
        }
        flexMSHEntry->setRows(flexMSHEntry->rows() + 1);
        const int last = flexMSHEntry->rows() - 1;
        flexMSHEntry->setTextMatrix(last, 0, QStringLiteral(" %1").arg(last));
        flexMSHEntry->setRow(last);
        ui::setGridColor(*flexMSHEntry);
        txtAdmNum->clear();
    });
    return blnAddForTransmittal;
}

// Finds the claim as SearchFromList does, but also makes its row the current one. When the claim
// is not listed, it returns 0 and the current row stays where it was.
int frmTransmittalReport::GetRow(const QString &idNum)
{
    for (int r = 1; r < flexMSHEntry->rows(); ++r)
        if (flexMSHEntry->textMatrix(r, 1).trimmed() == idNum.trimmed()) {
            flexMSHEntry->setRow(r);
            return r;
        }
    return 0;
}

void frmTransmittalReport::RemoveRow(int row)
{
    flexMSHEntry->removeItem(row);
    RowNumber();
}

void frmTransmittalReport::RowNumber()
{
    ui_support::numberRows(*flexMSHEntry, true);
}

// Copies the first four columns of the rows that have an admission number: line number, admission
// number, patient and member. The empty entry line is left out.
std::vector<QStringList> frmTransmittalReport::StagedRows() const
{
    std::vector<QStringList> rows;
    for (int r = 1; r < flexMSHEntry->rows(); ++r) {
        if (flexMSHEntry->textMatrix(r, 1).isEmpty())
            continue;
        QStringList cells;
        for (int col = 0; col < 4; ++col)
            cells << flexMSHEntry->textMatrix(r, col);
        rows.push_back(cells);
    }
    return rows;
}

// True as soon as one row has text in column 4. A grid with fewer than five columns counts as
// having none. The generation takes the answer as plan.listed.
bool frmTransmittalReport::CheckRow() const
{
    for (int r = 1; r < flexMSHEntry->rows(); ++r)
        if (flexMSHEntry->cols() > 4 && !flexMSHEntry->textMatrix(r, 4).isEmpty())
            return true;
    return false;
}

bool frmTransmittalReport::ThereAreEntries() const
{
    return !participating(gridClaims()).empty();
}

// Gives one entry for each row below the headings, empty ones included, so entry 0 is row 1. Code
// that needs just the claims to be sent passes the result through participating().
transmittal::GridClaims frmTransmittalReport::gridClaims() const
{
    GridClaims rows;
    for (int r = 1; r < flexMSHEntry->rows(); ++r)
        rows.push_back(flexMSHEntry->textMatrix(r, 1));
    return rows;
}

void frmTransmittalReport::cmdDelete_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Delete patient for transmittal")))
        return;
    if (ui::msgBox(QStringLiteral("Are you sure to delete?"), ui::Buttons::YesNo | ui::Icon::Question, kMessageTitle) !=
        ui::Answer::Yes)
        return;
    const int row = flexMSHEntry->row();
    const QString id = flexMSHEntry->textMatrix(row, 1).trimmed();
    // The empty entry line can be the current row, and it has no claim to delete.
    if (id.isEmpty())
        return;
    // The number the list showed on the claim (none for a claim staged
    // since, whose staging cleared it).
    const auto listed = listedNumbers_.find(id);
    const QString shown = listed == listedNumbers_.end() ? QString() : listed->second;
    // The row leaves the grid only after the deletion has gone through, so a failure leaves the
    // claim visible on the list.
    if (!ui_support::reportedWaiting(lblWait, [&] {
            deleteStaged(database(), id, chkRefiled->isChecked(), employeeCode(), shown);
        }))
        return;
    flexMSHEntry->removeItem(row);
    ui_support::numberRows(*flexMSHEntry);
}

// Starts another batch by emptying the window. Once approved and confirmed, it clears the grid
// with its remembered numbers and snapshot and marks the batch as new; no claim is deleted from
// staging here.
void frmTransmittalReport::cmdClear_Click()
{
    if (!askSupervisorApproval(QStringLiteral("Created another batch for transmittal")))
        return;
    if (ui::msgBox(QStringLiteral("Do you want enter another batch? Yes/No"), ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    strBatchStatus = QStringLiteral("NEW");
    chkTransmitted->setChecked(false);
    clearGridBySite();
}

void frmTransmittalReport::cmdForTransmittal_Click()
{
    if (!rights::mayOpen(QStringLiteral("frmForTransmittal")))
        return;
    const Choices c = choices();
    ForTransmittalInputs &in = frmForTransmittal::Inputs();
    cmdAdd->setText(QStringLiteral("&Add"));
    in.Refiled = c.refiled;
    in.PatientType = gTransType;
    // Sites that choose by case type fill the case-type fields, the others the member-type fields.
    // The set not used is left as it was, so a reader has to go by the site.
    if (!c.byCaseType()) {
        in.MemberSubType = memberSubType(c);
        in.MemberType = memberTypeCode(c);
    } else {
        in.CaseType = memberTypeCode(c);
        in.CaseTypeName = cmbType->currentText().trimmed();
        in.isHemo = c.hemo;
        in.isVoluntary = c.voluntary;
    }
    // The other window receives a plain pointer to this one. It is set, like the other inputs,
    // before that window opens.
    in.Transmittal = this;
    ui::showModal(ui::instance<frmForTransmittal>());
}

// ---- Generation ---------------------------------------------------------------

transmittal::LetterInput frmTransmittalReport::letter(transmittal::Letter kind, const transmittal::Choices &c) const
{
    // Takes the options from the choices given, but the rows from the grid and the address and
    // signatory from the shared objects as they are now. Call it after loadRates and the
    // generation have run, and before refresh() can change the rows.
    const Globals &g = globals();
    LetterInput in;
    in.letter = kind;
    in.choices = c;
    in.rows = gridClaims();
    in.direct = c.direct;
    in.outRight = c.outRight;
    in.refiled = c.refiled;
    in.pbef = generationPbefChoice(c);
    if (g.gMembershipType) {
        in.address1 = g.gMembershipType->Address1;
        in.address2 = g.gMembershipType->Address2;
        in.typeDescription = g.gMembershipType->TypeDescription;
    }
    in.employeeName = g.gUser ? g.gUser->EmployeeName : QString();
    in.employeeCode = employeeCode();
    in.signatoryName = g.gClaim->Signatory.SignatoryName;
    in.signatoryCapacity = g.gClaim->Signatory.OfficialCapacity;
    in.dateSigned = c.transDate;
    return in;
}

// Hands the printed claims on for the work that follows a letter. A numbered generation passes its
// registered claims and true; the tentative report passes an empty list and false.
void frmTransmittalReport::afterLetter(const transmittal::Choices &c, const transmittal::GridClaims &transmitted,
                                       bool qualityObjective)
{
    ui_support::reportedWaiting(lblWait, [&] {
        transmittal::afterLetter(database(), *globals().gClaim, c.site, employeeCode(), c.transDate, transmitted,
                                 qualityObjective);
    });
}

// Shows the reason and returns false when the claims do not match the chosen kind or when none of
// them takes part. The mismatch is tested first. An empty list also puts the focus back in the
// entry box, and a numbered generation has the list read again.
bool frmTransmittalReport::mayGenerate(const transmittal::Choices &c, const transmittal::GridClaims &rows,
                                       bool refreshWhenEmpty)
{
    if (kindMismatch(c, rows)) {
        ui::msgBox(kNotMatching);
        return false;
    }
    if (!ThereAreEntries()) {
        inform(kNoEntries);
        txtAdmNum->setFocus();
        if (refreshWhenEmpty)
            refresh();
        return false;
    }
    return true;
}

// Sites that choose by case type have no membership rates to load. For the others this must run
// before letter(), which reads address and description from the same shared object.
void frmTransmittalReport::loadRates(const transmittal::Choices &c)
{
    if (!c.byCaseType() && globals().gMembershipType)
        globals().gMembershipType->LoadRates(memberTypeCode(c));
}

// Settles every question before anything is generated: the list is tested, the batch count read,
// and the number's source chosen. Choices and rows are copied at the start, so the prompts in
// between cannot change what is generated.
void frmTransmittalReport::cmdGenerate_Click()
{
    const Choices c = choices();
    const GridClaims rows = gridClaims();
    // Nothing is drawn for a list without claims.
    if (!mayGenerate(c, rows, true))
        return;
    GenerationInput in;
    in.choices = c;
    in.claims = participating(rows);
    in.employeeCode = employeeCode();
    in.allowIndexNumber = globals().settings.IsAllowIndexNumber;
    in.indexNumber = strIndexNumber;
    in.plan.site = c.site;
    in.plan.newBatch = strBatchStatus == QLatin1String("NEW");
    in.plan.listed = CheckRow();
    in.listed = &listed_;
    // If the count cannot be read, the run ends before the clerk is asked for a number.
    if (!ui_support::reported([&] { in.plan.batchCount = batchCount(database(), c, in.employeeCode); }))
        return;

    // A new batch wants a number by itself, but where the question is asked its answer decides. So
    // a new batch answered with No goes on without a number, and an existing one answered with Yes
    // gets one.
    bool wantNumber = in.plan.newBatch;
    if (asksForNumber(in.plan.newBatch, in.plan.listed)) {
        in.plan.numberAsked = ui::msgBox(kAskNumber, ui::Buttons::YesNo) == ui::Answer::Yes;
        wantNumber = in.plan.numberAsked;
    }
    if (wantNumber) {
        // The site's scheme decides between a number typed by the clerk and one drawn from a
        // counter. An empty entry, or choices without a counter column, stops the run here before
        // generate() is called.
        if (schemeOf(c.site) == Scheme::Typed) {
            auto &entry = ui::instance<frmTransmittalNumEntry>();
            ui::showModal(entry);
            in.typedNumber = entry.TransmittalNum().trimmed();
            if (in.typedNumber.isEmpty()) {
                inform(kNoTypedNumber);
                return;
            }
            in.source = NumberSource::Typed;
        } else if (counterColumn(c).isEmpty()) {
            inform(kNoTransType);
            return;
        } else {
            in.source = NumberSource::Drawn;
        }
    }

    // Declared outside the lambda so that it outlives it. Its fields are used only when the
    // wrapper reports success.
    GenerationResult result;
    const bool done = ui_support::reportedWaiting(lblWait, [&] {
        loadRates(c);
        result = generate(database(), *globals().gClaim, in);
    });
    if (done) {
        // Kept for the next generation from this window, which passes it in again as indexNumber.
        strIndexNumber = result.indexNumber;
        if (result.plan.batchWindow) {
            // The batch window's inputs stay set between openings, so Batch is assigned on this
            // path each time. An empty text replaces an older number when this run needed none.
            handOver(frmTransmittalByBatch::Inputs(), c);
            frmTransmittalByBatch::Inputs().Batch = result.plan.needsNumber ? result.number : QString();
            // From here on this window closes without its question, until formLoad resets the
            // flag.
            blnNoClosePrompt = true;
            ui::showModal(ui::instance<frmTransmittalByBatch>());
        } else {
            // Built before the refresh below, because the letter takes its rows from the grid that
            // was just generated from.
            LetterInput l = letter(Letter::Generation, c);
            l.number = result.letterNumber;
            nav::navigator().showViewer(nav::Viewer::frmView, letterInputs(l), true);
            // The claims printed again keep their quality objective's
            // record of when and by whom they were sent.
            afterLetter(c, result.registered, true);
        }
        refresh();
    }
}

// Prints a tentative letter without asking for a number or touching the batch status. An empty
// list gives the message but is not read again, unlike in cmdGenerate_Click.
void frmTransmittalReport::cmdGenerateNew_Click()
{
    const Choices c = choices();
    const GridClaims rows = gridClaims();
    if (!mayGenerate(c, rows, false))
        return;
    const bool done = ui_support::reportedWaiting(lblWait, [&] {
        loadRates(c);
        // The snapshot is replaced by the one returned, so a later generation works from the
        // claims as this run left them. If the call throws, the assignment does not happen and the
        // former snapshot stays.
        listed_ = generateTentative(database(), *globals().gClaim, c, participating(rows), employeeCode(), &listed_);
    });
    if (!done)
        return;
    nav::navigator().showViewer(nav::Viewer::frmView, letterInputs(letter(Letter::Tentative, c)), true);
    afterLetter(c, {}, false);
}

void frmTransmittalReport::cmdGenerateXML_Click()
{
    // The type is passed as its position in the box and the date as formatted text; the claims on
    // the grid are not handed over.
    nav::navigator().showClaimXml(cmbType->currentIndex(), fmt::generalDate(dpTransDate->date()));
}

} // namespace cd
