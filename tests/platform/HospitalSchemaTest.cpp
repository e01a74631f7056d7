/*
 * Checks the tables that the schema scripts build, by asking each engine's catalog and by writing
 * rows and reading them back. One list, kTables, drives the first tests: columnsOf splits its
 * compact text into names and kinds, which are then held against catalog types, stored values and
 * indexes. The later tests insert rows of their own and pin behavior such as unique keys, exact
 * sums, date order, default times and repeated upgrades. Tests reach the database through db() of
 * the fixture, and several count rows on the assumption that the tables start empty. The macro at
 * the end runs the suite on both engines.
 */
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>

// The hospital databases' tables as the program relies on them: every table
// with every column the program reads or writes, of the kind it reads, on
// both engines.

using namespace cd;
using db::Engine;
using num::Currency;

namespace {

// Kinds as the scripts write them: T text, I int, S smallint, M money,
// N decimal (unrounded), B bit, D date-time.
struct ExpectedTable {
    // Used as the schema name in front of the table. It is needed to tell tables apart, because
    // tbMaster is listed under both Medicare and Patient_Data with different columns.
    const char *database;
    const char *table;
    // The pieces of a long list are joined by the compiler, so each piece but the last must end in
    // a blank. Without it "A:T" and "B:I" join to "A:TB:I", which columnsOf reads as column A of
    // kind T, and column B silently drops out of the tests.
    const char *columns; // "Name:K Name:K ..."
};

// The tables the program relies on. A table or column that a script loses,
// or whose kind changes, fails the tests below; tables and columns not
// listed here do not.
const ExpectedTable kTables[] = {
    {"Medicare", "tbMedHospital",
      "HospitalCode:T AccountNum:T PCF:N region:T AuthorizedBeds:I MSSD:T NewBornPackageID:T "
      "DaysToPromptPFExpiry:I ActivatePhase1:B ActivatePhase1_2:B ActivatePhase2:B "
      "isAllowShowReportDescription:B Administrator:T AdminTitle:T isAllowCashMeds:B "
      "isAllowOperationDate:B isAllowUpdateSlashingCharges:B isAllowDistributeSlashing:B "
      "isAllowPrintOutDiagnosis:B AllowedPrintOutDiagnosis:S isAllowTentativeTransmittal:B "
      "isAllowShowElapsedClaims:B isAllowShowRTHClaims:B isAllowMaximize:B isAllowPrintPartV:B "
      "isAllowUpdateDoctorPF:B isAllowLateSubmission:B isAllowTransmittalRefiled:B "
      "SlashingForm:T isAllowSlashing:B isAllowSignatoryUserAccount:B "
      "isAllowPatientAutomaticCompute:B isAllowEntryAutomaticCompute:B isAllowBuildFileNew:B "
      "IsAllowIndexNumber:B isAllowDirectAutomaticCompute:B IsAllowDeleteTransmittal:B "
      "IsAllowShowPerformedDate:B IsAllowLockedFormsPrinting:B FormsImplementationDate:D "
      "ACRFormsImplementationDate:D IsAllowSeparatePart45:B IsAllowEditPatientDays:B "
      "IsAllowPart23Signatory:B BenefitsImplementationDate:D isPart34onEntry:B isAllowPBEF:B "
      "IsPBEFImplementationdate:D EnablePBEF:B isAllowCaseRateTerms:B "
      "AllowCaseRateTermsImplementationDate:D isAllowFieldsCF2:B EnablePFPHICValidCF1:B "
      "isValidate90daysCaserate:B isAllowShowAdmittedPHICPx:B "
      "isAllowShowAdmittedPHICPx_ImplementationDate:D PBEFTransmittal:B "
      "PBEFTransmittalImplementationDate:D AutoComputePFSharing:B EnablePrePrintCF2:B "
      "EnablePrompt90DaysCF1:B isTransmittalCaseType:B isallowSplitCaserate:B "
      "isDistributeWholeCaserate:B"},
    {"Medicare", "tbMed_ModuleSettings",
      "ModSet_ID:T ModSet_Status:B"},
    {"Medicare", "tbMedSwitch",
      "IDKey:T KeyValue:B"},
    {"Medicare", "tbMedMenu",
      "MenuID:T Status:B"},
    {"Medicare", "tbMedUserSetting",
      "EmployeeID:T MenuID:T Status:B"},
    {"Medicare", "tbReportsDescription",
      "ReportID:I Name:T Description:T"},
    {"Medicare", "tbMedDefaultDocument",
      "code:T Description:T Document:T"},
    {"Medicare", "tbMedIndexNumber",
      "Id:I TransNum:T RefiledNum:T TransNumFFS:T RefiledNumFFS:T TransNumCaseRate:T "
      "RefiledNumCaseRate:T Sequence:T YearNow:I XMLNum:I DirectNum:I"},
    {"Medicare", "tbAdmPHICtable",
      "PHICCode:T PHICDescription:T Member:B Sequence:I status:T"},
    {"Medicare", "tbmedtype",
      "code:I Name:T"},
    {"Medicare", "tbCaseType",
      "Code:T Name:T"},
    {"Medicare", "tbMedPackage",
      "PackageID:T Package:T Type:T CaseType:T Amount:M PF:M MedRoomBoard:M MedDrugs:M "
      "MedOthers:M MedOR:M HCIPercentage:N PFPercentage:N CaseRatePercentage:I canMultiple:B "
      "isACR:B isAllowSecondCR:B IsAllowSlashing:B isZBenefit:B Status:B"},
    {"Medicare", "tbMed_MedicalCaseRates",
      "ICDCode:T Description:T PackageID:T CaseType:T"},
    {"Medicare", "tbMed_Procedures",
      "RVSCode:T Description:T PackageID:T"},
    {"Medicare", "tbMedRVS",
      "Node_Key:T Unit:N NewUnit:N Parent_Key:T Description:T"},
    {"Medicare", "tbMedRVSSection",
      "Node_Key:T Parent_Key:T Description:T SortOrder:I"},
    {"Medicare", "tbMedRates",
      "Type:T Category:T RoomAndBoard:M Drugs:M Others:M ORFee:M"},
    {"Medicare", "tbMedNewRates",
      "AppliedDate:D Type:T Category:T RoomAndBoard:M Drugs:M Others:M"},
    {"Medicare", "tbMedORRates",
      "Type:T FromRUV:N ToRUV:N RUVRate:M"},
    {"Medicare", "tbMedNewORRates",
      "AppliedDate:D Type:T FromRUV:N ToRUV:N RUVRate:M"},
    {"Medicare", "tbMedDoctorRates",
      "GroupCode:T CaseType:T DailyVisit:M MaxDailyVisit:M SurgeonBelow500:M SurgeonUp500:M "
      "AnesBelow500:M AnesUp500:M"},
    {"Medicare", "tbMedMember",
      "MemberNumber:T"},
    {"Medicare", "tbMedEmployer",
      "EmployerNum:T ContactNum:T"},
    {"Medicare", "tbMedRelationship",
      "IDNum:T MemberNumber:T Relationship:T"},
    {"Medicare", "tbPHICOtherHospital",
      "MemberNumber:T OrderNum:I HospitalName:T ConfinementPeriod:T RoomAndBoard:M Drugs:M "
      "Others:M ORFee:M PhysicianFee:M SurgeonFee:M AnesFee:M"},
    {"Medicare", "tbMedPatient",
      "IDNum:T HospNum:T AdmDate:D dcrdate:D MemberType:T TransMemberType:T PatientDays:I "
      "IllnessCode:T RVS:T FirstICDRVS:T SecondICDRVS:T isCashMeds:B isFiled:B isForm2Printed:B "
      "Form2Printed:T isTBDotsPatient:B isPBEF:T TrackingNumber:T SOAFooter:T APRSignedBy:T "
      "AprThumbmarkedBy:T APRAuthRep:T AprRelCode:T AprRelDesc:T AprReasonCode:T "
      "AprReasonDesc:T AprDateSigned:D TransmittalNum:T TransDate:D TransBatch:I transuserid:T "
      "TagTransmittal:B BatchType:T CaseRateType:T IndexNumber:T RefiledNum:T RefiledDate:D "
      "RefiledBatch:I TagRefiled:B PHICReceived:D PHICRefiledReceived:D ReasonDenied:T "
      "isLetterPrinted:B isTagRTH:B RTHDate:D RTHRemarks:T isLetterPrintedRTH:B VoucherNum:T "
      "DebitMemo:T TotalRefunded:M DoctorRefunded:M ForPurging:T UpdateUserID:T LastName:T FirstName:T "
      "MiddleName:T Street:T Barangay:T ZipCode:T Province:T Sex:T Age:T Relationship:T Condition:T "
      "CaseType:T PTB:B MemberNumber:T AdmittingDiagnosis:T EncoderID:T FooterRemarks:T isDenied:B "
      "DeniedRemarks:T DeniedBy:T isRefunded:B RefundDate:D DateDenied:D DateAppealMain:D DateApproved:D "
      "DateDeniedMain:D ReasonDeniedMain:T FormSaveCount:I FormSavedBy:T FormSavedDate:D"},
    {"Medicare", "tbMedForm1",
      "IDNum:T MemberNumber:T employernum:T doctorid:T Cancelled:T CancelledBy:T "
      "CancelledDate:D CancelledRemarks:T UncancelledBy:T UncancelledDate:D Form1User:T Form1date:D"},
    {"Medicare", "tbMedMaternity",
      "IDNum:T PrenatalDate:D PrenatalVitalSigns:T PrenatalAscertain:T MenstrualHistLMP:D MenarcheAge:T "
      "ObstetricHist:T ObstetricRisk:T MedSurgRisk:T AdmDiagnosis:T BenefitsAvailment:T ExpectedDeliveryDate:D "
      "VisitDate:T AOG:T Weight:T CR:T RR:T BP:T Temperature:T DeliveryDate:D ObstetricIndex:T AOGbyLMP:T "
      "DeliveryManner:T Presentation:T FetalOutcome:T Sex:T BirthWeight:T APGARScore:T PostpartumDate:D "
      "DCRDate:D PostpartumCare:T PospartumRemarks:T"},
    {"Medicare", "tbMedDiagnosis",
      "IDNum:T DiagID:I Laterality:T RVSCode:T RelatedOperation:T DateOfOperation:T Diagnosis:T ICDCode:T"},
    {"Medicare", "tbMedConfinementInfo",
      "IDNum:T NewbornHearingScreeningRegistryCardNo:T NewbornHearingScreeningTestLeftEar:T "
      "NewbornHearingScreeningTestRightEar:T isPatientReferred:B NameOfReferralHCI:T ReferralAddress:T "
      "ReferralReason:T PatientDisposition:T AccomodationType:T isHemoProcedure:B isPDProcedure:B "
      "isRLINACProcedure:B isRCOBALTProcedure:B isBTProcedure:B isBrachyProcedure:B isChemoProcedure:B "
      "isSDProcedure:B isIMRTProcedure:B HemoProcedureDates:T PDProcedureDates:T RLINACProcedureDates:T "
      "RCOBALTProcedureDates:T BTProcedureDates:T BrachyProcedureDates:T ChemoProcedureDates:T "
      "SDProcedureDates:T IMRTProcedureDates:T ZBPCode:T ABPackageDayZero:D ABPackageDayThree:D "
      "ABPackageDaySeven:D ABPackageRIG:D ABPackageOthers:D MCPPackageFirst:D MCPPackageSecond:D "
      "MCPPackageThird:D MCPPackageFourth:D ENewbornCareIDON:T ENewbornCareEStSC:T ENewbornCareTCC:T "
      "ENewbornCareEP:T ENewbornCareWotN:T ENewbornCareVkA:T ENewbornCareBCGV:T ENewbornCareNsoMBfEBFI:T "
      "ENewbornCareHepaB:T TBDotsPackge:T NewbornCarePackge:T LaboratoryNumber:T LMPPackage:D "
      "CataractPreAuth:T LeftEyeIOLStickerNumber:T LeftEyeIOLExpiryDate:D RightEyeIOLStickerNumber:T "
      "RightEyeIOLExpiryDate:D NCPFilterCardNo:T pReferredIHCPAccreCode:T NTPCardNo:T ReferredByHCIName:T"},
    {"Medicare", "tbMedActual",
      "IDNum:T UserID:T CaseType:T isPTB:T RVS:T PackageID:T PackageIDSecondary:T FirstICDRVS:T "
      "SecondICDRVS:T FirstMultiplier:I SecondMultiplier:I FirstICDRVSAmount:M "
      "SecondICDRVSAmount:M MedRoomBoard:M MedDrug:M MedOthers:M MedOR:M DrugsOutside:M "
      "LabOutside:M PaidBy:T DocPaidBy:T OperationType:T isCataract:B isMaximize:B "
      "CountPrinting:I"},
    {"Medicare", "tbMedActual_Package",
      "IDNum:T PackageID:T PackageIDSecondary:T FirstICDRVS:T SecondICDRVS:T FirstMultiplier:I "
      "SecondMultiplier:I"},
    {"Medicare", "tbMedActualDoctor",
      "IdNum:T DoctorID:T DocType:T OrderNum:I"},
    {"Medicare", "tbMedClaim",
      "IDNum:T ActualRoomBoard:M ActualDrug:M ActualOthers:M ActualOR:M ActualOutside:M MedOR:M "
      "MedRoomBoard:M MedDrug:M MedOthers:M MedOutside:M PatientRoomBoard:M PatientDrug:M PatientOthers:M "
      "PatientOR:M PatientOutside:M isForm2Charges:B"},
    {"Medicare", "tbMedClaimDoctor",
      "IDNum:T GridRow:I DocType:T DocCode:T DoctorName:T ServicePerformed:T DatePerformed:D ActualPF:M "
      "MedicarePF:M PatientPF:M DoctorNumber1:T DoctorNumber2:T"},
    {"Medicare", "tbMedCM",
      "IdNum:T CMNumber:T RoomBoard:M Drugs:M Others:M ORFee:M UserID:T"},
    {"Medicare", "tbMedDoctors",
      "IDNum:T DocCode:T doccount:T DocType:T actualPF:M MedicarePF:M OrNumber:T DatePaid:D "
      "Payment:N WTax:N VAT:N TaxablePF:N Net:N taxrate:I DocOrder:I"},
    {"Medicare", "tbMedicOutDischarges",
      "IDNum:T DocID:T GroupNum:I OrderNum:I DateDischarges:D"},
    {"Medicare", "tbMedSOA",
      "IDNum:T UserID:T Phicamount:M"},
    {"Medicare", "tbMedPayment",
      "IdNum:T ORNumber:T PaymentOrder:I DatePaid:D APVNum:T Amount:M Tax:M roomboardamt:M "
      "drugamt:M othersamt:M oramt:M outsidecharges:M"},
    {"Medicare", "tbMedLetterOfUnderpaid",
      "Idnum:T Document:T"},
    {"Medicare", "tbQualityObjective",
      "IDNum:T CancelForm1:T Remarks:T MemberNumber:T Step1Date:D Step1UserName:T Step1UserID:T "
      "Step2Date:D Step2UserName:T Step2UserID:T Step3Date:D Step3UserName:T Step3UserID:T"},
    {"Medicare", "tbMedLogs",
      "userid:T remarks:T loginperiod:D IDNum:T"},
    {"Medicare", "tbMedTransmittalLogs",
      "IDNum:T userid:T remarks:T transdate:D Mod_Version:T"},
    {"Medicare", "tbmedLogs_BuildfileDoctors",
      "UserID:T Remarks:T TransDate:D"},
    {"Medicare", "tbMedStatisticsReport",
      "StartDate:D EndDate:D TransType:T Description:T NHIP:I NONNHIP:I RowNum:I"},
    {"Medicare", "Medic_NewBornMandatory",
      "ReportMonth:D NHIP:I NONNHIP:I"},
    {"Medicare", "tbmedQO",
      "IDNum:T QOMonth:D PatientName:T MemberNumber:T DischargeDate:D TransDate:D DaysToTransmit:I InTime:B "
      "Returned:B Form1Cancelled:B Remarks:T"},
    {"Medicare", "Medic_Underpaid",
      "IDnum:T PatientName:T MemberNumber:T Confinement:T HospitalClaim:M Payments:M Balance:M UserID:T"},
    {"Medicare", "Medic_DailyMedicare",
      "UserID:T IDNum:T PatientType:T HospNum:T PatientName:T AdmDate:D DcrDate:D MemberType:T RoomBoard:M Drugs:M "
      "Others:M OperatingRoom:M ProfessionalFee:M Total:M"},
    {"Medicare", "Medic_DeptLogBook",
      "UserID:T RevenueID:T EntryNumber:I IDNum:T HospNum:T PatientName:T AdmDate:D DcrDate:D MemberType:T Amount:M"},
    {"Medicare", "Medic_Compensable",
      "IDNum:T Code:T RevenueID:T Position:T isCompensable:B isDistribute:B PHICAmount:M"},
    {"Medicare", "Medic_DumpActual",
      "IDNum:T MemberType:T isMaximize:B HospNum:T UserID:T RoomActual:M DrugsActual:M OthersActual:M "
      "ORActual:M RoomMedicare:M DrugsMedicare:M OthersMedicare:M ORMedicare:M RoomPatient:M DrugsPatient:M "
      "OthersPatient:M ORPatient:M CaseType:T RVS:T RUV:N"},
    {"Medicare", "Medic_DumpActualDoctor",
      "IDNum:T UserID:T OrderNum:I DocCode:T DocType:T actualPF:M MedicarePF:M"},
    {"Medicare", "Medic_DumpCharges",
      "IDNum:T UserID:T Position:T PHICAmount2:M Code:T Description:T Quantity:N Amount:M RevenueID:T "
      "ActualDrug:M ActualOthers:M PatDrug:M PatOthers:M MedDrug:M MedOthers:M TotalActualDed:M ClaimMedDrug:M "
      "ClaimMedOthers:M Category:T counter:I TotalAmount:M PHICAmount:M"},
    {"Medicare", "Medic_DumpCompensable",
      "IDNum:T UserID:T Code:T RevenueID:T RefNum:T LocationID:T Quantity:N amount:M "
      "QtyAllowed:N AmountAllowed:M isCompensable:B isHMO:B SlashedDate:D Description:T Position:T CaseCode:T "
      "MemberType:T Classification:T"},
    {"Medicare", "tbMedPatientCase",
      "IDNum:T CaseType:T"},
    {"Medicare", "medic_dumptable",
      "idnum:T Code:T RevenueID:T Position:T"},
    {"Medicare", "Medic_DumpTransmittal",
      "IdNum:T PatientName:T MemberName:T PackageID:T TrackingNumber:T isRefiled:T MemberType:T "
      "Casetype:T dateadded:D userid:T isPBEF:T ishemo:B"},
    {"Medicare", "tbMedSOADiscount",
      "IDNum:T Position:T Amount:M"},
    {"Medicare", "tbMedSOAHMO",
      "IDNum:T Position:T DocCode:T Amount:M"},
    {"Medicare", "Medic_DumpDoctors",
      "IDNum:T UserID:T DocType:T Position:I DocCode:T DoctorName:T PHICNumber:T ActualPF:M MedicarePF:M"},
    {"Medicare", "Medic_LogBook",
      "UserID:T EntryNumber:I IDNum:T HospNum:T PatientName:T AdmDate:D DcrDate:D MemberType:T"},
    {"Billing", "tbBillSOASummary",
      "IDNum:T UserID:T LineNumber:I Position:T DocCode:T Particulars:T ActualCharges:M Discount:M PHIC:M "
      "FirstCaseRate:M SecondCaseRate:M HMO:M Excess:M"},
    {"Billing", "tbBillDailyBill",
      "IDNum:T RevenueID:T ItemID:T Quantity:N Amount:M RefNum:T TransDate:D"},
    {"Billing", "tbBillOPDailyOut",
      "IDNum:T RevenueID:T ItemID:T RefNum:T TransDate:D Quantity:N Amount:M"},
    {"Billing", "tbBillHMOChargesDetailed",
      "IDNum:T RevenueID:T ItemID:T HMO:M"},
    {"Medicare", "tbMaster",
      "HospNum:T LastName:T FirstName:T Middlename:T"},
    {"Billing", "tbBillExamListing",
      "ItemID:T RevenueID:T NM_Kelmundo:T"},
    {"Billing", "tbCashORMaster",
      "RefNum:T IDNum:T RevenueID:T Amount:M CheckAmount:M"},
    {"Billing", "tbCashLumpSum",
      "RefNum:T Amount:M"},
    {"Patient_Data", "tbHospitalInfo",
      "Company:T Address1:T ClientName:T AccreditationNo:T Beds:T Category:T Street:T AddressLine2:T "
      "Municipality:T Province:T ZipCode:T"},
    {"Patient_Data", "tbPatientProcedure",
      "IDNum:T ProcNum:I ICDCode:T Description:T"},
    {"Patient_Data", "tbMaster",
      "hospnum:T LastName:T FirstName:T MiddleName:T BirthDate:D Own_PHICMemberNumber:T Sex:T "
      "HouseStreet:T Barangay:T ZipCode:T Province:T SSSGSIS:T"},
    {"Patient_Data", "tbPatient",
      "IDNum:T HospNum:T AdmDate:D DcrDate:D RoomID:T Kelmundo:T AccountNum:T hospPlan:T "
      "Invoicenumber:T isAdjust:B IsHemodialysis:B IsChemo:B IsRadiotherapy:B "
      "Used_PHICMemberNumber:T Condition:T AttendingDoctor:T"},
    {"Patient_Data", "tbOutPatient",
      "IDNum:T HospNum:T AdmDate:D DcrDate:D ERNum:T HemoNum:T Kelmundo:T AccountNum:T "
      "hospPlan:T Invoicenumber:T isAdjust:B ishemodialysis:B IsChemo:B IsRadiotherapy:B "
      "Used_PHICMemberNumber:T"},
    {"Patient_Data", "tbPatientHistory",
      "IDNum:T AdmDiagnosis:T FinalDiagnosis:T"},
    {"Patient_Data", "tbPatientDiagnosis",
      "IDNum:T DiagNum:I ICDCode:T ICDDiagnosis:T ICDDescription:T"},
    {"Patient_Data", "tbOutPatientHistory",
      "IDNum:T Findings:T DiagnosisID1:T FinalDiagnosis:T"},
    {"Patient_Data", "tbAdmPatientInfoUpdate",
      "Hospnum:T IDNum:T TransDate:D UserID:T Remarks:T Module:T Version:T"},
    {"Password", "tbpasswordmain",
      "EmployeeId:T LastName:T departmentid:T Password:T Right_Code1:T Right_Code2:T"},
    {"Password", "tbPasswordMaster",
      "EmployeeID:T DepartmentID:T Initial:T"},
    {"Build_File", "tbcoBuildFileSetting",
      "isAllowUserVerification:B"},
    {"Build_File", "tbcoDoctor",
      "DoctorID:T PhilHealthNum:T PHICValidFrom:T PHICExpireDate:T PHICClaimGroup:T PMCC:T "
      "taxwithheld:N vat:I TIN:T"},
    {"Build_File", "tbcoRevenueCode",
      "RevenueID:T LocationID:T ItemName:T LGRP:T"},
    {"Build_File", "tbCoSection",
      "SectionID:T RevenueID:T SectionName:T"},
    {"Build_File", "tbcoOtherRevenue",
      "OtherRevenueID:T OtherSectionID:T SectionID:T NM_Compensable:T"},
    {"Build_File", "tbcoChargeItem",
      "ListName:T ItemID:T Description:T Classification:T MedType:T Category:T isSupply:B"},
    {"Medicare", "tbMedSignatory",
      "SignatoryName:T OfficialCapacity:T isActive:B"},
    {"Medicare", "tbMedBuildFileLogs",
      "ItemID:T SectionCode:T ListCode:T UserID:T Remarks:T TransDate:D"},
    {"Build_File", "tbCoLabExam",
      "LabExamID:T Kelmundo:T"},
    {"Station", "tbNurseDischargeNotice",
      "IDNum:T OperationDate:D MedicalFees:M"},
    {"Station", "tbNurseSetup",
      "Field:T Value:T Status:B"},
    {"Station", "tbORMasterFile",
      "IdNum:T OperationDate:D SectionID:T"},
    {"Inventory", "TBINVSTOCKCARD",
      "IDNUM:T RefNum:T RevenueID:T LocationID:T packageid:T quantity:N Status:T"},
};

// One item of a column list. The name keeps the list's spelling, so it has to be lowered before it
// is looked up in the catalog maps, whose keys are lower case.
struct Column {
    QString name;
    char kind;
};

// Turns "PCF:N region:T" into PCF of kind N and region of kind T, in the order of the list. Extra
// blanks between items do no harm, since empty parts are skipped.
std::vector<Column> columnsOf(const ExpectedTable &t)
{
    std::vector<Column> out;
    for (const QString &item : QString::fromLatin1(t.columns).split(u' ', Qt::SkipEmptyParts)) {
        // Each item needs a colon with a letter after it, because parts[1] and its first character
        // are read without a check. Characters after that letter are ignored.
        const auto parts = item.split(u':');
        out.push_back({parts[0], parts[1].at(0).toLatin1()});
    }
    return out;
}

// Gives for example "Medicare.tbMedPatient", without quotes, for use both in SQL and in failure
// messages.
QString qualified(const ExpectedTable &t)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(t.database), QLatin1String(t.table));
}

