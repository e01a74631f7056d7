// The main window's commands: the menu tree's actions as one table, the
// computation and data entry dispatch, and the print launchers.
#include "mainwindow/ui/MainWindow.h"

#include "common/PrintRecord.h"
#include "common/BillingLookups.h"
#include "common/ChargesStatement.h"
#include "common/ClaimLookups.h"
#include "common/ConfinementDates.h"
#include "common/Globals.h"
#include "common/SaveTurns.h"
#include "common/PatientLookups.h"
#include "common/Sites.h"
#include "common/Navigator.h"
#include "common/WindowRights.h"
#include "platform/fmt/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <optional>
#include <type_traits>

namespace cd {

using namespace mainwin;

namespace {

// The hourglass and a status text while a launcher works; both go when it
// ends, whichever way.
class Busy {
public:
    // A wait for another workstation's save of the claim meanwhile (a
    // print's writes) is told in the same panel; once it is over, the panel
    // says again what the launcher is doing by then.
    Busy(ui::PanelStatusBar &bar, const QString &text) : bar_(bar), text_(text)
    {
        // Qt keeps override cursors on a stack, so this call needs exactly one
        // restoreOverrideCursor, which the destructor makes. Launchers therefore keep Busy as a
        // local: an early return or an exception still gives the pointer back.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bar_.setStatusText(1, text);
        // Without a logged-in user or an open connection there is no save to wait for, and the
        // panel just shows the text. The callback compares with the starting text, kept in `over`.
        // Begun with "Gathering Data..." and moved on by say to "Generating Report", a finished
        // wait reports "Gathering Data..." and the panel shows "Generating Report". The callback
        // holds `this`, so the object must stay where it was built.
        if (globals().gUser && globals().gUser->sqlconnection())
            waiting_.emplace(
                globals().db(),
                [this, over = text](const QString &now) { bar_.setStatusText(1, now == over ? text_ : now); }, text);
    }
    ~Busy()
    {
        // The wait ends first because its callback writes to the panel through this object. Left
        // to the member's own destruction, which comes after this body, it could still put a text
        // on the panel that has just been cleared.
        waiting_.reset();
        bar_.setStatusText(1, QString());
        QApplication::restoreOverrideCursor();
    }
    // Keeps the text as well as showing it. The wait's callback puts text_ back once another save
    // is over, so a text set on the bar directly, past this method, would be lost after a wait.
    void say(const QString &text)
    {
        text_ = text;
        bar_.setStatusText(1, text);
    }

private:
    // Held by reference: the status bar has to outlive the launcher that is showing its progress
    // on it.
    ui::PanelStatusBar &bar_;
    QString text_;
    std::optional<ClaimTurnWait> waiting_;
};

bool isSite(const char *code) { return globals().gSiteCode == QLatin1String(code); }

// The caption of a main-window item as the clerk reads it.
QString captionOf(const QString &item)
{
    // An item that is not in the main window's menu table is told by its internal name, so a
    // message is never left without a subject. Every ampersand is removed, as it marks the access
    // key and is not read: "&Print Form" becomes "Print Form".
    const menus::MenuItem *m = menus::findItem(menus::MenuWindow::Main, item);
    QString caption = m ? m->caption : item;
    caption.remove(u'&');
    return caption.trimmed();
}

// While it lives, every prompt (a message, a window, a file or printer
// dialog) comes after the menus open on the screen have closed: a command
// that a menu's opening started shows nothing over the menu.
class MenusClosedFirst : public ui::Ui {
public:
    // Installing answers with the implementation in force until then, which is kept to forward to
    // and to put back at the end. Two of these objects must therefore end in the reverse order of
    // their making, as locals do, or an older one would be installed over a newer.
    MenusClosedFirst() : previous_(ui::install(this)) {}
    ~MenusClosedFirst() override { ui::install(previous_); }
    // A copy would carry the same previous_, and its destructor would install that again while the
    // original still expects to stand in for it.
    MenusClosedFirst(const MenusClosedFirst &) = delete;
    MenusClosedFirst &operator=(const MenusClosedFirst &) = delete;

    ui::Answer message(const ui::MessageRequest &request) override
    {
        return outer([&](ui::Ui &ui) { return ui.message(request); });
    }
    int showModal(QDialog &dialog) override
    {
        return outer([&](ui::Ui &ui) { return ui.showModal(dialog); });
    }
    std::optional<QString> saveFileName(const ui::SaveFileRequest &request) override
    {
        return outer([&](ui::Ui &ui) { return ui.saveFileName(request); });
    }
    bool printerSetup(QPrinter &printer) override
    {
        return outer([&](ui::Ui &ui) { return ui.printerSetup(printer); });
    }
    void startCalculator() override
    {
        outer([](ui::Ui &ui) {
            ui.startCalculator();
            return 0;
        });
    }

private:
    // The prompt goes to the implementation this one stands in for, the
    // menus closed.
    template <class F>
    std::invoke_result_t<F &, ui::Ui &> outer(F prompt)
    {
        // Each pass closes the popup on top, so a submenu goes before the menu it hangs from. The
        // loop ends when no popup is left or when the top one is not a menu, which stays open. The
        // bound of 32 keeps a menu that does not close from holding the program here for ever.
        for (int open = 0; open < 32; ++open) {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                break;
            menu->close();
        }
        // The former implementation is put in force for the length of the prompt. Otherwise
        // ui::current() would answer with this object and the prompt would call itself without
        // end. It also means that prompts raised from inside a dialog go straight to it, without
        // closing popups that belong to that dialog.
        ui::install(previous_);
        // Puts this object back in force when the prompt returns or throws, so the command's next
        // prompt closes the menus again. The answer has been worked out by then and is not
        // affected.
        const auto back = qScopeGuard([this] { ui::install(this); });
        return prompt(ui::current());
    }

