/*
 * Turns menu data held as plain text into the lookups the menu procedures work from: the item
 * trees of two windows, the identifier tables of the visibility and rights loaders, and each
 * loader's ordered baseline statements. The first call of tables() parses both trees and derives
 * the name indexes and identifier tables from them. The baseline lists are parsed on their own
 * first call and look every item name up in those trees, so the trees are always built first. The
 * results sit in function-local statics that nothing here changes once built, so returned
 * references and pointers stay good until exit. A malformed line throws std::logic_error on first
 * use.
 */
#include "common/MenuTable.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace cd::menus {

namespace {

// The menu trees, in menu order, two blanks of indent per level:
//   <identifier> <name> "<caption>" [hidden] [guard <item> ...] [key <shortcut>]
// "-" for no identifier; "266/226" where the visibility and rights loaders
// use different identifiers for the item.
const char *const kMainTree = R"MENU(
1 mnuDataEntry "Data Entr&y"
  - mnuCF4Entry "CF4 Entry"
  2 mnuDirect "&Direct Filing" [key Ctrl+N]
  - mnuSep1 "-"
  3 mnuMedicareDataEntry "&PhilHealth Data Entry"
  4 mnuAutomaticComputation "&Automatic Computation"
  196 mnuMaternityEntry "Maternity Data Entry"
  5 mnuSlashing "Slashing for Pharmacy"
  6 mnuForm1 "PhilHealth Form 1 Entry" [key F1]
  7 mnuF1Cancellation "Form 1 Cancellation" [key F2]
  8 mnuPHICClaimReceived "PHIC Received Date of Claims"
    9 mnuPHICReceived "Individual Tagging"
    10 mnuPHICBatchReceived "By Batch"
  - mnuFeeAdjustment "PhilHealth &Fee Adjustment" [hidden]
  11 mnuRTHClaims "Returned to Hospital Claims"
  167 mnuPurging "P&urging"
  210 mnuViewResults "View E&xam Results" [hidden]
  - mnuDeleteMember "Delete Member"
  - mnuDeleteEmployer "Delete Employer"
  - mnuPettyCashVoucher "Petty Cash Voucher"
  - mnuSep2 "-"
  12 mnuBatchPayment "&Batch Payment Entry"
  13 mnuPaymentEntry "&Payment Entry"
  14 mnuReprinting "Reprinting Part 3 and 4"
    15 mnuBatchPrinting "Computed Claims Only"
    16 mnuReprintP34 "With Form 2"
  17 mnuTransmittedClaims "View Transmitted Claims"
  18 mnuPreviousMemberAvailment "View Previous Member Availment"
  221 mnuPreviousPatientAvailment "View Previous Patient Availment"
  - mnuSep3 "-"
  19 mnuReason "&Reason for Underpayment"
  - mnuBatchUpdate "&Batch Update Claims for Denial" [hidden]
  - Separator "-"
  - mnuExit "E&xit"
20 mnuReports "&Reports"
  21 mnuSOA "&Statement of Accounts"
    22 mnuSOAComplete "SOA Complete"
      - mnu_SOACompleteVer1 "Version 1"
      - mnu_SOACompleteVer2 "Version 2 (Split Caserate)"
      266/226 mnu_SOACompleteVer3_PNF "Version 3 - PNF"
    23 mnuPHIC "PHIC Summary"
      - mnuPHICSummaryVer1 "Version 1"
      - mnuPHICSummaryVer2 "Version 2 (Split Caserate)"
    24 mnuSOAMaternity "Maternity SOA" [hidden]
  - mnuSep53 "-"
  - mnu_CF1 "&Claim Form I"
    - mnu_CF1_Template "Template"
    - mnu_CF1_Complete "Complete"
  25 mnuForm3 "&Form III and IV"
    26 mnuOldFormat "&Old Format"
    27 mnuNewFormat "&New Format"
    - mnuACRFormat "ACR Format"
    - mnuACRFormatPreprinted "ACR Format  Pre-printed"
    - mnuACRFormatBlank "ACR Format - Blank"
  - mnuSep4 "-"
  28 mnuMedicareClaim "PhilHealth &Claim (Form II)"
    29 mnuPPFNew "&Pre-printed Format (New)"
    30 mnuSFNew "&Standard Format (New)"
    31 mnuMaternity "&Maternity Care Package"
    32 mnuPPFormOld "&Pre-printed Format (Old)"
    33 mnuStandardForm2 "&Standard Format (Old)"
  222 mnuPart4and5 "Part &4 and 5"
  34 mnuPart5 "&Part V"
    35 mnuPartVStandard "Standard Format"
    36 mnuPartVBlank "Blank Form"
  37 mnuTransmittalReport "&Transmittal Report"
  187 mnuTBDotsTransmittalReport "TB-DOTS Transmittal Report"
  110 mnuMMHR "Mandatory Monthly  Report Hospital"
  - mnuCF3 "Claim Form 3"
    177 mnuClaimForm3 "Claim Form 3 (Patient's Clinical Record)"
      208 mnuCF3MCP "Maternity Care Package"
      209 mnuCF3NonMCP "Non-Maternity Care Package"
    - mnuClaimForm3_Rev2013 "Claim Form 3 - Rev 2013"
      - mnuClaimForm3_NewPCR "Prt I. Patient's Clinical Record"
      - mnuClaimForm3_NewMCP "Prt II. Maternity Care Package"
  - mnuSep5 "-"
  144 mnuPatientLedger "Patient Ledger"
    145 mnuHemoLedger "Hemodialysis Ledger"
    146 mnuChemoLedger "Chemotherapy Ledger"
    147 mnuRadioLedger "Radiotherapy Ledger" [guard mnuPatientLedger]
  - mnuSep01 "-"
  - mnuPatientXML "Patient XML File" [hidden]
  - mnuUnclaim "Financial Report on Unclaimed Refunds" [hidden]
    - mnuUnclaimedRefunds "by Date of Payment"
    - mnuFinancialReport_DcrDate "by DcrDate"
    - mnuAccount "by Account"
  - mnuCSF "Claim Signature Form"
    - mnu_CSFBlank "Template"
    - mnu_CSFComplete "Complete"
  - mnuCF4 "Claim Form 4"
    - mnuCF4Page1 "CF4 Page 1"
    - mnuCF4Page2 "CF4 Page 2"
    - mnu_CourseWard "IV. Course In The Ward"
    - mnu_DrugsMeds "V. Drugs and Medicines"
  - mnuReceivable "Medicare Receivable"
- mnulist "Li&st"
  - mnuRefresh "&Refresh"
  - mnuAutoSearch "&Auto Search"
123 mnuOptions "Op&tions"
  124 mnuBuildFilesClassification "&Build Files Classification"
  125 mnuBuildFileLogs "Build File Logs"
  - mnuBuildCaseRates "Build File Case &Rates"
  - mnuBuildICDRVS "Build ICD/RVS" [hidden]
  - mnuBF_PHICAccreOfDr "Build File PHIC Accreditation of Doctor"
  126 mnuCompenseMed "Compensable Medicine"
  127 mnuHospitalInfo "&Hospital Information"
  128 mnuSignatories "&Signatories"
  - mnuLock "&Lock"
  - mnuSep12 "-"
  - mnuPrinterSetup "&Printer Setup"
  - mnuUserSetting "&User Setting"
116 mnuReportAndLogBooks "&Reports And Logbooks"
)MENU";

