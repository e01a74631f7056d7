// The claim XML files as the writer makes them from the procedures' rows:
// the two formats byte for byte, the forms chosen by the rows, the escaping
// read back by an XML reader, and the procedure calls in their order. The
// rows are canned here (the procedures have their own tests); every column
// holds its own name unless a case says otherwise, so that each attribute
// shows where it was read from.
#include "platform/components/Encryption.h"
#include "tests/support/TestDatabase.h"
#include "transmittal/ClaimXml.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

using namespace cd;
using namespace cd::transmittal;

namespace {

using Values = std::map<QString, QVariant>;

// The writer is handed a procedure's full name, and the canned source tells the two apart by
// comparing with this constant, so the spelling here must equal the one the writer uses, dots
// included.
const QString kClaims = QStringLiteral("MEDICARE..MedicRep_PatientXML");
const QString kLists = QStringLiteral("MEDICARE..MedicRep_PatientXML_Multiple");
// Passed to the transmittal writer as an argument and expected in pHospitalTransmittalNo, where
// the single-patient file shows the column TransmittalNum instead. Being unlike any column name,
// it proves that the number did not come from the row.
const QString kNumber = QStringLiteral("482317202403140007");

// Gives the password as the claim row stores it. The expected files hold the clear text, so the
// tests cover both the unscrambling and the escaping that must come after it: se'cret goes in
// scrambled and comes out as se&apos;cret.
QString scrambled(const QString &clear)
{
    return modEncryption::scrambleAccessCode(clear);
}

// The procedures' rows, canned, and the calls made of them.
class CannedRows {
public:
    // Asks the real procedures for their column names and drops whatever rows come back, so the
    // canned rows have the columns and the order that the engine under test returns. These calls
    // go straight to the database and are not entered in calls.
    explicit CannedRows(db::Database &db)
    {
        claimColumns_ = db.call(kClaims, {QString()}).columns();
        // The codes must cover each list the writer may ask for. A code left out here would later
        // be given an empty column list by the map's operator[], and its rows would have no
        // columns.
        for (const char *code : {"1", "2", "3", "4", "5", "6", "7"})
            listColumns_[QString::fromLatin1(code)] = db.call(kLists, {QString(), QString::fromLatin1(code)}).columns();
    }

    // A claim: every column holds its name, then the values given; the
    // portal password is kept scrambled.
    void claim(const QString &pxId, const Values &values = {})
    {
        // Works on a copy because the two defaults are added to it. emplace leaves a key that is
        // already there alone, so a PxID or UserPassword given by the case wins over the defaults:
        // a case can pass "1003" and still have a NULL key in the row.
        Values v = values;
        v.emplace(QStringLiteral("PxID"), pxId);
        v.emplace(QStringLiteral("UserPassword"), scrambled(QStringLiteral("se'cret")));
        claims_.push_back(row(claimColumns_, v));
    }
    // Rows of the same claim and code are kept in the order of the calls, which is the order the
    // writer gets them in. The claim itself need not exist yet, since lists are looked up only
    // when the writer asks.
    void listRow(const QString &pxId, const char *code, const Values &values = {})
    {
        lists_[{pxId, QString::fromLatin1(code)}].push_back(row(listColumns_[QString::fromLatin1(code)], values));
    }

    // The returned function holds a pointer to this object, so the CannedRows must outlive the
    // writing. It hands out copies of the rows, which lets a test write both files, or the same
    // file twice, from one set.
    xml::RowSource source()
    {
        // The arguments are recorded but do not filter the claims: every canned claim is returned
        // whichever transmittal or patient was asked for. A wrong key in the claims query
        // therefore shows in calls and not in the file.
        return [this](const QString &procedure, const db::Params &args) {
            QStringList shown;
            for (const QVariant &a : args)
                shown << a.toString();
            // Keeps the part after the last dot, so "MEDICARE..MedicRep_PatientXML" with T-1 is
            // noted as "MedicRep_PatientXML(T-1)". A NULL argument shows as nothing between the
            // brackets or commas, and a true one as "true".
            calls << QStringLiteral("%1(%2)").arg(procedure.section(u'.', -1), shown.join(QStringLiteral(", ")));
            if (procedure == kClaims)
                return db::Recordset(claimColumns_, claims_);
            // Any procedure other than the claims one is taken for the lists, so at least two
            // arguments are needed here: the claim's key, then the code. A NULL key is looked up
            // as an empty string.
            const QString code = args.at(1).toString();
            const auto it = lists_.find({args.at(0).toString(), code});
            // A claim without rows for this code gets a recordset that has its columns but no
            // rows. That is how the tests make an empty list, with no need to declare it.
            return db::Recordset(listColumns_[code], it == lists_.end() ? std::vector<db::Row>{} : it->second);
        };
    }

    // Grows with each query made through source() and is not cleared between files, so a test that
    // writes two files from one object sees both sets of calls, one after the other.
    QStringList calls;

private:
    // Builds the row in the order of the columns. Names are matched exactly, and a given name that
    // is not a column is silently left out, so a misspelt key leaves the real column holding its
    // own name.
    static db::Row row(const QStringList &columns, const Values &values)
    {
        db::Row r;
        for (const QString &c : columns) {
            const auto it = values.find(c);
            // A value given as QVariant() counts as given and makes the column NULL. Only a name
            // missing from the values falls back to the column's own name.
            r.push_back(it == values.end() ? QVariant(c) : it->second);
        }
        return r;
    }

    QStringList claimColumns_;
    std::map<QString, QStringList> listColumns_;
    std::vector<db::Row> claims_;
    // Keyed by the claim's key and the list's code together, so that two claims can have different
    // rows in the same list.
    std::map<std::pair<QString, QString>, std::vector<db::Row>> lists_;
};

// The buffer is opened without the Text flag, so the bytes come back just as the writer put them,
// on any platform. A ClaimXmlError thrown by the writer passes through to the test, and the partly
// filled buffer is dropped.
QByteArray transmittalFile(CannedRows &rows, const QString &transmittal = QStringLiteral("T-1"))
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // The transmittal serves as the key of the claims query, as the recorded call shows, while
    // kNumber is what gets printed in the file. The two are separate arguments and need not agree.
    xml::writeTransmittalDocument(rows.source(), out, transmittal, kNumber);
    return out.data();
}

// Has the same signature as transmittalFile on purpose of use: one test keeps pointers to both in
// a single list. The patient's number reaches the recorded call but does not choose among the
// canned claims.
QByteArray patientFile(CannedRows &rows, const QString &idNum = QStringLiteral("1001"))
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    xml::writePatientDocument(rows.source(), out, idNum);
    return out.data();
}

