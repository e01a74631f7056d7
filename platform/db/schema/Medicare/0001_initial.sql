-- The claims desk's own database: claim headers, computations, doctors'
-- fees, payments, transmittals, rate tables, settings, logs and the work
-- tables of the computation and review windows.
-- IDNum is the claim key everywhere: the admission number (ends in a digit),
-- the out-patient visit number (ends in 'B') or a direct filing ('D').

-- ---------------------------------------------------------------------------
-- Hospital settings and switches
-- ---------------------------------------------------------------------------

-- The hospital's settings row (one row expected): identity with the insurer,
-- figures the reports print, and the feature switches and implementation
-- dates that start-up loads.
CREATE TABLE Medicare.tbMedHospital (
    HospitalCode TEXT,
    AccountNum TEXT,
    PCF DECIMAL,
    region TEXT,
    AuthorizedBeds INT,
    MSSD TEXT,
    NewBornPackageID TEXT,
    DaysToPromptPFExpiry INT,
    ActivatePhase1 BIT,
    ActivatePhase1_2 BIT,
    ActivatePhase2 BIT,
    isAllowShowReportDescription BIT,
    Administrator TEXT,
    AdminTitle TEXT,
    isAllowCashMeds BIT,
    isAllowOperationDate BIT,
    isAllowUpdateSlashingCharges BIT,
    isAllowDistributeSlashing BIT,
    isAllowPrintOutDiagnosis BIT,
    AllowedPrintOutDiagnosis SMALLINT,
    isAllowTentativeTransmittal BIT,
    isAllowShowElapsedClaims BIT,
    isAllowShowRTHClaims BIT,
    isAllowMaximize BIT,
    isAllowPrintPartV BIT,
    isAllowUpdateDoctorPF BIT,
    isAllowLateSubmission BIT,
    isAllowTransmittalRefiled BIT,
    SlashingForm TEXT,
    isAllowSlashing BIT,
    isAllowSignatoryUserAccount BIT,
    isAllowPatientAutomaticCompute BIT,
    isAllowEntryAutomaticCompute BIT,
    isAllowBuildFileNew BIT,
    IsAllowIndexNumber BIT,
    isAllowDirectAutomaticCompute BIT,
    IsAllowDeleteTransmittal BIT,
    IsAllowShowPerformedDate BIT,
    IsAllowLockedFormsPrinting BIT,
    FormsImplementationDate DATETIME,
    ACRFormsImplementationDate DATETIME,
    IsAllowSeparatePart45 BIT,
    IsAllowEditPatientDays BIT,
    IsAllowPart23Signatory BIT,
    BenefitsImplementationDate DATETIME,
    isPart34onEntry BIT,
    isAllowPBEF BIT,
    IsPBEFImplementationdate DATETIME,
    EnablePBEF BIT,
    isAllowCaseRateTerms BIT,
    AllowCaseRateTermsImplementationDate DATETIME,
    isAllowFieldsCF2 BIT,
    EnablePFPHICValidCF1 BIT,
    isValidate90daysCaserate BIT,
    isAllowShowAdmittedPHICPx BIT,
    isAllowShowAdmittedPHICPx_ImplementationDate DATETIME,
    PBEFTransmittal BIT,
    PBEFTransmittalImplementationDate DATETIME,
    AutoComputePFSharing BIT,
    EnablePrePrintCF2 BIT,
    EnablePrompt90DaysCF1 BIT,
    isTransmittalCaseType BIT,
    isallowSplitCaserate BIT,
    isDistributeWholeCaserate BIT
);

-- Feature switches by key ('2' unclaimed refunds menu, '3' departmental
-- receivable, '4' entry stores the discharge date and time).
CREATE TABLE Medicare.tbMed_ModuleSettings (
    ModSet_ID TEXT NOT NULL PRIMARY KEY,
    ModSet_Status BIT
);

CREATE TABLE Medicare.tbMedSwitch (
    IDKey TEXT NOT NULL PRIMARY KEY,
    KeyValue BIT
);

-- Menu items shown hospital-wide, and each user's menu rights.
CREATE TABLE Medicare.tbMedMenu (
    MenuID TEXT NOT NULL PRIMARY KEY,
    Status BIT
);