// Same syntax as the main tree. An item name may occur in both trees, as mnuReports does with 20
// there and 188 here, because names are looked up per window. An identifier may not, because both
// trees feed one identifier table per loader. A guard need not be an ancestor:
// mnuMedicareLogBookSum names its sibling mnuMedicareLogBook.
const char *const kReportsTree = R"MENU(
188 mnuReports "Reports"
  189 mnuDailyPHICCensus "Daily PHIC Census"
    190 mnuDailyMedCensusIP "&Inpatient" [guard mnuDailyPHICCensus]
    191 mnuDailyMedCensusOP "&Outpatient" [guard mnuDailyPHICCensus]
  192 mnuControlAndRefund "Control And Refund"
  38 mnuMedDedClaims2 "&Medicare Deductions/Claims Report"
    39 mnuDetailed "&Detailed"
      40 mnuDedInpatient "&In-Patient"
      41 mnuDedOutPatient "&Out-Patient"
      42 mnuMedDedClaims "&All"
    43 mnuDedSummary "&Summary"
      44 mnuDedSummaryInPatient "&In-Patient"
      45 mnuDedSummaryOutPatient "&Out-Patient"
      46 mnuMedDedSummary "&All"
  - mnuPaymentSummary "PHIC Summary of Payment"
    47 mnuPaymentSummaryPHIC "Summary of Payment"
    - mnuWithHoldingTax "Withholding Tax"
    - mnuDifferenceOnPackage "Difference On Package"
    - mnuPackagePayment "Package Payment"
    - mnuOverPayment "Over Payment (Package)"
  - mnuPaySummary "Payment Summary Report"
    168 mnuPaymentSum "Payment Summary Report"
    48 mnuPS "Summary Report"
  195 mnuPaymentSumByOR "Payment Summary By OR Number"
  199 mnuPaymentCollection "Payment Collection Received"
  49 mnuPaymentRegister "Payment Regis&ter"
  - mnuClaimsRegisterSummary "Claims Register Summary"
  50 mnuSkedperOR "Schedule Of Underpayment Per OR"
  51 mnuDMD "Daily Medicare Deductions"
  52 mnuRS "Receivable Status"
    53 mnuAS "Aging Support"
      54 mnuUnderPaid "&Underpaid Claims"
      55 mnuOverPaidClaims "&Overpaid Claims"
      56 mnuFullyPaid "&Fullypaid Claims"
      57 mnuUnpaid "Un&paid Claims"
      - mnuUnpaidClaimsNewFormat "Unpaid Claims (New Format)"
    - mnuUpdate "Updated"
      - mnuUnderpaidUpdated "&Underpaid Claims"
      - mnuOverPaidUpdated "&Overpaid Claims"
      - mnuFullyPaidUpdated "&Fullypaid Claims"
      - mnuUpaidUpdated "Un&paid Claims"
    63 mnuPossibleMed "Possible Medicare Charges"
      64 mnuPMCUnpaid "Unpaid Claims"
      65 mnuPMCUnpaidbyYear "Unpaid By Year" [guard mnuPossibleMed]
    66 mnuMedicPaymentAccount "Medicare Payment"
      67 mnuMedicpaymentUnpaid "Underpaid Claims"
      68 mnuMedicpaymentOverpaid "Overpaid Claims"
      69 mnuMedicpaymentFullypaid "Fullypaid Claims" [guard mnuMedicPaymentAccount]
    70 mnuMedicPaymentByPx "Med. Payment by Patient"
      71 mnuMedicPaymentByPxIndividual "By Indvidual"
        72 mnuMedicPaymentByPxIndividualUnderpaid "Underpaid Claims"
        73 mnuMedicPaymentByPxIndividualOverpaid "Overpaid Claims"
        74 mnuMedicPaymentByPxIndividualFullypaid "Fullypaid Claims" [guard mnuMedicPaymentByPxIndividual]
      75 mnuMedicPaymentByPxCompany "By Company"
        76 mnuMedicPaymentByPxCompanyUnderpaid "Underpaid Claims"
        77 mnuMedicPaymentByPxCompanyOverpaid "Overpaid Claims"
        78 mnuMedicPaymentByPxCompanyFullypaid "Fullypaid Claims" [guard mnuRS mnuMedicPaymentByPxCompany]
      79 mnuMedicPaymentByPxAll "Both" [guard mnuMedicPaymentByPx]
        80 mnuMedicPaymentByPxUnpaid "Underpaid Claims"
        81 mnuMedicPaymentByPxOverpaid "Overpaid Claims"
        82 mnuMedicPaymentByPxFullypaid "Fullypaid Claims" [guard mnuMedicPaymentByPx mnuMedicPaymentByPxAll]
    83 mnuMedicPaymentIndividualAccount "Med. Payment by Individual Account"
      84 mnuMedicpaymentbyIndividuaUnderpaid "Underpaid Claims"
      85 mnuMedicpaymentbyIndividualOverpaid "Overpaid Claims"
      86 mnuMedicpaymentbyIndividualFullypaid "Fullypaid Claims" [guard mnuMedicPaymentIndividualAccount]
    87 mnuMedicPaymentByCompany "Med. Payment by Company "
      88 mnuMedicpaymentbyCompanyUnderpaid "Underpaid Claims"
      89 mnuMedicpaymentbyCompanyOverpaid "Overpaid Claims"
      90 mnuMedicpaymentbyCompanyFullypaid "Fullypaid Claims" [guard mnuMedicPaymentByCompany]
  91 mnuAgingReport "&Aging Report"
    92 mnuARMemberType "&by Member Type"
      93 mnuARMTY "&Yearly (NEW)"
      - mnuARMTYORIG "Year&ly"
      - mnuARMTM "&Monthly" [hidden]
    94 mnuARAll "&All Patients"
      95 mnuARAPY "&Yearly"
      - mnuARAPM "&Monthly" [hidden]
      96 mnuYearlyGroupedAging "&Yearly (Grouped)"
      97 mnuYearlyAgingSummary "&Yearly (Summary)"
    98 mnuARTrasmittalDate "By Transmittal Date"
      99 mnuARTDMemberType "By MemberType (Yearly)"
      100 mnuARTDAPYearly "All Patient (Yearly)"
      101 mnuARTDAPYearlyGrouped "All Patient (Yearly Grouped)"
      102 mnuARTDAPYearlySummary "All Patient (Yearly Summary)" [guard mnuAgingReport mnuARTrasmittalDate]
  103 mnuPHICLansing "PHIC Lapsing Scheduler"
    - mnuPHICLapsingSummary "Summary"
    - mnuPHICLapsingDetailed "Detailed"
  104 mnuDenied "&Denied Claims"
  - mnuRTH "Returned to Hospital Claims"
  105 mnuRefund "&Refunded Claims"
  106 mnuBlankForm2 "&Blank Form"
    107 mnuBFNF "&Form 2 New Format"
    108 mnuBFOF "&Form 2 Old Format"
    - mnuHemoCF2 "&Form 2 Hemo Format"
    109 mnuBlankForm4 "Form IV"
    197 mnuBlankForm1 "Form 1 New Format"
  166 mnuRefundCompany "Refundable Patients Per Company"
  111 mnuSummPHICUnderpaid "Summary of PHIC Underpayment"
  112 mnuMonthlyTransmittalRep "Monthly Transmittal Report"
    113 mnuDetailTransmittalRep "Details of Monthly Transmittal"
    114 mnuSummaryTransmittalRep "Summary of Monthly Transmittal"
    115 mnuMonthlyTransmittalList "Monthly Transmittal List"
  184 mnuQuendrixClaims "Classification of Medicare Claims"
  169 mnuDMC "Daily Medicare Summary"
    170 mnuDMCIP "In-Patient"
    171 mnuDMCOP "Out-Patient" [guard mnuDMC]
  172 mnuDoctorsReceivable "Doctors Receivable"
    - mnuDocReceivable "In and Out Patients Receivable" [hidden]
    - mnuMachineFee "Machine Fee" [hidden]
    - mnuPFPackage "Package" [hidden]
    175 mnuPaymentSumDoc "Payment Summary For Doctors"
    - mnuDoctorsAll "Payment Summary (SSS/OWWA/GSIS)" [hidden]
    - mnuDoctorsFee "Payment Summary (Doctor's Fee)"
    - mnuDetailedDoctorsFee "Payment Summary Detailed (Doctor's Fee)"
  181 mnuNotYetTransmitted "List of Untransmitted Claims"
    182 mnuSortedbyDay "Sorted by Last Day of Submission (Out Patient and In-Patient)"
    - mnuSortedbyDayDirectFiler "Sorted by Last Day of Submission (Direct Filer)"
    183 mnuSortedbyDoctor "Sorted by Doctor" [guard mnuNotYetTransmitted]
  186 mnuSummPhilhealth " Monthly Summary Report - Philhealth"
  178 mnuTotalRec "Total Medicare Receivable"
  179 mnuGeneralLedger "General Ledger"
  117 mnuDOHYearly "DOH  Report"
  118 mnuPHICLicensing "PHIC Licensing Report"
  119 mnuDocPatientWithPhic "Doctors Patient With PhilHealth"
  120 mnuDocPatientWithPhicPerDoc "Doctors Patient With PhilHealth per Doctor"
  - mnuMonthlyPHICReport "Monthly PHIC Report"
  194 mnuMonthlyPDPS "Monthly PHIC Deduction and Payment Summary"
  121 mnuQaulity "Quality Objective Report"
  122 mnuClaimStatus "Claim Status"
  206 mnuCEWSPatientList "CEWS Patient List"
  220 mnuCF2Tracking "Claim Form 2 Print Tracking"
  219 mnuClaimsWithoutPayments "Claims Without Payments"
  218 mnuCreditMemo "Credit Memo Report"
  217 mnuSPO "Summary of Patients with Operations"
  216 mnuMembership "Summary of PHIC Patients Based on Membership Category"
    - mnuDetailsPHIC "Details and Summary"
    - mnuDetailsOnly "Details Only"
    - mnuSummaryPHIC "Summary"
  215 mnuRPA "PhilHealth Adjustment"
  - mnuPaymentAPVPosted "Payments Per APV"
  225 mnuServicePatientsList "Cover Letter of Service Patients"
  224 mnuServicePatients "Service Patients"
  - mnuAPerType "Availments Per Type" [hidden]
    - mnuACaseRate "Case Rate"
    - mnuADirectFiler "Direct Filer"
    - mnuAZBenefit "Z-Benefit"
    - mnuAER "ER"
    - mnuAHemo "Hemo"
  - mnuPxAdmissionRegistryMain "Patient Admission Registry" [hidden]
    - mnuPxAdmissionRegistry "In-Patient"
    - mnuPxAdmissionRegistryOut "Out-Patient"
