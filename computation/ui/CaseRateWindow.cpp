/*
 * Shows a case-rate computation in a Qt window whose state and rules live in a CaseRateComputation
 * core. The constructor builds and connects the widgets; formLoad then creates the core, and until
 * it has run, act and refresh do nothing. An event normally goes through act, which copies the
 * grids into the core, runs the core's handler and calls refresh to write the core's state back to
 * the widgets. syncing_ stops signals raised by that writing from starting new actions, and depth_
 * tells a nested action from the outermost one. The methods at the end let the case-rate lookup
 * read and write the core, which must exist by then.
 */
#include "computation/ui/CaseRateWindow.h"

#include "coding/ui/LookUp.h"
#include "coding/ui/MedicalRecordsViewers.h"
#include "coding/ui/RvsPicker.h"
#include "common/Globals.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/Searcher.h"
#include "computation/ComputeGrid.h"
#include "computation/OldScheduleCeilings.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/StatusSink.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace cd {

using computation::CaseRateComputation;
using computation::CaseTypeOption;
using computation::CellGrid;
using computation::OperationOption;

namespace {

// The name matters as much as the caption: refresh switches frames on and off by looking them up
// under it.
QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    return ui::make<QGroupBox>(parent, name, caption);
}

// Editable, because showCombo and refresh write texts that need not be in the list, and Qt ignores
// setEditText on a combo box that is not editable.
QComboBox *combo(QWidget *parent, const QString &name, bool shown = true)
{
    auto *box = ui::make<QComboBox>(parent, name);
    box->setEditable(true);
    box->setVisible(shown);
    return box;
}

// The list and text of a combo box as the core holds them.
void showCombo(QComboBox *box, const computation::ComboText &combo)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    // The list is rebuilt only when it differs, so a refresh that changes nothing leaves the items
    // alone. That matters because refresh runs after each action.
    if (items != combo.list) {
        box->clear();
        ui::addItems(box, combo.list);
    }
    // The position goes first: choosing an item makes Qt put that item's text into the edit field,
    // which would overwrite a text set earlier. A position of -1 leaves no item chosen.
    box->setCurrentIndex(combo.position);
    box->setEditText(combo.text);
}

// Makes a radio button match the core. Turning one on lets Qt clear the others of its group;
// turning one off also works on the last one chosen, so a group for which the core holds no choice
// is shown with none.
void check(QRadioButton *option, bool on)
{
    if (on) {
        option->setChecked(true);
        return;
    }
    // A group with no option chosen: Qt keeps one chosen unless told not to.
    option->setAutoExclusive(false);
    option->setChecked(false);
    // Exclusive again, or the clerk's next click would leave two buttons of the group chosen.
    option->setAutoExclusive(true);
}

} // namespace

// The core is not created here but in formLoad. build must come before wire, which uses the widget
// members and looks buttons up by name.
CaseRateWindow::CaseRateWindow(computation::ComputationWindow which)
    : which_(which), rules_(computation::rulesOf(which))
{
    setObjectName(rules_.window);
    setWindowTitle(rules_.caption);
    build();
    wire();
}

CaseRateWindow::~CaseRateWindow() = default;

// Searches the window and the widgets nested in it, and gives null when no widget has the name;
// callers test for that, since not every window has every control.
QWidget *CaseRateWindow::named(const QString &name) const
{
    return findChild<QWidget *>(name);
}