// What the catalog says of a column, in one comparable text per engine:
// SQLite its declared type, PostgreSQL its data type with the precision and
// scale of a numeric.
QString expectedCatalogType(char kind, Engine e)
{
    // SQLite reports the type as the script declared it, while PostgreSQL reports its own name for
    // the type, so the two need separate expected texts.
    const bool lite = e == Engine::SQLite;
    switch (kind) {
    case 'T': return lite ? "TEXT" : "text";
    case 'I': return lite ? "INT" : "integer";
    // A flag is stored as a small integer, so the catalog cannot tell B from S. The two differ
    // only in the value written and the way it is read back.
    case 'S':
    case 'B': return lite ? "SMALLINT" : "smallint";
    // On SQLite M and N are both REAL, so a column changed from one to the other shows up on
    // PostgreSQL alone, as numeric(19,4) against plain numeric.
    case 'M': return lite ? "REAL" : "numeric(19,4)";
    case 'N': return lite ? "REAL" : "numeric";
    // The word TEXT in the SQLite type matters: it gives the column text affinity, while DATETIME
    // by itself would get numeric affinity.
    case 'D': return lite ? "DATETIME TEXT" : "timestamp without time zone";
    }
    // Matches no catalog type, so a mistyped kind letter in kTables fails the comparison instead
    // of passing unseen.
    return QStringLiteral("?");
}

