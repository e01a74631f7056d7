// The procedures of the claim XML files on a small fixture: the claims of a
// transmittal (or one claim) with every value in the insurer's text forms,
// and each claim's lists.
#include "platform/db/DbError.h"
#include "platform/num/Currency.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XmlClaims.h"

#include <gtest/gtest.h>

using namespace cd;

namespace {

// An expected "" is met by empty text and by NULL alike, since a null QVariant also turns into an
// empty QString. Where a test must tell the two apart, only nullptr does it, through isNull().
struct Expected {
    const char *column;
    const char *value; // nullptr: NULL
};

// Checks just the columns it is given, so a row may hold more than the table names. The ASSERT on
// the row number leaves this helper alone: the calling test goes on after a missing row, with the
// failure recorded.
void expectRow(const db::Recordset &rs, int row, std::initializer_list<Expected> expected)
{
    ASSERT_LT(row, rs.recordCount());
    // The cursor moves on a local copy because the recordset comes in as const, which lets one
    // result be checked at several rows in turn.
    db::Recordset r = rs;
    r.move(row);
    // Column names are read as Latin-1 but the expected values as UTF-8, because names such as
    // DELA PEÑA hold a letter outside ASCII and would not compare equal otherwise.
    for (const Expected &e : expected) {
        const QVariant v = r.value(QString::fromLatin1(e.column));
        if (!e.value)
            EXPECT_TRUE(v.isNull()) << e.column << " = " << v.toString().toStdString();
        else
            EXPECT_EQ(v.toString(), QString::fromUtf8(e.value)) << e.column;
    }
}

// Gathers one column from the first row to the last in the order of the recordset. Comparing the
// list therefore checks the number of rows, their order and any doubled row in one step.
QStringList column(const db::Recordset &rs, const char *name)
{
    QStringList out;
    db::Recordset r = rs;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        out << r.text(QString::fromLatin1(name));
    return out;
}

} // namespace

class ClaimXmlProcedures : public test::EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the fixture claims are written through db(). Each
        // test then starts from these rows and changes them with its own UPDATE statements.
        EngineTest::SetUp();
        test::addXmlClaims(db());
    }
    // Without byClaim the procedure is called with the key alone and reads it as a transmittal
    // number; with it, a second argument of true makes the key a claim number. The short call
    // leaves the second argument to the procedure's default, so both forms of the call are used by
    // the tests.
    db::Recordset claims(const QVariant &key, bool byClaim = false)
    {
        return byClaim ? db().call(QStringLiteral("MEDICARE..MedicRep_PatientXML"), {key, true})
                       : db().call(QStringLiteral("MEDICARE..MedicRep_PatientXML"), {key});
    }
    // The code picks the list: 1 the ICD codes, 2 the procedures, 3 the doctors, 4 the case rates,
    // 5 the check-up visits, 6 the drugs and 7 the diagnostics. It travels as text, and "8" is
    // refused with a DbError.
    db::Recordset list(const QString &idNum, const char *code)
    {
        return db().call(QStringLiteral("MEDICARE..MedicRep_PatientXML_Multiple"), {idNum, QString::fromLatin1(code)});
    }
};

