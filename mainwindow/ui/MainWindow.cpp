/*
 * Builds the window's tool bar, list tabs and status bar, loads the lists and decides which
 * commands the user may choose. A list goes from the filters through LoadLists into a grid; its
 * selected row then goes through rowChosen and offerCommands, which refill standing_ and redraw
 * menus and buttons from it and rights_. The key of the selected claim is read from the grid when
 * needed, while mIDNum_ keeps the one last taken for GetHospNum and must be set before it. Widgets
 * exist before their handlers are connected, and formLoad must fill the membership types before it
 * raises loadedFlag_. Handlers that can fail run inside guarded, which turns an exception into a
 * message box.
 */
#include "mainwindow/ui/MainWindow.h"

#include "common/ActivityLog.h"
#include "common/BillingLookups.h"
#include "platform/components/ClaimKey.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/ui/GridColor.h"
#include "common/HospitalSettings.h"
#include "common/Sites.h"
#include "common/Switches.h"
#include "common/UserSetting.h"
#include "common/Navigator.h"
#include "common/SaveTurns.h"
#include "common/WindowRights.h"
#include "mainwindow/ui/PatientLists.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Events.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Waiting.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <exception>

namespace cd {

using namespace mainwin;

namespace {

// The pictures a notification button cycles through: a bell that fades in
// and out (16 for the nearly elapsed claims, 3 for the returned claims).
std::vector<QIcon> blinkPictures(int count, const QColor &colour)
{
    std::vector<QIcon> pictures;
    for (int i = 0; i < count; ++i) {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = colour;
        // Alpha falls evenly from 255 to 55: three pictures get 255, 155 and 55. The max keeps a
        // count of 1 from dividing by zero.
        c.setAlpha(255 - (200 * i) / std::max(1, count - 1));
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        p.drawEllipse(4, 4, 24, 24);
        pictures.emplace_back(pixmap);
    }
    return pictures;
}

QGroupBox *frame(QWidget *parent, const QString &name, const QString &caption)
{
    auto *box = ui::make<QGroupBox>(parent, name, caption);
    return box;
}

// The search frame of a tab: its box and its button.
QGroupBox *searchFrame(QWidget *parent, int index, const QString &caption, QLineEdit *&box, QPushButton *&button)
{
    auto *f = frame(parent, ui::arrayName(QStringLiteral("fraSearch"), index), caption);
    auto *layout = new QHBoxLayout(f);
    box = ui::make<QLineEdit>(f, ui::arrayName(QStringLiteral("txtSearch"), index));
    box->setMaxLength(SearchMaxLength);
    button = ui::make<QPushButton>(f, ui::arrayName(QStringLiteral("cmdSearch"), index));
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The button is enabled by txtSearch_Change or filterChanged when auto search is off, and
    // disabled again by cmdSearch_Click once the list has loaded.
    button->setEnabled(false);
    layout->addWidget(box, 1);
    layout->addWidget(button);
    return f;
}

QGroupBox *optionFrame(QWidget *parent, const QString &name, const QString &caption,
                       std::initializer_list<QRadioButton *> options)
{
    auto *f = frame(parent, name, caption);
    auto *layout = new QHBoxLayout(f);
    for (QRadioButton *o : options) {
        // Radio buttons under one parent exclude each other in Qt, so moving them into this box is
        // what makes them a single choice, apart from the options of the other frames. It also
        // gives the box ownership of them.
        o->setParent(f);
        layout->addWidget(o);
    }
    return f;
}

// Makes a radio button without a parent. It has no owner until optionFrame takes it, so each
// result must be handed on to an option frame.
QRadioButton *option(const QString &name, const QString &caption)
{
    return ui::make<QRadioButton>(nullptr, name, caption);
}

} // namespace

MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("frmMedicare"));
    setWindowTitle(QStringLiteral("QUELBY PhilHealth"));
    menus_ = std::make_unique<menus::MenuBarItems>(menuBar(), menus::MenuWindow::Main);
    buildStatusBar();
    buildToolBar();
    buildLists();
    connectMenus();
    // A command is offered only where choosing it runs: by the login's
    // rights, read with the tab's options and whenever the rights loader
    // applies them, and the site's grants on the tab shown.
    menus_->setGate([this](const QString &item) { return offers(item); }, [this] { readRights(); });

    TimerRTH = ui::make<QTimer>(this, QStringLiteral("TimerRTH"));
    // One minute between questions to the server about returned claims. formLoad starts this timer
    // only when the setting allows it, so the first answer comes a minute after loading.
    TimerRTH->setInterval(60 * 1000);
    TimerNotification = ui::make<QTimer>(this, QStringLiteral("TimerNotification"));
    TimerNotification->setInterval(60 * 1000);
    timerImg = ui::make<QTimer>(this, QStringLiteral("timerImg"));
    // Half a second per picture. The two picture timers only change an icon; they are started and
    // stopped by the checks that find out whether there are claims to notify about.
    timerImg->setInterval(500);
    TimerImg2 = ui::make<QTimer>(this, QStringLiteral("TimerImg2"));
    TimerImg2->setInterval(500);
    connect(TimerRTH, &QTimer::timeout, this, [this] { TimerRTH_Timer(); });
    connect(timerImg, &QTimer::timeout, this, [this] { timerImg_Timer(); });
    connect(TimerImg2, &QTimer::timeout, this, [this] { TimerImg2_Timer(); });
    notificationPictures_ = blinkPictures(16, QColor(220, 120, 0));
    rthPictures_ = blinkPictures(3, QColor(200, 0, 0));
    // Esc anywhere in the window closes it, as its close box does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { close(); });
    // boundedTo takes the smaller width and the smaller height separately: with room for 1024 by
    // 768 the window opens at 1024 by 720.
    resize(QSize(1100, 720).boundedTo(ui::largestWindowSize()));
}

MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------

void MainWindow::buildStatusBar()
{
    // The panels are numbered from 1: panel 1 carries loading and waiting messages, panel 2 the
    // user's initials and panel 6 the server date.
    status_ = new ui::PanelStatusBar(6, this);
    status_->setObjectName(QStringLiteral("sbMedicare"));
    setStatusBar(status_);
}