// Column name (lower case) -> catalog type, for one table; empty when the
// table does not exist.
QHash<QString, QString> catalogColumns(db::Database &d, const ExpectedTable &t)
{
    QHash<QString, QString> out;
    if (d.engine() == Engine::SQLite) {
        auto rs = d.query("SELECT name, type FROM pragma_table_info(?, ?)",
                          {QString::fromLatin1(t.table), QString::fromLatin1(t.database)});
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.text("name").toLower(), rs.text("type"));
        return out;
    }
    // PostgreSQL folds unquoted names to lower case when a table is created, and the catalog
    // compares them exactly, so both names are lowered before they are bound.
    auto rs = d.query("SELECT column_name, data_type, numeric_precision, numeric_scale "
                      "FROM information_schema.columns WHERE table_schema = ? AND table_name = ?",
                      {QString::fromLatin1(t.database).toLower(), QString::fromLatin1(t.table).toLower()});
    for (; !rs.eof(); rs.moveNext()) {
        QString type = rs.text("data_type");
        // A numeric declared without limits has a null precision and stays "numeric", and an
        // amount becomes "numeric(19,4)". The check on the type name is needed because integer
        // columns report a precision too.
        if (type == u"numeric" && !rs.isNull("numeric_precision"))
            type += QStringLiteral("(%1,%2)").arg(rs.integer("numeric_precision")).arg(rs.integer("numeric_scale"));
        // Lower-case keys let kTables and the script spell a column differently, as with DcrDate
        // and dcrdate.
        out.insert(rs.text("column_name").toLower(), type);
    }
    return out;
}

