/*
 * Turns the choices made in the follow-up windows into procedure calls, texts and recordsets. Most
 * functions here keep no state and only read. The exception is the quality objective, a table
 * shared by the workstations: noteQuality records it as a window read it, and generateQuality
 * replaces it only if it still matches that mark. For the payment status lists, paymentStatusCall
 * builds a call without running it, and paymentStatusRows separately reads the work table by user
 * code.
 */
#include "followup/FollowUpLists.h"

#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"

namespace cd::followup {

// List indexes count from 0 and positions from 1, so index 0 gives "1" and -1, no selection, gives
// an empty text.
QString typePosition(int index)
{
    return index < 0 ? QString() : QString::number(index + 1);
}

int firstStartingWith(int from, int to, const QString &typed, const std::function<QString(int)> &textOf)
{
    // `to` is included, and the comparison is case-sensitive. A range with `from` past `to` gives
    // -1 even for an empty text.
    for (int r = from; r <= to; ++r)
        if (textOf(r).startsWith(typed))
            return r;
    return -1;
}

// ---- Nearly elapsed claims ---------------------------------------------

db::Recordset nearlyElapsedClaims(db::Database &db, const QString &typePosition)
{
    return db.call(QStringLiteral("Medicare..Medic_CheckNearlyElapsedClaims"), {typePosition});
}

QString nearlyElapsedHeader()
{
    return QStringLiteral("<# |<Adm. # |<Patient Name |^Member # |^Confinement Date |>Claims |^Days");
}

nav::ViewerInputs part34Inputs(const QString &idNum, const QString &patientName, const QString &claimUser)
{
    nav::ViewerInputs inputs;
    inputs.set(QStringLiteral("PatientName"), patientName)
        .set(QStringLiteral("TotalDeduction"), QString())
        .set(QStringLiteral("TotalPF"), QString())
        .set(QStringLiteral("UserID"), claimUser.trimmed())
        .set(QStringLiteral("IdNum"), idNum)
        .set(QStringLiteral("WhatReport"), 2);
    return inputs;
}

// ---- Transmitted and untransmitted claims -------------------------------

db::Recordset claimsTransmitted(db::Database &db, TransmittedView view, const QDate &from, const QDate &to,
                                const QString &memberType)
{
    // The view travels as its enum number in text, SentSearch as "3", so renumbering
    // TransmittedView would change what the procedure is asked for.
    return db.call(QStringLiteral("Medicare..Medic_GetClaimsTransmitted"),
                   {from, to, QString::number(static_cast<int>(view)), memberType});
}

// ---- Status of claims --------------------------------------------------------

db::Recordset claimStatus(db::Database &db, const QString &startDate, const QString &endDate)
{
    const auto start = fmt::readDate(startDate.trimmed());
    const auto end = fmt::readDate(endDate.trimmed());
    // Both texts must read as dates before anything is called; the message quotes them as typed,
    // untrimmed.
    if (!start || !end)
        throw db::DbError(QStringLiteral("The period %1 to %2 is not a period of dates.").arg(startDate, endDate));
    return db.call(QStringLiteral("Medicare..Medic_ClaimStatus"), {start->date(), end->date()});
}

// ---- Quality objective ---------------------------------------------------------

std::vector<QDate> qualityMonths(const QDate &start, const QDate &end)
{
    std::vector<QDate> months;
    // An invalid start has to stop here: addMonths leaves it invalid and it sorts before any valid
    // date, so the loop below would never end.
    if (!start.isValid() || !end.isValid())
        return months;
    // Both ends are brought to the first of their month, so the days given do not matter: 15
    // November 2023 to 3 February 2024 gives the firsts of November, December, January and
    // February. It also keeps addMonths from clipping a day such as the 31st.
    const QDate last(end.year(), end.month(), 1);
    for (QDate m(start.year(), start.month(), 1); m <= last; m = m.addMonths(1))
        months.push_back(m);
    return months;
}

RecordMark noteQuality(db::Database &db)
{
    // The whole list, which each generation replaces, in the list's turn:
    // it holds while the list is empty.
    RecordPart list{QStringLiteral("Medicare.tbmedQO"), {QStringLiteral("*")}, QStringLiteral("1 = 1"), {}};
    list.turn = SetTurn{QStringLiteral("list"), QStringLiteral("quality objective"),
                        QStringLiteral("The quality objective is being generated at another workstation. Try again "
                                       "in a moment; nothing was generated.")};
    RecordMark table = RecordMark::ofRecord();
    table.note(db, std::move(list));
    return table;
}

void generateQuality(db::Database &db, RecordMark &mark, const std::vector<QDate> &months)
{
    // A mark with nothing noted is taken now, so only changes made from this point on can refuse
    // the generation.
    if (mark.isEmpty())
        mark = noteQuality(db);
    // Told, the clerk may replace what the other workstation left.
    const auto refused = [&] {
        // The mark is noted again before the refusal is built, so a second call with the same mark
        // is measured against the table the clerk has just been told about.
        mark = noteQuality(db);
        return RecordChanged(QStringLiteral("The quality objective was generated or changed at another workstation "
                                            "after this window read it; nothing was generated. Generate again to "
                                            "replace it with the months chosen here."));
    };
    try {
        // The delete and the months' calls share one save, so a month that fails does not leave
        // the old list emptied or half replaced. With no months, the table is simply left empty.
        mark.save(db, [&] {
            db.execute(QStringLiteral("DELETE FROM Medicare.tbmedQO"));
            for (const QDate &month : months)
                db.call(QStringLiteral("Medicare..MedicRep_GenerateQualityObjective"), {month});
        });
    } catch (const RecordChanged &) {
        // The general refusal is replaced by one worded for this list. Errors other than the two
        // caught here pass through unchanged, without the mark being noted again.
        throw refused();
    } catch (const db::DuplicateKey &) {
        // A claim's row of a month written meanwhile where this one read
        // none, by a unit that did not wait for the list's turn: the
        // table's key held it once.
        throw refused();
    }
}

// ---- Payment status lists --------------------------------------------------

namespace {

struct StatusKind {
    const char *caption;
    const char *procedure; // the one-type form; the all-types form adds "All"
    const char *scope;     // appended after the kind
};

// Finds the entry for a report type, or null for anything but "1" to "9". The pointer is into a
// static table, so it stays valid after the return.
const StatusKind *statusKind(const QString &reportType)
{
    // The order is the numbering: 1 to 3 have no scope, 4 to 6 are by individual and 7 to 9 by
    // company, each as underpaid, overpaid, fully paid.
    static const StatusKind kinds[] = {
        {"Underpaid Claims", "UnderPaid", ""},           {"Overpaid Claims", "OverPaid", ""},
        {"Fullypaid Claims", "FullyPaid", ""},           {"Underpaid Claims", "UnderPaid", "ByIndividual"},
        {"Overpaid Claims", "OverPaid", "ByIndividual"}, {"Fullypaid Claims", "FullyPaid", "ByIndividual"},
        {"Underpaid Claims", "UnderPaid", "ByCompany"},  {"Overpaid Claims", "OverPaid", "ByCompany"},
        {"Fullypaid Claims", "FullyPaid", "ByCompany"},
    };
    bool ok = false;
    const int n = reportType.trimmed().toInt(&ok);
    // Comparing with the number written back refuses forms that toInt accepts, such as "05" or
    // "+5"; spaces around the digit are allowed. The range check protects the index below.
    if (!ok || n < 1 || n > 9 || reportType.trimmed() != QString::number(n))
        return nullptr;
    return &kinds[n - 1];
}

} // namespace

std::optional<QString> paymentStatusCaption(const QString &reportType)
{
    if (const StatusKind *k = statusKind(reportType))
        return QString::fromLatin1(k->caption);
    return std::nullopt;
}

std::optional<receipts::Call> paymentStatusCall(const PaymentStatusChoice &c)
{
    const StatusKind *k = statusKind(c.reportType);
    if (!k)
        return std::nullopt;
    // The name is put together in a fixed order, with "All" before the scope: type "5" gives
    // MedicRep_GetPaymentOverPaidByIndividual, or MedicRep_GetPaymentOverPaidAllByIndividual when
    // all types are viewed.
    const QString procedure = QStringLiteral("Medicare..MedicRep_GetPayment") + QLatin1String(k->procedure) +
                              (c.viewAll ? QStringLiteral("All") : QString()) + QLatin1String(k->scope);
    const QString patientType = QString::number(c.patientType);
    // The two forms take different argument lists: the all-types one has no member type and puts
    // the patient type before the user code, while the other ends with the patient type.
    if (c.viewAll)
        return receipts::Call{procedure, {c.start, c.end, patientType, c.userCode}};
    return receipts::Call{procedure, {c.start, c.end, QString::number(c.memberType), c.userCode, patientType}};
}

db::Recordset paymentStatusRows(db::Database &db, const QString &userCode)
{
    // Only this user's rows are read, and IDnum settles the order of patients with the same name.
    const db::Recordset rs = db.query(QStringLiteral("SELECT IDnum, PatientName, HospitalClaim, Payments, Balance, "
                                                     "Confinement, MemberNumber FROM Medicare.Medic_Underpaid "
                                                     "WHERE UserID = ? ORDER BY PatientName, IDnum"),
                                      {userCode});
    const auto amount = [](const db::Recordset &row, const char *name) {
        return fmt::formatAmount(row.money(QLatin1String(name)), QStringLiteral("0.00"));
    };
    // The values of each row below must follow this column order. Tick and Flag are not read from
    // the table: they start as an empty text and "0" for the list.
    db::Recordset::Builder out({QStringLiteral("Tick"), QStringLiteral("IDnum"), QStringLiteral("PatientName"),
                                QStringLiteral("HospitalClaim"), QStringLiteral("Payments"), QStringLiteral("Balance"),
                                QStringLiteral("Admitted"), QStringLiteral("Discharged"), QStringLiteral("MemberNumber"),
                                QStringLiteral("Flag")});
    // A copy serves as the cursor, since moving changes the current row and `rs` is const.
    db::Recordset one = rs;
    for (int r = 0; r < rs.recordCount(); ++r) {
        one.move(r);
        const QString confinement = one.text(QStringLiteral("Confinement"));
        // The confinement is one text holding both dates, split by its first and last ten
        // characters: "01/05/2024 - 01/09/2024" gives 01/05/2024 and 01/09/2024. A text of ten
        // characters or fewer appears in both columns.
        out.row({QString(), one.text(QStringLiteral("IDnum")), one.text(QStringLiteral("PatientName")),
                 amount(one, "HospitalClaim"), amount(one, "Payments"), amount(one, "Balance"),
                 confinement.left(10).trimmed(), confinement.right(10).trimmed(), one.text(QStringLiteral("MemberNumber")),
                 QStringLiteral("0")});
    }
    return out.finish();
}

} // namespace cd::followup