TEST_P(ClaimXmlProcedures, TheClaimsOfATransmittalInTheInsurersForms)
{
    // Transmittal T-1 holds two claims of opposite kinds: 1001 is an inpatient's with most of its
    // values entered, 1002B an outpatient's with many left out. Together they show both the text
    // forms and what is sent for a missing value.
    const db::Recordset rs = claims(QStringLiteral("T-1"));
    ASSERT_EQ(rs.recordCount(), 2);
    // The order is pinned here because the checks below go by row number: row 0 must be 1001 and
    // row 1 must be 1002B.
    EXPECT_EQ(column(rs, "PxID"), (QStringList{"1001", "1002B"}));
    // Several values are worked out from others. HCITotalAmount is 6000.25 less 150.25 discount
    // less 4500.00 benefit, which is 1350.00; PFTotalAmount is 7000.00 less 6000.00, which is
    // 1000.00; GrandTotal is 6000.25 plus 7000.00, which is 13000.25. The patient is the member
    // here, so the patient columns repeat the member's number and names, and the expiry date and
    // time equal those of the discharge.
    expectRow(rs, 0,
              {{"UserName", "BGH-CLAIMS"}, {"HospitalCode", "H04012345"}, {"HospitalEmail", "billing@bgh.example"},
               {"TransmittalNum", "T-1"}, {"TotalClaims", "2"}, {"ClaimNumber", "1001"}, {"TrackingNumber", "TRK001"},
               {"PhilhealthClaimType", "ALL-CASE-RATE"}, {"PatientType", "I"}, {"IsEmergency", "N"},
               {"MemberNumber", "01-050123456-7"}, {"MemberLastName", "DELA PEÑA"}, {"MemberFirstName", "JOSE JR"},
               {"MemberMiddleName", "SANTOS"}, {"MemberBirthDate", "02-03-1970"}, {"MembershipType", "S"},
               {"MailingAddress", "12 St. Jude's St., Brgy. Maunlad, Laguna"}, {"ZipCode", "4024"},
               {"MemberSex", "M"}, {"LandlineNo", "049-123-4567"}, {"MobileNo", "0917-123-4567"},
               {"EmailAddress", "jose@example.com"}, {"PatientIs", "M"}, {"PatientPIN", "01-050123456-7"},
               {"PatientLastName", "DELA PEÑA"}, {"PatientFirstName", "JOSE JR"}, {"PatientBirthDate", "02-03-1970"},
               {"PatientSex", "M"}, {"PEN", "20-000123456-7"}, {"EmployerName", "SAN MIGUEL & SONS"},
               {"PatientReferred", "Y"}, {"ReferredIHCPAccreCode", "H123"}, {"AdmissionDate", "03-01-2024"},
               {"AdmissionTime", "08:05AM"}, {"DischargeDate", "03-05-2024"}, {"DischargeTime", "02:30PM"},
               {"Disposition", "E"}, {"ExpiredDate", "03-05-2024"}, {"ExpiredTime", "02:30PM"},
               {"ReferralIHCPAccreCode", nullptr}, {"AccommodationType", "P"}, {"AdmissionDiagnosis", "FEVER"},
               {"FirstDischargeDiagnosis", "GASTROENTERITIS"}, {"SecondDischargeDiagnosis", "DIABETES"},
               {"EnoughBenefitsHCI", "MBC"}, {"EnoughBenefitsPF", "ABC"}, {"EnoughBenefits", "Y"},
               {"TotalHCIFees", "6000.25"}, {"TotalProfFees", "7000.00"}, {"GrandTotal", "13000.25"},
               {"HCITotalActualCharges", "6000.25"}, {"HCIDiscount", "150.25"}, {"HCIPhilhealthBenefit", "4500.00"},
               {"HCITotalAmount", "1350.00"}, {"HCIMemberPatient", "Y"}, {"HCIHMO", "Y"},
               {"HCIOthers", "N"}, {"PFTotalActualCharges", "7000.00"}, {"PFDiscount", "0.00"},
               {"PFPhilhealthBenefit", "6000.00"}, {"PFTotalAmount", "1000.00"}, {"PFMemberPatient", "Y"},
               {"PFHMO", "Y"}, {"PFOthers", "N"}, {"DrugsMedicinesSupplies", "Y"},
               {"DMSTotalAmount", "250.50"}, {"Examinations", "N"}, {"ExamTotalAmount", "0.00"},
               {"CataractPreAuth", "PA-9"}, {"HEMOSessionDate", "03-01-2024"}, {"CHEMOSessionDate", nullptr},
               {"MCPCheckUpDate1", "10-01-2023"}, {"MCPCheckUpDate2", nullptr}, {"TBType", "I"},
               {"NTPCardNo", "NTP-1"}, {"Day0ARV", "03-01-2024"}, {"Day3ARV", nullptr}, {"ABPSpecify", "Tetanus"},
               {"EssentialNewbornCare", "Y"}, {"NewbornScreeningTest", "N"}, {"NewbornHearingScreeningTest", "Y"},
               {"FilterCardNo", "FC-1"}, {"Drying", "Y"}, {"SkinToSkin", "N"}, {"CordClamping", "N"},
               {"ZBenefitCode", nullptr}, {"PreAuthDate", nullptr}, {"ChiefComplaint", "Fever"},
               {"PrenatalConsultation", "12-01-2023"}, {"MCPOrientation", "Y"}, {"VitalSigns", "N"},
               {"LMP", "06-01-2023"}, {"Hypertension", "Y"}, {"HeartDisease", "N"},
               {"CompanyName", "MERCURY & CO"}, {"CompanyTIN", "000-111-222"}, {"ReceiptDate", "03-02-2024"},
               {"VATExemptSale", "0.00"}, {"VAT", "12.00"}, {"Total", "112.00"}, {"ITEMQuantity", "2"},
               {"ITEMUnitPrice", "50.00"}, {"ITEMDescription", "Syringe"}, {"ITEMAmount", "100.00"}});
    // The visit of the member's spouse: the patient's own names and number,
    // and nothing for what was not entered.
    expectRow(rs, 1,
              {{"TotalClaims", "2"}, {"PatientType", "O"}, {"IsEmergency", "Y"}, {"MembershipType", "G"},
               {"PatientIs", "S"}, {"PatientPIN", "01-222"}, {"PatientLastName", "SANTOS"},
               {"PatientFirstName", "MARIA"}, {"PatientSex", "F"}, {"MemberFirstName", "JOSE JR"},
               {"AdmissionTime", "09:00AM"}, {"DischargeTime", "05:45PM"}, {"Disposition", nullptr},
               {"ExpiredDate", nullptr}, {"HCITotalActualCharges", nullptr}, {"HCIDiscount", nullptr},
               {"PFTotalActualCharges", nullptr}, {"GrandTotal", nullptr}, {"HCIMemberPatient", "N"},
               {"HCIHMO", "N"}, {"PFOthers", "N"}, {"EnoughBenefitsHCI", nullptr},
               {"EnoughBenefitsPF", nullptr}, {"EnoughBenefits", "N"}, {"DMSTotalAmount", nullptr},
               {"CataractPreAuth", nullptr}, {"SecondDischargeDiagnosis", nullptr}, {"CompanyName", nullptr}});
}