// The expected file from lines written with "\n": every line ends with CR LF.
QByteArray crlf(const char *lines)
{
    // The text passed in must hold bare "\n" ends. A line that already ended with CR LF would come
    // out as CR CR LF and no longer match.
    QByteArray out(lines);
    out.replace("\n", "\r\n");
    return out;
}

// Splitting a file that ends with CR LF gives one empty piece at the end: "<data>\r\n</data>\r\n"
// splits into three pieces and gives two lines. For a file without that last line end, the removed
// piece would be a real line.
QStringList linesOf(const QByteArray &file)
{
    QStringList out = QString::fromUtf8(file).split(QStringLiteral("\r\n"));
    out.removeLast(); // after the last line's end
    return out;
}

// Relies on the writer putting each opening tag at the start of its own line, without indentation.
// Callers end the start with a blank, so that a longer element name beginning with the same
// letters is not counted too.
QStringList linesStartingWith(const QByteArray &file, const QString &start)
{
    QStringList out;
    for (const QString &l : linesOf(file))
        if (l.startsWith(start))
            out << l;
    return out;
}

// Every element and attribute of the file as an XML reader sees them:
// "element/attribute" -> the values in their order.
std::map<QString, QStringList> readBack(const QByteArray &file, QString *error)
{
    std::map<QString, QStringList> out;
    // The reader gets the raw bytes and settles the encoding itself. The single-patient file has
    // no declaration, so it is read as UTF-8, the default that XML sets.
    QXmlStreamReader reader(file);
    while (!reader.atEnd()) {
        reader.readNext();
        // Values are appended, so an attribute of a repeated element gives one entry for each time
        // it occurs: three claims give three values under "eTransmittal/pTotalClaims". An element
        // without attributes leaves no entry at all.
        if (reader.isStartElement())
            for (const QXmlStreamAttribute &a : reader.attributes())
                out[reader.name().toString() + u'/' + a.name().toString()] << a.value().toString();
    }
    // The error is set only on failure, so the caller's empty string stays empty for a well-formed
    // file. An error also ends the loop above, and what was read until then is still returned, so
    // callers check the error before trusting the map.
    if (reader.hasError())
        *error = reader.errorString();
    return out;
}

// The rows are canned, yet a database is still needed, because CannedRows takes the column names
// from the procedures. The tests of the plain functions further down do without this fixture.
class ClaimXmlTest : public test::EngineTest {};

// Compared byte for byte, so the uneven spacing is part of it: the blank after the XML
// declaration, and the blanks around the equals signs of the member's first name, suffix and
// middle name. An editor that trims line ends would break the test. The text starts right after
// the opening bracket so that no empty line comes first. An attribute holding a column's name was
// copied from that column; the others come from the values set in the test or from the writer
// itself.
const char *const kTransmittalGolden =
    R"(<?xml version="1.0"?> 