CREATE TABLE Medicare.tbMedUserSetting (
    EmployeeID TEXT,
    MenuID TEXT,
    Status BIT
);
CREATE INDEX ix_tbMedUserSetting_EmployeeID ON Medicare.tbMedUserSetting (EmployeeID, MenuID);

-- Name and help text of each report, shown by the report parameter dialogs.
CREATE TABLE Medicare.tbReportsDescription (
    ReportID INT NOT NULL PRIMARY KEY,
    Name TEXT,
    Description TEXT
);

-- Letter and document templates (rich text) by code.
CREATE TABLE Medicare.tbMedDefaultDocument (
    code TEXT NOT NULL PRIMARY KEY,
    Description TEXT,
    Document TEXT
);

-- The one-row counter of transmittal, refiled and claim XML numbers. Every
-- update has no WHERE clause; the constant key keeps the table to one row.
CREATE TABLE Medicare.tbMedIndexNumber (
    Id INT NOT NULL DEFAULT 1 PRIMARY KEY CHECK (Id = 1),
    TransNum TEXT,
    RefiledNum TEXT,
    TransNumFFS TEXT,
    RefiledNumFFS TEXT,
    TransNumCaseRate TEXT,
    RefiledNumCaseRate TEXT,
    Sequence TEXT,
    YearNow INT,
    XMLNum INT
);

-- ---------------------------------------------------------------------------
-- Code tables and rates
-- ---------------------------------------------------------------------------

-- Membership types (admitting type codes) and the membership list.
CREATE TABLE Medicare.tbAdmPHICtable (
    PHICCode TEXT,
    PHICDescription TEXT,
    Member BIT,
    Sequence INT,
    status TEXT
);

CREATE TABLE Medicare.tbmedtype (
    code INT,
    Name TEXT
);

-- Case types listed at the sites that stage transmittals by case type.
CREATE TABLE Medicare.tbCaseType (
    Code TEXT,
    Name TEXT
);

-- Packages and case rates; PackageID holds a whole number as text, '1' is
-- "no package".
CREATE TABLE Medicare.tbMedPackage (
    PackageID TEXT NOT NULL PRIMARY KEY,
    Package TEXT,
    Type TEXT,
    CaseType TEXT,
    Amount MONEY,
    PF MONEY,
    MedRoomBoard MONEY,
    MedDrugs MONEY,
    MedOthers MONEY,
    MedOR MONEY,
    HCIPercentage DECIMAL,
    PFPercentage DECIMAL,
    CaseRatePercentage INT,
    canMultiple BIT,
    isACR BIT,
    isAllowSecondCR BIT,
    IsAllowSlashing BIT,
    isZBenefit BIT,
    Status BIT
);

-- ICD and RVS codes of each case rate.
CREATE TABLE Medicare.tbMed_MedicalCaseRates (
    ICDCode TEXT NOT NULL,
    Description TEXT,
    PackageID TEXT,
    CaseType TEXT
);
CREATE INDEX ix_tbMed_MedicalCaseRates_ICDCode ON Medicare.tbMed_MedicalCaseRates (ICDCode);
CREATE INDEX ix_tbMed_MedicalCaseRates_PackageID ON Medicare.tbMed_MedicalCaseRates (PackageID);

CREATE TABLE Medicare.tbMed_Procedures (
    RVSCode TEXT NOT NULL,
    Description TEXT,
    PackageID TEXT
);
CREATE INDEX ix_tbMed_Procedures_RVSCode ON Medicare.tbMed_Procedures (RVSCode);
CREATE INDEX ix_tbMed_Procedures_PackageID ON Medicare.tbMed_Procedures (PackageID);

-- Relative value scale: units of each RVS code.
CREATE TABLE Medicare.tbMedRVS (
    Node_Key TEXT NOT NULL PRIMARY KEY,
    Unit DECIMAL,
    NewUnit DECIMAL
);

-- Benefit ceilings of the old schedule (case type D only is read) and of
-- the New schedule by applied date, member type and case type.
CREATE TABLE Medicare.tbMedRates (
    Type TEXT,
    Category TEXT,
    RoomAndBoard MONEY,
    Drugs MONEY,
    Others MONEY
);

CREATE TABLE Medicare.tbMedNewRates (
    AppliedDate DATETIME,
    Type TEXT,
    Category TEXT,
    RoomAndBoard MONEY,
    Drugs MONEY,
    Others MONEY
);

