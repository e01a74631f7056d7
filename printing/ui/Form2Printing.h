#pragma once
// Claim Form 2 printing with its windows: the claim form viewer, the print
// dialog and the user's tracking-number choice behind the printing core
// (printing/Form2Printer), for the program's navigator.
#include "common/Navigator.h"
#include "printing/Form2Printer.h"

#include <functional>

namespace cd::printing {

// The windows the printing shows. printAcrFormat prints the All Case Rates
// claim form parts of a claim through the function it was given (the main
// window's "ACR Format"); without one it prints nothing.
class WindowScreens : public Form2Screens {
public:
    explicit WindowScreens(std::function<void(const QString &idNum)> acrFormat = {})
        : acrFormat_(std::move(acrFormat))
    {
    }
    void showForm(report::Report &report) override;
    void showPrintDialog(const PrintDialogInputs &inputs) override;
    bool showTrackingNumber() override;
    void printAcrFormat(const QString &idNum) override;

private:
    std::function<void(const QString &idNum)> acrFormat_;
};

// The navigator's calls.
void printClaimForm2(const QString &idNum, int formType, bool hideDoctor, const nav::Form2Values *values,
                     std::function<void(const QString &idNum)> acrFormat);
void printBlankForm2(int formType);
void showClaimForm3(const QString &idNum, const QString &patientName, const QString &dcrDate);
// frmContinuousPrint and frmFiledClaimsPrint; false for another window.
bool showBatchWindow(const QString &window);

} // namespace cd::printing
