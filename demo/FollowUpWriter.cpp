// What the follow-up windows keep beside the claims and payments: the
// letter formats of the underpayment letter and the letters written for
// underpaid claims, the petty cash vouchers of the refunds, Claims Forms 1
// cancelled (and a few restored), and the descriptions of the receipt
// lists' reports.
#include "demo/BulkWriter.h"
#include "demo/Values.h"
#include "demo/Writer.h"

namespace cd::demo {

namespace {

using namespace value;

// The three strings of one letter format. The body is used outside the formats table too:
// writeFollowUp copies it as the whole document of a claim's letter, so a change of the text here
// changes both.
struct Format {
    const char *code;
    const char *description;
    const char *body;
};

// The formats of the underpayment letter, as the clerks keep them: the
// editor's content, one paragraph per explanation.
const Format kFormats[] = {
    {"1", "Case rate paid below the hospital claim",
     "<p>Dear Sir/Madam:</p>"
     "<p>This is to inform you that PhilHealth paid your claim at the case rate in force on the date of your "
     "admission, which is lower than the amount the hospital claimed for your confinement.</p>"
     "<p>The difference is charged to your account. Please see the Billing Section for the details.</p>"
     "<p>Very truly yours,</p>"},
    {"2", "Items found not compensable",
     "<p>Dear Sir/Madam:</p>"
     "<p>PhilHealth found some of the medicines and supplies charged to your confinement not compensable under "
     "its rules, and did not pay for them.</p>"
     "<p>The amount not paid is charged to your account. Please see the Billing Section for the details.</p>"
     "<p>Very truly yours,</p>"},
    {"3", "Benefit limit for the year reached",
     "<p>Dear Sir/Madam:</p>"
     "<p>The member's benefit for the year was used up in part before your confinement, so PhilHealth paid only "
     "what was left of it.</p>"
     "<p>The difference is charged to your account. Please see the Billing Section for the details.</p>"
     "<p>Very truly yours,</p>"},
};

// Picked by the claim's place in the list, i % 4, so the array needs four entries for that index
// to stay inside it; the claim at place 66 takes entry 2, the transfer.
const char *const kCancelReasons[] = {"WRONG MEMBER NUMBER ON CF1", "MEMBER FILED DIRECTLY",
                                      "PATIENT TRANSFERRED TO ANOTHER HOSPITAL", "DOUBLE ENTRY OF CF1"};

// Adds up the gross payments, the tax not deducted, and compares them with the insurer's hospital
// share. Payments of 600,000 and 300,000 centavos against a share of 1,000,000 give true; an exact
// match gives false.
bool underpaid(const Confinement &c)
{
    // Without a payment the sum would be zero, and a claim with any share would look underpaid; a
    // claim that was not sent is left out too.
    if (c.payments.empty() || c.transmittal < 0)
        return false;
    Centavos paid = 0;
    for (const Payment &p : c.payments)
        paid += p.total();
    return paid < c.insurerHospital();
}

} // namespace

// Runs after writeRecords, because the cancellation below updates rows of tbMedForm1 that must be
// there already. Returns the rows inserted plus the updates made.
int writeFollowUp(db::Database &db, const Hospital &h)
{
    BulkWriter formats(db, QStringLiteral("Medicare.tbMedDefaultDocument"),
                       {QStringLiteral("code"), QStringLiteral("Description"), QStringLiteral("Document")});
    for (const Format &f : kFormats)
        formats.add({text(f.code), text(f.description), text(f.body)});
    formats.flush();

    BulkWriter descriptions(db, QStringLiteral("Medicare.tbReportsDescription"),
                            {QStringLiteral("ReportID"), QStringLiteral("Name"), QStringLiteral("Description")});
    descriptions.add({number(29), QStringLiteral("Payment Register"),
                      QStringLiteral("The insurer's payments recorded under an official receipt or a voucher, claim by "
                                     "claim, with the split over the charge groups and the tax withheld.")});
    descriptions.add({number(30), QStringLiteral("Schedule Of Underpayment Per OR"),
                      QStringLiteral("The claims an official receipt paid below the hospital claim, by membership type.")});
    descriptions.flush();

    // Letters for the underpaid claims, written with the first format.
    BulkWriter letters(db, QStringLiteral("Medicare.tbMedLetterOfUnderpaid"), {QStringLiteral("Idnum"), QStringLiteral("Document")});
    BulkWriter vouchers(db, QStringLiteral("Medicare.tbMedPettyCash"),
                        {QStringLiteral("IDNum"), QStringLiteral("ORNumber"), QStringLiteral("DatePaid"),
                         QStringLiteral("PaymentFor"), QStringLiteral("Entry")});
    // Prepared once for the whole loop; the seven values are bound by position, the claim's key
    // last.
    db::Statement cancel = db.prepare(
        QStringLiteral("UPDATE Medicare.tbMedForm1 SET Cancelled = ?, CancelledRemarks = ?, CancelledBy = ?, "
                       "CancelledDate = ?, UncancelledBy = ?, UncancelledDate = ? WHERE IDNum = ?"));
    int cancelled = 0;
    for (size_t i = 0; i < h.confinements.size(); ++i) {
        const Confinement &c = h.confinements[i];
        if (!c.isClaim())
            continue;
        // The format follows the claim's place in the list: place 7 takes entry 1, the format with
        // code 2.
        if (underpaid(c))
            letters.add({c.idNum, text(kFormats[i % 3].body)});
        // A refund needs at least one payment, as back() on an empty list is undefined. A last
        // payment without a receipt leaves the receipt number empty.
        if (c.refundedOn.isValid()) {
            const Payment &last = c.payments.back();
            const QString receipt = last.receipt >= 0 ? h.receipts[static_cast<size_t>(last.receipt)].number : QString();
            vouchers.add({c.idNum, optional(receipt), day(c.refundedOn),
                          QStringLiteral("Refund of the excess PhilHealth payment"), QStringLiteral("Cash on hand")});
        }
        // Now and then a Claim Form 1 is cancelled, and now and then one
        // cancelled by mistake is restored.
        if (!c.form1 || !c.computed.isValid() || (i % 61 != 5 && i % 61 != 33))
            continue;
        // Places 5, 66 and 127 stay cancelled; 33, 94 and 155 are restored, with Cancelled back at
        // 0 and the remark emptied, while who cancelled and when is kept.
        const bool restored = i % 61 == 33;
        // A claim computed on 3 March is cancelled on 5 March at 14:30; a restored one is put back
        // a day later at the same hour.
        const QDateTime on(c.computed.date().addDays(2), QTime(14, 30));
        cancel.execute({restored ? QStringLiteral("0") : QStringLiteral("1"),
                        restored ? QStringLiteral("") : QString::fromLatin1(kCancelReasons[i % 4]), c.clerk, on,
                        restored ? QVariant(c.clerk) : QVariant(), restored ? QVariant(on.addDays(1)) : QVariant(), c.idNum});
        // Counts the statements run, not the rows the database reports as changed.
        ++cancelled;
    }
    letters.flush();
    vouchers.flush();
    return formats.rows() + descriptions.rows() + letters.rows() + vouchers.rows() + cancelled;
}

} // namespace cd::demo