130 mnuLogBooks "&Logbooks"
  131 mnuNewPHIC "NEW PHIC LogBook"
    132 mnuNewPHICAdm "Admission Logbook"
    133 mnuERLogbook "Emergency Room Logbook"
    - mnu_DailyDscharges "Daily Discharges"
  - mnuMedicarLogBook "&Medicare LogBook"
    135 mnuMedicareLogBook "&Detailed"
    193 mnuMedicareLogBookSum "Summary" [guard mnuMedicareLogBook]
  137 mnuLabLogbook "&Laboratory Logbook"
  138 mnuXrayLogBook "&X-Ray LogBook"
  139 mnuORLogbook "&Operating Room Logbook"
  - ep13 "-"
  140 mnuDailyClaims "&Patient With Medicare Claims (Daily Discharges)"
  141 mnuDailyClaimsLogbook "&Patient With Medicare Claims (LogBook)"
  142 mnuHospConsultants "List of Hospital &Consultants"
  143 mnuSummary "Monthly Summary of Activities"
  180 mnuMonthlyOR "Monthly OR Reports"
  - mnusep17 "-"
  148 mnulistledger "List of Patient Ledger"
    149 mnulistHemo "List of Hemodialysis Patient"
    150 mnuListChemo "List of Chemotherapy Patient"
    151 mnulistRadio "List of Radiotherapy Patient" [guard mnulistledger]
  152 mnuFiledMedClaims "Filed Medicare Claims"
    153 mnuFiledMedClaimsIn "Inpatient"
    154 mnuFiledMedClaimsOut "Outpatient" [guard mnuFiledMedClaims]
  155 mnuDailyDischarge "Discharge on the Day"
  156 mnuMonitoring "Monitoring Report"
    157 mnuUntaggedClaims "Untagged PHIC Claims"
    158 mnuUnprintedClaims "Unprinted Claims"
      159 mnuUnprintedClaimOut "Inpatient"
      160 mnuUnprintedClaimIN "Outpatient" [guard mnuUnprintedClaims]
    161 mnuUntransmittedClaims "Unacted/Untransmitted  Claims" [guard mnuMonitoring]
      162 mnuUntransmittedClaimsIN "Inpatient"
      163 mnuUntransmittedClaimsOP "Outpatient" [guard mnuMonitoring]
    198 mnuUnReceivedClaims "Unreceived Claims" [guard mnuMonitoring]
  164 mnuGenerateQO "Generate Quality Objective"
  165 mnuMonthlyStatistical "Monthly Statistical Report"
200 mnuSpecialReports "Special Reports"
  - mnuBackLog "Claims in Progress Report" [hidden]
  - mnuClaimsPayment "Claims Payment Performance" [hidden]
  - mnuUnpaidRep "Unpaid Report" [hidden]
  - mnuUnderPaidRep "Under Paid Report" [hidden]
  - mnuUnallocatedPayment "Unallocated Payment Report" [hidden]
  - mnuUnclaimRefunds "PHIC Unclaimed Refunds" [hidden]
  - mnuDeptReceivable "Departmental Receivable" [hidden]
  - mnuEDLogs "Transaction Logs"
  - mnuDailyDischargesWPHIC "Daily Discharges W/ PHIC"
  - mnuTransmittalReport_Acctng "Transmittal Report - Accounting"
  - mnuAllocationReport "Allocation Report "
  - mnuTotalPhilhealthReceivable "Total Philhealth Receivable"
  - mnuPatientsWBalRef "List of Patients W/ Balance and Refund"
  - mnuDocWPaidUnpaidClaims "List of Doctors W/ Paid and Unpaid Claims"
  - mnuVoucherPerDoc "Voucher Per Doctor"
  - mnuTransClaims "List of Transmitted Claims"
)MENU";

