/*
 * Builds, loads, saves and prints the claim entry window that the four entry variants share; the
 * rules picked by the constructor's argument decide the tabs, captions, opening steps and checks.
 * Values travel between the controls and an EntryForm: readForm() copies the controls into a form,
 * step() lets code change a copy of it, and writeChanges() puts that copy back. formLoad() takes
 * marks of the stored rows before it runs the opening steps; Save and Print hand those marks to
 * their writes, made in one transaction, and savedWith() renews them after the commit. openEntry()
 * sets the key, loads the window and then shows it.
 */
#include "entry/ui/EntryACR.h"

#include "entry/ui/EntryBinding.h"
#include "entry/ui/DirectFiling.h"

#include "common/ClaimLookups.h"
#include "common/Globals.h"
#include "common/PatientLookups.h"
#include "common/SaveTurns.h"
#include "common/ui/ApprovalDialog.h"
#include "entry/ClaimLoad.h"
#include "entry/ClaimPrint.h"
#include "entry/ClaimSave.h"
#include "entry/DiagnosisData.h"
#include "entry/DoctorSlots.h"
#include "entry/EntryError.h"
#include "entry/EntryOpening.h"
#include "entry/MemberTab.h"
#include "platform/db/DbError.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DateControls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/SettingsStore.h"
#include "platform/ui/Ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <optional>

