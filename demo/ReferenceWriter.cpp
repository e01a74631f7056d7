/*
 * Fills the reference tables of the demo database: hospital settings and switches, membership
 * types, case rate packages and their codes, old and new fee schedules, and the build files for
 * revenue centres, rooms, doctors, companies and towns. The data comes from the code tables, the
 * Identity values, literals written here and the doctors of the Hospital passed in. Single rows go
 * through db.execute; lists go through a BulkWriter per table, which is filled, flushed and then
 * asked for its row count. Each step returns the rows it inserted, and writeReference adds them
 * up. Nothing is cleared first, so the tables are expected not to hold these rows yet.
 */
#include "demo/BulkWriter.h"
#include "demo/CodeTables.h"
#include "demo/Names.h"
#include "demo/Values.h"
#include "demo/Writer.h"
#include "platform/components/Encryption.h"

#include <cmath>

namespace cd::demo {

namespace {

using namespace value;

// Writes the one-row settings tables with direct statements and the key/value tables with bulk
// writers. The result counts inserted rows only, so the portal account, which is an update of the
// settings row, adds nothing to it.
int writeSettings(db::Database &db)
{
    // The settings row that start-up loads: a general site (no special
    // rules), three benefit periods, the nearly-elapsed and returned-claims
    // checks on, supervisor approval off until accounts exist.
    const QStringList columns = {
        QStringLiteral("HospitalCode"), QStringLiteral("AccountNum"), QStringLiteral("PCF"), QStringLiteral("region"),
        QStringLiteral("AuthorizedBeds"), QStringLiteral("MSSD"), QStringLiteral("NewBornPackageID"),
        QStringLiteral("DaysToPromptPFExpiry"), QStringLiteral("ActivatePhase1"), QStringLiteral("ActivatePhase1_2"),
        QStringLiteral("ActivatePhase2"), QStringLiteral("isAllowShowReportDescription"),
        QStringLiteral("Administrator"), QStringLiteral("AdminTitle"), QStringLiteral("isAllowCashMeds"),
        QStringLiteral("isAllowOperationDate"), QStringLiteral("isAllowUpdateSlashingCharges"),
        QStringLiteral("isAllowDistributeSlashing"), QStringLiteral("isAllowPrintOutDiagnosis"),
        QStringLiteral("AllowedPrintOutDiagnosis"), QStringLiteral("isAllowTentativeTransmittal"),
        QStringLiteral("isAllowShowElapsedClaims"), QStringLiteral("isAllowShowRTHClaims"),
        QStringLiteral("isAllowMaximize"), QStringLiteral("isAllowPrintPartV"), QStringLiteral("isAllowUpdateDoctorPF"),
        QStringLiteral("isAllowLateSubmission"), QStringLiteral("isAllowTransmittalRefiled"),
        QStringLiteral("SlashingForm"), QStringLiteral("isAllowSlashing"), QStringLiteral("isAllowSignatoryUserAccount"),
        QStringLiteral("isAllowPatientAutomaticCompute"), QStringLiteral("isAllowEntryAutomaticCompute"),
        QStringLiteral("isAllowBuildFileNew"), QStringLiteral("IsAllowIndexNumber"),
        QStringLiteral("isAllowDirectAutomaticCompute"), QStringLiteral("IsAllowDeleteTransmittal"),
        QStringLiteral("IsAllowShowPerformedDate"), QStringLiteral("IsAllowLockedFormsPrinting"),
        QStringLiteral("FormsImplementationDate"), QStringLiteral("ACRFormsImplementationDate"),
        QStringLiteral("IsAllowSeparatePart45"), QStringLiteral("IsAllowEditPatientDays"),
        QStringLiteral("IsAllowPart23Signatory"), QStringLiteral("BenefitsImplementationDate"),
        QStringLiteral("isPart34onEntry"), QStringLiteral("isAllowPBEF"), QStringLiteral("IsPBEFImplementationdate"),
        QStringLiteral("EnablePBEF"), QStringLiteral("isAllowCaseRateTerms"),
        QStringLiteral("AllowCaseRateTermsImplementationDate"), QStringLiteral("isAllowFieldsCF2"),
        QStringLiteral("EnablePFPHICValidCF1"), QStringLiteral("isValidate90daysCaserate"),
        QStringLiteral("isAllowShowAdmittedPHICPx"), QStringLiteral("isAllowShowAdmittedPHICPx_ImplementationDate"),
        QStringLiteral("PBEFTransmittal"), QStringLiteral("PBEFTransmittalImplementationDate"),
        QStringLiteral("AutoComputePFSharing"), QStringLiteral("EnablePrePrintCF2"),
        QStringLiteral("EnablePrompt90DaysCF1"), QStringLiteral("isTransmittalCaseType"),
        QStringLiteral("isallowSplitCaserate"), QStringLiteral("isDistributeWholeCaserate")};
    // Values are matched to columns by position alone, 64 of each. A setting added or removed in
    // one list must change at the same place in the other, or the later values slide into the
    // wrong columns. As a check on the alignment, number(5) is the 20th value and
    // AllowedPrintOutDiagnosis the 20th column; the date one day before the case rates start is
    // the 45th, BenefitsImplementationDate.
    const db::Params values = {
        Identity::hospitalCode(), Identity::accountNum(), decimal(40.0), QStringLiteral("IV-A"), number(100),
        QStringLiteral("MA. LOURDES P. VILLAFLOR, RSW"), QStringLiteral("59"), number(30), flag(false), flag(false),
        flag(false), flag(true), QStringLiteral("JOSE MARI R. VILLANUEVA, MD, MHA"), QStringLiteral("Medical Director"),
        flag(true),                                      // isAllowCashMeds
        flag(false), flag(false), flag(false), flag(true), number(5), // operation date .. allowed diagnoses
        flag(true), flag(true), flag(true),              // tentative transmittal, elapsed, returned claims
        flag(false), flag(true), flag(true), flag(true), flag(true), // maximize .. transmittal refiled
        QStringLiteral("1"), flag(false), flag(false),   // slashing form, slashing, signatory account
        flag(true), flag(true), flag(true), flag(false), flag(true), flag(true), flag(true), flag(false),
        day(newScheduleStart()), day(caseRatesStart()), flag(false), flag(true), flag(false),
        day(caseRatesStart().addDays(-1)),               // benefits: case rates from the day after
        flag(false), flag(false), day(QDate(2015, 7, 1)), flag(false), flag(false), day(QDate(2014, 1, 1)),
        flag(false), flag(true), flag(false), flag(false), day(QDate(2016, 1, 1)), flag(false),
        day(QDate(2015, 7, 1)), flag(false), flag(false), flag(false), flag(false), flag(false), flag(false)};
    // One placeholder for each column, with a comma before all but the first: three columns would
    // give "?,?,?". Taking the count from the column list keeps the two parts of the statement in
    // step, but it does not check the length of the value list.
    QString marks;
    for (int i = 0; i < columns.size(); ++i)
        marks += i ? QStringLiteral(",?") : QStringLiteral("?");
    // Only the column names and placeholders are put into the SQL text; the values are bound. Both
    // parts go through a single arg() call, which fills %1 and %2 in one pass, so text inserted
    // for one is not searched for the other. This insert must come before the portal account
    // update, which has no WHERE clause and needs the row to be there already.
    db.execute(QStringLiteral("INSERT INTO Medicare.tbMedHospital (%1) VALUES (%2)").arg(columns.join(u','), marks),
               values);

    // The hospital's account on the insurer's eClaims portal, its password
    // kept scrambled as the access codes are.
    db.execute(QStringLiteral("UPDATE Medicare.tbMedHospital SET HospitalEmail = ?, eClaimsUserName = ?, eClaimsPassword = ?"),
               {QStringLiteral("philhealth.claims@bayanihan-gh.example"), QStringLiteral("BGH-EC-0412"),
                modEncryption::scrambleAccessCode(QStringLiteral("Bayanihan&2024'"))});

    db.execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName) VALUES (?, ?, ?)"),
               {Identity::company(), Identity::address(), Identity::siteCode()});
    db.execute(QStringLiteral("INSERT INTO Build_File.tbcoBuildFileSetting (isAllowUserVerification) VALUES (?)"),
               {flag(false)});
    // The three single-row inserts above: tbMedHospital, tbHospitalInfo and tbcoBuildFileSetting.
    // A further db.execute insert has to be added to this number by hand, while the bulk writers
    // below report their own counts.
    int rows = 3;

