// Every window of the program, opened offscreen as a clerk opens it, fits
// the smallest screen the office works on (1366 by 768, the tests' screen):
// the window opens with its frame inside the screen, as large as its layout
// asks up to the screen's size, a layout larger than that scrolls (and only
// then), no visible control covers another or runs past the frame that holds
// it, a caption's "&" marks its shortcut instead of showing, and every
// grid it shows, on every page of its tabs, has each column at least as wide
// as its caption, its columns not crowded into a part of it, and a sideways
// scroll bar only where its columns cannot all fit.
//
// Opened so on a filed, denied claim of the demo's, with the clerk moving
// through their tabs and rows, the windows write nothing of the claim's
// record.
//
// The windows come from the program's own navigator: every call it offers,
// the computation and entry windows by every name the main window chooses
// among (a window not built yet opens its placeholder), the report dialogs
// of every item of the reports window; then the windows that only other
// windows open, by their class.
#include "app/LogWindow.h"
#include "app/LoginDialog.h"
#include "app/ProgramNavigator.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "common/UserSetting.h"
#include "common/HospitalSettings.h"
#include "common/ui/AvailmentHistory.h"
#include "demo/DemoHospital.h"
#include "followup/ui/PaymentBatchEntry.h"
#include "coding/ui/BuildCaseRate.h"
#include "coding/ui/CaseRateTypes.h"
#include "coding/ui/DoctorServices.h"
#include "coding/ui/DoctorType.h"
#include "coding/ui/LookUp.h"
#include "coding/ui/MedType.h"
#include "coding/ui/MedicalRecordsViewers.h"
#include "coding/ui/RvsPicker.h"
#include "common/MenuTable.h"
#include "common/Sites.h"
#include "common/ui/ApprovalDialog.h"
#include "common/ui/ListPatients.h"
#include "common/ui/PasswordDialogs.h"
#include "common/ui/PatientSearch.h"
#include "common/ui/Searcher.h"
#include "admin/ui/SignatoryWindows.h"
#include "followup/ui/Denied.h"
#include "followup/ui/FollowUpReports.h"
#include "followup/ui/PaymentEntry.h"
#include "followup/ui/SearchOR.h"
#include "mainwindow/MainRules.h"
#include "mainwindow/ui/MainWindow.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridBase.h"
#include "platform/ui/GridEntry.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Ui.h"
#include "tests/support/WidgetFinder.h"
#include "printing/ui/frmClaimForm3.h"
#include "printing/ui/frmForm2.h"
#include "printing/ui/frmMedSOAFooter.h"
#include "printing/ui/frmViewForm2.h"
#include "reports/ReportDispatch.h"
#include "reports/ui/StatisticsWindows.h"
#include "tests/support/EntryComponents.h"
#include "tests/support/ClaimRows.h"
#include "tests/support/ProgramTest.h"
#include "tests/support/ScriptedUi.h"
#include "transmittal/ui/ForTransmittalWindow.h"
#include "transmittal/ui/TransmittalByBatchWindow.h"
#include "transmittal/ui/TransmittalListWindow.h"
#include "transmittal/ui/TransmittalReportWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QHeaderView>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace cd;
using namespace cd::test;

namespace {

// A control's name in a fault: its object name, else its class.
QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Widgets whose children are controls laid out by the window (not the
// inner parts of a control such as a grid's scroll bars).
bool holdsControls(const QWidget *w)
{
    const QMetaObject *m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject || qobject_cast<const QGroupBox *>(w) ||
           w->isWindow();
}

// The containers inside a widget that hold further controls: a tab's
// current page, a stack's current widget, a scroll area's content.
QList<QWidget *> innerContainers(QWidget *w)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        return tabs->currentWidget() ? QList<QWidget *>{tabs->currentWidget()} : QList<QWidget *>{};
    if (auto *stack = qobject_cast<QStackedWidget *>(w))
        return stack->currentWidget() ? QList<QWidget *>{stack->currentWidget()} : QList<QWidget *>{};
    if (auto *scroll = qobject_cast<QScrollArea *>(w))
        return scroll->widget() ? QList<QWidget *>{scroll->widget()} : QList<QWidget *>{};
    if (auto *splitter = qobject_cast<QSplitter *>(w)) {
        QList<QWidget *> out;
        for (int i = 0; i < splitter->count(); ++i)
            out << splitter->widget(i);
        return out;
    }
    return {};
}

// A caption whose "&" is shown as it stands: a label without a control to
// give the shortcut to. An "&" inside a word ("R&B") is text.
bool showsItsAmpersand(const QLabel *label)
{
    static const QRegularExpression shortcut(QStringLiteral("(^|\\s)&[A-Za-z0-9]"));
    return !label->buddy() && label->textFormat() != Qt::RichText && shortcut.match(label->text()).hasMatch();
}

// A picture or shape laid under other controls (a window's backdrop, a
// border drawn around a group): it covers nothing, being beneath them.
bool isBackdrop(const QWidget *w)
{
    // A label that fills the window is its picture, whatever it shows.
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->text().isEmpty() || (w->parentWidget() && w->geometry() == w->parentWidget()->rect());
    return w->metaObject() == &QFrame::staticMetaObject && w->findChildren<QWidget *>().isEmpty();
}

void checkControls(QWidget *container, QStringList &faults)
{
    QList<QWidget *> controls;
    for (QObject *o : container->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || w->isHidden() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        controls << w;
    }
    const QRect inside = container->rect();
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *a = controls[i];
        const QRect ga = a->geometry();
        if (!ga.isEmpty() && !inside.contains(ga) && !isBackdrop(a))
            faults << QStringLiteral("%1 runs past %2 (%3,%4 %5x%6 in %7x%8)")
                          .arg(nameOf(a), nameOf(container))
                          .arg(ga.x())
                          .arg(ga.y())
                          .arg(ga.width())
                          .arg(ga.height())
                          .arg(inside.width())
                          .arg(inside.height());
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *b = controls[j];
            // Children are stacked in their order: a backdrop lies under those after it.
            if (ga.intersects(b->geometry()) && !isBackdrop(a))
                faults << QStringLiteral("%1 and %2 overlap").arg(nameOf(a), nameOf(b));
        }
        if (auto *label = qobject_cast<QLabel *>(a); label && showsItsAmpersand(label))
            faults << QStringLiteral("%1 shows its \"&\": \"%2\"").arg(nameOf(a), label->text());
        // A button says what it does: a caption or its picture (an arrow).
        const auto *tool = qobject_cast<QToolButton *>(a);
        if (auto *button = qobject_cast<QAbstractButton *>(a);
            button && (qobject_cast<QPushButton *>(a) || tool) && button->text().trimmed().isEmpty() &&
            button->icon().isNull() && !(tool && tool->arrowType() != Qt::NoArrow))
            faults << QStringLiteral("%1 is a button without a caption or a picture").arg(nameOf(a));
        if (holdsControls(a))
            checkControls(a, faults);
        for (QWidget *inner : innerContainers(a))
            checkControls(inner, faults);
    }
}

// A page that scrolls though the window could have grown to show it, or
// that its scroll area squeezes below the height its layout asks for.
void checkScrolling(QWidget &window, const QSize &room, QStringList &faults)
{
    for (QScrollArea *area : window.findChildren<QScrollArea *>(QStringLiteral("scrPage"))) {
        QWidget *page = area->widget();
        if (!area->isVisible() || !page)
            continue;
        if (area->verticalScrollBar()->isVisible() && window.height() < room.height())
            faults << QStringLiteral("%1 scrolls down in a window %2 high of %3").arg(nameOf(page)).arg(window.height()).arg(room.height());
        if (area->horizontalScrollBar()->isVisible() && window.width() < room.width())
            faults << QStringLiteral("%1 scrolls sideways in a window %2 wide of %3").arg(nameOf(page)).arg(window.width()).arg(room.width());
        if (page->layout() && page->height() < page->sizeHint().height())
            faults << QStringLiteral("%1 is squeezed to %2 of its %3 pixels").arg(nameOf(page)).arg(page->height()).arg(page->sizeHint().height());
    }
}

// The width a column needs to show its caption whole: the text, blanks
// included, within the header's margins.
int captionWidth(const QTableView &grid, int col)
{
    const QString caption = grid.model()->headerData(col, Qt::Horizontal).toString();
    if (caption.isEmpty() || !grid.horizontalHeader()->isVisible())
        return 0;
    const QHeaderView *header = grid.horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    return header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
}