void MainWindow::buildToolBar()
{
    tbMedicare = addToolBar(QStringLiteral("tbMedicare"));
    tbMedicare->setObjectName(QStringLiteral("tbMedicare"));
    tbMedicare->setMovable(false);
    QStyle *style = QApplication::style();
    const std::map<int, QStyle::StandardPixmap> pictures = {
        {1, QStyle::SP_FileDialogDetailedView}, {3, QStyle::SP_FileDialogNewFolder},
        {4, QStyle::SP_BrowserReload},          {5, QStyle::SP_ArrowUp},
        {7, QStyle::SP_DialogApplyButton},      {9, QStyle::SP_FileIcon},
        {10, QStyle::SP_FileDialogListView},    {11, QStyle::SP_DialogSaveButton},
        {12, QStyle::SP_DriveNetIcon}};
    for (const ToolButton &b : toolButtons()) {
        QAction *a = nullptr;
        if (b.toolTip.isEmpty()) {
            a = tbMedicare->addSeparator();
        } else {
            // at() throws for a position without a picture, which would stop the window from being
            // built. A new button with a tool tip therefore needs an entry in pictures; positions
            // 2, 6 and 8 have none and must stay separators.
            a = tbMedicare->addAction(style->standardIcon(pictures.at(b.position)), b.toolTip);
            a->setToolTip(b.toolTip);
            const int position = b.position;
            connect(a, &QAction::triggered, this, [this, position] { tbMedicare_ButtonClick(position); });
        }
        a->setObjectName(ui::arrayName(QStringLiteral("tbMedicare"), b.position));
        // Both arrays are indexed by the button's position itself, not by its place in the table,
        // so with positions up to 12 they need 13 slots and slot 0 goes unused. buttonOwn_ starts
        // true and is narrowed later by setOption.
        toolActions_[static_cast<size_t>(b.position)] = a;
        buttonOwn_[static_cast<size_t>(b.position)] = true;
    }
    chkHemo = ui::make<QCheckBox>(nullptr, QStringLiteral("chkHemo"), QStringLiteral("Hemodialysis"));
    chkRT = ui::make<QCheckBox>(nullptr, QStringLiteral("chkRT"), QStringLiteral("Radiotherapy"));
    chkChemo = ui::make<QCheckBox>(nullptr, QStringLiteral("chkChemo"), QStringLiteral("Chemo"));
    btnRTH = ui::make<QToolButton>(nullptr, QStringLiteral("btnRTH"));
    btnRTH->setToolTip(QStringLiteral("List of RTH"));
    btnRTH->setIconSize(QSize(32, 32));
    btnNotification = ui::make<QToolButton>(nullptr, QStringLiteral("btnNotification"));
    btnNotification->setIconSize(QSize(32, 32));
    // A widget on a QToolBar is shown and hidden through the action that addWidget returns;
    // calling setVisible on the widget itself has no lasting effect. That is why these actions are
    // kept, and why notificationShown and rthShown ask them.
    hemoAction_ = tbMedicare->addWidget(chkHemo);
    rtAction_ = tbMedicare->addWidget(chkRT);
    chemoAction_ = tbMedicare->addWidget(chkChemo);
    rthAction_ = tbMedicare->addWidget(btnRTH);
    notificationAction_ = tbMedicare->addWidget(btnNotification);
    for (QAction *a : {hemoAction_, rtAction_, chemoAction_, rthAction_, notificationAction_})
        a->setVisible(false);
    for (QCheckBox *box : {chkHemo, chkChemo, chkRT})
        ui::onClick(box, [this, box] { guarded([this, box] { chkFlag_Click(box); }); });
    connect(btnRTH, &QToolButton::clicked, this, [this] { btnRTH_Click(); });
    connect(btnNotification, &QToolButton::clicked, this, [this] { btnNotification_Click(); });
}