-- Operating-room fee bands by RUV range, old and New schedule.
CREATE TABLE Medicare.tbMedORRates (
    Type TEXT,
    FromRUV DECIMAL,
    ToRUV DECIMAL,
    RUVRate MONEY
);

CREATE TABLE Medicare.tbMedNewORRates (
    AppliedDate DATETIME,
    Type TEXT,
    FromRUV DECIMAL,
    ToRUV DECIMAL,
    RUVRate MONEY
);

-- Professional fee rates by doctor claim group and case type.
CREATE TABLE Medicare.tbMedDoctorRates (
    GroupCode TEXT,
    CaseType TEXT,
    DailyVisit MONEY,
    MaxDailyVisit MONEY,
    SurgeonBelow500 MONEY,
    SurgeonUp500 MONEY,
    AnesBelow500 MONEY,
    AnesUp500 MONEY
);

-- ---------------------------------------------------------------------------
-- Members and employers
-- ---------------------------------------------------------------------------

CREATE TABLE Medicare.tbMedMember (
    MemberNumber TEXT NOT NULL PRIMARY KEY
);

CREATE TABLE Medicare.tbMedEmployer (
    EmployerNum TEXT NOT NULL PRIMARY KEY,
    ContactNum TEXT
);

-- The patient's relationship to the member, per claim.
CREATE TABLE Medicare.tbMedRelationship (
    IDNum TEXT,
    MemberNumber TEXT,
    Relationship TEXT
);
CREATE INDEX ix_tbMedRelationship_IDNum ON Medicare.tbMedRelationship (IDNum);
CREATE INDEX ix_tbMedRelationship_MemberNumber ON Medicare.tbMedRelationship (MemberNumber);

-- The member's confinements in other hospitals (Claim Form 1).
CREATE TABLE Medicare.tbPHICOtherHospital (
    MemberNumber TEXT,
    OrderNum INT,
    HospitalName TEXT,
    ConfinementPeriod TEXT,
    RoomAndBoard MONEY,
    Drugs MONEY,
    Others MONEY,
    ORFee MONEY,
    PhysicianFee MONEY,
    SurgeonFee MONEY,
    AnesFee MONEY
);
CREATE INDEX ix_tbPHICOtherHospital_MemberNumber ON Medicare.tbPHICOtherHospital (MemberNumber, OrderNum);

-- ---------------------------------------------------------------------------
-- Claims
-- ---------------------------------------------------------------------------

-- The claim header, one row per claim: Claim Form 2 data, consent,
-- transmittal, receipt, refund, denial and return-to-hospital stamps.
CREATE TABLE Medicare.tbMedPatient (
    IDNum TEXT NOT NULL PRIMARY KEY,
    HospNum TEXT,
    AdmDate DATETIME,
    dcrdate DATETIME,
    MemberType TEXT,
    TransMemberType TEXT,
    PatientDays INT,
    IllnessCode TEXT,
    RVS TEXT,
    FirstICDRVS TEXT,
    SecondICDRVS TEXT,
    isCashMeds BIT,
    isFiled BIT,
    isForm2Printed BIT,
    Form2Printed TEXT,
    isTBDotsPatient BIT,
    isPBEF TEXT,
    TrackingNumber TEXT,
    SOAFooter TEXT,
    APRSignedBy TEXT,
    AprThumbmarkedBy TEXT,
    APRAuthRep TEXT,
    AprRelCode TEXT,
    AprRelDesc TEXT,
    AprReasonCode TEXT,
    AprReasonDesc TEXT,
    AprDateSigned DATETIME,
    TransmittalNum TEXT,
    TransDate DATETIME,
    TransBatch INT,
    transuserid TEXT,
    TagTransmittal BIT,
    BatchType TEXT,
    CaseRateType TEXT,
    IndexNumber TEXT,
    RefiledNum TEXT,
    RefiledDate DATETIME,
    RefiledBatch INT,
    TagRefiled BIT,
    PHICReceived DATETIME,
    PHICRefiledReceived DATETIME,
    ReasonDenied TEXT,
    isLetterPrinted BIT,
    isTagRTH BIT,
    RTHDate DATETIME,
    RTHRemarks TEXT,
    isLetterPrintedRTH BIT,
    VoucherNum TEXT,
    DebitMemo TEXT,
    TotalRefunded MONEY,
    DoctorRefunded MONEY,
    ForPurging TEXT,
    UpdateUserID TEXT
);
CREATE INDEX ix_tbMedPatient_HospNum ON Medicare.tbMedPatient (HospNum);
CREATE INDEX ix_tbMedPatient_AdmDate ON Medicare.tbMedPatient (AdmDate);
CREATE INDEX ix_tbMedPatient_TransDate ON Medicare.tbMedPatient (TransDate);
CREATE INDEX ix_tbMedPatient_TransmittalNum ON Medicare.tbMedPatient (TransmittalNum);
CREATE INDEX ix_tbMedPatient_RefiledNum ON Medicare.tbMedPatient (RefiledNum);