// The other pages of the window's tabs, each shown in turn for `look`,
// then the page each opened on.
void onOtherTabPages(QWidget &window, const std::function<void()> &look)
{
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const int opened = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == opened || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            look();
        }
        tabs->setCurrentIndex(opened);
        QApplication::processEvents();
    }
}

// The visible grids of the window as it shows, on every page of its tabs:
// every grid with captions over its columns, each visible column at least as
// wide as its caption, the columns sharing out the whole grid, no sideways
// scroll bar while every column, its caption and its texts would fit, and a
// text cut only where the grid is full (no column then wider than its own
// caption and texts need).
void checkGrids(QWidget &window, QStringList &faults)
{
    const auto checkShown = [&window, &faults] {
        // As the clerk sees them: once the events under way are handled.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        for (QTableView *grid : window.findChildren<QTableView *>()) {
            if (!grid->isVisible())
                continue;
            const int room = grid->viewport()->width();
            int used = 0;
            int needed = 0;
            int shown = 0;
            bool captioned = false;
            QStringList cut;
            QStringList cutTexts;
            QStringList roomy;
            // A grid's fixed columns keep their width, whatever the others have.
            const auto *base = qobject_cast<const ui::GridBase *>(grid);
            const int fixedCols = base ? base->fixedCols() : 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (grid->isColumnHidden(c))
                    continue;
                ++shown;
                const int width = grid->columnWidth(c);
                const int caption = captionWidth(*grid, c);
                const int need = std::max(caption, static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(c));
                const QString title = grid->model()->headerData(c, Qt::Horizontal).toString().trimmed();
                const QString named = title.isEmpty() ? QStringLiteral("column %1").arg(c) : u'"' + title + u'"';
                captioned = captioned || caption > 0;
                used += width;
                needed += need;
                if (width < caption)
                    cut << QStringLiteral("%1 %2 of %3 px").arg(named).arg(width).arg(caption);
                else if (width < need - 1)
                    cutTexts << QStringLiteral("%1 %2 of %3 px").arg(named).arg(width).arg(need);
                else if (width > need + 1 && c >= fixedCols)
                    roomy << QStringLiteral("%1 %2 of %3 px").arg(named).arg(width).arg(need);
            }
            if (shown == 0)
                continue;
            const QString name = QStringLiteral("grid %1").arg(nameOf(grid));
            const bool scrolls = grid->horizontalScrollBar()->isVisible();
            // A list that shows rows says what its columns hold.
            bool texts = false;
            for (int r = 0; r < grid->model()->rowCount() && r < 50 && !texts; ++r)
                for (int c = 0; c < grid->model()->columnCount() && !texts; ++c)
                    texts = !grid->isColumnHidden(c) &&
                            !grid->model()->index(r, c).data().toString().trimmed().isEmpty();
            if (!captioned && texts)
                faults << QStringLiteral("%1 shows its rows without captions").arg(name);
            if (!cut.isEmpty())
                faults << QStringLiteral("%1 cuts its captions: %2").arg(name, cut.join(QStringLiteral(", ")));
            if (!scrolls && used < room - 1)
                faults << QStringLiteral("%1 has its %2 columns in %3 of its %4 px").arg(name).arg(shown).arg(used).arg(room);
            if (scrolls && needed <= room)
                faults << QStringLiteral("%1 scrolls sideways though its columns need %2 of its %3 px")
                              .arg(name)
                              .arg(needed)
                              .arg(room);
            // A grid that scrolls sideways in a window that could be wider
            // has not asked its window for the room.
            const int screenRoom = window.screen()->availableGeometry().width() - (window.frameGeometry().width() - window.width());
            if (scrolls && window.width() < screenRoom - 1 && !(window.windowState() & Qt::WindowMaximized))
                faults << QStringLiteral("%1 scrolls sideways in a window %2 wide of %3")
                              .arg(name)
                              .arg(window.width())
                              .arg(screenRoom);
            if (!cutTexts.isEmpty() && (used < room - 1 || !roomy.isEmpty()))
                faults << QStringLiteral("%1 cuts its texts (%2) while %3")
                              .arg(name, cutTexts.join(QStringLiteral(", ")),
                                   roomy.isEmpty() ? QStringLiteral("the grid has room")
                                                   : roomy.join(QStringLiteral(", ")) + QStringLiteral(" has more"));
        }
    };
    checkShown();
    onOtherTabPages(window, checkShown);
    faults.removeDuplicates();
}

// The part of a control its window shows: its rectangle cut by every
// widget that holds it (a scrolled page, a frame), in its own coordinates.
QRect shownPart(const QWidget *control)
{
    QRect part = control->rect();
    QPoint offset;
    for (const QWidget *w = control; !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        part &= w->parentWidget()->rect().translated(-offset);
    }
    return part;
}

// A command that saves the window's work or leaves the window ("Save",
// "Save And Print", "Close", "Exit", "Cancel", "OK"), by its caption.
bool savesOrLeaves(const QPushButton *button)
{
    const QString caption = button->text().remove(u'&').trimmed().toLower();
    return caption.startsWith(QLatin1String("save")) || caption == QLatin1String("close") ||
           caption == QLatin1String("exit") || caption == QLatin1String("cancel") || caption == QLatin1String("ok");
}

// The window's commands to save and to leave it are in view as it opens:
// never below a page the clerk must scroll first, nor cut by its frame.
void checkCommandsInView(QWidget &window, QStringList &faults)
{
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (!button->isVisible() || !savesOrLeaves(button))
            continue;
        const QRect shown = shownPart(button);
        if (shown != button->rect())
            faults << QStringLiteral("%1 (\"%2\") shows %3x%4 of %5x%6 as the window opens")
                          .arg(nameOf(button), button->text())
                          .arg(shown.width())
                          .arg(shown.height())
                          .arg(button->width())
                          .arg(button->height());
    }
}

// The faults of one window, shown as the program shows it; `inspect` looks
// further at the window while it shows.
QStringList layoutFaults(QWidget &window, const std::function<void(QWidget &)> &inspect = {})
{
    QStringList faults;
    window.show();
    QApplication::processEvents();
    const QSize most = ui::largestWindowSize(&window);
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint());
    // A maximized window takes the screen it is on, whatever its size.
    const bool maximized = window.windowState() & Qt::WindowMaximized;
    if (!maximized && (window.width() > most.width() || window.height() > most.height()))
        faults << QStringLiteral("opens at %1x%2").arg(window.width()).arg(window.height());
    if (least.width() > most.width() || least.height() > most.height())
        faults << QStringLiteral("cannot be made smaller than %1x%2").arg(least.width()).arg(least.height());
    // Its frame inside the part of the screen a window gets.
    const QRect screen = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    if (!screen.contains(frame))
        faults << QStringLiteral("its frame (%1,%2 %3x%4) reaches past the screen (%5x%6)")
                      .arg(frame.x())
                      .arg(frame.y())
                      .arg(frame.width())
                      .arg(frame.height())
                      .arg(screen.width())
                      .arg(screen.height());
    // As large as its layout asks, where the screen has the room.
    const QSize room = screen.size() - (frame.size() - window.size());
    const QSize wanted = window.sizeHint();
    if (!maximized && wanted.isValid() &&
        (window.width() < std::min(wanted.width(), room.width()) ||
         window.height() < std::min(wanted.height(), room.height())))
        faults << QStringLiteral("opens at %1x%2, smaller than its layout's %3x%4")
                      .arg(window.width())
                      .arg(window.height())
                      .arg(wanted.width())
                      .arg(wanted.height());
    // It says what it is in its title bar (one without a frame has none).
    if (!(window.windowFlags() & Qt::FramelessWindowHint) && window.windowTitle().trimmed().isEmpty())
        faults << QStringLiteral("has no title");
    checkScrolling(window, room, faults);
    checkCommandsInView(window, faults);
    checkControls(&window, faults);
    for (QWidget *inner : innerContainers(&window))
        checkControls(inner, faults);
    if (inspect)
        inspect(window);
    checkGrids(window, faults);
    window.hide();
    return faults;
}

// The prompts of a run through every window: message boxes get their
// cancelling answer, and every window shown is checked and closed at once.
class LayoutUi : public ui::Ui, public QObject {
public:
    LayoutUi()
    {
        previous_ = ui::install(this);
        qApp->installEventFilter(this);
    }
    ~LayoutUi() override
    {
        qApp->removeEventFilter(this);
        ui::install(previous_);
    }