<data>
<eClaims pUserName='UserName' pUserPassword='se&apos;cret' pHospitalCode='HospitalCode' pHospitalEmail='HospitalEmail'>
<eTransmittal pHospitalTransmittalNo='482317202403140007' pTotalClaims='TotalClaims'>
<CLAIM pClaimNumber='ClaimNumber' pTrackingNumber='TrackingNumber' pPhilhealthClaimType='PhilhealthClaimType' pPatientType='PatientType' pIsEmergency='IsEmergency'>
<CF1 pMemberPin='MemberNumber' pMemberLastName='MemberLastName' pMemberFirstName = 'JUAN JR' pMemberSuffix = 'JR' pMemberMiddleName = 'MemberMiddleName' pMemberBirthDate='MemberBirthDate' pMemberShipType='MembershipType' pMailingAddress='MailingAddress' pZipCode='ZipCode' pMemberSex='MemberSex' pLandlineNo='LandlineNo' pMobileNo='MobileNo' pEmailAddress='EmailAddress' pPatientIs='PatientIs' pPatientPIN='PatientPIN' pPatientLastName='PatientLastName' pPatientFirstName='PatientFirstName' pPatientSuffix='' pPatientMiddleName='PatientMiddleName' pPatientBirthDate='PatientBirthDate' pPatientSex='PatientSex' pPEN='PEN' pEmployerName='EmployerName' />
<CF2 pPatientReferred='PatientReferred' pReferredIHCPAccreCode='ReferredIHCPAccreCode' pAdmissionDate='AdmissionDate' pAdmissionTime='AdmissionTime' pDischargeDate='DischargeDate' pDischargeTime='DischargeTime' pDisposition='Disposition' pExpiredDate='ExpiredDate' pExpiredTime='ExpiredTime' pReferralIHCPAccreCode='ReferralIHCPAccreCode' pReferralReasons='ReferralReasons' pAccommodationType='AccommodationType'>
<Diagnosis pAdmissionDiagnosis='AdmissionDiagnosis'>
<DISCHARGE pDischargeDiagnosis='FirstDischargeDiagnosis'>
<ICDCODE pICDCode='A09'/>
<ICDCODE pICDCode='E11.9'/>
<RVSCODES pRelatedProcedure='RelatedProcedure' pRVSCode='RVSCode' pProcedureDate='ProcedureDate' pLaterality='Laterality' />
</DISCHARGE>
<DISCHARGE pDischargeDiagnosis='SecondDischargeDiagnosis'>
</DISCHARGE>
</Diagnosis>
<SPECIAL />
<PROFESSIONALS pDoctorAccreCode='DoctorAccreCode' pDoctorLastName='Doctorlastname' pDoctorFirstName='JOSE III' pDoctorMiddleName='DoctorMiddleName' pDoctorSuffix='III' pWithCoPay='WithCoPay' pDoctorCoPay='DoctorCoPay' pDoctorSignDate='DoctorSignDate'/>
<CONSUMPTION pEnoughBenefits='N'>
<HCIFEES pTotalActualCharges='1000.50' pDiscount='0' pPhilhealthBenefit='500' pTotalAmount='500.5' pMemberPatient='HCIMemberPatient' pHMO='HCIHMO' pOthers='HCIOthers'/>
<PROFFEES pTotalActualCharges='3000.00' pDiscount='0.00' pPhilhealthBenefit='3500.00' pTotalAmount='-500' pMemberPatient='PFMemberPatient' pHMO='PFHMO' pOthers='PFOthers'/>
<PURCHASES pDrugsMedicinesSupplies='DrugsMedicinesSupplies' pDMSTotalAmount='DMSTotalAmount' pExaminations='Examinations' pExamTotalAmount='ExamTotalAmount'/>
</CONSUMPTION>
</CF2>
<ALLCASERATE>
<CASERATE pCaseRateCode='ACRCaseRateCode1' pICDCode='ACRICDCode1' pRVSCode='ACRRVSCode1' pCaseRateAmount='ACRCaseRateAmount1' />
<CASERATE pCaseRateCode='CR-2' pICDCode='ACRICDCode2' pRVSCode='ACRRVSCode2' pCaseRateAmount='ACRCaseRateAmount2' />
<CATARACT pCataractPreAuth='PA-1' />
</ALLCASERATE>
<CF3 />
<PARTICULARS>
<DRGMED pPurchaseDate='PurchaseDate' pDrugCode='DrugCode' pPNDFCode='PNDFCode' pGenericName='GenericName' pBrandName='BrandName' pPreparation='Preparation' pQuantity='DRGQuantity'/>
</PARTICULARS>
<DOCUMENTS>
<DOCUMENT pDocumentType='SOA' pDocumentURL='https://www.philhealth.gov.ph'/>
</DOCUMENTS>
</CLAIM>
</eTransmittal>
</eClaims>
<eClaims pUserName='UserName' pUserPassword='se&apos;cret' pHospitalCode='HospitalCode' pHospitalEmail='HospitalEmail'>
<eTransmittal pHospitalTransmittalNo='482317202403140007' pTotalClaims='TotalClaims'>
<CLAIM pClaimNumber='ClaimNumber' pTrackingNumber='TrackingNumber' pPhilhealthClaimType='PhilhealthClaimType' pPatientType='PatientType' pIsEmergency='IsEmergency'>
<CF1 pMemberPin='MemberNumber' pMemberLastName='MemberLastName' pMemberFirstName = 'MemberFirstName' pMemberSuffix = '' pMemberMiddleName = 'MemberMiddleName' pMemberBirthDate='MemberBirthDate' pMemberShipType='MembershipType' pMailingAddress='MailingAddress' pZipCode='ZipCode' pMemberSex='MemberSex' pLandlineNo='LandlineNo' pMobileNo='MobileNo' pEmailAddress='EmailAddress' pPatientIs='PatientIs' pPatientPIN='PatientPIN' pPatientLastName='PatientLastName' pPatientFirstName='PatientFirstName' pPatientSuffix='' pPatientMiddleName='PatientMiddleName' pPatientBirthDate='PatientBirthDate' pPatientSex='PatientSex' pPEN='PEN' pEmployerName='EmployerName' />
<CF2 pPatientReferred='PatientReferred' pReferredIHCPAccreCode='ReferredIHCPAccreCode' pAdmissionDate='AdmissionDate' pAdmissionTime='AdmissionTime' pDischargeDate='DischargeDate' pDischargeTime='DischargeTime' pDisposition='Disposition' pExpiredDate='ExpiredDate' pExpiredTime='ExpiredTime' pReferralIHCPAccreCode='ReferralIHCPAccreCode' pReferralReasons='ReferralReasons' pAccommodationType='AccommodationType'>
<Diagnosis pAdmissionDiagnosis='AdmissionDiagnosis'>
<DISCHARGE pDischargeDiagnosis='FirstDischargeDiagnosis'>
</DISCHARGE>
<DISCHARGE pDischargeDiagnosis=''>
</DISCHARGE>
</Diagnosis>
<SPECIAL />
<CONSUMPTION pEnoughBenefits='Y'>
<BENEFITS pTotalHCIFees='TotalHCIFees' pTotalProfFees='TotalProfFees' pGrandTotal='GrandTotal' />
</CONSUMPTION>
</CF2>
<ALLCASERATE>
<CASERATE pCaseRateCode='ACRCaseRateCode1' pICDCode='ACRICDCode1' pRVSCode='ACRRVSCode1' pCaseRateAmount='ACRCaseRateAmount1' />
</ALLCASERATE>
<CF3 />
<PARTICULARS>
</PARTICULARS>
<DOCUMENTS>
<DOCUMENT pDocumentType='SOA' pDocumentURL='https://www.philhealth.gov.ph'/>
</DOCUMENTS>
</CLAIM>
</eTransmittal>
</eClaims>
</data>
)";