// The portal password leaves the database as it is kept there, scrambled.
TEST_P(ClaimXmlProcedures, ThePortalPasswordStaysScrambled)
{
    // The expected text is made with the program's own scrambling of the fixture's password, so a
    // change to that scrambling does not call for a new literal here.
    const db::Recordset rs = claims(QStringLiteral("T-1"));
    // Stops the test when no claim came back, since the comparisons below need a row to read from.
    ASSERT_FALSE(rs.isEmpty());
    EXPECT_EQ(rs.text(QStringLiteral("UserPassword")),
              modEncryption::scrambleAccessCode(QString::fromLatin1(test::kXmlPassword)));
    // Guards the check above: if the scrambling handed its input back unchanged, that check would
    // pass with the plain password in the row.
    EXPECT_NE(rs.text(QStringLiteral("UserPassword")), QString::fromLatin1(test::kXmlPassword));
}

TEST_P(ClaimXmlProcedures, OneClaimByItsKeyCountsItsTransmittalsClaims)
{
    // The total is counted over the transmittal and not over the rows returned: the one row of
    // 1001 says "2" because 1002B shares T-1.
    db::Recordset one = claims(QStringLiteral("1001"), true);
    ASSERT_EQ(one.recordCount(), 1);
    EXPECT_EQ(one.text(QStringLiteral("PxID")), QStringLiteral("1001"));
    EXPECT_EQ(one.text(QStringLiteral("TotalClaims")), QStringLiteral("2"));
    // Claim 1003 has no transmittal to count over, so its total is itself alone, "1" and not "0"
    // or NULL.
    const db::Recordset alone = claims(QStringLiteral("1003"), true);
    ASSERT_EQ(alone.recordCount(), 1);
    EXPECT_EQ(alone.text(QStringLiteral("TotalClaims")), QStringLiteral("1")) << "a claim not transmitted yet";
    EXPECT_TRUE(claims(QStringLiteral("1001")).isEmpty()) << "without the flag the key is a transmittal number";
    // The reverse of the check above: with the flag set, a transmittal number finds nothing, so a
    // key of one kind cannot pick up claims through the other.
    EXPECT_TRUE(claims(QStringLiteral("T-1"), true).isEmpty());
}

// No claim for an empty key (claims whose number is empty text stay out),
// none for a key that is SQL, and one row per claim whatever its joined
// tables hold twice.
TEST_P(ClaimXmlProcedures, KeysFindTheirClaimsOnlyOncePerClaim)
{
    // Gives claim 1003 an empty text for its transmittal number. Compared by plain equality, the
    // empty key below would then match it; without this row the empty-key case would find nothing
    // anyway and prove little.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = '' WHERE IDNum = '1003'"));
    // The keys are an empty text, a NULL and a text with quotes. Were the last one pasted into the
    // statement, its OR would hold for each claim; passed as a value it is merely a transmittal
    // number that nobody has.
    for (const QVariant &key : {QVariant(QString()), QVariant(), QVariant(QStringLiteral("T-1' OR '1'='1"))}) {
        const db::Recordset none = claims(key);
        EXPECT_TRUE(none.isEmpty()) << key.toString().toStdString();
        // An empty result must still carry its columns, so that a reader can look them up by name
        // before finding out that there are no rows.
        EXPECT_TRUE(none.hasField(QStringLiteral("ITEMAmount"))) << "the columns of an empty claim set";
    }
    // A claim's second confinement-information or relationship row, which
    // would list it twice, is refused by the key.
    EXPECT_THROW(db().execute(QStringLiteral("INSERT INTO Medicare.tbMedConfinementInfo (IDNum, PatientDisposition) "
                                             "VALUES ('1001', 'I')")),
                 db::DbError);
    // The second refusal is tried on the other claim, 1002B, whose patient is the member's spouse,
    // so the claim has a relationship to be doubled.
    EXPECT_THROW(db().execute(QStringLiteral("INSERT INTO Medicare.tbMedRelationship (IDNum, Relationship) "
                                             "VALUES ('1002B', 'C')")),
                 db::DbError);
    // The refused inserts must leave nothing behind: the transmittal still lists each claim once.
    EXPECT_EQ(column(claims(QStringLiteral("T-1")), "PxID"), (QStringList{"1001", "1002B"}));
}