// Creates the widgets once, as the rules of the window direct. A widget the rules leave out has no
// object behind its member, so later code either tests the pointer or repeats the same rule before
// using it. A new optional widget needs the same care in wire and refresh.
void CaseRateWindow::build()
{
    // A layout larger than a small screen scrolls; the row of check boxes
    // and days under the grids and the command buttons stay in view below
    // it, whatever notices the page shows: a page scrolled to its top would
    // cut that row at its edge.
    auto *layout = new QVBoxLayout(ui::scrollPage(this));
    // Holds what must stay outside the scrolled page: the check boxes, the command buttons and the
    // status line.
    auto *held = new QVBoxLayout;
    const QMargins margins = layout->contentsMargins();
    // The side margins are those of the page, so both parts line up; the top margin is 0 because
    // the page above already ends with its own.
    held->setContentsMargins(margins.left(), 0, margins.right(), margins.bottom());
    // The cast is unchecked: it relies on ui::scrollPage, called above, having given the window a
    // box layout. Appending to it puts the held part below the page.
    static_cast<QBoxLayout *>(this->layout())->addLayout(held);
    // The hidden Edit menu: its items carry the keys F1 to F4 of four
    // buttons, which the window's own keys act on.
    auto *menus = new QMenuBar(this);
    QMenu *mnuEdit = menus->addMenu(QStringLiteral("Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    const struct {
        const char *name;
        const char *caption;
        Qt::Key key;
    } editItems[] = {{"mnuSave", "Save", Qt::Key_F2},
                     {"mnuSlashing", "Slashing", Qt::Key_F4},
                     {"mnuExit", "Exit", Qt::Key_F3},
                     {"mnuPart34", "Part 3 and 4", Qt::Key_F1}};
    // The rules' list is the outer loop, so the items stand in the order the rules give and not in
    // that of the table. A name missing from the table adds no item.
    for (const QString &name : rules_.editItems)
        for (const auto &e : editItems) {
            if (name != QLatin1String(e.name))
                continue;
            QString caption = QString::fromLatin1(e.caption);
            if (rules_.editMenu && name == QLatin1String("mnuPart34"))
                caption = QStringLiteral("Part 3 And 4");
            QAction *a = mnuEdit->addAction(caption);
            a->setObjectName(name);
            // The key is copied into the lambda, because e refers to a local table that is gone
            // once build returns. The action itself gets no shortcut; wire sets up the keys
            // separately.
            if (rules_.editMenu)
                connect(a, &QAction::triggered, this, [this, key = e.key] { act([this, key] { core_->keyDown(key); }); });
        }
    layout->setMenuBar(menus);
    menus->hide();

    // The role menu of the doctors grid, shown only as its popup.
    mnuDoctors = new QMenu(QStringLiteral("Doctors"), this);
    mnuDoctors->setObjectName(QStringLiteral("mnuDoctors"));
    for (const computation::RoleItem &item : computation::roleItems(rules_.roleMenu)) {
        QAction *a = mnuDoctors->addAction(item.caption);
        // popUpRoles finds the tick and the visibility of each role under this object name, and
        // returns it as the clerk's choice.
        a->setObjectName(item.name);
        a->setCheckable(true);
    }

    // Patient banner and the old case-type inputs.
    auto *top = new QHBoxLayout;
    auto *frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("&Patient Information"));
    auto *banner = new QGridLayout(frame1);
    // The position in the captions is also the index into lblPatInfo, so the rules may not give
    // more captions than that array holds. Fewer are fine: refresh skips the labels that were not
    // made.
    for (int i = 0; i < rules_.banner.captions.size(); ++i) {
        banner->addWidget(ui::make<QLabel>(frame1, ui::arrayName(QStringLiteral("Label1"), i), rules_.banner.captions[i]), i, 0);
        // ui::arrayName builds names of the form lblCase(0). markPackageKind and
        // setSecondLookupEnabled spell such names out, so they depend on this form.
        lblPatInfo[static_cast<size_t>(i)] = ui::make<QLabel>(frame1, ui::arrayName(QStringLiteral("lblPatInfo"), i));
        banner->addWidget(lblPatInfo[static_cast<size_t>(i)], i, 1);
    }
    top->addWidget(frame1, 2);

    auto *inputs = new QVBoxLayout;
    auto *caseType = frame(this, ui::arrayName(QStringLiteral("fraCompute"), 0), rules_.caseTypeCaption);
    auto *caseTypes = new QHBoxLayout(caseType);
    // Qt treats radio buttons with the same parent as one exclusive group. Each group therefore
    // needs a frame of its own as parent, not just a layout of its own.
    optOrdinary = ui::make<QRadioButton>(caseType, QStringLiteral("optOrdinary"), QStringLiteral("A"));
    optIntensive = ui::make<QRadioButton>(caseType, QStringLiteral("optIntensive"), QStringLiteral("B"));
    optCatastrophic = ui::make<QRadioButton>(caseType, QStringLiteral("optCatastrophic"), QStringLiteral("C"));
    optD = ui::make<QRadioButton>(caseType, QStringLiteral("optD"), QStringLiteral("D"));
    for (QRadioButton *o : {optOrdinary, optIntensive, optCatastrophic, optD})
        caseTypes->addWidget(o);
    inputs->addWidget(caseType);
    // With a limit of 0 there is no confinement frame and txtDays is not made; wire and refresh
    // test the pointer for that reason.
    if (rules_.daysShownAtMost > 0) {
        auto *confinement = frame(this, ui::arrayName(QStringLiteral("fraCompute"), 1), QStringLiteral("Confinement"));
        auto *days = new QHBoxLayout(confinement);
        txtDays = ui::make<QLineEdit>(confinement, QStringLiteral("txtDays"), QStringLiteral("1"));
        auto *upDown = ui::make<QWidget>(confinement, QStringLiteral("UpDown"));
        auto *arrows = new QVBoxLayout(upDown);
        arrows->setContentsMargins(0, 0, 0, 0);
        arrows->setSpacing(0);
        // A tool button, not a push button: wire looks buttons up as QAbstractButton so that it
        // finds the two arrows as well.
        cmdUp = ui::make<QToolButton>(upDown, QStringLiteral("UpDown_Up"));
        cmdUp->setArrowType(Qt::UpArrow);
        cmdDown = ui::make<QToolButton>(upDown, QStringLiteral("UpDown_Down"));
        cmdDown->setArrowType(Qt::DownArrow);
        arrows->addWidget(cmdUp);
        arrows->addWidget(cmdDown);
        days->addWidget(txtDays);
        days->addWidget(upDown);
        days->addWidget(ui::make<QLabel>(confinement, QStringLiteral("lblDays"), QStringLiteral("days")));
        inputs->addWidget(confinement);
    }
    auto *type = frame(this, ui::arrayName(QStringLiteral("fraCompute"), 2), QStringLiteral("Ty&pe"));
    auto *typeLayout = new QHBoxLayout(type);
    cmbType = ui::make<QComboBox>(type, QStringLiteral("cmbType"));
    typeLayout->addWidget(cmbType);
    inputs->addWidget(type);
    // An empty frame under the name fraCompute(3). Where there are more than two cataract options,
    // that name belongs to the frame of the second pair instead, so a lookup by name meets one
    // frame in either case.
    if (rules_.cataractOptions <= 2)
        inputs->addWidget(frame(this, ui::arrayName(QStringLiteral("fraCompute"), 3), QString()));
    // The name of this frame comes from the rules, as do those of the processing and HBPS frames,
    // so code that looks for them must ask the rules and not spell the name out.
    auto *manual = frame(this, rules_.manualFrame, QString());
    auto *manualLayout = new QHBoxLayout(manual);
    manualLayout->addWidget(ui::make<QPushButton>(manual, QStringLiteral("cmdManual"), QStringLiteral("Manual &Allocation")));
    inputs->addWidget(manual);
    top->addLayout(inputs, 1);

    auto *options = new QVBoxLayout;
    auto *hosp = frame(this, QStringLiteral("Frame4"), QStringLiteral("Hosp Claim"));
    auto *hospLayout = new QHBoxLayout(hosp);
    // The index is the value the core works with: 0 is No and 1 is Yes. The first cataract pair
    // runs the other way, 0 for Yes and 1 for No, so the two cannot share code that assumes an
    // order.
    optPTB[0] = ui::make<QRadioButton>(hosp, ui::arrayName(QStringLiteral("optPTB"), 0), QStringLiteral("No"));
    optPTB[1] = ui::make<QRadioButton>(hosp, ui::arrayName(QStringLiteral("optPTB"), 1), QStringLiteral("Yes"));
    hospLayout->addWidget(optPTB[0]);
    hospLayout->addWidget(optPTB[1]);
    options->addWidget(hosp);
    if (rules_.operationOptions) {
        auto *operation = frame(this, QStringLiteral("fraOperation"), QStringLiteral("Operation"));
        auto *opLayout = new QHBoxLayout(operation);
        optMinor = ui::make<QRadioButton>(operation, QStringLiteral("optMinor"), QStringLiteral("Minor"));
        optMedium = ui::make<QRadioButton>(operation, QStringLiteral("optMedium"), QStringLiteral("Medium"));
        optMajor = ui::make<QRadioButton>(operation, QStringLiteral("optMajor"), QStringLiteral("Major"));
        for (QRadioButton *o : {optMinor, optMedium, optMajor})
            opLayout->addWidget(o);
        options->addWidget(operation);
    }
    auto *processing = frame(this, rules_.processingFrame, QStringLiteral("Processing"));
    auto *procLayout = new QHBoxLayout(processing);
    // value gives an empty caption instead of failing when the rules list fewer than two.
    optFP = ui::make<QRadioButton>(processing, QStringLiteral("optFP"), rules_.processingCaptions.value(0));
    optFP->setToolTip(QStringLiteral("For Processing only"));
    optMR = ui::make<QRadioButton>(processing, QStringLiteral("optMR"), rules_.processingCaptions.value(1));
    optMR->setToolTip(QStringLiteral("Medicare Receivable"));
    procLayout->addWidget(optFP);
    procLayout->addWidget(optMR);
    options->addWidget(processing);
    top->addLayout(options, 1);
    layout->addLayout(top);

    // The two case-rate rows.
    auto *caseRate = frame(this, ui::arrayName(QStringLiteral("fraCompute"), 5), QStringLiteral("Case Rate"));
    auto *rowsLayout = new QGridLayout(caseRate);
    const char *rowCaptions[] = {"First : ", "Second : "};
    const char *rowNames[] = {"lblfirstCR", "lblSecCR"};
    const char *boxCaptions[] = {"1st Case Rate : ", "2nd Case Rate : "};
    for (int k = 0; k < 2; ++k) {
        const auto i = static_cast<size_t>(k);
        rowsLayout->addWidget(ui::make<QLabel>(caseRate, QString::fromLatin1(rowNames[k]), QString::fromLatin1(rowCaptions[k])),
                              k, 0);
        lblCaseRates[i] = ui::make<QLabel>(caseRate, ui::arrayName(QStringLiteral("lblCaseRates"), k), QStringLiteral("NONE"));
        // Beside the case rate, the code a save stores with it.
        txtICDRVS[i] = ui::make<QLineEdit>(caseRate, ui::arrayName(QStringLiteral("txtICDRVS"), k), QString());
        txtICDRVS[i]->setReadOnly(true);
        // Stands in the field as long as the core's row has an empty code.
        txtICDRVS[i]->setPlaceholderText(QStringLiteral("no code"));
        txtICDRVS[i]->setToolTip(QStringLiteral("The ICD or RVS code saved with this case rate"));
        txtICDRVS[i]->setMaximumWidth(90);
        auto *nameAndCode = new QHBoxLayout;
        nameAndCode->addWidget(lblCaseRates[i], 1);
        nameAndCode->addWidget(txtICDRVS[i]);
        rowsLayout->addLayout(nameAndCode, k, 1);
        cmdLookPackage[i] = ui::make<QPushButton>(caseRate, ui::arrayName(QStringLiteral("cmdLookPackage"), k), QStringLiteral("..."));
        rowsLayout->addWidget(cmdLookPackage[i], k, 2);
        // One package row names its kinds: "Case Rate" beside "Z-Benefit".
        const QString boxCaption =
            rules_.packages.newSchedule ? QStringLiteral("Case Rate") : QString::fromLatin1(boxCaptions[k]);
        auto *caption = ui::make<QLineEdit>(caseRate, ui::arrayName(QStringLiteral("lblCase"), k), boxCaption);
        caption->setReadOnly(true);
        rowsLayout->addWidget(caption, k, 3);
        cmbpackage[i] = ui::make<QComboBox>(caseRate, ui::arrayName(QStringLiteral("cmbpackage"), k));
        rowsLayout->addWidget(cmbpackage[i], k, 4);
        // These four are created hidden and mirror what the core keeps for the row; refresh fills
        // them. casePackageID and pfText answer from the core and do not read them.
        cmbPackageID[i] = combo(caseRate, ui::arrayName(QStringLiteral("cmbPackageID"), k), false);
        cmbPackageSlashing[i] = combo(caseRate, ui::arrayName(QStringLiteral("cmbPackageSlashing"), k), false);
        txtTotalPackageAmount[i] = combo(caseRate, ui::arrayName(QStringLiteral("txtTotalPackageAmount"), k), false);
        txtPF[i] = combo(caseRate, ui::arrayName(QStringLiteral("txtPF"), k), false);
    }
    cmbzbenefit = combo(caseRate, QStringLiteral("cmbzbenefit"), false);
    auto *zBenefit = ui::make<QLineEdit>(caseRate, QStringLiteral("lblZBenefits"), QStringLiteral("Z-Benefit"));
    zBenefit->setReadOnly(true);
    rowsLayout->addWidget(zBenefit, 0, 5);
    // The cataract choice takes one of three shapes: a frame beside Hosp Claim, two buttons in the
    // case-rate frame, or a hidden pair with a visible second one. wire and refresh go by
    // cataractOptions alone, so rules that take this first branch must not ask for more than two
    // options.
    if (rules_.oldSchedule.savesCataract) {
        // Without case rates the pair is a frame of its own beside Hosp
        // Claim: the clerk answers it for every visit.
        auto *cataract = frame(this, QStringLiteral("fraCataract"), QStringLiteral("Cataract "));
        auto *pair = new QHBoxLayout(cataract);
        optCataract[0] = ui::make<QRadioButton>(cataract, ui::arrayName(QStringLiteral("optCataract"), 0), QStringLiteral("Yes"));
        optCataract[1] = ui::make<QRadioButton>(cataract, ui::arrayName(QStringLiteral("optCataract"), 1), QStringLiteral("No"));
        pair->addWidget(optCataract[0]);
        pair->addWidget(optCataract[1]);
        // Position 0 holds the Hosp Claim frame, so 1 puts this frame right after it, ahead of the
        // operation and processing frames.
        options->insertWidget(1, cataract);
    } else if (rules_.cataractOptions <= 2) {
        // These two have the case-rate frame itself as parent. They are the only radio buttons
        // directly in it, so they still form a group of their own.
        optCataract[0] = ui::make<QRadioButton>(caseRate, ui::arrayName(QStringLiteral("optCataract"), 0), QStringLiteral("Yes"));
        optCataract[1] = ui::make<QRadioButton>(caseRate, ui::arrayName(QStringLiteral("optCataract"), 1), QStringLiteral("No"));
        rowsLayout->addWidget(ui::make<QLabel>(caseRate, QStringLiteral("lblCaseRate"), QStringLiteral("Cataract")), 1, 5);
        rowsLayout->addWidget(optCataract[0], 0, 6);
        rowsLayout->addWidget(optCataract[1], 1, 6);
    } else {
        // The pair the window's rules read lies in a frame it keeps hidden;
        // the clerk sees a second pair, which only switches the buttons.
        auto *cataract = frame(caseRate, QStringLiteral("fraCataract"), QStringLiteral("Cataract "));
        auto *pair = new QHBoxLayout(cataract);
        optCataract[0] = ui::make<QRadioButton>(cataract, ui::arrayName(QStringLiteral("optCataract"), 0), QStringLiteral("Yes"));
        optCataract[1] = ui::make<QRadioButton>(cataract, ui::arrayName(QStringLiteral("optCataract"), 1), QStringLiteral("No"));
        pair->addWidget(optCataract[0]);
        pair->addWidget(optCataract[1]);
        cataract->hide();
        auto *second = frame(caseRate, ui::arrayName(QStringLiteral("fraCompute"), 3), QString());
        auto *secondPair = new QHBoxLayout(second);
        // The second pair is in reverse order: index 2 is No and 3 is Yes, while in the first pair
        // 0 is Yes and 1 is No. Index 2 thus does not correspond to index 0, and converting
        // between the pairs by adding 2 would swap the answers.
        optCataract[2] = ui::make<QRadioButton>(second, ui::arrayName(QStringLiteral("optCataract"), 2), QStringLiteral("No"));
        optCataract[3] = ui::make<QRadioButton>(second, ui::arrayName(QStringLiteral("optCataract"), 3), QStringLiteral("Yes"));
        secondPair->addWidget(optCataract[2]);
        secondPair->addWidget(optCataract[3]);
        // Spans both case-rate rows: row 0, column 6, two rows high and one column wide.
        rowsLayout->addWidget(second, 0, 6, 2, 1);
    }
    rowsLayout->setColumnStretch(1, 1);
    rowsLayout->setColumnStretch(4, 1);
    layout->addWidget(caseRate);

    // The notices of previous confinements.
    Picture1 = ui::make<QWidget>(this, QStringLiteral("Picture1"));
    auto *p1 = new QHBoxLayout(Picture1);
    p1->addWidget(ui::make<QLabel>(Picture1, QStringLiteral("Label2"),
                                   QStringLiteral("This patient has previous confinement w/in 90 days")));
    if (rules_.stay == computation::StayKind::Admission)
        p1->addWidget(ui::make<QPushButton>(Picture1, QStringLiteral("cmdDetails1"), QStringLiteral("Details")));
    Picture1->hide();
    layout->addWidget(Picture1);
    Picture2 = ui::make<QWidget>(this, QStringLiteral("Picture2"));
    auto *p2 = new QHBoxLayout(Picture2);
    p2->addWidget(ui::make<QLabel>(Picture2, QStringLiteral("Label6"),
                                   QStringLiteral("This patient has previous confinement in other hospital")));
    p2->addWidget(ui::make<QPushButton>(Picture2, QStringLiteral("cmdlist"), QStringLiteral("List")));
    Picture2->hide();
    layout->addWidget(Picture2);

    // The computation and the doctors.
    auto *grids = new QHBoxLayout;
    auto *frame2 = frame(this, QStringLiteral("Frame2"), QStringLiteral("&Computation"));
    auto *computeLayout = new QVBoxLayout(frame2);
    geCompute = ui::make<ui::GridEntry>(frame2, QStringLiteral("geCompute"));
    geCompute->setPreferredWidth(ui::twipsToPixels(computation::kComputeGridWidth, this));
    computeLayout->addWidget(geCompute);
    // One mask per charge row, as a child of the grid, so that it can be laid over a cell. Mask j
    // belongs to grid row j + 1, because row 0 is the header; placeMasks depends on this order.
    for (int j = 0; j < rules_.chargeRows.size(); ++j) {
        auto *mask = ui::make<QLineEdit>(geCompute, ui::arrayName(QStringLiteral("txtHidePackage"), j), QStringLiteral("0.00"));
        mask->setReadOnly(true);
        mask->setAlignment(Qt::AlignRight);
        mask->hide();
        txtHidePackage.push_back(mask);
    }
    lblPackageAmount = ui::make<QLabel>(frame2, QStringLiteral("lblPackageAmount"), QStringLiteral("0.00"));
    lblPackageAmount->setAlignment(Qt::AlignRight);
    computeLayout->addWidget(lblPackageAmount);
    grids->addWidget(frame2, 1);

    auto *frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("&Doctor's Professional Fee"));
    auto *doctorLayout = new QGridLayout(frame3);
    geDoctor = ui::make<ui::GridEntry>(frame3, QStringLiteral("geDoctor"));
    geDoctor->setPreferredWidth(ui::twipsToPixels(computation::kDoctorGridWidth, this));
    doctorLayout->addWidget(geDoctor, 0, 0, 1, 6);
    doctorLayout->addWidget(ui::make<QPushButton>(frame3, QStringLiteral("cmdAdd"), QStringLiteral("&Add")), 1, 0);
    doctorLayout->addWidget(ui::make<QPushButton>(frame3, QStringLiteral("cmdRUV"), QStringLiteral("&RVS")), 1, 1);
    doctorLayout->addWidget(ui::make<QLabel>(frame3, QStringLiteral("Label3"), QStringLiteral("RVS:")), 2, 0);
    lblRVS = ui::make<QLabel>(frame3, QStringLiteral("lblRVS"));
    lblRVS->setToolTip(QStringLiteral("Double click to remove RUV"));
    doctorLayout->addWidget(lblRVS, 2, 1);
    doctorLayout->addWidget(ui::make<QLabel>(frame3, QStringLiteral("Label4"), QStringLiteral("RUV:")), 2, 2);
    lblRUV = ui::make<QLabel>(frame3, QStringLiteral("lblRUV"));
    doctorLayout->addWidget(lblRUV, 2, 3);
    lblPF = ui::make<QLabel>(frame3, QStringLiteral("lblPF"), QStringLiteral("0.00"));
    doctorLayout->addWidget(lblPF, 2, 4);
    lblAmt = ui::make<QLabel>(frame3, QStringLiteral("lblAmt"));
    doctorLayout->addWidget(lblAmt, 2, 5);
    auto *docSpec = frame(frame3, QStringLiteral("fraDocSpec"), QString());
    lblDocSpec = ui::make<QLabel>(docSpec, QStringLiteral("lblDocSpec"));
    (new QHBoxLayout(docSpec))->addWidget(lblDocSpec);
    doctorLayout->addWidget(docSpec, 3, 0, 1, 6);
    grids->addWidget(frame3, 1);
    layout->addLayout(grids, 1);

    // Check boxes, credit memo, days and the fees' total.
    auto *boxes = new QHBoxLayout;
    if (rules_.packageBox)
        chkPackage = ui::make<QCheckBox>(this, QStringLiteral("chkPackage"), QStringLiteral("&Package"));
    if (rules_.ptbBox)
        chkPTB = ui::make<QCheckBox>(this, QStringLiteral("chkPTB"), QStringLiteral("&PTB"));
    chkRecompute = ui::make<QCheckBox>(this, QStringLiteral("chkRecompute"), rules_.recomputeBoxCaption);
    chkLate = ui::make<QCheckBox>(this, QStringLiteral("chkLate"), QStringLiteral("&Late Submission"));
    chkMaximize = ui::make<QCheckBox>(this, QStringLiteral("chkMaximize"), QStringLiteral("Maximize"));
    chkCM = ui::make<QCheckBox>(this, QStringLiteral("chkCM"), QStringLiteral("Credit Memo"));
    // The list holds a null pointer for a box the rules leave out, which the test skips. The order
    // here is the order on screen.
    for (QCheckBox *b : {chkPackage, chkPTB, chkRecompute, chkLate, chkMaximize, chkCM})
        if (b)
            boxes->addWidget(b);
    auto *fraCM = frame(this, QStringLiteral("fraCM"), QString());
    txtCM = ui::make<QLineEdit>(fraCM, QStringLiteral("txtCM"));
    (new QHBoxLayout(fraCM))->addWidget(txtCM);
    boxes->addWidget(fraCM);
    if (rules_.daysShownAtMost > 0) {
        boxes->addWidget(ui::make<QLabel>(this, QStringLiteral("lblConsumed"), QStringLiteral("Days Consumed : ")));
        boxes->addWidget(ui::make<QLineEdit>(this, QStringLiteral("txtConsumed")));
        boxes->addWidget(ui::make<QLabel>(this, QStringLiteral("Label7"), QStringLiteral("Days Available : ")));
        boxes->addWidget(ui::make<QLineEdit>(this, QStringLiteral("txtAvailable")));
    }
    txtTotalActualPF = ui::make<QLineEdit>(this, QStringLiteral("txtTotalActualPF"), QStringLiteral("0"));
    boxes->addWidget(txtTotalActualPF);
    held->addLayout(boxes);

    // Commands.
    auto *buttons = new QGridLayout;
    // The names must match those in wire and the lookups by name further down: a button renamed
    // here alone would be drawn but do nothing when clicked.
    const struct {
        const char *name;
        const char *caption;
    } commands[] = {
        {"cmdDetails", "Confinement &History"}, {"cmdMedItems", "&Medicare Items"},
        {"cmdDx", "IC&D"}, {"cmdOP", "IC&P"},
        {"cmdTentative", "&Tentative Part 3 and 4"}, {"cmdSave", "&Save"},
        {"cmdCancel", "&Close"}, {"cmdPrint34", "&Part 3 and 4"},
        {"cmdCharges", "Print &Charges"}, {"cmdSlashing", "Slashing"},
        {"cmdCalc", "Calculator"}, {"cmdRecompute", "&Recompute"},
        {"cmdDistribute", "&Distribute"},
    };
    int n = 0;
    for (const auto &c : commands) {
        auto *b = ui::make<QPushButton>(this, QString::fromLatin1(c.name), QString::fromLatin1(c.caption));
        // Seven buttons to a row: cmdCancel is n = 6 and lands in row 0, column 6; cmdPrint34 is n
        // = 7 and starts row 1 at column 0.
        buttons->addWidget(b, n / 7, n % 7);
        ++n;
    }
    held->addLayout(buttons);
    // The status of a save, in the window the clerk is looking at: the
    // opener's status bar is behind it.
    lblStatus = ui::make<QLabel>(this, QStringLiteral("lblStatus"));
    // Keeps one line's height while the label is empty, so the buttons do not shift when a message
    // comes or goes.
    lblStatus->setMinimumHeight(lblStatus->fontMetrics().height());
    held->addWidget(lblStatus);
    // The buttons were made in a loop, so their members are fetched back by name. A name that is
    // not in the table above would leave its member null.
    cmdSave = findChild<QPushButton *>(QStringLiteral("cmdSave"));
    cmdCancel = findChild<QPushButton *>(QStringLiteral("cmdCancel"));
    cmdPrint34 = findChild<QPushButton *>(QStringLiteral("cmdPrint34"));
    cmdSlashing = findChild<QPushButton *>(QStringLiteral("cmdSlashing"));
    cmdRecompute = findChild<QPushButton *>(QStringLiteral("cmdRecompute"));
    cmdDistribute = findChild<QPushButton *>(QStringLiteral("cmdDistribute"));
    cmdTentative = findChild<QPushButton *>(QStringLiteral("cmdTentative"));

    // The benefits list, a case rate's full name and the HBPS amount.
    auto *bottom = new QHBoxLayout;
    fraBenefitsLeft = frame(this, QStringLiteral("fraBenefitsLeft"), QStringLiteral("Benefits List"));
    auto *benefits = new QVBoxLayout(fraBenefitsLeft);
    benefits->addWidget(ui::make<QPushButton>(fraBenefitsLeft, QStringLiteral("cmdBenefitsExit"), QStringLiteral("x")), 0,
                        Qt::AlignRight);
    grdBenefits = ui::make<ui::ListGrid>(fraBenefitsLeft, QStringLiteral("grdBenefits"));
    benefits->addWidget(grdBenefits);
    bottom->addWidget(fraBenefitsLeft, 2);
    fraDescription = frame(this, QStringLiteral("fraDescription"), QString());
    auto *description = new QHBoxLayout(fraDescription);
    lblDescription = ui::make<QLabel>(fraDescription, QStringLiteral("lblDescription"));
    description->addWidget(lblDescription, 1);
    description->addWidget(ui::make<QPushButton>(fraDescription, QStringLiteral("cmdHide"), QStringLiteral("close")));
    bottom->addWidget(fraDescription, 1);
    auto *hbps = frame(this, rules_.hbpsFrame, QStringLiteral("HBPS"));
    txtHBPS = ui::make<QLineEdit>(hbps, QStringLiteral("txtHBPS"));
    (new QHBoxLayout(hbps))->addWidget(txtHBPS);
    bottom->addWidget(hbps);
    bottom->addWidget(ui::make<QPushButton>(this, QStringLiteral("cmdHBPS"), QStringLiteral("HBPS")));
    layout->addLayout(bottom);

    // Done last, when the buttons exist. The tips are keyed by button name, and a tip for a button
    // this window lacks is passed over.
    const QHash<QString, QString> tips = computation::buttonTips(rules_.buttonTips);
    for (auto it = tips.cbegin(); it != tips.cend(); ++it)
        if (auto *b = findChild<QPushButton *>(it.key()))
            b->setToolTip(it.value());
}