    // Switches: '2' unclaimed-refunds report, '3' departmental receivable,
    // '4' the entry window stores the discharge date and time; module '8'
    // would switch the insurer's top-up off.
    BulkWriter switches(db, QStringLiteral("Medicare.tbMedSwitch"), {QStringLiteral("IDKey"), QStringLiteral("KeyValue")});
    switches.add({QStringLiteral("2"), flag(false)});
    switches.add({QStringLiteral("3"), flag(false)});
    switches.add({QStringLiteral("4"), flag(true)});
    switches.flush();
    BulkWriter modules(db, QStringLiteral("Medicare.tbMed_ModuleSettings"),
                       {QStringLiteral("ModSet_ID"), QStringLiteral("ModSet_Status")});
    modules.add({QStringLiteral("8"), flag(false)});
    modules.flush();
    rows += switches.rows() + modules.rows();

    // The start date is stored as plain text in the Value column, not through day() as the dates
    // of the settings row are, because Field and Value form a general name and value pair.
    BulkWriter nurse(db, QStringLiteral("Station.tbNurseSetup"),
                     {QStringLiteral("Field"), QStringLiteral("Value"), QStringLiteral("Status")});
    nurse.add({QStringLiteral("CF4RequireStart"), QStringLiteral("03/01/2018"), flag(true)});
    nurse.flush();
    return rows + nurse.rows();
}