// Who pays what the benefit left, and the purchases outside, are "Y" for a
// centavo at least: a fraction of one, as the file shows "0.00", is "N".
TEST_P(ClaimXmlProcedures, AnAmountOfAFractionOfACentavoIsNoY)
{
    // Amounts are made from decimal text and bound as Currency, which keeps 1349.996 and 0.004
    // from passing through a double. The result of the conversion is dereferenced without a check,
    // so the literals must be valid amounts.
    const auto amount = [](const char *text) {
        return QVariant::fromValue(*num::Currency::fromDecimalText(QString::fromLatin1(text)));
    };
    // What the hospital's and the doctors' HMO leave the patient (of 1350.00
    // and 1000.00), the purchases outside and the first doctor's co-pay.
    const struct {
        // Four stored amounts make up a case: the HMO's share of the hospital's charges, its share
        // of the doctors' fees, the amount bought outside and the first doctor's co-pay.
        const char *hciHmo, *pfHmo, *outside, *coPay;
        // In the first case the HMO leaves 1350.00 less 1349.996, or 0.004, of the hospital's part
        // and 1000.00 less 999.996, or 0.004, of the doctors', so the member flags are "N". In the
        // second both leave 0.01, which is a full centavo and gives "Y". The HMO flags are "Y" in
        // both, as the HMO's own share is large.
        const char *flags; // HCI member, HCI HMO, PF member, PF HMO, drugs, examinations | each doctor's co-pay
    } cases[] = {
        {"1349.996", "999.996", "0.004", "0.004", "N Y N Y N N | N N"},
        {"1349.99", "999.99", "0.01", "0.01", "Y Y Y Y Y Y | Y N"},
    };
    for (const auto &c : cases) {
        // A row of this table with an empty DocCode holds the HMO's share of the hospital's
        // charges; the rows with a code, set by the next statement, hold its share of the doctors'
        // fees. Mixing them up would move the result to the other pair of flags.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedSOAHMO SET Amount = ? WHERE IDNum = '1001' AND DocCode = ''"),
                     {amount(c.hciHmo)});
        db().execute(QStringLiteral("UPDATE Medicare.tbMedSOAHMO SET Amount = ? WHERE IDNum = '1001' AND DocCode <> ''"),
                     {amount(c.pfHmo)});
        // One amount goes to both columns, so the flag of the drugs and that of the examinations
        // must change together.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET DrugsOutside = ?, LabOutside = ? WHERE IDNum = '1001'"),
                     {amount(c.outside), amount(c.outside)});
        // Only doctor D1 is changed. The second doctor has no co-pay, so the last flag stays "N"
        // in both cases and shows that the co-pay is judged per doctor.
        db().execute(QStringLiteral("UPDATE Medicare.tbMedClaimDoctor SET PatientPF = ? WHERE IDNum = '1001' AND DocCode = 'D1'"),
                     {amount(c.coPay)});
        db::Recordset rs = claims(QStringLiteral("1001"), true);
        // The flags are joined in the column order below and followed by the co-pay flags of list
        // 3, so that one comparison covers a case and a failure shows the whole pattern.
        QStringList flags;
        for (const char *column : {"HCIMemberPatient", "HCIHMO", "PFMemberPatient", "PFHMO", "DrugsMedicinesSupplies",
                                   "Examinations"})
            flags << rs.text(QString::fromLatin1(column));
        EXPECT_EQ(flags.join(u' ') + QStringLiteral(" | ") + column(list(QStringLiteral("1001"), "3"), "WithCoPay").join(u' '),
                  QString::fromLatin1(c.flags))
            << c.hciHmo;
    }
}

TEST_P(ClaimXmlProcedures, TheListsOfAClaim)
{
    EXPECT_EQ(column(list(QStringLiteral("1001"), "1"), "ICDCode"), (QStringList{"A09", "E11.9"}));
    const db::Recordset procedures = list(QStringLiteral("1001"), "2");
    // Claim 1001 has two ICD codes but a single procedure: a diagnosis without an RVS code adds no
    // row to this list.
    ASSERT_EQ(procedures.recordCount(), 1);
    expectRow(procedures, 0,
              {{"RelatedProcedure", "LAP CHOLE"}, {"RVSCode", "47562"}, {"ProcedureDate", "03-02-2024"},
               {"Laterality", "N"}});
    // The doctors of the claim form in its order, without its empty slots.
    const db::Recordset doctors = list(QStringLiteral("1001"), "3");
    ASSERT_EQ(doctors.recordCount(), 2);
    expectRow(doctors, 0,
              {{"DoctorAccreCode", "1234-5678901-2"}, {"Doctorlastname", "REYES"}, {"DoctorFirstName", "ANA"},
               {"DoctorMiddleName", "C"}, {"WithCoPay", "Y"}, {"DoctorCoPay", "1000.00"},
               {"DoctorSignDate", "03-05-2024"}});
    // A name with an apostrophe comes back whole, and a doctor without a co-pay is sent the amount
    // "0.00" beside the flag "N", not an empty amount.
    expectRow(doctors, 1,
              {{"DoctorAccreCode", "1111-2222333-4"}, {"Doctorlastname", "O'NEIL"}, {"WithCoPay", "N"},
               {"DoctorCoPay", "0.00"}});
    // Both case rates come in one row, told apart by the suffix 1 or 2. The code of a case rate
    // goes either to its ICD or to its RVS column and the other stays empty: package 8 fills the
    // first with A09, package 9 the second with 47562.
    expectRow(list(QStringLiteral("1001"), "4"), 0,
              {{"ACRCaseRateCode1", "8"}, {"ACRICDCode1", "A09"}, {"ACRRVSCode1", ""}, {"ACRCaseRateAmount1", "6000.00"},
               {"ACRCaseRateCode2", "9"}, {"ACRICDCode2", ""}, {"ACRRVSCode2", "47562"},
               {"ACRCaseRateAmount2", "20000.00"}});
    const db::Recordset visits = list(QStringLiteral("1001"), "5");
    // The visits run from the earlier to the later date. Sorted by the text that is sent,
    // 01-10-2024 would come before 12-01-2023, so the order must not be taken from the formatted
    // column.
    EXPECT_EQ(column(visits, "VisitDate"), (QStringList{"12-01-2023", "01-10-2024"}));
    expectRow(visits, 0,
              {{"AOGWeeks", "12"}, {"Weight", "53"}, {"CardiacRate", "78"}, {"RespiratoryRate", "18"},
               {"BloodPressure", "100/70"}, {"Temperature", "36.5"}});
    expectRow(list(QStringLiteral("1001"), "6"), 0,
              {{"PurchaseDate", "03-02-2024"}, {"DrugCode", "D-1"}, {"PNDFCode", "PNDF-1"},
               {"GenericName", "PARACETAMOL"}, {"BrandName", "BIOGESIC"}, {"Preparation", "500 mg tablet"},
               {"DRGQuantity", "10"}});
    expectRow(list(QStringLiteral("1001"), "7"), 0,
              {{"DiagnosticDate", "03-03-2024"}, {"DiagnosticType", "LAB"}, {"DiagnosticName", "CBC"},
               {"XLOQuantity", "1"}});
    // A claim with nothing entered gives an empty list for each of the seven codes, and no error.
    for (const char *code : {"1", "2", "3", "4", "5", "6", "7"})
        EXPECT_TRUE(list(QStringLiteral("1002B"), code).isEmpty()) << code;
    // An unknown code is an error and not an empty list; otherwise a mistyped code would look just
    // like a claim without entries.
    EXPECT_THROW(list(QStringLiteral("1001"), "8"), db::DbError);
}