-- Claim Form 1 of a claim, with its cancellation.
CREATE TABLE Medicare.tbMedForm1 (
    IDNum TEXT NOT NULL PRIMARY KEY,
    MemberNumber TEXT,
    employernum TEXT,
    doctorid TEXT,
    Cancelled TEXT,
    CancelledBy TEXT,
    CancelledDate DATETIME,
    CancelledRemarks TEXT,
    UncancelledBy TEXT,
    UncancelledDate DATETIME
);
CREATE INDEX ix_tbMedForm1_MemberNumber ON Medicare.tbMedForm1 (MemberNumber);

-- Diagnoses of a claim, numbered by DiagID.
CREATE TABLE Medicare.tbMedDiagnosis (
    IDNum TEXT,
    DiagID INT,
    Laterality TEXT,
    RVSCode TEXT,
    RelatedOperation TEXT,
    DateOfOperation TEXT
);
CREATE INDEX ix_tbMedDiagnosis_IDNum ON Medicare.tbMedDiagnosis (IDNum, DiagID);

-- Newborn hearing screening of a claim.
CREATE TABLE Medicare.tbMedConfinementInfo (
    IDNum TEXT,
    NewbornHearingScreeningRegistryCardNo TEXT,
    NewbornHearingScreeningTestLeftEar TEXT,
    NewbornHearingScreeningTestRightEar TEXT
);
CREATE INDEX ix_tbMedConfinementInfo_IDNum ON Medicare.tbMedConfinementInfo (IDNum);

-- The saved benefit computation of a claim, one row per claim.
CREATE TABLE Medicare.tbMedActual (
    IDNum TEXT NOT NULL PRIMARY KEY,
    UserID TEXT,
    CaseType TEXT,
    isPTB TEXT,
    RVS TEXT,
    PackageID TEXT,
    PackageIDSecondary TEXT,
    FirstICDRVS TEXT,
    SecondICDRVS TEXT,
    FirstMultiplier INT,
    SecondMultiplier INT,
    FirstICDRVSAmount MONEY,
    SecondICDRVSAmount MONEY,
    MedRoomBoard MONEY,
    MedDrug MONEY,
    MedOthers MONEY,
    MedOR MONEY,
    DrugsOutside MONEY,
    LabOutside MONEY,
    PaidBy TEXT,
    DocPaidBy TEXT,
    OperationType TEXT,
    isCataract BIT,
    isMaximize BIT,
    CountPrinting INT
);
CREATE INDEX ix_tbMedActual_PackageID ON Medicare.tbMedActual (PackageID);

-- The split case-rate variants of a computation.
CREATE TABLE Medicare.tbMedActual_Package (
    IDNum TEXT,
    PackageID TEXT,
    PackageIDSecondary TEXT,
    FirstICDRVS TEXT,
    SecondICDRVS TEXT,
    FirstMultiplier INT,
    SecondMultiplier INT
);
CREATE INDEX ix_tbMedActual_Package_IDNum ON Medicare.tbMedActual_Package (IDNum);

-- Doctors saved with a computation.
CREATE TABLE Medicare.tbMedActualDoctor (
    IdNum TEXT,
    DoctorID TEXT
);
CREATE INDEX ix_tbMedActualDoctor_IdNum ON Medicare.tbMedActualDoctor (IdNum);

-- Actual charges and shares of a claim by category.
CREATE TABLE Medicare.tbMedClaim (
    IDNum TEXT,
    ActualRoomBoard MONEY,
    ActualDrug MONEY,
    ActualOthers MONEY,
    ActualOR MONEY,
    ActualOutside MONEY,
    MedOR MONEY
);
CREATE INDEX ix_tbMedClaim_IDNum ON Medicare.tbMedClaim (IDNum);