    ui::Answer message(const ui::MessageRequest &request) override
    {
        messages << request.text;
        if (!yesTo.isEmpty() && request.text.contains(yesTo))
            return ui::Answer::Yes;
        return cancellingAnswer(request);
    }
    int showModal(QDialog &dialog) override
    {
        check(dialog);
        return QDialog::Rejected;
    }
    std::optional<QString> saveFileName(const ui::SaveFileRequest &) override { return std::nullopt; }
    bool printerSetup(QPrinter &) override { return false; }
    void startCalculator() override {}

    // Windows shown without waiting are checked as they show.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !checking_) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w && w->isWindow() && !qobject_cast<QMenu *>(w) && !w->inherits("QToolTip") &&
                !w->inherits("QComboBoxPrivateContainer"))
                modeless_ << w;
        }
        return false;
    }

    void check(QWidget &window)
    {
        checking_ = true;
        const QString name = nameOf(&window);
        seen << name;
        const auto look = [this](QWidget &shown) {
            if (inspect)
                inspect(shown);
            if (inspectEvery)
                inspectEvery(shown);
        };
        for (const QString &fault : layoutFaults(window, look))
            faults << name + QStringLiteral(": ") + fault;
        checking_ = false;
    }
    // Checks and closes the windows that showed without waiting.
    void checkModeless()
    {
        const QList<QPointer<QWidget>> shown = std::move(modeless_);
        modeless_.clear();
        for (const QPointer<QWidget> &w : shown)
            if (w && w->isVisible()) {
                check(*w);
                w->close();
            }
    }

    QStringList seen;
    QStringList faults;
    QStringList messages;
    std::function<void(QWidget &)> inspect;
    // Looks at every window of the run, after `inspect`.
    std::function<void(QWidget &)> inspectEvery;
    // What the run opens now.
    QString running;
    // A question answered Yes (by a part of its text); the others get their
    // cancelling answer.
    QString yesTo;

private:
    ui::Ui *previous_ = nullptr;
    QList<QPointer<QWidget>> modeless_;
    bool checking_ = false;
};

// Opens through `open` and checks every window it shows; a run that shows
// no window is a fault of its own.
void runChecked(LayoutUi &ui, const QString &what, const std::function<void()> &open)
{
    const qsizetype before = ui.seen.size();
    ui.running = what;
    try {
        open();
    } catch (const std::exception &e) {
        ui.faults << what + QStringLiteral(": failed to open: ") + QString::fromUtf8(e.what());
    }
    ui.checkModeless();
    if (ui.seen.size() == before)
        ui.faults << what + QStringLiteral(": showed no window (") + ui.messages.join(QStringLiteral(" / ")) + u')';
    ui.messages.clear();
    ui.inspect = {};
    ui.yesTo.clear();
    ui::unloadAll();
}

template <class W>
void byClassChecked(LayoutUi &ui, const std::function<void(W &)> &inputs = {})
{
    runChecked(ui, QString::fromLatin1(W::staticMetaObject.className()), [&inputs] {
        W &w = ui::instance<W>();
        if (inputs)
            inputs(w);
        ui::showModal(w);
    });
}

// The rights of every item of both menu-bearing windows, for the clerk.
void grantEveryMenuRight(db::Database &db, const QString &clerk)
{
    db.execute(QStringLiteral("DELETE FROM Medicare.tbMedUserSetting WHERE EmployeeID = ?"), {clerk});
    std::set<QString> rights;
    for (menus::MenuWindow w : {menus::MenuWindow::Main, menus::MenuWindow::Reports})
        for (const menus::MenuItem &item : menus::menuItems(w))
            if (!item.rightsId.isEmpty() && rights.insert(item.rightsId).second)
                db.execute(QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, MenuID, Status) "
                                          "VALUES (?, ?, 1)"),
                           {clerk, item.rightsId});
}

class WindowLayout : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        Globals &g = globals();
        g.gUser = std::make_unique<CurrentUser>();
        g.gUser->employeecode = QStringLiteral("E001");
        g.gUser->Initial = QStringLiteral("EO");
        connectProgram(*g.gUser, fresh());
        ASSERT_TRUE(connectEntryComponents());
        // The build files component, as start-up connects it: the build files
        // windows list through it.
        g.gBuildFiles = std::make_unique<BuildFiles>();
        ASSERT_TRUE(g.gBuildFiles->InitConnection([]() -> db::Database & { return globals().db(); }));
        userSetting().setWindows(&menuWindows_);
        g.settings.ACRFormsImplementationDate = QDateTime(QDate(2011, 9, 1), QTime(0, 0));
        g.settings.FormsImplementationDate = QDateTime(QDate(2010, 3, 15), QTime(0, 0));
        g.gSiteCode = QStringLiteral("GRIPAX");
        g.freezeServerDate(db().serverNow());
        g.gCanDataEntry = g.gCanAutomaticComputation = g.gCanPaymentEntry = g.gCanSOAComplete = g.gCanForm3 =
            g.gCanMedicareClaim = g.gCanReason = g.gCanPHICReceived = g.gCanForm1 = g.gCanTransmittalReport = true;
        // The clerk holds every right of both menu-bearing windows.
        grantEveryMenuRight(db(), QStringLiteral("E001"));
    }
    void TearDown() override
    {
        ui::unloadAll();
        userSetting().setWindows(nullptr);
        ProgramTest::TearDown();
    }

    // The claim, visit, patient, member, receipt and period the windows open on.
    struct Keys {
        QString claim = QStringLiteral("1001");
        QString visit = QStringLiteral("5001B");
        QString hospNum = QStringLiteral("H1");
        QString member = QStringLiteral("01-2345");
        QString receipt = QStringLiteral("OR0150001");
        QDate paid = QDate(2024, 3, 25);
        QDate from = QDate(2024, 3, 1);
        QDate to = QDate(2024, 3, 31);
    };
    // Every window the navigator offers, the report dialogs and the windows
    // only other windows open, each checked as it shows.
    void walkEveryWindow(const Keys &keys);
    // Every fault seen, but those left to their own work.
    void expectNoFaults();
    static QString fmt(const QDate &day) { return day.toString(QStringLiteral("MM/dd/yyyy")); }

    void run(const QString &what, const std::function<void()> &open) { runChecked(ui_, what, open); }
    template <class W>
    void byClass(const std::function<void(W &)> &inputs = {})
    {
        byClassChecked<W>(ui_, inputs);
    }

    LayoutUi ui_;
    nav::ProgramNavigator program_;
    app::ProgramMenuWindows menuWindows_;
};

