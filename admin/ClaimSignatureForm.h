#pragma once
// The Claim Signature Form's page plan: the form carries three of the
// claim's doctors a page, so a claim with more doctors prints several
// pages, each one opening of the report viewer (report 86).
#include "common/Navigator.h"
#include "platform/db/Database.h"

#include <QString>
#include <array>
#include <vector>

namespace cd::csf {

// The pages for the doctor-page figure of the claim (the claim's doctors
// with a fee, divided by three, as text): one page for each three doctors
// and one for those left (four doctors give two pages, three give one);
// no page for none.
int pageCount(const QString &doctorPages);

// The doctor positions of each page: page k carries 3k - 2, 3k - 1 and 3k,
// a page after the seventh the seventh's (19, 20, 21); with no page or one,
// one page with 1, 2 and 3.
std::vector<std::array<int, 3>> pagePlan(int pages);

// What the viewer is given for one page. A report type outside 1 to 5 is
// not given, so the viewer keeps the one it had.
nav::ViewerInputs pageInputs(int reportType, const QString &signatoryId, const QString &userId, const QString &idNum,
                             const std::array<int, 3> &positions);

// What the clerk is told when the form is given no claim (the Posted tab's
// launchers give it none).
inline const char *const kNoClaim = "The Claim Signature Form cannot be printed: it is given no claim. Choose the "
                                    "claim on the In-Patient, Out-Patient, Discharge or Computed tab (the Posted "
                                    "tab gives this form none), then print again.";

// Prints the claim's pages one after the other, each a modal viewer; with a
// claim key that is empty it prints nothing and tells the clerk why.
void print(db::Database &db, int reportType, const QString &signatoryId, const QString &userId, const QString &idNum);

} // namespace cd::csf