    // Not owned. It has to stay alive until the destructor has installed it again.
    ui::Ui *previous_;
};

const HospitalSettings &settings() { return globals().settings; }

} // namespace

// ---------------------------------------------------------------------------
// The menu tree's actions
// ---------------------------------------------------------------------------

const std::vector<MainWindow::MenuCommand> &MainWindow::menuCommands()
{
    using M = MainWindow;
    using W = MainWindow::When;
    // Built once, at the first call, and never changed, so references to its rows stay valid as
    // long as the program runs; runCommand and commandOf rely on that. A new row needs a menu item
    // of the same name, or connectMenus throws at start-up, and a row marked Chosen or Opened
    // needs a method, or runCommand does nothing for it.
    static const std::vector<MenuCommand> table = {
        // Data Entry
        {QStringLiteral("mnuDataEntry"), W::Nothing, nullptr},
        {QStringLiteral("mnuCF4Entry"), W::Chosen, &M::mnuCF4Entry_Click},
        {QStringLiteral("mnuDirect"), W::Chosen, &M::mnuDirect_Click},
        {QStringLiteral("mnuMedicareDataEntry"), W::Chosen, &M::mnuMedicareDataEntry_Click},
        {QStringLiteral("mnuAutomaticComputation"), W::Chosen, &M::mnuAutomaticComputation_Click},
        {QStringLiteral("mnuMaternityEntry"), W::Chosen, &M::mnuMaternityEntry_Click},
        {QStringLiteral("mnuSlashing"), W::Chosen, &M::mnuSlashing_Click},
        {QStringLiteral("mnuForm1"), W::Chosen, &M::mnuForm1_Click},
        {QStringLiteral("mnuF1Cancellation"), W::Chosen, &M::mnuF1Cancellation_Click},
        {QStringLiteral("mnuPHICClaimReceived"), W::Nothing, nullptr},
        {QStringLiteral("mnuPHICReceived"), W::Chosen, &M::mnuPHICReceived_Click},
        {QStringLiteral("mnuPHICBatchReceived"), W::Chosen, &M::mnuPHICBatchReceived_Click},
        {QStringLiteral("mnuFeeAdjustment"), W::Nothing, nullptr},
        {QStringLiteral("mnuRTHClaims"), W::Chosen, &M::mnuRTHClaims_Click},
        {QStringLiteral("mnuPurging"), W::Chosen, &M::mnuPurging_Click},
        {QStringLiteral("mnuViewResults"), W::Chosen, &M::mnuViewResults_Click},
        {QStringLiteral("mnuDeleteMember"), W::Chosen, &M::mnuDeleteMember_Click},
        {QStringLiteral("mnuDeleteEmployer"), W::Chosen, &M::mnuDeleteEmployer_Click},
        {QStringLiteral("mnuPettyCashVoucher"), W::Chosen, &M::mnuPettyCashVoucher_Click},
        {QStringLiteral("mnuBatchPayment"), W::Chosen, &M::mnuBatchPayment_Click},
        {QStringLiteral("mnuPaymentEntry"), W::Chosen, &M::mnuPaymentEntry_Click},
        {QStringLiteral("mnuReprinting"), W::Nothing, nullptr},
        {QStringLiteral("mnuBatchPrinting"), W::Chosen, &M::mnuBatchPrinting_Click},
        {QStringLiteral("mnuReprintP34"), W::Chosen, &M::mnuReprintP34_Click},
        {QStringLiteral("mnuTransmittedClaims"), W::Chosen, &M::mnuTransmittedClaims_Click},
        {QStringLiteral("mnuPreviousMemberAvailment"), W::Chosen, &M::mnuPreviousMemberAvailment_Click},
        {QStringLiteral("mnuPreviousPatientAvailment"), W::Chosen, &M::mnuPreviousPatientAvailment_Click},
        {QStringLiteral("mnuReason"), W::Chosen, &M::mnuReason_Click},
        {QStringLiteral("mnuBatchUpdate"), W::Chosen, &M::mnuBatchUpdate_Click},
        {QStringLiteral("mnuExit"), W::Chosen, &M::mnuExit_Click},
        // Reports
        {QStringLiteral("mnuReports"), W::Nothing, nullptr},
        {QStringLiteral("mnuSOA"), W::Nothing, nullptr},
        {QStringLiteral("mnuSOAComplete"), W::Nothing, nullptr},
        {QStringLiteral("mnu_SOACompleteVer1"), W::Chosen, &M::mnu_SOACompleteVer1_Click},
        {QStringLiteral("mnu_SOACompleteVer2"), W::Chosen, &M::mnu_SOACompleteVer2_Click},
        {QStringLiteral("mnu_SOACompleteVer3_PNF"), W::Chosen, &M::mnu_SOACompleteVer3_PNF_Click},
        {QStringLiteral("mnuPHIC"), W::Nothing, nullptr},
        {QStringLiteral("mnuPHICSummaryVer1"), W::Chosen, &M::mnuPHICSummaryVer1_Click},
        {QStringLiteral("mnuPHICSummaryVer2"), W::Chosen, &M::mnuPHICSummaryVer2_Click},
        {QStringLiteral("mnuSOAMaternity"), W::Chosen, &M::mnuSOAMaternity_Click},
        {QStringLiteral("mnu_CF1"), W::Nothing, nullptr},
        {QStringLiteral("mnu_CF1_Template"), W::Chosen, &M::mnu_CF1_Template_Click},
        {QStringLiteral("mnu_CF1_Complete"), W::Chosen, &M::mnu_CF1_Complete_Click},
        {QStringLiteral("mnuForm3"), W::Nothing, nullptr},
        {QStringLiteral("mnuOldFormat"), W::Chosen, &M::mnuOldFormat_Click},
        {QStringLiteral("mnuNewFormat"), W::Chosen, &M::mnuNewFormat_Click},
        {QStringLiteral("mnuACRFormat"), W::Chosen, &M::mnuACRFormat_Click},
        {QStringLiteral("mnuACRFormatPreprinted"), W::Chosen, &M::mnuACRFormatPreprinted_Click},
        {QStringLiteral("mnuACRFormatBlank"), W::Chosen, &M::mnuACRFormatBlank_Click},
        {QStringLiteral("mnuMedicareClaim"), W::Nothing, nullptr},
        {QStringLiteral("mnuPPFNew"), W::Chosen, &M::mnuPPFNew_Click},
        {QStringLiteral("mnuSFNew"), W::Chosen, &M::mnuSFNew_Click},
        {QStringLiteral("mnuMaternity"), W::Chosen, &M::mnuMaternity_Click},
        {QStringLiteral("mnuPPFormOld"), W::Chosen, &M::mnuPPFormOld_Click},
        {QStringLiteral("mnuStandardForm2"), W::Chosen, &M::mnuStandardForm2_Click},
        {QStringLiteral("mnuPart4and5"), W::Chosen, &M::mnuPart4and5_Click},
        {QStringLiteral("mnuPart5"), W::Nothing, nullptr},
        {QStringLiteral("mnuPartVStandard"), W::Chosen, &M::mnuPartVStandard_Click},
        {QStringLiteral("mnuPartVBlank"), W::Chosen, &M::mnuPartVBlank_Click},
        {QStringLiteral("mnuTransmittalReport"), W::Chosen, &M::mnuTransmittalReport_Click},
        {QStringLiteral("mnuTBDotsTransmittalReport"), W::Chosen, &M::mnuTBDotsTransmittalReport_Click},
        {QStringLiteral("mnuMMHR"), W::Chosen, &M::mnuMMHR_Click},
        {QStringLiteral("mnuCF3"), W::Nothing, nullptr},
        {QStringLiteral("mnuClaimForm3"), W::Nothing, nullptr},
        {QStringLiteral("mnuCF3MCP"), W::Chosen, &M::mnuCF3MCP_Click},
        {QStringLiteral("mnuCF3NonMCP"), W::Chosen, &M::mnuCF3NonMCP_Click},
        {QStringLiteral("mnuClaimForm3_Rev2013"), W::Nothing, nullptr},
        {QStringLiteral("mnuClaimForm3_NewPCR"), W::Chosen, &M::mnuClaimForm3_NewPCR_Click},
        {QStringLiteral("mnuClaimForm3_NewMCP"), W::Chosen, &M::mnuClaimForm3_NewMCP_Click},
        {QStringLiteral("mnuPatientLedger"), W::Nothing, nullptr},
        {QStringLiteral("mnuHemoLedger"), W::Chosen, &M::mnuHemoLedger_Click},
        {QStringLiteral("mnuChemoLedger"), W::Chosen, &M::mnuChemoLedger_Click},
        {QStringLiteral("mnuRadioLedger"), W::Chosen, &M::mnuRadioLedger_Click},
        {QStringLiteral("mnuPatientXML"), W::Chosen, &M::mnuPatientXML_Click},
        {QStringLiteral("mnuUnclaim"), W::Nothing, nullptr},
        {QStringLiteral("mnuUnclaimedRefunds"), W::Chosen, &M::mnuUnclaimedRefunds_Click},
        {QStringLiteral("mnuFinancialReport_DcrDate"), W::Chosen, &M::mnuFinancialReport_DcrDate_Click},
        {QStringLiteral("mnuAccount"), W::Chosen, &M::mnuAccount_Click},
        {QStringLiteral("mnuCSF"), W::Nothing, nullptr},
        {QStringLiteral("mnu_CSFBlank"), W::Chosen, &M::mnu_CSFBlank_Click},
        {QStringLiteral("mnu_CSFComplete"), W::Chosen, &M::mnu_CSFComplete_Click},
        {QStringLiteral("mnuCF4"), W::Opened, &M::mnuCF4_Click},
        {QStringLiteral("mnuCF4Page1"), W::Chosen, &M::mnuCF4Page1_Click},
        {QStringLiteral("mnuCF4Page2"), W::Chosen, &M::mnuCF4Page2_Click},
        {QStringLiteral("mnu_CourseWard"), W::Chosen, &M::mnu_CourseWard_Click},
        {QStringLiteral("mnu_DrugsMeds"), W::Chosen, &M::mnu_DrugsMeds_Click},
        {QStringLiteral("mnuReceivable"), W::Nothing, nullptr},
        // List
        {QStringLiteral("mnulist"), W::Nothing, nullptr},
        {QStringLiteral("mnuRefresh"), W::Chosen, &M::mnuRefresh_Click},
        {QStringLiteral("mnuAutoSearch"), W::Chosen, &M::mnuAutoSearch_Click},
        // Options
        {QStringLiteral("mnuOptions"), W::Nothing, nullptr},
        {QStringLiteral("mnuBuildFilesClassification"), W::Chosen, &M::mnuBuildFilesClassification_Click},
        {QStringLiteral("mnuBuildFileLogs"), W::Chosen, &M::mnuBuildFileLogs_Click},
        {QStringLiteral("mnuBuildCaseRates"), W::Chosen, &M::mnuBuildCaseRates_Click},
        {QStringLiteral("mnuBuildICDRVS"), W::Chosen, &M::mnuBuildICDRVS_Click},
        {QStringLiteral("mnuBF_PHICAccreOfDr"), W::Chosen, &M::mnuBF_PHICAccreOfDr_Click},
        {QStringLiteral("mnuCompenseMed"), W::Chosen, &M::mnuCompenseMed_Click},
        {QStringLiteral("mnuHospitalInfo"), W::Chosen, &M::mnuHospitalInfo_Click},
        {QStringLiteral("mnuSignatories"), W::Chosen, &M::mnuSignatories_Click},
        {QStringLiteral("mnuLock"), W::Chosen, &M::mnuLock_Click},
        {QStringLiteral("mnuPrinterSetup"), W::Chosen, &M::mnuPrinterSetup_Click},
        {QStringLiteral("mnuUserSetting"), W::Chosen, &M::mnuUserSetting_Click},
        // Reports And Logbooks, a command on the bar itself
        {QStringLiteral("mnuReportAndLogBooks"), W::Chosen, &M::mnuReportAndLogBooks_Click},
    };
    return table;
}

// Searches the table in order and answers with a reference into it, so the first row of a name
// would win over a second. An unknown name is a mistake in the program and not a failure of a
// command: runCommand asks here before it enters guarded, so the exception goes to the caller and
// not into a message box.
const MainWindow::MenuCommand &MainWindow::commandOf(const QString &item)
{
    for (const MenuCommand &c : menuCommands())
        if (c.item == item)
            return c;
    throw std::logic_error(QStringLiteral("No command for %1").arg(item).toStdString());
}

void MainWindow::runCommand(const QString &item)
{
    const MenuCommand &c = commandOf(item);
    // Parents and items without an action end here, before the row's records are read again and
    // before any message could appear.
    if (!c.run)
        return;
    // A right is checked where the command runs: an item not offered to this
    // user on this row runs nothing, whichever way it is reached. The row is
    // read again first: another window may have changed its claim since.
    guarded([this, &c] {
        // The condition is handed over as a function, not as a value, so that it can be asked of
        // the menu after the offer has been decided again. A value taken beforehand would still
        // speak for the claim as it was when the row was chosen.
        if (stillOffered([this, &c] { return menus_->showsEnabled(c.item); }, captionOf(c.item)))
            runOffered(c);
    });
}

void MainWindow::runOffered(const MenuCommand &command)
{
    // The second gate, after the item's state: the user's rights. itemAllowed tells a refusal
    // itself, so this method ends without a message of its own.
    if (!itemAllowed(command.item))
        return;
    // Where the site gives the item on the list shown, the windows its
    // command opens take the grant while it runs.
    const rights::SiteGrant grant(siteGrantsItem(standing_, command.item) ? command.item : QString());
    (this->*command.run)();
}

void MainWindow::connectMenus()
{
    for (const MenuCommand &c : menuCommands()) {
        // The table and the menu must agree. A row whose item does not exist stops the program at
        // once instead of leaving a command that nothing can reach. The loop looks only from the
        // table to the menu, so a new menu item must be given its row by hand.
        QAction *a = menus_->action(c.item);
        if (!a)
            throw std::logic_error(QStringLiteral("No menu item %1").arg(c.item).toStdString());
        const QString item = c.item;
        switch (c.when) {
        case When::Chosen:
            // Qt emits triggered for a click in a menu, for the action's shortcut and for a call
            // of trigger(), so these ways all pass through the checks of runCommand. The slot
            // holds the name by value, because it runs long after the loop has ended.
            connect(a, &QAction::triggered, this, [this, item] { runCommand(item); });
            break;
        case When::Opened:
            // Opening the submenu runs the command; its items keep their
            // state. It runs once the toolkit has done opening the menu, and
            // whatever it shows comes after the open menus have closed: a
            // message shown while a menu opens would close it under the
            // toolkit's feet.
            if (QMenu *submenu = menus_->menu(item))
                connect(submenu, &QMenu::aboutToShow, this, [this, item] {
                    ui::later(this, [this, item] {
                        // Lives for this one command. Its destructor puts the former
                        // implementation back before the deferred call returns, so commands chosen
                        // later show their prompts in the usual way.
                        const MenusClosedFirst first;
                        runCommand(item);
                    });
                });
            break;
        case When::Nothing:
            break;
        }
    }
    // A menu of the bar, or the lists' pop-up, opening: its items follow the
    // row's records as they are now (another window may have changed them).
    for (const menus::MenuItem &m : menus::menuItems(menus::MenuWindow::Main))
        if (QMenu *menu = m.parent.isEmpty() ? menus_->menu(m.name) : nullptr)
            connect(menu, &QMenu::aboutToShow, this, [this] { ui::later(this, [this] { offerQuietly(); }); });
    // Qt changes a checkable action's mark before it emits triggered. mnuAutoSearch_Click depends
    // on this: the state it reads is already the new one.
    menus_->action(QStringLiteral("mnuAutoSearch"))->setCheckable(true);
}

// ---------------------------------------------------------------------------
// Automatic computation, Auto Search, batch payment
// ---------------------------------------------------------------------------

namespace {

// The claim's facts as the window reads them.
class WindowFacts : public ComputationFacts {
public:
    // The claim is kept as a copy, while the other facts come in as functions and are fetched when
    // they are asked for. A rule that needs no day count or tag thus causes no lookup, and each
    // fact is read as it stands at that moment.
    WindowFacts(const QString &claim, std::function<void()> take, std::function<QString(CountKey)> key,
                std::function<QString()> owned)
        : claim_(claim), take_(std::move(take)), key_(std::move(key)), owned_(std::move(owned))
    {
    }
    QString admissionText() override { return mdlMembers::GetAdmissionDate(claim_); }
    void takeClaim() override { take_(); }
    // The key says which list or lookup holds the patient's number; it is turned into that number
    // on each call, so two calls with different keys may count for numbers read from different
    // places.
    int days(CountKey key, bool owwa) override { return modTemp::GetPatientConfinementCount(key_(key), QString(), owwa); }
    // Asks for the tag of the claim the window holds at this moment, not of claim_. After
    // takeClaim the two are the same; before it, the window still holds the claim taken earlier.
    // The order in which the decision calls the two therefore matters.
    QString erTag() override { return modTemp::GetERTag(owned_()); }

private:
    QString claim_;
    std::function<void()> take_;
    std::function<QString(CountKey)> key_;
    std::function<QString()> owned_;
};

} // namespace

void MainWindow::mnuAutomaticComputation_Click()
{
    // The handler looks at the item's state itself, besides the check in runCommand, so that a
    // direct call meets it too.
    if (!itemEnabled(QStringLiteral("mnuAutomaticComputation")))
        return;
    const Tab t = tab();
    // The Posted list yields no claim here, so on that tab the method ends at the test below. The
    // log entry comes before that test: it records that the command was chosen, not that a window
    // was opened.
    const QString claim = t == Tab::Posted ? QString() : claimKey();
    logAction(QStringLiteral("Open Automatic Computation"), claim.trimmed());
    // Stays empty when neither of the two options is chosen. computationPath then decides from the
    // tab alone, and an empty answer from it ends the command without a message.
    std::optional<Path> option;
    if (optInOut[0]->isChecked())
        option = Path::InPatient;
    else if (optInOut[1]->isChecked())
        option = Path::OutPatient;
    const auto path = computationPath(t, option);
    if (!path || claim.isEmpty())
        return;

    // These functions refer to the local claim and to this window. That holds because the facts
    // are used only by decideComputation, within this method; they must not be kept for later.
    WindowFacts facts(
        claim, [this, &claim] { mIDNum_ = claim; },
        [this](CountKey key) -> QString {
            // Where the patient's number stands depends on the list. On the Discharge tab it is
            // read from the main list, although the claim itself comes from the sub-list; on the
            // Computed tab it has a column of its own; otherwise it is looked up through
            // GetHospNum.
            switch (key) {
            case CountKey::HospNumOfClaim:
                return GetHospNum();
            case CountKey::DischargeMainList:
                return cell(list(static_cast<int>(Tab::Discharge)), DischargeHospNumColumn);
            case CountKey::ComputedList:
                return cell(list(static_cast<int>(Tab::Computed)), ComputedPatientKeyColumn);
            // The switch has no default, so a compiler that checks enumerations can point out a
            // CountKey added later. None leaves the switch and gives an empty number.
            case CountKey::None:
                break;
            }
            return {};
        },
        [this] { return mIDNum_; });
    const ComputationDecision decision =
        decideComputation(t, *path, globals().gSiteCode, settings().ACRFormsImplementationDate, facts);
    // A refusal is told and ends the command before any window opens, so the row stays in its
    // list.
    if (decision.refusal) {
        ui::msgBox(*decision.refusal, ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Warning"));
        return;
    }
    // The row leaves the list only when the computation window answers true; otherwise the list
    // stays as it was. The claim is the one read at the start, since the selection may be another
    // by the time the window closes.
    if (nav::navigator().showComputation(windowName(decision.window), claim))
        takeRowOff(decision.removeFrom, claim);
}

void MainWindow::takeRowOff(RemoveFrom from, const QString &claim)
{
    // This case removes no row: the claim stays listed and has to be found again, because
    // reloading may have moved it.
    if (from == RemoveFrom::ReadListAgain) {
        // The list as the records are now, under the same search, its row
        // on the claim computed.
        const int shown = currentTab();
        LoadLists(shown);
        ui::ListGrid *read = list(shown);
        // The search starts at row 1, as row 0 holds the headings, and compares the text exactly.
        // The claim must therefore be passed as the list gave it, not trimmed. If it is no longer
        // listed, the loop ends and selects nothing.
        const int column = claimColumn(tab());
        for (int r = 1; r < read->rows(); ++r)
            if (read->textMatrix(r, column) == claim) {
                // The row is selected before the two calls that follow, because rowChosen offers
                // the commands by the selected row. In the reverse order they would be offered for
                // the row that was current after loading.
                read->setRow(r);
                flexMSHList_GotFocus();
                rowChosen();
                break;
            }
        return;
    }
    ui::ListGrid *grid = from == RemoveFrom::SubList      ? flexMSHSubList
                         : from == RemoveFrom::CurrentList ? list(currentTab())
                                                           : nullptr;
    // A RemoveFrom value that names neither grid takes nothing off, and the offer of commands is
    // left alone.
    if (!grid)
        return;
    // The grid keeps at least two rows, the headings and one more. With 5 rows the selected one is
    // removed and 4 are left. With 2 rows the last claim's row is emptied instead of removed, and
    // the blank row that remains reads as no claim, which the commands take as nothing chosen.
    if (grid->rows() > 2) {
        grid->removeItem(grid->row());
    } else {
        grid->clear();
        grid->setRows(2);
    }
    // After a removal another claim, or none, stands in the selected row, so what is offered must
    // be decided again.
    rowChosen();
}

void MainWindow::mnuAutoSearch_Click()
{
    // The item's check mark has just changed: on, the lists follow every
    // change and the search buttons rest; off, the buttons search.
    const bool on = autoSearch();
    for (QPushButton *button : cmdSearch)
        button->setEnabled(!on);
}

void MainWindow::mnuBatchPayment_Click()
{
    logAction(QStringLiteral("Open Batch Payment Entry"));
    nav::navigator().showWindow(QStringLiteral("frmPaymentBatchEntry"));
}

// ---------------------------------------------------------------------------
// Data entry
// ---------------------------------------------------------------------------

void MainWindow::mnuMedicareDataEntry_Click()
{
    if (!itemEnabled(QStringLiteral("mnuMedicareDataEntry")))
        return;
    const Tab t = tab();
    const QString claim = claimKey();
    logAction(QStringLiteral("Open PhilHealth Data Entry"), claim.trimmed());
    // Not every tab acts at every site; where this one does not, or the row holds no claim, the
    // command ends without a message. The log entry above has been made by then.
    if (!dataEntryActs(t, globals().gSiteCode) || claim.isEmpty())
        return;
    // With this option chosen on the Posted list the direct window opens whatever the admission
    // date is. The test has to come before the date is read, or a claim whose date cannot be read
    // would be refused here too.
    if (t == Tab::Posted && optPT[2]->isChecked()) {
        nav::navigator().showEntry(windowName(EntryWindow::frmDirect), claim);
        return;
    }
    const auto admitted = fmt::readDate(mdlMembers::GetAdmissionDate(claim));
    // The admission date decides which entry window fits the claim, so without a readable one no
    // window is guessed and the user is told why.
    if (!admitted) {
        ui::msgBox(QStringLiteral("The admission date of claim %1 cannot be read.").arg(claim.trimmed()),
                   ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
        return;
    }
    // The claim's own admission date is set against the two start dates, not today's date: an old
    // claim goes on opening in the window of its time after newer forms have come into use.
    const EntryWindow window = entryWindow(admitted->date(), settings().ACRFormsImplementationDate,
                                           settings().FormsImplementationDate);
    nav::navigator().showEntry(windowName(window), claim);
}

void MainWindow::mnuDirect_Click()
{
    const Tab t = tab();
    QString claim = t == Tab::Posted ? QString() : claimKey();
    // Without a claim the window is opened with the key "NEW" instead of being refused. The Posted
    // tab comes here as well, whatever row is selected there, so its claim is never handed to this
    // window by this command.
    if (claim.isEmpty())
        claim = QStringLiteral("NEW");
    nav::navigator().showEntry(windowName(EntryWindow::frmDirect), claim);
}

void MainWindow::mnuForm1_Click()
{
    const QString claim = GetIDNUM();
    logAction(QStringLiteral("Open PhilHealth Form1 Entry"), claim.trimmed());
    // showForm1Entry takes no argument, so the claim travels in these two globals and both must be
    // set before the call. They are set at each opening, also when no row is chosen, so that no
    // earlier claim stays in them.
    globals().gForm1Key = claim;
    globals().gForm1IdNum = claim;
    nav::navigator().showForm1Entry();
}

void MainWindow::mnuMaternityEntry_Click()
{
    const Tab t = tab();
    // Only the Computed and Posted lists lead to the maternity window. On the other tabs the
    // choice is logged with an empty claim and nothing opens.
    const bool acts = t == Tab::Computed || t == Tab::Posted;
    const QString claim = acts ? claimKey() : QString();
    logAction(QStringLiteral("Open Maternity Data Entry"), claim.trimmed());
    if (acts && !claim.isEmpty())
        nav::navigator().showMaternity(claim);
}

// The argument chooses between the two uses of one window: true for members, false for employers.
void MainWindow::mnuDeleteMember_Click() { nav::navigator().showDeleteMember(true); }
void MainWindow::mnuDeleteEmployer_Click() { nav::navigator().showDeleteMember(false); }

// ---------------------------------------------------------------------------
// Claim Form 4
// ---------------------------------------------------------------------------

void MainWindow::mnuCF4Entry_Click()
{
    // A row without a claim opens nothing: no earlier claim is taken for it.
    const QString claim = claimKey();
    if (claim.isEmpty())
        return;
    mIDNum_ = claim;
    nav::Cf4Entry entry;
    entry.IdNum = mIDNum_;
    entry.StationID = QStringLiteral("PHIC");
    // Trimming is for the caption alone. IdNum keeps the key as the list holds it, padding
    // included.
    entry.Title = QStringLiteral("CF4 Entries - ") + mIDNum_.trimmed() + u' ' + patientName().trimmed();
    entry.employeecode = userCode();
    nav::navigator().showCF4Entry(entry);
}

void MainWindow::mnuCF4_Click()
{
    const QString claim = claimKey();
    if (claim.isEmpty())
        return;
    mIDNum_ = claim;
    Globals &g = globals();
    // These two calls answer through the globals compared below, so both must come first;
    // otherwise the test would use the dates of an earlier claim. The comparison is strict: a
    // patient admitted on the start date itself gets no message, one admitted the day before does.
    // The method only informs and changes no item's state.
    mdlMembers::LoadAdmissionDate(mIDNum_);
    mdlMembers::LoadCF4RequireStartDate();
    if (g.gAdmissionDate < g.gCF4RequireStartDate)
        ui::msgBox(QStringLiteral("CF4 is only available for patients admitted on ") +
                       fmt::generalDate(g.gCF4RequireStartDate).trimmed() + QStringLiteral(" onwards."),
                   ui::Buttons::OK | ui::Icon::Information);
}

// ---------------------------------------------------------------------------
// Windows of the Data Entry and Options menus
// ---------------------------------------------------------------------------

void MainWindow::mnuSlashing_Click()
{
    const QString claim = claimKey();
    logAction(QStringLiteral("Adm#: ") + claim.trimmed() + QStringLiteral(" - Open Slashing for Pharmacy"), claim.trimmed());
    // The window needs a claim, the log does not: choosing the command on an empty row leaves a
    // log entry and nothing else.
    if (!claim.isEmpty())
        nav::navigator().showClaimWindow(QStringLiteral("frmSlashingInfo"), claim);
}

void MainWindow::mnuF1Cancellation_Click() { nav::navigator().showWindow(QStringLiteral("frmCancellation")); }

void MainWindow::mnuPHICReceived_Click()
{
    // The claim chosen on the Posted list, and only while it is shown.
    if (tab() != Tab::Posted)
        return;
    const QString claim = claimKey();
    if (!claim.isEmpty())
        nav::navigator().showClaimWindow(QStringLiteral("frmPHICReceived"), claim);
}

// The word passed is all that sets this apart from mnuTransmittedClaims_Click, which opens the
// same window with "View".
void MainWindow::mnuPHICBatchReceived_Click() { nav::navigator().showViewTransmittal(QStringLiteral("Tagging")); }

void MainWindow::mnuRTHClaims_Click()
{
    const Tab t = tab();
    if (t != Tab::Computed && t != Tab::Posted)
        return;
    const QString claim = claimKey();
    if (claim.isEmpty())
        return;
    // The lookup is given the trimmed number, while the window gets the key as the list holds it.
    // A claim not yet transmitted gets the message and no window.
    if (mdlMembers::IsTransmitted(claim.trimmed()))
        nav::navigator().showClaimWindow(QStringLiteral("frmDeferredClaims"), claim);
    else
        ui::msgBox(QStringLiteral("Patient claim was not yet transmitted!"));
}

void MainWindow::mnuPurging_Click() { nav::navigator().showWindow(QStringLiteral("frmPurging")); }
void MainWindow::mnuPettyCashVoucher_Click() { nav::navigator().showWindow(QStringLiteral("frmPettyCash")); }

void MainWindow::mnuPaymentEntry_Click()
{
    if (!itemEnabled(QStringLiteral("mnuPaymentEntry")))
        return;
    const bool posted = tab() == Tab::Posted;
    // Trimmed at once, because the test below looks at the last character: a key padded with
    // blanks would end in a blank and its D would be missed.
    const QString claim = posted ? claimKey().trimmed() : QString();
    logAction(QStringLiteral("Open Payment Entry"), claim);
    if (!posted)
        return;
    // A claim such as 1024D ends here with the message, except at the KSV site, where it goes on
    // to the payment list. An empty claim does not end in D and is stopped by the last test
    // instead, without a message.
    if (!isSite(site::KSV) && claim.endsWith(u'D')) {
        ui::msgBox(QStringLiteral("You can't post payments for direct filers."));
        return;
    }
    if (!claim.isEmpty())
        nav::navigator().showClaimWindow(QStringLiteral("frmPaymentList"), claim);
}

void MainWindow::mnuTransmittedClaims_Click() { nav::navigator().showViewTransmittal(QStringLiteral("View")); }
void MainWindow::mnuPreviousMemberAvailment_Click() { nav::navigator().showMemberAccount(); }
void MainWindow::mnuPreviousPatientAvailment_Click() { nav::navigator().showPatientAccount(QString(), false); }

void MainWindow::mnuReason_Click()
{
    if (tab() != Tab::Posted)
        return;
    const QString claim = claimKey().trimmed();
    // The same mark as in mnuPaymentEntry_Click, but here the refusal holds at every site.
    if (claim.endsWith(u'D')) {
        ui::msgBox(QStringLiteral("You can't post reason for direct filers."));
        return;
    }
    nav::navigator().showClaimWindow(QStringLiteral("frmReason"), claim);
}

void MainWindow::mnuBatchUpdate_Click() { nav::navigator().showWindow(QStringLiteral("frmBatchUpdateDeniedClaims")); }

void MainWindow::mnuExit_Click()
{
    // The same way out as Esc and the close box, with its question.
    unload();
}

void MainWindow::mnuTransmittalReport_Click()
{
    if (!itemEnabled(QStringLiteral("mnuTransmittalReport")))
        return;
    logAction(QStringLiteral("Open Transmittal Report"));
    nav::navigator().showWindow(QStringLiteral("frmTransmittalReport"));
}

void MainWindow::mnuTBDotsTransmittalReport_Click() { nav::navigator().showWindow(QStringLiteral("frmTransmittalTBDots")); }
void MainWindow::mnuPatientXML_Click() { nav::navigator().writePatientXml(claimKey().trimmed()); }

void MainWindow::mnuBuildFilesClassification_Click()
{
    nav::navigator().showWindow(settings().isAllowBuildFileNew ? QStringLiteral("frmBuildFilesNew")
                                                               : QStringLiteral("frmBuildFiles"));
}

void MainWindow::mnuBuildFileLogs_Click() { nav::navigator().showWindow(QStringLiteral("frmBuildFileLogs")); }
void MainWindow::mnuBuildCaseRates_Click() { nav::navigator().showWindow(QStringLiteral("frmBuildICD")); }
// Opens the same window as mnuBuildCaseRates_Click, so a change to that window reaches both items.
void MainWindow::mnuBuildICDRVS_Click() { nav::navigator().showWindow(QStringLiteral("frmBuildICD")); }
void MainWindow::mnuBF_PHICAccreOfDr_Click() { nav::navigator().showWindow(QStringLiteral("frmBuildFilePHICDoc")); }
void MainWindow::mnuCompenseMed_Click() { nav::navigator().showWindow(QStringLiteral("frmVwCompenseMed")); }
void MainWindow::mnuHospitalInfo_Click() { nav::navigator().showWindow(QStringLiteral("frmHospInfo")); }
void MainWindow::mnuSignatories_Click() { nav::navigator().showWindow(QStringLiteral("frmSignatory")); }

void MainWindow::mnuLock_Click()
{
    // Calling an empty std::function throws. Until start-up has handed the lock screen over
    // through setLockScreen, the item does nothing.
    if (lockScreen_)
        lockScreen_();
}

void MainWindow::mnuPrinterSetup_Click() { ui::printerSetup(ui::programPrinter()); }

void MainWindow::mnuUserSetting_Click()
{
    // Two separate ways in. At the sites named by this rule the password alone decides, and the
    // user's rights are not asked. Elsewhere no password is asked, and the user must pass both
    // checks below.
    if (userSettingAsksPassword(globals().gSiteCode)) {
        if (nav::navigator().askPassword())
            nav::navigator().showUserSetting();
        else
            ui::msgBox(QStringLiteral("Access Denied"), ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
        return;
    }
    const auto &user = globals().gUser;
    // The user is tested first, so that with nobody logged in the rest of the condition is not
    // evaluated and the answer is a refusal.
    if (user && user->CheckUserSettings() && user->Have_Rights(QStringLiteral("A"))) {
        nav::navigator().showUserSetting();
        return;
    }
    ui::msgBox(QStringLiteral("Access Denied!"), ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("Message"));
}

void MainWindow::mnuReportAndLogBooks_Click() { nav::navigator().showReportList(); }

// ---------------------------------------------------------------------------
// Claim Form 2
// ---------------------------------------------------------------------------

void MainWindow::printClaimForm2(int formType, const QString &status)
{
    // The parent item stands for the whole group: all Claim Form 2 prints follow the state of
    // mnuMedicareClaim, besides their own item's check in runCommand.
    if (tab() != Tab::Posted || !itemEnabled(QStringLiteral("mnuMedicareClaim")))
        return;
    Globals &g = globals();
    ui::ListGrid *posted = list(static_cast<int>(Tab::Posted));
    const QString claim = cell(posted, 4);
    if (!g.gClaim)
        return;
    // Loads the claim into the shared gClaim, which the steps below work on. Nothing may be added
    // to it before this succeeds.
    if (!g.gClaim->LoadClaim(claim)) {
        // Deleted at another workstation since the list was loaded.
        ui::msgBox(QStringLiteral("The claim %1 is no longer on file: nothing was printed.").arg(claim.trimmed()),
                   ui::Buttons::OK | ui::Icon::Information, QStringLiteral("Message"));
        return;
    }
    // Fills the list up to five entries with blank ones; Count is read again on each pass. With 2
    // diagnoses, passes 1 and 2 add nothing and passes 3, 4 and 5 add one each, which makes 5.
    // With none, five are added; with 7, the list stays as it is. The blanks are added to the
    // claim in memory, after it was loaded.
    auto &diagnoses = g.gClaim->Diagnoses.List;
    for (int i = 1; i <= 5; ++i)
        if (i > diagnoses.Count())
            diagnoses.Add(QString(), QString());
    Busy busy(*status_, status);
    nav::navigator().printClaimForm2(claim.trimmed(), formType, false);
    // Written only after the print call has returned, so an exception from printing leaves the
    // claim's last user as it was. Within the unit the print record is held before the update, and
    // the commit comes last. The answer is not used: when the write fails, writeClaim has told it
    // and the print stands. Busy is still alive, so a wait shows in its panel.
    writeClaim([&] {
        ClaimUnit unit(g.db(), claim);
        // Who printed it last: the print's record of itself on the claim.
        holdPrintRecord(g.db(), QStringLiteral("Medicare.tbMedPatient"), {QStringLiteral("UpdateUserID")}, claim);
        g.gClaim->UpdateClaimUser(claim, userCode());
        unit.commit();
    });
}

void MainWindow::mnuStandardForm2_Click() { printClaimForm2(1, QStringLiteral("Generating Form II...")); }
void MainWindow::mnuPPFormOld_Click() { printClaimForm2(2, QStringLiteral("Generating Form II...")); }

void MainWindow::mnuSFNew_Click()
{
    // The one form type that is worked out: the server's date today is set against the forms'
    // start date, so the same claim may print in another format later. The other items pass fixed
    // types, 1, 2, 4 and 5.
    printClaimForm2(standardFormatNewType(globals().gServerDate(), settings().FormsImplementationDate),
                    QStringLiteral("Generating Form II..."));
}

void MainWindow::mnuPPFNew_Click() { printClaimForm2(4, QStringLiteral("Generating Form II (Pre-printed)...")); }
void MainWindow::mnuMaternity_Click() { printClaimForm2(5, QStringLiteral("Generating Form II (Pre-printed)...")); }
void MainWindow::mnuBatchPrinting_Click() { nav::navigator().showWindow(QStringLiteral("frmContinuousPrint")); }
void MainWindow::mnuReprintP34_Click() { nav::navigator().showWindow(QStringLiteral("frmFiledClaimsPrint")); }

// ---------------------------------------------------------------------------
// Form III and IV
// ---------------------------------------------------------------------------

namespace {

// The claim's computation user, or the current user when it has none.
QString computationUser(const QString &claim, const QString &current)
{
    // Trimming makes a user field of blanks count as none, so a padded empty value falls back to
    // the current user instead of being used as a code.
    const QString saved = mdlMembers::GetClaimUserID(claim).trimmed();
    return saved.isEmpty() ? current : saved;
}

} // namespace

// Each Form III and IV page builds the claim's charges for the user it is
// given before it reads them (printing/ReportPreparation.h): the old
// format's are the current user's, the others' the computation's user's.
void MainWindow::mnuOldFormat_Click()
{
    // Posted claims have no old-format print: the command ends before the row is read.
    if (tab() == Tab::Posted)
        return;
    const QString claim = claimKey();
    const QString name = patientName();
    // Type 2 is for the Computed list with the out-patient option chosen; the other cases load
    // type 1. The option counts on that tab alone, so its state does not matter when the command
    // runs from another list.
    const int type = tab() == Tab::Computed && optInOut[1]->isChecked() ? 2 : 1;
    if (claim.isEmpty())
        return;
    Globals &g = globals();
    Busy busy(*status_, QStringLiteral("Gathering Data..."));
    // Load must be given the same claim and user as Prepare, since it reads what was built for
    // that pair. When Load answers false the print ends without a message, and the status text
    // goes with busy.
    g.gClaim->Computation.Prepare(claim, userCode());
    if (!g.gClaim->Computation.Load(claim, userCode(), type))
        return;
    busy.say(QStringLiteral("Generating Report"));
    const PartsTotals totals = partsTotals(globals().db(), claim);
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 8)
        .set(QStringLiteral("UserID"), userCode())
        .set(QStringLiteral("IdNum"), claim)
        .set(QStringLiteral("PatientName"), name)
        .set(QStringLiteral("TotalDeduction"), totals.deduction)
        .set(QStringLiteral("TotalPF"), totals.pf)
        .set(QStringLiteral("HospNum"), totals.hospNum)
        .set(QStringLiteral("RoomID"), totals.roomId);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

void MainWindow::mnuNewFormat_Click()
{
    // Both the parent item and the item itself have to be enabled, so switching off mnuForm3 alone
    // is enough to stop this print.
    if (!itemEnabled(QStringLiteral("mnuForm3")) || !itemEnabled(QStringLiteral("mnuNewFormat")) || tab() == Tab::Posted)
        return;
    const QString claim = claimKey();
    const QString name = patientName();
    if (claim.isEmpty())
        return;
    Globals &g = globals();
    Busy busy(*status_, QStringLiteral("Gathering Data..."));
    const QString user = computationUser(claim, userCode());
    // Here the key itself gives the type, not the option buttons as in the old format: a numeric
    // key such as 1024 loads type 1, one with a letter such as 1024D loads type 2.
    const bool admission = isNumericKey(claim);
    g.gClaim->Computation.Prepare(claim, user);
    if (!g.gClaim->Computation.Load(claim, user, admission ? 1 : 2))
        return;
    busy.say(QStringLiteral("Generating Report"));
    const PartsTotals totals = partsTotals(globals().db(), claim);
    // The KLUV site has its own report and its own viewer. The two go together: report 26 is
    // opened in frmView2, report 2 in frmView, so a change to one choice needs the other.
    const bool kluv = isSite(site::KLUV);
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), kluv ? 26 : 2)
        .set(QStringLiteral("UserID"), user)
        .set(QStringLiteral("IdNum"), claim)
        .set(QStringLiteral("PatientName"), name)
        .set(QStringLiteral("TotalDeduction"), totals.deduction)
        .set(QStringLiteral("TotalPF"), totals.pf)
        .set(QStringLiteral("HospNum"), totals.hospNum)
        .set(QStringLiteral("RoomID"), totals.roomId);
    nav::navigator().showViewer(kluv ? nav::Viewer::frmView2 : nav::Viewer::frmView, in, true);
}

void MainWindow::printACRForm34(bool preprinted, const QString &part)
{
    // On the Posted tab the claim is passed as empty, and the method that does the work returns on
    // it without printing.
    printACRForm34(tab() == Tab::Posted ? QString() : claimKey(), patientName(), preprinted, part);
}

void MainWindow::printACRFormat(const QString &claim)
{
    // Callable for any claim, so the name is looked up by the claim and not read from the selected
    // row, which may belong to someone else.
    printACRForm34(claim, mdlMembers::GetPatientFullName(claim), false, QStringLiteral("Complete"));
}

void MainWindow::printACRForm34(const QString &claim, const QString &name, bool preprinted, const QString &part)
{
    const int physicians = physicianCountOf(modTemp::GetPhysicianCount(claim));
    if (claim.isEmpty())
        return;
    Globals &g = globals();
    Busy busy(*status_, QStringLiteral("Gathering Data..."));
    const QString user = computationUser(claim, userCode());
    // Charges are built and loaded once, before the pages. All pages then show the same
    // computation, and a failed load prints none of them.
    g.gClaim->Computation.Prepare(claim, user);
    if (!g.gClaim->Computation.Load(claim, user, isNumericKey(claim) ? 1 : 2))
        return;
    busy.say(QStringLiteral("Generating Report"));
    const PartsTotals totals = partsTotals(globals().db(), claim);
    const auto admitted = fmt::readDate(mdlMembers::GetAdmissionDate(claim));
    // One viewer is opened for each page. The pages differ only in the three counts for doctors,
    // surgeons and anesthesiologists in acrPages' answer; the claim, user and totals are the same
    // on each. An admission date that cannot be read is passed on as empty, and acrPages decides
    // what that means.
    for (const AcrPage &page : acrPages(physicians, admitted, settings().ACRFormsImplementationDate)) {
        nav::ViewerInputs in;
        in.set(QStringLiteral("WhatReport"), 73)
            .set(QStringLiteral("isPreprinted"), preprinted)
            .set(QStringLiteral("ACRPart"), part)
            .set(QStringLiteral("UserID"), user)
            .set(QStringLiteral("IdNum"), claim)
            .set(QStringLiteral("PatientName"), name)
            .set(QStringLiteral("TotalDeduction"), totals.deduction)
            .set(QStringLiteral("TotalPF"), totals.pf)
            .set(QStringLiteral("HospNum"), totals.hospNum)
            .set(QStringLiteral("DocCount"), QString::number(page.doc))
            .set(QStringLiteral("SurCount"), QString::number(page.sur))
            .set(QStringLiteral("Anecount"), QString::number(page.ane))
            .set(QStringLiteral("RoomID"), totals.roomId);
        nav::navigator().showViewer(nav::Viewer::frmView, in, true);
    }
}

void MainWindow::mnuACRFormat_Click() { printACRForm34(false, QStringLiteral("Complete")); }
void MainWindow::mnuACRFormatPreprinted_Click() { printACRForm34(true, QStringLiteral("Complete")); }

void MainWindow::mnuACRFormatBlank_Click()
{
    // The blank All Case Rates Parts 3 and 4 page: a report of its own, which
    // reads no claim (the claim's page needs one).
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 77);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

// ---------------------------------------------------------------------------
// Statements of account
// ---------------------------------------------------------------------------

void MainWindow::printSOAComplete(int variant)
{
    const QString claim = claimKey();
    if (claim.isEmpty())
        return;
    Busy busy(*status_, QStringLiteral("Generating Report"));
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 58).set(QStringLiteral("ReportType"), variant).set(QStringLiteral("IdNum"), claim);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

// The number is the report's own variant, not the version in the item's name: versions 1, 2 and 3
// are variants 1, 4 and 6. Variants 2 and 5 of the same report are the summaries printed by
// printPHICSummary.
void MainWindow::mnu_SOACompleteVer1_Click() { printSOAComplete(1); }
void MainWindow::mnu_SOACompleteVer2_Click() { printSOAComplete(4); }
void MainWindow::mnu_SOACompleteVer3_PNF_Click() { printSOAComplete(6); }

void MainWindow::printPHICSummary(int variant)
{
    const QString claim = claimKey();
    if (claim.isEmpty())
        return;
    Busy busy(*status_, QStringLiteral("Generating Report"));
    nav::ViewerInputs in;
    in.set(QStringLiteral("IdNum"), claim).set(QStringLiteral("WhatReport"), 58).set(QStringLiteral("ReportType"), variant);
    // The last argument is false, as for the ledgers, which stay open beside the main window; the
    // complete statements pass true.
    nav::navigator().showViewer(nav::Viewer::frmView, in, false);
}

void MainWindow::mnuPHICSummaryVer1_Click() { printPHICSummary(2); }
void MainWindow::mnuPHICSummaryVer2_Click() { printPHICSummary(5); }

void MainWindow::mnuSOAMaternity_Click()
{
    const QString claim = claimKey();
    if (claim.isEmpty())
        return;
    Busy busy(*status_, QStringLiteral("Generating Report"));
    // Its own variant, never the one another statement left on the viewer.
    nav::ViewerInputs in;
    in.set(QStringLiteral("IdNum"), claim).set(QStringLiteral("WhatReport"), 58).set(QStringLiteral("ReportType"), 1);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

void MainWindow::PrintStatementOfAccounts()
{
    // No row of the dispatch table leads to this method, so it checks the state of the matching
    // menu item itself.
    if (!itemEnabled(QStringLiteral("mnuSOAComplete")))
        return;
    const QString claim = tab() == Tab::Posted ? QString() : claimKey();
    if (claim.isEmpty())
        return;
    Busy busy(*status_, QStringLiteral("Gathering Data..."));
    // The statement reports its progress through say, so that a wait in between ends by showing
    // the latest text. The callback refers to the local busy and must not be kept beyond this
    // call.
    statement::showChargesStatement(globals().db(), claim, userCode(), [&busy](const QString &text) { busy.say(text); });
}

// ---------------------------------------------------------------------------
// Claim form pages
// ---------------------------------------------------------------------------

void MainWindow::printDirectPage(int report, int variant)
{
    // On the Posted tab the page is opened with no claim and no name, and an empty row does not
    // stop it either. This differs from printCF4Page, which needs a claim.
    const bool posted = tab() == Tab::Posted;
    const QString claim = posted ? QString() : claimKey();
    const QString name = posted ? QString() : patientName();
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), report)
        .set(QStringLiteral("ReportType"), variant)
        .set(QStringLiteral("UserID"), QString())
        .set(QStringLiteral("IdNum"), claim)
        .set(QStringLiteral("PatientName"), name);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

void MainWindow::mnu_CF1_Template_Click() { printDirectPage(91, 1); }
void MainWindow::mnu_CF1_Complete_Click() { printDirectPage(91, 2); }
// Report 90 is shared with printCF4Page: variants 1 and 2 are its two pages, 3 and 4 belong to
// this item and the next.
void MainWindow::mnu_CourseWard_Click() { printDirectPage(90, 3); }
void MainWindow::mnu_DrugsMeds_Click() { printDirectPage(90, 4); }
// Report 64 is shared with printClaimForm3, which uses variants 3 and 4. A number changed here
// must not collide with those.
void MainWindow::mnuClaimForm3_NewPCR_Click() { printDirectPage(64, 6); }
void MainWindow::mnuClaimForm3_NewMCP_Click() { printDirectPage(64, 7); }

void MainWindow::mnu_CSFBlank_Click()
{
    const bool posted = tab() == Tab::Posted;
    nav::navigator().showLoadSignatory(posted ? QString() : patientName(), posted ? QString() : claimKey(), QString(), 1);
}

void MainWindow::mnu_CSFComplete_Click()
{
    const bool posted = tab() == Tab::Posted;
    // Differs from mnu_CSFBlank_Click in two arguments: the user's code is passed where the blank
    // form passes none, and the kind is 2 instead of 1. The Posted tab gives neither name nor
    // claim in both.
    nav::navigator().showLoadSignatory(posted ? QString() : patientName(), posted ? QString() : claimKey(), userCode(), 2);
}

// The page number goes into the viewer as the report's variant, so it must be 1 or 2: the next two
// numbers open other pages of the same report.
void MainWindow::printCF4Page(int page)
{
    const QString claim = tab() == Tab::Posted ? QString() : claimKey();
    if (claim.isEmpty())
        return;
    Busy busy(*status_, QStringLiteral("Gathering Data..."));
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 90)
        .set(QStringLiteral("UserID"), userCode())
        .set(QStringLiteral("IdNum"), claim)
        .set(QStringLiteral("ReportType"), page);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

void MainWindow::mnuCF4Page1_Click() { printCF4Page(1); }
void MainWindow::mnuCF4Page2_Click() { printCF4Page(2); }

void MainWindow::printClaimForm3(QAction *item, int variant)
{
    // The claim chosen on the Computed list, and only while it is shown.
    if (tab() != Tab::Computed)
        return;
    ui::ListGrid *computed = list(static_cast<int>(Tab::Computed));
    const QString claim = cell(computed, 1).trimmed();
    if (!claim.isEmpty()) {
        // The server's date today chooses the form, not the claim's dates, and the start date
        // itself already counts as new. The variant matters only on this side; the old dialog
        // below is opened the same way for both items.
        if (globals().gServerDate() >= settings().FormsImplementationDate) {
            nav::ViewerInputs in;
            in.set(QStringLiteral("ReportType"), variant).set(QStringLiteral("WhatReport"), 64).set(QStringLiteral("IdNum"), claim);
            nav::navigator().showViewer(nav::Viewer::frmView, in, true);
        } else {
            // The old dialog prints the discharge date of the claim.
            const auto discharged = fmt::readDate(mdlMembers::GetDischargeDate(claim));
            // A discharge date that is missing or cannot be read is passed as an empty text, and
            // the dialog opens all the same.
            nav::navigator().showClaimForm3(claim, cell(computed, NameColumn).trimmed(),
                                            discharged ? fmt::formatDate(*discharged, QStringLiteral("mm/dd/yyyy"))
                                                       : QString());
        }
    }
    // Once for a choice of row.
    printedForRow_ << item->objectName();
    // The item's name is noted before the offer is computed, so that this computation can already
    // take it into account. Both steps also run when the row held no claim, but not when the
    // command was called from another tab.
    offerCommands();
}

void MainWindow::mnuCF3MCP_Click() { printClaimForm3(menus_->action(QStringLiteral("mnuCF3MCP")), 3); }
void MainWindow::mnuCF3NonMCP_Click() { printClaimForm3(menus_->action(QStringLiteral("mnuCF3NonMCP")), 4); }

// ---------------------------------------------------------------------------
// Ledgers, unclaimed refunds, the monthly report, Parts IV and V, credit memo
// ---------------------------------------------------------------------------

void MainWindow::showLedger(int variant)
{
    const QString claim = GetIDNUM();
    if (claim.isEmpty())
        return;
    // Variant 1 has a window of its own and returns here. Variants 2 and 3 go on to report 39,
    // where the variant is passed as the report type.
    if (variant == 1) {
        nav::navigator().showReportOthers(claim, 1, 29);
        return;
    }
    // A ledger stays open beside the main window, in a viewer of its own.
    nav::ViewerInputs in;
    in.set(QStringLiteral("IdNum"), claim).set(QStringLiteral("ReportType"), variant).set(QStringLiteral("WhatReport"), 39);
    nav::navigator().showViewer(nav::Viewer::frmView, in, false);
}

void MainWindow::mnuHemoLedger_Click() { showLedger(1); }
// The numbers do not follow the order of the menu: the chemo ledger is variant 3 and the radio
// ledger variant 2.
void MainWindow::mnuChemoLedger_Click() { showLedger(3); }
void MainWindow::mnuRadioLedger_Click() { showLedger(2); }

void MainWindow::showUnclaimedRefunds(int reportType, bool frameEnabled)
{
    nav::navigator().showReportFinancial(reportType, 8115, frameEnabled);
}

void MainWindow::mnuUnclaimedRefunds_Click() { showUnclaimedRefunds(11, false); }
void MainWindow::mnuFinancialReport_DcrDate_Click() { showUnclaimedRefunds(12, false); }
// The only one of the three report types that opens with the frame enabled; 11 and 12 pass false.
void MainWindow::mnuAccount_Click() { showUnclaimedRefunds(13, true); }
void MainWindow::mnuMMHR_Click() { nav::navigator().showWindow(QStringLiteral("frmMandatory")); }

void MainWindow::mnuPart4and5_Click()
{
    const QString claim = claimKey().trimmed();
    // Taken from the claim object as it stands; nothing is loaded here. The name is printed in
    // capitals, the capacity as it was entered.
    const auto &signatory = globals().gClaim->Signatory;
    nav::ViewerInputs in;
    in.set(QStringLiteral("MedicType"), QStringLiteral("5"))
        .set(QStringLiteral("IdNum"), claim)
        .set(QStringLiteral("Signatory"), signatory.SignatoryName.toUpper())
        .set(QStringLiteral("OffCap"), signatory.OfficialCapacity)
        .set(QStringLiteral("WhatReport"), 37);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

void MainWindow::mnuPartVStandard_Click()
{
    Globals &g = globals();
    const QString claim = claimKey().trimmed();
    // Set before the kind of print is decided, so the global names this claim even when nothing is
    // printed afterwards.
    g.gIDNum = claim;
    // The claim's admission date, the forms' start date and the site decide together between no
    // print, the blank parts IV and V, and the claim's own Part V. A date that cannot be read goes
    // in as empty, and the rule settles that case.
    const PartVPrint print = partVStandardPrint(fmt::readDate(mdlMembers::GetAdmissionDate(claim)),
                                                settings().FormsImplementationDate, globals().gSiteCode);
    if (print == PartVPrint::Nothing)
        return;
    if (print == PartVPrint::BlankPartsIVAndV) {
        Busy busy(*status_, QStringLiteral("Generating Blank Part 4 And 5..."));
        // The same blank pages by two ways: as report 3 in a viewer where the setting allows them
        // separately, otherwise as part 4 of the blank Form 2. Neither is given the claim.
        if (settings().IsAllowSeparatePart45) {
            nav::ViewerInputs in;
            in.set(QStringLiteral("WhatReport"), 3);
            nav::navigator().showViewer(nav::Viewer::frmView2, in, true);
        } else {
            nav::navigator().printBlankForm2(4);
        }
        return;
    }
    nav::ViewerInputs in;
    // Report 37 serves three commands, told apart by MedicType: "2" here, "3" in
    // mnuPartVBlank_Click and "5" in mnuPart4and5_Click.
    in.set(QStringLiteral("MedicType"), QStringLiteral("2"))
        .set(QStringLiteral("Title"), GetPTB(claim))
        .set(QStringLiteral("IdNum"), claim)
        .set(QStringLiteral("TotalPF"), QStringLiteral("0"))
        .set(QStringLiteral("WhatReport"), 37);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

void MainWindow::mnuPartVBlank_Click()
{
    // Decided by the server's date today, since a blank form belongs to no admission;
    // mnuPartVStandard_Click uses the claim's date instead.
    const PartVPrint print =
        partVBlankPrint(globals().gServerDate(), settings().FormsImplementationDate, globals().gSiteCode);
    if (print == PartVPrint::Nothing)
        return;
    if (print == PartVPrint::BlankPartsIVAndV) {
        nav::ViewerInputs in;
        in.set(QStringLiteral("WhatReport"), 3);
        nav::navigator().showViewer(nav::Viewer::frmView2, in, true);
        return;
    }
    // Read only now, because the blank parts IV and V above need no claim. This page still
    // receives the selected claim and the title found for it.
    const QString claim = claimKey().trimmed();
    nav::ViewerInputs in;
    in.set(QStringLiteral("MedicType"), QStringLiteral("3"))
        .set(QStringLiteral("Title"), GetPTB(claim))
        .set(QStringLiteral("IdNum"), claim)
        .set(QStringLiteral("WhatReport"), 37);
    nav::navigator().showViewer(nav::Viewer::frmView, in, true);
}

void MainWindow::cmdPrintCM_Click()
{
    // The credit memo mark is the list's flag column (after it come only the
    // hidden status marks).
    ui::ListGrid *computed = list(static_cast<int>(Tab::Computed));
    // A row without the mark prints nothing and says nothing. The mark and the claim are both read
    // from the selected row of the Computed list itself, not through the tab shown.
    if (!isHighlighted(cell(computed, ComputedHighlightColumn)))
        return;
    nav::ViewerInputs in;
    in.set(QStringLiteral("WhatReport"), 18).set(QStringLiteral("IdNum"), cell(computed, 1));
    nav::navigator().showViewer(nav::Viewer::frmView3, in, true);
}

} // namespace cd