// The first column of every index of a table (the primary key's included),
// lower case.
QSet<QString> leadingIndexColumns(db::Database &d, const ExpectedTable &t)
{
    QSet<QString> out;
    const QString table = QString::fromLatin1(t.table), database = QString::fromLatin1(t.database);
    if (d.engine() == Engine::SQLite) {
        // Indexes that SQLite makes by itself for primary keys and unique constraints are in this
        // list along with the ones a script creates.
        auto indexes = d.query("SELECT name FROM pragma_index_list(?, ?)", {table, database});
        for (; !indexes.eof(); indexes.moveNext()) {
            // Position 0 is the index's first column. An index on (IDNum, DiagID) therefore
            // contributes idnum and not diagid.
            auto cols = d.query("SELECT name FROM pragma_index_info(?, ?) WHERE seqno = 0",
                                {indexes.text("name"), database});
            if (!cols.isEmpty())
                out.insert(cols.text("name").toLower());
        }
        return out;
    }
    // indkey counts from 0, so indkey[0] is the leading column's number within the table. An index
    // that starts with an expression holds 0 there, which matches no column, and the join leaves
    // it out.
    auto rs = d.query("SELECT a.attname FROM pg_index i "
                      "JOIN pg_class c ON c.oid = i.indrelid "
                      "JOIN pg_namespace n ON n.oid = c.relnamespace "
                      "JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum = i.indkey[0] "
                      "WHERE n.nspname = ? AND c.relname = ?",
                      {database.toLower(), table.toLower()});
    // The query selects a single column, so it is read by position.
    for (; !rs.eof(); rs.moveNext())
        out.insert(rs.text(0).toLower());
    return out;
}

