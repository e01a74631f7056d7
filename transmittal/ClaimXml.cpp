/*
 * Writes claim rows as XML lines in a fixed byte layout. A table describes the elements: their
 * attributes in order, where each value is read from and how the tag ends. For each claim row a
 * block writer builds a Claim, sends elements and fixed tags to LineWriter in file order, and
 * fetches the claim's lists by code through the RowSource. Opening and closing tags are separate
 * calls, so the order of calls is the nesting of the file. A character XML cannot carry, or a
 * failed write, throws ClaimXmlError and leaves the output ending at the last line written.
 */
#include "transmittal/ClaimXml.h"

#include "common/TextUtils.h"
#include "platform/components/Encryption.h"
#include "platform/fmt/Format.h"
#include "platform/num/Decimal.h"

#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace cd::transmittal::xml {

namespace {

// ---------------------------------------------------------------------------
// Elements as data
// ---------------------------------------------------------------------------

enum class Ending { StartTag, Empty, SpacedEmpty }; // ">", "/>", " />"

// Tells valueOf how to get an attribute's text. Only Column and Password look at the attribute's
// own column; the others take a value prepared in Values or computed from the claim row.
enum class From {
    Column,        // the column of the row written (the claim's or the list row's)
    Password,      // the column, kept scrambled, restored for the file
    MemberSuffix,  // the member's, patient's and (in a doctors' list row) the doctor's name suffix
    PatientSuffix,
    DoctorSuffix,
    FileNumber,    // the number of the transmittal's file
    HciLeft,       // the hospital's and the doctors' charges left after discount and benefit
    PfLeft,
};

// p, col and computed fill this by position, so the members must keep their order. The column
// stays empty for attributes whose value does not come from one column.
struct Attribute {
    QString name;
    QString column;
    From from = From::Column;
    bool spaced = false; // " = " in place of "="
};

// The attributes are written in the order of the vector. An element ending in StartTag stays open:
// the block writer that emits it, or its caller, must write the closing tag as a line of its own.
struct Element {
    QByteArray name;
    std::vector<Attribute> attributes;
    Ending ending;
};

// An attribute read from the column of its name without the leading "p".
Attribute p(const char *name)
{
    // For example "pZipCode" is written under that name and read from column "ZipCode". Just the
    // first character is dropped, whatever it is, so a name without the leading "p" has to use col
    // instead.
    const QString n = QString::fromLatin1(name);
    return {n, n.mid(1)};
}
Attribute col(const char *name, const char *column)
{
    return {QString::fromLatin1(name), QString::fromLatin1(column)};
}
Attribute computed(const char *name, From from, bool spaced = false)
{
    return {QString::fromLatin1(name), QString(), from, spaced};
}
Attribute spaced(Attribute a)
{
    // Works on its own copy, so it can wrap any of the other builders; it changes only how the
    // equals sign is written.
    a.spaced = true;
    return a;
}

// Where the same tag is filled from different columns, it has one member for each case, such as
// the two eTransmittal, DISCHARGE and CASERATE elements. Block writers choose the member; the tag
// alone does not tell them apart.
struct Elements {
    Element eClaims{"eClaims",
                    {p("pUserName"), {QStringLiteral("pUserPassword"), QStringLiteral("UserPassword"), From::Password},
                     p("pHospitalCode"), p("pHospitalEmail")},
                    Ending::StartTag};
    // Takes the number handed to writeTransmittalClaims, so every claim block of one file carries
    // the same number. The single-patient file uses the next element, which reads the number from
    // the claim row instead.
    Element eTransmittalOfFile{"eTransmittal",
                               {computed("pHospitalTransmittalNo", From::FileNumber), p("pTotalClaims")},
                               Ending::StartTag};
    Element eTransmittalOfClaim{"eTransmittal",
                                {col("pHospitalTransmittalNo", "TransmittalNum"), p("pTotalClaims")},
                                Ending::StartTag};
    Element claim{"CLAIM",
                  {p("pClaimNumber"), p("pTrackingNumber"), p("pPhilhealthClaimType"), p("pPatientType"),
                   p("pIsEmergency")},
                  Ending::StartTag};
    // The blanks around "=" belong to the first name, suffix and middle name of the member only.
    // The PIN and the membership type are read from columns whose names differ from their
    // attributes, hence col.
    Element cf1{"CF1",
                {col("pMemberPin", "MemberNumber"), p("pMemberLastName"), spaced(p("pMemberFirstName")),
                 computed("pMemberSuffix", From::MemberSuffix, true), spaced(p("pMemberMiddleName")),
                 p("pMemberBirthDate"), col("pMemberShipType", "MembershipType"), p("pMailingAddress"),
                 p("pZipCode"), p("pMemberSex"), p("pLandlineNo"), p("pMobileNo"), p("pEmailAddress"),
                 p("pPatientIs"), p("pPatientPIN"), p("pPatientLastName"), p("pPatientFirstName"),
                 computed("pPatientSuffix", From::PatientSuffix), p("pPatientMiddleName"), p("pPatientBirthDate"),
                 p("pPatientSex"), p("pPEN"), p("pEmployerName")},
                Ending::SpacedEmpty};
    Element cf2{"CF2",
                {p("pPatientReferred"), p("pReferredIHCPAccreCode"), p("pAdmissionDate"), p("pAdmissionTime"),
                 p("pDischargeDate"), p("pDischargeTime"), p("pDisposition"), p("pExpiredDate"), p("pExpiredTime"),
                 p("pReferralIHCPAccreCode"), p("pReferralReasons"), p("pAccommodationType")},
                Ending::StartTag};
    Element diagnosis{"Diagnosis", {p("pAdmissionDiagnosis")}, Ending::StartTag};
    // Both discharge elements write the same tag and attribute and differ only in the column read.
    // Only the first one gets the code lists between its start and end tags, see writeHead.
    Element firstDischarge{"DISCHARGE", {col("pDischargeDiagnosis", "FirstDischargeDiagnosis")}, Ending::StartTag};
    Element secondDischarge{"DISCHARGE", {col("pDischargeDiagnosis", "SecondDischargeDiagnosis")}, Ending::StartTag};
    Element icdCode{"ICDCODE", {p("pICDCode")}, Ending::Empty};
    Element rvsCodes{"RVSCODES", {p("pRelatedProcedure"), p("pRVSCode"), p("pProcedureDate"), p("pLaterality")},
                     Ending::SpacedEmpty};
    // Written once for each row of list "3". The suffix is no column of that list:
    // writeProfessionals works it out from the row's names and passes it in through Values.
    Element professionals{"PROFESSIONALS",
                          {p("pDoctorAccreCode"), col("pDoctorLastName", "Doctorlastname"), p("pDoctorFirstName"),
                           p("pDoctorMiddleName"), computed("pDoctorSuffix", From::DoctorSuffix), p("pWithCoPay"),
                           p("pDoctorCoPay"), p("pDoctorSignDate")},
                          Ending::Empty};
    Element benefits{"BENEFITS", {p("pTotalHCIFees"), p("pTotalProfFees"), p("pGrandTotal")}, Ending::SpacedEmpty};
    Element purchases{"PURCHASES",
                      {p("pDrugsMedicinesSupplies"), p("pDMSTotalAmount"), p("pExaminations"),
                       p("pExamTotalAmount")},
                      Ending::Empty};
    Element firstCaseRate{"CASERATE",
                          {col("pCaseRateCode", "ACRCaseRateCode1"), col("pICDCode", "ACRICDCode1"),
                           col("pRVSCode", "ACRRVSCode1"), col("pCaseRateAmount", "ACRCaseRateAmount1")},
                          Ending::SpacedEmpty};
    // Reads the same list row as firstCaseRate, from the columns ending in 2. One row of list "4"
    // can therefore give two CASERATE lines.
    Element secondCaseRate{"CASERATE",
                           {col("pCaseRateCode", "ACRCaseRateCode2"), col("pICDCode", "ACRICDCode2"),
                            col("pRVSCode", "ACRRVSCode2"), col("pCaseRateAmount", "ACRCaseRateAmount2")},
                           Ending::SpacedEmpty};
    Element cataract{"CATARACT", {col("pCataractPreAuth", "CataractPreAuth")}, Ending::SpacedEmpty};
    Element drgMed{"DRGMED",
                   {p("pPurchaseDate"), p("pDrugCode"), p("pPNDFCode"), p("pGenericName"), p("pBrandName"),
                    p("pPreparation"), col("pQuantity", "DRGQuantity")},
                   Ending::Empty};