// The discharge diagnoses are the claim's first two, and the ICD codes and
// procedures follow the diagnoses, in the one order the windows show them
// and Claim Form 2 prints them on both engines: by number, then the rows
// stored without one in the order they were stored.
TEST_P(ClaimXmlProcedures, TheDiagnosesAreSentInTheClaimsOneOrder)
{
    // A diagnosis row to insert. An id left as an empty QVariant is bound as NULL, which makes it
    // a row stored without a number.
    struct Stored {
        QVariant id;
        const char *text, *icd, *rvs;
    };
    const struct {
        const char *name;
        // The sequence matters for rows without a number, because nothing else says which of them
        // comes first.
        std::vector<Stored> stored; // in the order they are stored
        const char *first, *second;
        // Rows without the code in question drop out of its list but keep their place among the
        // diagnoses. In the first case the order is 2, 4, then the two unnumbered rows. The ICD
        // list is D2, D4, N1, since the last row has no ICD code; the RVS list is R2, RN1, RN2,
        // since number 4 has no RVS code.
        QStringList icdCodes, rvsCodes;
    } cases[] = {
        {"no number 1 nor 3, two without a number",
         {{QVariant(), "NULL DX ONE", "N1", "RN1"},
          {4, "FOUR DX", "D4", ""},
          {QVariant(), "NULL DX TWO", "", "RN2"},
          {2, "TWO DX", "D2", "R2"}},
         "TWO DX",
         "FOUR DX",
         {"D2", "D4", "N1"},
         {"R2", "RN1", "RN2"}},
        {"none with a number",
         {{QVariant(), "FIRST DX", "F1", "RF1"}, {QVariant(), "SECOND DX", "S1", "RS1"}},
         "FIRST DX",
         "SECOND DX",
         {"F1", "S1"},
         {"RF1", "RS1"}},
        {"one alone, numbered 3", {{3, "THREE DX", "D3", ""}}, "THREE DX", nullptr, {"D3"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the fixture's diagnoses or those of the previous case, so that the lists hold
        // only what this case stores.
        db().execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001'"));
        // The rows go in one statement at a time to fix the order in which they are stored. Each
        // operation is named after its RVS code, "OP R2" for R2, so the check at the end can tell
        // whether a name stayed with its code.
        for (const Stored &d : c.stored)
            db().execute(QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode, "
                                        "RVSCode, RelatedOperation) VALUES ('1001', ?, ?, ?, ?, ?)"),
                         {d.id, QString::fromLatin1(d.text), QString::fromLatin1(d.icd), QString::fromLatin1(d.rvs),
                          QStringLiteral("OP ") + QString::fromLatin1(d.rvs)});
        // Reads the claim by its own key and through its transmittal, since both calls must choose
        // the same two diagnoses. Row 0 is claim 1001 in either result.
        for (const db::Recordset &rs : {claims(QStringLiteral("1001"), true), claims(QStringLiteral("T-1"))})
            expectRow(rs, 0, {{"FirstDischargeDiagnosis", c.first}, {"SecondDischargeDiagnosis", c.second}});
        EXPECT_EQ(column(list(QStringLiteral("1001"), "1"), "ICDCode"), c.icdCodes);
        const db::Recordset procedures = list(QStringLiteral("1001"), "2");
        EXPECT_EQ(column(procedures, "RVSCode"), c.rvsCodes);
        // Builds the operation names from the expected codes in the same order. An operation
        // paired with another row's code would fail here even when the list of codes is right.
        QStringList related;
        for (const QString &rvs : c.rvsCodes)
            related << QStringLiteral("OP ") + rvs;
        EXPECT_EQ(column(procedures, "RelatedProcedure"), related);
    }
}

// A second case rate '1' is none: its code stays "1" for the writer to see,
// the rest empty; a claim without a case rate has no row.
TEST_P(ClaimXmlProcedures, ASecondCaseRateOfNoneAndAClaimWithout)
{
    // Package ID '1' stands for no case rate. Given as the second one, it empties the second code
    // and amount but must not take away the row, because the first case rate is still there.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageIDSecondary = '1' WHERE IDNum = '1001'"));
    expectRow(list(QStringLiteral("1001"), "4"), 0,
              {{"ACRCaseRateCode2", "1"}, {"ACRICDCode2", ""}, {"ACRRVSCode2", ""}, {"ACRCaseRateAmount2", ""}});
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageIDSecondary = NULL WHERE IDNum = '1001'"));
    // A second case rate that was never entered is sent as NULL, which a reader can tell from the
    // "1" of the step before.
    expectRow(list(QStringLiteral("1001"), "4"), 0, {{"ACRCaseRateCode2", nullptr}});
    // The second case rate is still NULL from the step before, so once the first is '1' the claim
    // has no case rate left to send.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = '1' WHERE IDNum = '1001'"));
    EXPECT_TRUE(list(QStringLiteral("1001"), "4").isEmpty());
}

// A package ID with a blank around it, in the claim or in the package, is
// sent as the ID alone, with its package's case type and amount; package
// '1' so padded is none.
TEST_P(ClaimXmlProcedures, PackageIdsAreReadBlanksAside)
{
    // The blanks are put on different sides: after the 9 in the package table, around the 8 in the
    // claim. Trimming only one side of the comparison would lose one of the two packages. The
    // values expected are the same as for the IDs stored without blanks.
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET PackageID = '9 ' WHERE PackageID = '9'"));
    db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = ' 8 ' WHERE IDNum = '1001'"));
    expectRow(list(QStringLiteral("1001"), "4"), 0,
              {{"ACRCaseRateCode1", "8"}, {"ACRICDCode1", "A09"}, {"ACRRVSCode1", ""}, {"ACRCaseRateAmount1", "6000.00"},
               {"ACRCaseRateCode2", "9"}, {"ACRICDCode2", ""}, {"ACRRVSCode2", "47562"},
               {"ACRCaseRateAmount2", "20000.00"}});
    // No package, however stored: '1' with a blank, or an empty ID.
    for (const auto &[none, sent] : {std::pair{"1 ", "1"}, std::pair{"", ""}}) {
        SCOPED_TRACE(none);
        // The first case rate stays ' 8 ' throughout this loop, so the row must still come; only
        // the columns of the second one become empty. The code itself is sent trimmed, '1 ' as
        // "1".
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageIDSecondary = ? WHERE IDNum = '1001'"),
                     {QString::fromLatin1(none)});
        expectRow(list(QStringLiteral("1001"), "4"), 0,
                  {{"ACRCaseRateCode2", sent}, {"ACRICDCode2", ""}, {"ACRRVSCode2", ""}, {"ACRCaseRateAmount2", ""}});
    }
    // The same two forms of no package, now as the first case rate. The second is still the empty
    // ID that the loop above stored last, so no row may be sent.
    for (const char *none : {"1 ", ""}) {
        db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET PackageID = ? WHERE IDNum = '1001'"),
                     {QString::fromLatin1(none)});
        EXPECT_TRUE(list(QStringLiteral("1001"), "4").isEmpty()) << none;
    }
}