// One value of each kind, chosen to show what the kind must keep: the
// apostrophe and the letters beyond ASCII of a name, the ends of the integer
// ranges, four decimals of an amount, more than four of an unrounded figure,
// a leap day's last second.
const QString kText = QStringLiteral("Dela Cruz-O'Brien, Ma. Niña");
// The largest signed 32-bit value. The constant is 64 bits wide to match what the recordset's
// integer reading is compared with.
const qint64 kInt = 2147483647;
// The lowest signed 16-bit value, so together with kInt both a positive and a negative end of a
// range are tried.
const qint64 kSmall = -32768;
// The text must parse, since the optional is dereferenced at once. All four decimals are in use,
// so losing even the last one changes the text that is read back.
const Currency kMoney = *Currency::fromDecimalText("1500.2525");
// Stored in a column limited to four decimals, this would come back as 1234.5679 and fail the
// comparison.
const double kDecimal = 1234.5678912;
// Whole seconds, because the text the test compares stops at seconds.
const QDateTime kDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));

// Amounts are compared as decimal text in a std::string, which GoogleTest prints readably when a
// check fails.
std::string text(const Currency &c)
{
    return c.toDecimalText().toStdString();
}

// Fractions of a second are dropped, so two times within the same second give the same text.
std::string text(const QDateTime &dt)
{
    return dt.toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

// Supplies the value to insert for a kind; the switch in the round-trip test expects the same
// constants back. A new kind needs a case in both places and in expectedCatalogType. An unlisted
// letter gives an invalid QVariant.
QVariant valueOf(char kind)
{
    switch (kind) {
    case 'T': return kText;
    case 'I': return kInt;
    case 'S': return kSmall;
    // Currency is not one of QVariant's built-in types, so it has to be wrapped explicitly.
    case 'M': return QVariant::fromValue(kMoney);
    case 'N': return kDecimal;
    // Bound as a bool although the column is a SMALLINT, so the round trip covers the conversion
    // on the way in as well as in flag() on the way out.
    case 'B': return true;
    case 'D': return kDateTime;
    }
    return {};
}

// Adds nothing to the base class, which supplies db(), engine() and fresh(). The separate type
// gives the suite its name and lets the macro at the end instantiate it.
class HospitalSchemaTest : public test::EngineTest {};

// Walks from kTables to the catalog and not the other way round, which is why extra columns in a
// table go unnoticed. Failures are recorded without stopping, so one run lists each table and
// column that is missing or of another type.
TEST_P(HospitalSchemaTest, EveryTableHasItsColumnsOfTheirKind)
{
    for (const auto &t : kTables) {
        const auto catalog = catalogColumns(db(), t);
        // Going on to the next table gives one failure for a missing table instead of one for each
        // of its columns.
        if (catalog.isEmpty()) {
            ADD_FAILURE() << "missing table " << qualified(t).toStdString();
            continue;
        }
        for (const Column &c : columnsOf(t)) {
            const QString key = c.name.toLower();
            if (!catalog.contains(key)) {
                ADD_FAILURE() << "missing column " << qualified(t).toStdString() << "." << c.name.toStdString();
                // Looking up an absent key would return an empty type and add a second, misleading
                // failure about the kind.
                continue;
            }
            EXPECT_EQ(catalog.value(key).toStdString(), expectedCatalogType(c.kind, engine()).toStdString())
                << qualified(t).toStdString() << "." << c.name.toStdString();
        }
    }
}

// The catalog test sees declared types; this one shows that a value of each kind survives being
// bound, stored and read. The row holds all the listed columns at once, apart from the one skipped
// below, so a table with a column that refuses its kind fails as a whole.
TEST_P(HospitalSchemaTest, EveryTableTakesARowOfEachKindAndGivesItBack)
{
    for (const auto &t : kTables) {
        SCOPED_TRACE(qualified(t).toStdString());
        // Names, marks and values grow together, so the nth question mark stands for the nth
        // column and its value.
        QStringList names, marks;
        db::Params values;
        std::vector<Column> written;
        for (const Column &c : columnsOf(t)) {
            // The counter table's constant key keeps its default.
            if (c.name == u"Id")
                continue;
            names << c.name;
            marks << QStringLiteral("?");
            values.push_back(valueOf(c.kind));
            // The read-back loop goes through this list and not through columnsOf, because a
            // skipped column is not in the SELECT either.
            written.push_back(c);
        }
        db::Recordset rs;
        // A table that refuses the row is recorded as a failure and the loop moves on, so the
        // remaining tables are still tried.
        try {
            // Passing the three texts to a single arg call fills the places in one pass, so text
            // already put in is not searched for further place marks.
            db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(qualified(t), names.join(", "), marks.join(", ")),
                         values);
            // No WHERE is needed, because the row just written should be the table's only one. The
            // count below fails if a table starts with rows of its own.
            rs = db().query(QStringLiteral("SELECT %1 FROM %2").arg(names.join(", "), qualified(t)));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        if (rs.recordCount() != 1) {
            ADD_FAILURE() << rs.recordCount() << " rows read back";
            continue;
        }
        for (const Column &c : written) {
            // A second trace inside the table's trace, so a failure names both the table and the
            // column.
            SCOPED_TRACE(c.name.toStdString());
            switch (c.kind) {
            // Both sides become UTF-8, so a letter beyond ASCII that was damaged in storage shows
            // up as different bytes.
            case 'T': EXPECT_EQ(rs.text(c.name).toStdString(), kText.toStdString()); break;
            case 'I': EXPECT_EQ(rs.integer(c.name), kInt); break;
            case 'S': EXPECT_EQ(rs.integer(c.name), kSmall); break;
            case 'M': EXPECT_EQ(text(rs.money(c.name)), "1500.2525"); break;
            // Allows the last few units of double precision, since the figure may pass through
            // decimal digits on its way through the database.
            case 'N': EXPECT_DOUBLE_EQ(rs.number(c.name), kDecimal); break;
            case 'B': EXPECT_TRUE(rs.flag(c.name)); break;
            case 'D': EXPECT_EQ(text(rs.dateTime(c.name)), "2024-02-29 23:59:59"); break;
            // Reached when kTables uses a letter that valueOf does not know either.
            default: ADD_FAILURE() << "unknown kind " << c.kind;
            }
        }
    }
}

TEST_P(HospitalSchemaTest, EveryClaimKeyIsIndexed)
{
    // Billing.tbCashORMaster.IDNum names the payer's account, not a claim.
    for (const auto &t : kTables) {
        if (qualified(t) == u"Billing.tbCashORMaster")
            continue;
        for (const Column &c : columnsOf(t)) {
            // The list spells the column IDNum, IdNum, Idnum, IDnum, idnum and IDNUM, so an exact
            // comparison would pass over some tables.
            if (c.name.compare(u"IDNum", Qt::CaseInsensitive) != 0)
                continue;
            // The claim number has to come first in some index, alone or in a longer key, because
            // an index that holds it in a later place does not help a search by claim number
            // alone. A primary key such as (IDNum, DiagID) is enough.
            EXPECT_TRUE(leadingIndexColumns(db(), t).contains(c.name.toLower()))
                << "no index leads with " << qualified(t).toStdString() << "." << c.name.toStdString();
        }
    }
}

TEST_P(HospitalSchemaTest, UpgradingAgainChangesNothing)
{
    // Every database has its initial script, recorded as applied.
    QSet<QString> withInitial;
    // Version 1 marks a database's initial script. The set counts a database once, whatever else
    // is in the list of scripts.
    for (const auto &s : db::Schema::scripts())
        if (s.version == 1)
            withInitial.insert(s.database);
    EXPECT_EQ(withInitial.size(), db::hospitalDatabases().size());
    // At least 1 and not exactly 1, so scripts added later do not break the test.
    for (const QString &database : db::hospitalDatabases())
        EXPECT_GE(db::Schema::version(db(), database), 1) << database.toStdString();

    // A script that ran again and rebuilt the table would lose this row, which the last check
    // looks for.
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES (?, ?)", {"100001", "H-1"});
    // Counted before the upgrades, so the test does not depend on how many scripts there are.
    const int recorded = db().scalar("SELECT COUNT(*) FROM Medicare.tbSchemaVersion").toInt();

    // Called twice, because the first call must not leave anything behind that makes the second
    // find work to do.
    EXPECT_EQ(db::Schema::upgrade(db()), 0);
    EXPECT_EQ(db::Schema::upgrade(db()), 0);

    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbSchemaVersion").toInt(), recorded);
    EXPECT_EQ(db().scalar("SELECT HospNum FROM Medicare.tbMedPatient WHERE IDNum = ?", {"100001"})
                  .toString()
                  .toStdString(),
              "H-1");
}

TEST_P(HospitalSchemaTest, AmountsKeepFourDecimalsAndUnroundedFiguresKeepAll)
{
    const QString insert = "INSERT INTO Medicare.tbMedPayment (IdNum, ORNumber, Amount) VALUES (?, ?, ?)";
    // Three payments go in under one claim number, so this table, unlike the ones with a row per
    // claim, must accept a claim more than once.
    db().execute(insert, {"100001", "OR-1", QVariant::fromValue(kMoney)});
    // Neither 0.1 nor 0.2 has an exact binary form, and as doubles they add up to
    // 0.30000000000000004. With the first amount the total must still read 1500.2525 + 0.1 + 0.2 =
    // 1500.5525.
    db().execute(insert, {"100001", "OR-2", QVariant::fromValue(*Currency::fromDecimalText("0.1"))});
    db().execute(insert, {"100001", "OR-3", QVariant::fromValue(*Currency::fromDecimalText("0.2"))});

    EXPECT_EQ(text(db().query("SELECT Amount FROM Medicare.tbMedPayment WHERE ORNumber = ?", {"OR-1"})
                       .money("Amount")),
              "1500.2525");
    // A sum of amounts is exact, whatever the engine adds them in.
    EXPECT_EQ(text(db().query("SELECT SUM(Amount) AS Total FROM Medicare.tbMedPayment WHERE IdNum = ?", {"100001"})
                       .money("Total")),
              "1500.5525");

    // The doctor's payment figures are stored as computed; an amount column
    // given the same figure reads back at four decimals.
    db().execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, Net, actualPF) VALUES (?, ?, ?, ?)",
                 {"100001", "D01", 1234.567891, 1234.567891});
    // The same figure went into a column of kind N and one of kind M. Net gives back 1234.567891,
    // while actualPF reads as 1234.5679, the digits 91 after the fourth decimal rounding the 8 up
    // to 9.
    auto rs = db().query("SELECT Net, actualPF FROM Medicare.tbMedDoctors WHERE IDNum = ?", {"100001"});
    EXPECT_DOUBLE_EQ(rs.number("Net"), 1234.567891);
    EXPECT_EQ(text(rs.money("actualPF")), "1234.5679");
}

