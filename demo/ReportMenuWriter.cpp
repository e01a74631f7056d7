// What the reports window's dialogs show of the demo hospital: the name and
// description of every report they describe, and of report 0, which the
// dialogs that no item describes show.
#include "demo/BulkWriter.h"
#include "demo/Values.h"
#include "demo/Writer.h"

#include <iterator>

namespace cd::demo {

namespace {

using namespace value;

// One row of the table below. It stays a plain aggregate so that the table can be constexpr and be
// filled with braces, which makes the field order matter: name and description have the same type,
// so swapping them would still compile and would show the long text as the title.
struct Description {
    // Goes out as ReportID. The table lists the numbers in ascending order with gaps, each once;
    // nothing here checks that, so a number entered twice would be handed to the writer twice.
    int id;
    // Points at a string literal, as description does, so the table owns no memory and the
    // pointers stay valid for the whole run.
    const char *name;
    // Reports 34 to 37 and 39 to 42 differ in their cut-off: a claim unpaid at the period's end
    // and paid in full since then belongs to 37 by the first wording and to 41 by the second.
    const char *description;
};

// The receipt lists' two (29 and 30) are the follow-up writer's.
constexpr Description kDescriptions[] = {
    // Shown by every dialog that no item describes, whatever its controls.
    {0, "Reports", "Choose the dates and the other choices this window offers, then make the report with its button."},
    {20, "Medicare Deductions/Claims (In-Patient)", "The deductions and claims of the in-patients discharged in the period."},
    {21, "Medicare Deductions/Claims (Out-Patient)", "The deductions and claims of the out-patients of the period."},
    {24, "Summary of Deductions (In-Patient)", "The in-patients' deductions of the period, summed by day."},
    {25, "Summary of Deductions (Out-Patient)", "The out-patients' deductions of the period, summed by day."},
    {27, "Summary of Payment", "The insurer's payments of the period, by official receipt."},
    {34, "Underpaid Claims", "Claims of the period the insurer paid below the hospital claim by the period's end."},
    {35, "Overpaid Claims", "Claims of the period the insurer paid above the hospital claim by the period's end."},
    {36, "Fully Paid Claims", "Claims of the period the insurer paid in full by the period's end."},
    {37, "Unpaid Claims", "Claims of the period the insurer had not paid by the period's end."},
    {39, "Underpaid Claims (Updated)", "Claims of the period paid below the hospital claim, by the payments up to today."},
    {40, "Overpaid Claims (Updated)", "Claims of the period paid above the hospital claim, by the payments up to today."},
    {41, "Fully Paid Claims (Updated)", "Claims of the period paid in full, by the payments up to today."},
    {42, "Unpaid Claims (Updated)", "Claims of the period still unpaid today."},
    {73, "Aging by Member Type", "The unpaid claims of a year by membership type and age."},
    {75, "Aging of All Patients", "The unpaid claims of a year by age."},
    {84, "Denied Claims", "Claims of the period the insurer denied, with the reason."},
    {93, "Details of Monthly Transmittal", "The claims transmitted in the month, one by one."},
    {94, "Summary of Monthly Transmittal", "The claims transmitted in the month, summed by transmittal."},
    {97, "DOH Report", "The year's claims as the health department asks for them."},
    {98, "PHIC Licensing Report", "The claims of the period for the insurer's accreditation."},
    {100, "Doctors Patient With PhilHealth per Doctor", "One doctor's patients with claims in the period."},
    {103, "Admission Logbook", "The admissions of the period with their membership."},
    {127, "Discharge on the Day", "The patients discharged on the day."},
    {139, "Payment Summary Report", "The month's payments by membership type."},
    {141, "Daily Medicare Summary (In-Patient)", "The day's in-patients with claims."},
    {142, "Daily Medicare Summary (Out-Patient)", "The day's out-patients with claims."},
    {149, "Total Medicare Receivable", "What the insurer owes on the claims of the period, by membership type."},
    {150, "General Ledger", "The claims of the period with what was claimed, paid and left."},
    {152, "List of Untransmitted Claims", "Claims not transmitted yet, by the last day to file them."},
    {155, "Classification of Medicare Claims", "The month's claims by classification."},
    {157, "Monthly Summary Report - Philhealth", "The claims of the period by month: how many, claimed and paid."},
    {164, "Payment Collection Received", "The insurer's payments collected in the period, by official receipt."},
    {171, "PHIC Unclaimed Refunds", "Refunds due to patients not claimed yet."},
    {174, "Withholding Tax", "The tax withheld from the insurer's payments of the period."},
    {175, "Difference On Package", "Package claims paid other than claimed."},
    {176, "Package Payment", "The payments of the package claims of the period."},
    {177, "Over Payment (Package)", "Package claims paid above what was claimed."},
    {178, "Package", "The doctors' professional fees of the package claims."},
};

} // namespace

// Sends the whole table through one bulk writer and returns how many rows it holds. Nothing is
// deleted or looked up first, so rows already stored under these numbers are not considered here.
int writeReportMenu(db::Database &db)
{
    // The columns are matched by position with the values added in the loop, so a column added or
    // moved here needs the same change there.
    BulkWriter descriptions(db, QStringLiteral("Medicare.tbReportsDescription"),
                            {QStringLiteral("ReportID"), QStringLiteral("Name"), QStringLiteral("Description")});
    // Report 0 goes first, as the table's order is kept.
    for (const Description &d : kDescriptions)
        descriptions.add({number(d.id), text(d.name), text(d.description)});
    // Must follow the last add, so that rows the writer may still hold go out before the count is
    // returned.
    descriptions.flush();
    // The count comes from the table's size, 39 as it stands, and not from the database.
    return static_cast<int>(std::size(kDescriptions));
}

} // namespace cd::demo