// Turns one list of membership types into two tables: one row per type in tbmedtype, and two rows
// per type in tbAdmPHICtable, one for the member and one for the dependent. With N types the
// result is 3N plus the two case types.
int writeMembershipTypes(db::Database &db)
{
    BulkWriter types(db, QStringLiteral("Medicare.tbmedtype"),
                     {QStringLiteral("code"), QStringLiteral("Name"), QStringLiteral("Address1"),
                      QStringLiteral("Address2"), QStringLiteral("eClaimsCode")});
    BulkWriter codes(db, QStringLiteral("Medicare.tbAdmPHICtable"),
                     {QStringLiteral("PHICCode"), QStringLiteral("PHICDescription"), QStringLiteral("Member"),
                      QStringLiteral("Sequence"), QStringLiteral("status")});
    // Runs on across the types and is not reset for each one, so the member and dependent rows of
    // a type stay next to each other in Sequence: the first type gets 1 and 2, the second 3 and 4.
    // Changing the order of membershipTypes() therefore changes these numbers.
    int sequence = 0;
    for (const MembershipType &t : membershipTypes()) {
        // The insurer's regional office that receives the type's transmittals.
        types.add({number(t.position), text(t.name), QStringLiteral("PhilHealth Regional Office - NCR"),
                   QStringLiteral("Quezon City, Metro Manila"), text(t.eClaimsCode)});
        // The Member column is what tells the two rows of a type apart besides their code and
        // description: true here, false for the dependent.
        codes.add({text(t.memberCode), QString::fromUtf8(t.description) + QStringLiteral(" - Member"), flag(true),
                   number(++sequence), QStringLiteral("1")});
        codes.add({text(t.dependentCode), QString::fromUtf8(t.description) + QStringLiteral(" - Dependent"),
                   flag(false), number(++sequence), QStringLiteral("1")});
    }
    types.flush();
    codes.flush();

    // The codes '1' and '2' are fixed here and not taken from a table, so the case types used by
    // the packages and the case rate codes have to agree with them.
    BulkWriter caseTypes(db, QStringLiteral("Medicare.tbCaseType"), {QStringLiteral("Code"), QStringLiteral("Name")});
    caseTypes.add({QStringLiteral("1"), QStringLiteral("Medical")});
    caseTypes.add({QStringLiteral("2"), QStringLiteral("Surgical")});
    caseTypes.flush();
    return types.rows() + codes.rows() + caseTypes.rows();
}