    // The single-patient file's own elements.
    Element mcp{"MCP",
                {col("pCheckUpDate1", "MCPCheckUpDate1"), col("pCheckUpDate2", "MCPCheckUpDate2"),
                 col("pCheckUpDate3", "MCPCheckUpDate3"), col("pCheckUpDate4", "MCPCheckUpDate4")},
                Ending::Empty};
    Element tbDots{"TBDots", {p("pTBType"), p("pNTPCardNo")}, Ending::Empty};
    Element abp{"ABP", {p("pDay0ARV"), p("pDay3ARV"), p("pDay7ARV"), p("pRIG"), p("pABPOthers"), p("pABPSpecify")},
                Ending::Empty};
    Element ncp{"NCP",
                {p("pEssentialNewbornCare"), p("pNewbornHearingScreeningTest"), p("pNewbornScreeningTest"),
                 p("pFilterCardNo")},
                Ending::StartTag};
    Element essential{"ESSENTIAL",
                      {p("pDrying"), p("pSkinToSkin"), p("pCordClamping"), p("pProphylaxis"), p("pWeighing"),
                       p("pVitaminK"), p("pBCG"), p("pNonSeparation"), p("pHepatitisB")},
                      Ending::Empty};
    Element consumption{"CONSUMPTION", {p("pEnoughBenefits")}, Ending::StartTag};
    Element zBenefit{"ZBENEFIT", {p("pZBenefitCode"), p("pPreAuthDate")}, Ending::StartTag};
    Element cf3Old{"CF3_OLD", {p("pChiefComplaint"), p("pBriefHistory"), p("pCourseWard"), p("pPertinentFindings")},
                   Ending::StartTag};
    // SkinExtremities has no leading "p" in the file, so p would look for a column
    // "kinExtremities"; col names both sides in full.
    Element phex{"PHEX",
                 {p("pBP"), p("pCR"), p("pRR"), p("pTemp"), p("pHEENT"), p("pChestLungs"), p("pCVS"), p("pAbdomen"),
                  p("pGUIE"), col("SkinExtremities", "SkinExtremities"), p("pNeuroExam")},
                 Ending::SpacedEmpty};
    Element prenatal{"PRENATAL", {p("pPrenatalConsultation"), p("pMCPOrientation"), p("pExpectedDeliveryDate")},
                     Ending::StartTag};
    // pObstetricP and pObstetric_P are two separate attributes with separate columns, ObstetricP
    // and Obstetric_P. The underscore must be kept in each.
    Element clinicalHistory{"CLINICALHIST",
                            {p("pVitalSigns"), p("pPregnancyLowRisk"), p("pLMP"), p("pMenarcheAge"), p("pObstetricG"),
                             p("pObstetricP"), p("pObstetric_T"), p("pObstetric_P"), p("pObstetric_A"),
                             p("pObstetric_L")},
                            Ending::Empty};
    Element obstetric{"OBSTETRIC",
                      {p("pMultiplePregnancy"), p("pOvarianCyst"), p("pMyomaUteri"), p("pPlacentaPrevia"),
                       p("pMiscarriages"), p("pStillBirth"), p("pPreEclampsia"), p("pEclampsia"),
                       p("pPrematureContraction")},
                      Ending::Empty};
    Element mediSurg{"MEDISURG",
                     {p("pHypertension"), p("pHeartDisease"), p("pDiabetes"), p("pThyroidDisaster"), p("pObesity"),
                      p("pAsthma"), p("pEpilepsy"), p("pRenalDisease"), p("pBleedingDisorders"), p("pPreviousCS"),
                      p("pUterineMyomectomy")},
                     Ending::Empty};
    Element consultation{"CONSULTATION",
                         {p("pVisitDate"), p("pAOGWeeks"), p("pWeight"), p("pCardiacRate"), p("pRespiratoryRate"),
                          p("pBloodPressure"), p("pTemperature")},
                         Ending::SpacedEmpty};
    Element xlso{"XLSO",
                 {p("pDiagnosticDate"), p("pDiagnosticType"), p("pDiagnosticName"), col("pQuantity", "XLOQuantity")},
                 Ending::Empty};
    Element receipt{"RECEIPT",
                    {p("pCompanyName"), p("pCompanyTIN"), p("pBIRPermitNumber"), p("pReceiptNumber"), p("pReceiptDate"),
                     p("pVATExemptSale"), p("pVAT"), p("pTotal")},
                    Ending::StartTag};
    Element item{"ITEM",
                 {col("pQuantity", "ITEMQuantity"), col("pUnitPrice", "ITEMUnitPrice"),
                  col("pDescription", "ITEMDescription"), col("pAmount", "ITEMAmount")},
                 Ending::SpacedEmpty};

