#pragma once
// The letter that explains an underpayment of one claim (frmReason), without
// a screen: the claim's paid status as the window shows it, the letter
// formats (templates) and the claim's saved letter. A letter is kept whole,
// as the editor's content in HTML, in both tables.
#include "common/RecordMark.h"
#include "followup/PaymentRules.h"
#include "platform/db/Database.h"

#include <QString>
#include <optional>
#include <vector>

namespace cd::followup::letter {

// The amounts and status: the hospital claim and the payments as amount
// labels, the balance (what is left, or the refund of an over paid claim as
// a positive amount), and whether the letter may be printed: never for a
// claim that is fully paid with a claim above nothing, nor for a claim that
// was not found.
struct LetterView {
    PaidStatus status = PaidStatus::Under;
    QString claim;
    QString payments;
    QString balanceCaption;
    QString balance;
    bool printAllowed = false;
};
LetterView letterView(Currency hospitalClaim, Currency payments);

// A format of the letter: its code, description and content.
struct Format {
    QString code;
    QString description;
    QString document;
};
std::vector<Format> formats(db::Database &db);
// The item of the format box: "code - Description".
inline const QString kItemSeparator = QStringLiteral(" - ");
QString formatItem(const Format &format);
// The code the format box's text names, whole: an item's text before its
// " - ", or the text typed, blanks around it aside ("12 - Benefit used up"
// is format 12, never format 1).
QString formatCode(const QString &boxText);
// A format is read and written by its code whole, blanks around it aside on
// both sides; a code stored twice (one of them padded) names no one format.
// The content of the format of that code; nothing when there is none.
std::optional<QString> formatDocument(db::Database &db, const QString &code);
// The format of that code as the window is about to read it (a record of
// the hospital's, not of the claim): noted before it shows.
RecordMark noteFormat(db::Database &db, const QString &code);
// Writes the content over the format of that code; nothing is written where
// no format has that code, or where it is stored more than once. A format
// saved since `mark` was noted is refused (RecordChanged), and nothing is
// written; once saved, `mark` holds the format as written.
enum class FormatSaved { Saved, NoFormat, StoredTwice };
FormatSaved saveFormat(db::Database &db, RecordMark &mark, const QString &code, const QString &document);
// What the window says of a format not saved.
QString formatNotSaved(FormatSaved outcome, const QString &code);

// The claim's saved letter; nothing when it has none.
std::optional<QString> savedLetter(db::Database &db, const QString &idNum);
// The claim's letter as the window is about to read it: noted before it
// shows.
RecordMark noteLetter(db::Database &db, const QString &idNum);
// Saves the claim's letter in place of the one it had. A letter saved since
// `mark` was noted is refused (RecordChanged), and nothing is written; once
// saved, `mark` holds the letter as written.
void saveLetter(db::Database &db, RecordMark &mark, const QString &idNum, const QString &document,
                const QString &userCode);

} // namespace cd::followup::letter
