#include "followup/PaymentSave.h"

#include "common/PrintRecord.h"
#include "common/ActivityLog.h"
#include "common/AmountLookups.h"
#include "common/BillingLookups.h"
#include "common/SaveTurns.h"
#include "common/Lookup.h"
#include "common/Sites.h"
#include "followup/PaymentData.h"
#include "followup/PaymentsOfDay.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"

#include <stdexcept>

namespace cd::followup {

namespace {

// An activity row that belongs to a save: a row that cannot be written is
// reported and left out (its savepoint undone), and the save goes on.
void logInside(db::Database &db, const QString &user, const QString &remarks, const QString &idNum)
{
    db::Transaction row(db);
    if (modTemp::InsertLogs(db, user, remarks, idNum))
        row.commit();
}

// Why an edit of the claim's payment (of that order under `from`, moving to
// `to`) cannot be written; empty when it can. A payment without an order is
// named by its receipt alone: it must be the only one without an order
// there, and stay the only one under the receipt it moves to.
QString editRefusal(db::Database &db, const QString &idNum, const QString &from, const QString &to,
                    const PaymentOrder &order)
{
    const QString nothing = QStringLiteral("Nothing was saved.");
    const PaymentFound found = findPayment(db, idNum, from, order);
    if (found != PaymentFound::There)
        return paymentNotFound(found, idNum, from, nothing);
    if (!order && !mdlMembers::sameReceipt(to, from) && hasPaymentWithoutOrder(db, idNum, to))
        return QStringLiteral("Claim %1 already has a payment without an order under receipt %2. This payment has "
                              "no order either: moved there, the two could not be told apart. %3")
            .arg(idNum, to, nothing);
    return {};
}

} // namespace

SaveResult savePayment(db::Database &db, ClaimRecord &claim, const PaymentSave &s, RecordMark *mark)
{
    const QString key = s.idNum.trimmed();
    // The receipt is written in the cashier's form, however it was typed.
    const QString receipt = mdlMembers::receiptNumber(s.orNumber);
    const bool yir = s.site == QLatin1String(site::YIR);
    // The claim's turn, and with every payment of the day taking the
    // receipt the turns of the claims paid that day, before anything is
    // read for the save: another workstation saving a payment of one of
    // them waits here.
    QStringList claims{key};
    if (s.mode == PaymentSave::Mode::Insert && s.updateAllOfDay)
        claims += paidOn(db, s.datePaid.date());
    ClaimUnit save(db, claims);
    if (mark)
        mark->ensureUnchanged(db);
    const bool moveDay = s.mode == PaymentSave::Mode::Insert && s.updateAllOfDay;
    if (moveDay) {
        if (!s.paymentsOfDay)
            throw std::logic_error("The payments of the day to move were not noted when the clerk was asked.");
        ensurePaymentsOfDayAsAsked(db, *s.paymentsOfDay, s.datePaid.date(), receipt);
    }

    SaveResult result;
    if (s.mode == PaymentSave::Mode::Edit) {
        // The payment edited is the one the window showed, and stays one
        // that can be told from the claim's others, before anything is
        // written.
        result.refusal = editRefusal(db, key, s.oldORNumber.trimmed().isEmpty() ? receipt : s.oldORNumber.trimmed(),
                                     receipt, s.order);
        if (!result.refusal.isEmpty()) {
            result.outcome = SaveOutcome::EditRefused;
            return result;
        }
    }
    if (s.mode == PaymentSave::Mode::Insert && !s.allowSameReceipt && receiptUsed(db, key, receipt)) {
        result.outcome = SaveOutcome::ReceiptUsed;
        return result;
    }
    std::optional<Currency> receiptLeft;
    if (s.receiptAmount) {
        const bool staysUnderItsReceipt =
            s.mode == PaymentSave::Mode::Edit && mdlMembers::sameReceipt(s.oldORNumber, receipt);
        receiptLeft = *s.receiptAmount -
                      receiptApplied(db, receipt, ReceiptLeftOut::forPayment(key, staysUnderItsReceipt, s.order,
                                                                             s.beyondSplit));
    }
    result.outcome = amountOutcome(s.amount, receiptLeft);
    if (result.outcome != SaveOutcome::Saved)
        return result;

    if (s.mode == PaymentSave::Mode::Insert) {
        if (yir) {
            const db::Recordset added = db.call(QStringLiteral("Medicare..Medic_InsertPayment"),
                                                {key, QVariant::fromValue(s.amount), s.datePaid.date(), receipt, s.user,
                                                 s.taxText});
            result.order = static_cast<int>(added.integer(QStringLiteral("PaymentOrder")));
        } else {
            result.order = claim.Payments.AddPayment(key, s.amount, s.datePaid.date(), receipt, s.user);
        }
        if (moveDay)
            movePaymentsOfDay(db, s.datePaid.date(), receipt);
    } else {
        db::Params args{key, QVariant::fromValue(s.amount), s.datePaid, receipt, s.oldORNumber.trimmed(), s.user,
                        paymentOrderText(s.order)};
        if (yir)
            args.push_back(s.taxText);
        db.call(QStringLiteral("Medicare..Medic_EditPayment"), args);
        result.order = s.order;
    }
    if (!s.logRemarks.isEmpty())
        logInside(db, s.user, s.logRemarks, key);

    // The split is written on the payment as this unit has just written it:
    // a new one is the unit's own row, unseen by any other until committed;
    // an edited one was measured by the window's mark where it stood, and
    // under its receipt now may no longer be the row the mark picks.
    if (s.mode == PaymentSave::Mode::Insert || mark) {
        RecordMark written = RecordMark::ofClaim(key);
        written.note(db, paymentPart(key, receipt, result.order));
        written.ensureUnchanged(db);
    }
    const Split &p = s.split;
    if (!modTemp::UpdatePaymentRoomDrugOthers(db, key, receipt, p.roomBoard.toDouble(), p.drugs.toDouble(),
                                              p.others.toDouble(), p.orFee.toDouble(), p.tax.toDouble(),
                                              dayText(s.datePaid), s.user, paymentOrderText(result.order),
                                              s.apvNum.trimmed())) {
        result.outcome = SaveOutcome::SplitFailed;
        return result;
    }
    if (mark) {
        // The payment edited is the one as written: under its receipt now,
        // which names a payment without an order.
        if (s.mode == PaymentSave::Mode::Edit) {
            const RecordPart was = paymentPart(key, s.oldORNumber, s.order);
            mark->forget([&was](const RecordPart &p) {
                return p.table == was.table && p.where == was.where && p.args == was.args;
            });
            mark->note(db, paymentPart(key, receipt, result.order));
        }
        mark->commit(db, save);
    } else {
        save.commit();
    }
    return result;
}

SaveOutcome amountOutcome(Currency payment, std::optional<Currency> receiptLeft)
{
    if (receiptLeft && receiptUsedUp(*receiptLeft))
        return SaveOutcome::ReceiptUsedUp;
    if (num::compareToCentavo(payment, Currency()) <= 0)
        return SaveOutcome::NoPayment;
    return SaveOutcome::Saved;
}

QString paymentNotFound(PaymentFound found, const QString &idNum, const QString &orNumber, const QString &nothing)
{
    const QString key = idNum.trimmed();
    const QString receipt = orNumber.trimmed();
    if (found == PaymentFound::Gone)
        return QStringLiteral("The payment of claim %1 under receipt %2 is no longer there: it was deleted in another "
                              "window or at another workstation. %3")
            .arg(key, receipt, nothing);
    return QStringLiteral("Claim %1 has more than one payment without an order under receipt %2, and they cannot be "
                          "told apart: none of them can be changed or deleted here. %3")
        .arg(key, receipt, nothing);
}

QString amountRefusal(SaveOutcome outcome)
{
    return outcome == SaveOutcome::NoPayment ? QStringLiteral("Please insert payment amount!")
                                             : QStringLiteral("You have already reached the maximum OR Amount!");
}

namespace {

const QString kPayments = QStringLiteral("Medicare.tbMedPayment");

QStringList paymentColumns()
{
    return {QStringLiteral("ORNumber"), QStringLiteral("DatePaid"), QStringLiteral("APVNum"),
            QStringLiteral("Amount"),   QStringLiteral("Tax"),      QStringLiteral("roomboardamt"),
            QStringLiteral("drugamt"),  QStringLiteral("othersamt"), QStringLiteral("oramt")};
}

} // namespace

RecordPart paymentPart(const QString &idNum, const QString &orNumber, const PaymentOrder &order)
{
    db::Params args{idNum.trimmed()};
    if (order)
        return {kPayments, paymentColumns(),
                QStringLiteral("IdNum = ? AND ") + ClaimRecord::PaymentsObject::orderCondition(order, args), args};
    const QString underReceipt = mdlMembers::receiptCondition(QStringLiteral("ORNumber"), orNumber, args);
    return {kPayments, paymentColumns(),
            QStringLiteral("IdNum = ? AND %1 AND %2")
                .arg(underReceipt, ClaimRecord::PaymentsObject::orderCondition(order, args)),
            args};
}

// A list's payments are measured whole: a payment the list deletes is
// measured against the whole row it deletes.
RecordPart claimPaymentsPart(const QString &idNum)
{
    return {kPayments, {QStringLiteral("*")}, QStringLiteral("IdNum = ?"), {idNum.trimmed()}};
}

RecordPart receiptPaymentsPart(const QString &orNumber)
{
    db::Params args;
    const QString underReceipt = mdlMembers::receiptCondition(QStringLiteral("ORNumber"), orNumber, args);
    return {kPayments, {QStringLiteral("*")}, underReceipt, args};
}

RecordPart listedPaymentPart(const QString &idNum, const QString &orNumber, const PaymentOrder &order)
{
    RecordPart part = paymentPart(idNum, orNumber, order);
    part.columns = QStringList{QStringLiteral("*")};
    return part;
}

namespace {

// Each payment a list reads under its own part.
RecordMark notePayments(RecordMark mark, db::Database &db, const RecordPart &list)
{
    mark.noteEach(db, list, [](const db::Recordset &row) {
        return listedPaymentPart(row.text(QStringLiteral("IdNum")), row.text(QStringLiteral("ORNumber")),
                                 ClaimRecord::PaymentsObject::orderOf(row));
    });
    return mark;
}

} // namespace

RecordMark noteClaimPayments(db::Database &db, const QString &idNum)
{
    return notePayments(RecordMark::ofClaim(idNum), db, claimPaymentsPart(idNum));
}

RecordMark noteReceiptPayments(db::Database &db, const QString &orNumber)
{
    return notePayments(RecordMark::ofRecord(QStringLiteral("this payment")), db, receiptPaymentsPart(orNumber));
}

namespace {

RecordPart headerPart(const QString &idNum, QStringList columns)
{
    return {QStringLiteral("Medicare.tbMedPatient"), std::move(columns), QStringLiteral("IDNum = ?"), {idNum.trimmed()}};
}

} // namespace

RecordPart deniedMarkPart(const QString &idNum)
{
    return headerPart(idNum, {QStringLiteral("isDenied"), QStringLiteral("DeniedRemarks"), QStringLiteral("DeniedBy")});
}

RecordPart refundPart(const QString &idNum)
{
    return headerPart(idNum, {QStringLiteral("isRefunded"), QStringLiteral("RefundDate"), QStringLiteral("TotalRefunded"),
                              QStringLiteral("VoucherNum"), QStringLiteral("DebitMemo"),
                              QStringLiteral("DoctorRefunded")});
}

RecordPart denialPart(const QString &idNum)
{
    return headerPart(idNum, {QStringLiteral("DateDenied"), QStringLiteral("ReasonDenied"),
                              QStringLiteral("DateAppealMain"), QStringLiteral("DateApproved"),
                              QStringLiteral("DateDeniedMain"), QStringLiteral("ReasonDeniedMain")});
}

void deletePayment(db::Database &db, const QString &idNum, const QString &orNumber, const PaymentOrder &order)
{
    ClaimUnit remove(db, idNum.trimmed());
    if (!order && findPayment(db, idNum, orNumber, order) == PaymentFound::NotToldApart)
        throw RecordChanged(paymentNotFound(PaymentFound::NotToldApart, idNum, orNumber,
                                            QStringLiteral("Nothing was deleted.")));
    db.call(QStringLiteral("Medicare..Medic_DeletePayments"),
            {idNum.trimmed(), orNumber.trimmed(), order ? QVariant(*order) : QVariant()});
    remove.commit();
}

void deleteListedPayment(db::Database &db, const RecordMark &listed, const QString &idNum, const QString &orNumber,
                         const PaymentOrder &order)
{
    ClaimUnit remove(db, idNum.trimmed());
    try {
        listed.only(listedPaymentPart(idNum, orNumber, order)).ensureUnchanged(db);
    } catch (const RecordChanged &) {
        throw RecordChanged(QStringLiteral("This payment was changed, deleted or entered again in another window or "
                                           "at another workstation after the list was read; nothing was deleted. The "
                                           "list now shows the receipt's payments as they are."));
    }
    deletePayment(db, idNum, orNumber, order);
    remove.commit();
}

void saveDeniedMark(db::Database &db, const QString &idNum, bool denied, const QString &user)
{
    const QString mark = denied ? QStringLiteral("1") : QStringLiteral("0");
    ClaimUnit save(db, idNum);
    db.call(QStringLiteral("Medic_UpdatePaymentDenied"), {idNum, mark, QString(), user});
    logInside(db, user, QStringLiteral("Adm#: ") + idNum + QStringLiteral(" - Click for Denied as ") + mark, idNum);
    save.commit();
}

namespace {

// The columns of a claim's header that a window writes: each one the clerk
// changed (every one when the window tells nothing of what it showed), in
// one statement, in the claim's turn; nothing at all when none changed.
class HeaderWrite {
public:
    explicit HeaderWrite(bool everyColumn) : every_(everyColumn) {}
    void set(bool changed, const char *column, const QVariant &value)
    {
        if (!every_ && !changed)
            return;
        columns_ << QLatin1String(column) + QStringLiteral(" = ?");
        values_.push_back(value);
    }
    void run(db::Database &db, const QString &idNum)
    {
        if (columns_.isEmpty())
            return;
        const QString key = idNum.trimmed();
        ClaimUnit save(db, key);
        values_.push_back(key);
        if (db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 WHERE IDNum = ?")
                           .arg(columns_.join(QStringLiteral(", "))),
                       values_) == 0)
            throw db::DbError(QStringLiteral("The claim %1 has no saved header.").arg(key));
        save.commit();
    }

private:
    bool every_;
    QStringList columns_;
    db::Params values_;
};

// A text box's value as written: an empty box is empty text.
QString given(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// A day of the denial record as the window sends it: "" for none.
QVariant denialDay(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const auto day = fmt::readDate(text);
    if (!day)
        throw db::DbError(QStringLiteral("The date '%1' is not a date").arg(text.trimmed()));
    return *day;
}

bool sameRefund(const RefundSave &a, const RefundSave &b)
{
    return a.refunded == b.refunded && a.refundDate == b.refundDate && a.amount == b.amount &&
           a.voucherNum.trimmed() == b.voucherNum.trimmed() && a.debitMemo.trimmed() == b.debitMemo.trimmed() &&
           a.doctor == b.doctor;
}

// Another day than the one stored, or a day where none is or none where one is.
bool otherDay(const QDateTime &stored, const QDateTime &day)
{
    return stored.isValid() != day.isValid() || (stored.isValid() && stored.date() != day.date());
}

} // namespace

void saveRefund(db::Database &db, const QString &idNum, const RefundSave &r, const std::optional<RefundSave> &shown)
{
    if (shown && sameRefund(*shown, r))
        return; // a plain Save
    const QString key = idNum.trimmed();
    // The record, read in the claim's turn, is what the window's refund is
    // measured against: a value the window did not show is written over.
    ClaimUnit save(db, key);
    const auto row = lookup::firstRow(db,
                                      QStringLiteral("SELECT isRefunded, RefundDate, TotalRefunded, VoucherNum, DebitMemo, "
                                                     "DoctorRefunded FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                                      {key});
    if (!row)
        throw db::DbError(QStringLiteral("The claim %1 has no saved header.").arg(key));
    const auto boxShows = [](Currency stored) {
        return fmt::readAmount(refundBoxText(stored)).value_or(stored);
    };
    const auto text = [&row](const char *column) { return row->text(QLatin1String(column)).trimmed(); };
    HeaderWrite write(!shown);
    write.set((row->integer(QStringLiteral("isRefunded")) == 1) != r.refunded, "isRefunded", r.refunded ? 1 : 0);
    write.set(r.refunded && otherDay(row->dateTime(QStringLiteral("RefundDate")), r.refundDate), "RefundDate",
              r.refundDate.isValid() ? QVariant(r.refundDate) : QVariant());
    write.set(boxShows(row->money(QStringLiteral("TotalRefunded"))) != r.amount, "TotalRefunded",
              QVariant::fromValue(r.amount));
    write.set(text("VoucherNum") != r.voucherNum.trimmed(), "VoucherNum", given(r.voucherNum.trimmed()));
    write.set(text("DebitMemo") != r.debitMemo.trimmed(), "DebitMemo", given(r.debitMemo.trimmed()));
    write.set(boxShows(row->money(QStringLiteral("DoctorRefunded"))) != r.doctor, "DoctorRefunded",
              QVariant::fromValue(r.doctor));
    write.run(db, key);
    save.commit();
}

std::optional<DenialRecord> loadDenial(db::Database &db, const QString &idNum)
{
    const db::Recordset rs = db.call(QStringLiteral("Medic_DeniedInfo"), {idNum.trimmed()});
    if (rs.isEmpty())
        return std::nullopt;
    auto day = [&rs](const char *column) {
        return fmt::formatDate(rs.dateTime(QLatin1String(column)), QStringLiteral("mm/dd/yyyy"));
    };
    return DenialRecord{day("DateDenied"),     rs.text(QStringLiteral("ReasonDenied")),
                        day("DateAppealMain"), day("DateApproved"),
                        day("DateDeniedMain"), rs.text(QStringLiteral("ReasonDeniedMain"))};
}

void saveDenial(db::Database &db, const QString &idNum, const DenialRecord &r, const std::optional<DenialRecord> &shown)
{
    HeaderWrite write(!shown);
    const auto day = [&](QString DenialRecord::*field, const char *column) {
        write.set(shown && (*shown).*field != r.*field, column, denialDay(r.*field));
    };
    const auto reason = [&](QString DenialRecord::*field, const char *column) {
        write.set(shown && (*shown).*field != r.*field, column, given(r.*field));
    };
    day(&DenialRecord::dateDenied, "DateDenied");
    reason(&DenialRecord::reasonDenied, "ReasonDenied");
    day(&DenialRecord::dateAppealMain, "DateAppealMain");
    day(&DenialRecord::dateApproved, "DateApproved");
    day(&DenialRecord::dateDeniedMain, "DateDeniedMain");
    reason(&DenialRecord::reasonDeniedMain, "ReasonDeniedMain");
    write.run(db, idNum);
}

void markLetterPrinted(db::Database &db, const QString &idNum, Letter letter)
{
    const QString column =
        letter == Letter::ReturnedToHospital ? QStringLiteral("isLetterPrintedRTH") : QStringLiteral("isLetterPrinted");
    ClaimUnit mark(db, idNum);
    holdPrintRecord(db, QStringLiteral("Medicare.tbMedPatient"), {column}, idNum);
    db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = 1 WHERE IDNum = ?").arg(column), {idNum.trimmed()});
    mark.commit();
}

} // namespace cd::followup