// Connects the widgets to the core's handlers. There is no core yet, so the lambdas must reach it
// through core_ when they run and may not keep a pointer or reference to it; this also keeps them
// valid when formLoad puts a new core in place.
void CaseRateWindow::wire()
{
    // A name without a button is skipped, so one list serves windows that lack some of them, such
    // as the arrows beside the days. The handler runs inside act, which brings the grids in before
    // it and the results out after it.
    const auto click = [this](const QString &name, std::function<void()> run) {
        if (auto *b = findChild<QAbstractButton *>(name))
            ui::onClick(b, [this, run] { act(run); });
    };
    click(QStringLiteral("cmdSave"), [this] { core_->cmdSave_Click(); });
    click(QStringLiteral("cmdPrint34"), [this] { core_->cmdPrint34_Click(); });
    click(QStringLiteral("cmdTentative"), [this] { core_->cmdTentative_Click(); });
    click(QStringLiteral("cmdSlashing"), [this] { core_->cmdSlashing_Click(); });
    click(QStringLiteral("cmdRecompute"), [this] { core_->cmdRecompute_Click(); });
    click(QStringLiteral("cmdDistribute"), [this] { core_->cmdDistribute_Click(); });
    click(QStringLiteral("cmdManual"), [this] { core_->cmdManual_Click(); });
    click(QStringLiteral("cmdDx"), [this] { core_->cmdDx_Click(); });
    click(QStringLiteral("cmdDetails"), [this] { core_->cmdDetails_Click(); });
    click(QStringLiteral("cmdlist"), [this] { core_->cmdlist_Click(); });
    click(QStringLiteral("cmdCharges"), [this] {
        ui::WaitCursor wait;
        core_->cmdCharges_Click();
    });
    click(QStringLiteral("cmdAdd"), [this] { core_->cmdAdd_Click(); });
    click(QStringLiteral("cmdHBPS"), [this] { core_->cmdHBPS_Click(); });
    click(QStringLiteral("cmdBenefitsExit"), [this] { core_->cmdBenefitsExit_Click(); });
    click(QStringLiteral("cmdHide"), [this] { core_->cmdHide_Click(); });
    click(QStringLiteral("cmdCalc"), [this] { core_->cmdCalc_Click(); });
    click(QStringLiteral("cmdCancel"), [this] { core_->cmdCancel_Click(); });
    click(QStringLiteral("cmdMedItems"), [this] { core_->cmdMedItems_Click(); });
    click(QStringLiteral("cmdOP"), [this] { core_->cmdOP_Click(); });
    click(QStringLiteral("cmdRUV"), [this] { core_->cmdRUV_Click(); });
    click(QStringLiteral("UpDown_Up"), [this] { core_->UpDown_UpClick(); });
    click(QStringLiteral("UpDown_Down"), [this] { core_->UpDown_DownClick(); });
    for (int k = 0; k < 2; ++k) {
        // Not wrapped in act here, because cmdLookPackage_Click calls act itself.
        ui::onClick(cmdLookPackage[static_cast<size_t>(k)], [this, k] { cmdLookPackage_Click(k); });
        ui::onClick(cmbpackage[static_cast<size_t>(k)],
                    [this, k] { act([this, k] { core_->cmbpackage_Click(k, cmbpackage[static_cast<size_t>(k)]->currentIndex()); }); });
        // A label has no click signal, so its mouse presses are caught in eventFilter.
        lblCaseRates[static_cast<size_t>(k)]->installEventFilter(this);
    }
    const struct {
        QRadioButton *option;
        CaseTypeOption value;
    } caseTypes[] = {{optOrdinary, CaseTypeOption::A}, {optIntensive, CaseTypeOption::B},
                     {optCatastrophic, CaseTypeOption::C}, {optD, CaseTypeOption::D}};
    // The value is copied into the lambda, since the table ends with this function while the
    // connection lives on.
    for (const auto &c : caseTypes)
        ui::onClick(c.option, [this, v = c.value] { act([this, v] { core_->selectCaseType(v); }); });
    const struct {
        QRadioButton *option;
        OperationOption value;
    } operations[] = {{optMinor, OperationOption::Minor}, {optMedium, OperationOption::Medium}, {optMajor, OperationOption::Major}};
    for (const auto &o : operations)
        if (o.option)
            ui::onClick(o.option, [this, v = o.value] { act([this, v] { core_->selectOperation(v); }); });
    // The numbers 0 and 1 are those refresh compares with processing to choose between optFP and
    // optMR, so both places must change together.
    ui::onClick(optFP, [this] { act([this] { core_->selectProcessing(0); }); });
    ui::onClick(optMR, [this] { act([this] { core_->selectProcessing(1); }); });
    for (int i = 0; i < 2; ++i)
        ui::onClick(optPTB[static_cast<size_t>(i)], [this, i] { act([this, i] { core_->selectPTB(i); }); });
    // The index goes to the core as it is, 0 and 1 for the first pair and 2 and 3 for the second;
    // the core is left to tell the pairs apart.
    for (int i = 0; i < rules_.cataractOptions; ++i)
        ui::onClick(optCataract[static_cast<size_t>(i)], [this, i] { act([this, i] { core_->selectCataract(i); }); });
    ui::onClick(chkCM, [this] { act([this] { core_->setCheck(core_->chkCM, chkCM->isChecked()); }); });
    // Pairs each box with a member pointer and not with the address of a field, since no core
    // exists yet. The field is picked from the current core at the moment of the click.
    const struct {
        QCheckBox *box;
        bool CaseRateComputation::*value;
    } boxes[] = {{chkRecompute, &CaseRateComputation::chkRecompute},
                 {chkLate, &CaseRateComputation::chkLate},
                 {chkMaximize, &CaseRateComputation::chkMaximize},
                 {chkPackage, &CaseRateComputation::chkPackage},
                 {chkPTB, &CaseRateComputation::chkPTB}};
    // Capturing b copies the pair, so the lambda does not depend on the table after wire returns.
    // chkPackage and chkPTB may be null.
    for (const auto &b : boxes)
        if (b.box)
            ui::onClick(b.box, [this, b] { act([this, b] { core_->setCheck((*core_).*(b.value), b.box->isChecked()); }); });
    ui::onChange(txtCM, [this] { act([this] { core_->txtCM = txtCM->text(); }); });
    if (txtDays) {
        ui::onChange(txtDays, [this] { act([this] { core_->setDays(txtDays->text()); }); });
        // The handler gets the key by reference and replaces it with what the core's rule returns.
        // The same rule goes to textKeepsKeyRule below, so the two cannot drift apart.
        ui::onKeyPress(txtDays, [](int &key) { key = CaseRateComputation::txtDays_KeyPress(key); });
        ui::textKeepsKeyRule(txtDays, CaseRateComputation::txtDays_KeyPress);
    }
    // The membership type changes with the mouse only.
    ui::onKeyPress(cmbType, [](int &key) { key = 0; });
    ui::onKeyDown(cmbType, [](int &key, Qt::KeyboardModifiers) { key = 0; });
    ui::onClick(cmbType, [this] { act([this] { core_->setMemberType(cmbType->currentIndex()); }); });
    connect(geCompute, &ui::GridEntry::cellChanged, this, [this] { act([this] { core_->geCompute_CellChanged(); }); });
    connect(geCompute, &ui::GridEntry::validate, this, [this] { act([this] { core_->geCompute_Validate(); }); });
    // The masks lie over their cells however the columns and rows are sized:
    // by the clerk, or by the grid fitting its columns to its width.
    for (QHeaderView *header : {geCompute->horizontalHeader(), geCompute->verticalHeader()})
        connect(header, &QHeaderView::sectionResized, this, [this] { placeMasks(); });
    // Typing refreshes the fees' total from the cells as they stand, without
    // ending the entry in progress; Enter has put the entry into its cell.
    connect(geDoctor, &ui::GridEntry::keyPress, this, [this](int &key) {
        // Enter takes the full way through act. Other keys must not: act would end the entry in
        // progress when it copies the grids. They call the core directly, so act's two guards are
        // repeated here, and the total is the one widget written back.
        if (key == 13) {
            act([this, key] { core_->geDoctor_KeyPress(key); });
        } else if (core_ && !syncing_) {
            core_->geDoctor_KeyPress(key);
            txtTotalActualPF->setText(core_->txtTotalActualPF);
        }
    });
    connect(geDoctor, &ui::GridEntry::lookupRequest, this, [this] {
        // The code before the entry in progress goes into its cell.
        const QString code = geDoctor->textMatrix(geDoctor->row(), 0);
        act([this, code] { core_->geDoctor_LookupRequest(code); });
    });
    connect(geDoctor, &ui::GridEntry::editFinished, this, [this] { act([this] { core_->geDoctor_EditFinished(); }); });
    // The rules decide whether the specialization follows a click on a cell or any move of the
    // current cell. Moves that refreshGrid makes itself raise no action, since syncing_ is set
    // meanwhile.
    connect(geDoctor, rules_.doctorGrid.specializationOnClick ? &ui::GridEntry::cellClick : &ui::GridEntry::rowColChange,
            this, [this] { act([this] { core_->geDoctor_RowColChange(); }); });
    connect(geDoctor, &ui::GridEntry::lostFocus, this, [this] { act([this] { core_->geDoctor_LostFocus(); }); });
    connect(geDoctor, &ui::GridEntry::mouseDown, this, [this](Qt::MouseButton button) {
        // Translates Qt's button into the number the core expects: 1 for left, 2 for right, and 4
        // for any other, such as the middle one.
        act([this, button] { core_->geDoctor_MouseDown(button == Qt::RightButton ? 2 : button == Qt::LeftButton ? 1 : 4); });
    });
    lblRVS->installEventFilter(this);
    // The window sees these keys before its controls.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { act([this, key] { core_->keyDown(key); }); });
    }
}