// Two claims: the first with codes and procedures, a doctor with a suffix,
// form "N" with the amounts left computed, a second case rate and the
// cataract line; the second with empty lists, form "Y", no second case rate
// ("1") and no second discharge diagnosis.
TEST_P(ClaimXmlTest, TheTransmittalsFileByteForByte)
{
    CannedRows rows(db());
    // "JUAN JR" gives the suffix JR and also stays whole in the first name. ABC in both columns
    // chooses form "N", whose amounts are worked out: 1000.50 - 0 - 500 = 500.5, and 3000.00 -
    // 0.00 - 3500.00 = -500, kept negative. HCITotalAmount is not set here and would show its own
    // name if the writer read it.
    rows.claim(QStringLiteral("1001"), {{QStringLiteral("MemberFirstName"), QStringLiteral("JUAN JR")},
                                        {QStringLiteral("EnoughBenefitsHCI"), QStringLiteral("ABC")},
                                        {QStringLiteral("EnoughBenefitsPF"), QStringLiteral("ABC")},
                                        {QStringLiteral("HCITotalActualCharges"), QStringLiteral("1000.50")},
                                        {QStringLiteral("HCIDiscount"), QStringLiteral("0")},
                                        {QStringLiteral("HCIPhilhealthBenefit"), QStringLiteral("500")},
                                        {QStringLiteral("PFTotalActualCharges"), QStringLiteral("3000.00")},
                                        {QStringLiteral("PFDiscount"), QStringLiteral("0.00")},
                                        {QStringLiteral("PFPhilhealthBenefit"), QStringLiteral("3500.00")},
                                        {QStringLiteral("CataractPreAuth"), QStringLiteral("PA-1")}});
    // Two rows of list "1" give two ICDCODE lines in the same order, both under the first
    // DISCHARGE. The second DISCHARGE gets none of them.
    rows.listRow(QStringLiteral("1001"), "1", {{QStringLiteral("ICDCode"), QStringLiteral("A09")}});
    rows.listRow(QStringLiteral("1001"), "1", {{QStringLiteral("ICDCode"), QStringLiteral("E11.9")}});
    rows.listRow(QStringLiteral("1001"), "2");
    // The doctor's suffix is taken from the name in the same way as the member's: "JOSE III" gives
    // III, and the first name is still written whole.
    rows.listRow(QStringLiteral("1001"), "3", {{QStringLiteral("DoctorFirstName"), QStringLiteral("JOSE III")}});
    rows.listRow(QStringLiteral("1001"), "4", {{QStringLiteral("ACRCaseRateCode2"), QStringLiteral("CR-2")}});
    // List "6" supplies the DRGMED line. Lists "5" and "7" get no rows because the transmittal's
    // file does not ask for them, as the expected calls below show.
    rows.listRow(QStringLiteral("1001"), "6");
    // A NULL on one side and MBC on the other are enough for form "Y", which writes the BENEFITS
    // line in place of the three detailed ones. The NULL second diagnosis still gives a DISCHARGE
    // element, with an empty attribute.
    rows.claim(QStringLiteral("1002B"), {{QStringLiteral("EnoughBenefitsHCI"), QVariant()},
                                         {QStringLiteral("EnoughBenefitsPF"), QStringLiteral("MBC")},
                                         {QStringLiteral("CataractPreAuth"), QString()},
                                         {QStringLiteral("SecondDischargeDiagnosis"), QVariant()}});
    // The row's first case rate is written as usual. The code "1" holds back the second one alone,
    // so this claim has a single CASERATE line.
    rows.listRow(QStringLiteral("1002B"), "4", {{QStringLiteral("ACRCaseRateCode2"), QStringLiteral("1")}});
    const QByteArray file = transmittalFile(rows);
    EXPECT_EQ(file, crlf(kTransmittalGolden));
    // Implied by the comparison above, as is the check after it, but when the bytes differ these
    // two tell at once whether a byte order mark or a bare line feed is the cause.
    EXPECT_FALSE(file.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(file.count("\n"), file.count("\r\n")) << "every line ends with CR LF";

    // One query for the claims, then five lists per claim, in their order.
    QStringList expected{QStringLiteral("MedicRep_PatientXML(T-1)")};
    // The order matters as well as the set: all the lists of one claim are asked for before the
    // first list of the next.
    for (const char *claim : {"1001", "1002B"})
        for (const char *code : {"1", "2", "3", "4", "6"})
            expected << QStringLiteral("MedicRep_PatientXML_Multiple(%1, %2)").arg(QLatin1String(claim), QLatin1String(code));
    EXPECT_EQ(rows.calls, expected);
}

// Differs from the transmittal's file in more than the missing declaration. The transmittal number
// comes from the column TransmittalNum, the form and the total amounts are copied from their
// columns with nothing worked out, and all four lines of CONSUMPTION are written together.
// Spellings such as Radiotheraphy-LINAC, and SkinExtremities without the leading p, are part of
// the expected bytes and must not be tidied.
const char *const kPatientGolden =
    R"(<data>
<eClaims pUserName='UserName' pUserPassword='se&apos;cret' pHospitalCode='HospitalCode' pHospitalEmail='HospitalEmail'>
<eTransmittal pHospitalTransmittalNo='TransmittalNum' pTotalClaims='TotalClaims'>
<CLAIM pClaimNumber='ClaimNumber' pTrackingNumber='TrackingNumber' pPhilhealthClaimType='PhilhealthClaimType' pPatientType='PatientType' pIsEmergency='IsEmergency'>
<CF1 pMemberPin='MemberNumber' pMemberLastName='SANTOS III' pMemberFirstName = 'PEDRO' pMemberSuffix = 'III' pMemberMiddleName = 'MemberMiddleName' pMemberBirthDate='MemberBirthDate' pMemberShipType='MembershipType' pMailingAddress='MailingAddress' pZipCode='ZipCode' pMemberSex='MemberSex' pLandlineNo='LandlineNo' pMobileNo='MobileNo' pEmailAddress='EmailAddress' pPatientIs='PatientIs' pPatientPIN='PatientPIN' pPatientLastName='PatientLastName' pPatientFirstName='PatientFirstName' pPatientSuffix='' pPatientMiddleName='PatientMiddleName' pPatientBirthDate='PatientBirthDate' pPatientSex='PatientSex' pPEN='PEN' pEmployerName='EmployerName' />
<CF2 pPatientReferred='PatientReferred' pReferredIHCPAccreCode='ReferredIHCPAccreCode' pAdmissionDate='AdmissionDate' pAdmissionTime='AdmissionTime' pDischargeDate='DischargeDate' pDischargeTime='DischargeTime' pDisposition='Disposition' pExpiredDate='ExpiredDate' pExpiredTime='ExpiredTime' pReferralIHCPAccreCode='ReferralIHCPAccreCode' pReferralReasons='ReferralReasons' pAccommodationType='AccommodationType'>
<Diagnosis pAdmissionDiagnosis='AdmissionDiagnosis'>
<DISCHARGE pDischargeDiagnosis='FirstDischargeDiagnosis'>
<ICDCODE pICDCode='ICDCode'/>
<RVSCODES pRelatedProcedure='RelatedProcedure' pRVSCode='RVSCode' pProcedureDate='ProcedureDate' pLaterality='Laterality' />
</DISCHARGE>
<DISCHARGE pDischargeDiagnosis='SecondDischargeDiagnosis'>
</DISCHARGE>
</Diagnosis>
<SPECIAL>
<PROCEDURES>
<HEMODIALYSIS>
<SESSIONS pSessionDate='HEMOSessionDate'/>
</HEMODIALYSIS>
<CHEMOTHERAPY>
<SESSIONS pSessionDate='CHEMOSessionDate'/>
</CHEMOTHERAPY>
<PeritonealDialysis>
<SESSIONS pSessionDate='PeritonealSessionDate'/>
</PeritonealDialysis>
<Radiotheraphy-LINAC>
<SESSIONS pSessionDate='RadioLINACSessionDate'/>
</Radiotheraphy-LINAC>
<Radiotheraphy-COBALT>
<SESSIONS pSessionDate='RadioCOBALTSessionDate'/>
</Radiotheraphy-COBALT>
<BloodTransfusion>
<SESSIONS pSessionDate='BloodSessionDate'/>
</BloodTransfusion>
<Brachytherapy>
<SESSIONS pSessionDate='BrachySessionDate'/>
</Brachytherapy>
<SimpleDebridement>
<SESSIONS pSessionDate='SDebrimentSessionDate'/>
</SimpleDebridement>
</PROCEDURES>
<MCP pCheckUpDate1='MCPCheckUpDate1' pCheckUpDate2='MCPCheckUpDate2' pCheckUpDate3='MCPCheckUpDate3' pCheckUpDate4='MCPCheckUpDate4'/>
<TBDots pTBType='TBType' pNTPCardNo='NTPCardNo'/>
<ABP pDay0ARV='Day0ARV' pDay3ARV='Day3ARV' pDay7ARV='Day7ARV' pRIG='RIG' pABPOthers='ABPOthers' pABPSpecify='ABPSpecify'/>
<NCP pEssentialNewbornCare='EssentialNewbornCare' pNewbornHearingScreeningTest='NewbornHearingScreeningTest' pNewbornScreeningTest='NewbornScreeningTest' pFilterCardNo='FilterCardNo'>
<ESSENTIAL pDrying='Drying' pSkinToSkin='SkinToSkin' pCordClamping='CordClamping' pProphylaxis='Prophylaxis' pWeighing='Weighing' pVitaminK='VitaminK' pBCG='BCG' pNonSeparation='NonSeparation' pHepatitisB='HepatitisB'/>
</NCP>
</SPECIAL>
<PROFESSIONALS pDoctorAccreCode='DoctorAccreCode' pDoctorLastName='Doctorlastname' pDoctorFirstName='DoctorFirstName' pDoctorMiddleName='DoctorMiddleName' pDoctorSuffix='' pWithCoPay='WithCoPay' pDoctorCoPay='DoctorCoPay' pDoctorSignDate='DoctorSignDate'/>
<CONSUMPTION pEnoughBenefits='EnoughBenefits'>
<BENEFITS pTotalHCIFees='TotalHCIFees' pTotalProfFees='TotalProfFees' pGrandTotal='GrandTotal' />
<HCIFEES pTotalActualCharges='HCITotalActualCharges' pDiscount='HCIDiscount' pPhilhealthBenefit='HCIPhilhealthBenefit' pTotalAmount='HCITotalAmount' pMemberPatient='HCIMemberPatient' pHMO='HCIHMO' pOthers='HCIOthers'/>
<PROFFEES pTotalActualCharges='PFTotalActualCharges' pDiscount='PFDiscount' pPhilhealthBenefit='PFPhilhealthBenefit' pTotalAmount='PFTotalAmount' pMemberPatient='PFMemberPatient' pHMO='PFHMO' pOthers='PFOthers'/>
<PURCHASES pDrugsMedicinesSupplies='DrugsMedicinesSupplies' pDMSTotalAmount='DMSTotalAmount' pExaminations='Examinations' pExamTotalAmount='ExamTotalAmount'/>
</CONSUMPTION>
</CF2>
<ALLCASERATE>
<CASERATE pCaseRateCode='ACRCaseRateCode1' pICDCode='ACRICDCode1' pRVSCode='ACRRVSCode1' pCaseRateAmount='ACRCaseRateAmount1' />
<CASERATE pCaseRateCode='' pICDCode='ACRICDCode2' pRVSCode='ACRRVSCode2' pCaseRateAmount='ACRCaseRateAmount2' />
</ALLCASERATE>
<ZBENEFIT pZBenefitCode='ZBenefitCode' pPreAuthDate='PreAuthDate'>
</ZBENEFIT>
<CF3>
<CF3_OLD pChiefComplaint='ChiefComplaint' pBriefHistory='BriefHistory' pCourseWard='CourseWard' pPertinentFindings='PertinentFindings'>
<PHEX pBP='BP' pCR='CR' pRR='RR' pTemp='Temp' pHEENT='HEENT' pChestLungs='ChestLungs' pCVS='CVS' pAbdomen='Abdomen' pGUIE='GUIE' SkinExtremities='SkinExtremities' pNeuroExam='NeuroExam' />
<MATERNITY>
<PRENATAL pPrenatalConsultation='PrenatalConsultation' pMCPOrientation='MCPOrientation' pExpectedDeliveryDate='ExpectedDeliveryDate'>
<CLINICALHIST pVitalSigns='VitalSigns' pPregnancyLowRisk='PregnancyLowRisk' pLMP='LMP' pMenarcheAge='MenarcheAge' pObstetricG='ObstetricG' pObstetricP='ObstetricP' pObstetric_T='Obstetric_T' pObstetric_P='Obstetric_P' pObstetric_A='Obstetric_A' pObstetric_L='Obstetric_L'/>
<OBSTETRIC pMultiplePregnancy='MultiplePregnancy' pOvarianCyst='OvarianCyst' pMyomaUteri='MyomaUteri' pPlacentaPrevia='PlacentaPrevia' pMiscarriages='Miscarriages' pStillBirth='StillBirth' pPreEclampsia='PreEclampsia' pEclampsia='Eclampsia' pPrematureContraction='PrematureContraction'/>
<MEDISURG pHypertension='Hypertension' pHeartDisease='HeartDisease' pDiabetes='Diabetes' pThyroidDisaster='ThyroidDisaster' pObesity='Obesity' pAsthma='Asthma' pEpilepsy='Epilepsy' pRenalDisease='RenalDisease' pBleedingDisorders='BleedingDisorders' pPreviousCS='PreviousCS' pUterineMyomectomy='UterineMyomectomy'/>
<CONSULTATION pVisitDate='VisitDate' pAOGWeeks='AOGWeeks' pWeight='Weight' pCardiacRate='CardiacRate' pRespiratoryRate='RespiratoryRate' pBloodPressure='BloodPressure' pTemperature='Temperature' />
</PRENATAL>
</MATERNITY>
</CF3_OLD>
</CF3>
<PARTICULARS>
<DRGMED pPurchaseDate='PurchaseDate' pDrugCode='DrugCode' pPNDFCode='PNDFCode' pGenericName='GenericName' pBrandName='BrandName' pPreparation='Preparation' pQuantity='DRGQuantity'/>
<XLSO pDiagnosticDate='DiagnosticDate' pDiagnosticType='DiagnosticType' pDiagnosticName='DiagnosticName' pQuantity='XLOQuantity'/>
</PARTICULARS>
<RECEIPTS>
<RECEIPT pCompanyName='CompanyName' pCompanyTIN='CompanyTIN' pBIRPermitNumber='BIRPermitNumber' pReceiptNumber='ReceiptNumber' pReceiptDate='ReceiptDate' pVATExemptSale='VATExemptSale' pVAT='VAT' pTotal='Total'>
<ITEM pQuantity='ITEMQuantity' pUnitPrice='ITEMUnitPrice' pDescription='ITEMDescription' pAmount='ITEMAmount' />
</RECEIPT>
</RECEIPTS>
</CLAIM>
</eTransmittal>
</eClaims>
</data>
)";

