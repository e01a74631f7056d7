#pragma once
// The program's navigator, set as the default at start-up.
#include "common/Navigator.h"
#include "platform/ui/Windows.h"

#include <functional>

namespace cd::ui {
class StatusSink;
}

namespace cd::nav {

// Stands in for a window that is not built yet: names it and lists what it
// was given, so that the clerk sees which window the command chose.
class frmPlaceholder : public ui::Dialog {
    Q_OBJECT
public:
    explicit frmPlaceholder(const WindowRequest &request);
    const WindowRequest &request() const { return request_; }

private:
    WindowRequest request_;
};

// The program's navigator: the built windows, and a placeholder for the
// others. A window that lands is hooked up by overriding its call here.
class ProgramNavigator : public Navigator {
public:
    void showWindow(const QString &window) override;
    void showEntry(const QString &window, const QString &idNum) override;
    void showRTHList() override;
    void showPatientAccount(const QString &hospNum, bool hospNumGiven) override;
    void showMemberAccount() override;
    void showReportList() override;
    bool askPassword() override;
    void showDeleteMember(bool deleteType) override;
    void showUserSetting() override;
    void showLoadSignatory(const QString &patientName, const QString &idNum, const QString &userId,
                           int reportType) override;
    void showDoctorListPatient(const QString &idNumber, const QDate &datePaid, const QString &orNumber) override;
    // The report viewers: a modeless showing is a window of its own, a modal
    // one the viewer's single instance.
    void showViewer(Viewer viewer, const ViewerInputs &inputs, bool modal) override;
    bool showComputation(const QString &window, const QString &idNum) override;
    void showBenefitList(const QString &hospNum, const QString &idNum, const QString &memberNum) override;
    void showClaimWindow(const QString &window, const QString &idNum) override;
    void writePatientXml(const QString &idNum) override;
    void showClaimXml(int medicType, const QString &transDate) override;
    void showForm1Entry() override;
    void showForm1EntryModal() override;
    void showMaternity(const QString &idNum) override;
    void showViewTransmittal(const QString &viewType) override;
    void showNearlyElapsedClaims() override;
    void showORList(int descriptionType, int reportType) override;
    void showStatusOfClaims(const QString &startDate, const QString &endDate) override;
    void showMedPaymentByPatient(const PaymentStatusInputs &inputs) override;
    void showOREntry(int reportType) override;
    // The reports window's parameter dialogs (a placeholder for those not
    // built yet).
    void showReportDialog(const QString &window, const QList<Input> &settings) override;
    void showReportOthers(const QString &idNum, int strtype, int reportType) override;
    // The compensable-item reviews.
    bool showReview(const QString &window, const QList<Input> &inputs, ReviewTarget *caller) override;
    // The unclaimed refunds' dialog, its account frame off for the reports
    // by date; it lays out all its columns whatever the width asked.
    void showReportFinancial(int reportType, double width, bool frame1Enabled) override;
    // The windows over a claim's compensable items.
    void showManualComputation(const ManualAllocation &inputs) override;
    void showOverMedication(const QString &window, const QList<Input> &inputs) override;

    // Claim Form 2, the blank forms and Claim Form 3.
    void printClaimForm2(const QString &idNum, int formType, bool hideDoctor) override;
    void printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const Form2Values &values) override;
    void printBlankForm2(int formType) override;
    void showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate) override;

    // Where the windows it opens put their status texts (the main window's
    // status bar), asked at each opening; none writes nowhere.
    void setStatusSink(std::function<ui::StatusSink *()> sink) { statusSink_ = std::move(sink); }
    // What prints the All Case Rates claim form parts of a claim after its
    // Claim Form 2 (the main window's "ACR Format"); none prints nothing.
    void setAcrFormat(std::function<void(const QString &idNum)> print) { acrFormat_ = std::move(print); }

protected:
    WindowResult open(const WindowRequest &request) override;

private:
    std::function<ui::StatusSink *()> statusSink_;
    std::function<void(const QString &idNum)> acrFormat_;
};

// The program's one navigator.
ProgramNavigator &programNavigator();

} // namespace cd::nav