// Starts a computation with a new core. The opener must have set IdNum before, as it is copied in
// here. The approval, dialog and status callbacks are installed ahead of Form_Load, so they are in
// place should loading need them.
void CaseRateWindow::formLoad()
{
    core_ = std::make_unique<CaseRateComputation>(globals().db(), which_);
    // No cursor move of the new core has been shown yet. A count left from an earlier core could
    // equal the new one by chance, and refreshGrid would then leave the cursor where it was.
    computeMoves_ = doctorMoves_ = -1;
    core_->IdNum = IdNum;
    core_->approve = [](const QString &remarks) { return askSupervisorApproval(remarks); };
    core_->dialogs.roleMenu = [this] { return popUpRoles(); };
    core_->dialogs.relativeValue = []() -> std::optional<computation::RelativeValuePick> {
        auto &picker = ui::instance<frmRVS>();
        ui::showModal(picker);
        // Closing the picker without a choice gives no value, which the core can tell apart from a
        // pick with 0 points.
        if (!frmRVS::TheresSelection())
            return std::nullopt;
        return computation::RelativeValuePick{frmRVS::RVSCode(), frmRVS::RVSPoints()};
    };
    core_->dialogs.relativeValueList = [this]() -> std::optional<computation::RelativeValuePick> {
        const std::optional<QString> code =
            pickCode(QStringLiteral("Relative Value Scale"),
                     QStringLiteral("SELECT Description, Node_Key FROM Medicare.tbMedRVS WHERE Node_Key LIKE '##%' "
                                    "ORDER BY Node_Key"),
                     QString());
        if (!code)
            return std::nullopt;
        // The list gives just a code, so its units are looked up afterwards. A code without units
        // counts as no pick at all.
        const std::optional<double> units = computation::oldScaleUnits(core_->db(), *code);
        if (!units)
            return std::nullopt;
        return computation::RelativeValuePick{*code, *units};
    };
    core_->dialogs.procedures = [](const QString &idNum) {
        auto &procedures = ui::instance<frmProcedures>();
        procedures.IdNum = idNum;
        ui::showModal(procedures);
    };
    // Each message goes to the label in this window and, where an opener has supplied a status
    // sink, to that as well.
    core_->setStatus([this](const QString &text) {
        lblStatus->setText(text);
        if (status_)
            status_->setStatusText(1, text);
    });
    // With depth_ raised, an act that starts during loading does not copy the still unfilled grids
    // over what the core has loaded, nor does it close the window. A close requested while loading
    // is carried out by the next outermost act, at the latest the one in firstShowing.
    ++depth_;
    core_->Form_Load();
    --depth_;
    refresh();
}