// One claim with a row in every list: the member's suffix from the last
// name, both case rates of the row though the second has no code.
TEST_P(ClaimXmlTest, TheSinglePatientFileByteForByte)
{
    CannedRows rows(db());
    // "PEDRO" holds no suffix, so the writer goes on to the last name and finds III there. The
    // last name is still written whole, as SANTOS III.
    rows.claim(QStringLiteral("1001"), {{QStringLiteral("MemberFirstName"), QStringLiteral("PEDRO")},
                                        {QStringLiteral("MemberLastName"), QStringLiteral("SANTOS III")}});
    // Code "4" is skipped because its row needs a value of its own and is added after the loop.
    // Adding it here too would give two rows and four CASERATE lines. The order of adding does not
    // matter across codes.
    for (const char *code : {"1", "2", "3", "5", "6", "7"})
        rows.listRow(QStringLiteral("1001"), code);
    // The NULL code becomes pCaseRateCode='' while the other three attributes of the second rate
    // are filled from the row. The transmittal's file would leave out the whole line.
    rows.listRow(QStringLiteral("1001"), "4", {{QStringLiteral("ACRCaseRateCode2"), QVariant()}});
    const QByteArray file = patientFile(rows);
    EXPECT_EQ(file, crlf(kPatientGolden));

    // The claims procedure takes a second argument, true, when it is asked for one patient. The
    // calls that follow take in lists "5" and "7", which the transmittal's file leaves out.
    QStringList expected{QStringLiteral("MedicRep_PatientXML(1001, true)")};
    for (const char *code : {"1", "2", "3", "4", "5", "6", "7"})
        expected << QStringLiteral("MedicRep_PatientXML_Multiple(1001, %1)").arg(QLatin1String(code));
    EXPECT_EQ(rows.calls, expected);
}

