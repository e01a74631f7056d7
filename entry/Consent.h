#pragma once
// The patient's consent to access the patient's records (the last tab of
// the entry window), kept on the claim header.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace cd::db {
class Database;
}

namespace cd::entry {

struct ConsentFields {
    QDateTime dtpConsentDateSigned;
    int OptConsentSB = -1;         // 0 "Patient", 1 "Representative"
    QString txtConsentARName;
    int optThumbMark = -1;         // 0 "Member/Patient", 1 "Representative", 2 "N/A"
    int optResonForSigning = -1;   // 0 "Patient is Incapacitated", 1 "Others", 2 "N/A"
    QString txtReasonforSigning;
    bool txtReasonforSigningEnabled = false;
    int optRepresentativeRel = -1; // 0 "Spouse", 1 "Child", 2 "Parent", 3 "Sibling", 4 "Others", 5 "N/A"
    QString txtRelationshipDescription;
    bool txtRelationshipDescriptionEnabled = false;
    bool operator==(const ConsentFields &) const = default;
};

// The codes the options store: relationship "S", "C", "P", "I", "O";
// reason "I", "O"; thumbmark "P", "R"; signed by "P", "R"; "" for none
// (and for "N/A").
QString representativeRelCode(const ConsentFields &c);
QString reasonCode(const ConsentFields &c);
QString thumbmarkCode(const ConsentFields &c);
QString signedByCode(const ConsentFields &c);

// Fills the tab from the claim: the date (today before the read, the server's
// now when none was saved), the options by their codes (an empty code
// selects "N/A"; a code of no option leaves its group), the "Others"
// descriptions with their boxes enabled, the representative's name. A claim
// without a header leaves the tab but the date. A failure reaches the caller
// as an EntryError with the database's text; what was set stays.
void LoadConsentInfo(db::Database &db, const QString &idNum, ConsentFields &c, const QDateTime &today);

// Writes the tab into the claim header; both descriptions and the name go
// whatever options are chosen. A failure is an EntryError with the
// database's text, which stops the save it belongs to.
void SaveConsentInfo(db::Database &db, const QString &idNum, const ConsentFields &c);
// The header's columns it writes, in that order.
const QStringList &consentColumns();

} // namespace cd::entry