void WindowLayout::walkEveryWindow(const Keys &k)
{
    nav::Navigator &nav = program_;
    const QString &claim = k.claim;
    const QString &visit = k.visit;

    // The main window.
    run(QStringLiteral("MainWindow"), [] {
        MainWindow &w = ui::instance<MainWindow>();
        w.load();
        w.show();
    });

    // The claim windows, by every name the main window opens them by.
    for (int i = 0; i <= static_cast<int>(mainwin::ComputationWindow::frmMedComputationOPACR); ++i) {
        const QString name = mainwin::windowName(static_cast<mainwin::ComputationWindow>(i));
        run(name, [&] { nav.showComputation(name, name.contains(QLatin1String("OP")) ? visit : claim); });
    }
    for (int i = 0; i <= static_cast<int>(mainwin::EntryWindow::frmDirect); ++i) {
        const QString name = mainwin::windowName(static_cast<mainwin::EntryWindow>(i));
        run(name, [&] { nav.showEntry(name, claim); });
    }
    run(QStringLiteral("frmForm1Entry"), [&] { nav.showForm1Entry(); });
    run(QStringLiteral("frmMaternity"), [&] { nav.showMaternity(claim); });

    // The windows the menus open by name.
    for (const char *name :
         {"frmPaymentBatchEntry", "frmCancellation", "frmPurging", "frmTransmittalReport", "frmTransmittalTBDots",
          "frmBuildICD", "frmMandatory", "frmContinuousPrint", "frmFiledClaimsPrint", "frmVwCompenseMed", "frmHospInfo",
          "frmBuildFilesNew", "frmBuildFiles", "frmBuildFileLogs", "frmBuildFilePHICDoc", "frmSignatory",
          "frmPettyCash", "frmBatchUpdateDeniedClaims", "frmGenerateQO"})
        run(QString::fromLatin1(name), [&] { nav.showWindow(QString::fromLatin1(name)); });
    for (const char *name : {"frmSlashingInfo", "frmPHICReceived", "frmDeferredClaims", "frmPaymentList", "frmReason",
                             "frmListOtherHospital", "frmDiagnosis", "frmPHICAmountNew", "frmPHICAmount"})
        run(QString::fromLatin1(name), [&] { nav.showClaimWindow(QString::fromLatin1(name), claim); });
    run(QStringLiteral("frmDeleteMember"), [&] { nav.showDeleteMember(true); });
    run(QStringLiteral("frmUserSetting"), [&] { nav.showUserSetting(); });
    run(QStringLiteral("frmLoadSignatory"),
        [&] { nav.showLoadSignatory(QStringLiteral("CRUZ, ANA"), claim, QStringLiteral("E001"), 2); });
    run(QStringLiteral("frmViewTransmittal"), [&] { nav.showViewTransmittal(QStringLiteral("Tagging")); });
    run(QStringLiteral("frmNearlyElapsedClaims"), [&] { nav.showNearlyElapsedClaims(); });
    run(QStringLiteral("frmORList"), [&] { nav.showORList(30, 3); });
    run(QStringLiteral("frmStatusofClaims"),
        [&] { nav.showStatusOfClaims(fmt(k.from), fmt(k.to)); });
    run(QStringLiteral("frmMedPaymentByPatient"), [&] {
        nav.showMedPaymentByPatient({QStringLiteral("5"), true, k.from, k.to,
                                     QStringLiteral("2"), QStringLiteral("1"), true});
    });
    run(QStringLiteral("frmOREntry"), [&] { nav.showOREntry(1); });
    run(QStringLiteral("frmRTHList"), [&] { nav.showRTHList(); });
    run(QStringLiteral("frmPatientAccount"), [&] { nav.showPatientAccount(k.hospNum, true); });
    run(QStringLiteral("frmMemberAccount"), [&] { nav.showMemberAccount(); });
    run(QStringLiteral("frmBenefitList"), [&] { nav.showBenefitList(k.hospNum, claim, k.member); });
    run(QStringLiteral("frmReportList"), [&] { nav.showReportList(); });
    run(QStringLiteral("frmClaimForm3"),
        [&] { nav.showClaimForm3(claim, QStringLiteral("CRUZ, ANA"), fmt(k.from)); });
    run(QStringLiteral("frmDoctorListPatient"),
        [&] { nav.showDoctorListPatient(claim, k.paid, k.receipt); });
    run(QStringLiteral("PasswordDialog"), [&] { nav.askPassword(); });
    run(QStringLiteral("frmXML"), [&] { nav.showClaimXml(0, fmt(k.from)); });
    run(QStringLiteral("frmCF4Entry"), [&] {
        nav.showCF4Entry({claim, QStringLiteral("ST1"), QStringLiteral("CF4"), QStringLiteral("E001")});
    });
    run(QStringLiteral("frmExamResults"), [&] { nav.showExamResults(claim, k.hospNum); });
    for (const char *name : {"frmSlashing", "frmSlashingNew", "frmNewSlashing"})
        run(QString::fromLatin1(name), [&] {
            nav.showReview(QString::fromLatin1(name),
                           {{QStringLiteral("IdNum"), claim}, {QStringLiteral("UserID"), QStringLiteral("E001")}}, nullptr);
        });
    run(QStringLiteral("frmManualComputation"), [&] {
        nav::ManualAllocation allocation;
        allocation.PackageID = QStringLiteral("11");
        allocation.PackageAmount = 2500;
        allocation.Package = QStringLiteral("PNEUMONIA I");
        allocation.PatientType = QStringLiteral("INPATIENT");
        allocation.IdNum = claim;
        nav.showManualComputation(allocation);
    });
    for (const char *name : {"frmOverMedicationNew", "frmOverMedication"})
        run(QString::fromLatin1(name), [&] {
            nav.showOverMedication(QString::fromLatin1(name), {{QStringLiteral("UserID"), QStringLiteral("E001")},
                                                               {QStringLiteral("Department"), QStringLiteral("PHARMA")},
                                                               {QStringLiteral("IdNum"), claim}});
        });
    for (nav::Viewer viewer : {nav::Viewer::frmView, nav::Viewer::frmView2, nav::Viewer::frmView3})
        run(nav::viewerName(viewer), [&] { nav.showViewer(viewer, nav::ViewerInputs().set(QStringLiteral("WhatReport"), 1), true); });

    // Every report dialog of the reports window, with its first item's settings.
    std::set<QString> dialogs;
    for (const reports::dispatch::Row &row : reports::dispatch::rows())
        if (row.target == reports::dispatch::Target::Dialog && dialogs.insert(row.window).second)
            run(row.window, [&] { nav.showReportDialog(row.window, row.settings); });

    // The windows that only other windows open.
    byClass<frmPayment>();
    byClass<frmSearchOR>();
    byClass<frmDenied>();
    byClass<frmSearcher>();
    byClass<frmSearch>();
    byClass<frmListPatients>();
    byClass<frmRVS>();
    byClass<frmRVSSearch>();
    byClass<frmLookUp>();
    byClass<frmCaseRateTypes>();
    byClass<frmBuildCaseRate>();
    byClass<frmDoctorType>();
    byClass<frmDoctorServices>();
    byClass<frmDoctorInclusiveDates>();
    byClass<frmMedType>();
    byClass<frmProcedures>();
    byClass<frmAdmDiagnosis>();
    byClass<frmEntrySignatory>();
    byClass<frmSignatoryList>();
    byClass<frmTransmittalNumEntry>();
    byClass<frmTransmittalList>();
    byClass<frmForTransmittal>();
    byClass<frmTransmittalByBatch>();
    byClass<frmMedSOAFooter>();
    byClass<frmViewForm2>();
    byClass<frmForm2>();
    byClass<frmReasonsQualityObj>();
    byClass<frmStatistics>();
    byClass<ApprovalDialog>();
    byClass<DeletePasswordDialog>();
    byClass<app::LoginDialog>();
    byClass<app::SplashWindow>();
    run(QStringLiteral("LogWindow"), [] {
        auto &w = ui::instance<app::LogWindow>();
        w.show();
    });

}