// An ID stored twice, once with a blank around it, names no package: the
// claim's row is sent once, that case rate's amount nothing, the other case
// rate as stored.
TEST_P(ClaimXmlProcedures, APackageIdStoredTwiceNamesNoPackage)
{
    // Copies a package under its own ID with a blank added, leaving the original in place. With
    // blanks set aside the two rows then have the same ID, and a plain join would return the claim
    // twice.
    const auto twin = [&](const char *id) {
        db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPackage (PackageID, Package, CaseType, Amount) "
                                    "SELECT ?, Package, CaseType, Amount FROM Medicare.tbMedPackage WHERE PackageID = ?"),
                     {QString::fromLatin1(id) + u' ', QString::fromLatin1(id)});
    };
    twin("9");
    db::Recordset rates = list(QStringLiteral("1001"), "4");
    // One row must come back although two packages match the second case rate.
    ASSERT_EQ(rates.recordCount(), 1);
    // The doubled package gives neither case type nor amount. Its code 47562 therefore lands in
    // the ICD column and not the RVS one, and the amount is "0.00", unlike the empty amount of a
    // claim whose second case rate is none. The first case rate is not touched.
    expectRow(rates, 0,
              {{"ACRCaseRateCode1", "8"}, {"ACRICDCode1", "A09"}, {"ACRCaseRateAmount1", "6000.00"},
               {"ACRCaseRateCode2", "9"}, {"ACRICDCode2", "47562"}, {"ACRRVSCode2", ""},
               {"ACRCaseRateAmount2", "0.00"}});
    twin("8");
    // With its padded copy gone, package 9 is single again while 8 is now doubled, so the two case
    // rates change places. Both positions are thus shown to handle a doubled ID on their own.
    db().execute(QStringLiteral("DELETE FROM Medicare.tbMedPackage WHERE PackageID = '9 '"));
    rates = list(QStringLiteral("1001"), "4");
    ASSERT_EQ(rates.recordCount(), 1);
    expectRow(rates, 0,
              {{"ACRCaseRateCode1", "8"}, {"ACRICDCode1", "A09"}, {"ACRCaseRateAmount1", "0.00"},
               {"ACRCaseRateCode2", "9"}, {"ACRRVSCode2", "47562"}, {"ACRCaseRateAmount2", "20000.00"}});
}

// A TEST_P body runs only for a suite that has been instantiated, so without this line the tests
// above would not run on either engine.
CLAIMSDESK_ON_BOTH_ENGINES(ClaimXmlProcedures);