// No claim: the declaration (transmittal's file only), "<data>", "</data>".
TEST_P(ClaimXmlTest, FilesWithoutClaims)
{
    CannedRows rows(db());
    // The blank between the declaration and its line end is there even when the file has no
    // claims.
    EXPECT_EQ(transmittalFile(rows, QString()), QByteArray("<?xml version=\"1.0\"?> \r\n<data>\r\n</data>\r\n"));
    EXPECT_EQ(patientFile(rows), QByteArray("<data>\r\n</data>\r\n"));
    // Both files were written from the same rows, so their calls stand one after the other. With
    // no claim there is no key to ask with, and no list is queried.
    EXPECT_EQ(rows.calls, (QStringList{QStringLiteral("MedicRep_PatientXML()"), QStringLiteral("MedicRep_PatientXML(1001, true)")}));
}

// Three claims in one file: each its own eClaims, eTransmittal and CLAIM
// under data, the file's number in each, each its own number of claims; a
// NULL key asks the lists with an empty one.
TEST_P(ClaimXmlTest, EachClaimItsOwnBlock)
{
    CannedRows rows(db());
    rows.claim(QStringLiteral("1001"), {{QStringLiteral("TotalClaims"), QStringLiteral("3")}});
    rows.claim(QStringLiteral("1002"), {{QStringLiteral("TotalClaims"), QStringLiteral("3")}});
    // The PxID among the values replaces the "1003" passed as the key, so this claim's row really
    // holds a NULL there.
    rows.claim(QStringLiteral("1003"), {{QStringLiteral("TotalClaims"), QStringLiteral("3")}, {QStringLiteral("PxID"), QVariant()}});
    const QByteArray file = transmittalFile(rows);
    QString error;
    const auto read = readBack(file, &error);
    EXPECT_EQ(error, QString());
    // One entry for each claim shows that the number is repeated in every block and not written
    // once for the file.
    EXPECT_EQ(read.at(QStringLiteral("eTransmittal/pHospitalTransmittalNo")), QStringList(3, kNumber));
    EXPECT_EQ(read.at(QStringLiteral("eTransmittal/pTotalClaims")), QStringList(3, QStringLiteral("3")));
    // Counted from the lines because the map read back merges equal elements and would not show
    // how many blocks there were.
    EXPECT_EQ(linesStartingWith(file, QStringLiteral("<eClaims ")).size(), 3);
    EXPECT_EQ(linesStartingWith(file, QStringLiteral("<CLAIM ")).size(), 3);
    // Nothing before the comma is how a NULL key is noted in calls. The lists are still asked for,
    // not skipped.
    EXPECT_TRUE(rows.calls.contains(QStringLiteral("MedicRep_PatientXML_Multiple(, 1)")));
}

// The consumption form by the two "paid by" columns: "Y" when either holds
// something other than "ABC" (exactly), NULL holding nothing.
TEST_P(ClaimXmlTest, TheConsumptionFormByTheTwoColumns)
{
    // Each case gives the two columns and the form expected. NULL with NULL gives "N", since
    // neither side holds a value. "abc" gives "Y" because the comparison minds the case.
    // QVariant() and QString() are not interchangeable here: the first is NULL and is passed over,
    // the second is a value other than ABC and gives "Y".
    const struct {
        QVariant hci, pf;
        const char *form;
    } cases[] = {
        {QStringLiteral("ABC"), QStringLiteral("ABC"), "N"}, {QStringLiteral("ABC"), QStringLiteral("MBC"), "Y"},
        {QVariant(), QVariant(), "N"},                       {QVariant(), QStringLiteral("ABO"), "Y"},
        {QStringLiteral("AHC"), QVariant(), "Y"},            {QStringLiteral("abc"), QStringLiteral("ABC"), "Y"},
        {QString(), QStringLiteral("ABC"), "Y"},
    };
    for (const auto &c : cases) {
        CannedRows rows(db());
        rows.claim(QStringLiteral("1001"), {{QStringLiteral("EnoughBenefitsHCI"), c.hci}, {QStringLiteral("EnoughBenefitsPF"), c.pf}});
        const QByteArray file = transmittalFile(rows);
        // Added to each check so that a failure names the pair of columns, as the loop runs all
        // the cases under one test.
        const QString trace = c.hci.toString() + u'/' + c.pf.toString();
        EXPECT_EQ(linesStartingWith(file, QStringLiteral("<CONSUMPTION ")),
                  QStringList{QStringLiteral("<CONSUMPTION pEnoughBenefits='%1'>").arg(QLatin1String(c.form))})
            << trace.toStdString();
        // The two forms exclude each other: "Y" has the BENEFITS line and none of the three
        // detailed ones, "N" has the three and no BENEFITS. All of them come from the claim's row,
        // so no list rows are needed.
        const bool y = QLatin1String(c.form) == QLatin1String("Y");
        EXPECT_EQ(linesStartingWith(file, QStringLiteral("<BENEFITS ")).size(), y ? 1 : 0) << trace.toStdString();
        for (const char *element : {"<HCIFEES ", "<PROFFEES ", "<PURCHASES "})
            EXPECT_EQ(linesStartingWith(file, QLatin1String(element)).size(), y ? 0 : 1) << trace.toStdString();
    }
}