// Writes the packages first, then the codes that lead to them, then the relative value scale. The
// three groups are tied together only by the ids and keys in the code tables; nothing here checks
// that a code names a package or a section that exists.
int writePackages(db::Database &db)
{
    BulkWriter packs(db, QStringLiteral("Medicare.tbMedPackage"),
                     {QStringLiteral("PackageID"), QStringLiteral("Package"), QStringLiteral("Type"),
                      QStringLiteral("CaseType"), QStringLiteral("Amount"), QStringLiteral("PF"),
                      QStringLiteral("MedRoomBoard"), QStringLiteral("MedDrugs"), QStringLiteral("MedOthers"),
                      QStringLiteral("MedOR"), QStringLiteral("HCIPercentage"), QStringLiteral("PFPercentage"),
                      QStringLiteral("CaseRatePercentage"), QStringLiteral("canMultiple"), QStringLiteral("isACR"),
                      QStringLiteral("isAllowSecondCR"), QStringLiteral("IsAllowSlashing"), QStringLiteral("isZBenefit"),
                      QStringLiteral("Status")});
    for (const Package &p : packages()) {
        // A second case rate pays half of its hospital and professional
        // parts: the table gives each half as a percentage of the whole
        // rate, which is how the computations price a second case rate
        // (whole numbers for the rates that may be second ones).
        const bool none = p.amount == 0;
        // Gives a part as a percentage of the whole rate, halved and rounded to two decimals. For
        // a rate of 10000 with 3000 professional, 5000.0 * 3000 / 10000 is 1500, which becomes
        // 15.00; the hospital's 7000 becomes 35.00, and together they make the 50 of
        // CaseRatePercentage. The constant is a double so that the division keeps its fraction. It
        // divides by the amount, so it may be called only for a package whose amount is not zero.
        const auto halfOf = [&p](int part) { return decimal(std::round(5000.0 * part / p.amount) / 100.0); };
        // The hospital's part is the amount less the professional fee, and all of it is put in
        // MedRoomBoard, with drugs, others and operating room at zero. A package without an amount
        // gets null percentages, and the conditional also keeps halfOf from being evaluated for
        // it. A blank type is stored as null, not as a space. The percentages are written for each
        // priced package, including those that isAllowSecondCR bars from being a second case rate.
        packs.add({text(p.id), text(p.name), p.type == ' ' ? QVariant() : QVariant(QString(QChar::fromLatin1(p.type))),
                   text(p.caseType), money(p.amount), money(p.pf), money(p.amount - p.pf), money(0), money(0), money(0),
                   none ? QVariant() : halfOf(p.amount - p.pf), none ? QVariant() : halfOf(p.pf),
                   none ? QVariant() : number(50),
                   flag(p.multiple), flag(p.caseRate), flag(p.secondCaseRate), flag(false), flag(false), flag(p.active)});
    }
    packs.flush();

    // The codes that point to each package: ICD codes of the medical
    // packages, RVS codes of the procedures.
    BulkWriter icd(db, QStringLiteral("Medicare.tbMed_MedicalCaseRates"),
                   {QStringLiteral("ICDCode"), QStringLiteral("Description"), QStringLiteral("PackageID"),
                    QStringLiteral("CaseType")});
    BulkWriter rvs(db, QStringLiteral("Medicare.tbMed_Procedures"),
                   {QStringLiteral("RVSCode"), QStringLiteral("Description"), QStringLiteral("PackageID")});
    for (const CaseRateCode &c : caseRateCodes()) {
        // The rvs flag alone picks the table. A procedure row carries no case type, since
        // tbMed_Procedures is given no such column here; the case type is kept for ICD codes only.
        if (c.rvs)
            rvs.add({c.code, c.description, c.packageId});
        else
            icd.add({c.code, c.description, c.packageId, c.caseType});
    }
    icd.flush();
    rvs.flush();

    // The relative value scale: its sections, and each code with its section.
    BulkWriter sections(db, QStringLiteral("Medicare.tbMedRVSSection"),
                        {QStringLiteral("Node_Key"), QStringLiteral("Parent_Key"), QStringLiteral("Description"),
                         QStringLiteral("SortOrder")});
    // Sections form a tree: parent holds the key of the section above. The codes written next
    // refer to the same keys through their own Parent_Key.
    for (const RvsSection &s : rvsSections())
        sections.add({s.key, s.parent, s.name, number(s.order)});
    sections.flush();
    BulkWriter units(db, QStringLiteral("Medicare.tbMedRVS"),
                     {QStringLiteral("Node_Key"), QStringLiteral("Unit"), QStringLiteral("NewUnit"),
                      QStringLiteral("Parent_Key"), QStringLiteral("Description")});
    // Each code carries two relative values, the older one in Unit and the newer in NewUnit, so
    // both have to be kept when the scale is edited. The section passes through optional() because
    // a code may come without one.
    for (const RvsEntry &r : rvsScale())
        units.add({r.code, decimal(r.unit), decimal(r.newUnit), optional(r.section), r.description});
    units.flush();
    return packs.rows() + icd.rows() + rvs.rows() + sections.rows() + units.rows();
}

