#pragma once
// The rules of the case-rate lookup: which case rates it lists, how it
// searches them, how it reads the repetition count, and what Select writes
// into the computation window that opened it.
//
// A case rate is listed once per code that points to it (its ICD codes and
// its RVS codes), only while its package is active and an All Case Rates
// package. Every list has six columns: PackageID, Code, Package, Hospital,
// PF, canMultiple. As a first case rate the hospital share is the package
// amount less its professional fee and the fee is the package's PF; as a
// second case rate (packages allowed as one only) both are percentages of
// the package amount, or of its hospital amount (MedRoomBoard) and its PF
// when the percentage is 100.
#include "coding/CaseRateTarget.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>

namespace cd::coding {

// "1": the first case rate; any other text the second.
inline bool isFirstCaseRate(const QString &strCase)
{
    return strCase == QLatin1String("1");
}

// What a search matches the typed text against: the ICD or RVS description
// ("Desc"), the ICD code, the RVS code, or the package name ("CT").
enum class SearchKind { Desc, ICD, RVS, CT };

// A statement with its bound values.
struct LookupStatement {
    QString sql;
    db::Params params;
};

// The opening list: at most 100 rows, ICD and RVS rows together.
db::Recordset caseRateList(db::Database &db, const QString &strCase);
LookupStatement caseRateListStatement(db::Database &db, const QString &strCase);
// Every row whose field begins with the text (letter case aside); an empty
// text matches every row of that kind. In an RVS code search the Package
// column is the package name; in a package-name search the Code column is
// empty.
db::Recordset searchCaseRates(db::Database &db, const QString &strCase, SearchKind kind, const QString &text);
LookupStatement caseRateSearchStatement(db::Database &db, const QString &strCase, SearchKind kind, const QString &text);

// The repetition count typed in the box: "1" when empty, else its leading
// number rounded to a whole number, a half to the even neighbour. Nothing
// when it is below 1 or beyond what a multiplier holds (32767).
std::optional<qint16> repetitionCount(const QString &typed);

// A row of the list, its cells as text.
struct CaseRatePick {
    QString packageId;
    QString code;
    QString package;
    QString pf;
};

enum class SelectOutcome {
    Nothing, // the empty row of an empty list: the lookup stays as it is
    Refused, // a message says why; nothing was written, the lookup stays open
    Done,    // the lookup closes
};

struct SelectResult {
    SelectOutcome outcome = SelectOutcome::Nothing;
    QString message;    // with Refused
    QString icdRvsCode; // with Done: the code handed back to the caller
};

inline constexpr char kAlreadyFirstCaseRate[] = "Already pick as first Case Rate!";
inline constexpr char kBadRepetition[] = "The number of repetition must be a whole number from 1 to 32767.";

// Select: writes the pick into the target (when the lookup was opened by an
// in-patient or out-patient computation window) in the window's order: the
// multiplier, the caption, the package, then the fee and the fee total
// (the sum of both case rates' fees). A second case rate that is the first
// one (by its name or its package) is refused.
SelectResult selectCaseRate(CaseRateTarget *target, const QString &strCase, const QString &strPatType,
                            const CaseRatePick &pick, const QString &repetitionTyped);

} // namespace cd::coding