TEST_P(HospitalSchemaTest, DateTimesCompareWithBoundDateTimesAndSortInTimeOrder)
{
    const QString insert = "INSERT INTO Medicare.tbMedPatient (IDNum, TransDate) VALUES (?, ?)";
    // The ids run from the newest time to the oldest. The times sit on both sides of a midnight, a
    // month's end and a year's end, where a wrong comparison would show.
    const struct {
        const char *idNum;
        QDateTime transDate;
    } rows[] = {
        {"1", QDateTime(QDate(2024, 10, 1), QTime(0, 0))},
        {"2", QDateTime(QDate(2024, 9, 30), QTime(23, 59, 59))},
        {"3", QDateTime(QDate(2024, 9, 30), QTime(0, 0))},
        {"4", QDateTime(QDate(2024, 9, 29), QTime(23, 59, 59))},
        {"5", QDateTime(QDate(2023, 12, 31), QTime(8, 0))},
    };
    for (const auto &r : rows)
        db().execute(insert, {r.idNum, r.transDate});

    // One transmittal day, from its first to its last second.
    const QDate sep30(2024, 9, 30);
    // BETWEEN includes both ends, so row 2 at 23:59:59 and row 3 at 00:00:00 are in. Row 4, one
    // second before the day, and row 1, at the next midnight, stay out.
    auto day = db().query("SELECT IDNum FROM Medicare.tbMedPatient WHERE TransDate BETWEEN ? AND ? ORDER BY IDNum",
                          {QDateTime(sep30, QTime(0, 0)), QDateTime(sep30, QTime(23, 59, 59))});
    // Stops here on a wrong count, as the row read next may then not exist.
    ASSERT_EQ(day.recordCount(), 2);
    EXPECT_EQ(day.text("IDNum").toStdString(), "2");

    // A bound date is that day's midnight.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM Medicare.tbMedPatient WHERE TransDate < ?", {QDate(2024, 10, 1)})
                  .toInt(),
              4);

    // Oldest first gives 54321. Dates kept as text without leading zeros would put 2024-10 ahead
    // of 2024-9, and row 1 would land before the September rows.
    std::string order;
    for (auto rs = db().query("SELECT IDNum FROM Medicare.tbMedPatient ORDER BY TransDate"); !rs.eof(); rs.moveNext())
        order += rs.text("IDNum").toStdString();
    EXPECT_EQ(order, "54321");
}

