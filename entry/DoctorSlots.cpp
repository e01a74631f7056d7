/*
 * Moves doctors between the claim's tables and the rows of the doctors grid. On loading,
 * DoctorPlacement turns the role tag of each listed doctor into a grid row and fillComputedDoctor
 * writes the code, name, fees and services there; saved cardiologists skip the placement and go
 * into their rows in order. On saving, saveSlots reads the cells back, checks the dates and sends
 * each row under its stored slot number, which does not depend on the grid's layout. The load
 * loops share one DoctorComponent, which holds the doctor loaded last, so a row is filled before
 * the next doctor is loaded.
 */
#include "entry/DoctorSlots.h"

#include "common/DoctorInfo.h"
#include "entry/EntryError.h"
#include "common/StoredMoments.h"
#include "platform/components/DoctorComponent.h"
#include "platform/components/DoctorRoles.h"
#include "platform/db/Database.h"
#include "platform/fmt/DateText.h"
#include "platform/fmt/Format.h"
#include "platform/num/Rounding.h"

#include <algorithm>
#include <optional>

namespace cd::entry {

namespace {

const QString kFeeMask = QStringLiteral("########0.00");

// These values index DoctorPlacement's counts_ and are cast to and from doctors::Role, so their
// numbers must agree with that enum; the assertion below stops the build when the last three do
// not.
enum Role { Physician = 0, Surgeon = 1, Cardiologist = 2, Anesthesiologist = 3 };
static_assert(Surgeon == static_cast<int>(doctors::Role::Surgeon) &&
              Cardiologist == static_cast<int>(doctors::Role::Cardiologist) &&
              Anesthesiologist == static_cast<int>(doctors::Role::Anesthesiologist));

const std::vector<int> &rowsOf(int role, const EntryRules &rules)
{
    switch (role) {
    case Surgeon:
        return rules.surgeonRows;
    case Cardiologist:
        return rules.cardiologistRows;
    case Anesthesiologist:
        return rules.anesthesiologistRows;
    default:
        return rules.physicianRows;
    }
}

// The role of a tag (doctors::readRoleTag): its letter alone, or with a
// number up to the role's count of rows where numbered tags count with their
// role; every other tag, and the tags of a role the grid has no rows for, is
// a physician's.
int roleOf(const QString &tag, const PlacementTable &table, const EntryRules &rules)
{
    const auto read = doctors::readRoleTag(tag);
    if (!read)
        return Physician;
    const int role = static_cast<int>(read->role);
    const int rows = static_cast<int>(rowsOf(role, rules).size());
    // With two surgeon rows and numbered tags counting, number 2 stays a surgeon and number 3
    // becomes a physician. Where numbered tags do not count, number 2 is a physician as well.
    if (rows > 0 && (read->number == 1 || (table.numberedTagsCount && read->number <= rows)))
        return role;
    return Physician;
}

// The slot a grid row is stored in: doctor n of a role in row 4n-3
// (physician), 4n-2 (surgeon), 4n-1 (cardiologist), 4n (anesthesiologist),
// whatever the grid's layout; 0 for a row of no role.
int storedSlot(int row, const EntryRules &rules)
{
    for (int role = Physician; role <= Anesthesiologist; ++role) {
        const std::vector<int> &rows = rowsOf(role, rules);
        const auto at = std::find(rows.begin(), rows.end(), row);
        // The position in the role's list counts, not the grid row itself: the second row of
        // surgeonRows is doctor 2 and gives slot 4 * 2 - 2 = 6.
        if (at != rows.end())
            return doctors::claimFormSlot(static_cast<doctors::Role>(role), static_cast<int>(at - rows.begin()) + 1);
    }
    return 0;
}

// The Date Performed a slot holds (none without a row or a date).
std::optional<QDateTime> storedSlotDate(db::Database &db, const QString &admissionNo, int slot)
{
    const db::Recordset stored =
        db.query(QStringLiteral("SELECT DatePerformed FROM Medicare.tbMedClaimDoctor WHERE IDNum = ? AND GridRow = ?"),
                 {admissionNo.trimmed(), slot});
    if (stored.isEmpty())
        return std::nullopt;
    return stored.dateTime(QStringLiteral("DatePerformed"));
}

// The date of a slot whose cell shows none: the no-date the slot holds (the
// zero date, 01/01/1900 or none, which show alike), whole, else the
// column's.
QVariant emptySlotDate(const std::optional<QDateTime> &held, const EntryRules &rules)
{
    // Three cases: a stored no-date goes back as it was, a null one as null; a slot not stored yet
    // takes the column's value; so does a slot that holds a real date whose cell is now empty,
    // since the date was cleared.
    if (held && fmt::standsForNoDate(held->date()))
        return held->isValid() ? QVariant(*held) : QVariant();
    return rules.slotEmptyDate;
}

void saveSlots(db::Database &db, const QString &procedure, const QString &admissionNo, const Grid &g,
               const std::vector<int> &rows, const EntryRules &rules)
{
    // Rows are sent one by one, so a date refused in a later row throws after earlier rows were
    // written. The caller has to roll its transaction back on an EntryError.
    for (int row : rows) {
        const QString &dateCell = g.textMatrix(row, doc::DatePerformed);
        const std::optional<QDateTime> held = storedSlotDate(db, admissionNo, storedSlot(row, rules));
        QVariant performed;
        if (dateCell.isEmpty()) {
            performed = emptySlotDate(held, rules);
        } else {
            // Grid row 0 is the header, so the caption of row n is entry n - 1.
            const fmt::TypedDay read = performedDay(dateCell, rules.doctorRowCaptions.value(row - 1));
            if (read.refused())
                throw EntryError(read.refusal);
            // The cell shows the day: still the stored one, the stored value
            // goes whole.
            performed = keptDay(held.value_or(QDateTime()), read.day->date());
        }
        auto fee = [&](int col) {
            return QVariant::fromValue(num::Currency::fromDouble(fmt::leadingNumber(g.textMatrix(row, col))));
        };
        db.call(procedure, {admissionNo, g.textMatrix(row, doc::Code), g.textMatrix(row, doc::Services), performed,
                            fee(doc::Actual), fee(doc::Medicare), fee(doc::Patient), storedSlot(row, rules)});
    }
}

// The fees of the computation's doctor row listed (Medic_ListActualDoctor):
// his row's of that role, never another role's.
ComputedFees listedFees(const db::Recordset &rs)
{
    return {rs.money(QStringLiteral("ActualPF")), rs.money(QStringLiteral("MedicarePF"))};
}

} // namespace

fmt::TypedDay performedDay(const QString &cell, const QString &rowCaption)
{
    return fmt::requiredDay(cell, QStringLiteral("The Date Performed of ") + rowCaption.trimmed());
}

QString performedDateText(const QDateTime &performed)
{
    // The different no-dates all become an empty cell here, so the cell cannot tell them apart;
    // that is why saveSlots reads the stored date again before it writes.
    return fmt::standsForNoDate(performed.date()) ? QString() : fmt::formatDate(performed, QStringLiteral("mm/dd/yyyy"));
}

DoctorsGridLayout DoctorsGrid_Init(int widthTwips, bool isAllowShowPerformedDate, const EntryRules &rules)
{
    DoctorsGridLayout l;
    // One row more than the captions, for the header.
    l.rows = static_cast<int>(rules.doctorRowCaptions.size()) + 1;
    l.cols = 8;
    l.lookupColumn = doc::Code;
    l.formatString = QStringLiteral("<Category |<Code |<Doctor's Name |>Actual |>Medicare |>Patient "
                                    "|<Services Performed |<Date Performed");
    // The widths are built from a unit of a tenth of the control. At 10000 twips the unit is 1000:
    // Category 2000, Code 1000, Doctor's Name 3725, each fee 1000, Services Performed 6000 and
    // Date Performed 2000, or 0 when it is not shown. The sum is wider than the control.
    const int code = num::toInt32(widthTwips / 10.0);
    const int category = 2 * code;
    l.colWidths = {category,
                   code,
                   4 * code - 275,
                   code,
                   code,
                   code,
                   num::toInt32(static_cast<double>(widthTwips - category - 2 * code)),
                   isAllowShowPerformedDate ? 2 * code : 0};
    l.colMaxLength = rules.doctorColumnLengths;
    l.colInputType = {0, 1, 0, 2, 2, 2, 1, 0};
    // Doctor's Name is locked because it follows from the code; a hidden Date Performed is locked
    // too, so that nothing is typed into a column of width 0.
    l.colLocked = {false, false, true, false, false, false, false, !isAllowShowPerformedDate};
    l.rowCaptions = rules.doctorRowCaptions;
    return l;
}

DoctorPlacement::DoctorPlacement(const PlacementTable &table, const EntryRules &rules) : table_(table), rules_(rules)
{
}

const std::vector<int> &DoctorPlacement::rowsOfRole(int role) const
{
    return rowsOf(role, rules_);
}

// The table's lines come first: the line with this tag and this count names the doctor's number
// within the role, counted from 1. A tag without any line goes by its count alone.
int DoctorPlacement::rowOf(const QString &docType, int role, int count) const
{
    const std::vector<int> &rows = rowsOfRole(role);
    // A number outside the role's rows gives 0 instead of reading past the list.
    auto nth = [&rows](int n) { return n >= 1 && n <= static_cast<int>(rows.size()) ? rows[n - 1] : 0; };
    bool listed = false;
    for (const PlacementLine &l : table_.lines) {
        if (docType != l.tag)
            continue;
        listed = true;
        if (l.count == count)
            return nth(l.number);
    }
    // The tag has lines but none for this count: 0 sends next() to the first free row instead of
    // the count's own row.
    if (listed)
        return 0;
    // Physicians beyond lastPhysician all ask for that same row; once it is taken, next() looks
    // for a free one.
    return role == Physician ? nth(std::min(count, table_.lastPhysician)) : nth(count);
}

int DoctorPlacement::next(const QString &docType)
{
    const int role = roleOf(docType, table_, rules_);
    // The count goes up even when the caller then skips the doctor, so the doctors after an
    // unknown one keep the places that their position in the list gives them.
    const int count = counts_[role]++;
    const int row = rowOf(docType, role, count);
    if (row > 0 && !taken_.count(row))
        return row;
    // The search stays within the role: a surgeon without a free surgeon row gets 0, never a
    // physician's row.
    for (int free : rowsOfRole(role))
        if (!taken_.count(free))
            return free;
    return 0;
}

void DoctorPlacement::take(int row)
{
    taken_.insert(row);
}

void fillComputedDoctor(Grid &g, int row, const DoctorComponent &doctor, const ComputedFees &fees, const Stay *stay,
                        const EntryRules &rules)
{
    if (row == g.row)
        g.setText(doctor.DoctorCode);
    g.setTextMatrix(row, doc::Code, doctor.DoctorCode);
    g.setTextMatrix(row, doc::Name, doctor.DoctorName);
    g.setTextMatrix(row, doc::Actual, fmt::formatAmount(fees.actual, kFeeMask));
    // A Medicare amount already in the cell is kept. With an actual fee of 5000 and an insurer's
    // share of 2000, an empty cell becomes 2000.00 and the patient's share 3000.00; a cell that
    // held 1500 stays, and the patient's share is 3500.00. The patient's share must come last, as
    // it is read from the two cells.
    if (fmt::leadingNumber(g.textMatrix(row, doc::Medicare)) == 0)
        g.setTextMatrix(row, doc::Medicare, fmt::formatAmount(fees.insurer, kFeeMask));
    g.setTextMatrix(row, doc::Patient,
                    fmt::formatNumber(fmt::leadingNumber(g.textMatrix(row, doc::Actual)) -
                                          fmt::leadingNumber(g.textMatrix(row, doc::Medicare)),
                                      kFeeMask));
    // The first four physicians' services tell the stay; a fifth's do not.
    const auto &physicians = rules.physicianRows;
    // The min keeps the iterator inside the list when a layout has fewer than four physician rows.
    const auto last = physicians.begin() + std::min<std::ptrdiff_t>(4, std::ssize(physicians));
    if (stay && std::find(physicians.begin(), last, row) != last && g.textMatrix(row, doc::Services).isEmpty()) {
        const QString dates = fmt::formatDate(stay->admitted, QStringLiteral("mm/dd/yyyy")) + u'-' +
                              fmt::formatDate(stay->discharged, QStringLiteral("mm/dd/yyyy"));
        g.setTextMatrix(row, doc::Services,
                        row == physicians.front() ? QStringLiteral("DAILY VISIT ") + dates : dates);
    }
}

void LoadDoctorInfo(db::Database &db, const QString &idNum, Grid &g, DoctorComponent &doctor, const Stay &stay,
                    const EntryRules &rules)
{
    LoadDoctorInfo(db, idNum, g, doctor, rules.updateOrderPlacement, &stay, rules);
}

int LoadDoctorInfo(db::Database &db, const QString &idNum, Grid &g, DoctorComponent &doctor,
                   const PlacementTable &table, const Stay *stay, const EntryRules &rules)
{
    db::Recordset rs = db.call(QStringLiteral("Medic_ListActualDoctor"), {idNum});
    DoctorPlacement placement(table, rules);
    // Counts the doctors listed, those left out of the grid included, so a result above 0 does not
    // mean that a row was filled.
    int listed = 0;
    for (; !rs.eof(); rs.moveNext(), ++listed) {
        const int row = placement.next(rs.text(QStringLiteral("DocType")));
        // LoadDoctor also sets the component that fillComputedDoctor reads. A doctor skipped here
        // does not take the row, which stays free for a later one.
        if (!doctor.LoadDoctor(rs.text(QStringLiteral("DoctorID"))) || row == 0)
            continue;
        fillComputedDoctor(g, row, doctor, listedFees(rs), stay, rules);
        placement.take(row);
    }
    return listed;
}

void LoadCardiologistInfo(db::Database &db, const QString &idNum, Grid &g, DoctorComponent &doctor,
                          const EntryRules &rules)
{
    if (rules.cardiologistRows.empty())
        return;
    clsCardiologist saved;
    saved.IdNum = idNum;
    // Once the claim has saved cardiologists the computation is not read at all, even if it lists
    // others.
    if (saved.LoadCardioInfo(db)) {
        // Four rows: a fifth cardiologist is not shown.
        const int shown = std::min(saved.count(), static_cast<int>(rules.cardiologistRows.size()));
        for (int i = 1; i <= shown; ++i) {
            const int row = rules.cardiologistRows[static_cast<size_t>(i - 1)];
            // The code is written even when empty, which clears the cell; the row's other cells
            // then keep what they held.
            g.setTextMatrix(row, doc::Code, saved.DocCode(i));
            if (saved.DocCode(i).isEmpty())
                continue;
            g.setTextMatrix(row, doc::Name, saved.DocName(i));
            const struct {
                int col;
                num::Currency fee;
            } fees[] = {{doc::Actual, saved.ActualPF(i)}, {doc::Medicare, saved.MedicarePF(i)},
                        {doc::Patient, saved.PatientPF(i)}};
            // A fee of 0 or less leaves its cell untouched rather than writing 0.00.
            for (const auto &f : fees)
                if (f.fee > num::Currency())
                    g.setTextMatrix(row, f.col, fmt::numberText(f.fee));
            g.setTextMatrix(row, doc::Services, saved.ServicePerformed(i));
            g.setTextMatrix(row, doc::DatePerformed, performedDateText(saved.DatePeformed(i)));
        }
        return;
    }
    // None saved: the cardiologists of the computation, in its order.
    db::Recordset rs = db.call(QStringLiteral("Medic_ListActualDoctor"), {idNum});
    DoctorPlacement placement(rules.updateOrderPlacement, rules);
    for (; !rs.eof(); rs.moveNext()) {
        const QString tag = rs.text(QStringLiteral("DocType"));
        // Other roles are passed over before next() is called, so they neither raise a count nor
        // take a row in this placement.
        if (tag != u"C" && tag != u"C2" && tag != u"C3" && tag != u"C4")
            continue;
        const int row = placement.next(tag);
        if (!doctor.LoadDoctor(rs.text(QStringLiteral("DoctorID"))) || row == 0)
            continue;
        // No stay is given, so the services cell is left as it is.
        fillComputedDoctor(g, row, doctor, listedFees(rs), nullptr, rules);
        placement.take(row);
    }
}

void SavePhysician(db::Database &db, const QString &admissionNo, const Grid &g, const EntryRules &rules)
{
    // Uses physicianSlotRows and not physicianRows, because the first two physicians are saved
    // with the claim record.
    saveSlots(db, QStringLiteral("Medicare..Medic_SavePhysicianInfo"), admissionNo, g, rules.physicianSlotRows, rules);
}

void SaveCardiologist(db::Database &db, const QString &admissionNo, const Grid &g, const EntryRules &rules)
{
    saveSlots(db, QStringLiteral("Medicare..Medic_SaveCardiologistInfo"), admissionNo, g, rules.cardiologistSlotRows,
              rules);
}

} // namespace cd::entry
