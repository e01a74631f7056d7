/*
 * Fills a database with linked rows, one fixed statement after another, so that tests can generate
 * claim XML and compare it with known values. Hospital, membership types, employer, member and
 * patients go in first, then the rows of each claim. A claim's rows hang together by IDNum, and it
 * reaches its patient by HospNum, its member by MemberNumber, its case rates by PackageID and its
 * doctors by DoctorID. A key changed in one statement must therefore be changed in the others that
 * use it.
 */
#pragma once
// Claims that the claim XML files carry, on a fresh database: transmittal
// "T-1" of two claims and one claim not transmitted yet.
//
//   1001   an admission with every part of the claim: the member (Claim
//          Form 1, an employer through the member), the patient who is the
//          member, special considerations (expired, referred), the
//          computation with two case rates, charges with discounts and HMO
//          shares, two doctors of Claim Form 2 (and an empty slot), two
//          diagnoses with a procedure, prenatal visits, purchases outside
//          and their receipt, Claim Form 3;
//   1002B  an emergency room visit of the member's spouse, with nothing but
//          the header, the patient and the relationship;
//   1003   an admission of the first patient, not transmitted.
#include "platform/components/Encryption.h"
#include "platform/db/Database.h"
#include "tests/support/WriteWatch.h"

#include <QDateTime>
#include <utility>