    // The hospital's and the doctors' fees: the amount left after discount
    // and benefit computed (the transmittal's file) or read (the
    // single-patient file).
    static Element fees(const char *name, const char *prefix, From left)
    {
        // The prefix goes in front of every column but not the attribute names: with "HCI",
        // pDiscount is read from HCIDiscount, and with "PF" from PFDiscount. That lets both fee
        // elements share one attribute list.
        const QString pre = QString::fromLatin1(prefix);
        auto from = [&pre](const char *attribute, const char *column) {
            return Attribute{QString::fromLatin1(attribute), pre + QLatin1String(column)};
        };
        // From::Column means the total is read as stored, from the prefixed TotalAmount. HciLeft
        // or PfLeft drops the column, and valueOf subtracts discount and benefit from the actual
        // charges.
        Attribute total = left == From::Column ? from("pTotalAmount", "TotalAmount")
                                               : computed("pTotalAmount", left);
        return {name,
                {from("pTotalActualCharges", "TotalActualCharges"), from("pDiscount", "Discount"),
                 from("pPhilhealthBenefit", "PhilhealthBenefit"), total, from("pMemberPatient", "MemberPatient"),
                 from("pHMO", "HMO"), from("pOthers", "Others")},
                Ending::Empty};
    }
    // The computed pair serves writeTransmittalBlock and the read pair writePatientBlock. The tags
    // and attributes are the same, so swapping them would change only where pTotalAmount comes
    // from.
    Element hciFeesComputed = fees("HCIFEES", "HCI", From::HciLeft);
    Element pfFeesComputed = fees("PROFFEES", "PF", From::PfLeft);
    Element hciFeesRead = fees("HCIFEES", "HCI", From::Column);
    Element pfFeesRead = fees("PROFFEES", "PF", From::Column);

