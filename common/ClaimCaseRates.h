#pragma once
// What a claim's case rates and their shares may be when a window writes
// them. The computation works out the insurer's shares of its case rates
// and stores both together, in every row that holds them; so once a
// computation is saved its case rates are changed there alone. Before any
// computation the entry window chooses them (the claim form's codes). The
// saves of both windows ask here, inside the claim's turn
// (common/SaveTurns.h), so that the rule is read once.
#include <QString>
#include <array>
#include <optional>

namespace cd {

namespace db {
class Database;
}

// A claim's case rates as stored: the computation's packages and codes
// where one was saved, else the claim form's codes alone.
struct StoredCaseRates {
    bool computed = false;
    std::array<QString, 2> packages;
    std::array<QString, 2> codes;
    bool operator==(const StoredCaseRates &) const = default;

    // Whether case rate k is this package (and, where compared, this code,
    // letter case and blanks aside).
    bool holds(int k, const QString &package, const QString &code, bool compareCode) const;
};

StoredCaseRates storedCaseRates(db::Database &db, const QString &idNum);

// The entry window's refusal of a case rate other than the one a saved
// computation holds: its shares are the computation's to work out.
QString caseRateOfAComputedClaim();

// The computation window's: case rates stored since the window noted
// `known` (by the entry window before any computation) refuse its save,
// naming the claim form's last save.
std::optional<QString> caseRatesStoredSince(db::Database &db, const StoredCaseRates &known, const QString &idNum);

} // namespace cd
