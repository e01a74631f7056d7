#pragma once
// The claim XML files for the insurer's eClaims system: the file of a
// transmittal and the single-patient file. Both are written line by line as
// bytes, exactly as the insurer's format has them: UTF-8 without a
// byte-order mark, CR LF after every line, no indentation, one tag per line,
// values in apostrophes, each element's attributes in their fixed order with
// its own ending (">", "/>" or " />"), and three attributes of CF1 with a
// blank on each side of "=". No XML library writes them, since none keeps
// these quotes, blanks and endings.
//
// Every value comes from the server procedures MedicRep_PatientXML (the
// claims, one row each) and MedicRep_PatientXML_Multiple (a claim's lists by
// code) as they return it; the writer computes only the name suffixes and,
// in the transmittal's file, the two amounts left after the benefit. Values
// are escaped for an attribute in apostrophes: "&", "<" and "'" become
// "&amp;", "&lt;" and "&apos;", and a line break or tab a character
// reference ("&#13;", "&#10;", "&#9;"), so that a value keeps its one line
// and reads back whole. A character that XML cannot carry stops the writing.
#include "platform/db/Database.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace cd::transmittal {

// A claim XML file that could not be written; the message says why.
class ClaimXmlError : public std::runtime_error {
public:
    explicit ClaimXmlError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

namespace xml {

// The insurer's web address, named in every claim block's document line.
inline constexpr char kInsurerAddress[] = "https://www.philhealth.gov.ph";

// A value as it stands between the apostrophes of an attribute. Throws
// ClaimXmlError, naming the claim and the attribute, for a character that
// XML 1.0 cannot carry.
QString attributeText(const QString &value, const QString &claim, const QString &attribute);

// The first number less the other two, as plain decimal text: a minus sign
// when negative, a point, no separators, no trailing zeros ("400", "500.5").
// Empty when one of them is NULL or no number.
QString differenceText(const QVariant &from, const QVariant &less1, const QVariant &less2);

// The suffix of a person's names: split off the first name, else off the
// last name (modUtils::SplitNameSuffix); the names themselves are written
// unchanged.
QString nameSuffix(const QVariant &firstName, const QVariant &lastName);

// Where the writer reads its rows: a procedure called by name with its
// arguments. The program's are the server procedures (procedureRows).
using RowSource = std::function<db::Recordset(const QString &procedure, const db::Params &args)>;
RowSource procedureRows(db::Database &db);

// The transmittal's file: the declaration, "<data>", one claim block per
// claim of the transmittal (number: the file number, written in every
// block), "</data>". 1 + 5 x N procedure calls for N claims.
void writeTransmittalDocument(const RowSource &rows, QIODevice &out, const QString &transmittalNum,
                              const QString &fileNumber);
// Its two steps: the transmittal's claims, one row each, in key order; and
// the file of those claims, read before its number is drawn.
db::Recordset transmittalClaims(const RowSource &rows, const QString &transmittalNum);
void writeTransmittalClaims(const RowSource &rows, QIODevice &out, db::Recordset claims, const QString &fileNumber);

// The single-patient file of a claim: "<data>", its claim block, "</data>".
// 1 + 7 x N procedure calls.
void writePatientDocument(const RowSource &rows, QIODevice &out, const QString &idNum);

} // namespace xml
} // namespace cd::transmittal
