#pragma once
// The main window (frmMedicare): the five patient lists with their searches
// and filters, the row marks of each claim's status, the notifications of
// nearly elapsed and returned claims, the tool bar, menus and status bar, and
// every command of the menus and tool bar, dispatched with the claim of the
// selected row. The rules live in MainRules and PatientLists; the windows of
// the other parts are opened through the navigator (Navigator.h).
//
// Every command reads its claim from the selected row of the tab shown (on
// the Discharge tab, the confinement chosen in its sub-list), checks that
// its menu item is enabled and that the user holds its rights (the tool bar
// runs the same commands, never around them), and reports a failure in a
// message box without closing the window. A command is offered (its item on
// the bar and in the lists' pop-up, its tool button, its key) only where
// that check passes, so that nothing offered says "Access Denied!". The
// window's reads and writes of the hospital's tables are in MainData.
//
// The controls are the window's own: tests find them by their names
// (cd::test::child), and run the commands through runCommand.
#include "common/ui/MenuBarItems.h"
#include "mainwindow/MainData.h"
#include "mainwindow/MainRules.h"
#include "mainwindow/ui/PatientLists.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ListGrid.h"
#include "platform/ui/StatusSink.h"
#include "platform/ui/Windows.h"

#include <QIcon>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace cd {

class MainWindow : public ui::Form<QMainWindow> {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    menus::MenuBarItems &menuItems() { return *menus_; }
    // Where other windows put their status texts (sbMedicare).
    ui::StatusSink &statusSink();
    // "ACR Format" for a claim: its All Case Rates claim form parts (report
    // 73), which a Claim Form 2 print runs for the claim it printed.
    void printACRFormat(const QString &claim);

    // --- Window -------------------------------------------------------------
    // The claim being worked on (gIDNum).
    QString IdNum() const;
    void setIdNum(const QString &idNum);
    // Offers the commands where the window stands (offerCommands), the
    // login's rights read again; a mode that names no tab (0 to 4) changes
    // nothing. The tab shown decides, whatever tab the mode names.
    void EnableDisableOptions(qint16 &mode);
    int lastOptionsTab() const { return lastOptionsTab_; }
    int currentTab() const;
    void setCurrentTab(int tab);
    // The lock screen, shown by the Lock menu (start-up hands it over).
    void setLockScreen(std::function<void()> showLockScreen) { lockScreen_ = std::move(showLockScreen); }
    // Panel 2 shows the logged-in user's initials.
    void showUserInitials();
    void tbMedicare_ButtonClick(int position);

    // The menu tree's dispatch: one row for every item of the main window's
    // menus (separators aside), in menu order. A row without a command is a
    // parent that only opens its submenu, or an item that does nothing.
    enum class When {
        Chosen,  // the command runs when the item is chosen
        Opened,  // the command runs when the item's submenu opens
        Nothing, // a parent, or an item without an action
    };
    struct MenuCommand {
        QString item;
        When when = When::Nothing;
        void (MainWindow::*run)() = nullptr;
    };
    static const std::vector<MenuCommand> &menuCommands();
    // Runs an item's command as its menu item, shortcut, pop-up menu or tool
    // bar button does: only while the item is offered where the window
    // stands, decided again from the row's records as they are now (an item
    // offered until then says that it no longer is), and the user holds its
    // rights; a failure is told in a message box.
    void runCommand(const QString &item);

    // --- Lists ----------------------------------------------------------------
    void LoadLists(int tab);
    const db::Recordset &gListRecordset() const { return listRecords_; }
    void cmdSearch_Click(int index);
    void ssTabMed_Click();
    bool autoSearch() const;
    // What the search box and filters of a tab hold, as its list loads them.
    mainwin::ListFilters listFilters(int tab) const;

    // --- Rows -----------------------------------------------------------------
    void flexMSHList_GotFocus();
    void flexMSHList_Click(int index);
    void flexMSHList_DblClick(int index);
    void flexMSHList_EnterCell(int index);
    // The claim of the selected row of the tab shown.
    QString GetIDNUM() const;
    QString mIDNum() const { return mIDNum_; }

