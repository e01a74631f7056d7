#pragma once
// The claim form viewer (frmViewForm2) without its window: its inputs,
// which keep their values between showings as callers rely on, and the
// reprint control of a claim's Claim Form 2 pages.
//
// A claim's printed-pages record is tbMedPatient.Form2Printed, the numbers
// of the pages (or parts) printed under reprint control appended one after
// another ("1", then "12"), with isForm2Printed set to 1. The record is read
// as page numbers, a "1" followed by "0" being page 10, and written in its
// stored form.
#include <QString>
#include <QVector>
#include <optional>

namespace cd::db {
class Database;
}

namespace cd::printing {

struct ClaimFormViewerInputs {
    int Form2Type = 0;  // the caption; 0 keeps "Form II Printing"
    QString IdNum;      // the claim of the form shown
    QString Index;      // the page (or part) shown, "1", "2", ...
    int WhatReport = 0; // 1 a claim's page under reprint control, 2 a blank form or a Part IV and V page
    int FormNumber = 0; // kept, not used
};
// The viewer's inputs for the run.
ClaimFormViewerInputs &claimFormViewerInputs();

// The caption of a Form2Type: 1 "PHIC Form 2 ( Old )", 2 "Blank PHIC Form 2
// ( Old )", 3 "PHIC Form 2 ( New )", 4 "Blank PHIC Form 2 ( New )", any other
// "Form II Printing".
QString claimFormCaption(int form2Type);

// The page numbers a record names, in its order.
QVector<int> printedPages(const QString &record);

// What the viewer's print button does with a page.
enum class PrintCheck {
    PrintAtOnce, // not a claim's page, or reprint control off: nothing recorded
    Recorded,    // the first print of the page: recorded, print it
    Reprint,     // printed before: the reprint needs a supervisor
};
// Decides and, for a first print, records the page in the claim's record.
// Reading and recording are one conditional update on the values read, so
// that of two workstations printing one page at once only one records it as
// its first print; the other finds it printed.
PrintCheck checkPrint(db::Database &db, const ClaimFormViewerInputs &inputs, bool lockedFormsPrinting);

// The reprint's questions and messages.
inline const QString kAlreadyPrinted =
    QStringLiteral("You have already printed this form! \nAre you sure do you want to print another copy?");
inline const QString kAskBillingHead = QStringLiteral("Please ask assistance to Billing head for the security pass. Thank you.");

// A reprint asked for: the question, the supervisor's access code. True
// when the reprint may print (the record stays as it is).
bool approveReprint();

} // namespace cd::printing