// Both steps run in one act, so the widgets are refreshed after the pair and a close requested by
// either waits until both are done.
void CaseRateWindow::firstShowing()
{
    act([this] {
        core_->Form_Resize();
        core_->Form_Activate();
    });
}

void CaseRateWindow::showEvent(QShowEvent *event)
{
    ui::Dialog::showEvent(event);
    // Runs its course once per window. A showing before formLoad leaves shown_ unset, so it does
    // not use up the first showing.
    if (shown_ || !core_)
        return;
    shown_ = true;
    // Once the window is up: the checks may close it at once.
    ui::later(this, [this] { firstShowing(); });
}

void CaseRateWindow::resizeEvent(QResizeEvent *event)
{
    ui::Dialog::resizeEvent(event);
    // Passes over three cases: the resizing that applyHeight does itself, sizes set before the
    // first showing, and a window without a core.
    if (sizing_ || !shown_ || !core_)
        return;
    act([this] { core_->Form_Resize(); });
}

bool CaseRateWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Qt reports a double click as a press followed by a double-click event, so the core first
    // gets lblRVS_Click(false) and then lblRVS_Click(true). Returning true keeps the event from
    // the label.
    if (watched == lblRVS && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const bool twice = event->type() == QEvent::MouseButtonDblClick;
        act([this, twice] { core_->lblRVS_Click(twice); });
        return true;
    }
    // Single presses alone count here. The second press of a quick pair arrives as a double-click
    // event and does not call lblCaseRates_Click again.
    if (event->type() == QEvent::MouseButtonPress) {
        for (int k = 0; k < 2; ++k)
            if (watched == lblCaseRates[static_cast<size_t>(k)]) {
                act([this, k] { core_->lblCaseRates_Click(k); });
                return true;
            }
    }
    return ui::Dialog::eventFilter(watched, event);
}