    // The eight repeated treatments of the single-patient file: a group's
    // tag and its one SESSIONS element with the group's session dates.
    struct Treatment {
        QByteArray tag;
        Element sessions;
    };
    // The order of the groups is the order of their tags in the file. Each date is a column of the
    // claim row, not of a list, so a group has exactly one SESSIONS line even when its date is
    // empty.
    std::vector<Treatment> treatments = [] {
        const std::pair<const char *, const char *> groups[] = {
            {"HEMODIALYSIS", "HEMOSessionDate"},
            {"CHEMOTHERAPY", "CHEMOSessionDate"},
            {"PeritonealDialysis", "PeritonealSessionDate"},
            {"Radiotheraphy-LINAC", "RadioLINACSessionDate"},
            {"Radiotheraphy-COBALT", "RadioCOBALTSessionDate"},
            {"BloodTransfusion", "BloodSessionDate"},
            {"Brachytherapy", "BrachySessionDate"},
            {"SimpleDebridement", "SDebrimentSessionDate"}};
        std::vector<Treatment> out;
        for (const auto &[tag, column] : groups)
            out.push_back({tag, {"SESSIONS", {col("pSessionDate", column)}, Ending::Empty}});
        return out;
    }();
};

// The table is built at the first call and shared from then on. It is const, and C++ makes the
// initialisation of a local static happen once even with several threads.
const Elements &elements()
{
    static const Elements e;
    return e;
}

// ---------------------------------------------------------------------------
// The line writer
// ---------------------------------------------------------------------------

QString textOf(const QVariant &v)
{
    // NULL becomes empty text, so an attribute with no value is still written, as a name with
    // empty apostrophes; attributes are not left out.
    return v.isNull() ? QString() : db::Recordset::toText(v);
}

// What the attributes of one line are read from.
struct Values {
    // References, not copies: the recordsets must outlive this and stay on the same row while it
    // is used. For the claim's own elements row and claim are the same recordset; for list
    // elements row is the list.
    const db::Recordset &row; // the claim row, or the list row being written
    const db::Recordset &claim;
    // Used only to name the claim in the error message of attributeText.
    QString claimKey;
    QString memberSuffix, patientSuffix, doctorSuffix;
    QString fileNumber;
};

QString valueOf(const Attribute &a, const Values &v)
{
    switch (a.from) {
    case From::Column: return textOf(v.row.value(a.column));
    case From::Password: {
        // Stored scrambled; only the file carries it in clear.
        const QString stored = textOf(v.row.value(a.column));
        // Empty stored text is answered with an empty value before EncryptDecrypt is called.
        // Otherwise the key of the scramble settings is used to restore the text, which is then
        // escaped like any other value.
        return stored.isEmpty() ? QString()
                                : modEncryption::EncryptDecrypt(QStringLiteral("D"),
                                                                modEncryption::scrambleSettings().key, stored);
    }
    case From::MemberSuffix: return v.memberSuffix;
    case From::PatientSuffix: return v.patientSuffix;
    case From::DoctorSuffix: return v.doctorSuffix;
    case From::FileNumber: return v.fileNumber;
    // The amounts are taken from the claim row even if a list row is being written. The result is
    // empty when one of the three is NULL or no number, so a missing discount gives an empty
    // total, not the full charge.
    case From::HciLeft:
        return differenceText(v.claim.value(QStringLiteral("HCITotalActualCharges")),
                              v.claim.value(QStringLiteral("HCIDiscount")),
                              v.claim.value(QStringLiteral("HCIPhilhealthBenefit")));
    case From::PfLeft:
        return differenceText(v.claim.value(QStringLiteral("PFTotalActualCharges")),
                              v.claim.value(QStringLiteral("PFDiscount")),
                              v.claim.value(QStringLiteral("PFPhilhealthBenefit")));
    }
    // Every case above returns, so this is reached only by a From value without a case. A new
    // enumerator needs its own case, or its attribute comes out empty.
    return {};
}

class LineWriter {
public:
    explicit LineWriter(QIODevice &out) : out_(out) {}

    void line(const QByteArray &fixed) { write(fixed); }