// The transmittal's file writes a row's second case rate unless its code is
// "1" or NULL (an empty code is one); the single-patient file writes both of
// every row. The cataract line follows a pre-authorisation that is there.
TEST_P(ClaimXmlTest, CaseRatesAndTheCataractLine)
{
    // The count is one line for each row, plus one for each second code that is neither "1" nor
    // NULL. CR-2 and CR-3 on two rows give 2 + 2 = 4; "1" and CR-3 give 1 + 2 = 3; no rows give 0.
    const struct {
        std::vector<QVariant> secondCodes; // one list row each
        int transmittalLines;
    } cases[] = {
        {{QStringLiteral("1")}, 1}, {{QVariant()}, 1}, {{QString()}, 2}, {{QStringLiteral("CR-2")}, 2},
        {{QStringLiteral("CR-2"), QStringLiteral("CR-3")}, 4}, {{QStringLiteral("1"), QStringLiteral("CR-3")}, 3}, {{}, 0},
    };
    for (const auto &c : cases) {
        CannedRows rows(db());
        rows.claim(QStringLiteral("1001"), {{QStringLiteral("CataractPreAuth"), QVariant()}});
        for (const QVariant &code : c.secondCodes)
            rows.listRow(QStringLiteral("1001"), "4", {{QStringLiteral("ACRCaseRateCode2"), code}});
        EXPECT_EQ(linesStartingWith(transmittalFile(rows), QStringLiteral("<CASERATE ")).size(), c.transmittalLines)
            << c.secondCodes.size();
        // Two lines for each row whatever the code, so "1" with CR-3 gives 4 here against 3 in the
        // transmittal's file.
        EXPECT_EQ(linesStartingWith(patientFile(rows), QStringLiteral("<CASERATE ")).size(),
                  2 * static_cast<qsizetype>(c.secondCodes.size()));
    }
    // A single blank counts as a pre-authorisation: the value is not trimmed before it is tested,
    // so the cataract line is written for " " as well as for PA-1, but not for a NULL or an empty
    // one.
    for (const QVariant &preAuth : {QVariant(), QVariant(QString()), QVariant(QStringLiteral(" ")), QVariant(QStringLiteral("PA-1"))}) {
        CannedRows rows(db());
        rows.claim(QStringLiteral("1001"), {{QStringLiteral("CataractPreAuth"), preAuth}});
        rows.listRow(QStringLiteral("1001"), "4");
        const QStringList lines = linesOf(transmittalFile(rows));
        // The cataract line, when there is one, is the last thing inside ALLCASERATE, so looking
        // at the line just before the closing tag checks its place as well as its presence.
        const qsizetype at = lines.indexOf(QStringLiteral("</ALLCASERATE>"));
        const bool expected = !preAuth.toString().isEmpty();
        EXPECT_EQ(lines.at(at - 1).startsWith(QStringLiteral("<CATARACT ")), expected) << preAuth.toString().toStdString();
        // The single-patient file leaves the line out even when the claim has a pre-authorisation.
        EXPECT_FALSE(patientFile(rows).contains("CATARACT"));
    }
}