    // --- Notifications --------------------------------------------------------
    void CheckNearlyElapsedClaims();
    void TimerRTH_Timer();
    void timerImg_Timer();
    void TimerImg2_Timer();
    void btnNotification_Click();
    void btnRTH_Click();
    bool notificationShown() const;
    bool rthShown() const;
    int notificationPicture() const { return notificationPicture_; }
    int rthPicture() const { return rthPicture_; }

protected:
    void formLoad() override;
    void queryUnload(bool &cancel) override;
    void formUnload() override;
    void changeEvent(QEvent *event) override;

private:
    void buildLists();
    void buildToolBar();
    void buildStatusBar();
    void connectMenus();
    // Runs a command; a failure is told in a message box and the window stays.
    void guarded(const std::function<void()> &command);
    void report(const std::exception &e);
    bool itemEnabled(const QString &item) const;
    // The command of an item of the dispatch table.
    static const MenuCommand &commandOf(const QString &item);
    // Runs an item's command where it is offered: for a user who holds its
    // rights, with the site's grant where the site gives it.
    void runOffered(const MenuCommand &command);
    // Decides again what is offered where the window stands, and answers
    // whether `offered` still holds; what was offered and no longer is, is
    // told by its name.
    bool stillOffered(const std::function<bool()> &offered, const QString &what);
    // Decides again what is offered without a word: as the window or one
    // of its menus opens. A row whose records cannot be read is refused
    // what they give.
    void offerQuietly();
    // Whether the user holds the rights of an item where its command runs;
    // a refusal is told.
    bool itemAllowed(const QString &item);
    // The same answer by the rights read last, for an item whose menus are
    // offered: whether the item is offered.
    bool offers(const QString &item) const;
    // Reads the user's rights again and offers the commands by them.
    void readRights();
    // Offers the commands by the one computation (mainwin::offeredOptions)
    // where the window stands now: the tab shown, its selected row, the
    // site and the rights read last.
    void offerCommands();
    // Where the window stands without reading the row's records (what they
    // give refused: no computation, HOVEK's Form 1 rule refused), and the
    // computation applied; neither reads the database.
    void standHere();
    void applyOffer();
    // The selected row has changed (a click, a key, a list loaded, a row
    // taken off): the commands follow it.
    void rowChosen();
    mainwin::LoginRights loginRights(const ItemRights &rights) const;
    // Reads what the selected row's records tell the offer: the claim's
    // admission, its computation and, where it decides, HOVEK's Form 1 rule.
    void readRow();
    bool passesForm1Rule(const QString &claim);
    void setOption(const mainwin::OptionSetting &setting);
    // A tool button's own state (the tab's and the row's rules); it shows
    // enabled only while the items whose command it runs do.
    void setToolButton(int position, bool enabled);
    bool toolButtonRuns(int position) const;
    void showToolButton(int position);
    void showToolButtons();
    void logAction(const QString &remark, const QString &idNum = {});
    QString userCode() const;
    // The tool bar's button at a position from 1 (separators included).
    QAction *toolButtonAction(int position) const;
    ui::ListGrid *list(int tab) const { return flexMSHList[static_cast<size_t>(tab)]; }

    mainwin::Tab tab() const;
    // The grid the commands read the claim from: the tab's list, or on the
    // Discharge tab its confinement sub-list.
    ui::ListGrid *claimGrid(mainwin::Tab tab) const;
    QString cell(ui::ListGrid *grid, int column) const;
    // The claim and the patient's name of the selected row of the tab shown.
    QString claimKey() const;
    QString patientName() const;
    void takeRowOff(mainwin::RemoveFrom from, const QString &claim);