void MainWindow::buildLists()
{
    ssTabMed = ui::make<QTabWidget>(this, QStringLiteral("ssTabMed"));
    setCentralWidget(ssTabMed);
    const QStringList captions = {QStringLiteral("&1. In-Patient"), QStringLiteral("&2. Out-Patient"),
                                  QStringLiteral("&3. Discharge"), QStringLiteral("&4. Computed"),
                                  QStringLiteral("&5. Posted")};
    const QStringList listCaptions = {
        QStringLiteral("&B. List of currently confined patients"),
        QStringLiteral("&F. List of patients registered as out-patient"),
        QStringLiteral("&I. List of discharged / billed patients"),
        QStringLiteral("&N. List of patients with computed medicare"),
        QStringLiteral("&R. List of patients with computed medicare")};
    const QStringList searchCaptions = {QStringLiteral("&A. Type Lastname or Admission No. to search "),
                                        QStringLiteral("&C. Type Lastname or OPD no. to search"),
                                        QStringLiteral("&G. Type Lastname or Hospital no. to search"),
                                        QStringLiteral("&K. Type Lastname or Admission no."),
                                        QStringLiteral("&O. Type Lastname or Admission no.")};
    for (int i = 0; i < TabCount; ++i) {
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(2, 2, 2, 2);
        frmMain[i] = ui::make<QFrame>(page, ui::arrayName(QStringLiteral("frmMain"), i));
        frmMain[i]->setFrameShape(QFrame::NoFrame);
        pageLayout->addWidget(frmMain[i]);
        auto *layout = new QVBoxLayout(frmMain[i]);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *filters = new QHBoxLayout;
        layout->addLayout(filters);
        filters->addWidget(searchFrame(frmMain[i], i, searchCaptions[i], txtSearch[i], cmdSearch[i]), 2);

        fraList[i] = frame(frmMain[i], ui::arrayName(QStringLiteral("fraList"), i), listCaptions[i]);
        auto *listLayout = new QVBoxLayout(fraList[i]);
        flexMSHList[i] = ui::make<ui::ListGrid>(fraList[i], ui::arrayName(QStringLiteral("flexMSHList"), i));
        flexMSHList[i]->setFixedCols(0);
        flexMSHList[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        listLayout->addWidget(flexMSHList[i]);
        layout->addWidget(fraList[i], 1);
        ssTabMed->addTab(page, captions[i]);

        switch (i) {
        case 1:
            optCurrent = option(QStringLiteral("optCurrent"), QStringLiteral("Current"));
            optPast = option(QStringLiteral("optPast"), QStringLiteral("Past"));
            filters->addWidget(optionFrame(frmMain[i], QStringLiteral("fraRegistration"), QStringLiteral("&D. Registration"),
                                           {optCurrent, optPast}));
            // The default is set before any handler is connected, so it does not start a list
            // load. The same holds for the other options checked while the tabs are built.
            optCurrent->setChecked(true);
            break;
        case 3:
            optInOut[0] = option(ui::arrayName(QStringLiteral("optInOut"), 0), QStringLiteral("I.P."));
            optInOut[1] = option(ui::arrayName(QStringLiteral("optInOut"), 1), QStringLiteral("O.P"));
            filters->addWidget(optionFrame(frmMain[i], QStringLiteral("fraPatientType"), QStringLiteral("&L. Patient Type"),
                                           {optInOut[0], optInOut[1]}));
            optInOut[0]->setChecked(true);
            break;
        case 4: {
            optPT[0] = option(ui::arrayName(QStringLiteral("optPT"), 0), QStringLiteral("I.P."));
            optPT[1] = option(ui::arrayName(QStringLiteral("optPT"), 1), QStringLiteral("O.P."));
            optPT[2] = option(ui::arrayName(QStringLiteral("optPT"), 2), QStringLiteral("Direct Filer"));
            filters->addWidget(optionFrame(frmMain[i], QStringLiteral("fraPT"), QStringLiteral("&P. Patient Type"),
                                           {optPT[0], optPT[1], optPT[2]}));
            optPT[0]->setChecked(true);
            auto *typeFrame = frame(frmMain[i], QStringLiteral("fraType"), QStringLiteral("&Q. Type"));
            auto *typeLayout = new QHBoxLayout(typeFrame);
            cmbType = ui::make<QComboBox>(typeFrame, QStringLiteral("cmbType"));
            typeLayout->addWidget(cmbType);
            filters->addWidget(typeFrame);
            break;
        }
        default:
            break;
        }
        if (i >= 1 && i <= 3) {
            // Tabs 1 to 3 have a sex filter, stored at 0 to 2: the Computed tab, 3, uses
            // optAll[2]. listFilters subtracts the 1 in the same way, and the click handlers add
            // it back for filterChanged.
            const int k = i - 1;
            const QString sexCaptions[] = {QStringLiteral("&E. List by"), QStringLiteral("&H. List by"),
                                           QStringLiteral("&M. List by")};
            optAll[k] = option(ui::arrayName(QStringLiteral("optAll"), k), QStringLiteral("All"));
            optMale[k] = option(ui::arrayName(QStringLiteral("optMale"), k), QStringLiteral("Male"));
            optFemale[k] = option(ui::arrayName(QStringLiteral("optFemale"), k), QStringLiteral("Female"));
            filters->addWidget(optionFrame(frmMain[i], ui::arrayName(QStringLiteral("fraSex"), k), sexCaptions[k],
                                           {optAll[k], optMale[k], optFemale[k]}));
            optAll[k]->setChecked(true);
        }
    }

    // The Computed list's check box and credit memo button, the Posted list's check box.
    auto *computedBar = new QHBoxLayout;
    chkRecent = ui::make<QCheckBox>(fraList[3], QStringLiteral("chkRecent"), QStringLiteral("Show patients computed today"));
    chkRecent->setChecked(true);
    cmdPrintCM = ui::make<QPushButton>(fraList[3], QStringLiteral("cmdPrintCM"), QStringLiteral("&Print CM"));
    computedBar->addWidget(chkRecent);
    computedBar->addStretch(1);
    computedBar->addWidget(cmdPrintCM);
    // The cast holds because the loop above gave each list frame a QVBoxLayout. Position 0 puts
    // the bar above the grid already in it; the Posted list's check box goes in the same way.
    static_cast<QVBoxLayout *>(fraList[3]->layout())->insertLayout(0, computedBar);
    chkWithPayments = ui::make<QCheckBox>(fraList[4], QStringLiteral("chkWithPayments"),
                                          QStringLiteral("Show patients with posted payments"));
    static_cast<QVBoxLayout *>(fraList[4]->layout())->insertWidget(0, chkWithPayments);

    // The Discharge tab's confinements, below its patients, of the same height.
    fraList[5] = frame(frmMain[2], ui::arrayName(QStringLiteral("fraList"), 5), QStringLiteral("&J. List of Confinements"));
    auto *subLayout = new QVBoxLayout(fraList[5]);
    flexMSHSubList = ui::make<ui::ListGrid>(fraList[5], QStringLiteral("flexMSHSubList"));
    flexMSHSubList->setFixedCols(0);
    subLayout->addWidget(flexMSHSubList);
    static_cast<QVBoxLayout *>(frmMain[2]->layout())->addWidget(fraList[5], 1);

    // Handlers.
    for (int i = 0; i < TabCount; ++i) {
        QLineEdit *box = txtSearch[i];
        // The key comes by reference: searchKey may change it, and setting it to 0 consumes Enter
        // once it has started the search. The search goes to the tab shown when the key is
        // pressed.
        ui::onKeyPress(box, [this](int &key) {
            key = searchKey(key);
            if (key == ui::keys::Enter) {
                key = 0;
                const int shown = currentTab();
                guarded([this, shown] { cmdSearch_Click(shown); });
            }
        });
        ui::textKeepsKeyRule(box, searchKey);
        // The index is captured by value, as is the grid below, because these handlers run long
        // after the loop's variables are gone.
        ui::onChange(box, [this, i] { guarded([this, i] { txtSearch_Change(i); }); });
        ui::onClick(cmdSearch[i], [this, i] { guarded([this, i] { cmdSearch_Click(i); }); });
        ui::ListGrid *grid = flexMSHList[i];
        connect(grid, &ui::ListGrid::cellClick, this, [this, i] { guarded([this, i] { flexMSHList_Click(i); }); });
        connect(grid, &ui::ListGrid::cellDblClick, this, [this, i] { guarded([this, i] { flexMSHList_DblClick(i); }); });
        connect(grid, &ui::ListGrid::enterCell, this, [this, i] { guarded([this, i] { flexMSHList_EnterCell(i); }); });
        ui::onGotFocus(grid, [this] { guarded([this] { flexMSHList_GotFocus(); }); });
        ui::onLostFocus(grid, [grid] { modTemp::SetGridColor(*grid); });
        // For a scrolling view Qt gives this position in the coordinates of the viewport, so the
        // viewport must map it to the screen; mapping through the grid itself would shift the menu
        // by its frame and header.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint &at) {
            if (QMenu *popup = menus_->menu(QStringLiteral("mnuDataEntry")))
                popup->popup(grid->viewport()->mapToGlobal(at));
        });
    }
    // The confinement chosen in the sub-list is the claim of the Discharge tab.
    connect(flexMSHSubList, &ui::ListGrid::enterCell, this, [this] {
        // flexMSHList_GotFocus works for the sub-list too, since claimKey reads the sub-list on
        // the Discharge tab. It sets mIDNum_ and the therapy boxes before rowChosen renews the
        // offered commands.
        guarded([this] {
            modTemp::SetGridColor(*flexMSHSubList);
            flexMSHList_GotFocus();
            rowChosen();
        });
    });
    ui::onGotFocus(flexMSHSubList, [this] { modTemp::SetGridColor(*flexMSHSubList); });
    ui::onLostFocus(flexMSHSubList, [this] { modTemp::SetGridColor(*flexMSHSubList); });

    for (int k = 0; k < 3; ++k)
        for (QRadioButton *o : {optAll[k], optMale[k], optFemale[k]})
            ui::onClick(o, [this, k] { guarded([this, k] { filterChanged(k + 1); }); });
    for (QRadioButton *o : {optCurrent, optPast})
        ui::onClick(o, [this] { guarded([this] { filterChanged(1); }); });
    for (QRadioButton *o : optInOut)
        ui::onClick(o, [this] { guarded([this] { filterChanged(3); }); });
    for (QRadioButton *o : optPT)
        ui::onClick(o, [this] { guarded([this] { filterChanged(4); }); });
    ui::onClick(cmbType, [this] { guarded([this] { cmbType_Click(); }); });
    // The membership type is chosen from the list, never typed.
    ui::onKeyPress(cmbType, [](int &key) { key = 0; });
    // Connected only after the tabs are added: adding the first one moves the current index from
    // -1 to 0, which would otherwise run ssTabMed_Click on a half-built window.
    connect(ssTabMed, &QTabWidget::currentChanged, this, [this] { guarded([this] { ssTabMed_Click(); }); });
    ui::onClick(cmdPrintCM, [this] { guarded([this] { cmdPrintCM_Click(); }); });
}

