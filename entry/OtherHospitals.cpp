#include "entry/OtherHospitals.h"

#include "common/RecordMark.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/fmt/Format.h"
#include "platform/fmt/TypedDate.h"
#include "platform/num/Centavos.h"
#include "platform/prompt/Prompt.h"
#include "platform/fmt/KeyRules.h"

#include <QChar>

#include <algorithm>

namespace cd::entry {

namespace otherhospital {

GridLayout layout()
{
    GridLayout l;
    l.rows = 2;
    l.cols = kCols;
    l.formatString = QStringLiteral("|^Confinement Period |^Hospital Name |^Room and Board|^Drugs and Medicine "
                                    "|^Xray/Labs/Others |^O.R. Fee |^Physician Fee |^Surgeon Fee |^Anes Fee");
    l.colWidths = {300, 2500, 3500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 0, 0};
    for (int c = 0; c < kCols; ++c) {
        l.colInputType.push_back(kind(c));
        l.colLocked.push_back(locked(c));
    }
    return l;
}

QString columnCaption(int col)
{
    return layout().formatString.split(u'|').value(col).remove(0, 1).trimmed();
}

bool locked(int col)
{
    return col <= 0 || col >= kMember;
}

int kind(int col)
{
    if (col == kPeriod || col == kHospital)
        return 1;
    if (col >= kFirstAmount && col <= kLastAmount)
        return 2;
    return 0;
}

int typedKey(int col, int keyAscii)
{
    switch (kind(col)) {
    case 1: {
        const QChar c(keyAscii);
        return keyAscii > 0 && c.isLower() ? c.toUpper().unicode() : keyAscii;
    }
    case 2:
        return keyAscii >= 32 && !QStringLiteral("1234567890.").contains(QChar(keyAscii)) ? 0 : keyAscii;
    default:
        return keyAscii;
    }
}

QString periodRefusal(const QString &period, int row)
{
    // The editor's mask gives "mm/dd/yyyy-mm/dd/yyyy", an end not typed as
    // blanks; other text is read trimmed, ten characters from each end.
    const bool masked = period.size() == kEmptyPeriod.size() && period.at(10) == u'-';
    const QString p = masked ? period : period.trimmed();
    const QString cell = QStringLiteral("the confinement period in row %1").arg(row);
    std::optional<QDateTime> ends[2];
    const QString parts[2] = {p.left(10), p.right(10)};
    const QString names[2] = {QStringLiteral("The start of ") + cell, QStringLiteral("The end of ") + cell};
    for (int i = 0; i < 2; ++i) {
        const fmt::TypedDay day = fmt::requiredDay(parts[i], names[i]);
        if (day.refused())
            return day.refusal;
        ends[i] = day.day;
    }
    if (ends[0]->date() > ends[1]->date())
        return QStringLiteral("The confinement period in row %1 ends before it begins: %2.").arg(row).arg(p.trimmed());
    return {};
}

QString changedElsewhere(const QString &memberNumber)
{
    return QStringLiteral("The confinements of member %1 in other hospitals were changed in another window or at "
                          "another workstation after you opened them. Reopen the claim to see the changes; nothing "
                          "was saved.")
        .arg(memberNumber.trimmed());
}

QString lookedUpFirst(const QString &memberNumber, bool stored)
{
    if (!stored)
        return QStringLiteral("PhilHealth number %1 was typed without its look-up and names no member on file: it is "
                              "a new member's, with no confinements in other hospitals stored. The form lists only "
                              "the rows typed and not saved; nothing was deleted.")
            .arg(memberNumber.trimmed());
    return QStringLiteral("PhilHealth number %1 was typed without its look-up. The form now shows that member and his "
                          "confinements in other hospitals as they are stored. Choose the row to delete again; "
                          "nothing was deleted.")
        .arg(memberNumber.trimmed());
}

QString deletionHeld(const QString &memberNumber)
{
    return QStringLiteral("The confinements of member %1 in other hospitals could not be deleted while another "
                          "workstation is saving. Try again in a moment; nothing was deleted.")
        .arg(memberNumber.trimmed());
}

} // namespace otherhospital

using namespace otherhospital;

namespace {

const QString kColumns = QStringLiteral("MemberNumber, OrderNum, ConfinementPeriod, HospitalName, RoomAndBoard, Drugs, "
                                        "Others, ORFee, PhysicianFee, SurgeonFee, AnesFee");
// Rows stored without an order (older records) come after the ordered
// ones, on both engines, among themselves by what they hold: the list and
// the save that gives them their orders read them alike.
const QString kListOrder = QStringLiteral("CASE WHEN OrderNum IS NULL THEN 1 ELSE 0 END, OrderNum, ConfinementPeriod, "
                                          "HospitalName, RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, "
                                          "AnesFee");

} // namespace

OtherHospitalGrid::OtherHospitalGrid() : grid(2, kCols) {}

void OtherHospitalGrid::load(db::Database &db, const QString &memberNumber)
{
    db::Recordset rs = db.query(
        QStringLiteral("SELECT %1 FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? ORDER BY %2")
            .arg(kColumns, kListOrder),
        {memberNumber});
    member_ = memberNumber.trimmed();
    storedPeriods_.clear();
    grid = Grid(std::max(rs.recordCount(), 1) + 1, kCols);
    grid.row = 1;
    grid.col = 1;
    auto amount = [&rs](const char *column, const QString &none) {
        return rs.isNull(QLatin1String(column)) ? none : fmt::numberText(rs.money(QLatin1String(column)));
    };
    for (int i = 1; !rs.eof(); rs.moveNext(), ++i) {
        grid.setTextMatrix(i, 0, QString::number(i));
        grid.setTextMatrix(i, 1, rs.text(QStringLiteral("ConfinementPeriod")));
        storedPeriods_.insert(rs.text(QStringLiteral("ConfinementPeriod")));
        grid.setTextMatrix(i, 2, rs.text(QStringLiteral("HospitalName")));
        grid.setTextMatrix(i, 3, amount("RoomAndBoard", QString()));
        grid.setTextMatrix(i, 4, amount("Drugs", QString()));
        grid.setTextMatrix(i, 5, amount("Others", QString()));
        grid.setTextMatrix(i, 6, amount("ORFee", QString()));
        grid.setTextMatrix(i, 7, amount("PhysicianFee", QStringLiteral("0")));
        grid.setTextMatrix(i, 8, amount("SurgeonFee", QStringLiteral("0")));
        grid.setTextMatrix(i, 9, amount("AnesFee", QStringLiteral("0")));
        grid.setTextMatrix(i, kMember, rs.text(QStringLiteral("MemberNumber")));
        // None for a row stored without one: no other row's order stands
        // for it (storedOrders).
        grid.setTextMatrix(i, kOrder, rs.text(QStringLiteral("OrderNum")));
    }
}

std::vector<QString> OtherHospitalGrid::storedOrders(db::Database &db) const
{
    std::vector<QString> orders(static_cast<size_t>(grid.rows()));
    std::vector<size_t> unordered;
    for (int r = 1; r < grid.rows(); ++r) {
        orders[static_cast<size_t>(r)] = cell(r, kOrder).trimmed();
        if (orders[static_cast<size_t>(r)].isEmpty() && !cell(r, kMember).trimmed().isEmpty())
            unordered.push_back(static_cast<size_t>(r));
    }
    if (unordered.empty())
        return orders;
    // Read in the list's order: the grid's rows without an order are these,
    // one for one, as the caller's measure of the member's rows holds them.
    const db::Recordset rows = db.query(QStringLiteral("SELECT %1 FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? "
                                                       "AND OrderNum IS NULL ORDER BY %2")
                                            .arg(kColumns, kListOrder),
                                        {member_});
    if (rows.recordCount() != static_cast<int>(unordered.size()))
        throw RecordChanged(changedElsewhere(member_));
    qint64 last = db.scalar(QStringLiteral("SELECT MAX(OrderNum) FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ?"),
                            {member_})
                      .toLongLong();
    // Written again whole, each under the next order after the member's
    // last: no row needs telling apart from another alike in every column.
    db.execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? AND OrderNum IS NULL"),
               {member_});
    for (int i = 0; i < rows.recordCount(); ++i) {
        db::Params values;
        for (int c = 0; c < rows.fieldCount(); ++c)
            values.push_back(rows.valueAt(i, c));
        values[1] = ++last;
        db.execute(QStringLiteral("INSERT INTO Medicare.tbPHICOtherHospital (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(kColumns),
                   values);
        orders[unordered[static_cast<size_t>(i)]] = QString::number(last);
    }
    return orders;
}

void OtherHospitalGrid::keepTyped(const OtherHospitalGrid &before)
{
    // One empty row stands for none stored: the typed rows take its place.
    int next = grid.rows() == 2 && cell(1, kMember).isEmpty() ? 1 : grid.rows();
    for (int r = 1; r < before.grid.rows(); ++r) {
        if (!before.cell(r, kMember).isEmpty() || before.cell(r, kHospital).trimmed().isEmpty())
            continue;
        if (next >= grid.rows())
            grid.setRows(next + 1);
        grid.setTextMatrix(next, 0, QString::number(next));
        for (int c = 1; c < kMember; ++c)
            grid.setTextMatrix(next, c, before.cell(r, c));
        ++next;
    }
}

bool OtherHospitalGrid::currentStored() const
{
    const int r = grid.row;
    return r >= 1 && r < grid.rows() && !cell(r, kMember).trimmed().isEmpty();
}

OtherHospitalGrid::Editor OtherHospitalGrid::editor() const
{
    if (locked(grid.col) || grid.row < 1 || grid.row >= grid.rows())
        return Editor::None;
    return grid.col == kPeriod ? Editor::Period : Editor::Text;
}

QString OtherHospitalGrid::editorText() const
{
    const QString text = grid.text();
    return grid.col == kPeriod && text.isEmpty() ? kEmptyPeriod : text;
}

bool OtherHospitalGrid::enterText(const QString &typed)
{
    const int col = grid.col;
    if (kind(col) == 2) {
        // An amount is read as its keys would have left it, however it came
        // into the editor (no sign, no exponent), by the one reading of a
        // typed amount: shown to the centavo, or refused in words.
        const QString keyed = fmt::typedThrough(fmt::keyRule([col](int key) { return typedKey(col, key); }), typed);
        const num::TypedAmount amount = num::readTypedAmount(
            keyed, {QStringLiteral("%1 of row %2").arg(columnCaption(col)).arg(grid.row)});
        if (!amount) {
            ui::msgBox(amount.refusal, ui::Buttons::OK | ui::Icon::Exclamation, QStringLiteral("MESSAGE"));
            return false;
        }
        grid.setText(fmt::formatAmount(*amount.amount, QStringLiteral("0.00")));
    } else if (col >= kPeriod && col <= kLastAmount) {
        grid.setText(typed);
    }
    MoveToNextCell();
    return true;
}

bool OtherHospitalGrid::enterPeriod(const QString &typed)
{
    if (grid.col != kPeriod) {
        ui::msgBox(kInvalidDateFormat, ui::Icon::Information);
        return false;
    }
    grid.setTextMatrix(grid.row, kPeriod, typed);
    if (const QString refusal = periodRefusal(cell(grid.row, kPeriod), grid.row); !refusal.isEmpty()) {
        ui::msgBox(refusal, ui::Icon::Information);
        return false;
    }
    MoveToNextCell();
    return true;
}

void OtherHospitalGrid::arrow(int keyCode)
{
    constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
    switch (keyCode) {
    case Up:
        if (grid.row > 1)
            --grid.row;
        break;
    case Down:
        if (grid.row < grid.rows() - 1)
            ++grid.row;
        break;
    case Right:
        if (grid.col < grid.cols() - 1)
            ++grid.col;
        break;
    case Left:
        if (grid.col > 1)
            --grid.col;
        break;
    default:
        break;
    }
}

void OtherHospitalGrid::MoveToNextCell()
{
    int next = grid.col;
    bool wrap = false;
    if (!cell(grid.row, kHospital).isEmpty() || grid.col == kPeriod) {
        next = -1;
        for (int c = grid.col + 1; c <= kOrder; ++c)
            if (!locked(c)) {
                next = c;
                break;
            }
        wrap = next < 0;
    }
    if (wrap) {
        next = kPeriod;
        if (CompleteRow(grid.row + 1)) {
            ++grid.row;
        } else {
            addRow();
        }
    }
    grid.col = next;
}

bool OtherHospitalGrid::CompleteRow(int row) const
{
    const int last = grid.rows() - 1;
    if (row == last)
        return true;
    return row >= 1 && row < last && !cell(row, kHospital).isEmpty();
}

bool OtherHospitalGrid::CheckFormatDate(int row) const
{
    return isValidPeriod(cell(row, kPeriod));
}

std::optional<QString> OtherHospitalGrid::refusedPeriod() const
{
    for (int r = 1; r < grid.rows(); ++r) {
        const QString period = cell(r, kPeriod);
        if (cell(r, kHospital).trimmed().isEmpty() || storedPeriods_.contains(period))
            continue;
        if (period == kEmptyPeriod || period.trimmed().isEmpty())
            continue;
        if (QString refusal = periodRefusal(period, r); !refusal.isEmpty())
            return refusal;
    }
    return std::nullopt;
}

void OtherHospitalGrid::addRow()
{
    grid.setRows(grid.rows() + 1);
    grid.row = grid.rows() - 1;
    grid.setTextMatrix(grid.row, 0, QString::number(grid.row));
}

bool OtherHospitalGrid::deleteCurrent(db::Database &db, const QString &memberNumber)
{
    const int r = grid.row;
    if (r < 1 || r >= grid.rows())
        return false;
    std::vector<QString> orders(static_cast<size_t>(grid.rows()));
    for (int i = 1; i < grid.rows(); ++i)
        orders[static_cast<size_t>(i)] = cell(i, kOrder).trimmed();
    bool stored = false;
    qint64 deleted = 0;
    if (currentStored()) {
        const QString member = memberNumber.trimmed();
        db::Transaction deletion(db);
        orders = storedOrders(db);
        deleted = orders[static_cast<size_t>(r)].toLongLong();
        stored = db.execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? AND OrderNum = ?"),
                            {member, deleted}) > 0;
        // The member's later rows move up by their stored order, whatever
        // the grid shows of them: one at a time from the first, so that the
        // key (member, order) is never held twice on the way.
        if (stored) {
            const db::Recordset later =
                db.query(QStringLiteral("SELECT OrderNum FROM Medicare.tbPHICOtherHospital "
                                        "WHERE MemberNumber = ? AND OrderNum > ? ORDER BY OrderNum"),
                         {member, deleted});
            for (const db::Row &row : later.rows())
                db.execute(QStringLiteral("UPDATE Medicare.tbPHICOtherHospital SET OrderNum = OrderNum - 1 "
                                          "WHERE MemberNumber = ? AND OrderNum = ?"),
                           {member, row[0]});
        }
        deletion.commit();
    }
    // The grid keeps every other row as it shows it, the rows typed and the
    // edits not saved yet included; the stored rows after the one deleted
    // carry their orders as they now stand.
    const auto orderAfter = [&](int row) {
        const QString order = orders[static_cast<size_t>(row)];
        if (!stored || order.isEmpty() || order.toLongLong() < deleted)
            return order;
        return QString::number(order.toLongLong() - 1);
    };
    if (grid.rows() < 3) {
        for (int c = 1; c <= kMember; ++c)
            grid.setTextMatrix(r, c, QString());
        // A stored row gone leaves the empty row without its order.
        if (stored)
            grid.setTextMatrix(r, kOrder, QString());
        return stored;
    }
    Grid kept(grid.rows() - 1, kCols);
    for (int from = 0, to = 0; from < grid.rows(); ++from) {
        if (from == r)
            continue;
        for (int c = 0; c < kCols; ++c)
            kept.setTextMatrix(to, c, cell(from, c));
        if (from > 0)
            kept.setTextMatrix(to, kOrder, orderAfter(from));
        ++to;
    }
    for (int i = r; i < kept.rows(); ++i)
        kept.setTextMatrix(i, 0, QString::number(i));
    kept.row = std::min(r, kept.rows() - 1);
    kept.col = grid.col;
    grid = kept;
    return stored;
}