    // --- Lists and rows ---------------------------------------------------------
    void txtSearch_Change(int index);
    void filterChanged(int tab);
    void cmbType_Click();
    void LoadSubReceivableList(const QString &hospNum);
    void Put_ColorDetails(int intTab);
    void CheckIfPapersComplete(int intTab);
    bool checkMemberNumberEntered(const QString &idNum);
    QString GetPTB(const QString &idNum);
    QString GetHospNum();
    void applyFlags(const QString &idNum);
    void chkFlag_Click(QCheckBox *box);
    void deleteDirectFiling(const QString &key, const ClaimRowsMark &asked);
    // A write of the selected claim: a wait for another workstation's save
    // of it says so in the status bar, a failure is told once its unit has
    // ended. False when it failed.
    bool writeClaim(const std::function<void()> &write);
    // Codes of the filters (0 when no option of the group is chosen).
    int optSex(int k) const;
    int optRegistration() const;
    int optPatientType() const;

    // --- Commands (menus and tool bar) ------------------------------------------
    void mnuRefresh_Click();
    void mnuViewResults_Click();
    void mnuAutomaticComputation_Click();
    void mnuAutoSearch_Click();
    void mnuBatchPayment_Click();
    void mnuMedicareDataEntry_Click();
    void mnuDirect_Click();
    void mnuForm1_Click();
    void mnuMaternityEntry_Click();
    void mnuDeleteMember_Click();
    void mnuDeleteEmployer_Click();
    void mnuCF4Entry_Click();
    void mnuCF4_Click();
    void mnuSlashing_Click();
    void mnuF1Cancellation_Click();
    void mnuPHICReceived_Click();
    void mnuPHICBatchReceived_Click();
    void mnuRTHClaims_Click();
    void mnuPurging_Click();
    void mnuPettyCashVoucher_Click();
    void mnuPaymentEntry_Click();
    void mnuTransmittedClaims_Click();
    void mnuPreviousMemberAvailment_Click();
    void mnuPreviousPatientAvailment_Click();
    void mnuReason_Click();
    void mnuBatchUpdate_Click();
    void mnuExit_Click();
    void mnuTransmittalReport_Click();
    void mnuTBDotsTransmittalReport_Click();
    void mnuPatientXML_Click();
    void mnuBuildFilesClassification_Click();
    void mnuBuildFileLogs_Click();
    void mnuBuildCaseRates_Click();
    void mnuBuildICDRVS_Click();
    void mnuBF_PHICAccreOfDr_Click();
    void mnuCompenseMed_Click();
    void mnuHospitalInfo_Click();
    void mnuSignatories_Click();
    void mnuLock_Click();
    void mnuPrinterSetup_Click();
    void mnuUserSetting_Click();
    void mnuReportAndLogBooks_Click();

    // Claim Form 2 and the batch reprints.
    void mnuStandardForm2_Click();
    void mnuPPFormOld_Click();
    void mnuSFNew_Click();
    void mnuPPFNew_Click();
    void mnuMaternity_Click();
    void mnuBatchPrinting_Click();
    void mnuReprintP34_Click();
    void printClaimForm2(int formType, const QString &status);
    // Form III and IV.
    void mnuOldFormat_Click();
    void mnuNewFormat_Click();
    void mnuACRFormat_Click();
    void mnuACRFormatPreprinted_Click();
    void mnuACRFormatBlank_Click();
    void printACRForm34(bool preprinted, const QString &part);
    void printACRForm34(const QString &claim, const QString &name, bool preprinted, const QString &part);
    // Statements of account.
    void mnu_SOACompleteVer1_Click();
    void mnu_SOACompleteVer2_Click();
    void mnu_SOACompleteVer3_PNF_Click();
    void mnuPHICSummaryVer1_Click();
    void mnuPHICSummaryVer2_Click();
    void mnuSOAMaternity_Click();
    void PrintStatementOfAccounts();
    void printSOAComplete(int variant);
    void printPHICSummary(int variant);
    // Claim form pages.
    void mnu_CF1_Template_Click();
    void mnu_CF1_Complete_Click();
    void mnu_CourseWard_Click();
    void mnu_DrugsMeds_Click();
    void mnuClaimForm3_NewPCR_Click();
    void mnuClaimForm3_NewMCP_Click();
    void mnu_CSFBlank_Click();
    void mnu_CSFComplete_Click();
    void mnuCF4Page1_Click();
    void mnuCF4Page2_Click();
    void mnuCF3MCP_Click();
    void mnuCF3NonMCP_Click();
    void printDirectPage(int report, int variant);
    void printCF4Page(int page);
    void printClaimForm3(QAction *item, int variant);
    // Ledgers, refunds, Parts IV and V, credit memo.
    void mnuHemoLedger_Click();
    void mnuChemoLedger_Click();
    void mnuRadioLedger_Click();
    void mnuUnclaimedRefunds_Click();
    void mnuFinancialReport_DcrDate_Click();
    void mnuAccount_Click();
    void mnuMMHR_Click();
    void mnuPart4and5_Click();
    void mnuPartVStandard_Click();
    void mnuPartVBlank_Click();
    void cmdPrintCM_Click();
    void showLedger(int variant);
    void showUnclaimedRefunds(int reportType, bool frameEnabled);