// Writes the old schedule, the new schedule with its applied dates, and the doctors' fees. The old
// and new tables do not share the meaning of their Type and Category columns, so a row cannot be
// carried from one to the other unchanged.
int writeRates(db::Database &db)
{
    // The two arrays are read with the same index: the upper one is the letter the code tables use
    // for a case, the lower one the letter stored in the old table. Case 'O' is stored as 'A' and
    // 'I' as 'B', while 'C' and 'D' are the same in both. Reordering one array alone would file
    // ceilings under the wrong case.
    static const char cases[] = {'O', 'I', 'C', 'D'};
    static const char letters[] = {'A', 'B', 'C', 'D'};
    // Old schedule: the same ceilings for every membership type, by case A
    // to D; the windows read case D of type '1' themselves.
    BulkWriter old(db, QStringLiteral("Medicare.tbMedRates"),
                   {QStringLiteral("Type"), QStringLiteral("Category"), QStringLiteral("RoomAndBoard"),
                    QStringLiteral("Drugs"), QStringLiteral("Others"), QStringLiteral("ORFee")});
    for (const MembershipType &t : membershipTypes())
        for (int k = 0; k < 4; ++k) {
            // Depends on the case only, so the four rows repeat with the same amounts for each
            // membership type; only the Type column differs.
            const Ceilings c = oldCeilings(cases[k]);
            // The O.R. fee of a claim without a relative value: the case's first band.
            old.add({QString::number(t.position), QString(QChar::fromLatin1(letters[k])), money(c.roomAndBoard),
                     money(c.drugs), money(c.others), money(oldOperatingRoomFee(cases[k], 0))});
        }
    old.flush();

    BulkWriter oldOr(db, QStringLiteral("Medicare.tbMedORRates"),
                     {QStringLiteral("Type"), QStringLiteral("FromRUV"), QStringLiteral("ToRUV"),
                      QStringLiteral("RUVRate")});
    // Type here is the number of the case, 1 to 4 in the order O, I, C, D, and not a membership
    // type as it is in tbMedRates. The second band of case 'I', for example, is looked up with
    // ('I', 1) and stored under Type '2'. The first band of each case gives the same fee as ORFee
    // in the table above.
    for (int k = 0; k < 4; ++k)
        for (size_t b = 0; b < ruvBands().size(); ++b)
            oldOr.add({QString::number(k + 1), decimal(ruvBands()[b].from), decimal(ruvBands()[b].to),
                       money(oldOperatingRoomFee(cases[k], static_cast<int>(b)))});
    oldOr.flush();

    // New schedule: rows of type '1' serve every membership type.
    BulkWriter ceilings(db, QStringLiteral("Medicare.tbMedNewRates"),
                        {QStringLiteral("AppliedDate"), QStringLiteral("Type"), QStringLiteral("Category"),
                         QStringLiteral("RoomAndBoard"), QStringLiteral("Drugs"), QStringLiteral("Others")});
    BulkWriter newOr(db, QStringLiteral("Medicare.tbMedNewORRates"),
                     {QStringLiteral("AppliedDate"), QStringLiteral("Type"), QStringLiteral("FromRUV"),
                      QStringLiteral("ToRUV"), QStringLiteral("RUVRate")});
    for (const NewScheduleSet &set : newSchedule()) {
        // The new table keeps the letters O, I, C and D themselves, not A to D. byCase is read by
        // position, so its entries must stand in the same order as the cases array.
        for (int k = 0; k < 4; ++k)
            ceilings.add({day(set.applied), QStringLiteral("1"), QString(QChar::fromLatin1(cases[k])),
                          money(set.byCase[k].roomAndBoard), money(set.byCase[k].drugs), money(set.byCase[k].others)});
        // These rows have no case: one fee per band holds for all four. operatingRoom runs
        // parallel to ruvBands(), so a band added there needs a fee in each set of the new
        // schedule, or the index passes the end.
        for (size_t b = 0; b < ruvBands().size(); ++b)
            newOr.add({day(set.applied), QStringLiteral("1"), decimal(ruvBands()[b].from), decimal(ruvBands()[b].to),
                       money(set.operatingRoom[b])});
    }
    ceilings.flush();
    newOr.flush();

    BulkWriter fees(db, QStringLiteral("Medicare.tbMedDoctorRates"),
                    {QStringLiteral("GroupCode"), QStringLiteral("CaseType"), QStringLiteral("DailyVisit"),
                     QStringLiteral("MaxDailyVisit"), QStringLiteral("SurgeonBelow500"), QStringLiteral("SurgeonUp500"),
                     QStringLiteral("AnesBelow500"), QStringLiteral("AnesUp500")});
    // The eight values follow the column list by position. Five of them are surgeon, anaesthetist
    // or visit amounts of the same kind, so a swap would not show up as a type error.
    for (const DoctorRate &r : doctorRates())
        fees.add({text(r.group), QString(QChar::fromLatin1(r.caseType)), money(r.dailyVisit), money(r.maxDailyVisit),
                  money(r.surgeonBelow500), money(r.surgeonUp500), money(r.anesBelow500), money(r.anesUp500)});
    fees.flush();
    return old.rows() + oldOr.rows() + ceilings.rows() + newOr.rows() + fees.rows();
}