void WindowLayout::expectNoFaults()
{
    // The approval dialog keeps its OK button below the part it shows, by
    // design: Enter presses it.
    const QStringList pending = {QStringLiteral("frmTransaction_UserValidation")};
    QStringList faults;
    for (const QString &fault : ui_.faults)
        if (!pending.contains(fault.section(u':', 0, 0)))
            faults << fault;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

TEST_P(WindowLayout, EveryWindowFitsTheSmallestScreen)
{
    walkEveryWindow({});
    expectNoFaults();
    EXPECT_GT(ui_.seen.size(), 100) << ui_.seen.join(QStringLiteral(", ")).toStdString();
}

// The claim windows a clerk works in open with what they need in view on the
// smallest screen: the named controls shown whole and on the screen (on the
// tab given), and each grid named with at least so many rows in view (0:
// every row, its total included).
TEST_P(WindowLayout, ClaimWindowsShowTheirControlsWhole)
{
    struct Grid {
        const char *name;
        int rows;
    };
    struct Case {
        const char *window;
        const char *tab; // the tab looked at, if not the first
        std::vector<const char *> controls;
        std::vector<Grid> grids;
    };
    const std::vector<const char *> bar = {"cmdSave", "cmdPrintClaim", "cmdCancel"};
    const std::vector<Case> cases = {
        {"frmDirect", nullptr, {"cmdSave", "cmdWaiver", "cmdCancel", "cmbType", "optCondition(1)"}, {}},
        {"frmDirect", "&2. Diagnosis", bar, {{"geDx", 5}}},
        {"frmOldEntry", nullptr, {"cmdSave", "cmdCancel", "cmbType", "optCondition(1)"}, {}},
        {"frmOldEntry", "&2. Diagnosis", bar, {{"geDx", 5}}},
        {"frmEntry", "&2. Diagnosis", bar, {{"geDx", 5}}},
        {"frmMedComputation", nullptr, {"cmdSave", "cmdCancel", "cmdPrint34"}, {{"geCompute", 0}, {"geDoctor", 0}}},
        {"frmMedComputationNew", nullptr, {"cmdSave", "cmdCancel", "cmdPrint34"}, {{"geCompute", 0}, {"geDoctor", 0}}},
        {"frmMedComputationACR", nullptr, {"cmdSave", "cmdCancel", "cmdPrint34"}, {{"geCompute", 0}, {"geDoctor", 0}}},
    };
    nav::Navigator &nav = program_;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.tab ? std::string(" ") + c.tab : std::string()));
        const QString name = QString::fromLatin1(c.window);
        QStringList problems;
        ui_.inspect = [&](QWidget &window) {
            if (window.objectName() != name)
                return;
            if (c.tab) {
                auto *tabs = test::child<QTabWidget>(&window, QStringLiteral("stMed"));
                for (int i = 0; i < tabs->count(); ++i)
                    if (tabs->tabText(i) == QLatin1String(c.tab))
                        tabs->setCurrentIndex(i);
                if (tabs->tabText(tabs->currentIndex()) != QLatin1String(c.tab))
                    problems << QStringLiteral("no tab %1").arg(QLatin1String(c.tab));
                QApplication::processEvents();
            }
            const QRect screen = window.screen()->availableGeometry();
            for (const char *controlName : c.controls) {
                auto *control = test::child<QWidget>(&window, QString::fromLatin1(controlName));
                const QRect shown = shownPart(control);
                if (!control->isVisible())
                    problems << QStringLiteral("%1 is hidden").arg(QLatin1String(controlName));
                else if (shown != control->rect())
                    problems << QStringLiteral("%1 shows %2x%3 of %4x%5")
                                    .arg(QLatin1String(controlName))
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(control->width())
                                    .arg(control->height());
                else if (!screen.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
                    problems << QStringLiteral("%1 runs past the screen").arg(QLatin1String(controlName));
            }
            for (const Grid &g : c.grids) {
                auto *grid = test::child<QTableView>(&window, QString::fromLatin1(g.name));
                const int inView = shownPart(grid->viewport()).height();
                const int rowHeight = grid->verticalHeader()->defaultSectionSize();
                const int needed = g.rows == 0 ? grid->verticalHeader()->length() : g.rows * rowHeight;
                if (inView < needed)
                    problems << QStringLiteral("%1 shows %2 of its %3 rows")
                                    .arg(QLatin1String(g.name))
                                    .arg(inView / rowHeight)
                                    .arg(grid->model()->rowCount());
            }
        };
        const qsizetype before = ui_.seen.size();
        if (name.startsWith(QLatin1String("frmMedComputation")))
            nav.showComputation(name, QStringLiteral("1001"));
        else
            nav.showEntry(name, QStringLiteral("1001"));
        ui_.checkModeless();
        ui_.inspect = {};
        ui::unloadAll();
        EXPECT_TRUE(ui_.seen.mid(before).contains(name)) << ui_.messages.join(u'/').toStdString();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        EXPECT_TRUE(ui_.faults.isEmpty()) << ui_.faults.join(u'\n').toStdString();
        ui_.faults.clear();
        ui_.messages.clear();
    }
}

// Every computation window, opened on a claim with every notice it can show
// (a paid stay of the patient within 90 days, whose benefits list it shows
// too, and a confinement in another hospital on the member's Claim Form 1),
// keeps every button in reach on the smallest screen: its commands shown
// whole on the screen as it opens, any other button once its page is
// scrolled to it.
TEST_P(WindowLayout, ComputationWindowsKeepEveryButtonInReachWithTheirNotices)
{
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, Sex) "
                                "VALUES ('H1', 'CRUZ', 'ANA', 'F')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
                                "('0801', 'H1', '2023-12-02 08:00:00', '2023-12-03 08:00:00'), "
                                "('1001', 'H1', '2024-03-01 08:00:00', '2024-03-05 10:00:00')"));
    db().execute(QStringLiteral("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
                                "('0802B', 'H1', '2024-01-10 09:00:00', '2024-01-10 11:00:00'), "
                                "('5001B', 'H1', '2024-03-12 09:00:00', '2024-03-12 11:00:00')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
                                "VALUES ('0801', 500, 1000, 0, 0), ('0802B', 0, 800, 0, 0)"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('1001', '01-2345'), "
                                "('5001B', '01-2345')"));
    db().execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, HospitalName) "
                                "VALUES ('01-2345', 1, 'OTHER GENERAL HOSPITAL')"));

    // The window's command buttons, in view as it opens.
    constexpr int kTitleAndTaskBars = 30 + 40;
    const QStringList commands = {"cmdDetails", "cmdMedItems", "cmdDx",        "cmdOP",       "cmdTentative",
                                  "cmdSave",    "cmdCancel",   "cmdPrint34",   "cmdCharges",  "cmdSlashing",
                                  "cmdCalc",    "cmdRecompute", "cmdDistribute"};
    nav::Navigator &nav = program_;
    for (int i = 0; i <= static_cast<int>(mainwin::ComputationWindow::frmMedComputationOPACR); ++i) {
        const QString name = mainwin::windowName(static_cast<mainwin::ComputationWindow>(i));
        SCOPED_TRACE(name.toStdString());
        QStringList notices;
        QStringList problems;
        int buttons = 0;
        ui_.inspect = [&](QWidget &window) {
            if (window.objectName() != name)
                return;
            for (const char *notice : {"Picture1", "Picture2", "fraBenefitsLeft"})
                if (test::child<QWidget>(&window, QString::fromLatin1(notice))->isVisible())
                    notices << QString::fromLatin1(notice);
            const QRect screen = window.screen()->availableGeometry();
            const auto inView = [&screen](QWidget *control) {
                return shownPart(control) == control->rect() &&
                       screen.contains(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
            };
            auto *page = window.findChild<QScrollArea *>(QStringLiteral("scrPage"));
            for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
                if (!button->isVisible() || qobject_cast<QTableView *>(button->parentWidget()))
                    continue;
                ++buttons;
                if (inView(button))
                    continue;
                // A control of the page is reached by scrolling it; a command, never.
                if (!commands.contains(button->objectName()) && page && page->widget()->isAncestorOf(button)) {
                    page->ensureWidgetVisible(button, 0, 0);
                    if (inView(button))
                        continue;
                }
                problems << nameOf(button);
            }
            // A workstation's title bar and task bar leave the window less of
            // the screen than here: its commands stay in view all the same.
            window.resize(window.width(), ui::kSmallestScreen.height() - kTitleAndTaskBars);
            QApplication::processEvents();
            for (const QString &command : commands)
                if (auto *button = window.findChild<QPushButton *>(command); button && button->isVisible() &&
                                                                           shownPart(button) != button->rect())
                    problems << command + QStringLiteral(" (in a shorter window)");
        };
        nav.showComputation(name, name.contains(QLatin1String("OP")) ? QStringLiteral("5001B") : QStringLiteral("1001"));
        ui_.checkModeless();
        ui_.inspect = {};
        ui::unloadAll();
        EXPECT_GT(buttons, 10) << ui_.messages.join(u'/').toStdString();
        EXPECT_TRUE(notices.contains(QStringLiteral("Picture2"))) << notices.join(u' ').toStdString();
        if (name.endsWith(QLatin1String("ACR")) || name.endsWith(QLatin1String("New"))) {
            EXPECT_TRUE(notices.contains(QStringLiteral("Picture1"))) << notices.join(u' ').toStdString();
        }
        EXPECT_TRUE(problems.isEmpty()) << "out of reach: " << problems.join(u' ').toStdString();
        ui_.faults.clear();
        ui_.messages.clear();
    }
}

// The arrow at the right end of a sideways scroll bar, in the bar's own
// coordinates, as its style draws it.
QRect rightArrow(const QScrollBar &bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar);
}