// The values the insurer's file format fixes, each rule as a table: what is
// stored for claim 1001 (or 1002B) and what its row sends.
class ClaimXmlValues : public ClaimXmlProcedures {
protected:
    // One row of a rule's table: the value bound into the statement, and the text the claim's row
    // must then send for it.
    struct Case {
        QVariant stored;
        const char *sent; // nullptr: NULL
    };
    // Stores each case with the statement (its one value bound) and checks
    // the column of the claim's row.
    void expectSent(const char *statement, const char *column, std::initializer_list<Case> cases,
                    const char *key = "1001")
    {
        // The cases are stored over one another in the given order and nothing is put back. The
        // last value stays for the next call in the same test, which matters where two calls look
        // at related columns.
        for (const Case &c : cases) {
            db().execute(QString::fromLatin1(statement), {c.stored});
            const db::Recordset rs = claims(QString::fromLatin1(key), true);
            ASSERT_EQ(rs.recordCount(), 1);
            const QVariant v = rs.value(QString::fromLatin1(column));
            // The stored value is quoted for the failure message so that an empty text, a blank
            // and a NULL can be told apart.
            const std::string stored = c.stored.isNull() ? "NULL" : ("'" + c.stored.toString().toStdString() + "'");
            if (!c.sent)
                EXPECT_TRUE(v.isNull()) << column << " of " << stored << " is " << v.toString().toStdString();
            else
                EXPECT_EQ(v.toString(), QLatin1String(c.sent)) << column << " of " << stored;
        }
    }
    // Like expectSent, but for one of the claim's lists, and it reads the first row only. The
    // statement must therefore change the entry that is listed first. The value is compared as
    // text, so NULL is not checked for here.
    void expectListed(const char *statement, const char *code, const char *column, std::initializer_list<Case> cases)
    {
        for (const Case &c : cases) {
            db().execute(QString::fromLatin1(statement), {c.stored});
            const db::Recordset rs = list(QStringLiteral("1001"), code);
            ASSERT_FALSE(rs.isEmpty());
            EXPECT_EQ(rs.text(QString::fromLatin1(column)), QLatin1String(c.sent)) << column << " of '"
                                                                                   << c.stored.toString().toStdString() << "'";
        }
    }
};

TEST_P(ClaimXmlValues, TheClaimType)
{
    // A code made only of blanks counts as none. A real one such as Z0123 changes the claim type
    // to a fixed word and is not itself sent.
    expectSent("UPDATE Medicare.tbMedConfinementInfo SET ZBPCode = ? WHERE IDNum = '1001'", "PhilhealthClaimType",
               {{QVariant(), "ALL-CASE-RATE"}, {"  ", "ALL-CASE-RATE"}, {"Z0123", "Z-BENEFIT"}});
}

TEST_P(ClaimXmlValues, TheMembershipTypeIsOneOfTheInsurersCodes)
{
    // Blanks and case are set aside, so " ns " becomes "NS". A value outside the codes becomes
    // NULL and is not shortened to fit: "SSS" does not turn into "S".
    expectSent("UPDATE Medicare.tbmedtype SET eClaimsCode = ? WHERE code = 1", "MembershipType",
               {{"S", "S"}, {"G", "G"}, {"I", "I"}, {" ns ", "NS"}, {"NO", "NO"}, {"ps", "PS"}, {"PG", "PG"},
                {"P", "P"}, {"SSS", nullptr}, {"X", nullptr}, {"", nullptr}, {QVariant(), nullptr}});
}

TEST_P(ClaimXmlValues, WhoThePatientIs)
{
    // Anything that is not a known relationship falls back to "M", the member, even the unknown
    // "X". This differs from the membership type and the disposition, which send NULL for an
    // unknown code.
    expectSent("UPDATE Medicare.tbMedPatient SET Relationship = ? WHERE IDNum = '1001'", "PatientIs",
               {{"", "M"}, {QVariant(), "M"}, {"M", "M"}, {"S", "S"}, {" c", "C"}, {"p", "P"}, {"X", "M"}});
}

TEST_P(ClaimXmlValues, TheDisposition)
{
    // Small letters and blanks are accepted, but an unknown letter becomes NULL, as there is no
    // disposition to fall back on.
    expectSent("UPDATE Medicare.tbMedConfinementInfo SET PatientDisposition = ? WHERE IDNum = '1001'", "Disposition",
               {{"I", "I"}, {"R", "R"}, {" h", "H"}, {"A", "A"}, {"E", "E"}, {"t", "T"}, {"X", nullptr},
                {"", nullptr}, {QVariant(), nullptr}});
}

TEST_P(ClaimXmlValues, ThePatientTypeAndTheEmergency)
{
    const struct {
        // The emergency number is changed on 1002B in each case, even when the claim read is the
        // inpatient's 1001. For the outpatient, ER-5 makes the visit an emergency, while an empty
        // text counts as no number, just as NULL does.
        const char *key;
        QVariant erNum;
        const char *type;
        const char *emergency;
    } cases[] = {{"1001", QVariant(), "I", "N"}, {"1002B", "ER-5", "O", "Y"}, {"1002B", "", "O", "N"},
                 {"1002B", QVariant(), "O", "N"}};
    for (const auto &c : cases) {
        db().execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET ERNum = ? WHERE IDNum = '1002B'"), {c.erNum});
        const db::Recordset rs = claims(QString::fromLatin1(c.key), true);
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("PatientType")), QLatin1String(c.type)) << c.key;
        EXPECT_EQ(rs.text(QStringLiteral("IsEmergency")), QLatin1String(c.emergency)) << c.key;
    }
}