// The core has the last word on closing: its refusal sets cancel. Without a core nothing holds the
// window open.
void CaseRateWindow::queryUnload(bool &cancel)
{
    cancel = core_ && !core_->queryUnload();
}

// The way by which an event reaches the core. Calls made while refresh is writing widgets are
// dropped, since they echo the core's own values. Actions may nest, for instance when a handler
// leads to ComputePackage; each level refreshes, but copying the grids in and closing are left to
// the outermost one.
void CaseRateWindow::act(const std::function<void()> &action)
{
    if (syncing_ || !core_)
        return;
    // A nested action must not copy the grids: the running handler may have changed cells that are
    // not on screen yet, and the old text would overwrite them.
    if (depth_ == 0)
        pullGrids();
    ++depth_;
    try {
        action();
    } catch (const std::exception &e) {
        CaseRateComputation::reportError(e);
    }
    --depth_;
    refresh();
    // Closing waits until the outermost handler has returned, because handlers further up may
    // still be using the core. The request is cleared before unload, so a close that does not go
    // through is not tried again after the next action.
    if (depth_ == 0 && core_->closeRequested) {
        core_->closeRequested = false;
        unload();
    }
}

// Copies what the clerk has typed into the core before a handler reads it. The counterpart of
// refreshGrid, for text, row count and current cell; locks, widths and styles go from the core to
// the grid and are not read back.
void CaseRateWindow::pullGrids()
{
    const auto pull = [](ui::GridEntry *grid, CellGrid &cells) {
        // Ends an entry in progress first, so that its text is in the cell by the time the cells
        // are read.
        if (grid->isEditing())
            grid->endEdit();
        // The core takes over the grid's row count before the loop, so each r below is a row it
        // has. The columns go by the core's own count.
        cells.setRows(grid->rows());
        for (int r = 0; r < grid->rows(); ++r)
            for (int c = 0; c < cells.cols(); ++c)
                cells.setText(r, c, grid->textMatrix(r, c));
        // Set without touching moves, so refreshGrid does not mistake the clerk's own cursor
        // position for one the core asked for.
        cells.row = grid->row();
        cells.col = grid->col();
    };
    pull(geCompute, core_->geCompute);
    pull(geDoctor, core_->geDoctor);
    core_->txtCM = txtCM->text();
}