// The baseline lists, one statement a line: "<item>", "<item> ? <guard> ...",
// or "<item> !<action>".
const char *const kVisibilityBaselineMain = R"MENU(
mnuDataEntry
mnuDirect
mnuMedicareDataEntry
mnuAutomaticComputation
mnuSlashing
mnuForm1
mnuF1Cancellation
mnuPHICClaimReceived
mnuPHICReceived
mnuPHICBatchReceived ? mnuPHICClaimReceived
mnuRTHClaims
mnuBatchPayment
mnuPaymentEntry
mnuReprinting
mnuBatchPrinting
mnuReprintP34 ? mnuReprinting
mnuTransmittedClaims
mnuPreviousMemberAvailment !disable
mnuPreviousPatientAvailment !disable
mnuReason
mnuReports
mnuSOA
mnu_SOACompleteVer3_PNF ? mnuSOA mnuSOAComplete
mnuPHIC
mnuSOAMaternity
mnuForm3
mnuOldFormat
mnuNewFormat ? mnuForm3
mnuMedicareClaim
mnuPPFNew
mnuSFNew
mnuMaternity
mnuPPFormOld
mnuStandardForm2 ? mnuMedicareClaim
mnuPart5
mnuPartVStandard
mnuPartVBlank ? mnuPart5
mnuTransmittalReport
mnuMMHR
mnuBuildFilesClassification !disable
mnuBuildFileLogs
mnuCompenseMed
mnuHospitalInfo
mnuSignatories
mnuPatientLedger
mnuHemoLedger
mnuChemoLedger
mnuRadioLedger ? mnuPatientLedger
mnuPurging
mnuClaimForm3
mnuTBDotsTransmittalReport
mnuReportAndLogBooks
mnuMaternityEntry
mnuViewResults
mnuPart4and5
)MENU";

// The lines are a sequence, not a set: a repeated item gives a statement each time, in the order
// written. mnuUnclaimRefunds, for instance, comes first without a guard and later with the guard
// mnuSpecialReports. These guards are also separate from the [guard] flags of the tree: mnuARAPY
// is guarded by mnuAgingReport here and has no guard there, so changing one place does not change
// the other.
const char *const kVisibilityBaselineReports = R"MENU(
mnuDocReceivable
mnuDeptReceivable !switch3
mnuClaimsPayment
mnuUnpaidRep
mnuUnderPaidRep
mnuUnallocatedPayment
mnuUnclaimRefunds
mnuMedDedClaims2
mnuDetailed
mnuDedInpatient
mnuDedOutPatient
mnuMedDedClaims ? mnuDetailed
mnuDedSummary ? mnuMedDedClaims2
mnuDedSummaryInPatient ? mnuMedDedClaims2
mnuDedSummaryOutPatient ? mnuMedDedClaims2
mnuMedDedSummary ? mnuMedDedClaims2
mnuPaymentSummaryPHIC
mnuPaymentRegister
mnuSkedperOR
mnuDMD
mnuRS
mnuUnderPaid
mnuOverPaidClaims
mnuFullyPaid
mnuUnpaid ? mnuAS
mnuUnderpaidUpdated
mnuOverPaidUpdated
mnuFullyPaidUpdated
mnuPossibleMed
mnuPMCUnpaid
mnuPMCUnpaidbyYear ? mnuPossibleMed
mnuMedicPaymentAccount
mnuMedicpaymentUnpaid
mnuMedicpaymentOverpaid
mnuMedicpaymentFullypaid ? mnuMedicPaymentAccount
mnuMedicPaymentByPx
mnuMedicPaymentByPxIndividual ? mnuMedicPaymentByPx
mnuMedicPaymentByPxIndividualUnderpaid ? mnuMedicPaymentByPx
mnuMedicPaymentByPxIndividualOverpaid ? mnuMedicPaymentByPx
mnuMedicPaymentByPxIndividualFullypaid ? mnuMedicPaymentByPx mnuMedicPaymentByPxIndividual
mnuMedicPaymentByPxCompany ? mnuRS
mnuMedicPaymentByPxCompanyUnderpaid
mnuMedicPaymentByPxCompanyOverpaid
mnuMedicPaymentByPxCompanyFullypaid ? mnuRS mnuMedicPaymentByPxCompany
mnuMedicPaymentByPxAll ? mnuMedicPaymentByPx
mnuMedicPaymentByPxUnpaid ? mnuMedicPaymentByPx
mnuMedicPaymentByPxOverpaid ? mnuMedicPaymentByPx
mnuMedicPaymentByPxFullypaid ? mnuMedicPaymentByPx mnuMedicPaymentByPxAll
mnuMedicPaymentIndividualAccount
mnuMedicpaymentbyIndividuaUnderpaid
mnuMedicpaymentbyIndividualOverpaid
mnuMedicpaymentbyIndividualFullypaid ? mnuMedicPaymentIndividualAccount
mnuMedicPaymentByCompany ? mnuRS
mnuMedicpaymentbyCompanyUnderpaid ? mnuRS
mnuMedicpaymentbyCompanyOverpaid ? mnuRS
mnuMedicpaymentbyCompanyFullypaid ? mnuRS mnuMedicPaymentByCompany
mnuAgingReport
mnuARMemberType
mnuARMTY ? mnuARMemberType
mnuARAll ? mnuAgingReport
mnuARAPY ? mnuAgingReport
mnuYearlyGroupedAging ? mnuAgingReport
mnuYearlyAgingSummary ? mnuAgingReport mnuARAll
mnuARTrasmittalDate ? mnuAgingReport
mnuARTDMemberType ? mnuAgingReport
mnuARTDAPYearly ? mnuAgingReport
mnuARTDAPYearlyGrouped ? mnuAgingReport
mnuARTDAPYearlySummary ? mnuAgingReport
mnuPHICLansing
mnuDenied
mnuRefund
mnuBlankForm2
mnuBFNF ? mnuBlankForm2
mnuBFOF ? mnuBlankForm2
mnuBlankForm4 ? mnuBlankForm2
mnuBlankForm1 ? mnuBlankForm2
mnuRefundCompany
mnuSummPHICUnderpaid
mnuMonthlyTransmittalRep
mnuDetailTransmittalRep ? mnuMonthlyTransmittalRep
mnuSummaryTransmittalRep ? mnuMonthlyTransmittalRep
mnuMonthlyTransmittalList ? mnuMonthlyTransmittalRep
mnuDOHYearly
mnuPHICLicensing
mnuDocPatientWithPhic
mnuDocPatientWithPhicPerDoc
mnuQaulity
mnuClaimStatus
mnuLogBooks
mnuNewPHIC
mnuNewPHICAdm
mnuERLogbook ? mnuNewPHIC
mnuMedicarLogBook
mnuMedicareLogBook ? mnuMedicarLogBook
mnuMedicareLogBookSum ? mnuMedicarLogBook
mnuLabLogbook
mnuXrayLogBook
mnuORLogbook
mnuDailyClaims
mnuDailyClaimsLogbook
mnuHospConsultants
mnuSummary
mnulistledger
mnulistHemo
mnuListChemo
mnulistRadio ? mnulistledger
mnuFiledMedClaims
mnuFiledMedClaimsIn
mnuFiledMedClaimsOut ? mnuFiledMedClaims
mnuDailyDischarge
mnuMonitoring
mnuUntaggedClaims
mnuUnprintedClaims
mnuUnprintedClaimOut
mnuUnprintedClaimIN ? mnuUnprintedClaims
mnuUntransmittedClaims ? mnuMonitoring
mnuUntransmittedClaimsIN ? mnuMonitoring
mnuUntransmittedClaimsOP ? mnuMonitoring
mnuUnReceivedClaims ? mnuMonitoring
mnuGenerateQO
mnuMonthlyStatistical
mnuPaySummary
mnuPaymentSum
mnuDMC
mnuDMCIP
mnuDMCOP ? mnuDMC
mnuDoctorsReceivable
mnuPFPackage
mnuPaymentAPVPosted
mnuPaymentSumDoc !show
mnuDoctorsAll
mnuMachineFee
mnuTotalRec
mnuGeneralLedger
mnuMonthlyOR
mnuNotYetTransmitted
mnuSortedbyDay
mnuSortedbyDoctor ? mnuNotYetTransmitted
mnuQuendrixClaims
mnuSummPhilhealth
mnuReports
mnuDailyPHICCensus
mnuDailyMedCensusOP
mnuDailyMedCensusIP ? mnuDailyPHICCensus
mnuControlAndRefund
mnuPaymentSumByOR
mnuMonthlyPDPS
mnuPaymentCollection
mnuSpecialReports
mnuBackLog
mnuClaimsPayment
mnuUnpaidRep
mnuUnderPaidRep
mnuUnallocatedPayment
mnuUnclaimRefunds ? mnuSpecialReports
mnuCEWSPatientList
mnuPaymentAPVPosted
mnuRPA
mnuMembership
mnuSPO
mnuCreditMemo
mnuClaimsWithoutPayments
mnuCF2Tracking
mnuServicePatients
mnuServicePatientsList
mnuUpdate
mnuPFPackage
mnuPxAdmissionRegistryMain !showQJ
mnuPaySummary
)MENU";

