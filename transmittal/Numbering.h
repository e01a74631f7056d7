#pragma once
// Transmittal numbers: the schemes of the sites, the draw from the one-row
// counter Medicare.tbMedIndexNumber, and the index number of a transmittal.
//
// A draw reads and advances its counter inside the generation's transaction,
// the counter row locked from the read on: no two generations, on any
// number of workstations, draw the same number, and a generation that rolls
// back gives its number back (the next draw hands it out again).
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "transmittal/Codes.h"

#include <QString>

namespace cd::transmittal {

enum class Scheme {
    Typed,        // QJ, TXAV: the clerk types the number
    YearSequence, // ZUNTA: year, hyphen, running sequence (2024-16)
    FourCounters, // "KLUV-Revised": by refiled and fee for service or case rate
    Common,       // every other site: the transmittal or the refiled counter
};
Scheme schemeOf(const QString &site);

// A number that cannot be drawn (no counter row, a counter that is empty or
// no number, no transmittal type at "KLUV-Revised").
class NumberingError : public db::DbError {
public:
    using db::DbError::DbError;
};

// The counter column a draw reads and advances; empty at "KLUV-Revised"
// without a transmittal type, and for the typed scheme.
QString counterColumn(const Choices &c);

// The counter's text advanced: its whole part plus one, as a plain number
// ("00123" gives "124"). Throws NumberingError for a text that is no number.
QString advanced(const QString &counter);

// Draws the next number by the site's scheme (not the typed one) and
// advances the counter. Must run inside a transaction; throws
// NumberingError. ZUNTA's year is the year of the server's date now; a new
// year is stored and the sequence runs on.
QString drawNumber(db::Database &db, const Choices &c);

// The index number of a transmittal: the one already stamped on its first
// claim, else the server's next one for the transmittal date, counted in
// the counter row's turn inside the generation's transaction, so that two
// generations of one day never count the same number.
QString LoadIndexNumber(db::Database &db, const QString &idNum);
QString NextIndexNumber(db::Database &db, const QDate &transDate);

} // namespace cd::transmittal