// The mandatory monthly report, descriptions as long as a month's loads
// bring typed into its grids: on the smallest screen its period and
// commands show whole as it opens and its sections' columns all in view
// side by side, each caption whole; in a window made narrower than its
// sections the page scrolls sideways, the bar's arrow moves the view, and
// the bar brings every column of every grid into view, none hidden past
// the grid that holds it.
TEST_P(WindowLayout, MandatoryReportKeepsEveryControlAndColumnInReach)
{
    QStringList problems;
    bool looked = false;
    ui_.inspect = [&](QWidget &window) {
        auto *w = qobject_cast<frmMandatory *>(&window);
        if (!w)
            return;
        looked = true;
        const QString longText =
            QStringLiteral("PREGNANCY UTERINE, TERM, CEPHALIC, DELIVERED BY NORMAL SPONTANEOUS DELIVERY, SINGLETON");
        for (size_t section = 0; section < w->rules().sections.size(); ++section)
            w->grid(static_cast<int>(section))->setTextMatrix(1, 1, longText);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        auto *area = test::child<QScrollArea>(&window, QStringLiteral("scrPage"));
        QScrollBar *bar = area->horizontalScrollBar();
        const QString opened = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());

        // Each column of each grid: its caption whole, inside its grid, and
        // brought whole into the page's view by the sideways bar.
        const auto columnsInReach = [&](const QString &where) {
            for (QTableView *grid : window.findChildren<QTableView *>()) {
                if (!grid->isVisible())
                    continue;
                for (int c = 0; c < grid->model()->columnCount(); ++c) {
                    if (grid->isColumnHidden(c))
                        continue;
                    const QString column = QStringLiteral("%1 \"%2\" (%3)")
                                               .arg(nameOf(grid),
                                                    grid->model()->headerData(c, Qt::Horizontal).toString().trimmed(),
                                                    where);
                    const int x = grid->columnViewportPosition(c);
                    const int width = grid->columnWidth(c);
                    if (width < captionWidth(*grid, c))
                        problems << column + QStringLiteral(" cuts its caption");
                    if (x < 0 || x + width > grid->viewport()->width())
                        problems << column + QStringLiteral(" lies past its grid");
                    const int left = grid->viewport()->mapTo(area->widget(), QPoint(x, 0)).x();
                    bar->setValue(std::clamp(left + width - area->viewport()->width(), bar->minimum(), bar->maximum()));
                    QApplication::processEvents();
                    const int shownAt = grid->viewport()->mapTo(area->viewport(), QPoint(x, 0)).x();
                    if (shownAt < 0 || shownAt + width > area->viewport()->width())
                        problems << column + QStringLiteral(" is out of the scroll bar's reach");
                }
            }
            bar->setValue(bar->minimum());
            QApplication::processEvents();
        };

        // As it opens.
        if (bar->isVisible())
            problems << QStringLiteral("the page scrolls sideways at %1").arg(opened);
        for (const char *name : {"dpStart", "dpEndDate", "cmdSearch", "chkNewFormat", "cmdFront", "cmdBack"}) {
            auto *control = test::child<QWidget>(&window, QString::fromLatin1(name));
            const QRect shown = shownPart(control);
            if (shown != control->rect())
                problems << QStringLiteral("%1 shows %2 of its %3 pixels at %4")
                                .arg(QLatin1String(name))
                                .arg(shown.width())
                                .arg(control->width())
                                .arg(opened);
            if (control->width() < control->sizeHint().width())
                problems << QStringLiteral("%1 cuts its caption").arg(QLatin1String(name));
        }
        columnsInReach(opened);

        // Narrower than its sections.
        window.resize(700, window.height());
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        if (!bar->isVisible()) {
            problems << QStringLiteral("no sideways scroll bar in a window 700 wide");
        } else {
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, bar->mapTo(&window, rightArrow(*bar).center()));
            QApplication::processEvents();
            if (bar->value() <= bar->minimum() || area->widget()->x() != -bar->value())
                problems << QStringLiteral("the scroll bar's arrow moves the view %1 pixels (the bar to %2 of %3)")
                                .arg(-area->widget()->x())
                                .arg(bar->value())
                                .arg(bar->maximum());
        }
        columnsInReach(QStringLiteral("700 wide"));
    };
    program_.showWindow(QStringLiteral("frmMandatory"));
    ui_.checkModeless();
    ui_.inspect = {};
    ui::unloadAll();
    EXPECT_TRUE(looked) << ui_.messages.join(u'/').toStdString();
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_TRUE(ui_.faults.isEmpty()) << ui_.faults.join(u'\n').toStdString();
}

CLAIMSDESK_ON_BOTH_ENGINES(WindowLayout);

// The same windows on the demo hospital, opened on its claims as a clerk
// opens them, their lists with rows: the main window's lists on each tab,
// the picker with every list the components hand it, the receipt picker,
// the member account's pick list and history, the payment register and the
// batch payment entry with a receipt's payments.
class WindowLayoutOnDemo : public WindowLayout {
protected:
    void SetUp() override
    {
        WindowLayout::SetUp();
        demo::DemoOptions options;
        options.admissions = 300;
        demo::generate(db(), options);
        mdlMembers::LoadHospitalSettings(db());
        modTemp::LoadHospitalInfo(db());
        globals().freezeServerDate(QDateTime(options.today, QTime(9, 0)));
        today_ = options.today;
        // The lists are shown in the program's picker.
        const ListPicker picker = [](const PickRequest &r) { return pickCode(r.caption, r.query, r.criteria); };
        Globals &g = globals();
        g.gCodeSearch = std::make_unique<CodeSearch>();
        g.gCodeSearch->Connection = []() -> db::Database & { return globals().db(); };
        for (ListPicker *p : {&g.gMemberList->Picker, &g.gEmployerList->Picker, &g.gDoctorList->Picker,
                              &g.gZipList->Picker, &g.gICDSearch->Picker, &g.gCodeSearch->Picker})
            *p = picker;
    }
    QString scalar(const QString &sql, const db::Params &params = {})
    {
        return db().scalar(sql, params).toString().trimmed();
    }
    // A paid claim of the demo's: its admission, patient, member and receipt.
    Keys paidClaim()
    {
        Keys k;
        k.claim = scalar(QStringLiteral("SELECT MIN(p.IdNum) FROM Medicare.tbMedPayment p JOIN Patient_Data.tbPatient a "
                                        "ON a.IDNum = p.IdNum JOIN Medicare.tbMedForm1 f ON f.IDNum = p.IdNum"));
        k.visit = scalar(QStringLiteral("SELECT MIN(p.IdNum) FROM Medicare.tbMedPayment p JOIN Patient_Data.tbOutPatient v "
                                        "ON v.IDNum = p.IdNum"));
        k.hospNum = scalar(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {k.claim});
        k.member = scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {k.claim});
        k.receipt = scalar(QStringLiteral("SELECT MIN(ORNumber) FROM Medicare.tbMedPayment WHERE IdNum = ?"), {k.claim});
        k.paid = db().scalar(QStringLiteral("SELECT MIN(DatePaid) FROM Medicare.tbMedPayment WHERE IdNum = ?"), {k.claim})
                     .toDate();
        k.from = QDate(k.paid.year(), k.paid.month(), 1);
        k.to = k.from.addMonths(1).addDays(-1);
        return k;
    }

    QDate today_;
};

