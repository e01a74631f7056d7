#pragma once
// The claims a transmittal window lists, as its list read them. A command on
// the list (the generation and the tentative transmittal of the Transmittal
// Report window, the batch window's allocation and letter) acts only on
// claims still as listed: in their turns it reads them again, and refuses,
// or leaves out, each that another workstation took off the list, sent,
// numbered, took out of its transmittal, staged again or computed again
// since, telling the clerk which and why.
//
// A window reads its list, then its claims here: a claim taken off in
// between reads as off the list already, and is refused as such.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace cd::transmittal {

// The sending's columns of a claim's header, of both kinds: its
// registration, number, index number and case-rate type.
const QStringList &sendingColumns();

// What a list's claims are read for, beside their sending.
struct ListedParts {
    bool refiled = false;     // the kind listed: a claim is on the list while staged or registered of it
    bool staging = false;     // its staging row (the staging lists)
    bool computation = false; // its computation's saves
};

// How a claim reads now against its list, the first that holds.
enum class Departure {
    NotListed,   // the list never showed it
    TakenOff,    // neither staged nor registered of the kind any more
    Computation, // computed again
    Sending,     // sent, numbered, registered otherwise or taken out of its batch
    Staging,     // staged again
    Added,       // on the list now, not when it was shown
};

struct Departed {
    QString idNum;
    Departure how;
    bool operator==(const Departed &) const = default;
};

// The claims of a list's rows: the keys in that column, blanks aside.
std::vector<QString> claimsIn(const db::Recordset &rows, int column);

// The list read again: the claims it holds now.
using Relist = std::function<std::vector<QString>(db::Database &db)>;

class ListedClaims {
public:
    ListedClaims() = default;
    // The claims a list shows, read just after the list. With `relist`, a
    // claim the list holds when a command comes that it did not show
    // departs too (Added).
    static ListedClaims read(db::Database &db, const std::vector<QString> &claims, const ListedParts &parts,
                             Relist relist = {});
    // Each of `claims` that reads otherwise now than listed, in their order,
    // read in their turns, which the unit holds; then each claim added to
    // the list since.
    std::vector<Departed> departures(db::Database &db, const std::vector<QString> &claims) const;
    // Throws RecordChanged in the words of `refusal` (its %1: the
    // departures in words) where any of `claims` departed from the list.
    void ensureAsListed(db::Database &db, const std::vector<QString> &claims, const QString &refusal) const;
    // The listed claims read again: inside a command's unit, after its own
    // writes, what the list is measured against once the unit is committed.
    ListedClaims readAgain(db::Database &db) const;
    bool isEmpty() const { return states_.empty(); }

private:
    struct State {
        QStringList sending;
        bool registered = false;
        QStringList staging; // its staging rows, none when not staged
        QString computation;
    };
    static std::map<QString, State> readStates(db::Database &db, const std::vector<QString> &claims,
                                               const ListedParts &parts);
    ListedParts parts_;
    Relist relist_;
    std::map<QString, State> states_;
};

// The departures in words: "claim 1002 was taken off the list; the
// transmittal of claim 1003 was changed".
QString departuresText(const std::vector<Departed> &departed);

} // namespace cd::transmittal