// ---------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------

void MainWindow::guarded(const std::function<void()> &command)
{
    // Qt does not support exceptions that leave a slot, so they end here. Only types derived from
    // std::exception are caught. A command that fails midway keeps what it had already done, so
    // steps that must not block one another need a guarded call each, as in formLoad.
    try {
        command();
    } catch (const std::exception &e) {
        report(e);
    }
}

void MainWindow::report(const std::exception &e)
{
    // A DbError brings its text ready as a QString; for other exceptions what() is read as UTF-8.
    const auto *dbError = dynamic_cast<const db::DbError *>(&e);
    ui::msgBox(QStringLiteral("ERROR : ") + (dbError ? dbError->message() : QString::fromUtf8(e.what())),
               ui::Buttons::OK | ui::Icon::Critical, QStringLiteral("Message"));
}

ui::StatusSink &MainWindow::statusSink()
{
    return *status_;
}

// The ID number lives in the globals, shared by whatever uses them, and is separate from mIDNum_,
// the claim key this window last took from a row.
QString MainWindow::IdNum() const { return globals().gIDNum; }
void MainWindow::setIdNum(const QString &idNum) { globals().gIDNum = idNum; }

int MainWindow::currentTab() const { return ssTabMed->currentIndex(); }
void MainWindow::setCurrentTab(int tab) { ssTabMed->setCurrentIndex(tab); }
Tab MainWindow::tab() const { return tabOf(currentTab()); }

void MainWindow::showUserInitials()
{
    const auto &user = globals().gUser;
    status_->setStatusText(2, user ? user->Initial : QString());
}

QString MainWindow::userCode() const
{
    // Without a user the code is an empty string, so log entries and writes made then carry no
    // employee code.
    const auto &user = globals().gUser;
    return user ? user->employeecode : QString();
}

void MainWindow::logAction(const QString &remark, const QString &idNum)
{
    modTemp::InsertLogs(userCode(), remark, idNum);
}

QAction *MainWindow::toolButtonAction(int position) const
{
    if (position < 1 || position > 12)
        return nullptr;
    return toolActions_[static_cast<size_t>(position)];
}

bool MainWindow::itemEnabled(const QString &item) const
{
    return menus_->isEnabled(item);
}

bool MainWindow::offers(const QString &item) const
{
    // An item of a greyed or hidden menu cannot be chosen, nor run by its
    // key: it is offered only with its menus.
    const menus::MenuItem *m = menus::findItem(menus::MenuWindow::Main, item);
    // Only an item that is in the menu table and has a parent is tested here; one without goes
    // straight to the rule below. That rule uses the rights_ and standing_ already in memory, so
    // drawing the menus asks the database nothing.
    if (m && !m->parent.isEmpty() && !(menus_->isVisible(m->parent) && menus_->showsEnabled(m->parent)))
        return false;
    return commandAllowed(standing_, item, loginRights(rights_));
}

LoginRights MainWindow::loginRights(const ItemRights &rights) const
{
    // The lambda holds a reference to rights, so the result must not outlive the object passed in.
    // The callers pass either the member rights_ or a local that lasts until commandAllowed has
    // returned.
    return {[&rights](const QString &item) { return rights.holds(menus::MenuWindow::Main, item); }, setsUsersRights_};
}