// Brings a grid into line with the core's cells while writing as little as possible. shownMoves is
// the core's move count at the last refresh, kept by the caller for each grid, and shows whether
// the core has moved the cursor since.
void CaseRateWindow::refreshGrid(ui::GridEntry *grid, const CellGrid &cells, int &shownMoves)
{
    // The columns are set up again only when their number or the format string has changed.
    if (grid->formatString() != cells.formatString || grid->cols() != cells.cols()) {
        grid->setCols(cells.cols());
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setFormatString(cells.formatString);
    }
    // Reshaping puts the cursor back as from code: only when the rows change.
    if (grid->rows() != cells.rows())
        grid->setRows(cells.rows());
    for (int c = 0; c < cells.cols(); ++c) {
        // The lists of widths, input kinds, lengths and styles may be shorter than the number of
        // columns; columns beyond their end are left as they are. A negative width also means
        // leave it alone.
        if (static_cast<size_t>(c) < cells.colWidths.size() && cells.colWidths[static_cast<size_t>(c)] >= 0)
            grid->setColWidth(c, cells.colWidths[static_cast<size_t>(c)]);
        grid->setColLocked(c, cells.isColLocked(c));
        if (static_cast<size_t>(c) < cells.colInputKind.size())
            grid->setColInputType(c, cells.colInputKind[static_cast<size_t>(c)]);
        if (static_cast<size_t>(c) < cells.colMaxLength.size())
            grid->setColMaxLength(c, cells.colMaxLength[static_cast<size_t>(c)]);
        if (static_cast<size_t>(c) < cells.colStyle.size())
            grid->setColStyle(c, cells.colStyle[static_cast<size_t>(c)]);
    }
    for (int r = 0; r < cells.rows(); ++r) {
        grid->setRowLocked(r, cells.isRowLocked(r));
        for (int c = 0; c < cells.cols(); ++c)
            if (grid->textMatrix(r, c) != cells.text(r, c))
                grid->setTextMatrix(r, c, cells.text(r, c));
    }
    // The cursor is placed only after a move by the core, and only on a cell that exists below the
    // header row. With 3 rows, rows 1 and 2 qualify; a row of 3 is ignored.
    if (cells.moves != shownMoves && cells.row >= 1 && cells.row < cells.rows() && cells.col >= 0 &&
        cells.col < cells.cols()) {
        grid->setRow(cells.row);
        grid->setCol(cells.col);
    }
    // Noted even when the position was out of range, so such a move is dropped and not made up for
    // later, when the grid has grown and the clerk is elsewhere.
    shownMoves = cells.moves;
}

// Writes the core's state into the widgets, never the other way. What is set by hand on a widget
// is lost here unless the core knows of it, so a change of state belongs in the core.
void CaseRateWindow::refresh()
{
    if (!core_)
        return;
    const CaseRateComputation &c = *core_;
    syncing_ = true;
    setWindowTitle(c.caption);
    for (size_t i = 0; i < lblPatInfo.size(); ++i)
        if (lblPatInfo[i])
            lblPatInfo[i]->setText(c.lblPatInfo[i]);
    // Written only when different: setText moves the text cursor to the end, which would disturb
    // the clerk in the middle of typing. txtCM is handled the same way.
    if (txtDays && txtDays->text() != c.txtDays)
        txtDays->setText(c.txtDays);
    showCombo(cmbType, c.cmbType);
    check(optOrdinary, c.caseType == CaseTypeOption::A);
    check(optIntensive, c.caseType == CaseTypeOption::B);
    check(optCatastrophic, c.caseType == CaseTypeOption::C);
    check(optD, c.caseType == CaseTypeOption::D);
    if (rules_.operationOptions) {
        check(optMinor, c.operation == OperationOption::Minor);
        check(optMedium, c.operation == OperationOption::Medium);
        check(optMajor, c.operation == OperationOption::Major);
    }
    check(optFP, c.processing == 0);
    check(optMR, c.processing == 1);
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        check(optPTB[k], c.optPTB == i);
        check(optCataract[k], c.optCataract == i);
        // Shifted by 2 to match the second pair: when optCataractSecond is 3, i = 1 turns on
        // optCataract[3], its Yes button.
        if (rules_.cataractOptions > 2)
            check(optCataract[k + 2], c.optCataractSecond == i + 2);
        const computation::CaseRateRow &row = c.rows[k];
        lblCaseRates[k]->setText(row.caption);
        txtICDRVS[k]->setText(row.icdRvs);
        // Called once, for the first row, and only under the new schedule, where the first row's
        // caption and the Z-Benefit one stand for the two kinds of package.
        if (k == 0 && rules_.packages.newSchedule)
            markPackageKind(c.zBenefitPicked);
        showCombo(cmbpackage[k], row.package);
        showCombo(cmbPackageID[k], row.packageId);
        showCombo(cmbPackageSlashing[k], row.slashing);
        showCombo(txtTotalPackageAmount[k], row.amount);
        txtPF[k]->setEditText(row.pf);
    }
    showCombo(cmbzbenefit, c.cmbzbenefit);
    lblPackageAmount->setText(c.lblPackageAmount);
    lblPF->setText(c.lblPF);
    chkCM->setChecked(c.chkCM);
    chkRecompute->setChecked(c.chkRecompute);
    chkLate->setChecked(c.chkLate);
    chkMaximize->setChecked(c.chkMaximize);
    if (chkPackage)
        chkPackage->setChecked(c.chkPackage);
    if (chkPTB)
        chkPTB->setChecked(c.chkPTB);
    if (txtCM->text() != c.txtCM)
        txtCM->setText(c.txtCM);
    txtHBPS->setText(c.txtHBPS);
    txtTotalActualPF->setText(c.txtTotalActualPF);
    lblRVS->setText(c.lblRVS);
    lblRUV->setText(c.lblRUV);
    lblAmt->setText(c.lblAmt);
    lblDocSpec->setText(c.lblDocSpec);
    if (lblDocSpec->font().pointSize() != c.lblDocSpecPoints) {
        QFont font = lblDocSpec->font();
        font.setPointSize(c.lblDocSpecPoints);
        lblDocSpec->setFont(font);
    }
    lblDescription->setText(c.lblDescription);
    refreshGrid(geCompute, c.geCompute, computeMoves_);
    refreshGrid(geDoctor, c.geDoctor, doctorMoves_);
    // Without rows, or without a header below, the list keeps what it showed before; it is not
    // emptied.
    if (c.benefitsRows) {
        grdBenefits->bind(*c.benefitsRows);
    }
    if (!c.benefitsHeader.isEmpty()) {
        grdBenefits->setFormatString(c.benefitsHeader);
        for (size_t i = 0; i < c.benefitsWidths.size(); ++i)
            grdBenefits->setColWidth(static_cast<int>(i), c.benefitsWidths[i]);
    }
    // Applies the enabled and visible states the core keeps by control name. Names this window has
    // no widget for are passed over. The masks are left out because placeMasks decides on them.
    for (auto it = c.controls().cbegin(); it != c.controls().cend(); ++it) {
        if (it.key() == QLatin1String("txtHidePackage"))
            continue;
        if (QWidget *w = named(it.key())) {
            w->setEnabled(it.value().enabled);
            w->setVisible(it.value().visible);
        }
    }
    // Whether a top position is present is what counts here; its value is not used, as the layout
    // places the notice.
    Picture1->setVisible(c.picture1Top.has_value());
    Picture2->setVisible(c.picture2Top.has_value());
    // Has to come after the loop above, which may have shown the frame by its control state alone;
    // here blnHBPS must hold as well.
    if (QWidget *hbps = named(rules_.hbpsFrame))
        hbps->setVisible(c.visible(rules_.hbpsFrame) && c.blnHBPS);
    placeMasks();
    // Cleared before the height is fitted and the focus moved. The fitting comes after the
    // visibility changes, since it goes by the layout they leave, and it is guarded by sizing_
    // instead.
    syncing_ = false;
    applyHeight();
    if (core_->focusCreditMemo) {
        // Cleared before the focus moves: leaving the doctors grid can raise lostFocus, which runs
        // act and so refresh again, and a request still standing would be carried out a second
        // time.
        core_->focusCreditMemo = false;
        txtCM->setFocus();
    }
}