// The loop over the maternity record's columns writes each column name into the statement, because
// a name cannot be bound as a value. The temporary byte array behind constData() lives until the
// end of the call it is passed to, so expectSent must not keep the pointer.
TEST_P(ClaimXmlValues, TheFlagsAreYesOrNo)
{
    // Named once and passed on several times. The array behind an initializer_list lives as long
    // as the variable it initialises, so it is still valid in the loop below.
    const std::initializer_list<Case> flags = {{1, "Y"}, {0, "N"}, {QVariant(), "N"}};
    expectSent("UPDATE Medicare.tbMedConfinementInfo SET isPatientReferred = ? WHERE IDNum = '1001'", "PatientReferred",
               flags);
    // The maternity record's boxes.
    for (const char *column : {"MCPOrientation", "VitalSigns", "PregnancyLowRisk", "MultiplePregnancy", "Eclampsia",
                               "Hypertension", "UterineMyomectomy"})
        expectSent(QStringLiteral("UPDATE Medicare.tbMedClaimForm3 SET %1 = ? WHERE IDNum = '1001'")
                       .arg(QLatin1String(column))
                       .toLatin1()
                       .constData(),
                   column, flags);
    // The newborn's: the essential care's boxes as the entry stores them, the
    // package's three letters.
    expectSent("UPDATE Medicare.tbMedConfinementInfo SET ENewbornCareTCC = ? WHERE IDNum = '1001'", "CordClamping",
               {{"1", "Y"}, {"0", "N"}, {"", "N"}, {QVariant(), "N"}});
    // Each flag follows a letter of its own: E the essential care, N the screening and H the
    // hearing test. "ENH" sets all three; "EBH" lacks the N and so has no screening, "ENC" lacks
    // the H and so has no hearing test.
    const char *package = "UPDATE Medicare.tbMedConfinementInfo SET NewbornCarePackge = ? WHERE IDNum = '1001'";
    expectSent(package, "EssentialNewbornCare", {{"ENH", "Y"}, {"ABC", "N"}, {QVariant(), "N"}});
    expectSent(package, "NewbornScreeningTest", {{"ENH", "Y"}, {"EBH", "N"}, {QVariant(), "N"}});
    expectSent(package, "NewbornHearingScreeningTest", {{"ENH", "Y"}, {"ENC", "N"}, {QVariant(), "N"}});
}

// Whether the member or patient, an HMO or others paid what the benefit
// left of the hospital's charges (6000.25 less 150.25 discount and 4500
// benefit: 1350) and of the doctors' (7000 less 6000: 1000).
TEST_P(ClaimXmlValues, WhoPaidWhatTheBenefitLeft)
{
    expectSent("UPDATE Medicare.tbMedSOAHMO SET Amount = ? WHERE IDNum = '1001' AND DocCode = ''", "HCIHMO",
               {{300, "Y"}, {0, "N"}});
    // The member pays whatever the HMO leaves of 1350: for 300 that is 1050, for 1349.99 still
    // 0.01, so both give "Y". Only the full 1350 leaves nothing and gives "N", and an HMO amount
    // of 0 leaves the whole to the member.
    expectSent("UPDATE Medicare.tbMedSOAHMO SET Amount = ? WHERE IDNum = '1001' AND DocCode = ''", "HCIMemberPatient",
               {{300, "Y"}, {1349.99, "Y"}, {1350, "N"}, {0, "Y"}});
    // The same rule on the doctors' 1000: an HMO share of 200 leaves 800, while 1000 leaves
    // nothing.
    expectSent("UPDATE Medicare.tbMedSOAHMO SET Amount = ? WHERE IDNum = '1001' AND DocCode = 'D1'", "PFMemberPatient",
               {{200, "Y"}, {1000, "N"}});
    expectSent("UPDATE Medicare.tbMedSOAHMO SET Amount = ? WHERE IDNum = '1001' AND DocCode = 'D1'", "PFHMO",
               {{200, "Y"}, {0, "N"}});
    // This statement has no condition on the doctor code, so it changes the hospital's row and the
    // doctors' together. Money from an HMO must not turn up as paid by others.
    for (const char *others : {"HCIOthers", "PFOthers"})
        expectSent("UPDATE Medicare.tbMedSOAHMO SET Amount = ? WHERE IDNum = '1001'", others, {{0, "N"}, {500, "N"}});
}

TEST_P(ClaimXmlValues, TheDoctorsCoPayAndTheProceduresLaterality)
{
    // GridRow 1 is the doctor listed first, the row that expectListed reads. A co-pay of 0.01 is
    // already "Y", and one never entered counts as none.
    expectListed("UPDATE Medicare.tbMedClaimDoctor SET PatientPF = ? WHERE IDNum = '1001' AND GridRow = 1", "3",
                 "WithCoPay", {{1000, "Y"}, {0.01, "Y"}, {0, "N"}, {QVariant(), "N"}});
    // The diagnosis numbered 2 is the one that carries the claim's only procedure. A missing or
    // unknown side is sent as "N" and not as NULL.
    expectListed("UPDATE Medicare.tbMedDiagnosis SET Laterality = ? WHERE IDNum = '1001' AND DiagID = 2", "2",
                 "Laterality",
                 {{"L", "L"}, {"r", "R"}, {" B ", "B"}, {"N", "N"}, {"", "N"}, {QVariant(), "N"}, {"X", "N"}});
}

// The derived fixture is a suite of its own with its own tests and needs its own instantiation;
// the one for its base class does not cover it.
CLAIMSDESK_ON_BOTH_ENGINES(ClaimXmlValues);