bool MainWindow::itemAllowed(const QString &item)
{
    // Asked again where the command runs: the rights table may have changed
    // since the window offered the item.
    const ItemRights now = ItemRights::read();
    // Only the item rights are read afresh here. The row's standing comes from the last offer, so
    // callers renew that first, as tbMedicare_ButtonClick does through stillOffered.
    if (commandAllowed(standing_, item, loginRights(now)))
        return true;
    ui::msgBox(QStringLiteral("Access Denied!"), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
    return false;
}

void MainWindow::readRights()
{
    // Nothing is offered to nobody, nor while the rights cannot be read.
    rights_ = {};
    setsUsersRights_ = false;
    try {
        // Without a user both stay as cleared above, and the offer below is still made, so that
        // menus and buttons of an earlier login are redrawn from empty rights.
        if (const auto &user = globals().gUser) {
            rights_ = ItemRights::read();
            setsUsersRights_ = user->CheckUserSettings() && user->Have_Rights(QStringLiteral("A"));
        }
    } catch (...) {
        // The offer is redrawn before the error goes on, otherwise the menus and buttons would
        // keep showing what the previous rights allowed. readRow is left out, as it asks the
        // database again and could throw before applyOffer is reached.
        standHere();
        applyOffer();
        throw;
    }
    offerCommands();
}

void MainWindow::readRow()
{
    SelectedRow &row = standing_.row;
    // standHere must have filled the row first. Without a claim nothing is read, and the row keeps
    // the values standHere gave it, including a refused Form 1 rule where that rule decides.
    if (row.claim.isEmpty())
        return;
    // The commands read the claim by the cell as it is.
    const QString key = claimKey();
    // The admission date comes first because the Form 1 decision below depends on its day; a date
    // that cannot be read is passed on there as a null QDate. A failure on the way leaves
    // form1Rule as standHere set it.
    row.admitted = fmt::readDate(mdlMembers::GetAdmissionDate(row.claim));
    row.computed = hasComputation(globals().db(), key);
    // The visit's own day, whichever registrations the list was loaded with.
    if (form1RuleDecides(standing_.siteCode, standing_.tab, row.admitted ? row.admitted->date() : QDate()))
        row.form1Rule = passesForm1Rule(row.claim);
    else
        row.form1Rule = std::nullopt;
}

bool MainWindow::passesForm1Rule(const QString &claim)
{
    // The claim needs Form 1 data and at least one of the three things below. They are asked in
    // turn until one holds, so a claim with a member number costs two questions, not four.
    // GetIDNUM reads the selected row, so the claim passed in must be that row's.
    if (!mdlMembers::HasForm1(claim))
        return false;
    const QString key = GetIDNUM();
    return checkMemberNumberEntered(key) || mdlMembers::HasAccountPlan(key) || mdlMembers::HasDERevenue(key);
}

void MainWindow::standHere()
{
    Globals &g = globals();
    // The whole standing is replaced, so no date or computation of the previous row survives. The
    // printed mark is kept outside it, in printedForRow_, and copied back in, which lets it
    // outlast a renewed offer for the same row.
    standing_ = {tab(), g.gSiteCode, {}, g.gServerDate(), g.settings.FormsImplementationDate};
    standing_.row.claim = claimKey().trimmed();
    standing_.row.printed = printedForRow_;
    // A row whose Form 1 rule cannot be read is refused what the rule gives.
    if (form1RuleDecides(standing_.siteCode, standing_.tab, {}))
        standing_.row.form1Rule = false;
}

void MainWindow::applyOffer()
{
    // The order matters: toolButtonRuns asks the menus whether a button's items show as enabled.
    // While the options are set the menus are only partly up to date, so all buttons are worked
    // out again after showGated.
    for (const OptionSetting &s : offeredOptions(standing_, loginRights(rights_)))
        setOption(s);
    menus_->showGated();
    showToolButtons();
}

void MainWindow::offerCommands()
{
    standHere();
    // The guard applies the offer whether readRow returns or throws, so a row that cannot be read
    // is still shown with the refusals standHere put in. Because applyOffer runs from a destructor
    // here, it must not throw: that would end the program.
    const auto offer = qScopeGuard([this] { applyOffer(); });
    readRow();
}

void MainWindow::offerQuietly()
{
    // Used when the window becomes active again. A message box at this point would take the
    // activation and give it back on closing, which would start the same offer, and the same
    // message, again.
    try {
        offerCommands();
    } catch (const std::exception &) {
        // Offered as where the row's records cannot be read; the command
        // chosen there says why.
    }
}

bool MainWindow::stillOffered(const std::function<bool()> &offered, const QString &what)
{
    // Noted before the row is read again, to tell two refusals apart: a command lost through this
    // reading gets a message, while one that was already off is dropped without a word.
    const bool before = offered();
    // A row that cannot be read refuses only what its records give: the
    // commands that need none (Exit, Lock) still run.
    std::exception_ptr unread;
    try {
        offerCommands();
    } catch (...) {
        unread = std::current_exception();
    }
    if (offered())
        return true;
    // Reached only when the command is refused. The reading error then explains the refusal and
    // goes to the caller's guarded, in place of the message that the command is no longer
    // available.
    if (unread)
        std::rethrow_exception(unread);
    if (before)
        ui::msgBox(QStringLiteral("%1 is no longer available for the selected claim.").arg(what),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
    return false;
}

void MainWindow::rowChosen()
{
    // Cleared before the offer, because standHere copies it into standing_; the other way round, a
    // new row would be offered commands as if it had been printed. Code that renews the offer for
    // the same row calls offerCommands directly and keeps the mark.
    printedForRow_.clear();
    offerCommands();
}

void MainWindow::setToolButton(int position, bool enabled)
{
    // The button's own setting is stored apart from what is shown. If its menu item is off now and
    // comes on later, showToolButtons can enable the button without the setting being made again.
    buttonOwn_[static_cast<size_t>(position)] = enabled;
    showToolButton(position);
}

bool MainWindow::toolButtonRuns(int position) const
{
    // A button runs its command only while its items do: it is offered only then.
    const ToolButton *button = toolButton(position);
    // Up to three things must agree: the button's own setting, the item that carries the right
    // and, if the command is itself a menu item, that item too. A separator has no command and
    // depends on its own setting alone.
    bool runs = buttonOwn_[static_cast<size_t>(position)];
    if (button && !button->command.isEmpty()) {
        runs = runs && menus_->showsEnabled(button->rightsItem);
        if (menus::findItem(menus::MenuWindow::Main, button->command))
            runs = runs && menus_->showsEnabled(button->command);
    }
    return runs;
}

void MainWindow::showToolButton(int position)
{
    toolButtonAction(position)->setEnabled(toolButtonRuns(position));
}

void MainWindow::showToolButtons()
{
    for (const ToolButton &b : toolButtons())
        showToolButton(b.position);
}

void MainWindow::setOption(const OptionSetting &setting)
{
    // A setting may name a menu item, a button or both; an empty name or a button of 0 means there
    // is none. The menu goes first because the button's state is derived from it.
    if (!setting.menuItem.isEmpty())
        menus_->setEnabled(setting.menuItem, setting.enabled);
    if (setting.button > 0)
        setToolButton(setting.button, setting.enabled);
}

void MainWindow::formLoad()
{
    Globals &g = globals();
    firstTabChange_ = true;
    showUserInitials();
    // The steps of loading are guarded one by one, so that a failed question to the database costs
    // only its own part and the window still opens.
    guarded([this] {
        qint16 shown = static_cast<qint16>(currentTab());
        EnableDisableOptions(shown);
    });
    guarded([this] { menus_->setVisible(QStringLiteral("mnuUnclaim"), modTemp::GetSwitch(QStringLiteral("2"))); });
    guarded([this, &g] {
        // Filling the box would otherwise count as choosing a type. loadedFlag_, still false on
        // the first load, holds cmbType_Click back as well.
        ui::Silently quiet{cmbType};
        cmbType->clear();
        // ALL takes index 0, so the component's first type gets index 1. listFilters passes
        // currentIndex() on unchanged, which means that sorting or filtering this list would
        // select the wrong type.
        QStringList types{QStringLiteral("ALL")};
        // The membership types in the component's order: the Posted list's
        // procedures take a type by its position here.
        if (g.gMembershipType)
            types << g.gMembershipType->MemberTypes();
        cmbType->addItems(types);
        cmbType->setCurrentIndex(0);
    });
    for (int i = 0; i < TabCount; ++i)
        frmMain[i]->setEnabled(i == currentTab());
    if (g.settings.isAllowShowElapsedClaims)
        guarded([this] { CheckNearlyElapsedClaims(); });
    if (g.settings.isAllowShowRTHClaims)
        TimerRTH->start();
    // From here on cmbType_Click and the renewal in changeEvent take effect; before this the list
    // filters and the offer are not yet complete.
    loadedFlag_ = true;
    firstActivation_ = true;
    // Missing parts count as 0: version 2.5 gives " v.2.5.0". The text is appended to the current
    // title, so loading the same window twice would show it twice.
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    setWindowTitle(windowTitle() + QStringLiteral(" v.%1.%2.%3")
                                       .arg(version.majorVersion())
                                       .arg(version.minorVersion())
                                       .arg(version.microVersion()));
    if (g.gSiteCode != QLatin1String(site::ZORB))
        cmdPrintCM->hide();
    status_->setStatusText(6, fmt::formatDate(g.gServerDate(), QStringLiteral("mm/dd/yyyy")));
}

void MainWindow::changeEvent(QEvent *event)
{
    // Qt sends this event both when the window gains and when it loses activation;
    // isActiveWindow() keeps only the first.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (firstActivation_) {
            repaint();
            firstActivation_ = false;
        }
        // Back from another window (Claim Form 1 Entry is modeless, Form 1
        // Cancellation a window of its own, a workstation may have saved
        // meanwhile): what is offered follows the row's records as they are.
        if (loadedFlag_ && !closing_)
            ui::later(this, [this] { offerQuietly(); });
    }
    ui::Form<QMainWindow>::changeEvent(event);
}