    // --- Controls ---------------------------------------------------------------
    QTabWidget *ssTabMed = nullptr;
    std::array<QFrame *, 5> frmMain{};
    std::array<QGroupBox *, 6> fraList{};
    std::array<ui::ListGrid *, 5> flexMSHList{};
    ui::ListGrid *flexMSHSubList = nullptr;
    std::array<QLineEdit *, 5> txtSearch{};
    std::array<QPushButton *, 5> cmdSearch{};
    QRadioButton *optCurrent = nullptr;
    QRadioButton *optPast = nullptr;
    std::array<QRadioButton *, 3> optAll{};
    std::array<QRadioButton *, 3> optMale{};
    std::array<QRadioButton *, 3> optFemale{};
    std::array<QRadioButton *, 2> optInOut{};
    std::array<QRadioButton *, 3> optPT{};
    QComboBox *cmbType = nullptr;
    QCheckBox *chkRecent = nullptr;
    QCheckBox *chkWithPayments = nullptr;
    QPushButton *cmdPrintCM = nullptr;
    QToolBar *tbMedicare = nullptr;
    QCheckBox *chkHemo = nullptr;
    QCheckBox *chkRT = nullptr;
    QCheckBox *chkChemo = nullptr;
    QToolButton *btnRTH = nullptr;
    QToolButton *btnNotification = nullptr;
    QTimer *TimerRTH = nullptr;
    QTimer *TimerNotification = nullptr;
    QTimer *timerImg = nullptr;
    QTimer *TimerImg2 = nullptr;

    std::unique_ptr<menus::MenuBarItems> menus_;
    ui::PanelStatusBar *status_ = nullptr;
    std::function<void()> lockScreen_;
    int lastOptionsTab_ = -1;
    std::array<QAction *, 13> toolActions_{};
    std::array<bool, 13> buttonOwn_{};
    ItemRights rights_;
    bool setsUsersRights_ = false;
    mainwin::Standing standing_;
    QStringList printedForRow_;
    QAction *hemoAction_ = nullptr;
    QAction *rtAction_ = nullptr;
    QAction *chemoAction_ = nullptr;
    QAction *rthAction_ = nullptr;
    QAction *notificationAction_ = nullptr;
    std::vector<QIcon> notificationPictures_;
    std::vector<QIcon> rthPictures_;
    int notificationCounter_ = 0;
    int rthCounter_ = 0;
    int notificationPicture_ = 0;
    int rthPicture_ = 0;

    db::Recordset listRecords_;
    db::Recordset subListRecords_;
    QString mIDNum_;
    bool firstTabChange_ = false;
    bool loadedFlag_ = false;
    bool firstActivation_ = false;
    bool closing_ = false;
};

} // namespace cd