    void element(const Element &e, const Values &v)
    {
        QString text = QLatin1Char('<') + QLatin1String(e.name);
        for (const Attribute &a : e.attributes) {
            text += QLatin1Char(' ') + a.name + (a.spaced ? QLatin1String(" = '") : QLatin1String("='"));
            // Escaping happens here for every attribute, computed ones included, so callers pass
            // raw text. Escaping a value beforehand would turn its "&amp;" into "&amp;amp;".
            text += attributeText(valueOf(a, v), v.claimKey, a.name);
            text += QLatin1Char('\'');
        }
        switch (e.ending) {
        case Ending::StartTag: text += QLatin1Char('>'); break;
        case Ending::Empty: text += QLatin1String("/>"); break;
        case Ending::SpacedEmpty: text += QLatin1String(" />"); break;
        }
        write(text.toUtf8());
    }

private:
    // The one way out to the device, which gives every line its CR LF. Callers pass lines without
    // an ending.
    void write(QByteArray bytes)
    {
        bytes += "\r\n";
        // The count includes the two bytes of the line ending. Both an error result of -1 and a
        // short write differ from it, so neither goes unnoticed; lines written before stay on the
        // device.
        if (out_.write(bytes) != bytes.size())
            throw ClaimXmlError(QStringLiteral("The claim XML file could not be written: %1").arg(out_.errorString()));
    }

    QIODevice &out_;
};

db::Recordset claimSet(const RowSource &rows, const db::Params &args)
{
    return rows(QStringLiteral("MEDICARE..MedicRep_PatientXML"), args);
}

// Opens a list of the claim and writes each of its rows.
void eachOf(const RowSource &rows, const QString &pxId, const char *code, const std::function<void(const db::Recordset &)> &write)
{
    // Each call runs the list procedure anew for one claim and one code. A list without rows
    // writes nothing, and the tags around it are still written by the caller.
    db::Recordset list = rows(QStringLiteral("MEDICARE..MedicRep_PatientXML_Multiple"), {pxId, QString::fromLatin1(code)});
    for (; !list.eof(); list.moveNext())
        write(list);
}

// The suffixes and key of a claim row.
struct Claim {
    const db::Recordset &row;
    QString pxId;
    QString memberSuffix, patientSuffix;
    QString fileNumber;