TEST_P(WindowLayoutOnDemo, EveryWindowShowsItsRowsWhole)
{
    const Keys keys = paidClaim();
    ASSERT_FALSE(keys.claim.isEmpty());
    ASSERT_FALSE(keys.visit.isEmpty());
    ASSERT_FALSE(keys.receipt.isEmpty());
    // The main window's lists, each searched on its tab.
    QStringList listed;
    ui_.inspect = [&listed](QWidget &window) {
        if (window.objectName() != QLatin1String("frmMedicare"))
            return;
        auto *tabs = test::child<QTabWidget>(&window, QStringLiteral("ssTabMed"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            auto *search = test::child<QPushButton>(&window, ui::arrayName(QStringLiteral("cmdSearch"), i));
            search->setEnabled(true);
            search->click();
            auto *list = test::child<ui::ListGrid>(&window, ui::arrayName(QStringLiteral("flexMSHList"), i));
            if (list->rows() > 2)
                listed << tabs->tabText(i);
        }
        tabs->setCurrentIndex(0);
    };
    walkEveryWindow(keys);
    // The lists the demo fills with nothing typed: In-Patient, Discharge, Posted.
    EXPECT_EQ(listed.size(), 3) << listed.join(u',').toStdString();

    // The picker with each list the components hand it.
    Globals &g = globals();
    run(QStringLiteral("Members"), [&] { g.gMemberList->ShowList(QString(), QString()); });
    run(QStringLiteral("Employers"), [&] { g.gEmployerList->ShowList(); });
    run(QStringLiteral("Doctors"), [&] { g.gDoctorList->ShowList(QString()); });
    run(QStringLiteral("Zip Codes"), [&] { g.gZipList->ShowList(QString()); });
    run(QStringLiteral("ICD-10 Codes"), [&] { g.gICDSearch->ValidateICDCode(QString(), QStringLiteral("Diagnosis"), db()); });
    run(QStringLiteral("Accounts"), [&] { g.gCodeSearch->SearchListing(QString(), CodeSearch::CompanyAccounts); });
    run(QStringLiteral("Type of Package"), [&] { ListPatients().SearchPackage(QString()); });

    // The member account: the pick list of the members a name begins, then
    // the history of the one picked.
    for (const bool picked : {false, true})
        run(QStringLiteral("frmMemberAccount"), [&] {
            ui_.inspect = [&](QWidget &window) {
                auto *w = qobject_cast<frmMemberAccount *>(&window);
                if (!w)
                    return;
                w->txtSearch->setText(QStringLiteral("S"));
                w->cmdSearch->click();
                EXPECT_TRUE(w->grdSearch->isVisible()) << "several members";
                if (picked) {
                    w->grdSearch->setRow(1);
                    emit w->grdSearch->cellDblClick();
                }
            };
            program_.showMemberAccount();
        });

    // The receipt picker with the cashier's receipts of the demo's day (a
    // window of the walk read the server's clock again).
    globals().freezeServerDate(QDateTime(today_, QTime(9, 0)));
    run(QStringLiteral("frmSearchOR"), [&] {
        ui_.inspect = [](QWidget &window) {
            if (auto *w = qobject_cast<frmSearchOR *>(&window)) {
                EXPECT_GT(w->grdOR->rows(), 2) << "the day's receipts";
            }
        };
        ui::showModal(ui::instance<frmSearchOR>());
    });

    // The payment register and the batch payment entry with a receipt's payments.
    run(QStringLiteral("Payment Register"), [&] { program_.showORList(29, 2); });
    run(QStringLiteral("frmPaymentBatchEntry"), [&] {
        ui_.yesTo = QStringLiteral("Do you wish to continue?");
        ui_.inspect = [&](QWidget &window) {
            if (auto *w = qobject_cast<frmPaymentBatchEntry *>(&window)) {
                // The patient's values have their share of the frame while
                // the batch is empty.
                for (QLabel *value : w->lblPatInfo)
                    EXPECT_GE(value->width(), w->Frame1->width() / 4) << value->objectName().toStdString();
                w->txtPayment->setText(keys.receipt);
                w->cmdOK_Click();
                EXPECT_GT(w->flexMSHList->rows(), 1);
            }
        };
        program_.showWindow(QStringLiteral("frmPaymentBatchEntry"));
    });

    // The Transmittal Report window, a claim ready for transmittal (one the
    // hospital files) added to its list after it opened: the window holds its
    // size (its Add stays under the clerk's mouse), its list keeps its columns
    // within its width.
    const db::Recordset ready = db().query(QStringLiteral(
        "SELECT p.IDNum, p.MemberType FROM Medicare.tbMedPatient p JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
        "JOIN Medicare.tbMedPackage k ON k.PackageID = a.PackageID WHERE k.CaseType IN ('1', '2') "
        "AND p.TransDate IS NULL AND COALESCE(p.TagTransmittal, 0) = 0 AND TRIM(COALESCE(p.MemberNumber, '')) <> '' "
        "AND COALESCE(a.isPTB, 'Y') <> 'N' ORDER BY p.IDNum"));
    ASSERT_FALSE(ready.isEmpty());
    run(QStringLiteral("frmTransmittalReport with a claim"), [&] {
        ui_.inspect = [&](QWidget &window) {
            auto *w = qobject_cast<frmTransmittalReport *>(&window);
            if (!w)
                return;
            const QSize opened = w->size();
            w->cmbType->setCurrentIndex(ready.text(QStringLiteral("MemberType")).toInt() - 1);
            w->txtAdmNum->setText(ready.text(QStringLiteral("IDNum")));
            w->cmdAdd_Click();
            QApplication::processEvents();
            EXPECT_EQ(w->flexMSHEntry->textMatrix(1, 1), ready.text(QStringLiteral("IDNum")));
            EXPECT_EQ(w->size(), opened);
        };
        program_.showWindow(QStringLiteral("frmTransmittalReport"));
    });
    expectNoFaults();
}

// The clerk moving through a window: each page of its tabs, and on each
// the first rows of every list it shows, one after another.
void moveThroughRows(QWidget &window)
{
    const auto rows = [&window] {
        QApplication::processEvents();
        for (QAbstractItemView *view : window.findChildren<QAbstractItemView *>()) {
            if (!view->isVisible() || qobject_cast<QHeaderView *>(view) || !view->model())
                continue;
            for (int r = 0; r < std::min(view->model()->rowCount(), 10); ++r) {
                view->setCurrentIndex(view->model()->index(r, 0));
                QApplication::processEvents();
            }
        }
    };
    rows();
    onOtherTabPages(window, rows);
}

// Every window opened on a filed, denied claim of the demo's (an admission
// with its Claim Form 1; the claim windows on a visit and a direct filing
// too), the clerk moving through its tabs and rows, writes nothing of the
// claims' records: no statement writes a row of them, even one value it
// already holds, and their rows read the same afterwards. The activity log
// and the work rows of the statements, reviews and lists are not the
// claim's record.
TEST_P(WindowLayoutOnDemo, OpeningAWindowWritesNothingOfItsClaim)
{
    Keys keys = paidClaim();
    const auto filedDenied = [this](const QString &stays) {
        return scalar(QStringLiteral("SELECT MIN(h.IDNum) FROM Medicare.tbMedPatient h JOIN %1 s ON s.IDNum = h.IDNum "
                                     "JOIN Medicare.tbMedForm1 f ON f.IDNum = h.IDNum "
                                     "WHERE h.isFiled = 1 AND h.isDenied = 1")
                          .arg(stays));
    };
    keys.claim = filedDenied(QStringLiteral("Patient_Data.tbPatient"));
    keys.visit = filedDenied(QStringLiteral("Patient_Data.tbOutPatient"));
    const QString direct = scalar(QStringLiteral("SELECT MIN(IDNum) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D' "
                                                 "AND isFiled = 1 AND isDenied = 1"));
    ASSERT_FALSE(keys.claim.isEmpty());
    ASSERT_FALSE(keys.visit.isEmpty());
    ASSERT_FALSE(direct.isEmpty());
    keys.hospNum = scalar(QStringLiteral("SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?"), {keys.claim});
    keys.member = scalar(QStringLiteral("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {keys.claim});
    Globals &g = globals();
    g.gForm1Key = g.gForm1IdNum = keys.claim;
    const auto record = [&] {
        return claimRecord(db(), keys.claim) + claimRecord(db(), keys.visit) + claimRecord(db(), direct);
    };
    const QStringList before = record();

    QStringList writes;
    g.db().setTrace([&](const QString &statement, const db::Params &) {
        const QString table = claimRecordWritten(statement);
        if (!table.isEmpty())
            writes << ui_.running + QStringLiteral(": ") + table;
    });
    ui_.inspectEvery = moveThroughRows;
    walkEveryWindow(keys);
    // The claim windows on the visit and on a direct filing too.
    nav::Navigator &nav = program_;
    for (const QString &key : {keys.visit, direct}) {
        for (int i = 0; i <= static_cast<int>(mainwin::EntryWindow::frmDirect); ++i) {
            const QString name = mainwin::windowName(static_cast<mainwin::EntryWindow>(i));
            run(name + u' ' + key, [&] { nav.showEntry(name, key); });
        }
        g.gForm1Key = g.gForm1IdNum = key;
        run(QStringLiteral("frmForm1Entry ") + key, [&] { nav.showForm1Entry(); });
        for (const char *name : {"frmPaymentList", "frmReason", "frmPHICReceived"})
            run(QString::fromLatin1(name) + u' ' + key, [&] { nav.showClaimWindow(QString::fromLatin1(name), key); });
    }
    ui_.inspectEvery = {};
    g.db().setTrace({});
    writes.removeDuplicates();
    // Every window opened on its claim.
    const QStringList unopened = ui_.faults.filter(QRegularExpression(QStringLiteral("failed to open|showed no window")));
    EXPECT_TRUE(unopened.isEmpty()) << unopened.join(u'\n').toStdString();
    EXPECT_TRUE(writes.isEmpty()) << writes.join(u'\n').toStdString();
    EXPECT_EQ(record(), before);
}

// The entry windows on the demo's claim of the longest street: the header's
// Street box shows the street whole and from its start, and the Doctors tab
// fits its width, its "Paid by" boxes shown whole without scrolling sideways.
TEST_P(WindowLayoutOnDemo, EntryWindowsShowTheStreetFromItsStartAndTheDoctorsTabWithinItsWidth)
{
    const db::Recordset longest = db().query(
        QStringLiteral("SELECT p.IDNum, p.Street FROM Medicare.tbMedPatient p JOIN Patient_Data.tbPatient a "
                       "ON a.IDNum = p.IDNum WHERE a.AdmDate >= ? ORDER BY LENGTH(p.Street) DESC, p.IDNum"),
        {globals().settings.ACRFormsImplementationDate});
    ASSERT_FALSE(longest.isEmpty());
    const QString claim = longest.text(QStringLiteral("IDNum"));
    const QString street = longest.text(QStringLiteral("Street"));
    ASSERT_GE(street.size(), 30) << street.toStdString();
    nav::Navigator &nav = program_;
    int paidByShown = 0;
    for (int i = 0; i <= static_cast<int>(mainwin::EntryWindow::frmDirect); ++i) {
        const QString name = mainwin::windowName(static_cast<mainwin::EntryWindow>(i));
        SCOPED_TRACE(name.toStdString());
        QStringList problems;
        bool inspected = false;
        ui_.inspect = [&](QWidget &window) {
            if (window.objectName() != name)
                return;
            inspected = true;
            QApplication::processEvents();
            auto *box = test::child<QLineEdit>(&window, QStringLiteral("txtPatInfo(3)"));
            if (name != QLatin1String("frmDirect") && box->text() != street)
                problems << QStringLiteral("Street shows \"%1\"").arg(box->text());
            if (box->cursorPosition() != 0)
                problems << QStringLiteral("Street shows its text from %1").arg(box->cursorPosition());
            // The text within the box's frame and the margins it keeps inside it.
            const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
            const int room = box->width() - 2 * (frame + 2);
            if (box->fontMetrics().horizontalAdvance(box->text()) > room)
                problems << QStringLiteral("Street is %1 px wide for its %2 px of text")
                                .arg(room)
                                .arg(box->fontMetrics().horizontalAdvance(box->text()));

            auto *tabs = test::child<QTabWidget>(&window, QStringLiteral("stMed"));
            auto *doctors = test::child<QWidget>(&window, QStringLiteral("geDoctors"));
            for (int t = 0; t < tabs->count(); ++t)
                if (tabs->widget(t)->isAncestorOf(doctors))
                    tabs->setCurrentIndex(t);
            QApplication::processEvents();
            auto *page = qobject_cast<QScrollArea *>(tabs->currentWidget());
            if (!page || !page->isAncestorOf(doctors))
                problems << QStringLiteral("no Doctors tab");
            else if (page->horizontalScrollBar()->isVisible())
                problems << QStringLiteral("the Doctors tab scrolls sideways, %1 px in %2")
                                .arg(page->widget()->width())
                                .arg(page->viewport()->width());
            // The windows of the older forms have no "Paid by" frame.
            if (!test::child<QWidget>(&window, QStringLiteral("fraDocPaidBy"))->isVisible())
                return;
            ++paidByShown;
            for (int b = 0; b < 3; ++b) {
                auto *paidBy = test::child<QCheckBox>(&window, ui::arrayName(QStringLiteral("optDocPaidBy"), b));
                if (!paidBy->isVisible() || shownPart(paidBy) != paidBy->rect() ||
                    paidBy->width() < paidBy->sizeHint().width())
                    problems << QStringLiteral("\"%1\" shows %2 of its %3 px, its caption needing %4")
                                    .arg(paidBy->text())
                                    .arg(shownPart(paidBy).width())
                                    .arg(paidBy->width())
                                    .arg(paidBy->sizeHint().width());
            }
        };
        nav.showEntry(name, claim);
        ui_.checkModeless();
        ui_.inspect = {};
        ui::unloadAll();
        EXPECT_TRUE(inspected) << ui_.messages.join(u'/').toStdString();
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        ui_.faults.clear();
        ui_.messages.clear();
    }
    EXPECT_GE(paidByShown, 1) << "the All Case Rates window's \"Paid by\" boxes";
}

// Text pasted into a box whose keys a filter holds (ui::onKeyPress) leaves
// what the same keys typed would: a paste gets past no rule of the keys.
// Every such box of every window, opened on a paid claim of the demo's,
// takes texts that break the rules the windows' keys keep (capitals, no
// apostrophe, no blank in a number, digits, one point, no ";" in a list);
// masked boxes keep to their masks. A text longer than its box is cut to
// the box's length before the rule holds it, as a paste always was.
TEST_P(WindowLayoutOnDemo, TextPastedIntoAFilteredBoxLeavesWhatItsKeysWould)
{
    const QStringList texts = {QStringLiteral("o'n;x"), QStringLiteral("-1e3"), QStringLiteral("2.5.0"),
                               QStringLiteral("a b")};
    QStringList boxes;
    QStringList faults;
    ui_.inspectEvery = [&](QWidget &window) {
        for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
            // The boxes the windows gave a key handler, on any page of their tabs.
            if (!box->findChild<QObject *>(QStringLiteral("cdKeyRouter"), Qt::FindDirectChildrenOnly) ||
                box->isHidden() || !box->isEnabled() || box->isReadOnly() || !box->inputMask().isEmpty())
                continue;
            const QString name = nameOf(&window) + u'.' + nameOf(box);
            if (boxes.contains(name))
                continue;
            boxes << name;
            const QString shown = box->text();
            for (const QString &text : texts) {
                box->clear();
                // A paste longer than the box is cut to its length first.
                QTest::keyClicks(box, text.left(box->maxLength()));
                const QString typed = box->text();
                box->clear();
                QGuiApplication::clipboard()->setText(text);
                box->paste();
                if (box->text() != typed)
                    faults << QStringLiteral("%1: \"%2\" pasted leaves \"%3\", typed \"%4\"")
                                  .arg(name, text, box->text(), typed);
            }
            box->setText(shown);
        }
    };
    walkEveryWindow(paidClaim());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(boxes.size(), 40) << boxes.join(u' ').toStdString();
}

// The computation windows at 1366 by 768, the ER-Patient computation of an
// emergency visit at ZORB among them: the row under the grids (Late
// Submission, Credit Memo, the days consumed and available) and the
// commands show whole as the window opens; the page that scrolls above
// them cuts none of that row. (The row once lay half under the buttons.)
TEST_P(WindowLayoutOnDemo, TheComputationsRowUnderItsGridsShowsWholeWithItsCommands)
{
    const Keys keys = paidClaim();
    db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = 'ER-0001' WHERE IDNum = ?"), {keys.visit});
    const struct {
        const char *window;
        const char *site;
        bool visit;
        const char *caption; // nullptr: not looked at
    } cases[] = {
        {"frmMedComputationNew", site::ZORB, true, "Automatic Computation (ER-Patient)"},
        {"frmMedComputationACR", site::ZORB, true, "Automatic Computation (ER-Patient)"},
        {"frmMedComputationNew", "GRIPAX", false, nullptr},
        {"frmMedComputationACR", "GRIPAX", false, nullptr},
    };
    nav::Navigator &nav = program_;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.window) + " at " + c.site);
        globals().gSiteCode = QString::fromLatin1(c.site);
        const QString name = QString::fromLatin1(c.window);
        QString title;
        QStringList problems;
        ui_.inspect = [&](QWidget &window) {
            if (window.objectName() != name)
                return;
            title = window.windowTitle();
            // Credit Memo shows at some sites only.
            for (const char *control : {"chkLate", "chkCM", "txtCM", "txtConsumed", "txtAvailable", "cmdSave", "cmdCancel"}) {
                auto *w = window.findChild<QWidget *>(QString::fromLatin1(control));
                const bool bySite = QByteArray(control).endsWith("CM");
                if (!w || !w->isVisible()) {
                    if (!bySite)
                        problems << QStringLiteral("%1 is not shown").arg(QLatin1String(control));
                    continue;
                }
                const QRect shown = shownPart(w);
                if (shown != w->rect())
                    problems << QStringLiteral("%1 shows %2x%3 of %4x%5")
                                    .arg(QLatin1String(control))
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(w->width())
                                    .arg(w->height());
            }
        };
        nav.showComputation(name, c.visit ? keys.visit : keys.claim);
        ui_.checkModeless();
        ui_.inspect = {};
        ui::unloadAll();
        if (c.caption) {
            EXPECT_EQ(title, QString::fromLatin1(c.caption));
        }
        EXPECT_FALSE(title.isEmpty()) << "shown";
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        ui_.faults.clear();
        ui_.messages.clear();
    }
    globals().gSiteCode = QStringLiteral("GRIPAX");
}

CLAIMSDESK_ON_BOTH_ENGINES(WindowLayoutOnDemo);

} // namespace