TEST_P(HospitalSchemaTest, OneRowPerClaimTablesRefuseASecondRowForTheClaim)
{
    // Giving just the claim number also shows that the other columns can be left out of an insert.
    for (const char *table : {"Medicare.tbMedPatient", "Medicare.tbMedActual", "Medicare.tbMedForm1"}) {
        const QString insert = QStringLiteral("INSERT INTO %1 (IDNum) VALUES (?)").arg(QLatin1String(table));
        db().execute(insert, {"100001"});
        EXPECT_THROW(db().execute(insert, {"100001"}), db::DbError) << table;
        // A different claim must still go in after the refusal, so the failed statement may not
        // leave the connection unusable.
        db().execute(insert, {"100002"});
        // Two rows, one for each claim: the refused insert left nothing behind.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt(), 2);
    }
}

// Every table a save writes by its key takes one row of each key, so two
// workstations saving one key meet on one row.
TEST_P(HospitalSchemaTest, TablesSavedByKeyRefuseASecondRowOfTheKey)
{
    // The columns and key values pair up by position. Tables with several rows to a claim need
    // more than IDNum in the key, for example GridRow in tbMedClaimDoctor, while the others are
    // keyed by one column.
    const struct {
        const char *table;
        QStringList columns;
        db::Params key;
    } cases[] = {
        {"Medicare.tbMedDiagnosis", {"IDNum", "DiagID"}, {"100001", 1}},
        {"Medicare.tbMedClaim", {"IDNum"}, {"100001"}},
        {"Medicare.tbMedRelationship", {"IDNum"}, {"100001"}},
        {"Medicare.tbMedActual_Package", {"IDNum"}, {"100001"}},
        {"Medicare.tbMedClaimDoctor", {"IDNum", "GridRow"}, {"100001", 3}},
        {"Medicare.tbMedConfinementInfo", {"IDNum"}, {"100001"}},
        {"Medicare.tbMedPatientCase", {"IDNum"}, {"100001"}},
        {"Medicare.tbQualityObjective", {"IDNum"}, {"100001"}},
        {"Medicare.tbMedicOutDischarges", {"IDNum", "DocID", "OrderNum"}, {"100001", "D1", 1}},
        {"Medicare.tbMedMember", {"MemberNumber"}, {"19-050123456-7"}},
        {"Medicare.tbMedEmployer", {"EmployerNum"}, {"EMP-1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        // The list constructor repeats the question mark once per column, so a key of three
        // columns gives "?, ?, ?".
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(c.table), c.columns.join(QStringLiteral(", ")),
                                        QStringList(c.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        db().execute(insert, c.key);
        // Exactly the same statement and values again, so the thing that can refuse it is the
        // uniqueness of the key.
        EXPECT_THROW(db().execute(insert, c.key), db::DbError);
    }
}

TEST_P(HospitalSchemaTest, CounterTableKeepsOneRow)
{
    // Id is left out and takes its constant default. The insert that follows gets the same default
    // and collides on the key, even though its TransNum is different.
    db().execute("INSERT INTO Medicare.tbMedIndexNumber (TransNum, XMLNum) VALUES (?, ?)", {"41", 7});
    EXPECT_THROW(db().execute("INSERT INTO Medicare.tbMedIndexNumber (TransNum) VALUES (?)", {"1"}), db::DbError);
    // The numbering updates name no row.
    EXPECT_EQ(db().execute("UPDATE Medicare.tbMedIndexNumber SET TransNum = ?", {"42"}), 1);
    auto rs = db().query("SELECT TransNum, XMLNum FROM Medicare.tbMedIndexNumber");
    EXPECT_EQ(rs.text("TransNum").toStdString(), "42");
    // The update set TransNum alone, so the other counter must keep its 7.
    EXPECT_EQ(rs.integer("XMLNum"), 7);
}

TEST_P(HospitalSchemaTest, LogRowsTakeTheServerTimeWhenNoneIsGiven)
{
    // The times before and after are asked of the database too, not of the workstation's clock, so
    // a difference between the two clocks cannot fail the test.
    const QDateTime before = db().serverNow();
    // loginperiod is left out on purpose, so its value comes from the column's default.
    db().execute("INSERT INTO Medicare.tbMedLogs (userid, remarks, IDNum) VALUES (?, ?, ?)",
                 {"E01", "Adm#: 100001 - Click Save Computation", "100001"});
    const QDateTime after = db().serverNow();
    const QDateTime logged = db().query("SELECT loginperiod FROM Medicare.tbMedLogs").dateTime("loginperiod");
    // Checked first, because comparing an invalid time with the two bounds would say nothing
    // useful.
    ASSERT_TRUE(logged.isValid());
    // Both bounds are inclusive, since the three times may fall within the same second.
    EXPECT_GE(logged, before) << text(logged) << " before " << text(before);
    EXPECT_LE(logged, after) << text(logged) << " after " << text(after);
}

TEST_P(HospitalSchemaTest, NamesMatchInAnyLetterCase)
{
    // The windows spell the same table and column in several ways.
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, TransmittalNum) VALUES (?, ?)", {"100001", "T-9"});
    // The spellings vary the database, table and column names together. SQLite ignores case in
    // names, and PostgreSQL folds unquoted names to lower case, so a script that created a name in
    // quotes with capitals would fail the lookup there.
    for (const char *select : {"SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = ?",
                               "SELECT transmittalnum FROM medicare.tbmedpatient WHERE idnum = ?",
                               "SELECT TRANSMITTALNUM FROM MEDICARE.TBMEDPATIENT WHERE IdNum = ?"})
        EXPECT_EQ(db().scalar(select, {"100001"}).toString().toStdString(), "T-9") << select;
}

// A hospital database's file holds views as well as tables; each opens and
// reads on its own, under any name (a copy, a backup opened by hand), as
// the program opens it under its database's name.
TEST_P(HospitalSchemaTest, EachSqliteFileReadsItsViewsOnItsOwn)
{
    // PostgreSQL keeps these databases as schemas on a server, so there is no file to open alone.
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "the server's schemas are no files";
    int views = 0;
    const QDir folder(fresh().settings().dataFolder);
    for (const QString &file : folder.entryList({QStringLiteral("*.sqlite")}, QDir::Files)) {
        SCOPED_TRACE(file.toStdString());
        // Qt keeps connections in a registry by name, so each file gets a name of its own, apart
        // from the connection the test database uses.
        const QString name = QStringLiteral("alone_") + file;
        {
            // The inner block makes the connection object and its queries go out of scope before
            // removeDatabase is called.
            QSqlDatabase alone = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            alone.setDatabaseName(folder.filePath(file));
            // Must be set before open to take effect. Read-only access keeps the check from
            // changing the file or creating one that is not there.
            alone.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            ASSERT_TRUE(alone.open()) << alone.lastError().text().toStdString();
            QSqlQuery list(alone);
            ASSERT_TRUE(list.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")))
                << list.lastError().text().toStdString();
            while (list.next()) {
                // Counted over all the files, since a single database may have no views.
                ++views;
                // A second query object on the same connection, because the first is still
                // stepping through the list of views.
                QSqlQuery read(alone);
                // Reading a view makes SQLite resolve the names in its text. Opened alone, the
                // file's tables are under "main", so a view that puts its database's name before a
                // table would fail here, though it works when the file is attached under that
                // name.
                EXPECT_TRUE(read.exec(QStringLiteral("SELECT * FROM %1").arg(list.value(0).toString())))
                    << list.value(0).toString().toStdString() << ": " << read.lastError().text().toStdString();
            }
        }
        // Qt warns and leaves remaining queries unusable when a connection is removed while
        // objects still refer to it, so this comes after the block.
        QSqlDatabase::removeDatabase(name);
    }
    // Without a minimum, an empty folder or files without views would let the test pass having
    // read nothing.
    EXPECT_GE(views, 2);
}

// The tests above are value-parameterized, so they run only once the suite is instantiated; this
// does it for SQLite and PostgreSQL. It stands inside the unnamed namespace, where the fixture's
// name is visible.
CLAIMSDESK_ON_BOTH_ENGINES(HospitalSchemaTest);

} // namespace