-- Credit memo rows of a claim.
CREATE TABLE Medicare.tbMedCM (
    IdNum TEXT
);
CREATE INDEX ix_tbMedCM_IdNum ON Medicare.tbMedCM (IdNum);

-- Doctors of a claim with their fees and the payment of their fees. The
-- payment figures are stored as computed, unrounded.
CREATE TABLE Medicare.tbMedDoctors (
    IDNum TEXT,
    DocCode TEXT,
    doccount TEXT,
    DocType TEXT,
    actualPF MONEY,
    MedicarePF MONEY,
    OrNumber TEXT,
    DatePaid DATETIME,
    Payment DECIMAL,
    WTax DECIMAL,
    VAT DECIMAL,
    TaxablePF DECIMAL,
    Net DECIMAL,
    taxrate INT
);
CREATE INDEX ix_tbMedDoctors_IDNum ON Medicare.tbMedDoctors (IDNum, DocCode);

-- Out-patient service dates of each doctor of a claim.
CREATE TABLE Medicare.tbMedicOutDischarges (
    IDNum TEXT,
    DocID TEXT,
    GroupNum INT,
    OrderNum INT,
    DateDischarges DATETIME
);
CREATE INDEX ix_tbMedicOutDischarges_IDNum ON Medicare.tbMedicOutDischarges (IDNum);

-- Statement-of-account rows of a claim, per user.
CREATE TABLE Medicare.tbMedSOA (
    IDNum TEXT,
    UserID TEXT,
    Phicamount MONEY
);
CREATE INDEX ix_tbMedSOA_IDNum ON Medicare.tbMedSOA (IDNum, UserID);

-- Insurer payments of a claim by official receipt, with their split.
CREATE TABLE Medicare.tbMedPayment (
    IdNum TEXT,
    ORNumber TEXT,
    PaymentOrder INT,
    DatePaid DATETIME,
    APVNum TEXT,
    Amount MONEY,
    Tax MONEY,
    roomboardamt MONEY,
    drugamt MONEY,
    othersamt MONEY,
    oramt MONEY,
    outsidecharges MONEY
);
CREATE INDEX ix_tbMedPayment_IdNum ON Medicare.tbMedPayment (IdNum, ORNumber);
CREATE INDEX ix_tbMedPayment_ORNumber ON Medicare.tbMedPayment (ORNumber);

-- Underpayment letter saved for a claim.
CREATE TABLE Medicare.tbMedLetterOfUnderpaid (
    Idnum TEXT,
    Document TEXT
);
CREATE INDEX ix_tbMedLetterOfUnderpaid_Idnum ON Medicare.tbMedLetterOfUnderpaid (Idnum);

-- Claim Form 1 cancellations recorded for the quality objective.
CREATE TABLE Medicare.tbQualityObjective (
    IDNum TEXT,
    CancelForm1 TEXT,
    Remarks TEXT
);
CREATE INDEX ix_tbQualityObjective_IDNum ON Medicare.tbQualityObjective (IDNum);

-- ---------------------------------------------------------------------------
-- Logs
-- ---------------------------------------------------------------------------

-- User actions. Written by position: user, remarks, time, then the claim.
CREATE TABLE Medicare.tbMedLogs (
    userid TEXT,
    remarks TEXT,
    loginperiod DATETIME DEFAULT NOW_LOCAL,
    IDNum TEXT
);
CREATE INDEX ix_tbMedLogs_IDNum ON Medicare.tbMedLogs (IDNum);
CREATE INDEX ix_tbMedLogs_loginperiod ON Medicare.tbMedLogs (loginperiod);

-- Transmittal numbers drawn, by claim.
CREATE TABLE Medicare.tbMedTransmittalLogs (
    IDNum TEXT,
    userid TEXT,
    remarks TEXT,
    transdate DATETIME DEFAULT NOW_LOCAL,
    Mod_Version TEXT
);
CREATE INDEX ix_tbMedTransmittalLogs_IDNum ON Medicare.tbMedTransmittalLogs (IDNum);

-- Changes of the doctors' accreditation data.
CREATE TABLE Medicare.tbmedLogs_BuildfileDoctors (
    UserID TEXT,
    Remarks TEXT,
    TransDate DATETIME DEFAULT NOW_LOCAL
);

-- ---------------------------------------------------------------------------
-- Report tables
-- ---------------------------------------------------------------------------