void MainWindow::queryUnload(bool &cancel)
{
    if (ui::msgBox(QStringLiteral("Are you sure to close the Medicare program?"),
                   ui::Buttons::YesNo | ui::Icon::Question, QStringLiteral("MESSAGE")) == ui::Answer::No)
        cancel = true;
}

void MainWindow::formUnload()
{
    Globals &g = globals();
    // The recordsets are released before the connections they were read from are closed further
    // down.
    listRecords_ = {};
    subListRecords_ = {};
    guarded([&g] {
        if (g.gPatient && g.gPatient->ActiveConnection())
            g.gPatient->CloseConnection();
    });
    // The timers stop before the globals are reset, since TimerRTH_Timer would otherwise ask the
    // database through a connection that is already closed.
    for (QTimer *t : {TimerRTH, TimerNotification, timerImg, TimerImg2})
        t->stop();
    g.gUser.reset(); // closes the shared connection
    g.gClaim.reset();
    g.gDoctorList.reset();
    g.gDoctor.reset();
    g.gZipCode.reset();
    g.gZipList.reset();
    g.gMembershipType.reset();
    g.gPatient.reset();
    g.gMemberList.reset();
    g.gEmployerList.reset();
    g.gBuildFiles.reset();
    g.gLateSubmission.reset();
    QCoreApplication::quit();
}

// ---------------------------------------------------------------------------
// Options by tab and rights
// ---------------------------------------------------------------------------

void MainWindow::EnableDisableOptions(qint16 &mode)
{
    // A mode outside the tabs, such as -1 from an empty tab widget, changes nothing. The offer
    // itself is made for the tab currently shown, not for mode, so the tab must be switched before
    // this is called.
    if (mode < 0 || mode >= TabCount)
        return;
    // The site's grants follow the tab; the rights are read again with it.
    readRights();
    // Recorded only after the rights were read: if that throws, the previous tab stays here, or -1
    // when none succeeded yet.
    lastOptionsTab_ = mode;
}

void MainWindow::tbMedicare_ButtonClick(int position)
{
    const ToolButton *button = toolButton(position);
    if (!button || button->command.isEmpty())
        return;
    // A button runs its command only while it is offered, decided again from
    // the row as it is now, and the menu items that carry the user's right
    // for it are: the tool bar never goes around a right.
    guarded([this, button, position] {
        if (!stillOffered([this, position] { return toolButtonRuns(position); }, button->toolTip))
            return;
        // This command is called directly, not through runOffered, so its right is checked here by
        // the item that carries it.
        if (button->command == QLatin1String("PrintStatementOfAccounts")) {
            if (itemAllowed(button->rightsItem))
                PrintStatementOfAccounts();
            return;
        }
        runOffered(commandOf(button->command));
    });
}

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

int MainWindow::optSex(int k) const
{
    // k is the filter's own index, one less than its tab. The result is 0 when none of the three
    // is checked.
    if (optAll[k]->isChecked())
        return static_cast<int>(Sex::All);
    if (optMale[k]->isChecked())
        return static_cast<int>(Sex::Male);
    if (optFemale[k]->isChecked())
        return static_cast<int>(Sex::Female);
    return 0;
}

int MainWindow::optRegistration() const
{
    if (optCurrent->isChecked())
        return static_cast<int>(Registration::Current);
    if (optPast->isChecked())
        return static_cast<int>(Registration::Past);
    return 0;
}

int MainWindow::optPatientType() const
{
    // Counts from 1: I.P. gives 1, O.P. 2 and Direct Filer 3, with 0 for none. listFilters casts
    // the number to PatientType, so the order of the buttons and the values of that type must stay
    // in step.
    for (int i = 0; i < 3; ++i)
        if (optPT[i]->isChecked())
            return i + 1;
    return 0;
}

ListFilters MainWindow::listFilters(int index) const
{
    ListFilters f;
    f.search = txtSearch[index]->text();
    // Filters that a tab lacks keep their defaults: the In-Patient tab, 0, loads with Sex::All.
    // The remaining fields are filled whatever the tab, so only those that belong to the tab
    // passed to queryList matter.
    if (index >= 1 && index <= 3)
        f.sex = static_cast<Sex>(optSex(index - 1));
    f.registration = static_cast<Registration>(optRegistration());
    if (index == 3)
        f.patientType = optInOut[1]->isChecked() ? PatientType::OutPatient : PatientType::InPatient;
    else if (index == 4)
        f.patientType = static_cast<PatientType>(optPatientType());
    f.recent = chkRecent->isChecked() ? 1 : 0;
    f.withPayments = chkWithPayments->isChecked() ? 1 : 0;
    f.membershipText = cmbType->currentText();
    f.membershipIndex = cmbType->currentIndex();
    return f;
}

void MainWindow::LoadLists(int index)
{
    Globals &g = globals();
    ui::WaitCursor wait;
    status_->setStatusText(1, QStringLiteral("Loading List..."));
    // The status line is emptied whichever way the load ends.
    struct ClearStatus {
        ui::PanelStatusBar *bar;
        ~ClearStatus() { bar->setStatusText(1, QString()); }
    } clear{status_};

    const Tab t = tabOf(index);
    ui::ListGrid *grid = list(index);
    {
        // Redrawing is paused for this block only and resumes when it is left, also by an
        // exception. The old rows are dropped before the query, so a failed load leaves
        // listRecords_ empty.
        const ui::RedrawPaused paused(*grid);
        listRecords_ = {};
        if (!g.gClaim)
            throw db::DbError(QStringLiteral("The claim record component is not connected."));
        listRecords_ = queryList(g.db(), *g.gClaim, t, listFilters(index));
        showList(*grid, t, listRecords_);
    }

    switch (t) {
    case Tab::InPatient:
        CheckIfPapersComplete(0);
        break;
    case Tab::Discharge: {
        // The Discharge list marks its chosen patient in light blue.
        QPalette palette = grid->palette();
        palette.setColor(QPalette::Highlight, QColor(192, 192, 255));
        palette.setColor(QPalette::HighlightedText, QColor(Qt::black));
        grid->setPalette(palette);
        // On this tab the claim is the row of the sub-list, so the confinements of the selected
        // patient must be loaded before rowChosen at the end reads the claim key.
        LoadSubReceivableList(grid->textMatrix(grid->row(), DischargeHospNumColumn));
        break;
    }
    case Tab::Computed:
    case Tab::Posted:
        Put_ColorDetails(index);
        break;
    case Tab::OutPatient:
        break;
    }
    modTemp::SetGridColor(*grid);
    // The list's rows are new, and so is its selected row.
    rowChosen();
}