// No line here has a guard or an action, so each one becomes a plain Disable statement. The list
// is kept apart from the visibility one because the two differ in content: mnuCF3MCP and
// mnuCF3NonMCP, for example, stand only here.
const char *const kRightsBaselineMain = R"MENU(
mnuDataEntry
mnuDirect
mnuMedicareDataEntry
mnuAutomaticComputation
mnuSlashing
mnuForm1
mnuF1Cancellation
mnuPHICClaimReceived
mnuPHICReceived
mnuPHICBatchReceived
mnuRTHClaims
mnuBatchPayment
mnuPaymentEntry
mnuReprinting
mnuBatchPrinting
mnuReprintP34
mnuTransmittedClaims
mnuPreviousMemberAvailment
mnuPreviousPatientAvailment
mnuReason
mnuReports
mnuSOA
mnu_SOACompleteVer3_PNF
mnuPHIC
mnuSOAMaternity
mnuForm3
mnuOldFormat
mnuNewFormat
mnuMedicareClaim
mnuPPFNew
mnuSFNew
mnuMaternity
mnuPPFormOld
mnuStandardForm2
mnuPart5
mnuPartVStandard
mnuPartVBlank
mnuTransmittalReport
mnuMMHR
mnuBuildFilesClassification
mnuBuildFileLogs
mnuCompenseMed
mnuHospitalInfo
mnuSignatories
mnuPatientLedger
mnuHemoLedger
mnuChemoLedger
mnuRadioLedger
mnuPurging
mnuClaimForm3
mnuCF3MCP
mnuCF3NonMCP
mnuTBDotsTransmittalReport
mnuReportAndLogBooks
mnuMaternityEntry
mnuViewResults
mnuPart4and5
)MENU";

// These names are looked up in the reports window, so mnuReports means item 188 and not item 20 of
// the main window. The items differ from the visibility list too: mnuPS, mnuAS and mnuUpaidUpdated
// are only here, mnuDeptReceivable and mnuPxAdmissionRegistryMain only there. A new item has to be
// considered for each list separately.
const char *const kRightsBaselineReports = R"MENU(
mnuReports
mnuMedDedClaims2
mnuDetailed
mnuDedInpatient
mnuDedOutPatient
mnuMedDedClaims
mnuDedSummary
mnuDedSummaryInPatient
mnuDedSummaryOutPatient
mnuMedDedSummary
mnuPaymentSummaryPHIC
mnuPS
mnuPaymentRegister
mnuSkedperOR
mnuDMD
mnuRS
mnuAS
mnuUnderPaid
mnuOverPaidClaims
mnuFullyPaid
mnuUnpaid
mnuUpdate
mnuUnderpaidUpdated
mnuOverPaidUpdated
mnuFullyPaidUpdated
mnuUpaidUpdated
mnuPossibleMed
mnuPMCUnpaid
mnuPMCUnpaidbyYear
mnuMedicPaymentAccount
mnuMedicpaymentUnpaid
mnuMedicpaymentOverpaid
mnuMedicpaymentFullypaid
mnuMedicPaymentByPx
mnuMedicPaymentByPxIndividual
mnuMedicPaymentByPxIndividualUnderpaid
mnuMedicPaymentByPxIndividualOverpaid
mnuMedicPaymentByPxIndividualFullypaid
mnuMedicPaymentByPxCompany
mnuMedicPaymentByPxCompanyUnderpaid
mnuMedicPaymentByPxCompanyOverpaid
mnuMedicPaymentByPxCompanyFullypaid
mnuMedicPaymentByPxAll
mnuMedicPaymentByPxUnpaid
mnuMedicPaymentByPxOverpaid
mnuMedicPaymentByPxFullypaid
mnuMedicPaymentIndividualAccount
mnuMedicpaymentbyIndividuaUnderpaid
mnuMedicpaymentbyIndividualOverpaid
mnuMedicpaymentbyIndividualFullypaid
mnuMedicPaymentByCompany
mnuMedicpaymentbyCompanyUnderpaid
mnuMedicpaymentbyCompanyOverpaid
mnuMedicpaymentbyCompanyFullypaid
mnuAgingReport
mnuARMemberType
mnuARMTY
mnuARAll
mnuARAPY
mnuYearlyGroupedAging
mnuYearlyAgingSummary
mnuARTrasmittalDate
mnuARTDMemberType
mnuARTDAPYearly
mnuARTDAPYearlyGrouped
mnuARTDAPYearlySummary
mnuPHICLansing
mnuDenied
mnuRefund
mnuBlankForm2
mnuBFNF
mnuBFOF
mnuBlankForm4
mnuRefundCompany
mnuSummPHICUnderpaid
mnuMonthlyTransmittalRep
mnuDetailTransmittalRep
mnuSummaryTransmittalRep
mnuMonthlyTransmittalList
mnuDOHYearly
mnuPHICLicensing
mnuDocPatientWithPhic
mnuDocPatientWithPhicPerDoc
mnuQaulity
mnuClaimStatus
mnuLogBooks
mnuNewPHIC
mnuNewPHICAdm
mnuERLogbook
mnuMedicarLogBook
mnuMedicareLogBook
mnuLabLogbook
mnuXrayLogBook
mnuORLogbook
mnuDailyClaims
mnuDailyClaimsLogbook
mnuHospConsultants
mnuSummary
mnulistledger
mnulistHemo
mnuListChemo
mnulistRadio
mnuFiledMedClaims
mnuFiledMedClaimsIn
mnuFiledMedClaimsOut
mnuDailyDischarge
mnuMonitoring
mnuUntaggedClaims
mnuUnprintedClaims
mnuUnprintedClaimOut
mnuUnprintedClaimIN
mnuUntransmittedClaims
mnuUntransmittedClaimsIN
mnuUntransmittedClaimsOP
mnuGenerateQO
mnuMonthlyStatistical
mnuPaySummary
mnuPaymentSum
mnuDMC
mnuDMCIP
mnuDMCOP
mnuDoctorsReceivable
mnuPFPackage
mnuPaymentAPVPosted
mnuPaymentSumDoc
mnuDoctorsAll
mnuTotalRec
mnuGeneralLedger
mnuMonthlyOR
mnuNotYetTransmitted
mnuSortedbyDay
mnuSortedbyDoctor
mnuQuendrixClaims
mnuSummPhilhealth
mnuReports
mnuDailyPHICCensus
mnuDailyMedCensusOP
mnuDailyMedCensusIP
mnuControlAndRefund
mnuMedicareLogBookSum
mnuPaymentSumByOR
mnuMonthlyPDPS
mnuBlankForm1
mnuUnReceivedClaims
mnuPaymentCollection
mnuSpecialReports
mnuBackLog
mnuClaimsPayment
mnuUnpaidRep
mnuUnderPaidRep
mnuUnallocatedPayment
mnuCEWSPatientList
mnuUnclaimRefunds
mnuPaymentAPVPosted
mnuRPA
mnuMembership
mnuSPO
mnuCreditMemo
mnuClaimsWithoutPayments
mnuCF2Tracking
mnuServicePatients
mnuServicePatientsList
mnuMachineFee
mnuDoctorsAll
mnuPaySummary
mnuDocReceivable
mnuPFPackage
)MENU";

