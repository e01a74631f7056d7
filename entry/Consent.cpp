/*
 * Moves a claim's consent details between ConsentFields and its row in Medicare.tbMedPatient.
 * Loading turns one-letter codes into option indexes and saving turns them back, both by the
 * letter's position in a short string such as "SCPIO", so the string for a group must be the same
 * in both directions. A DbError from either direction reaches the caller as an EntryError with the
 * same message.
 */
#include "entry/Consent.h"

#include "entry/EntryError.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace cd::entry {

namespace {

QString codeOf(int option, const char *codes)
{
    // An index outside the string, such as -1 or one past the last letter, gives a null string;
    // with "SCPIO", 2 gives "P" and 5 gives none.
    return option >= 0 && option < static_cast<int>(qstrlen(codes)) ? QString(QLatin1Char(codes[option])) : QString();
}

// The option of a code; -2 for a code of no option (the group stays).
int optionOf(const QString &code, const char *codes, int none)
{
    if (code.isEmpty())
        return none;
    // Only a single character can match, so a longer code ends as -2 even if it begins with a
    // known letter.
    const int at = code.size() == 1 ? static_cast<int>(QLatin1String(codes).indexOf(code.at(0))) : -1;
    return at >= 0 ? at : -2;
}

void select(int &group, int option)
{
    if (option != -2)
        group = option;
}

} // namespace

QString representativeRelCode(const ConsentFields &c) { return codeOf(c.optRepresentativeRel, "SCPIO"); }
QString reasonCode(const ConsentFields &c) { return codeOf(c.optResonForSigning, "IO"); }
QString thumbmarkCode(const ConsentFields &c) { return codeOf(c.optThumbMark, "PR"); }
QString signedByCode(const ConsentFields &c) { return codeOf(c.OptConsentSB, "PR"); }

void LoadConsentInfo(db::Database &db, const QString &idNum, ConsentFields &c, const QDateTime &today)
{
    // Set before the query, so this date stands when the claim has no row.
    c.dtpConsentDateSigned = today;
    try {
        const db::Recordset rs = db.query(
            QStringLiteral("SELECT AprDateSigned, AprRelCode, AprRelDesc, AprReasonCode, AprReasonDesc, "
                           "AprThumbmarkedBy, APRSignedBy, APRAuthRep FROM Medicare.tbMedPatient WHERE IDNum = ?"),
            {idNum.trimmed()});
        if (rs.isEmpty())
            return;
        c.dtpConsentDateSigned = rs.isNull(QStringLiteral("AprDateSigned"))
                                     ? db.serverNow()
                                     : rs.dateTime(QStringLiteral("AprDateSigned"));
        // An empty code selects 5, one past the last letter, which representativeRelCode turns
        // back into no code.
        const int rel = optionOf(rs.text(QStringLiteral("AprRelCode")), "SCPIO", 5);
        select(c.optRepresentativeRel, rel);
        // Index 4 is "O", the one relationship whose description is read; for others the text and
        // its enabled flag stay as the caller passed them.
        if (rel == 4) {
            c.txtRelationshipDescriptionEnabled = true;
            c.txtRelationshipDescription = rs.text(QStringLiteral("AprRelDesc"));
        }
        const int reason = optionOf(rs.text(QStringLiteral("AprReasonCode")), "IO", 2);
        select(c.optResonForSigning, reason);
        if (reason == 1) {
            c.txtReasonforSigningEnabled = true;
            c.txtReasonforSigning = rs.text(QStringLiteral("AprReasonDesc"));
        }
        select(c.optThumbMark, optionOf(rs.text(QStringLiteral("AprThumbmarkedBy")), "PR", 2));
        // Passing -2 as the option for an empty code leaves this group unchanged, unlike the
        // groups above.
        select(c.OptConsentSB, optionOf(rs.text(QStringLiteral("APRSignedBy")), "PR", -2));
        c.txtConsentARName = rs.text(QStringLiteral("APRAuthRep"));
    } catch (const db::DbError &e) {
        throw EntryError(e.message());
    }
}

// The order here must match the values bound in SaveConsentInfo, which pairs them by position.
const QStringList &consentColumns()
{
    static const QStringList columns = {QStringLiteral("AprDateSigned"),    QStringLiteral("AprRelCode"),
                                        QStringLiteral("AprRelDesc"),       QStringLiteral("AprReasonCode"),
                                        QStringLiteral("AprReasonDesc"),    QStringLiteral("AprThumbmarkedBy"),
                                        QStringLiteral("APRSignedBy"),      QStringLiteral("APRAuthRep")};
    return columns;
}

void SaveConsentInfo(db::Database &db, const QString &idNum, const ConsentFields &c)
{
    try {
        // The join puts " = ?, " between names and the template adds the last " = ?", so eight
        // columns take eight values and the trimmed key comes ninth.
        db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?")
                       .arg(consentColumns().join(QStringLiteral(" = ?, "))),
                   {c.dtpConsentDateSigned, representativeRelCode(c), c.txtRelationshipDescription, reasonCode(c),
                    c.txtReasonforSigning, thumbmarkCode(c), signedByCode(c), c.txtConsentARName, idNum.trimmed()});
    } catch (const db::DbError &e) {
        throw EntryError(e.message());
    }
}

} // namespace cd::entry