bool MainWindow::autoSearch() const
{
    // The check mark of the menu item is the setting itself; no copy is kept. The item must exist
    // in the menu table, as its action is used without a test.
    return menus_->action(QStringLiteral("mnuAutoSearch"))->isChecked();
}

void MainWindow::cmdSearch_Click(int index)
{
    // The button is disabled only after the load. If the load throws, it stays enabled and the
    // search can be repeated.
    LoadLists(currentTab());
    cmdSearch[index]->setEnabled(false);
}

void MainWindow::txtSearch_Change(int index)
{
    // With auto search on, each change of the text runs a full query; otherwise it only enables
    // the button. filterChanged follows the same rule for the option buttons.
    if (autoSearch())
        LoadLists(currentTab());
    else
        cmdSearch[index]->setEnabled(true);
}

void MainWindow::filterChanged(int tabIndex)
{
    if (autoSearch())
        LoadLists(currentTab());
    else
        cmdSearch[tabIndex]->setEnabled(true);
}

void MainWindow::cmbType_Click()
{
    if (loadedFlag_)
        filterChanged(4);
}

void MainWindow::mnuRefresh_Click()
{
    LoadLists(currentTab());
}

void MainWindow::ssTabMed_Click()
{
    const int shown = currentTab();
    for (int i = 0; i < TabCount; ++i)
        frmMain[i]->setEnabled(i == shown);
    qint16 mode = static_cast<qint16>(shown);
    // The rights and the site's grants for the new tab are read before its list loads, so the
    // rowChosen at the end of the load judges the first row by the current rights.
    EnableDisableOptions(mode);
    if (autoSearch())
        LoadLists(shown);
    // The first tab change after loading leaves the focus alone; later ones move it to the search
    // box of the tab shown.
    if (firstTabChange_)
        firstTabChange_ = false;
    else
        txtSearch[shown]->setFocus();
    // A display reset: nothing is written for it.
    ui::Silently quiet{chkChemo, chkHemo, chkRT};
    for (QCheckBox *box : {chkChemo, chkHemo, chkRT})
        box->setChecked(false);
}

// ---------------------------------------------------------------------------
// Rows
// ---------------------------------------------------------------------------

ui::ListGrid *MainWindow::claimGrid(Tab t) const
{
    // The Discharge tab's main list holds patients, known by hospital number. Its claims are the
    // confinements in the sub-list, so that grid stands in for it here.
    return t == Tab::Discharge ? flexMSHSubList : list(static_cast<int>(t));
}

QString MainWindow::cell(ui::ListGrid *grid, int column) const
{
    // Row 0 is the header, so a grid with nothing selected gives an empty text, as does a column
    // the grid does not have. Callers take an empty key to mean that there is no claim.
    if (!grid || column >= grid->cols() || grid->row() < 1 || grid->row() >= grid->rows())
        return {};
    return grid->textMatrix(grid->row(), column);
}

QString MainWindow::claimKey() const
{
    const Tab t = tab();
    // The cell is returned as it stands, blanks included. Callers that compare it or test for a
    // claim trim it themselves.
    return cell(claimGrid(t), claimColumn(t));
}

QString MainWindow::patientName() const
{
    return cell(claimGrid(tab()), NameColumn);
}

QString MainWindow::GetIDNUM() const
{
    return claimKey();
}

bool MainWindow::checkMemberNumberEntered(const QString &idNum)
{
    return memberNumberEntered(globals().db(), idNum);
}

QString MainWindow::GetPTB(const QString &idNum)
{
    return ptbOf(globals().db(), idNum);
}

QString MainWindow::GetHospNum()
{
    // Looks up the claim in mIDNum_, not the selected row, so a caller must take the row's key
    // first, through flexMSHList_GotFocus or as mnuViewResults_Click does.
    return hospNumOf(globals().db(), mIDNum_);
}

void MainWindow::applyFlags(const QString &idNum)
{
    const auto flags = therapyFlagsOf(globals().db(), idNum);
    // When no flags are found the boxes keep the state they had.
    if (!flags)
        return;
    // Showing the stored flags writes nothing.
    ui::Silently quiet{chkHemo, chkChemo, chkRT};
    chkHemo->setChecked(flags->hemodialysis);
    chkChemo->setChecked(flags->chemo);
    chkRT->setChecked(flags->radiotherapy);
}

void MainWindow::flexMSHList_GotFocus()
{
    const QString c = claimKey().trimmed();
    // The key is stored even when empty, so GetHospNum cannot go on using the previous row's
    // claim. The therapy boxes are disabled then, since there is no claim to write a flag to.
    mIDNum_ = c;
    for (QCheckBox *box : {chkHemo, chkChemo, chkRT})
        box->setEnabled(!c.isEmpty());
    if (!c.isEmpty())
        applyFlags(c);
    modTemp::SetGridColor(*list(currentTab()));
}

void MainWindow::flexMSHList_Click(int)
{
    flexMSHList_GotFocus();
    rowChosen();
}

void MainWindow::flexMSHList_DblClick(int index)
{
    ui::ListGrid *posted = list(static_cast<int>(Tab::Posted));
    const QString direct = cell(posted, 4);
    // Deletion applies only on the Posted tab with Direct Filer chosen and a key in the cell read
    // above. Other double clicks on that tab fall through, and only take the row as selected.
    if (index == static_cast<int>(Tab::Posted) && optPT[2]->isChecked() && !direct.isEmpty()) {
        if (!rights::mayDo(rights::Action::DeleteDirectFiling))
            return;
        // What the question asks about: a save elsewhere while it is open
        // refuses the deletion.
        ClaimRowsMark asked;
        if (!writeClaim([&] { asked = ClaimRowsMark::note(globals().db(), {direct.trimmed()}); }))
            return;
        // No is the default: a stray Enter deletes nothing.
        if (ui::msgBox(directFilingDeleteQuestion(direct, cell(posted, NameColumn)),
                       ui::Buttons::YesNo | ui::Icon::Information | ui::DefaultButton::Second,
                       QStringLiteral("Message")) == ui::Answer::Yes)
            deleteDirectFiling(direct.trimmed(), asked);
        return;
    }
    // Sets mIDNum_ to the clicked row, which GetHospNum below relies on. Only the In-Patient and
    // Out-Patient tabs go on to open the account.
    flexMSHList_GotFocus();
    const Tab t = tab();
    if (t == Tab::InPatient || t == Tab::OutPatient)
        nav::navigator().showPatientAccount(GetHospNum(), true);
}

void MainWindow::deleteDirectFiling(const QString &key, const ClaimRowsMark &asked)
{
    // Two results are needed: writeClaim tells whether the write ran without error, deleted
    // whether it removed anything. The list is reloaded only when both are true.
    bool deleted = false;
    if (!writeClaim([&] { deleted = mainwin::deleteDirectFiling(globals().db(), key, userCode(), asked); }) ||
        !deleted)
        return;
    cmdSearch_Click(4);
}