TEST(ClaimXmlSuffix, TheSuffixOfTheFirstNameElseTheLastName)
{
    // A marker is looked for with the blank in front of it, anywhere in the name, and the marker
    // itself is returned: "JOSE JRB" gives JR, not JRB. Since " II" is also found inside " III",
    // the longer one has to be tried first, or "SANTOS III" would give II.
    const struct {
        QVariant first, last;
        const char *suffix;
    } cases[] = {
        {QStringLiteral("JUAN JR"), QStringLiteral("DELA CRUZ"), "JR"},
        {QStringLiteral("JUAN"), QStringLiteral("SANTOS III"), "III"}, // " III" before " II"
        {QStringLiteral("JUAN"), QStringLiteral("SANTOS II"), "II"},
        {QStringLiteral("PEDRO SR"), QStringLiteral("CRUZ JR"), "SR"}, // the first name's wins
        {QStringLiteral("JOSE JRB"), QStringLiteral("CRUZ"), "JR"},   // a word beginning with the marker
        {QStringLiteral("juan jr"), QStringLiteral("CRUZ"), ""},      // exact case
        {QStringLiteral("JR"), QStringLiteral("CRUZ"), ""},           // no blank before it
        {QVariant(), QStringLiteral("REYES JR"), "JR"},
        {QVariant(), QVariant(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xml::nameSuffix(c.first, c.last), QLatin1String(c.suffix)) << c.first.toString().toStdString();
}

TEST(ClaimXmlAmounts, TheAmountLeftAfterDiscountAndBenefit)
{
    // 0.3 - 0.1 - 0.2 must give "0", where plain binary doubles leave a tiny negative rest.
    // Rounding to two places is no way round that, because 0.125 - 0.0625 has to keep all four
    // places. Trailing zeros are dropped, thousands commas and outer blanks are accepted, and a
    // negative discount adds: 1000 + 100 - 0 = 1100. If any of the three is NULL, empty or not
    // wholly a number, as in "12abc", the result is empty and not 0.
    const struct {
        QVariant actual, discount, benefit;
        const char *left;
    } cases[] = {
        {QStringLiteral("1000"), QStringLiteral("100"), QStringLiteral("500"), "400"},
        {QStringLiteral("1000.50"), QStringLiteral("0"), QStringLiteral("500"), "500.5"},
        {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("250.25"), "-150.25"},
        {QStringLiteral("0.3"), QStringLiteral("0.1"), QStringLiteral("0.2"), "0"},
        {QStringLiteral("0.125"), QStringLiteral("0.0625"), QStringLiteral("0"), "0.0625"},
        {QStringLiteral("1,000.00"), QStringLiteral("100"), QStringLiteral("500"), "400"},
        {1000.5, 0.25, QStringLiteral("500"), "500.25"},
        {QStringLiteral(" 1000 "), QStringLiteral("-100"), QStringLiteral("0"), "1100"},
        {QStringLiteral("1000"), QVariant(), QStringLiteral("500"), ""},
        {QStringLiteral("1000"), QStringLiteral(""), QStringLiteral("500"), ""},
        {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("500"), ""},
        {QStringLiteral("1000"), QStringLiteral("0"), QStringLiteral("12abc"), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xml::differenceText(c.actual, c.discount, c.benefit), QLatin1String(c.left))
            << c.actual.toString().toStdString() << " - " << c.discount.toString().toStdString() << " - "
            << c.benefit.toString().toStdString();
}

TEST(ClaimXmlEscaping, AttributeValuesInApostrophes)
{
    // The quotation mark and ">" may stay as they are, because the values stand between
    // apostrophes. Line ends and tabs must become character references: an XML reader turns
    // literal ones in an attribute into blanks. Text that already looks escaped is escaped again,
    // so "&amp;" reads back as the same five characters. The emoji is a surrogate pair in a
    // QString and has to pass as one character.
    const struct {
        const char *value, *written;
    } cases[] = {
        {"St. Peter's & Paul <Annex>", "St. Peter&apos;s &amp; Paul &lt;Annex>"},
        {"\"quoted\"", "\"quoted\""},
        {"line one\r\nline two\tend", "line one&#13;&#10;line two&#9;end"},
        {"DELA PEÑA", "DELA PEÑA"},
        {"&amp;", "&amp;amp;"},
        {"emoji \xF0\x9F\x98\x80", "emoji \xF0\x9F\x98\x80"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xml::attributeText(QString::fromUtf8(c.value), QStringLiteral("1001"), QStringLiteral("pX")),
                  QString::fromUtf8(c.written))
            << c.value;
    // Three kinds of character that XML 1.0 does not allow: a control character, the noncharacter
    // U+FFFE, and half of a surrogate pair followed by an ordinary letter. The last must not be
    // confused with a complete pair such as the emoji above.
    for (const QString &bad : {QStringLiteral("bell\x07"), QString(QChar(0xFFFE)), QString(QChar(0xD800)) + u'x'}) {
        try {
            xml::attributeText(bad, QStringLiteral("1001"), QStringLiteral("pMailingAddress"));
            // Reached only when the call above returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const ClaimXmlError &e) {
            // The two names passed in serve the message: they let a user find the claim and the
            // field to correct, so both must be in it.
            EXPECT_TRUE(e.message().contains(QStringLiteral("1001")) && e.message().contains(QStringLiteral("pMailingAddress")))
                << e.message().toStdString();
        }
    }
}

// What the file carries reads back whole with an XML reader: each attribute
// equal to its column, whatever characters it holds.
TEST_P(ClaimXmlTest, EveryAttributeReadsBackAsItsColumn)
{
    // Holds all the characters that need escaping along with a CR, LF and tab, and some letters
    // outside ASCII. Written raw, the line end and the tab would come back as blanks and the
    // comparison would fail.
    const QString hard = QStringLiteral("& < > \" ' \r\n\t Ñ ñ É");
    CannedRows rows(db());
    Values values{{QStringLiteral("MailingAddress"), QStringLiteral("12 St. Jude's St. & Sons <Annex>")},
                  {QStringLiteral("MemberLastName"), QStringLiteral("DELA PEÑA")},
                  {QStringLiteral("EmployerName"), hard},
                  {QStringLiteral("ReferralReasons"), QStringLiteral("line one\r\nline two")},
                  {QStringLiteral("ChiefComplaint"), hard},
                  {QStringLiteral("UserPassword"), scrambled(QStringLiteral("p@ss'w&rd<"))}};
    // The password among these values takes the place of the default one. The map itself is left
    // unchanged by the call and is used again below for the expected address.
    rows.claim(QStringLiteral("1001"), values);
    // The key must be spelt as the column is, with the small letters. In any other spelling it
    // would be ignored and the attribute would show the column's name.
    rows.listRow(QStringLiteral("1001"), "3", {{QStringLiteral("Doctorlastname"), QStringLiteral("O'NEIL & \"SONS\"")}});
    rows.listRow(QStringLiteral("1001"), "6", {{QStringLiteral("GenericName"), hard}});
    for (const QByteArray &file : {transmittalFile(rows), patientFile(rows)}) {
        QString error;
        const auto read = readBack(file, &error);
        // Stops the test here if the file is not well formed, because at() below throws for an
        // element that was not reached.
        ASSERT_EQ(error, QString());
        EXPECT_EQ(read.at(QStringLiteral("CF1/pMailingAddress")).value(0), values[QStringLiteral("MailingAddress")]);
        EXPECT_EQ(read.at(QStringLiteral("CF1/pMemberLastName")).value(0), QStringLiteral("DELA PEÑA"));
        EXPECT_EQ(read.at(QStringLiteral("CF1/pEmployerName")).value(0), hard);
        EXPECT_EQ(read.at(QStringLiteral("CF2/pReferralReasons")).value(0), QStringLiteral("line one\r\nline two"));
        // The clear password comes back after unscrambling, escaping and parsing, which shows that
        // the three steps neither lose nor double a character.
        EXPECT_EQ(read.at(QStringLiteral("eClaims/pUserPassword")).value(0), QStringLiteral("p@ss'w&rd<"));
        EXPECT_EQ(read.at(QStringLiteral("PROFESSIONALS/pDoctorLastName")).value(0), QStringLiteral("O'NEIL & \"SONS\""));
        EXPECT_EQ(read.at(QStringLiteral("DRGMED/pGenericName")).value(0), hard);
    }
    // The chief complaint is checked apart from the loop because only the single-patient file
    // carries it; the transmittal's file writes CF3 as an empty element.
    const QByteArray patient = patientFile(rows);
    QString error;
    EXPECT_EQ(readBack(patient, &error).at(QStringLiteral("CF3_OLD/pChiefComplaint")).value(0), hard);
    // Looks at the bytes themselves, since a character reference in place of the letter would read
    // back the same and pass the checks above.
    EXPECT_TRUE(QString::fromUtf8(patient).contains(QStringLiteral("DELA PEÑA"))) << "written in UTF-8";
}

// A character XML cannot carry stops the writing, naming the claim and
// the attribute.
TEST_P(ClaimXmlTest, AValueXmlCannotCarryStopsTheWriting)
{
    CannedRows rows(db());
    rows.claim(QStringLiteral("1001"));
    // The bad character is in the second claim, so the error must name the claim being written at
    // that moment and not the first one of the file.
    rows.claim(QStringLiteral("1002"), {{QStringLiteral("PatientLastName"), QStringLiteral("CRUZ\x01")}});
    // Default arguments do not apply through a function pointer, so the key has to be passed. Its
    // value has no effect on the rows: the canned source returns both claims to either writer, and
    // so the single-patient writer reaches 1002 as well.
    for (auto write : {&transmittalFile, &patientFile}) {
        try {
            (void)(*write)(rows, QStringLiteral("x"));
            ADD_FAILURE() << "written";
        } catch (const ClaimXmlError &e) {
            // A different type of exception is not caught here and fails the test by itself.
            EXPECT_TRUE(e.message().contains(QStringLiteral("1002")) && e.message().contains(QStringLiteral("pPatientLastName")))
                << e.message().toStdString();
        }
    }
}

} // namespace

// Tests written with TEST_P run only when their fixture is given parameters, which is done here.
// The suffix, amount and escaping tests are plain TESTs and run without it.
CLAIMSDESK_ON_BOTH_ENGINES(ClaimXmlTest);