// Writes the lists that bills and claims look up by id. The doctors come from the Hospital passed
// in, so they are the same ones the caller holds; the other lists come from the code tables or are
// spelled out here.
int writeBuildFiles(db::Database &db, const Hospital &h)
{
    // Revenue centres with the insurer's charge category of their bill lines
    // (1 room and board, 2 drugs, 3 x-ray/laboratory/others, 4 operating
    // room); doctors' fees and discounts have none. The revenue group is the
    // billing system's own and stays empty.
    BulkWriter centres(db, QStringLiteral("Build_File.tbcoRevenueCode"),
                       {QStringLiteral("RevenueID"), QStringLiteral("LocationID"), QStringLiteral("ItemName"),
                        QStringLiteral("PHICCategory")});
    // A category of 0 means that the centre has none and is stored as null; any other is stored as
    // text, so 3 becomes '3'.
    for (const RevenueCentre &r : revenueCentres())
        centres.add({text(r.id), text(r.location), text(r.name),
                     r.category ? QVariant(QString::number(r.category)) : QVariant()});
    centres.flush();

    BulkWriter exams(db, QStringLiteral("Build_File.tbCoLabExam"),
                     {QStringLiteral("LabExamID"), QStringLiteral("Kelmundo")});
    // Both kinds of exam share one table, and Kelmundo is what separates them: null for the
    // laboratory exams, '2' for the blood bags. An exam id should be in only one of the two lists,
    // otherwise it gets two rows that disagree.
    for (const char *e : laboratoryExams())
        exams.add({text(e), QVariant()});
    for (const char *e : bloodBagExams())
        exams.add({text(e), QStringLiteral("2")});
    exams.flush();

    BulkWriter rooms(db, QStringLiteral("Build_File.tbCoSection"),
                     {QStringLiteral("SectionID"), QStringLiteral("RevenueID"), QStringLiteral("SectionName")});
    // The RevenueID 'OR' ties each room to a revenue centre, so that id has to match the one used
    // in revenueCentres().
    rooms.add({QStringLiteral("OR1"), QStringLiteral("OR"), QStringLiteral("MAIN OPERATING ROOM")});
    rooms.add({QStringLiteral("OR2"), QStringLiteral("OR"), QStringLiteral("MINOR OPERATING ROOM")});
    rooms.add({QStringLiteral("OR3"), QStringLiteral("OR"), QStringLiteral("EYE SURGERY ROOM")});
    rooms.flush();

    BulkWriter doctors(db, QStringLiteral("Build_File.tbcoDoctor"),
                       {QStringLiteral("DoctorID"), QStringLiteral("PhilHealthNum"), QStringLiteral("PHICValidFrom"),
                        QStringLiteral("PHICExpireDate"), QStringLiteral("PHICClaimGroup"), QStringLiteral("PMCC"),
                        QStringLiteral("taxwithheld"), QStringLiteral("vat"), QStringLiteral("LastName"),
                        QStringLiteral("FirstName"), QStringLiteral("MiddleName"), QStringLiteral("TIN")});
    // Loops by index because the TIN is worked out from the doctor's position in the list and is
    // not held in the Doctor. Inserting or reordering doctors therefore gives those after the
    // change another number.
    for (size_t i = 0; i < h.doctors.size(); ++i) {
        const Doctor &d = h.doctors[i];
        // The accreditation number and its two dates pass through optional(), as a doctor may lack
        // them. The vat flag is written as the number 1 or 0.
        doctors.add({d.id, optional(d.accreditation), optional(d.validFrom), optional(d.expires), d.claimGroup, d.pmcc,
                     decimal(d.taxRate), number(d.vat ? 1 : 0), d.lastName, d.firstName, d.middleName, doctorTin(i)});
    }
    doctors.flush();

    BulkWriter companyAccounts(db, QStringLiteral("Patient_Data.tbCompany"),
                               {QStringLiteral("AccountNum"), QStringLiteral("Company")});
    // These accounts must not include the hospital's own number, which is added after the loop and
    // would then be in the table twice.
    for (const Company &c : companies())
        companyAccounts.add({c.account, c.name});
    // The hospital's own account, which its settings row names: written
    // apart from the companies the simulation draws from, so that it draws
    // nothing and the rows the seed gives stay as they were.
    companyAccounts.add({Identity::accountNum(), Identity::accountName()});
    companyAccounts.flush();

    // The zip codes of the towns the patients and members come from.
    BulkWriter zipCodes(db, QStringLiteral("Patient_Data.tbZipCode"),
                        {QStringLiteral("ZipCode"), QStringLiteral("Town"), QStringLiteral("Province")});
    for (const names::Town &t : names::towns())
        zipCodes.add({text(t.zipCode), text(t.town), text(t.province)});
    zipCodes.flush();
    // One writer for each of the six tables, each flushed above before its count is read here. A
    // new table needs its own term, or the total falls short.
    return centres.rows() + exams.rows() + rooms.rows() + doctors.rows() + companyAccounts.rows() + zipCodes.rows();
}

} // namespace

// Entry point of the reference data: runs the five steps and returns the total of the rows they
// inserted. The hospital must already have its doctors, since they are copied to the database from
// it here.
int writeReference(db::Database &db, const Hospital &hospital)
{
    // C++ does not fix the order in which the operands of + are evaluated, so the steps may run in
    // another order than they are written. That works because no step reads rows that another has
    // written, and no two write to the same table. A step that needs another's rows has to be
    // called in a statement of its own.
    return writeSettings(db) + writeMembershipTypes(db) + writePackages(db) + writeRates(db) +
           writeBuildFiles(db, hospital);
}

} // namespace cd::demo