    Claim(const db::Recordset &r, QString number) : row(r), fileNumber(std::move(number))
    {
        // Read once here from the row the recordset stands on. The strings do not follow a later
        // moveNext, so a new Claim is needed for each row, as both document loops do.
        pxId = textOf(r.value(QStringLiteral("PxID")));
        memberSuffix = nameSuffix(r.value(QStringLiteral("MemberFirstName")), r.value(QStringLiteral("MemberLastName")));
        patientSuffix =
            nameSuffix(r.value(QStringLiteral("PatientFirstName")), r.value(QStringLiteral("PatientLastName")));
    }
    // The row stands for both row and claim here. The doctor's suffix is empty because only the
    // elements of list "3" use it.
    Values values() const { return {row, row, pxId, memberSuffix, patientSuffix, QString(), fileNumber}; }
    Values listValues(const db::Recordset &list, const QString &doctorSuffix = {}) const
    {
        // Columns come from the list row, while the claim row goes along for amounts and the
        // suffixes. The list must stay on its row until the element is written.
        return {list, row, pxId, memberSuffix, patientSuffix, doctorSuffix, fileNumber};
    }
};

// The claim block from its start to the first discharge diagnosis's codes
// and the second discharge diagnosis, the same in both files.
void writeHead(const RowSource &rows, LineWriter &w, const Claim &c, const Element &eTransmittal)
{
    // Leaves eClaims, eTransmittal, CLAIM and CF2 open for the caller to close, in reverse order.
    // The element for eTransmittal is passed in because it is the only difference between the two
    // files up to this point.
    const Elements &e = elements();
    const Values v = c.values();
    w.element(e.eClaims, v);
    w.element(eTransmittal, v);
    w.element(e.claim, v);
    w.element(e.cf1, v);
    w.element(e.cf2, v);
    w.element(e.diagnosis, v);
    w.element(e.firstDischarge, v);
    // List "1" holds the ICD codes and list "2" the procedures. Both have to be written before the
    // first closing DISCHARGE, since their place between the tags is what ties them to the first
    // diagnosis.
    eachOf(rows, c.pxId, "1", [&](const db::Recordset &l) { w.element(e.icdCode, c.listValues(l)); });
    eachOf(rows, c.pxId, "2", [&](const db::Recordset &l) { w.element(e.rvsCodes, c.listValues(l)); });
    w.line("</DISCHARGE>");
    // Written for every claim, even when the second diagnosis is empty.
    w.element(e.secondDischarge, v);
    w.line("</DISCHARGE>");
    w.line("</Diagnosis>");
}

void writeProfessionals(const RowSource &rows, LineWriter &w, const Claim &c)
{
    eachOf(rows, c.pxId, "3", [&](const db::Recordset &l) {
        const QString suffix =
            nameSuffix(l.value(QStringLiteral("DoctorFirstName")), l.value(QStringLiteral("Doctorlastname")));
        w.element(elements().professionals, c.listValues(l, suffix));
    });
}

bool holdsValueOtherThan(const QVariant &v, const char *text)
{
    // NULL counts as holding nothing, so it gives false just as the given text does. The
    // comparison is exact: case and blanks matter, and "abc" is other than "ABC".
    return !v.isNull() && db::Recordset::toText(v) != QLatin1String(text);
}

void writeTransmittalBlock(const RowSource &rows, LineWriter &w, const Claim &c)
{
    const Elements &e = elements();
    const Values v = c.values();
    // Opens the tags down to CF2; the lines from here on fill the rest of the block and close
    // them. Lists "1" to "4" and "6" are used, which makes five procedure calls for each claim.
    writeHead(rows, w, c, e.eTransmittalOfFile);
    w.line("<SPECIAL />");
    writeProfessionals(rows, w, c);
    // Form "Y" when either of the two holds something other than "ABC".
    if (holdsValueOtherThan(c.row.value(QStringLiteral("EnoughBenefitsHCI")), "ABC") ||
        holdsValueOtherThan(c.row.value(QStringLiteral("EnoughBenefitsPF")), "ABC")) {
        // With "Y" only the totals of BENEFITS follow. With "N" come the two fee elements with
        // computed amounts and the purchases. Two NULL columns, or "ABC" in both, lead to "N".
        w.line("<CONSUMPTION pEnoughBenefits='Y'>");
        w.element(e.benefits, v);
    } else {
        w.line("<CONSUMPTION pEnoughBenefits='N'>");
        w.element(e.hciFeesComputed, v);
        w.element(e.pfFeesComputed, v);
        w.element(e.purchases, v);
    }
    w.line("</CONSUMPTION>");
    w.line("</CF2>");
    w.line("<ALLCASERATE>");
    // A second case rate's code "1" stands for none.
    eachOf(rows, c.pxId, "4", [&](const db::Recordset &l) {
        w.element(e.firstCaseRate, c.listValues(l));
        // A NULL second code also means no second case rate. A list row with codes "X" and "1"
        // gives one CASERATE line, with "X" and "Y" two.
        if (holdsValueOtherThan(l.value(QStringLiteral("ACRCaseRateCode2")), "1"))
            w.element(e.secondCaseRate, c.listValues(l));
    });
    // The element is left out altogether when there is no authorisation text, unlike attributes
    // elsewhere, which are written empty.
    if (!textOf(c.row.value(QStringLiteral("CataractPreAuth"))).isEmpty())
        w.element(e.cataract, v);
    w.line("</ALLCASERATE>");
    w.line("<CF3 />");
    w.line("<PARTICULARS>");
    eachOf(rows, c.pxId, "6", [&](const db::Recordset &l) { w.element(e.drgMed, c.listValues(l)); });
    w.line("</PARTICULARS>");
    w.line("<DOCUMENTS>");
    const QByteArray document = QByteArrayLiteral("<DOCUMENT pDocumentType='SOA' pDocumentURL='") + kInsurerAddress + "'/>";
    w.line(document);
    w.line("</DOCUMENTS>");
    w.line("</CLAIM>");
    w.line("</eTransmittal>");
    w.line("</eClaims>");
}

void writePatientBlock(const RowSource &rows, LineWriter &w, const Claim &c)
{
    // The fuller block: sections the transmittal's file writes as fixed empty tags, SPECIAL and
    // CF3, are filled here from the claim row. Lists "1" to "7" are each read once, so a claim
    // takes seven calls.
    const Elements &e = elements();
    const Values v = c.values();
    writeHead(rows, w, c, e.eTransmittalOfClaim);
    w.line("<SPECIAL>");
    w.line("<PROCEDURES>");
    // All treatment groups are written for every claim, with or without a date. The tag is used as
    // given for both the opening and the closing line.
    for (const Elements::Treatment &t : e.treatments) {
        w.line("<" + t.tag + ">");
        w.element(t.sessions, v);
        w.line("</" + t.tag + ">");
    }
    w.line("</PROCEDURES>");
    w.element(e.mcp, v);
    w.element(e.tbDots, v);
    w.element(e.abp, v);
    // NCP is a start tag and ESSENTIAL its only content, so the closing line must come right
    // after. The three elements before it close themselves.
    w.element(e.ncp, v);
    w.element(e.essential, v);
    w.line("</NCP>");
    w.line("</SPECIAL>");
    writeProfessionals(rows, w, c);
    // The value comes from the EnoughBenefits column here, not from the two columns the
    // transmittal's file tests. Totals, fees and purchases are all written whatever it holds.
    w.element(e.consumption, v);
    w.element(e.benefits, v);
    w.element(e.hciFeesRead, v);
    w.element(e.pfFeesRead, v);
    w.element(e.purchases, v);
    w.line("</CONSUMPTION>");
    w.line("</CF2>");
    w.line("<ALLCASERATE>");
    // Both case rates of every row, whatever the second holds.
    eachOf(rows, c.pxId, "4", [&](const db::Recordset &l) {
        w.element(e.firstCaseRate, c.listValues(l));
        w.element(e.secondCaseRate, c.listValues(l));
    });
    w.line("</ALLCASERATE>");
    w.element(e.zBenefit, v);
    w.line("</ZBENEFIT>");
    w.line("<CF3>");
    // CF3_OLD stays open around PHEX and the whole of MATERNITY, and is closed only after it.
    w.element(e.cf3Old, v);
    w.element(e.phex, v);
    w.line("<MATERNITY>");
    // PRENATAL encloses the history, the obstetric and medical elements and the visits of list
    // "5"; its closing line must therefore follow the list and come before that of MATERNITY.
    w.element(e.prenatal, v);
    w.element(e.clinicalHistory, v);
    w.element(e.obstetric, v);
    w.element(e.mediSurg, v);
    eachOf(rows, c.pxId, "5", [&](const db::Recordset &l) { w.element(e.consultation, c.listValues(l)); });
    w.line("</PRENATAL>");
    w.line("</MATERNITY>");
    w.line("</CF3_OLD>");
    w.line("</CF3>");
    w.line("<PARTICULARS>");
    eachOf(rows, c.pxId, "6", [&](const db::Recordset &l) { w.element(e.drgMed, c.listValues(l)); });
    eachOf(rows, c.pxId, "7", [&](const db::Recordset &l) { w.element(e.xlso, c.listValues(l)); });
    w.line("</PARTICULARS>");
    w.line("<RECEIPTS>");
    // Receipt and item are both read from the claim row, so each claim gives one RECEIPT with one
    // ITEM inside.
    w.element(e.receipt, v);
    w.element(e.item, v);
    w.line("</RECEIPT>");
    w.line("</RECEIPTS>");
    w.line("</CLAIM>");
    w.line("</eTransmittal>");
    w.line("</eClaims>");
}

// The number a column holds: a number as it stands, or text that reads as
// one; nothing for NULL or any other text.
std::optional<num::Decimal> numberOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    const QVariant v = db::Recordset::normalise(value);
    // Currency values are converted directly to a decimal, without a detour through double that
    // could alter the digits.
    if (v.typeId() == qMetaTypeId<num::Currency>())
        return v.value<num::Currency>().toDecimal();
    if (v.typeId() != QMetaType::QString) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Infinity and NaN are treated as no number, since they have no decimal digits to
        // subtract.
        if (!ok || !std::isfinite(d))
            return std::nullopt;
        return num::Decimal::fromDouble(d);
    }
    const QString text = v.toString().trimmed();
    // The exact reading comes first, so "0.10" does not pass through a double. Only text that
    // Decimal cannot parse goes to the more general fmt::readNumber.
    if (auto exact = num::Decimal::parse(text.toStdString()))
        return exact;
    if (const auto read = fmt::readNumber(text); read && std::isfinite(*read))
        return num::Decimal::fromDouble(*read);
    return std::nullopt;
}