// The one way out for bad table text. It mostly runs while a function-local static is being
// initialized; a throw there leaves the static unbuilt, so the next call parses again and throws
// again instead of handing out a half-filled table.
[[noreturn]] void malformed(const QString &what)
{
    throw std::logic_error(("menu table: " + what).toStdString());
}

// Reads a tree line by line into a flat list in menu order. The nesting survives only as each
// item's level and its parent's name, which come from the indent and from the chain of items
// currently open above the line.
std::vector<MenuItem> parseTree(const char *text)
{
    // The groups are indent, identifier field, name, caption and the run of bracketed flags. The
    // pattern is anchored at both ends, so a trailing blank, a quote inside a caption or a name
    // with anything but word characters makes the line malformed. The identifier field accepts any
    // text without blanks here; build() relies on it being a plain number.
    static const QRegularExpression line(
        QStringLiteral(R"re(^( *)(\S+) (\w+) "([^"]*)"((?: \[[^\]]*\])*)$)re"));
    // Takes one bracketed flag at a time out of the fifth group. The line pattern checks only the
    // brackets, so the words inside are judged in the loop below.
    static const QRegularExpression flag(QStringLiteral(R"re(\[([^\]]*)\])re"));
    std::vector<MenuItem> items;
    QStringList parents; // parents[level] = the last item of that level
    for (const QString &raw : QString::fromUtf8(text).split(u'\n')) {
        // The raw string opens with a line break and ends with one, which gives an empty first and
        // last line; blank lines are passed over and not treated as errors.
        if (raw.trimmed().isEmpty())
            continue;
        // The untrimmed line is matched, because its leading blanks carry the level.
        const auto m = line.match(raw);
        if (!m.hasMatch())
            malformed(raw);
        MenuItem item;
        // Two blanks make a level: mnuSOA has two and is at level 1, mnu_SOACompleteVer1 has six
        // and is at level 3. The division rounds down, so three blanks would count as level 1.
        item.level = int(m.captured(1).size() / 2);
        const QString ids = m.captured(2);
        item.name = m.captured(3);
        item.caption = m.captured(4);
        // With "-" both identifiers stay unset, and build() then leaves the item out of the loader
        // tables. It can still be found by name.
        if (ids != u"-") {
            const QStringList both = ids.split(u'/');
            item.visibilityId = both.value(0);
            // A single number serves both loaders. "266/226" gives visibilityId 266 and rightsId
            // 226, so mnu_SOACompleteVer3_PNF is reached by a different identifier in each loader
            // table.
            item.rightsId = both.size() > 1 ? both.value(1) : both.value(0);
        }
        // An item may carry several flags in any order. With no flags the group is empty, the
        // iterator has nothing to give, and the item keeps its defaults.
        for (auto it = flag.globalMatch(m.captured(5)); it.hasNext();) {
            const QString f = it.next().captured(1);
            if (f == u"hidden")
                item.hiddenInDesign = true;
            else if (f.startsWith(QStringLiteral("guard ")))
                item.visibilityGuards = f.mid(6).split(u' ', Qt::SkipEmptyParts);
            else if (f.startsWith(QStringLiteral("key ")))
                item.shortcut = f.mid(4);
            else
                malformed(raw);
        }
        // The caption decides, not the name: the items called Separator and ep13 are separators
        // just like mnuSep1. The "-" in the identifier field has nothing to do with this.
        item.separator = item.caption == u"-";
        // The level may grow by one at most from one line to the next. After a top-level item the
        // chain holds one name, so level 1 is accepted and level 2 is malformed. This check also
        // guarantees that parents.last() below has an entry to return.
        if (item.level > parents.size())
            malformed(raw);
        // Closes the items at this level and deeper before the parent is read. After
        // mnu_SOACompleteVer3_PNF at level 3 the chain holds four names; mnuPHIC at level 2 cuts
        // it to mnuReports and mnuSOA, so its parent is mnuSOA. Reading the parent before the cut
        // would give the previous line's item.
        parents = parents.mid(0, item.level);
        item.parent = item.level > 0 ? parents.last() : QString();
        // Added only after the parent has been taken, or the item would become its own parent. The
        // chain now has level + 1 names, which is what the level check of the next line counts on.
        parents << item.name;
        items.push_back(item);
    }
    return items;
}

// Appends one statement per line to out and leaves what is already there, so several lists can be
// joined in call order. The rights argument picks only the default action; an action written on
// the line replaces it.
void parseBaseline(const char *text, MenuWindow window, bool rights, std::vector<BaselineStatement> &out)
{
    for (const QString &raw : QString::fromUtf8(text).split(u'\n')) {
        const QString l = raw.trimmed();
        if (l.isEmpty())
            continue;
        // Splitting at blanks and skipping empty parts makes extra blanks harmless. The line is
        // not blank at this point, so words.first() exists.
        const QStringList words = l.split(u' ', Qt::SkipEmptyParts);
        BaselineStatement s;
        s.window = window;
        s.item = words.first();
        // A line with just an item means Disable in a rights list and Hide in a visibility list.
        s.action = rights ? BaselineAction::Disable : BaselineAction::Hide;
        if (words.size() > 1) {
            // The second word sets either guards or an action, so a line cannot have both.
            // "mnuYearlyAgingSummary ? mnuAgingReport mnuARAll" keeps the default action and gets
            // two guards; "mnuPreviousMemberAvailment !disable" changes the action and has no
            // guards. Any other second word is malformed.
            if (words[1] == u"?") {
                s.guards = words.mid(2);
            } else if (words[1] == u"!disable") {
                s.action = BaselineAction::Disable;
            } else if (words[1] == u"!switch3") {
                s.action = BaselineAction::ShowBySwitch3;
            } else if (words[1] == u"!show") {
                s.action = BaselineAction::Show;
            } else if (words[1] == u"!showQJ") {
                s.action = BaselineAction::ShowAtSiteQJ;
            } else {
                malformed(raw);
            }
        }
        // Ties the lists to the trees: renaming or removing an item in a tree without changing its
        // baseline lines makes the list throw when it is first asked for. The lookup goes through
        // tables(), so this function must not be called while Tables is being constructed. The
        // guard words are stored as written and are not looked up here.
        if (!findItem(window, s.item))
            malformed(QStringLiteral("no item %1").arg(s.item));
        out.push_back(s);
    }
}

// Holds all that is derived from the two trees. The hashes store positions in the vectors, not
// pointers, so they are unaffected when a vector moves its contents while growing.
struct Tables {
    // Both trees are parsed by the member initializers, before the constructor body runs, so the
    // indexing and build() below find them complete.
    std::vector<MenuItem> main = parseTree(kMainTree);
    std::vector<MenuItem> reports = parseTree(kReportsTree);
    QHash<QString, int> mainIndex, reportsIndex;
    std::vector<LoaderEntry> visibility, rights;
    QHash<QString, int> visibilityIndex, rightsIndex;

    // Indexes the names of each window, then builds the two loader tables. Nothing called from
    // here may use tables() or findItem(), because the static that holds this object is still
    // being initialized and entering it again is undefined.
    Tables()
    {
        // insert() replaces an existing key, so a name has to be unique within its window for
        // every item to be reachable. The separators have names of their own for the same reason.
        for (int i = 0; i < int(main.size()); ++i)
            mainIndex.insert(main[size_t(i)].name, i);
        for (int i = 0; i < int(reports.size()); ++i)
            reportsIndex.insert(reports[size_t(i)].name, i);
        build(Loader::Visibility, visibility, visibilityIndex);
        build(Loader::Rights, rights, rightsIndex);
    }

    // Fills one loader's table: it collects the identifiers of both windows and those without an
    // item, then writes them out in ascending number order with an index from identifier to
    // position. It runs once per loader because an item's two identifiers can differ.
    void build(Loader loader, std::vector<LoaderEntry> &entries, QHash<QString, int> &index)
    {
        // Used only to gather entries and detect duplicates. The order of a QHash is unspecified,
        // so the final order is made further down.
        QHash<QString, LoaderEntry> byId;
        const auto add = [&](MenuWindow w, const std::vector<MenuItem> &items) {
            for (const MenuItem &item : items) {
                const QString id = loader == Loader::Visibility ? item.visibilityId : item.rightsId;
                if (id.isEmpty())
                    continue;
                // An identifier must lead to a single item across both windows, otherwise the
                // later item would silently replace the earlier one in the hash. The check is made
                // per loader, so a number could stand for one item in visibility and another in
                // rights.
                if (byId.contains(id))
                    malformed(QStringLiteral("identifier %1 twice").arg(id));
                LoaderEntry e;
                e.id = id;
                e.window = w;
                e.item = item.name;
                // The tree's guards belong to the visibility loader; a rights entry gets none,
                // even for an item such as mnuRadioLedger that has one in the tree.
                if (loader == Loader::Visibility)
                    e.guards = item.visibilityGuards;
                byId.insert(id, e);
            }
        };
        add(MenuWindow::Main, main);
        add(MenuWindow::Reports, reports);
        // These identifiers are known but lead to no item, so their entries get only an id. That
        // lets findEntry() tell them from unknown ones: "58" yields an entry without an item,
        // while "173", which is in neither tree nor in this list, yields nullptr.
        for (const QString &id : emptyIdentifiers()) {
            // Giving one of these numbers to a menu item means taking it out of emptyIdentifiers()
            // as well, or building the tables throws.
            if (byId.contains(id))
                malformed(QStringLiteral("empty identifier %1 reaches an item").arg(id));
            LoaderEntry e;
            e.id = id;
            byId.insert(id, e);
        }
        // Sorted as numbers, because as text "10" would come before "2".
        QList<int> numbers;
        for (const QString &id : byId.keys())
            numbers << id.toInt();
        std::sort(numbers.begin(), numbers.end());
        for (int n : numbers) {
            // The position is taken before the entry is appended, so entries.size() is exactly the
            // place the entry is about to get.
            index.insert(QString::number(n), int(entries.size()));
            // The number is turned back into text to find its entry, so an identifier must be
            // written in plain decimal form. "07" in a tree would be stored under "07" but looked
            // up here as "7", and value() would return a default entry.
            entries.push_back(byId.value(QString::number(n)));
        }
    }
};

// Built on the first call, not at program start, so its cost and any parse error arise at first
// use. The language makes the initialization of a local static safe when several threads call at
// once, and afterwards the object is only read.
const Tables &tables()
{
    static const Tables t;
    return t;
}

} // namespace

// The form names that stand for the two windows. Here and in the functions below, any value other
// than Main is treated as the reports window, so a further window would need its own branch in
// each of them.
QString windowName(MenuWindow window)
{
    return window == MenuWindow::Main ? QStringLiteral("frmMedicare") : QStringLiteral("frmReportList");
}

// The items come in menu order with each parent ahead of its children, so a caller can build a
// menu in a single pass.
const std::vector<MenuItem> &menuItems(MenuWindow window)
{
    return window == MenuWindow::Main ? tables().main : tables().reports;
}

// Exact, case-sensitive lookup within one window, with nullptr for an unknown name. The window
// matters because mnuReports exists in both. parseBaseline() uses this to check its item names.
const MenuItem *findItem(MenuWindow window, const QString &name)
{
    const Tables &t = tables();
    const auto &index = window == MenuWindow::Main ? t.mainIndex : t.reportsIndex;
    const auto it = index.constFind(name);
    if (it == index.constEnd())
        return nullptr;
    // The index and the vector must be of the same window, since the stored position means
    // something only in the vector it was counted in.
    return &menuItems(window)[size_t(*it)];
}

// Ascending by identifier number with the windows mixed, and including the entries that have no
// item. A caller that walks the list has to expect those.
const std::vector<LoaderEntry> &loaderEntries(Loader loader)
{
    return loader == Loader::Visibility ? tables().visibility : tables().rights;
}

// The identifier is compared as text, so "04" does not find "4". The loader matters for
// mnu_SOACompleteVer3_PNF: "226" finds it for rights and gives nullptr for visibility, and "266"
// the other way round. A result that is not null may still be an entry without an item.
const LoaderEntry *findEntry(Loader loader, const QString &id)
{
    const Tables &t = tables();
    const auto &index = loader == Loader::Visibility ? t.visibilityIndex : t.rightsIndex;
    const auto it = index.constFind(id);
    if (it == index.constEnd())
        return nullptr;
    return &loaderEntries(loader)[size_t(*it)];
}

// Has a static of its own and does not touch tables(), which is needed because build() calls it
// while the tables are still being constructed.
const QStringList &emptyIdentifiers()
{
    static const QStringList ids{
        QStringLiteral("58"),  QStringLiteral("59"),  QStringLiteral("60"),  QStringLiteral("61"),
        QStringLiteral("62"),  QStringLiteral("129"), QStringLiteral("134"), QStringLiteral("136"),
        QStringLiteral("176"), QStringLiteral("185"), QStringLiteral("201"), QStringLiteral("202"),
        QStringLiteral("203"), QStringLiteral("204"), QStringLiteral("205"), QStringLiteral("207"),
        QStringLiteral("212"), QStringLiteral("213"), QStringLiteral("214")};
    return ids;
}

// The main window's statements come first, then those of the reports window, each in the order
// written. Guards and repeats are passed on as they stand; nothing is evaluated or merged here.
const std::vector<BaselineStatement> &visibilityBaseline()
{
    // Filled inside a lambda so that the list can be const and is parsed only once. The first
    // findItem() call in the parsing builds the menu tables if they do not exist yet.
    static const std::vector<BaselineStatement> list = [] {
        std::vector<BaselineStatement> l;
        parseBaseline(kVisibilityBaselineMain, MenuWindow::Main, false, l);
        parseBaseline(kVisibilityBaselineReports, MenuWindow::Reports, false, l);
        return l;
    }();
    return list;
}

// Same order of windows as the visibility baseline, but the true argument makes Disable the
// default action. As no line in these two lists names an action, every statement returned is a
// Disable.
const std::vector<BaselineStatement> &rightsBaseline()
{
    static const std::vector<BaselineStatement> list = [] {
        std::vector<BaselineStatement> l;
        parseBaseline(kRightsBaselineMain, MenuWindow::Main, true, l);
        parseBaseline(kRightsBaselineReports, MenuWindow::Reports, true, l);
        return l;
    }();
    return list;
}

// Names from the main window's tree in an order of their own, not menu order. The list mixes items
// that have submenus, such as mnuForm3, with single commands, and includes some marked [hidden] in
// the tree, such as mnuPatientXML. The names are not checked against the tree here, so a renamed
// item must be changed here by hand.
const QStringList &offeredByTheMainWindow()
{
    static const QStringList items{
        QStringLiteral("mnuMedicareDataEntry"),
        QStringLiteral("mnuAutomaticComputation"),
        QStringLiteral("mnuFeeAdjustment"),
        QStringLiteral("mnuPaymentEntry"),
        QStringLiteral("mnuSOAComplete"),
        QStringLiteral("mnuForm3"),
        QStringLiteral("mnuMedicareClaim"),
        QStringLiteral("mnuTransmittalReport"),
        QStringLiteral("mnuReason"),
        QStringLiteral("mnuPHICReceived"),
        QStringLiteral("mnuForm1"),
        QStringLiteral("mnuCF3MCP"),
        QStringLiteral("mnuCF3NonMCP"),
        QStringLiteral("mnuDataEntry"),
        QStringLiteral("mnuCF4Entry"),
        QStringLiteral("mnuMaternityEntry"),
        QStringLiteral("mnuSlashing"),
        QStringLiteral("mnuRTHClaims"),
        QStringLiteral("mnuViewResults"),
        QStringLiteral("mnuPHICSummaryVer1"),
        QStringLiteral("mnuPHICSummaryVer2"),
        QStringLiteral("mnuSOAMaternity"),
        QStringLiteral("mnuOldFormat"),
        QStringLiteral("mnuNewFormat"),
        QStringLiteral("mnuACRFormat"),
        QStringLiteral("mnuACRFormatPreprinted"),
        QStringLiteral("mnuPartVStandard"),
        QStringLiteral("mnuPartVBlank"),
        QStringLiteral("mnuHemoLedger"),
        QStringLiteral("mnuChemoLedger"),
        QStringLiteral("mnuRadioLedger"),
        QStringLiteral("mnuPatientXML"),
        QStringLiteral("mnuCF4Page1"),
        QStringLiteral("mnuCF4Page2"),
        QStringLiteral("mnu_CF1_Complete"),
        QStringLiteral("mnuClaimForm3_NewPCR"),
        QStringLiteral("mnuClaimForm3_NewMCP"),
        QStringLiteral("mnu_CSFComplete"),
        QStringLiteral("mnu_CourseWard"),
        QStringLiteral("mnu_DrugsMeds"),
        QStringLiteral("mnuPart4and5"),
    };
    return items;
}

// Gives names only and hides nothing itself. All are items of the main window, and some are
// parents listed without their children: mnuPart5 is here, while mnuPartVStandard and
// mnuPartVBlank are not. As above, the names are not looked up, so they have to be kept in step
// with the tree.
const QStringList &pawloHiddenItems()
{
    static const QStringList items{
        QStringLiteral("mnuSlashing"),
        QStringLiteral("mnuPHICClaimReceived"),
        QStringLiteral("mnuFeeAdjustment"),
        QStringLiteral("mnuPurging"),
        QStringLiteral("mnuViewResults"),
        QStringLiteral("mnuPettyCashVoucher"),
        QStringLiteral("mnuReprinting"),
        QStringLiteral("mnuPreviousMemberAvailment"),
        QStringLiteral("mnuPreviousPatientAvailment"),
        QStringLiteral("mnuReason"),
        QStringLiteral("mnuBatchUpdate"),
        QStringLiteral("mnuSOA"),
        QStringLiteral("mnu_SOACompleteVer3_PNF"),
        QStringLiteral("mnuOldFormat"),
        QStringLiteral("mnuNewFormat"),
        QStringLiteral("mnuACRFormatBlank"),
        QStringLiteral("mnuMedicareClaim"),
        QStringLiteral("mnuPart4and5"),
        QStringLiteral("mnuPart5"),
        QStringLiteral("mnuPatientLedger"),
    };
    return items;
}

// Ties the identifiers of some main window items to a RightFlag value.
const std::vector<RightFlagDef> &rightFlags()
{
    // Each identifier and name repeats a pair from the main tree, such as 25 with mnuForm3. The
    // code does not compare the two places, so renumbering or renaming one of these items in the
    // tree has to be repeated here.
    static const std::vector<RightFlagDef> flags{
        {QStringLiteral("1"), QStringLiteral("mnuDataEntry"), RightFlag::DataEntry},
        {QStringLiteral("4"), QStringLiteral("mnuAutomaticComputation"), RightFlag::AutomaticComputation},
        {QStringLiteral("6"), QStringLiteral("mnuForm1"), RightFlag::Form1},
        {QStringLiteral("9"), QStringLiteral("mnuPHICReceived"), RightFlag::PHICReceived},
        {QStringLiteral("13"), QStringLiteral("mnuPaymentEntry"), RightFlag::PaymentEntry},
        {QStringLiteral("19"), QStringLiteral("mnuReason"), RightFlag::Reason},
        {QStringLiteral("22"), QStringLiteral("mnuSOAComplete"), RightFlag::SOAComplete},
        {QStringLiteral("25"), QStringLiteral("mnuForm3"), RightFlag::Form3},
        {QStringLiteral("28"), QStringLiteral("mnuMedicareClaim"), RightFlag::MedicareClaim},
        {QStringLiteral("37"), QStringLiteral("mnuTransmittalReport"), RightFlag::TransmittalReport},
    };
    return flags;
}

// Returns nullptr for an identifier without a flag, which is the usual case: "25" gives Form3,
// while "26" is a menu identifier but has no flag. The comparison is by exact text, as in
// findEntry().
const RightFlagDef *findRightFlag(const QString &id)
{
    // A plain scan is enough for so short a list. The address returned is that of an element in
    // the static vector, not of a copy, so it remains valid after the call.
    for (const RightFlagDef &f : rightFlags())
        if (f.id == id)
            return &f;
    return nullptr;
}

} // namespace cd::menus