// Brings ticks and visibility up to date from the core, then waits for the clerk. Gives the object
// name of the chosen role, or an empty string when the menu is dismissed.
QString CaseRateWindow::popUpRoles()
{
    for (QAction *a : mnuDoctors->actions()) {
        a->setChecked(core_->roleTicks.value(a->objectName()));
        a->setVisible(core_->visible(a->objectName()));
    }
    const QAction *chosen = mnuDoctors->exec(QCursor::pos());
    return chosen ? chosen->objectName() : QString();
}

// With true, the Z-Benefit caption turns red and the first row's caption takes the highlight
// colour; with false it is the reverse. With no value both keep the colours they had.
void CaseRateWindow::markPackageKind(const std::optional<bool> &zBenefit)
{
    // The kind of the package picked in dark red, the other caption in the
    // highlight colour.
    if (!zBenefit)
        return;
    const QColor red(192, 0, 0);
    const QColor highlight = palette().color(QPalette::Highlight);
    const struct {
        const char *name;
        bool marked;
    } captions[] = {{"lblCase(0)", !*zBenefit}, {"lblZBenefits", *zBenefit}};
    for (const auto &c : captions)
        if (auto *box = findChild<QLineEdit *>(QString::fromLatin1(c.name))) {
            QPalette p = box->palette();
            p.setColor(QPalette::Text, c.marked ? red : highlight);
            box->setPalette(p);
        }
}

void CaseRateWindow::placeMasks()
{
    const bool shown = core_->masksShown;
    for (size_t j = 0; j < txtHidePackage.size(); ++j) {
        QLineEdit *box = txtHidePackage[j];
        // Mask 0 covers row 1, the first below the header. In a grid of 3 rows, masks 0 and 1 find
        // rows 1 and 2, while mask 2 would need row 3 and is hidden.
        const int r = static_cast<int>(j) + 1;
        if (!shown || r >= geCompute->rows()) {
            box->hide();
            continue;
        }
        // Over the Medicare cell of the charge row, found without moving the
        // clerk's current cell (which would end an entry in progress).
        box->setGeometry(geCompute->cellRect(r, computation::kMedicareCol));
        box->show();
        // Puts the mask above the other child widgets of the grid, which would otherwise be able
        // to cover it.
        box->raise();
    }
}

// Fits the window anew when the core has changed windowHeight. The number serves only as a sign of
// change: the actual height comes from the layout.
void CaseRateWindow::applyHeight()
{
    // Before the first showing, that showing fits the window to its layout.
    if (core_->windowHeight == appliedHeight_ || !isVisible())
        return;
    appliedHeight_ = core_->windowHeight;
    // Without this flag the resizing would reach resizeEvent, which would start another
    // Form_Resize and refresh from within this one.
    sizing_ = true;
    ui::fitHeightToLayout(*this);
    sizing_ = false;
}

// Opens the lookup for one of the two case rates: index 0 is passed on as "1", index 1 as "2". The
// lookup gets this window as Target.
void CaseRateWindow::cmdLookPackage_Click(int index)
{
    act([this, index] {
        auto &lookup = ui::instance<frmLookUp>();
        lookup.strCase = index == 0 ? QStringLiteral("1") : QStringLiteral("2");
        lookup.strPatType = core_->rules().patientType;
        lookup.Target = this;
        // The count of picks before the lookup opens. Comparing it after the lookup closes tells
        // the core whether something was picked or the lookup was just closed.
        const int before = core_->picks();
        ui::showModalThen(lookup, [this, index, before, &lookup] {
            core_->lookupClosed(index, core_->picks() != before, lookup.ICDRVSCode);
            core_->afterDialog();
        });
    });
}

// ---------------------------------------------------------------------------
// What the case-rate lookup writes
// ---------------------------------------------------------------------------

void CaseRateWindow::setFirstProcMultiplier(qint16 count) { core_->setFirstProcMultiplier(count); }
// Goes straight to the core, as with the first multiplier. Neither refreshes the widgets.
void CaseRateWindow::setSecondProcMultiplier(qint16 count) { core_->setSecondProcMultiplier(count); }

// Goes through act, unlike the plain setters around it, so the computation sees the grids as they
// stand and an error in it is reported.
void CaseRateWindow::ComputePackage(int index, const QString &package)
{
    act([this, index, package] { core_->ComputePackage(index, package); });
}

// Like the other accessors here, takes 0 or 1 for the first or second row and checks neither the
// index nor the core.
QString CaseRateWindow::caseRateCaption(int index) const { return core_->rows[static_cast<size_t>(index)].caption; }

// Written to the core and then shown by refresh; a text set on the label alone would be replaced
// at the next refresh.
void CaseRateWindow::setCaseRateCaption(int index, const QString &caption)
{
    core_->rows[static_cast<size_t>(index)].caption = caption;
    refresh();
}

// Gives the text the row's package ID combo holds, which is kept apart from its list and position.
QString CaseRateWindow::casePackageID(int index) const { return core_->rows[static_cast<size_t>(index)].packageId.text; }
QString CaseRateWindow::pfText(int index) const { return core_->rows[static_cast<size_t>(index)].pf; }

void CaseRateWindow::setPFText(int index, const QString &text)
{
    core_->rows[static_cast<size_t>(index)].pf = text;
    refresh();
}

void CaseRateWindow::setPFTotal(const QString &caption)
{
    core_->lblPF = caption;
    refresh();
}

// The state is recorded in the core under the name of the second row's button, and refresh applies
// it. Disabling the button itself would last only until a refresh applied the core's state again.
void CaseRateWindow::setSecondLookupEnabled(bool enabled)
{
    core_->enable(QStringLiteral("cmdLookPackage(1)"), enabled);
    refresh();
}

} // namespace cd