// Digits after the point that a number needs.
int decimalsOf(const num::Decimal &d)
{
    if (d.isZero())
        return 0;
    // For 500.25 there are five significant digits and the leading exponent is 2, so 5 - 1 - 2 = 2
    // decimals. For 0.05 it is 1 - 1 + 2 = 2. Whole numbers can come out below zero, which max
    // turns into 0.
    return std::max(0, static_cast<int>(d.significantDigits().size()) - 1 - d.leadingExponent());
}

} // namespace

QString attributeText(const QString &value, const QString &claim, const QString &attribute)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A pair of surrogates is one character; a surrogate alone stays
        // itself (and is refused below).
        char32_t c = value.at(i).unicode();
        // The bounds check keeps a high surrogate at the end of the text from reading past it. The
        // extra step of i skips the low half, which has just been used.
        if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(value.at(i), value.at(i + 1));
            ++i;
        }
        // Each continue goes on with the next character of the loop and so passes over the range
        // check below. Line breaks and tabs depend on that: they lie under 0x20 and would
        // otherwise be refused. A double quote needs no escape between apostrophes.
        switch (c) {
        case U'&': out += QLatin1String("&amp;"); continue;
        case U'<': out += QLatin1String("&lt;"); continue;
        case U'\'': out += QLatin1String("&apos;"); continue;
        case U'\r': out += QLatin1String("&#13;"); continue;
        case U'\n': out += QLatin1String("&#10;"); continue;
        case U'\t': out += QLatin1String("&#9;"); continue;
        default: break;
        }
        // XML 1.0 characters: tab, line breaks (above), #x20-#xD7FF,
        // #xE000-#xFFFD and #x10000-#x10FFFF; an unpaired surrogate is none.
        const bool allowed = (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        // The code is shown in hexadecimal with at least four digits, so a vertical tab is
        // reported as U+000B. Throwing here means that no part of the current line has reached the
        // device yet.
        if (!allowed)
            throw ClaimXmlError(QStringLiteral("The claim %1 cannot be written: its %2 holds a character (U+%3) "
                                               "that an XML file cannot carry.")
                                    .arg(claim, attribute)
                                    .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')));
        // Characters above U+FFFF were joined into one code for the check and must be split again,
        // as QString holds UTF-16.
        if (QChar::requiresSurrogates(c)) {
            out += QChar(QChar::highSurrogate(c));
            out += QChar(QChar::lowSurrogate(c));
        } else {
            out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

QString differenceText(const QVariant &from, const QVariant &less1, const QVariant &less2)
{
    const auto a = numberOf(from), b = numberOf(less1), c = numberOf(less2);
    if (!a || !b || !c)
        return {};
    // All three numbers are brought to the largest count of decimals among them, so the
    // subtraction runs exactly on integers. For 1000.5, 200 and 300.25 that is 2: 100050 - 20000 -
    // 30025 = 50025, written as "500.25".
    const int decimals = std::max({decimalsOf(*a), decimalsOf(*b), decimalsOf(*c)});
    const auto sa = a->toScaled(decimals), sb = b->toScaled(decimals), sc = c->toScaled(decimals);
    std::int64_t ab = 0, result = 0;
    // A number that cannot be scaled, or a difference beyond 64 bits, gives empty text like a
    // missing number, never a wrapped amount.
    if (!sa || !sb || !sc || __builtin_sub_overflow(*sa, *sb, &ab) || __builtin_sub_overflow(ab, *sc, &result))
        return {};
    const num::Decimal d = num::Decimal::fromScaled(result, -decimals);
    QString text = d.isNegative() ? QStringLiteral("-") : QString();
    const std::string whole = d.wholeDigits();
    // Below one there may be no whole digits, and the "0" is put in so that a half reads "0.5" and
    // not ".5".
    text += whole.empty() ? QStringLiteral("0") : QString::fromStdString(whole);
    QString fraction = QString::fromStdString(d.fractionDigits(decimals));
    // The shared scale can leave zeros at the end: 10.5 less 0.25 twice is 1000 at two decimals,
    // and its "00" is removed together with the point, leaving "10".
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return text;
}

QString nameSuffix(const QVariant &firstName, const QVariant &lastName)
{
    // SplitNameSuffix is given a local copy, so the row keeps the full name for its own attribute.
    QString first = textOf(firstName);
    const QString suffix = modUtils::SplitNameSuffix(first);
    if (!suffix.isEmpty())
        return suffix;
    QString last = textOf(lastName);
    return modUtils::SplitNameSuffix(last);
}

RowSource procedureRows(db::Database &db)
{
    // The database is captured by reference and must outlive the returned RowSource.
    return [&db](const QString &procedure, const db::Params &args) { return db.call(procedure, args); };
}

void writeTransmittalDocument(const RowSource &rows, QIODevice &out, const QString &transmittalNum,
                              const QString &fileNumber)
{
    // The claims are fetched before the call starts writing, so a query that throws leaves the
    // device untouched.
    writeTransmittalClaims(rows, out, transmittalClaims(rows, transmittalNum), fileNumber);
}

db::Recordset transmittalClaims(const RowSource &rows, const QString &transmittalNum)
{
    return claimSet(rows, {transmittalNum});
}

void writeTransmittalClaims(const RowSource &rows, QIODevice &out, db::Recordset claims, const QString &fileNumber)
{
    LineWriter w(out);
    // The blank after the declaration is part of the line. No encoding is named, and XML then
    // takes UTF-8, which is what LineWriter produces.
    w.line("<?xml version=\"1.0\"?> ");
    w.line("<data>");
    // Starts from the first row because the caller may already have walked through the claims.
    // With no claims the file still has its opening and closing data lines.
    for (claims.moveFirst(); !claims.eof(); claims.moveNext())
        writeTransmittalBlock(rows, w, Claim(claims, fileNumber));
    w.line("</data>");
}

void writePatientDocument(const RowSource &rows, QIODevice &out, const QString &idNum)
{
    LineWriter w(out);
    w.line("<data>");
    // Calls the same procedure as transmittalClaims, but with a second argument, true, that the
    // transmittal's call does not pass.
    db::Recordset claims = claimSet(rows, {idNum, true});
    for (; !claims.eof(); claims.moveNext())
        writePatientBlock(rows, w, Claim(claims, QString()));
    w.line("</data>");
}

} // namespace cd::transmittal::xml