-- The mandatory monthly hospital report as saved, by period and section.
CREATE TABLE Medicare.tbMedStatisticsReport (
    StartDate DATETIME,
    EndDate DATETIME,
    TransType TEXT,
    Description TEXT,
    NHIP INT,
    NONNHIP INT
);
CREATE INDEX ix_tbMedStatisticsReport_StartDate ON Medicare.tbMedStatisticsReport (StartDate, EndDate);

-- Newborns insured and not insured, by month.
CREATE TABLE Medicare.Medic_NewBornMandatory (
    ReportMonth DATETIME,
    NHIP INT,
    NONNHIP INT
);

-- Transmittal quality objective rows, rebuilt as a whole for a span of
-- months (shared by all workstations).
CREATE TABLE Medicare.tbmedQO (
    IDNum TEXT
);
CREATE INDEX ix_tbmedQO_IDNum ON Medicare.tbmedQO (IDNum);

-- Underpaid and overpaid claims, filled by the payment report procedures.
CREATE TABLE Medicare.Medic_Underpaid (
    IDnum TEXT,
    PatientName TEXT,
    MemberNumber TEXT,
    Confinement TEXT,
    HospitalClaim MONEY,
    Payments MONEY,
    Balance MONEY
);
CREATE INDEX ix_Medic_Underpaid_IDnum ON Medicare.Medic_Underpaid (IDnum);

-- ---------------------------------------------------------------------------
-- Work tables of the computation, review and transmittal windows
-- ---------------------------------------------------------------------------

-- Compensable items of a claim and the insurer amount given to each.
CREATE TABLE Medicare.Medic_Compensable (
    IDNum TEXT,
    Code TEXT,
    RevenueID TEXT,
    Position TEXT,
    isCompensable BIT,
    isDistribute BIT,
    PHICAmount MONEY
);
CREATE INDEX ix_Medic_Compensable_IDNum ON Medicare.Medic_Compensable (IDNum);

-- The on-screen computation, kept for its tentative print before it is saved.
CREATE TABLE Medicare.Medic_DumpActual (
    IDNum TEXT,
    MemberType TEXT,
    isMaximize BIT
);
CREATE INDEX ix_Medic_DumpActual_IDNum ON Medicare.Medic_DumpActual (IDNum);

-- Charge lines of a claim under review, per user.
CREATE TABLE Medicare.Medic_DumpCharges (
    IDNum TEXT,
    UserID TEXT,
    Position TEXT,
    PHICAmount2 MONEY
);
CREATE INDEX ix_Medic_DumpCharges_IDNum ON Medicare.Medic_DumpCharges (IDNum, UserID);

-- Charge items of a claim with what the review allowed, per user; also the
-- rows of a manual allocation.
CREATE TABLE Medicare.Medic_DumpCompensable (
    IDNum TEXT,
    UserID TEXT,
    Code TEXT,
    RevenueID TEXT,
    RefNum TEXT,
    LocationID TEXT,
    Quantity DECIMAL,
    amount MONEY,
    QtyAllowed DECIMAL,
    AmountAllowed MONEY,
    isCompensable BIT,
    isHMO BIT,
    SlashedDate DATETIME DEFAULT NOW_LOCAL
);
CREATE INDEX ix_Medic_DumpCompensable_IDNum ON Medicare.Medic_DumpCompensable (IDNum, UserID);

-- Charge rows of a claim by position, for the compensable-medicine viewer.
CREATE TABLE Medicare.medic_dumptable (
    idnum TEXT,
    Code TEXT,
    RevenueID TEXT,
    Position TEXT
);
CREATE INDEX ix_medic_dumptable_idnum ON Medicare.medic_dumptable (idnum);

-- Claims staged for the transmittal being prepared, shared by all users.
-- Columns in the order the staging writes them.
CREATE TABLE Medicare.Medic_DumpTransmittal (
    IdNum TEXT,
    PatientName TEXT,
    MemberName TEXT,
    PackageID TEXT,
    TrackingNumber TEXT,
    isRefiled TEXT,
    MemberType TEXT,
    Casetype TEXT,
    dateadded DATETIME,
    userid TEXT,
    isPBEF TEXT,
    ishemo BIT
);
CREATE INDEX ix_Medic_DumpTransmittal_IdNum ON Medicare.Medic_DumpTransmittal (IdNum, userid);