void OtherHospitalGrid::save(db::Database &db, const QString &memberNumber) const
{
    const QString member = memberNumber.trimmed();
    try {
        // The rows the grid lists of another member than the one saved are
        // his new rows.
        std::vector<QString> orders(static_cast<size_t>(grid.rows()));
        if (member == member_)
            orders = storedOrders(db);
        else
            for (int i = 1; i < grid.rows(); ++i)
                orders[static_cast<size_t>(i)] = cell(i, kOrder).trimmed();
        // A new row takes the orders after every one listed: numbered by its
        // place in the grid, it would replace a stored row of that order
        // where the stored orders skip one (1 and 3, as older records may
        // hold).
        qint64 last = 0;
        for (const QString &order : orders)
            last = std::max(last, order.toLongLong());
        for (int i = 1; i < grid.rows(); ++i) {
            if (cell(i, kHospital).trimmed().isEmpty())
                continue;
            const QString stored = orders[static_cast<size_t>(i)];
            const QString order = stored.isEmpty() ? QString::number(++last) : stored;
            db.call(QStringLiteral("Medicare..sp_PHIC_OtherHospital"),
                    {member, cell(i, 1).trimmed(), cell(i, 2).trimmed(), cell(i, 3).trimmed(), cell(i, 4).trimmed(),
                     cell(i, 5).trimmed(), cell(i, 6).trimmed(), order, cell(i, 7).trimmed(), cell(i, 8).trimmed(),
                     cell(i, 9).trimmed()});
        }
    } catch (const db::DuplicateKey &) {
        // A row of the member under this order, saved meanwhile from another
        // claim where the window read none: the key held it once.
        throw RecordChanged(changedElsewhere(member));
    }
}

} // namespace cd::entry