void MainWindow::flexMSHList_EnterCell(int index)
{
    ui::ListGrid *grid = list(index);
    if (index == static_cast<int>(Tab::Discharge)) {
        // A list not loaded yet, or without rows, has no patient to choose.
        const QString hospNum = cell(grid, DischargeHospNumColumn);
        if (hospNum.isEmpty())
            return;
        // The confinements change with the patient, so they are loaded before the claim key is
        // taken from the sub-list further down.
        LoadSubReceivableList(hospNum);
    }
    modTemp::SetGridColor(*grid);
    // The row the keys or the mouse moved to is the selection.
    flexMSHList_GotFocus();
    rowChosen();
}

void MainWindow::LoadSubReceivableList(const QString &hospNum)
{
    Globals &g = globals();
    {
        // Replaces the confinements but does not renew the offer of commands: LoadLists and
        // flexMSHList_EnterCell call rowChosen afterwards.
        const ui::RedrawPaused paused(*flexMSHSubList);
        subListRecords_ = {};
        if (!g.gClaim)
            throw db::DbError(QStringLiteral("The claim record component is not connected."));
        subListRecords_ = g.gClaim->SearchReceivables(hospNum);
        showSubList(*flexMSHSubList, subListRecords_);
    }
    modTemp::SetGridColor(*flexMSHSubList);
}

void MainWindow::Put_ColorDetails(int intTab)
{
    ui::ListGrid *grid = list(intTab);
    // Marking touches many cells and moves the current row, so the grid is redrawn once at the end
    // instead of at every step.
    const ui::RedrawPaused paused(*grid);
    markClaimStates(*grid, tabOf(intTab));
}

void MainWindow::CheckIfPapersComplete(int intTab)
{
    markForm1(globals().db(), *list(intTab));
}

void MainWindow::chkFlag_Click(QCheckBox *box)
{
    // The flag belongs to the claim of the selected row (on the Discharge
    // tab, the chosen confinement), never to one an earlier command took.
    const TherapyFlag flag = box == chkHemo    ? TherapyFlag::Hemodialysis
                             : box == chkChemo ? TherapyFlag::Chemo
                                               : TherapyFlag::Radiotherapy;
    const QString key = claimKey().trimmed();
    // The box has already changed when its click is handled, so this is the state the user wants
    // and !on the stored one. Ticking a box gives true; if the write is refused, the box goes back
    // to false.
    const bool on = box->isChecked();
    bool written = false;
    if (!writeClaim([&] {
            written = setTherapyFlag(globals().db(), key, flag, on, userCode(), QCoreApplication::applicationVersion());
        }) ||
        !written) {
        // The box shows what is stored: refused, or no row of the claim's
        // stay to hold the flag.
        ui::Silently quiet{box};
        // Needed in two cases: writeClaim returned false after showing why, or the write ran but
        // found nothing to set. Without the silence above, setting the box back would count as a
        // click and write again.
        box->setChecked(!on);
    }
}

bool MainWindow::writeClaim(const std::function<void()> &write)
{
    try {
        // The wait object lives until the end of the try block, so write runs while it is held and
        // it is gone before a message box opens. Its waiting text goes to status panel 1.
        const ClaimTurnWait waiting(
            globals().db(), [this](const QString &text) { status_->setStatusText(1, text); }, QString());
        write();
        return true;
    } catch (const std::exception &e) {
        // The shared check shows its own message when another save holds the claim; other errors
        // are shown here. Either way the user has been told once false is returned, so callers add
        // no message of their own.
        if (!showClaimBeingSavedElsewhere(e)) {
            // The server's refusal names the claim and why; nothing was written.
            const auto *dbError = dynamic_cast<const db::DbError *>(&e);
            ui::msgBox(dbError ? dbError->message() : QString::fromUtf8(e.what()),
                       ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
        }
        return false;
    }
}

void MainWindow::mnuViewResults_Click()
{
    // The results of the row's claim; a row without one shows nothing.
    const QString c = claimKey().trimmed();
    if (c.isEmpty())
        return;
    // Must be set before the next line, where GetHospNum looks up this claim.
    mIDNum_ = c;
    nav::navigator().showExamResults(mIDNum_, GetHospNum());
}

// ---------------------------------------------------------------------------
// Notifications
// ---------------------------------------------------------------------------

bool MainWindow::notificationShown() const { return notificationAction_->isVisible(); }
bool MainWindow::rthShown() const { return rthAction_->isVisible(); }

void MainWindow::CheckNearlyElapsedClaims()
{
    // Any row in the answer counts as a claim to notify about. The button and its blinking start
    // and stop together, so no timer runs for a hidden button. Errors are left to the callers,
    // which run this inside guarded.
    const bool any = !globals().db().call(QStringLiteral("Medicare..Medic_CheckNearlyElapsedClaims")).isEmpty();
    notificationAction_->setVisible(any);
    if (any)
        timerImg->start();
    else
        timerImg->stop();
    mdlMembers::LoadServerDate();
}

void MainWindow::TimerRTH_Timer()
{
    guarded([this] {
        // If the question fails, the button and its blinking stay as the last successful one left
        // them, and the timer asks again a minute later.
        const bool any = !globals().db().call(QStringLiteral("Medicare..Medic_CheckRTHClaims")).isEmpty();
        rthAction_->setVisible(any);
        if (any)
            TimerImg2->start();
        else
            TimerImg2->stop();
    });
}

void MainWindow::timerImg_Timer()
{
    // blinkStep counts pictures from 1 and the vector from 0, hence the subtraction: picture 16 is
    // at index 15. notificationCounter_ carries the position between ticks.
    notificationPicture_ = blinkStep(notificationCounter_, static_cast<int>(notificationPictures_.size()));
    btnNotification->setIcon(notificationPictures_[static_cast<size_t>(notificationPicture_ - 1)]);
}

void MainWindow::TimerImg2_Timer()
{
    // The same step over three pictures, with a counter of its own so that the two buttons blink
    // independently.
    rthPicture_ = blinkStep(rthCounter_, static_cast<int>(rthPictures_.size()));
    btnRTH->setIcon(rthPictures_[static_cast<size_t>(rthPicture_ - 1)]);
}

void MainWindow::btnNotification_Click()
{
    guarded([this] {
        nav::navigator().showNearlyElapsedClaims();
        // Asked again after the list was shown, so the button goes away as soon as the server
        // reports no such claims, without waiting for another check.
        CheckNearlyElapsedClaims();
    });
}

void MainWindow::btnRTH_Click()
{
    // Nothing is checked again here; the RTH button follows at the next tick of TimerRTH.
    guarded([] { nav::navigator().showRTHList(); });
}

} // namespace cd