namespace cd {

using namespace entry;
using namespace entry::binding;

namespace {

// Widths of the design, in twips, that the grids' columns are worked out from.
constexpr int kChargesGridWidth = 10000;
constexpr int kDoctorsGridWidth = 14500;
constexpr int kDiagnosisGridWidth = 14500;
const QColor kRed(255, 0, 0);

// Controls of an array are found again by this name, both through findChild() and through the map
// of controls, so whatever makes one and whatever looks it up must build the name here.
QString nameOf(const char *name, int index)
{
    return ui::arrayName(QLatin1String(name), index);
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *f = ui::make<QGroupBox>(parent, name);
    f->setTitle(caption);
    return f;
}

// One control in a frame of its own; the frame is the control's parent.
template <class T>
T *framed(QWidget *parent, const QString &frameName, const QString &caption, const QString &name)
{
    auto *f = frame(parent, frameName, caption);
    auto *l = new QVBoxLayout(f);
    T *control = ui::make<T>(f, name);
    l->addWidget(control);
    return control;
}

QLineEdit *textBox(QWidget *parent, const QString &name, int maxLength = 0)
{
    auto *t = ui::make<QLineEdit>(parent, name);
    // A limit of 0 stands for no limit of its own. It is not passed on, because Qt would then make
    // a box that takes no text at all.
    if (maxLength > 0)
        t->setMaxLength(maxLength);
    return t;
}

ui::DatePicker *picker(QWidget *parent, const QString &name, bool time = false)
{
    auto *p = ui::make<ui::DatePicker>(parent, name);
    // A time picker is the same control with a format that shows no date, so both kinds are read
    // and written in the same way.
    if (time)
        p->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    return p;
}

// A birth date shows empty until one on file is loaded, and a save reads
// none from it.
ui::DatePicker *birthDatePicker(QWidget *parent, const QString &name)
{
    auto *p = picker(parent, name);
    p->setNoDateAllowed(true);
    p->clearDate();
    return p;
}

// A package entry's picker starts on the entry's date of no date, so that a
// claim whose clerk leaves it alone saves no date.
ui::DatePicker *packagePicker(QWidget *parent, const QString &name)
{
    auto *p = picker(parent, name);
    // The date is taken from a freshly made SpecialConsiderations, not written out here, so the
    // picker and the form's own default cannot drift apart.
    p->setValue(entry::SpecialConsiderations().dpLMP);
    return p;
}

// Option buttons name(0), name(1), ... in a row of their own container, so
// that choosing one clears only its siblings.
std::vector<QRadioButton *> options(QWidget *container, const char *name, const QStringList &captions,
                                    bool vertical = false)
{
    // The layout is installed on the container as it is made, so the container must not have one
    // yet. The returned buttons are in caption order, which lets callers check a default by its
    // index.
    QBoxLayout *l = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(container))
                             : static_cast<QBoxLayout *>(new QHBoxLayout(container));
    std::vector<QRadioButton *> out;
    for (int i = 0; i < captions.size(); ++i) {
        out.push_back(ui::make<QRadioButton>(container, nameOf(name, i), captions[i]));
        l->addWidget(out.back());
    }
    return out;
}

// A frame of options with the "Specify : " box of the option "Others",
// disabled until that option is chosen.
QGroupBox *specifiedOptions(QWidget *parent, const QString &frameName, const QString &caption, const char *name,
                            const QStringList &captions, const QString &specifyName)
{
    auto *f = frame(parent, frameName, caption);
    auto *l = new QVBoxLayout(f);
    // The options get an inner widget because options() installs its own layout, and the frame
    // already has one for the options and the text box together.
    auto *group = new QWidget(f);
    options(group, name, captions);
    l->addWidget(group);
    auto *specify = ui::make<QLineEdit>(f, specifyName);
    specify->setEnabled(false);
    l->addWidget(specify);
    return f;
}

std::vector<QCheckBox *> boxes(QWidget *container, QBoxLayout *l, const char *name, const QStringList &captions)
{
    std::vector<QCheckBox *> out;
    // The layout must be the container's own, so that the boxes added to it keep the container as
    // their parent. Unlike option buttons, several of these can be checked at once.
    for (int i = 0; i < captions.size(); ++i) {
        out.push_back(ui::make<QCheckBox>(container, nameOf(name, i), captions[i]));
        l->addWidget(out.back());
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------
// Layout

ClaimEntryWindow::ClaimEntryWindow(entry::EntryWindow which) : rules_(entryRules(which))
{
    // The order in this constructor matters. Pages, header and bars are built first, then the
    // rules hide, choose and caption what exists, then the controls are gathered by name, and the
    // tabs are connected last. A control made after the gathering would be missing from the map
    // that readForm() and writeChanges() work with.
    setObjectName(rules_.window);
    setWindowTitle(QStringLiteral("Medicare Data Entry"));
    auto *layout = new QVBoxLayout(this);
    buildHeader(this);

    stMed = ui::make<QTabWidget>(this, QStringLiteral("stMed"));
    // Every page is built, as the form's values have controls on each; the
    // column's tabs are shown, the others kept hidden with their controls.
    std::map<EntryTab, QWidget *> pages{{EntryTab::Member, buildMemberTab()},
                                        {EntryTab::Diagnosis, buildDiagnosisTab()},
                                        {EntryTab::Charges, buildChargesTab()},
                                        {EntryTab::Doctors, buildDoctorsTab()},
                                        {EntryTab::SpecialConsiderations, buildSpecialTab()},
                                        {EntryTab::Consent, buildConsentTab()},
                                        {EntryTab::PackageDetails, new QWidget},
                                        {EntryTab::TbDots, buildTBDotsTab()},
                                        {EntryTab::Waiver, buildWaiverTab()}};
    // The pages scroll on a small screen; the header and the buttons stay in view.
    for (const TabLine &tab : rules_.tabs)
        stMed->addTab(ui::scrolling(pages.extract(tab.page).mapped()), tab.caption);
    // The loop above took the shown pages out of the map, so what is left has no tab. These pages
    // get a hidden parent inside the window: findChildren() then still reaches their controls, and
    // they are deleted with the window.
    auto *unshown = new QWidget(this);
    unshown->hide();
    for (auto &[page, widget] : pages)
        widget->setParent(unshown);
    // buildHeader() only made this frame. It is added to the layout here, before the tabs and the
    // bottom bar, because the layout stacks its parts in the order they are added.
    layout->addWidget(findChild<QGroupBox *>(QStringLiteral("fraPatInfo")));
    layout->addWidget(stMed, 1);
    buildBottomBar(this);
    buildHiddenFrames();
    buildDirectFilingFrames();
    // Hidden instead of left out, so that a field of the form still finds its control. A name that
    // has no control in this window is passed over.
    for (const QString &name : rules_.hiddenControls)
        if (auto *w = findChild<QWidget *>(name)) {
            w->hide();
            // A caption goes with the box it names.
            for (QLabel *label : findChildren<QLabel *>())
                if (label->buddy() == w)
                    label->hide();
        }
    // Runs after the builders and so overrides the defaults they checked, such as "NO" for a
    // referral.
    for (const QString &name : rules_.chosenOptions)
        if (auto *o = findChild<QRadioButton *>(name))
            o->setChecked(true);
    // Buttons are tried first, which covers check boxes and option buttons as well; a name that is
    // no button is then looked for among the labels.
    for (const auto &[name, caption] : rules_.captions) {
        if (auto *button = findChild<QAbstractButton *>(name))
            button->setText(caption);
        else if (auto *label = findChild<QLabel *>(name))
            label->setText(caption);
    }

    // Connected only now that the tabs are in place. A tab widget reports a change of page when
    // its first tab is added, and stMed_Click() would otherwise take that for the first event of
    // the opening.
    connect(stMed, &QTabWidget::currentChanged, this, [this] { stMed_Click(); });
    ui::onGotFocus(stMed->tabBar(), [this] { stMed_GotFocus(); });
    // The lambdas call virtual methods when the click comes, so an override in a subclass runs
    // although the connection is made in the base constructor.
    ui::onClick(cmdSave, [this] { cmdSave_Click(); });
    ui::onClick(cmdPrintClaim, [this] { cmdPrintClaim_Click(); });
    ui::onClick(cmdPrint, [this] { cmdPrint_Click(); });
    ui::onClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::onClick(Command3, [this] { Command3_Click(); });
    ui::onClick(cmdChkMDR, [this] { cmdChkMDR_Click(); });
    ui::onChange(txtDays, [this] { txtDays_Change(); });

    // Enter moves on in the text boxes, the pickers and the header's options.
    ui::enterMovesOnInTextBoxes(this);
    for (QWidget *w : {static_cast<QWidget *>(dtpAdm), static_cast<QWidget *>(dpAdmTime),
                       static_cast<QWidget *>(dtpDcr), static_cast<QWidget *>(dpDcrTime),
                       static_cast<QWidget *>(optPTBNo), static_cast<QWidget *>(optPTBYes)})
        ui::enterMovesOn(w);
    // Counts up until no control has the next number: four buttons for optCase, two for
    // optCondition. A gap in the numbers would end the loop early and leave the later buttons out.
    for (const char *group : {"optCase", "optCondition"})
        for (int i = 0; QRadioButton *o = findChild<QRadioButton *>(nameOf(group, i)); ++i)
            ui::enterMovesOn(o);

    // Takes in the pages without a tab too, since their hidden parent belongs to the window.
    // Controls without a name are not in the map and cannot be reached through it.
    for (QObject *o : findChildren<QObject *>())
        if (!o->objectName().isEmpty())
            controlsByName_.insert(o->objectName(), o);

    connectMemberTab();
    connectDiagnosisTab();
    connectChargesTab();
    connectDoctorsTab();
    connectSpecialTab();
}

// Hands back two widgets: the page that goes into the tab strip, and through main the inner widget
// that holds the controls. The inner one is kept in frmMain so that stMed_Click() can enable or
// disable a tab's content without touching the page. The index must be 0 to 3, the range that
// method runs over.
QWidget *ClaimEntryWindow::tabPage(int index, QWidget *&main)
{
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    main = ui::make<QWidget>(page, nameOf("frmMain", index));
    frmMain[static_cast<size_t>(index)] = main;
    pageLayout->addWidget(main);
    return page;
}

void ClaimEntryWindow::buildHeader(QWidget *parent)
{
    auto *fraPatInfo = frame(parent, QStringLiteral("fraPatInfo"), QStringLiteral("&Patient Information"));
    auto *g = new QGridLayout(fraPatInfo);
    // This array and the two after it run by field number, not by place on the screen, and must
    // keep the same length and order. Field 8, "First Name", stands in row 1 right after field 2,
    // "Last Name".
    const char *const captions[] = {"&Admission No.", "&Hospital No.", "&Last Name", "&Street", "&Barangay",
                                    "&Zip Code", "", "A&ge", "&First Name", "&Middle Name", "Patient PIN "};
    // The age takes whatever a claim stores ("10 D") or the arrows make.
    const int limits[] = {10, 10, 0, 0, 0, 4, 0, 0, 0, 0, 0};
    // Row, column and the columns its box spans. The street takes the room
    // of three columns, so that an address shows whole; the barangay and zip
    // code follow it, and the province goes with the zip code search at the
    // row's end.
    const int places[][3] = {{0, 0, 1}, {0, 2, 1}, {1, 0, 1}, {2, 0, 3}, {2, 4, 1}, {2, 6, 1},
                             {2, 8, 0}, {1, 6, 1}, {1, 2, 1}, {1, 4, 1}, {0, 4, 1}};
    auto *province = new QHBoxLayout;
    // For field 3, the street, the place {2, 0, 3} puts the label in row 2, column 0, and the box
    // in columns 1 to 3, so the barangay's label can start at column 4.
    for (int i = 0; i <= 10; ++i) {
        txtPatInfo[static_cast<size_t>(i)] = textBox(fraPatInfo, nameOf("txtPatInfo", i), limits[i]);
        auto *label = ui::make<QLabel>(fraPatInfo, nameOf("lblPatInfo", i), QString::fromLatin1(captions[i]));
        label->setBuddy(txtPatInfo[static_cast<size_t>(i)]);
        // A span of 0 marks the province. Its label and box go into a row layout of their own,
        // where the zip code search button joins them, and not straight into the grid.
        if (places[i][2] == 0) {
            province->addWidget(label);
            province->addWidget(txtPatInfo[static_cast<size_t>(i)], 1);
            continue;
        }
        g->addWidget(label, places[i][0], places[i][1]);
        g->addWidget(txtPatInfo[static_cast<size_t>(i)], places[i][0], places[i][1] + 1, 1, places[i][2]);
    }
    // Boxes 0 and 1 hold the admission and hospital numbers. Loading and saving use them to tell
    // whose claim this is, so the clerk can read them but not type in them.
    txtPatInfo[0]->setReadOnly(true);
    txtPatInfo[1]->setReadOnly(true);
    txtPatInfo[6]->setEnabled(false);
    for (int i : {2, 8, 9})
        txtPatInfo[static_cast<size_t>(i)]->setToolTip(QStringLiteral("Lastname, First Name MiddleName"));
    province->addWidget(ui::make<QPushButton>(fraPatInfo, QStringLiteral("cmdFindZip"), QStringLiteral("...")));
    g->addLayout(province, 2, 8, 1, 2);
    auto *upDown = ui::make<QWidget>(fraPatInfo, QStringLiteral("UpDownAge"));
    auto *arrows = new QVBoxLayout(upDown);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    UpDownAge_Up = ui::make<QToolButton>(upDown, QStringLiteral("UpDownAge_Up"));
    UpDownAge_Up->setArrowType(Qt::UpArrow);
    UpDownAge_Down = ui::make<QToolButton>(upDown, QStringLiteral("UpDownAge_Down"));
    UpDownAge_Down->setArrowType(Qt::DownArrow);
    arrows->addWidget(UpDownAge_Up);
    arrows->addWidget(UpDownAge_Down);
    g->addWidget(upDown, 1, 8);

    auto *birthDate = new QLabel(QStringLiteral("Birth Date"), fraPatInfo);
    // The label's buddy is the only handle kept on this picker here, which is why it is placed
    // through buddy() two lines on.
    birthDate->setBuddy(birthDatePicker(fraPatInfo, QStringLiteral("dpbdate(5)")));
    g->addWidget(birthDate, 3, 0);
    g->addWidget(birthDate->buddy(), 3, 1);
    dtpAdm = picker(fraPatInfo, QStringLiteral("dtpAdm"));
    dpAdmTime = picker(fraPatInfo, QStringLiteral("dpAdmTime"), true);
    dtpDcr = picker(fraPatInfo, QStringLiteral("dtpDcr"));
    dpDcrTime = picker(fraPatInfo, QStringLiteral("dpDcrTime"), true);
    const std::pair<const char *, ui::DatePicker *> pickers[] = {
        {"Date Admi&tted", dtpAdm}, {"T&ime Admitted", dpAdmTime}, {"Date &Discharged", dtpDcr},
        {"Tim&e Discharged", dpDcrTime}};
    // col runs 2, 4, 6, 8 and is turned into two rows of two pairs. Values above 4 go to row 4
    // instead of 3, and the column is 2 when col % 4 is 2, else 4. The labels land at (3,2),
    // (3,4), (4,2) and (4,4), with each picker one column to the right.
    int col = 2;
    for (const auto &[caption, p] : pickers) {
        auto *label = new QLabel(QString::fromLatin1(caption), fraPatInfo);
        label->setBuddy(p);
        g->addWidget(label, 3 + (col > 4), col % 4 == 2 ? 2 : 4);
        g->addWidget(p, 3 + (col > 4), (col % 4 == 2 ? 2 : 4) + 1);
        col += 2;
    }

    Frame3 = frame(fraPatInfo, QStringLiteral("Frame3"), QStringLiteral("   Conf."));
    auto *days = new QHBoxLayout(Frame3);
    txtDays = textBox(Frame3, QStringLiteral("txtDays"));
    days->addWidget(txtDays);
    // Number 14 lies outside the loop of captions above; txtDays_Change() finds this label by that
    // name to colour it together with the frame.
    days->addWidget(ui::make<QLabel>(Frame3, nameOf("lblPatInfo", 14), QStringLiteral("Days")));
    g->addWidget(Frame3, 3, 6, 2, 2);

    chkFiled = ui::make<QCheckBox>(fraPatInfo, QStringLiteral("chkFiled"), QStringLiteral("Already Filed"));
    // The function asks the database when it is called, and reads the key then too, so it follows
    // the window to another claim or to a key drawn by a save.
    filed_ = ui::StoredMark(chkFiled, [this] {
        return modTemp::storedClaimMark(globals().db(), IdNum(), modTemp::ClaimMark::Filed);
    });
    g->addWidget(chkFiled, 0, 6);
    cmbType = ui::make<QComboBox>(fraPatInfo, QStringLiteral("cmbType"));
    auto *typeLabel = new QLabel(QStringLiteral("T&ype"), fraPatInfo);
    typeLabel->setBuddy(cmbType);
    g->addWidget(typeLabel, 0, 8);
    g->addWidget(cmbType, 0, 9);

    auto *row = new QHBoxLayout;
    auto *fraSex = frame(fraPatInfo, QStringLiteral("fraSex"), QStringLiteral("Se&x"));
    auto *sex = new QHBoxLayout(fraSex);
    sex->addWidget(ui::make<QRadioButton>(fraSex, QStringLiteral("optPatMale"), QStringLiteral("Male")));
    sex->addWidget(ui::make<QRadioButton>(fraSex, QStringLiteral("optPatFemale"), QStringLiteral("Female")));
    row->addWidget(fraSex);

    // The PTB frame keeps its design places: the options move up when "Cash
    // Meds." is not used.
    fraPTB = frame(fraPatInfo, QStringLiteral("fraPTB"), QStringLiteral("&PTB"));
    // The controls in this frame are placed with move() and not by a layout, so the frame cannot
    // work out a size from them. Without a minimum the outer row could squeeze it until the
    // options are cut off.
    fraPTB->setMinimumSize(ui::twipsToPixels(1300), ui::twipsToPixels(1000));
    chkCashMeds = ui::make<QCheckBox>(fraPTB, QStringLiteral("chkCashMeds"), QStringLiteral("Cash Meds."));
    chkCashMeds->move(ui::twipsToPixels(120), ui::twipsToPixels(270));
    optPTBYes = ui::make<QRadioButton>(fraPTB, QStringLiteral("optPTBYes"), QStringLiteral("Yes"));
    optPTBNo = ui::make<QRadioButton>(fraPTB, QStringLiteral("optPTBNo"), QStringLiteral("No"));
    optPTBYes->move(ui::twipsToPixels(120), ui::twipsToPixels(620));
    optPTBNo->move(ui::twipsToPixels(700), ui::twipsToPixels(620));
    row->addWidget(fraPTB);

    fraCase = frame(fraPatInfo, QStringLiteral("fraCase"), QStringLiteral("Cas&e"));
    options(fraCase, "optCase", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    row->addWidget(fraCase);
    auto *fraRel = frame(fraPatInfo, QStringLiteral("fraRel"), QStringLiteral("&Relationship"));
    const auto rel = options(fraRel, "optRel",
                             {QStringLiteral("Self"), QStringLiteral("Spouse"), QStringLiteral("Child"),
                              QStringLiteral("Parent")});
    // std::copy does not check for room: optRel must hold at least as many buttons as there are
    // captions, four here.
    std::copy(rel.begin(), rel.end(), optRel.begin());
    row->addWidget(fraRel);
    auto *fraCondition = frame(fraPatInfo, QStringLiteral("fraCondition"), QStringLiteral("&Condition"));
    options(fraCondition, "optCondition", {QStringLiteral("Discharged"), QStringLiteral("Expired")});
    row->addWidget(fraCondition);
    row->addStretch(1);
    g->addLayout(row, 5, 0, 1, 10);
}

QWidget *ClaimEntryWindow::buildMemberTab()
{
    QWidget *main = nullptr;
    QWidget *page = tabPage(0, main);
    auto *g = new QGridLayout(main);

    auto *fraMember = frame(main, QStringLiteral("fraMember"), QStringLiteral("&Member Information"));
    auto *m = new QGridLayout(fraMember);
    m->addWidget(ui::make<QLabel>(fraMember, QStringLiteral("lblMemNum"), QStringLiteral("Philhealth #")), 0, 0);
    txtMemNumber = textBox(fraMember, QStringLiteral("txtMemNumber"), 20);
    m->addWidget(txtMemNumber, 0, 1);
    m->addWidget(ui::make<QPushButton>(fraMember, QStringLiteral("cmdMemberList"), QStringLiteral("...")), 0, 2);
    // The number is the field's place in txtMember; the order of the list is the order on the
    // screen. The first and middle names are fields 7 and 8 yet follow the last name, field 0.
    // Fields 5 and 6 are missing because the employer's frame makes them.
    const std::pair<int, const char *> memberBoxes[] = {{0, "Last Name"}, {7, "First Name"}, {8, "Middle Name"},
                                                        {1, "Street"},    {2, "Barangay"},   {3, "Zip Code"},
                                                        {4, "Province"}};
    int r = 1;
    for (const auto &[i, caption] : memberBoxes) {
        // The zip code takes 4 characters and the province has no limit, as 0 sets none; the other
        // boxes take 60.
        txtMember[static_cast<size_t>(i)] = textBox(fraMember, nameOf("txtMember", i), i == 3 ? 4 : i == 4 ? 0 : 60);
        m->addWidget(new QLabel(QString::fromLatin1(caption), fraMember), r, 0);
        m->addWidget(txtMember[static_cast<size_t>(i)], r, 1);
        ++r;
    }
    txtMember[4]->setEnabled(false);
    // Row 6 is the zip code's row: it is the sixth entry of the list, which starts at row 1. A box
    // added before it needs this number raised.
    m->addWidget(ui::make<QPushButton>(fraMember, QStringLiteral("cmdMemFindZip"), QStringLiteral("...")), 6, 2);
    m->addWidget(new QLabel(QStringLiteral("Birthdate"), fraMember), r, 0);
    m->addWidget(birthDatePicker(fraMember, QStringLiteral("dtpBday")), r, 1);
    auto *txtBday = textBox(fraMember, QStringLiteral("txtBday"));
    txtBday->setReadOnly(true);
    txtBday->hide();
    ++r;
    auto *fraMemberSex = frame(fraMember, QStringLiteral("fraMemberSex"), QStringLiteral("Sex"));
    options(fraMemberSex, "optPat", {QStringLiteral("Male"), QStringLiteral("Female")});
    m->addWidget(fraMemberSex, r++, 0, 1, 3);
    fraTrans = frame(fraMember, QStringLiteral("fraTrans"), QStringLiteral("SSS -Transmittal Category"));
    options(fraTrans, "optOptions",
            {QStringLiteral("Employed"), QStringLiteral("Pensioner"), QStringLiteral("Self Employed")});
    // Starts hidden; the "sites" opening step shows it where the switches ask for it, after the
    // claim's category has been loaded.
    fraTrans->hide();
    m->addWidget(fraTrans, r++, 0, 1, 3);
    g->addWidget(fraMember, 0, 0, 3, 1);

    auto *Frame1 = frame(main, QStringLiteral("Frame1"), QStringLiteral("Update Admitting Medicare Type"));
    auto *u = new QHBoxLayout(Frame1);
    txtMedCode = textBox(Frame1, QStringLiteral("txtMedCode"));
    u->addWidget(txtMedCode);
    auto *description = textBox(Frame1, QStringLiteral("txtMedDescription"));
    description->setReadOnly(true);
    u->addWidget(description, 1);
    u->addWidget(ui::make<QPushButton>(Frame1, QStringLiteral("cmdHelp"), QStringLiteral("...")));
    cmdUpdateMedicare = ui::make<QPushButton>(Frame1, QStringLiteral("cmdUpdateMedicare"), QStringLiteral("Update"));
    u->addWidget(cmdUpdateMedicare);
    g->addWidget(Frame1, 3, 0);

    auto *fraEmployer = frame(main, QStringLiteral("fraEmployer"), QStringLiteral("&Employer Information"));
    auto *e = new QGridLayout(fraEmployer);
    e->addWidget(new QLabel(QStringLiteral("Employer #"), fraEmployer), 0, 0);
    txtEmplrNumber = textBox(fraEmployer, QStringLiteral("txtEmplrNumber"), 20);
    e->addWidget(txtEmplrNumber, 0, 1);
    cmdEmployerList = ui::make<QPushButton>(fraEmployer, QStringLiteral("cmdEmployerList"), QStringLiteral("..."));
    e->addWidget(cmdEmployerList, 0, 2);
    txtMember[5] = textBox(fraEmployer, nameOf("txtMember", 5), 60);
    txtMember[6] = textBox(fraEmployer, nameOf("txtMember", 6), 100);
    e->addWidget(new QLabel(QStringLiteral("Employer"), fraEmployer), 1, 0);
    e->addWidget(txtMember[5], 1, 1, 1, 2);
    e->addWidget(new QLabel(QStringLiteral("Address"), fraEmployer), 2, 0);
    e->addWidget(txtMember[6], 2, 1, 1, 2);
    g->addWidget(fraEmployer, 4, 0);

    auto *referred = frame(main, QStringLiteral("fraReferred"),
                           QStringLiteral("Was patient referred by another Health Care Institution (HCI)?"));
    auto *rf = new QGridLayout(referred);
    auto *referredOptions = new QWidget(referred);
    // Index 1 is "NO". The two boxes below start disabled to match, as referredByOpen() opens them
    // only for index 0.
    options(referredOptions, "optReferred", {QStringLiteral("YES"), QStringLiteral("NO")})[1]->setChecked(true);
    rf->addWidget(referredOptions, 0, 0, 1, 2);
    rf->addWidget(new QLabel(QStringLiteral(" HCI Name/Address:"), referred), 1, 0);
    auto *referredName = textBox(referred, QStringLiteral("txtReferredHCIName"), 300);
    referredName->setEnabled(false);
    rf->addWidget(referredName, 1, 1);
    rf->addWidget(ui::make<QLabel>(referred, QStringLiteral("Label20"), QStringLiteral("ReferredIHCPAccreCode:")), 2, 0);
    auto *referredCode = textBox(referred, QStringLiteral("txtReferredIHCPAccreCode"), 20);
    referredCode->setEnabled(false);
    rf->addWidget(referredCode, 2, 1);
    g->addWidget(referred, 0, 1);

    auto *disposition = frame(main, QStringLiteral("fraDisposition"), QStringLiteral("Patient Disposition"));
    auto *d = new QGridLayout(disposition);
    auto *dispositionOptions = new QWidget(disposition);
    // A choice is known by its place in this list. "Transferred/Referred" is 5, the number
    // referringInstitutionOpen() tests for, so a caption added or moved before it would open the
    // three referral boxes for the wrong disposition.
    options(dispositionOptions, "optDisposition",
            {QStringLiteral("Improved"), QStringLiteral("Recovered"),
             QStringLiteral("Home/Discharged Against Medical Advise"), QStringLiteral("Absconded"),
             QStringLiteral("Expired"), QStringLiteral("Transferred/Referred")},
            true)[0]
        ->setChecked(true);
    d->addWidget(dispositionOptions, 0, 0, 1, 2);
    const std::pair<int, const char *> referring[] = {{4, "txtReferringHCI"}, {9, "txtReferringHCIAddress"},
                                                      {10, "txtReferralReason"}};
    const char *const referringCaptions[] = {"Name of Referral HCI : ", "Address : ", "Reason/s for Referral : "};
    for (int i = 0; i < 3; ++i) {
        d->addWidget(ui::make<QLabel>(disposition, nameOf("lblMember", referring[i].first),
                                      QString::fromLatin1(referringCaptions[i])),
                     i + 1, 0);
        auto *t = textBox(disposition, QString::fromLatin1(referring[i].second), 60);
        t->setReadOnly(true);
        d->addWidget(t, i + 1, 1);
    }
    g->addWidget(disposition, 1, 1);

    auto *accommodation = frame(main, QStringLiteral("fraAccomodation"), QStringLiteral("Type of Accomodation"));
    options(accommodation, "optAccomodation",
            {QStringLiteral("Private"), QStringLiteral("Non-Private Charity/Service) ")})[0]
        ->setChecked(true);
    g->addWidget(accommodation, 2, 1);
    auto *pbef = frame(main, QStringLiteral("fraPBEF"), QStringLiteral("PBEF(Philhealth Benefit Eligibilty Form)"));
    auto *p = new QHBoxLayout(pbef);
    // The caption is the name without its first three letters, so "OptNone" shows "None". A name
    // in this list must therefore begin with a prefix of exactly three characters.
    for (const char *name : {"OptYes", "OptNo", "OptNone"})
        p->addWidget(ui::make<QRadioButton>(pbef, QString::fromLatin1(name), QString::fromLatin1(name + 3)));
    g->addWidget(pbef, 3, 1);
    // ZORB[1] sits on this page and ZORB[0] at the foot of the window, where buildHiddenFrames()
    // makes it. The "sites" step shows them together, except where the rules hide one.
    ZORB[1] = frame(main, nameOf("ZORB", 1), QString());
    options(ZORB[1], "optDC", {QStringLiteral("Pay to the Doctor"), QStringLiteral("Pay to the Chief")});
    ZORB[1]->hide();
    g->addWidget(ZORB[1], 4, 1);
    return page;
}

QWidget *ClaimEntryWindow::buildDiagnosisTab()
{
    QWidget *main = nullptr;
    QWidget *page = tabPage(1, main);
    auto *g = new QGridLayout(main);
    txtAdmDx = framed<QLineEdit>(main, QStringLiteral("fraAdmDx"), QStringLiteral("&Admission Diagnosis"),
                                 QStringLiteral("txtAdmDx"));
    // framed() returns the inner control, but the frame around it is what has to be placed; hence
    // parentWidget(), here and for the grids.
    g->addWidget(txtAdmDx->parentWidget(), 0, 0, 1, 3);
    auto *codes = frame(main, QStringLiteral("fraICDRVS"), QStringLiteral("ICD 10  or RVS Code"));
    auto *c = new QFormLayout(codes);
    txtICDFirst = textBox(codes, QStringLiteral("txtICDFirst"));
    txtICDSecond = textBox(codes, QStringLiteral("txtICDSecond"));
    c->addRow(QStringLiteral("First Case Rate :"), txtICDFirst);
    c->addRow(QStringLiteral("Second Case Rate : "), txtICDSecond);
    g->addWidget(codes, 1, 0);
    auto *rvs = new QFormLayout;
    rvs->addRow(QStringLiteral("Relative Values Scale"), textBox(main, QStringLiteral("txtRVS")));
    rvs->addRow(QStringLiteral("Illness Code"), textBox(main, QStringLiteral("txtIllnessCode")));
    g->addLayout(rvs, 1, 1);
    auto *buttons = new QVBoxLayout;
    cmdMedDiag = ui::make<QPushButton>(main, QStringLiteral("cmdMedDiag"), QStringLiteral("&Medical Records Diagnosis"));
    buttons->addWidget(cmdMedDiag);
    buttons->addWidget(ui::make<QPushButton>(main, QStringLiteral("cmdICDSearch"), QStringLiteral("&ICD10 Search")));
    g->addLayout(buttons, 1, 2);
    geDx = framed<ui::GridEntry>(main, QStringLiteral("fraDx"), QStringLiteral("&Diagnosis"), QStringLiteral("geDx"));
    // The diagnoses show from the first: the current cell the load leaves
    // after the medical records' rows does not scroll them out of view (the
    // clerk's own moves and typing still bring their cell into view).
    geDx->setAutoScroll(false);
    geDx2 = framed<ui::GridEntry>(main, QStringLiteral("fraDx2"), QStringLiteral("&2nd Case Rate Diagnosis"),
                                  QStringLiteral("geDx2"));
    // The grids share the page's height, three to one; a column without the
    // second grid gives it all to the first.
    auto *grids = new QVBoxLayout;
    grids->addWidget(geDx->parentWidget(), 3);
    grids->addWidget(geDx2->parentWidget(), 1);
    g->addLayout(grids, 2, 0, 1, 3);
    g->setRowStretch(2, 1);
    return page;
}

QWidget *ClaimEntryWindow::buildChargesTab()
{
    QWidget *main = nullptr;
    QWidget *page = tabPage(2, main);
    auto *g = new QGridLayout(main);
    geCharges = framed<ui::GridEntry>(main, QStringLiteral("fraCharges"),
                                      QStringLiteral("&Actual Charges and Medicare Claim Entry"),
                                      QStringLiteral("geCharges"));
    geCharges->setMinimumWidth(ui::twipsToPixels(kChargesGridWidth));
    g->addWidget(geCharges->parentWidget(), 0, 0, 1, 2);
    auto *paid = frame(main, QStringLiteral("fraPaidBy"), QStringLiteral("Paid by:"));
    auto *pl = new QVBoxLayout(paid);
    // Check boxes in spite of the "opt" in their name, so more than one payer can be marked. The
    // same holds for optDocPaidBy on the doctors' page.
    boxes(paid, pl, "optPaidBy",
          {QStringLiteral("Member/Patient"), QStringLiteral("HMO"),
           QStringLiteral("(Others i.e., PCSO, Promissory note, etc.")});
    g->addWidget(paid, 1, 0);
    auto *outside = frame(main, QStringLiteral("fraOutside"),
                          QStringLiteral("Purchases/Expenses NOT included in the Health Care Institution Charges "));
    auto *ol = new QVBoxLayout(outside);
    ol->addWidget(new QLabel(
        QStringLiteral("Total cost of purchase/s for drugs/medicines and/or medical supplies."), outside));
    txtTotalDrugs = textBox(outside, QStringLiteral("txtTotalDrugs"));
    ol->addWidget(txtTotalDrugs);
    ol->addWidget(new QLabel(QStringLiteral("Total cost of diagnostic/laboratory examinations paid for."), outside));
    txtTotalLab = textBox(outside, QStringLiteral("txtTotalLab"));
    ol->addWidget(txtTotalLab);
    g->addWidget(outside, 1, 1);
    auto *footer = new QFormLayout;
    footer->addRow(QStringLiteral("Footer Remarks"), textBox(main, QStringLiteral("txtFooter")));
    // Hidden and in no layout: the clerk does not see this box, but it can still be found by name
    // and carry a value.
    textBox(main, QStringLiteral("txtPF"))->hide();
    g->addLayout(footer, 2, 0, 1, 2);
    return page;
}

QWidget *ClaimEntryWindow::buildDoctorsTab()
{
    QWidget *main = nullptr;
    QWidget *page = tabPage(3, main);
    auto *l = new QVBoxLayout(main);
    geDoctors = framed<ui::GridEntry>(main, QStringLiteral("fraDoctors"),
                                      QStringLiteral("&Physicians / Surgeons / Anesthesiologist Entry"),
                                      QStringLiteral("geDoctors"));
    l->addWidget(geDoctors->parentWidget(), 1);
    auto *row = new QHBoxLayout;
    row->addWidget(ui::make<QPushButton>(main, QStringLiteral("Command1"), QStringLiteral("&Medical Records Procedures")));
    row->addWidget(ui::make<QPushButton>(main, QStringLiteral("cmdServicesEntry"), QStringLiteral("Serv ices")));
    row->addWidget(ui::make<QPushButton>(main, QStringLiteral("cmdOrder"), QStringLiteral("Update Order")));
    auto *paid = frame(main, QStringLiteral("fraDocPaidBy"), QStringLiteral("Paid by:"));
    auto *pl = new QHBoxLayout(paid);
    boxes(paid, pl, "optDocPaidBy",
          {QStringLiteral("Member/Patient"), QStringLiteral("HMO"),
           QStringLiteral("(Others i.e., PCSO, Promissory note, etc.")});
    row->addWidget(paid, 1);
    l->addLayout(row);
    return page;
}

QWidget *ClaimEntryWindow::buildSpecialTab()
{
    auto *page = ui::make<QWidget>(nullptr, QStringLiteral("fraSpecial"));
    auto *g = new QGridLayout(page);

    auto *procedures = frame(page, QStringLiteral("fraProcedures"),
                             QStringLiteral(" For the ff. repetitive procedures, Check box that applies and enumerate "
                                            "the procedure/session dates [mm-dd-yyyy]"));
    auto *pl = new QGridLayout(procedures);
    const char *const procedureCaptions[] = {"Hemodialysis",          "Peritoneal Dialysis", "Radiotherapy (LINAC)",
                                             "Radiotherapy (COBALT)", "Blood Transfusion",   "Brachytherapy",
                                             "Chemotheraphy",         "Simple Debridement",  "Radiotherapy (IMRT)"};
    for (int i = 0; i < 9; ++i) {
        // Five procedures go in each column pair, the check box left and its dates right. Number
        // 7, "Simple Debridement", gives row 7 % 5 = 2 and column (7 / 5) * 2 = 2, so its dates go
        // in column 3. The check box and the dates share one number, which is what ties them
        // together.
        pl->addWidget(ui::make<QCheckBox>(procedures, nameOf("chkProcedure", i), QString::fromLatin1(procedureCaptions[i])),
                      i % 5, (i / 5) * 2);
        auto *dates = textBox(procedures, nameOf("txtProcedures", i));
        dates->setReadOnly(true);
        pl->addWidget(dates, i % 5, (i / 5) * 2 + 1);
    }
    g->addWidget(procedures, 0, 0, 1, 2);

    auto *animal = frame(page, QStringLiteral("fraAnimalBite"), QStringLiteral("For Animal Bite Package"));
    auto *al = new QFormLayout(animal);
    const char *const biteCaptions[] = {"Day 0 ARV", "Day 3 ARV", "Day 7 ARV", "RIG", "Others (Specify)"};
    for (int i = 0; i < 5; ++i)
        al->addRow(QString::fromLatin1(biteCaptions[i]), packagePicker(animal, nameOf("dpABPackage", i)));
    g->addWidget(animal, 1, 0);

    auto *hiv = frame(page, QStringLiteral("fraHIV"), QStringLiteral("For Outpatient HIV/AIDS Treatment Package"));
    auto *hl = new QFormLayout(hiv);
    hl->addRow(QStringLiteral("Laboratory No. :"), textBox(hiv, QStringLiteral("txtLaboratoryNumber")));
    g->addWidget(hiv, 2, 0);

    auto *essential = frame(page, QStringLiteral("fraEssentialNBCare"),
                            QStringLiteral("For Essential Newborn Care, (Check applicable boxes)"));
    auto *el = new QVBoxLayout(essential);
    boxes(essential, el, "chkEssentialNBCare",
          {QStringLiteral("Immediate drying of newborn"), QStringLiteral("Early skin-to-skin contact"),
           QStringLiteral("Timely cord clamping"), QStringLiteral("Eye prophylaxis"),
           QStringLiteral("Weighing of the newborn"), QStringLiteral("Vitamin K administration"),
           QStringLiteral("BCG vaccination"),
           QStringLiteral("Non-separation of mother/baby for early breastfeeding initiation"),
           QStringLiteral("Hepatitis B vaccination")});
    g->addWidget(essential, 3, 0, 2, 1);

    auto *cataract = frame(page, QStringLiteral("fraCataract"), QStringLiteral("Cataract Info"));
    auto *cl = new QFormLayout(cataract);
    cl->addRow(QStringLiteral("Cataract Pre-Auth No. : "), textBox(cataract, nameOf("txtCataract", 0)));
    cl->addRow(QStringLiteral("Left Eye IOL Sticker Number : "), textBox(cataract, nameOf("txtCataract", 1)));
    cl->addRow(QStringLiteral("Left Eye IOL Expiry Date : "), packagePicker(cataract, nameOf("dtpCataractExpiryDate", 0)));
    cl->addRow(QStringLiteral("Right Eye IOL Sticker Number : "), textBox(cataract, nameOf("txtCataract", 2)));
    cl->addRow(QStringLiteral("Right Eye IOL Expiry Date : "), packagePicker(cataract, nameOf("dtpCataractExpiryDate", 1)));
    g->addWidget(cataract, 1, 1, 2, 1);

    auto *mcp = frame(page, QStringLiteral("fraMCP"), QStringLiteral("For MCP Package "));
    auto *ml = new QFormLayout(mcp);
    // The captions count from 1 and the control names from 0: "1 : " stands beside
    // dpMCPPackage(0).
    for (int i = 0; i < 4; ++i)
        ml->addRow(QStringLiteral("%1 : ").arg(i + 1), packagePicker(mcp, nameOf("dpMCPPackage", i)));
    g->addWidget(mcp, 3, 1);

    auto *zBenefit = frame(page, QStringLiteral("fraZBenefit"), QStringLiteral("For Z-Benefit Package"));
    auto *zl = new QFormLayout(zBenefit);
    zl->addRow(QStringLiteral("Z-Benefit Package Code:"), textBox(zBenefit, QStringLiteral("txtZBenefit")));
    g->addWidget(zBenefit, 0, 2);

    auto *tbDots = frame(page, QStringLiteral("fraTBDots"), QStringLiteral("For TB DOTS Package"));
    auto *tl = new QGridLayout(tbDots);
    auto *phases = new QWidget(tbDots);
    // Neither phase is chosen to begin with, and ntpCardOpen() opens the card number only for
    // phase 0 or 1. That is why the box below starts disabled.
    options(phases, "optTBDots", {QStringLiteral("Intensive Phase"), QStringLiteral("Maintenance Phase")});
    tl->addWidget(phases, 0, 0, 1, 2);
    tl->addWidget(ui::make<QLabel>(tbDots, QStringLiteral("Label21"), QStringLiteral("NTP Card No. : ")), 1, 0);
    auto *ntp = textBox(tbDots, QStringLiteral("txtNTPCardNo"));
    ntp->setEnabled(false);
    tl->addWidget(ntp, 1, 1);
    g->addWidget(tbDots, 1, 2);

    auto *newborn = frame(page, QStringLiteral("fraNewbornCP"), QStringLiteral("For Newborn Care Package"));
    auto *nl = new QGridLayout(newborn);
    const char *const careCaptions[] = {"Essential Newborn Care", "Newborn Screening Test",
                                        "Newborn Hearing Screening Test"};
    // The place of each caption carries a rule: 0 drives the essential care boxes, 1 opens the
    // filter card number, and 2 opens the registry card number with the ear boxes. The two card
    // numbers start disabled, as nothing is checked yet.
    for (int i = 0; i < 3; ++i) {
        chkNewbornCP[static_cast<size_t>(i)] =
            ui::make<QCheckBox>(newborn, nameOf("chkNewbornCP", i), QString::fromLatin1(careCaptions[i]));
        nl->addWidget(chkNewbornCP[static_cast<size_t>(i)], i, 0, 1, 3);
    }
    auto *filter = textBox(newborn, QStringLiteral("txtFilterCardNo"));
    filter->setEnabled(false);
    nl->addWidget(new QLabel(QStringLiteral("FIlter Card No. : "), newborn), 3, 0);
    nl->addWidget(filter, 3, 1, 1, 2);
    txtNHSRegCardNo = textBox(newborn, QStringLiteral("txtNHSRegCardNo"));
    txtNHSRegCardNo->setEnabled(false);
    nl->addWidget(new QLabel(QStringLiteral("Registry Card No. : "), newborn), 4, 0);
    nl->addWidget(txtNHSRegCardNo, 4, 1, 1, 2);
    nl->addWidget(new QLabel(QStringLiteral("Right Ear"), newborn), 5, 1);
    nl->addWidget(new QLabel(QStringLiteral("Left Ear"), newborn), 5, 2);
    // Each pair is one result for the right and the left ear, and its place here also picks the
    // caption and the grid row, from 6 on. Both lists must stay in the same order.
    const std::pair<const char *, const char *> ears[] = {{"chkNHSTRightEarP", "chkNHSTLeftEarP"},
                                                          {"chkNHSTRightEarR", "chkNHSTLeftEarR"},
                                                          {"chkNHSTRightEarNP", "chkNHSTLeftEarNP"}};
    const char *const earCaptions[] = {"Pass", "Refer", "Not Performed"};
    for (int i = 0; i < 3; ++i) {
        nl->addWidget(ui::make<QCheckBox>(newborn, QString::fromLatin1(ears[i].first), QString::fromLatin1(earCaptions[i])),
                      6 + i, 1);
        nl->addWidget(ui::make<QCheckBox>(newborn, QString::fromLatin1(ears[i].second), QString::fromLatin1(earCaptions[i])),
                      6 + i, 2);
    }
    g->addWidget(newborn, 2, 2, 2, 1);

    auto *lmp = framed<ui::DatePicker>(page, QStringLiteral("fraLMP"),
                                       QStringLiteral("for LMP(Last Menstrual Period) Package"), QStringLiteral("dpLMP"));
    lmp->setValue(entry::SpecialConsiderations().dpLMP);
    g->addWidget(lmp->parentWidget(), 4, 2);
    return page;
}

QWidget *ClaimEntryWindow::buildConsentTab()
{
    auto *page = new QWidget;
    auto *pageLayout = new QVBoxLayout(page);
    auto *consent = frame(page, QStringLiteral("fraConsent"), QStringLiteral("Consent to Access Patients Record/s"));
    pageLayout->addWidget(consent);
    auto *g = new QGridLayout(consent);
    g->addWidget(new QLabel(QStringLiteral("Date Signed : "), consent), 0, 0);
    g->addWidget(picker(consent, QStringLiteral("dtpConsentDateSigned")), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Consent Signed By :"), consent), 1, 0);
    auto *signedBy = new QWidget(consent);
    const auto sb = options(signedBy, "OptConsentSB", {QStringLiteral("Patient"), QStringLiteral("Representative")});
    // As with optRel, the array must have room for both buttons, since the copy is not checked.
    std::copy(sb.begin(), sb.end(), OptConsentSB.begin());
    g->addWidget(signedBy, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Name of Authorized Representative:"), consent), 2, 0);
    txtConsentARName = textBox(consent, QStringLiteral("txtConsentARName"));
    g->addWidget(txtConsentARName, 2, 1);
    auto *thumb = frame(consent, QStringLiteral("fraThumbMark"), QStringLiteral("Thumbmark"));
    options(thumb, "optThumbMark", {QStringLiteral("Member/Patient"), QStringLiteral("Representative"), QStringLiteral("N/A")});
    g->addWidget(thumb, 3, 0, 1, 2);
    // In both of these frames the caption "Others" is the one the text box belongs to. It stands
    // at a different place in each, 1 here and 4 in the next, so a handler cannot use one number
    // for both.
    g->addWidget(specifiedOptions(consent, QStringLiteral("fraReasonForSigning"),
                                  QStringLiteral("Reason for signing on behalf of member/patient"), "optResonForSigning",
                                  {QStringLiteral("Patient is Incapacitated"), QStringLiteral("Others"),
                                   QStringLiteral("N/A")},
                                  QStringLiteral("txtReasonforSigning")),
                 4, 0, 1, 2);
    g->addWidget(specifiedOptions(consent, QStringLiteral("fraRepresentativeRel"),
                                  QStringLiteral("Relationship of the representative to the member/patient"),
                                  "optRepresentativeRel",
                                  {QStringLiteral("Spouse"), QStringLiteral("Child"), QStringLiteral("Parent"),
                                   QStringLiteral("Sibling"), QStringLiteral("Others"), QStringLiteral("N/A")},
                                  QStringLiteral("txtRelationshipDescription")),
                 5, 0, 1, 2);
    pageLayout->addStretch(1);
    return page;
}

void ClaimEntryWindow::buildBottomBar(QWidget *parent)
{
    auto *bar = new QHBoxLayout;
    // One set of boxes for each of the two case rates, built whether or not the column uses the
    // second.
    for (int i = 0; i < 2; ++i) {
        // value() gives an empty text when the rules hold fewer captions than two, where an index
        // past the end would not be allowed.
        auto *label = ui::make<QLabel>(parent, nameOf("lblCaseRate", i), rules_.caseRateCaptions.value(i));
        bar->addWidget(label);
        auto *id = ui::make<QComboBox>(parent, nameOf("cmbPackageID", i));
        id->setEditable(true);
        cmbpackage[static_cast<size_t>(i)] = ui::make<QComboBox>(parent, nameOf("cmbpackage", i));
        cmbpackage[static_cast<size_t>(i)]->setEditable(true);
        bar->addWidget(id);
        bar->addWidget(cmbpackage[static_cast<size_t>(i)], 1);
        for (const char *name : {"cmbTotalPF", "cmbTotalMedicare"}) {
            auto *amount = ui::make<QComboBox>(parent, nameOf(name, i));
            amount->setEditable(true);
            bar->addWidget(amount);
        }
    }
    // The cast relies on the constructor having installed a QVBoxLayout on the window, so this
    // must not run before that.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addLayout(bar);

    auto *buttons = new QHBoxLayout;
    lblStatus = ui::make<ui::Label>(parent, QStringLiteral("lblStatus"));
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(ui::make<QCheckBox>(parent, QStringLiteral("chkMaternity"), QStringLiteral("Maternity Care Package")));
    lblTrackingNumber = ui::make<QLabel>(parent, QStringLiteral("lblTrackingNumber"), QStringLiteral("Tracking Number"));
    lblTrackingNumber->hide();
    buttons->addWidget(lblTrackingNumber);
    cmdChkMDR = ui::make<QPushButton>(parent, QStringLiteral("cmdChkMDR"), QStringLiteral("E-Claims"));
    cmdChkMDR->setToolTip(QStringLiteral("Check MDR and Generate Tracking No."));
    // Hidden at first, like the tracking label; the "switches" opening step decides whether either
    // is shown.
    cmdChkMDR->hide();
    cmdSave = ui::make<QPushButton>(parent, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdSave->setToolTip(QStringLiteral("Save Entries"));
    cmdPrintClaim = ui::make<QPushButton>(parent, QStringLiteral("cmdPrintClaim"), QStringLiteral("&Print Form 2"));
    cmdPrintClaim->setToolTip(QStringLiteral("Print Form II"));
    cmdCharges = ui::make<QPushButton>(parent, QStringLiteral("cmdCharges"), QStringLiteral("Print &Charges"));
    cmdCharges->setToolTip(QStringLiteral("Statement of Accounts"));
    cmdCancel = ui::make<QPushButton>(parent, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    // Their order here is the order on the screen. buildDirectFilingFrames() later puts its own
    // button in right after cmdPrintClaim.
    for (QPushButton *b : {cmdChkMDR, cmdSave, cmdPrintClaim, cmdCharges, cmdCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
}

void ClaimEntryWindow::buildHiddenFrames()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    fraPrint = frame(this, QStringLiteral("fraPrint"), QStringLiteral("Print Option"));
    auto *p = new QHBoxLayout(fraPrint);
    auto *kind = new QWidget(fraPrint);
    const auto printKinds = options(kind, "OptPrint", {QStringLiteral("Pre-printed"), QStringLiteral("Printed")});
    // These defaults stand until something changes them: "Printed", layout #1, the doctor hidden
    // and the tracking number on. Several of the controls are hidden again during opening, and
    // hiding them leaves their checks as they are.
    printKinds[1]->setChecked(true);
    p->addWidget(kind);
    auto *layouts = new QWidget(fraPrint);
    const auto hemo = options(layouts, "optHemo", {QStringLiteral("#1"), QStringLiteral("#2"), QStringLiteral("#3")});
    std::copy(hemo.begin(), hemo.end(), optHemo.begin());
    optHemo[0]->setChecked(true);
    p->addWidget(layouts);
    chkHideDoctor = ui::make<QCheckBox>(fraPrint, QStringLiteral("chkHideDoctor"), QStringLiteral("Hide Doctor"));
    chkHideDoctor->setChecked(true);
    p->addWidget(chkHideDoctor);
    chkprintTrackingNumberForm2 =
        ui::make<QCheckBox>(fraPrint, QStringLiteral("chkprintTrackingNumberForm2"), QStringLiteral("w/ Tracking Number"));
    chkprintTrackingNumberForm2->setChecked(true);
    p->addWidget(chkprintTrackingNumberForm2);
    cmdPrint = ui::make<QPushButton>(fraPrint, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    Command3 = ui::make<QPushButton>(fraPrint, QStringLiteral("Command3"), QStringLiteral("&Cancel"));
    p->addWidget(cmdPrint);
    p->addWidget(Command3);
    fraPrint->hide();
    layout->addWidget(fraPrint);

    ZORB[0] = frame(this, nameOf("ZORB", 0), QString());
    options(ZORB[0], "optPS", {QStringLiteral("PAY"), QStringLiteral("SERVICE")});
    ZORB[0]->hide();
    layout->addWidget(ZORB[0]);

    // Over the window, out of its layout.
    fraWait = frame(this, QStringLiteral("fraWait"), QString());
    auto *w = new QVBoxLayout(fraWait);
    // The frame is in no layout, so its place and size come from setGeometry() in the "frame"
    // opening step, and it does not push other controls aside when shown.
    w->addWidget(new QLabel(QStringLiteral("Please Wait... Connecting to internet database."), fraWait));
    fraWait->hide();
}

void ClaimEntryWindow::layOutDoctorsGrid()
{
    applyLayout(geDoctors, DoctorsGrid_Init(kDoctorsGridWidth, globals().settings.IsAllowShowPerformedDate, rules_));
}

void ClaimEntryWindow::applyLayout(ui::GridEntry *grid, const GridLayout &l)
{
    // The size comes first, because the widths, locks and captions below address rows and columns
    // that have to exist. Each loop runs over its own list, so a layout may describe fewer columns
    // than the grid has and the rest stay as they were.
    grid->setRows(l.rows);
    grid->setCols(l.cols);
    grid->setFixedRows(l.fixedRows);
    grid->setFixedCols(l.fixedCols);
    grid->setFormatString(l.formatString);
    for (size_t c = 0; c < l.colWidths.size(); ++c)
        grid->setColWidth(static_cast<int>(c), l.colWidths[c]);
    for (size_t c = 0; c < l.colMaxLength.size(); ++c)
        grid->setColMaxLength(static_cast<int>(c), l.colMaxLength[c]);
    // Type 0 means that the layout asks for nothing special, and the column keeps the type it has.
    for (size_t c = 0; c < l.colInputType.size(); ++c)
        if (l.colInputType[c] != 0)
            grid->setColInputType(static_cast<int>(c), l.colInputType[c]);
    for (size_t c = 0; c < l.colLocked.size(); ++c)
        grid->setColLocked(static_cast<int>(c), l.colLocked[c]);
    // Rows are only locked here, not unlocked. A window that wants one of them open, such as
    // frmDirect for row 1 of the charges, has to unlock it after this call.
    for (int r : l.lockedRows)
        grid->setRowLocked(r, true);
    if (l.lookupColumn >= 0)
        grid->setColStyle(l.lookupColumn, ui::GridEntry::Lookup);
    // Caption r goes to row r + 1, as row 0 holds the headings.
    for (int r = 0; r < l.rowCaptions.size(); ++r)
        grid->setTextMatrix(r + 1, 0, l.rowCaptions[r]);
}

// ---------------------------------------------------------------------------
// The form's values and the controls

QString ClaimEntryWindow::IdNum() const
{
    // The window keeps no copy of the key. Whatever changes the global ID while the window is open
    // changes the claim it loads and saves, so code that needs one key throughout should hold it
    // in a local, as cmdPrint_Click() does.
    return globals().gIDNum;
}

void ClaimEntryWindow::setIdNum(const QString &idNum)
{
    globals().gIDNum = idNum;
}

EntryForm ClaimEntryWindow::readForm() const
{
    EntryForm f;
    const Controls controls(controlsByName_);
    forEachField(f, Reader{controls});
    // These three values have no control of their own. They are carried in the window's members,
    // and writeChanges() stores them back there.
    f.blnICDFromText = blnICDFromText_;
    f.claim.employerShown = employerShown_;
    f.claim.memberShown = memberShown_;
    return f;
}

void ClaimEntryWindow::writeChanges(const EntryForm &before, EntryForm &after)
{
    Collector collector;
    // The cast is needed because forEachField() takes a form it may change. The collector's
    // references are used by the writer below, so the form given as before has to stay alive until
    // the writing is done.
    forEachField(const_cast<EntryForm &>(before), collector);
    const Controls controls(controlsByName_);
    Writer writer{controls, collector.refs};
    // The earlier value is kept and put back, instead of setting false at the end. When one write
    // sets off another, the inner one then leaves the flag set for the outer one, which is still
    // running. The catch does the same, so a failure does not leave the window marked as writing.
    const bool wasWriting = writingForm_;
    writingForm_ = true;
    try {
        forEachField(after, writer);
    } catch (...) {
        writingForm_ = wasWriting;
        throw;
    }
    writingForm_ = wasWriting;
    // Taken over only when all the controls have been written; after a failure the window keeps
    // the values it had.
    blnICDFromText_ = after.blnICDFromText;
    employerShown_ = after.claim.employerShown;
    memberShown_ = after.claim.memberShown;
}

void ClaimEntryWindow::step(const std::function<void(EntryForm &)> &body)
{
    // The body works on a copy. When it throws, writeChanges() is not reached and the controls
    // stay as they were, so a step that fails while loading leaves no half-filled form behind.
    const EntryForm before = readForm();
    EntryForm after = before;
    body(after);
    writeChanges(before, after);
}

// ---------------------------------------------------------------------------
// Opening

void ClaimEntryWindow::formLoad()
{
    Globals &g = globals();
    // Checked before the window's state is touched, as LoadInfo() and the save contexts use these
    // components through their pointers without asking again.
    if (!g.gClaim || !g.gPatient || !g.gDoctor || !g.gMembershipType)
        throw db::DbError(QStringLiteral("The claim, patient, doctor and membership type components are not "
                                         "connected."));
    // Before anything is read: a save of another window from here on
    // refuses this one's, and so does the computation's where the clerk
    // changes what it saves too.
    opened_.reset();
    // Cleared because the same window may be loaded again for another claim. LoadInfo() sets
    // computedCharges_ anew, but a variant that skips it for a new claim depends on this false.
    computedCharges_ = false;
    employerShown_ = {};
    memberShown_.clear();
    // So is a save of the rows its save writes besides the claim form's
    // own: the member's, which Claim Form 1 writes too, and the claim's,
    // which anything else may change.
    mark_ = openingMark(saveContextFor(IdNum()), IdNum());
    // The admitting type its Update writes, which no save of the window
    // writes: measured apart, against the type the window shows.
    typeMark_ = shows(rules_, QStringLiteral("Frame1")) ? admittingTypeMark(g.db(), IdNum()) : RecordMark();
    // Read before the steps that fill the form. A save by someone else during the opening then
    // raises the stored count above this one, instead of being counted in with it.
    formSaves_ = claimFormSaves(g.db(), IdNum()).saves;
    const SaveMark computation = computationSaves(g.db(), IdNum());
    // The map only says what each step does; openingOrder says which run and in what order. A step
    // that is in the map but not in the order is not run, while a name in the order without a step
    // stops the opening.
    const auto steps = openingSteps();
    for (const QString &name : rules_.openingOrder) {
        const auto it = steps.find(name);
        if (it == steps.end())
            throw db::DbError(QStringLiteral("The entry window has no opening step \"%1\".").arg(name));
        it->second();
    }
    const EntryForm shown = readForm();
    // Set last, from the form as the steps left it, but with the computation's mark taken before
    // them. It stays empty when a step throws.
    opened_ = OpenedParts{computedParts(shown), computation, computedCharges_, shown.claim.txtMemNumber};
}

std::map<QString, std::function<void()>> ClaimEntryWindow::openingSteps()
{
    Globals &g = globals();
    const QString key = IdNum();
    const QString trimmed = key.trimmed();
    // Worked out once, while the map is made, and copied into the steps that need it. The steps
    // themselves run later: what an earlier step loads, such as the member number, has to be read
    // from the form or the controls inside the step.
    const OpeningSwitches switches =
        openingSwitches({key, g.gSiteCode, g.ActivatePhase1_2, g.settings.isAllowCashMeds});
    std::map<QString, std::function<void()>> steps;

    steps[QStringLiteral("switches")] = [=, this] {
        if (globals().ActivatePhase1_2) {
            chkprintTrackingNumberForm2->setChecked(switches.trackingNumberChecked);
            chkprintTrackingNumberForm2->setEnabled(switches.trackingNumberEnabled);
            cmdPrintClaim->setVisible(switches.cmdPrintClaimVisible);
            cmdChkMDR->setVisible(switches.cmdChkMDRVisible);
            lblTrackingNumber->setVisible(switches.lblTrackingNumberVisible);
        }
        // Hidden whatever the phase says, since this stands outside the condition. A tracking box
        // checked above is therefore set but not shown.
        for (QRadioButton *o : optHemo)
            o->hide();
        chkHideDoctor->hide();
        chkprintTrackingNumberForm2->hide();
    };
    steps[QStringLiteral("claimUser")] = [&db = g.db(), key] { mdlMembers::GetClaimUserID(db, key); };
    steps[QStringLiteral("workRows")] = [&db = g.db(), key] { prepareWorkRows(db, key); };
    steps[QStringLiteral("caseRateCodes")] = [&db = g.db(), key, this] {
        step([&](EntryForm &f) { GetICDRVSInfo(db, key, f.txtICDFirst, f.txtICDSecond); });
    };
    steps[QStringLiteral("frame")] = [this] {
        // Centred at the top once it has its size.
        ui::placeTopCentre(*this);
        fraWait->setGeometry(ui::twipsToPixels(2730), ui::twipsToPixels(2940), ui::twipsToPixels(5000),
                             ui::twipsToPixels(900));
        isEmployerFocus_ = false;
        isEmployerNameFocus_ = false;
        blnICDFromText_ = false;
        // Makes the first tab event pass without moving the focus. The flags around it are reset
        // for the same reason as in formLoad(): the window may be opened again, and isSaved_ left
        // true would let the next claim close without a question.
        isFirstTabEvent_ = true;
        lblStatus->setText(QString());
        isSaved_ = false;
    };
    steps[QStringLiteral("grids")] = [key, this] {
        applyLayout(geDx, diagnosisGridLayout(rules_, kDiagnosisGridWidth));
        // Empties the current row from column 1 on; column 0 keeps what the layout put there.
        for (int c = 1; c < geDx->cols(); ++c)
            geDx->setTextMatrix(geDx->row(), c, QString());
        // The columns and headings are set before the layout is asked for, because
        // chargesGridLayout() is given the width that column 1 has at that moment.
        geCharges->setCols(4);
        geCharges->setFormatString(QStringLiteral("<Category |>Actual Charges|>Hospital Claim|>Patient Claim"));
        applyLayout(geCharges, chargesGridLayout(kChargesGridWidth, geCharges->colWidth(1), key));
        layOutDoctorsGrid();
    };
    steps[QStringLiteral("memberTypes")] = [&g = globals(), this] {
        step([&](EntryForm &f) { LoadMemberInfo(f.claim.cmbType, *g.gMembershipType); });
    };
    steps[QStringLiteral("medicalRecords")] = [&db = g.db(), key, this] { cmdMedDiag->setEnabled(GetDiagnosis(db, key)); };
    steps[QStringLiteral("packages")] = [&db = g.db(), trimmed, this] {
        // A case rate stored under an ID that names no package is not shown
        // empty without a word.
        QStringList unshown;
        const auto tell = [&](const QString &packageId, int k) {
            if (const auto text = unshownPackage(db, packageId, rules_.caseRateCaptions.value(k, QStringLiteral("package"))))
                unshown << *text;
        };
        step([&](EntryForm &f) {
            const QString first = QString::number(mdlMembers::GetPackageID(db, trimmed));
            // The list is filled before the stored package is looked up, for each case rate in
            // turn. When the rules name fewer than two case rates the step ends early, and the
            // second set of boxes is left alone.
            LoadFirstPackageList(db, f.packages[0], rules_);
            LoadFirstPackageInfo(db, first, f.packages[0], rules_);
            tell(first, 0);
            if (rules_.caseRateCaptions.size() < 2)
                return;
            const QString second = QString::number(mdlMembers::GetSecondaryPackageID(db, trimmed));
            LoadSecondPackageList(db, f.packages[1], rules_);
            LoadSecondPackageInfo(db, second, f.packages[1], rules_);
            tell(second, 1);
        });
        // Shown after the step has ended, so the boxes already hold their values when the first
        // message opens and no message box interrupts the writing of the form.
        for (const QString &text : unshown)
            ui::msgBox(text, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
    };
    steps[QStringLiteral("claim")] = [this] { step([&](EntryForm &f) { LoadInfo(f); }); };
    steps[QStringLiteral("packageClick")] = [this] { cmbpackage_Click(0); };
    steps[QStringLiteral("memberDetails")] = [&db = g.db(), this] {
        step([&](EntryForm &f) { entry::LoadMemberDetails(db, f); });
    };
    // The member's sex as stored, none where none is.
    steps[QStringLiteral("memberSex")] = [&db = g.db(), this] {
        step([&](EntryForm &f) { f.optPat = memberSexOption(storedMemberSex(db, f.claim.txtMemNumber)); });
    };
    // The stored mark, shown without its handler: opening writes nothing.
    steps[QStringLiteral("filed")] = [&db = g.db(), key, this] { filed_.show(modTemp::IsFiled(db, key)); };
    steps[QStringLiteral("footer")] = [&db = g.db(), key, this] {
        step([&](EntryForm &f) { f.txtFooter = GetFooterRemarks(db, key); });
    };
    steps[QStringLiteral("memberType")] = [&db = g.db(), &g = globals(), key, this] {
        step([&](EntryForm &f) { LoadMemberType(db, key, f.claim.cmbType, *g.gMembershipType); });
    };
    steps[QStringLiteral("admittingType")] = [&db = g.db(), key, this] {
        step([&](EntryForm &f) { f.admittingType = LoadAdmMedicareType(db, key); });
    };
    steps[QStringLiteral("patientBirthday")] = [&db = g.db(), this] {
        step([&](EntryForm &f) { LoadPatientBirthday(db, f.claim.txtPatInfo[0], f.dpbdate5); });
    };
    steps[QStringLiteral("relationship")] = [this] {
        // With no member number the whole relationship row is opened. With one, the buttons are
        // left as they are, so this step has to follow the one that loads the number.
        if (txtMemNumber->text().isEmpty())
            for (QRadioButton *o : optRel)
                o->setEnabled(true);
    };
    // The PBEF answer is read after the special considerations, at one site
    // also before them.
    const auto pbef = [&db = g.db(), &g = globals(), key, this](bool before) {
        // Reads the admission date from the picker when the step runs and not when the map is
        // made, so the claim has to be loaded by then. The same function serves both places in the
        // order; the site and the date decide which of them loads.
        const PbefLoads loads = pbefLoads(g.gSiteCode, dtpAdm->dateTime(), g.settings.IsPBEFImplementationdate);
        if (before ? loads.before : loads.after)
            step([&](EntryForm &f) { LoadPBEFnfo(db, key, f.pbef); });
    };
    steps[QStringLiteral("pbefBefore")] = [pbef] { pbef(true); };
    steps[QStringLiteral("pbefAfter")] = [pbef] { pbef(false); };
    steps[QStringLiteral("confinementInfo")] = [&db = g.db(), key, this] {
        step([&](EntryForm &f) { LoadConfinementInfo(db, key, f.special); });
    };
    steps[QStringLiteral("firstTab")] = [this] { stMed->setCurrentIndex(0); };
    steps[QStringLiteral("cashMeds")] = [switches, this] {
        if (switches.chkCashMedsVisible)
            return;
        chkCashMeds->hide();
        // Only the height changes; each option keeps its own left edge. With "Cash Meds." hidden
        // the pair moves up into the room it leaves.
        optPTBNo->move(optPTBNo->x(), ui::twipsToPixels(switches.ptbOptionsTop));
        optPTBYes->move(optPTBYes->x(), ui::twipsToPixels(switches.ptbOptionsTop));
    };
    steps[QStringLiteral("sites")] = [&db = g.db(), switches, trimmed, this] {
        if (switches.fraTransVisible) {
            step([&](EntryForm &f) {
                Medic_GetTransmittalCategory(db, trimmed, f.claim.cmbType.text.trimmed(), f.transmittal);
            });
            fraTrans->show();
        }
        // The rules win over the switch: a frame listed among the hidden controls stays hidden
        // even where the pay frames are to be shown. Without the test, this step would undo what
        // the constructor did.
        if (switches.payFramesVisible)
            for (QGroupBox *z : ZORB)
                if (!rules_.hiddenControls.contains(z->objectName()))
                    z->show();
    };
    steps[QStringLiteral("daysCheck")] = [this] { CheckConfinementDays(); };
    steps[QStringLiteral("dischargePickers")] = [switches, this] {
        dtpDcr->setEnabled(switches.dischargePickersEnabled);
        dpDcrTime->setEnabled(switches.dischargePickersEnabled);
    };
    steps[QStringLiteral("newbornHearing")] = [this] {
        // The loaded check boxes do not run the clerk's click handlers here, so the state that
        // hangs on this box is set directly. The registry number is emptied and locked when
        // hearing screening is not checked, and the six ear boxes are locked with it.
        const bool hearing = chkNewbornCP[2]->isChecked();
        if (!hearing)
            txtNHSRegCardNo->clear();
        txtNHSRegCardNo->setEnabled(hearing);
        for (const char *ear : {"chkNHSTRightEarP", "chkNHSTRightEarR", "chkNHSTLeftEarP", "chkNHSTLeftEarR",
                                "chkNHSTRightEarNP", "chkNHSTLeftEarNP"})
            findChild<QCheckBox *>(QLatin1String(ear))->setEnabled(hearing);
    };
    steps[QStringLiteral("consentControls")] = [this] {
        txtConsentARName->setEnabled(false);
        for (QRadioButton *o : OptConsentSB)
            o->setEnabled(false);
    };
    // A patient number that cannot be read is told; the consent date set
    // before it stays and the opening goes on.
    steps[QStringLiteral("patientPin")] = [&db = g.db(), &g = globals(), this] {
        QString pinFailure;
        // The failure is caught inside the step so that the values set before it still reach the
        // controls. Its text is carried out and shown only afterwards.
        step([&](EntryForm &f) {
            try {
                LoadPatientPIN(db, f.claim.txtPatInfo[1], f.claim.txtPatInfo[10], f.consent.dtpConsentDateSigned,
                               g.gServerDate());
            } catch (const db::DbError &e) {
                pinFailure = e.message();
            }
        });
        if (!pinFailure.isEmpty())
            ui::msgBox(pinFailure, ui::Buttons::OK | ui::Icon::Critical);
    };
    steps[QStringLiteral("consent")] = [&db = g.db(), &g = globals(), key, this] {
        step([&](EntryForm &f) { LoadConsentInfo(db, key, f.consent, g.gServerDate()); });
    };
    return steps;
}

void ClaimEntryWindow::LoadInfo(EntryForm &f)
{
    Globals &g = globals();
    // The context is filled by position, so its order must follow the struct's. The component
    // pointers are dereferenced here, which formLoad() has made sure is possible.
    const LoadContext context{g.db(),
                              rules_,
                              *g.gClaim,
                              *g.gPatient,
                              *g.gDoctor,
                              IdNum(),
                              g.gSiteCode,
                              g.settings.IsAllowEditPatientDays,
                              g.settings.isAllowCashMeds,
                              g.gServerDate()};
    entry::LoadInfo(context, f);
    // formLoad() copies this into opened_ once the steps are through, so it has to be settled
    // during the "claim" step.
    computedCharges_ = showsComputedCharges(context);
}

// ---------------------------------------------------------------------------
// The tab strip, the days check and closing

void ClaimEntryWindow::stMed_Click()
{
    const int tab = stMed->currentIndex();
    // The content of the current tab is enabled and that of the other three disabled. On a tab
    // past the fourth no i matches, so all four are disabled.
    for (int i = 0; i < 4; ++i)
        frmMain[static_cast<size_t>(i)]->setEnabled(i == tab);
    // The tab click and the tab bar's focus share one flag, and whichever comes first uses it up.
    // The enabling above is done in either case; only the move of the focus is left out.
    if (isFirstTabEvent_) {
        isFirstTabEvent_ = false;
        return;
    }
    moveFocusToTab(tab);
}

void ClaimEntryWindow::stMed_GotFocus()
{
    if (isFirstTabEvent_) {
        isFirstTabEvent_ = false;
        return;
    }
    moveFocusToTab(stMed->currentIndex());
}

void ClaimEntryWindow::moveFocusToTab(int tab)
{
    const QString name = tabFocusControl(tab);
    if (name.isEmpty())
        return;
    // The control may be missing or disabled in this column, and the focus then stays where it is.
    // This works only after the tab's content has been enabled, which stMed_Click() does before it
    // calls here.
    if (auto *w = findChild<QWidget *>(name); w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

void ClaimEntryWindow::txtDays_Change()
{
    const bool missing = daysMissing(txtDays->text());
    const QColor color = missing ? kRed : QColor(Qt::black);
    setForeColor(Frame3, color);
    setForeColor(findChild<QLabel *>(nameOf("lblPatInfo", 14)), color);
    // Can only turn the entry invalid. Typing a number again restores the colour but not the flag,
    // so a caller that wants a fresh answer must go through CheckConfinementDays(), which sets the
    // flag to true first.
    if (missing) {
        isEntryValid_ = false;
        strInvalidEntry_ = kInvalidDays;
    }
}

void ClaimEntryWindow::CheckConfinementDays()
{
    isEntryValid_ = true;
    txtDays_Change();
}

void ClaimEntryWindow::cmdCancel_Click()
{
    txtICDFirst->clear();
    txtICDSecond->clear();
    unload();
}

void ClaimEntryWindow::Command3_Click()
{
    fraPrint->hide();
}

void ClaimEntryWindow::queryUnload(bool &cancel)
{
    // isSaved_ also stands for "may close without asking": a failed opening sets it too. The codes
    // below are not cleared on this path, so cmdSave_Click() clears them itself before it unloads.
    if (isSaved_)
        return;
    if (ui::msgBox(rules_.closeQuestion, ui::Buttons::YesNo | ui::Icon::Question, rules_.closeTitle) !=
        ui::Answer::Yes) {
        cancel = true;
        return;
    }
    txtICDFirst->clear();
    txtICDSecond->clear();
}

// ---------------------------------------------------------------------------
// Save and print

void ClaimEntryWindow::refuse(const Refusal &r)
{
    // A refusal without a message shows nothing and only moves the focus. Of the two icon flags,
    // information is tested first and wins if both are set; with neither, the message has no icon
    // and no title.
    if (!r.message.isEmpty()) {
        // Only the box at fault is marked: no name marks none.
        if (auto *w = r.redControl.isEmpty() ? nullptr : findChild<QWidget *>(r.redControl))
            setForeColor(w, kRed);
        if (r.information)
            ui::msgBox(r.message, ui::Buttons::OK | ui::Icon::Information, r.title);
        else if (r.exclamation)
            ui::msgBox(r.message, ui::Buttons::OK | ui::Icon::Exclamation, r.title);
        else
            ui::msgBox(r.message, ui::Buttons::OK);
    }
    // Done after the message box has closed, so that the box does not take the focus back from the
    // field at fault.
    focusBox(r.focusControl);
}

void ClaimEntryWindow::focusBox(const QString &name)
{
    // Its tab comes to the front first (the others' boxes are closed), so
    // that what the clerk types next goes into the box at fault.
    if (!name.isEmpty())
        ui::focusInItsTab(findChild<QWidget *>(name));
}

namespace {

SaveContext saveContext(const EntryRules &rules, const QString &idNum, qint64 formSaves,
                        const std::optional<OpenedParts> &opened, const RecordMark &mark)
{
    Globals &g = globals();
    // Filled by position like LoadContext. With no user signed in the employee code is empty. The
    // last member is the address of the mark and not a copy, so the mark must outlive the context,
    // and a change made to it later shows through.
    return SaveContext{g.db(),
                       rules,
                       *g.gClaim,
                       *g.gDoctor,
                       idNum,
                       g.gSiteCode,
                       g.gUser ? g.gUser->employeecode : QString(),
                       QCoreApplication::applicationVersion(),
                       g.settings.isAllowCashMeds,
                       g.settings.IsAllowEditPatientDays,
                       g.settings.IsPBEFImplementationdate,
                       formSaves,
                       opened,
                       nullptr,
                       &mark};
}

// Runs writes in one transaction; when they fail nothing of them stays, and
// the failure is handed back, to be shown once the window no longer says it
// is saving.
std::exception_ptr inOneTransaction(const std::function<void(db::Database &)> &writes)
{
    db::Database &db = globals().db();
    // Null means success, which is why the callers can test the result like a flag. Only
    // exceptions derived from std::exception are turned into a result; others pass through, and
    // the transaction is still left without its commit.
    try {
        db::Transaction unit(db);
        writes(db);
        unit.commit();
        return nullptr;
    } catch (const std::exception &) {
        return std::current_exception();
    }
}

} // namespace

MemberNotes ClaimEntryWindow::lookupNotes()
{
    return memberNotes(mark_, globals().db(), rules_);
}

SaveContext ClaimEntryWindow::saveContextFor(const QString &idNum) const
{
    // Hands on the address of mark_ itself. After savedWith() has replaced mark_, a context made
    // earlier sees the new mark, while the count of saves in it is still the old one; that is why
    // the print makes a second context for its later writes.
    return saveContext(rules_, idNum, formSaves_, opened_, mark_);
}

void ClaimEntryWindow::savedWith(const SaveContext &context, const EntryForm &saved, RecordMark written,
                                 qint64 formSaves)
{
    // To be called only once the save is committed, as all the callers do. Called earlier, a save
    // that is then rolled back would leave the window believing that its values are stored.
    formSaves_ = formSaves;
    mark_ = std::move(written);
    // What the save wrote is what the window knows as stored from now on;
    // the computation's saves stay as the window found them on opening, as
    // it shows the computation's parts as they were then. The charges it
    // wrote are the claim form's own.
    if (opened_) {
        opened_->shown = computedParts(saved);
        opened_->computedCharges = false;
        opened_->memberNumber = saved.claim.txtMemNumber;
    }
    // The employer's name and address saved are the records' now.
    employerShown_ = {saved.claim.txtMember[5], saved.claim.txtMember[6]};
}

void ClaimEntryWindow::cmdSave_Click()
{
    Globals &g = globals();
    EntryForm f = readForm();
    // Comes before the approval, so that a supervisor is not called for an entry that would be
    // refused anyway. Each check down to memberReadyToSave() ends the method before anything is
    // written, and the window stays open with the clerk's entries.
    if (rules_.checksBeforeApproval)
        if (const auto r = entryRefusal(f, g.gSiteCode)) {
            refuse(*r);
            return;
        }
    if (rules_.supervisorApproval && !askSupervisorApproval(QStringLiteral("Save CF2")))
        return;
    if (rules_.daysChecked) {
        // Leaves its answer in isEntryValid_ and strInvalidEntry_, which the next line reads.
        // Without this call they could still hold the result of an earlier keystroke.
        CheckConfinementDays();
        if (const auto r = daysRefusal(isEntryValid_, strInvalidEntry_)) {
            refuse(*r);
            return;
        }
    }
    if (rules_.pbefAnswer)
        if (const auto r = pbefRefusal(f, g.gSiteCode, g.settings.IsPBEFImplementationdate, Operation::Save)) {
            refuse(*r);
            return;
        }
    // Last before anything is written, as Claim Form 1's save does it.
    if (!memberReadyToSave())
        return;
    // Read again because memberReadyToSave() may have changed the boxes since the first reading;
    // the form read at the top served only the checks.
    f = readForm();
    std::exception_ptr failed;
    {
        Busy busy(lblStatus, QStringLiteral("Saving Entries..."));
        const SaveContext context = saveContextFor(IdNum());
        RecordMark written;
        qint64 formSaves = 0;
        // The order inside counts: the mark and the number of saves are taken after SaveEntries(),
        // so they describe the rows as this save wrote them, and before the commit, while the rows
        // are still in this transaction's hands.
        failed = inOneTransaction([&](db::Database &db) {
            SaveEntries(context, f);
            written = markAfterSave(db);
            formSaves = claimFormSaves(db, context.idNum).saves;
        });
        // Nothing of the window's knowledge moves on after a failure, so a second try is measured
        // against the same marks as the first.
        if (!failed)
            savedWith(context, f, std::move(written), formSaves);
    }
    if (failed) {
        showFailure(failed);
        return;
    }
    // Set before unload(), which would otherwise ask the closing question.
    isSaved_ = true;
    txtICDFirst->clear();
    txtICDSecond->clear();
    unload();
}

void ClaimEntryWindow::cmdPrintClaim_Click()
{
    // Columns without print options go straight to the print with the choices as they stand.
    if (rules_.printOptionsShown)
        fraPrint->show();
    else
        cmdPrint_Click();
}

void ClaimEntryWindow::cmdPrint_Click()
{
    Globals &g = globals();
    if (rules_.supervisorApproval && !askSupervisorApproval(QStringLiteral("Print CF2")))
        return;
    if (!memberReadyToSave())
        return;
    // The values shown now are the ones written after the printer returns,
    // whatever becomes of the window meanwhile.
    const EntryForm shown = readForm();
    if (rules_.pbefAnswer)
        if (const auto r = pbefRefusal(shown, g.gSiteCode, g.settings.IsPBEFImplementationdate, Operation::Print)) {
            refuse(*r);
            return;
        }
    const QString key = IdNum();
    // Filled through the pointer in the context while the save runs, and read after it. Both are
    // locals of this method, so the pointer stays valid throughout.
    SaveMark computationFound;
    SaveContext context = saveContextFor(key);
    context.computationFound = &computationFound;
    // Hidden again however the print ends.
    struct HidePrintFrame {
        QGroupBox *frame;
        ~HidePrintFrame() { frame->hide(); }
    } hideFrame{fraPrint};
    // A failure is shown once the status no longer says the window is busy.
    std::optional<Busy> busy;
    busy.emplace(lblStatus, QStringLiteral("Saving Entries..."));
    const auto fail = [&busy](const std::exception_ptr &failure) {
        busy.reset();
        showFailure(failure);
    };

    // Two forms are kept on purpose. shown stays as the clerk had it and serves the print and the
    // writes after it; saved is handed to the save, which puts in what it really wrote or kept.
    EntryForm saved = shown;
    QString memberType;
    RecordMark written;
    RecordMark writtenAfter;
    qint64 formSaves = 0;
    if (const std::exception_ptr failed = inOneTransaction([&](db::Database &db) {
            memberType = SaveForPrint(context, saved);
            written = markAfterSave(db);
            // Two marks are taken in the one transaction: written becomes the window's own for its
            // next save, and writtenAfter is what the writes after the print are measured against.
            writtenAfter = afterPrintMark(context, shown);
            formSaves = claimFormSaves(db, context.idNum).saves;
        })) {
        fail(failed);
        return;
    }
    // The membership type the claim form holds now, the stored one where
    // the clerk left it.
    if (const qsizetype type = saved.claim.cmbType.list.indexOf(memberType.trimmed()); type >= 0)
        saved.claim.cmbType.choose(static_cast<int>(type));
    savedWith(context, saved, std::move(written), formSaves);
    // From here on the claim is stored, so closing asks nothing, even if the print below fails.
    isSaved_ = true;
    // The window shows what the save wrote or kept where it differs from the
    // screen: the computation's parts as the save found them.
    if (opened_)
        opened_->computation = computationFound;
    // The controls are read afresh and only the fields listed below are replaced. The rest is
    // equal in both forms and keeps what the window shows at this moment.
    const EntryForm before = readForm();
    EntryForm after = before;
    after.special.txtTotalDrugs = saved.special.txtTotalDrugs;
    after.special.txtTotalLab = saved.special.txtTotalLab;
    after.claim.geCharges = saved.claim.geCharges;
    after.packages = saved.packages;
    after.txtICDFirst = saved.txtICDFirst;
    after.txtICDSecond = saved.txtICDSecond;
    after.claim.cmbType = saved.claim.cmbType;
    writeChanges(before, after);

    // Asked before the print, acted on after it: the answer is kept here and handed to
    // WriteAfterPrint(). A failure of the question ends the print, but the save above is already
    // committed.
    bool markPrinted = false;
    try {
        if (asksUnprintedList(g.db(), g.gSiteCode, key))
            markPrinted = ui::msgBox(kUnprintedListQuestion, ui::Buttons::YesNo, QStringLiteral("OPTION")) ==
                          ui::Answer::Yes;
    } catch (const std::exception &) {
        fail(std::current_exception());
        return;
    }
    lblStatus->setText(QStringLiteral("Generating Form II..."));
    Form2Print print = form2Print(shown.print);
    if (rules_.printDoctorAndTrackingChoices)
        ui::saveSetting(QStringLiteral("QUELBY"), QStringLiteral("MEDICARE"), QStringLiteral("printTrackingNumberForm2"),
                        print.printTrackingNumber);
    else
        print.hideDoctor = false;
    // Set on the copy of the values just before it is handed over; from here on the printing takes
    // its choices from shown, not from the controls.
    print.values.window = this;
    try {
        nav::navigator().printClaimForm2(shown.claim.txtPatInfo[0], print.formType, print.hideDoctor, print.values);
    } catch (const std::exception &) {
        fail(std::current_exception());
        return;
    }
    // The writes after the print are measured against the rows they write
    // as the print's save left them; the print's save stands whatever
    // becomes of them, and the clerk is told what they did not write.
    SaveContext printed = saveContextFor(key);
    // The member number as the window showed it before Print was pressed:
    // the writes after the print tell the clerk's change of it as Save does.
    printed.opened = context.opened;
    // Filled inside the transaction and read after it. The first thing to test is the failure:
    // when the transaction failed, what these two hold was not stored and must not be used.
    AfterPrint done;
    std::optional<RecordMark> movedOn;
    const std::exception_ptr failed = inOneTransaction([&](db::Database &db) {
        done = WriteAfterPrint(printed, writtenAfter, shown, memberType, markPrinted);
        // The new mark is taken inside the transaction but goes into mark_ only after the commit.
        // Where it does not move on, the mark from the first save stays in force.
        if (done.markMovesOn)
            movedOn = markAfterSave(db);
    });
    busy.reset();
    if (failed) {
        // The stored exception is thrown again only to get at its object, which the message needs.
        // The method then ends with mark_ unchanged, and the first save stands.
        try {
            std::rethrow_exception(failed);
        } catch (const std::exception &e) {
            ui::msgBox(afterPrintNotWritten(rules_, markPrinted, &e), ui::Buttons::OK | ui::Icon::Exclamation,
                       QStringLiteral("MESSAGE"));
        }
        return;
    }
    if (movedOn)
        mark_ = std::move(*movedOn);
    // Here the transaction went through but the member's updates were left out. The clerk gets the
    // same kind of message, with a null in place of the failure.
    if (!done.memberUpdates)
        ui::msgBox(afterPrintNotWritten(rules_, markPrinted, nullptr), ui::Buttons::OK | ui::Icon::Exclamation,
                   QStringLiteral("MESSAGE"));
}

void ClaimEntryWindow::closeAfterFailedOpening()
{
    // There is nothing to lose in a window that did not open, and this keeps queryUnload() from
    // asking about it.
    isSaved_ = true;
    unload();
}

// ---------------------------------------------------------------------------

frmEntryACR::frmEntryACR() : ClaimEntryWindow(entry::EntryWindow::AllCaseRates) {}

frmEntry::frmEntry() : ClaimEntryWindow(entry::EntryWindow::NewSchedule) {}

frmOldEntry::frmOldEntry() : ClaimEntryWindow(entry::EntryWindow::OldSchedule) {}

namespace {

template <class Window>
void openOn(const QString &idNum)
{
    auto &window = ui::instance<Window>();
    // The key goes in before load(), because formLoad() and the opening steps take the claim from
    // it.
    window.setIdNum(idNum);
    try {
        // Throws when a component is missing or an opening step fails. The window is then closed
        // without having been shown; only a complete load reaches showModal().
        window.load();
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("ERROR : ") + failureText(e), ui::Buttons::OK | ui::Icon::Critical,
                   QStringLiteral("Message"));
        window.closeAfterFailedOpening();
        return;
    }
    ui::showModal(window);
}

} // namespace

void openEntry(entry::EntryWindow which, const QString &idNum)
{
    // Each variant has its own window class, which passes its rules to the shared base. There is
    // no default case, so a compiler can warn when a new EntryWindow value is added without a
    // window; at run time such a value opens nothing.
    switch (which) {
    case entry::EntryWindow::AllCaseRates:
        openOn<frmEntryACR>(idNum);
        return;
    case entry::EntryWindow::NewSchedule:
        openOn<frmEntry>(idNum);
        return;
    case entry::EntryWindow::DirectFiling:
        openOn<frmDirect>(idNum);
        return;
    case entry::EntryWindow::OldSchedule:
        openOn<frmOldEntry>(idNum);
        return;
    }
}

} // namespace cd