namespace cd::test {

// Holds characters that XML must escape in an attribute, so reading it back from a written file
// also tests the escaping.
inline constexpr char kXmlPassword[] = "p@ss'w&rd";

// Call it once per database: only the membership types are looked up before they are added, and
// every other row is inserted unconditionally.
inline void addXmlClaims(db::Database &db)
{
    // Named so that it lives until the function returns; an unnamed temporary would end before the
    // first insert.
    const FixtureWrites setUp(db);
    // Hour and minute default to midnight: at(2024, 3, 14, 15) is 15:00 on 14 March, at(2024, 3,
    // 2) the start of 2 March.
    auto at = [](int y, int m, int d, int h = 0, int n = 0) { return QDateTime(QDate(y, m, d), QTime(h, n)); };
    auto run = [&db](const char *statement, const db::Params &params) {
        db.execute(QString::fromUtf8(statement), params);
    };
    // The password is stored scrambled, while the file is expected to carry it in plain text, so
    // the writer has to reverse this. The hospital code also begins the number of each transmittal
    // file.
    run("INSERT INTO Medicare.tbMedHospital (HospitalCode, HospitalEmail, eClaimsUserName, eClaimsPassword) "
        "VALUES (?, ?, ?, ?)",
        {"H04012345", "billing@bgh.example", "BGH-CLAIMS",
         modEncryption::scrambleAccessCode(QString::fromLatin1(kXmlPassword))});
    // Membership types 1 and 2 (kept when a fixture has them) with the insurer's codes.
    for (const auto &[code, name] : {std::pair{1, "SSS"}, std::pair{2, "GSIS"}})
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Medicare.tbmedtype WHERE code = ?"), {code}).toInt() == 0)
            run("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (?, ?)", {code, QString::fromLatin1(name)});
    // Set by update rather than in the insert above, so that types a fixture had already added get
    // the codes too.
    run("UPDATE Medicare.tbmedtype SET eClaimsCode = 'S' WHERE code = 1", {});
    run("UPDATE Medicare.tbmedtype SET eClaimsCode = 'G' WHERE code = 2", {});
    run("INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES ('20-000123456-7', 'SAN MIGUEL & SONS')",
        {});
    // The doubled quotes are SQL's way to write one apostrophe: the street is stored as 12 St.
    // Jude's St.
    run("INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MiddleName, BirthDate, MemberSex, "
        "HouseStreet, Barangay, Province, ZipCode, EmployerNum, LandlineNo, MobileNo, EmailAddress) "
        "VALUES ('01-050123456-7', ?, 'JOSE JR', 'SANTOS', ?, 'M', '12 St. Jude''s St.', 'Brgy. Maunlad', "
        "'Laguna', '4024', '20-000123456-7', '049-123-4567', '0917-123-4567', 'jose@example.com')",
        {QStringLiteral("DELA PEÑA"), at(1970, 2, 3)});
    // H1 has the member's name and birth date but no member number of its own. H2 has one that
    // differs from the number on her claim, so a mix-up of the two would show.
    run("INSERT INTO Patient_Data.tbMaster (hospnum, LastName, FirstName, MiddleName, BirthDate, Sex, "
        "Own_PHICMemberNumber) VALUES ('H1', ?, 'JOSE JR', 'SANTOS', ?, 'M', NULL), "
        "('H2', 'SANTOS', 'MARIA', 'LOPEZ', ?, 'F', '01-222')",
        {QStringLiteral("DELA PEÑA"), at(1970, 2, 3), at(1972, 5, 6)});

    // 1001
    run("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, MemberType, MemberNumber, "
        "TransmittalNum, TransDate, TrackingNumber, AdmittingDiagnosis, Relationship, LastName, FirstName, MiddleName, "
        "Sex) VALUES ('1001', 'H1', ?, ?, '1', '01-050123456-7', 'T-1', ?, 'TRK001', 'FEVER', '', ?, 'JOSE JR', "
        "'SANTOS', 'M')",
        {at(2024, 3, 1, 8, 5), at(2024, 3, 5, 14, 30), at(2024, 3, 14, 15), QStringLiteral("DELA PEÑA")});
    run("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1001', 'H1', ?, ?)",
        {at(2024, 3, 1, 8, 5), at(2024, 3, 5, 14, 30)});
    run("INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber) VALUES ('1001', '01-050123456-7')", {});
    // The three bound dates fill MCPPackageFirst, MCPPackageSecond and ABPackageDayZero, in that
    // order; HemoProcedureDates is plain text, month first.
    run("INSERT INTO Medicare.tbMedConfinementInfo (IDNum, isPatientReferred, pReferredIHCPAccreCode, "
        "PatientDisposition, AccomodationType, CataractPreAuth, HemoProcedureDates, MCPPackageFirst, "
        "MCPPackageSecond, TBDotsPackge, NTPCardNo, ABPackageDayZero, ABPackageSpecify, NewbornCarePackge, "
        "NCPFilterCardNo, ENewbornCareIDON, ENewbornCareEStSC) VALUES ('1001', 1, 'H123', 'E', 'P', 'PA-9', "
        "'03-01-2024', ?, ?, 'I', 'NTP-1', ?, 'Tetanus', 'EBH', 'FC-1', '1', '0')",
        {at(2023, 10, 1), at(1900, 1, 1), at(2024, 3, 1)});
    run("INSERT INTO Medicare.tbMedPackage (PackageID, Package, CaseType, Amount) VALUES ('8', 'GASTRO', '1', 6000), "
        "('9', 'CHOLE', '2', 10000)",
        {});
    // Names both packages above, with different multipliers, so that first and second case rate
    // cannot be swapped unnoticed.
    run("INSERT INTO Medicare.tbMedActual (IDNum, PackageID, PackageIDSecondary, FirstICDRVS, SecondICDRVS, "
        "FirstMultiplier, SecondMultiplier, PaidBy, DocPaidBy, DrugsOutside, LabOutside) "
        "VALUES ('1001', '8', '9', 'A09', '47562', 1, 2, 'MBC', 'ABC', 250.5, 0)",
        {});
    // The actual charges add up to 6000.25 and the Med columns to 4500.
    run("INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, MedRoomBoard, "
        "MedDrug, MedOthers, MedOR) VALUES ('1001', 3000, 2000.25, 1000, 0, 2500, 1500, 500, 0)",
        {});
    run("INSERT INTO Medicare.tbMedSOADiscount (IDNum, Position, Amount) VALUES ('1001', '1', 100), ('1001', '2', 50.25)",
        {});
    // One share is tied to a position without a doctor, the other to doctor D1 without a position.
    run("INSERT INTO Medicare.tbMedSOAHMO (IDNum, Position, DocCode, Amount) VALUES ('1001', '1', '', 300), "
        "('1001', '', 'D1', 200)",
        {});
    run("INSERT INTO Build_File.tbcoDoctor (DoctorID, PhilHealthNum, LastName, FirstName, MiddleName) "
        "VALUES ('D1', '9999-0000001-1', 'REYES', 'ANA', 'C'), ('D2', '1111-2222333-4', 'O''NEIL', 'MARK', 'T')",
        {});
    // D1 has a number here that differs from the one in tbcoDoctor, while D2's is empty here. Each
    // fee is split in full: 5000 is 4000 + 1000. GridRow skips 3, so the rows are not numbered
    // without gaps.
    run("INSERT INTO Medicare.tbMedClaimDoctor (IDNum, GridRow, DocType, DocCode, ActualPF, MedicarePF, PatientPF, "
        "DoctorNumber1) VALUES ('1001', 1, 'P', 'D1', 5000, 4000, 1000, '1234-5678901-2'), "
        "('1001', 2, 'S', '', 0, 0, 0, ''), ('1001', 4, 'A', 'D2', 2000, 2000, 0, '')",
        {});
    // DiagID 2 is inserted before 1, so insertion order differs from the order of the numbers.
    run("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, ICDCode, Diagnosis, RVSCode, RelatedOperation, "
        "DateOfOperation, Laterality) VALUES ('1001', 2, 'E11.9', 'DIABETES', '47562', 'LAP CHOLE', '03/02/2024', ''), "
        "('1001', 1, 'A09', 'GASTROENTERITIS', '', '', '', '')",
        {});
    // Visit 2 goes in before visit 1, though visit 1 has the earlier date.
    run("INSERT INTO Medicare.tbMedPrenatalConsultation (IDNum, VisitNum, VisitDate, AOGWeeks, Weight, CardiacRate, "
        "RespiratoryRate, BloodPressure, Temperature) VALUES ('1001', 2, ?, '20', '55', '80', '18', '110/70', '36.8'), "
        "('1001', 1, ?, '12', '53', '78', '18', '100/70', '36.5')",
        {at(2024, 1, 10), at(2023, 12, 1)});
    run("INSERT INTO Medicare.tbMedClaimDrugPurchase (IDNum, LineNum, PurchaseDate, DrugCode, PNDFCode, GenericName, "
        "BrandName, Preparation, Quantity) VALUES ('1001', 1, ?, 'D-1', 'PNDF-1', 'PARACETAMOL', 'BIOGESIC', "
        "'500 mg tablet', 10)",
        {at(2024, 3, 2)});
    run("INSERT INTO Medicare.tbMedClaimExamPurchase (IDNum, LineNum, DiagnosticDate, DiagnosticType, DiagnosticName, "
        "Quantity) VALUES ('1001', 1, ?, 'LAB', 'CBC', 1)",
        {at(2024, 3, 3)});
    // The amounts agree: 2 items at 50 make 100, and 12 of VAT brings the total to 112.
    run("INSERT INTO Medicare.tbMedClaimReceipt (IDNum, CompanyName, CompanyTIN, BIRPermitNumber, ReceiptNumber, "
        "ReceiptDate, VATExemptSale, VAT, Total, ItemQuantity, ItemUnitPrice, ItemDescription, ItemAmount) "
        "VALUES ('1001', 'MERCURY & CO', '000-111-222', 'BIR-1', 'R-1', ?, 0, 12, 112, 2, 50, 'Syringe', 100)",
        {at(2024, 3, 2)});
    run("INSERT INTO Medicare.tbMedClaimForm3 (IDNum, ChiefComplaint, PrenatalConsultation, MCPOrientation, "
        "VitalSigns, LMP, Hypertension) VALUES ('1001', 'Fever', ?, 1, 0, ?, 1)",
        {at(2023, 12, 1), at(2023, 6, 1)});

    // 1002B
    run("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, MemberType, MemberNumber, "
        "TransmittalNum, TransDate) VALUES ('1002B', 'H2', ?, ?, '2', '01-050123456-7', 'T-1', ?)",
        {at(2024, 3, 10, 9), at(2024, 3, 10, 17, 45), at(2024, 3, 14, 15)});
    // This visit has its row in tbOutPatient, with an ERNum, where claim 1001 has one in
    // tbPatient.
    run("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ERNum) VALUES ('1002B', 'H2', ?, ?, "
        "'ER-5')",
        {at(2024, 3, 10, 9), at(2024, 3, 10, 17, 45)});
    // The relationship is stored only here for this claim; its tbMedPatient row leaves that column
    // unset.
    run("INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) "
        "VALUES ('1002B', '01-050123456-7', 'S')",
        {});

    // 1003
    run("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, dcrdate, MemberType, MemberNumber) "
        "VALUES ('1003', 'H1', ?, ?, '1', '01-050123456-7')",
        {at(2024, 4, 1, 10), at(2024, 4, 3, 10)});
}

} // namespace cd::test
