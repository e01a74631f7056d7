// The procedures that the Claim Form 2 entry window calls besides the claim
// data's: the member's details and sex, and the quality objective's steps.
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Procedures.h"
#include "platform/db/Upsert.h"

// The member of a member number (as given, trimmed): names, address, birth
// date, employer number and sex ("F" or "M"). No row for an unknown member.
CLAIMSDESK_READING_PROCEDURE(Medic_MemberInfo)
{
    return call.db.query(QStringLiteral("SELECT LastName, FirstName, MiddleName, HouseStreet, Barangay, ZipCode, "
                                        "Province, BirthDate, EmployerNum AS EmployerNumber, MemberSex "
                                        "FROM Medicare.tbMedMember WHERE MemberNumber = ?"),
                         {call.text(0).trimmed()});
}

// Stores the member's sex. A member number the table does not hold changes
// nothing: the claim record's save writes the member first.
CLAIMSDESK_PROCEDURE(Medic_UpdateMemberSex)
{
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedMember SET MemberSex = ? WHERE MemberNumber = ?"),
                    {call.text(1).trimmed(), call.text(0).trimmed()});
    return {};
}

// Records a step of a claim's quality objective, the hospital's measure of
// how long a claim takes from Claim Form 1 to Claim Form 2: step "1" Claim
// Form 1 saved, "2" computation saved, "3" Claim Form 2 entered. Each step
// keeps when it was last done and by whom (the user's name and code); a
// member number given is kept as the claim's. Arguments: claim key, user
// name, step, member number, user code.
CLAIMSDESK_PROCEDURE(sp_Medic_UpdateQualityObjective)
{
    using namespace cd;
    const QString key = call.text(0).trimmed();
    const QString step = call.text(2).trimmed();
    if (step != u"1" && step != u"2" && step != u"3")
        throw db::DbError(QStringLiteral("The quality objective has no step '%1'.").arg(step));
    if (key.isEmpty())
        throw db::DbError(QStringLiteral("The quality objective of a step needs its claim."));
    db::Database &db = call.db;
    db::upsert(db, QStringLiteral("Medicare.tbQualityObjective"), {QStringLiteral("IDNum")}, {key});
    // The step's columns are named by the step checked above, never by the text given.
    const QString prefix = QStringLiteral("Step") + step;
    db.execute(QStringLiteral("UPDATE Medicare.tbQualityObjective SET %1Date = %2, %1UserName = ?, %1UserID = ? "
                              "WHERE IDNum = ?")
                   .arg(prefix, db.sql().now()),
               {call.text(1), call.text(4), key});
    const QString member = call.text(3).trimmed();
    if (!member.isEmpty())
        db.execute(QStringLiteral("UPDATE Medicare.tbQualityObjective SET MemberNumber = ? WHERE IDNum = ?"),
                   {member, key});
    return {};
}

// The members for the member list: those whose number or last name begins
// with the search text (any letter case; every member for an empty one),
// of the membership type given (its position in the type list) or of any
// type when none is given. Columns: the member's name, then the number.
CLAIMSDESK_READING_PROCEDURE(Medic_ListMembers)
{
    using namespace cd;
    db::Database &db = call.db;
    const QString search = call.text(0).trimmed();
    const QString type = call.text(1).trimmed();
    QString sql = QStringLiteral("SELECT RTRIM(COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                                 "COALESCE(MiddleName, '')) AS Member, MemberNumber FROM Medicare.tbMedMember "
                                 "WHERE (");
    db::Params params;
    sql += db::nameBeginsWith(db.sql(), QStringLiteral("MemberNumber"), search, params);
    sql += QStringLiteral(" OR ") + db::nameBeginsWith(db.sql(), QStringLiteral("LastName"), search, params) + u')';
    if (!type.isEmpty()) {
        sql += QStringLiteral(" AND MemberType = ?");
        params.push_back(type);
    }
    return db.query(sql + QStringLiteral(" ORDER BY LastName, FirstName, MemberNumber"), params);
}

// The description of an ICD-10 code (blanks around it and letter case
// aside) from the hospital's ICD codes; no row for a code it does not hold.
CLAIMSDESK_READING_PROCEDURE(Medic_GetICDDescription)
{
    return call.db.query(QStringLiteral("SELECT Description FROM Medicare.tbMed_MedicalCaseRates "
                                        "WHERE UPPER(ICDCode) = UPPER(?) ORDER BY PackageID") +
                             call.db.sql().limit(1),
                         {call.text(0).trimmed()});
}

// The claim's "Already Filed" flag (1 filed, anything else not), on its
// saved header; a claim not saved yet has none to hold it, and the save
// writes the flag shown.
CLAIMSDESK_PROCEDURE(Medic_UpdatePatientFiledStatus)
{
    call.db.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isFiled = ? WHERE IDNum = ?"),
                    {call.integer(1) == 1, call.text(0).trimmed()});
    return {};
}
