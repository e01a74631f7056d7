#pragma once
// Claim Form 2 printing without its windows: the print of a claim (page by
// page, each page a new template filled and shown in the claim form viewer,
// then the attachments the settings ask for), the print dialog's part (the
// same sequence for the n-th doctor of each role, for claims with several
// doctors in one role), and the blank forms and Part IV and V pages.
//
// The print and the dialog's part are one sequence; what they do
// differently is one table of rules (SequenceRules). The windows the
// sequence shows and the choices it reads from the user's settings come
// through Form2Screens; the report viewer and the password dialog through
// the navigator; questions through the prompt seam.
//
// A failure (a template that cannot be opened, a position a template
// lacks, a failing statement) stops the print at that step and reaches the
// caller; what ran before stays done.
#include "common/Navigator.h"
#include "printing/Form2State.h"
#include "printing/Form2Templates.h"

#include <QString>
#include <functional>
#include <memory>

namespace cd {
class ClaimRecord;
namespace db {
class Database;
}
namespace report {
class Report;
}
} // namespace cd

namespace cd::printing {

// What the print dialog (frmForm2) is given.
struct PrintDialogInputs {
    QString idNum;
    int formCount = 0;
    bool preprinted = false;
    bool hideDoctor = false;
};

class Form2Screens {
public:
    virtual ~Form2Screens() = default;
    // Shows a filled form in the claim form viewer, modally, with the
    // viewer's inputs as claimFormViewerInputs() holds them.
    virtual void showForm(report::Report &report) = 0;
    // The print dialog, modally.
    virtual void showPrintDialog(const PrintDialogInputs &inputs) = 0;
    // The user's choice to print the tracking number (settings store
    // "QUELBY", "MEDICARE", "printTrackingNumberForm2", read as a number).
    virtual bool showTrackingNumber() = 0;
    // The All Case Rates claim form parts of a claim (the main window's "ACR
    // Format", report 73).
    virtual void printAcrFormat(const QString &idNum) = 0;
    // Opens a template by the name the program uses.
    virtual std::unique_ptr<report::Report> openTemplate(const QString &name);
};

// The options the entry windows set for the printer, kept for the run: a
// print from the main window's menu uses them as last set.
struct Form2Options {
    bool prePrinted = false;
    bool maternityPackage = false;
};
Form2Options &form2Options();

// The print of one claim (modTemp.PrintClaimForm2). `values` are an entry
// window's, absent from the main window's menus.
void PrintClaimForm2(Form2Screens &screens, const QString &idNum, int formType, bool hideDoctor,
                     const nav::Form2Values *values = nullptr);

// One part of the print dialog: part n (1 to 5) prints doctor n of each role.
void PrintForm2Part(Form2Screens &screens, const QString &idNum, int part, bool preprinted, bool hideDoctor);

// A blank form or a Part IV and V page (modTemp.PrintBlankForm2), form
// types 1 to 5; any other type shows nothing.
void PrintBlankForm2(Form2Screens &screens, int formType);

// The printable doctors of a physician's, surgeon's or anesthesiologist's
// slots (an empty slot between two doctors counts none).
int doctorCount(const ClaimRecord &claim, DoctorRole role);
// The forms a claim's doctors need on a template, one doctor of each role a
// form: the most printable doctors one role holds, the cardiologists
// counted where the template has their block. A claim before the All Case
// Rates forms prints them part by part through the print dialog, or as
// sheets of the form asked for where only that form has the cardiologist's
// block; a later one as sheets of its print.
int doctorParts(db::Database &db, const ClaimRecord &claim, const QString &idNum, const QString &templateName);

} // namespace cd::printing
