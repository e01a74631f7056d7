-- The claim as Claim Form 2 entry saves it.
--
-- The claim header keeps the patient, the member's number, the case and the
-- encoder as the clerk entered them, the admitting diagnosis and the footer
-- remarks of the statement of accounts.
ALTER TABLE Medicare.tbMedPatient ADD COLUMN LastName TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN FirstName TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN MiddleName TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Street TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Barangay TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN ZipCode TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Province TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Sex TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Age TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Relationship TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Condition TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN CaseType TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN PTB BIT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN MemberNumber TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN AdmittingDiagnosis TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN EncoderID TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN FooterRemarks TEXT;
CREATE INDEX ix_tbMedPatient_MemberNumber ON Medicare.tbMedPatient (MemberNumber);

-- Every diagnosis of a claim has its row by its number: the text and code
-- of the claim form beside the related procedure and laterality.
ALTER TABLE Medicare.tbMedDiagnosis ADD COLUMN Diagnosis TEXT;
ALTER TABLE Medicare.tbMedDiagnosis ADD COLUMN ICDCode TEXT;

-- The charges table of Claim Form 2 beside the hospital's actual charges:
-- what the hospital claims from the insurer (Med...) and from the patient
-- (Patient...) by category. isForm2Charges marks a row that entry saved.
ALTER TABLE Medicare.tbMedClaim ADD COLUMN MedRoomBoard MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN MedDrug MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN MedOthers MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN MedOutside MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientRoomBoard MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientDrug MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientOthers MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientOR MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientOutside MONEY;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN isForm2Charges BIT;

-- The doctors of a computation with their role tag ('P', 'P2' .. 'C4') in
-- the order of the computation's doctors grid.
ALTER TABLE Medicare.tbMedActualDoctor ADD COLUMN DocType TEXT;
ALTER TABLE Medicare.tbMedActualDoctor ADD COLUMN OrderNum INT;

-- The doctors of Claim Form 2, one row per slot of the entry window's
-- doctors grid (GridRow 1 to 16: physician n in row 4n-3, surgeon 4n-2,
-- cardiologist 4n-1, anesthesiologist 4n), empty slots included. The fees
-- of the computation and their payments stay in tbMedDoctors.
CREATE TABLE Medicare.tbMedClaimDoctor (
    IDNum TEXT NOT NULL,
    GridRow INT NOT NULL,
    DocType TEXT,
    DocCode TEXT,
    DoctorName TEXT,
    ServicePerformed TEXT,
    DatePerformed DATETIME,
    ActualPF MONEY,
    MedicarePF MONEY,
    PatientPF MONEY,
    DoctorNumber1 TEXT,
    DoctorNumber2 TEXT
);
CREATE UNIQUE INDEX ix_tbMedClaimDoctor_IDNum ON Medicare.tbMedClaimDoctor (IDNum, GridRow);

-- Special considerations of a claim (referral, disposition, accommodation,
-- repetitive procedures, benefit packages, newborn care, cataract), one row
-- per claim beside the newborn hearing screening.
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isPatientReferred BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN NameOfReferralHCI TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ReferralAddress TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ReferralReason TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN PatientDisposition TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN AccomodationType TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isHemoProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isPDProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isRLINACProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isRCOBALTProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isBTProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isBrachyProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isChemoProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isSDProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN isIMRTProcedure BIT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN HemoProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN PDProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN RLINACProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN RCOBALTProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN BTProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN BrachyProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ChemoProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN SDProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN IMRTProcedureDates TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ZBPCode TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ABPackageDayZero DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ABPackageDayThree DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ABPackageDaySeven DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ABPackageRIG DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ABPackageOthers DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN MCPPackageFirst DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN MCPPackageSecond DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN MCPPackageThird DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN MCPPackageFourth DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareIDON TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareEStSC TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareTCC TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareEP TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareWotN TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareVkA TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareBCGV TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareNsoMBfEBFI TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ENewbornCareHepaB TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN TBDotsPackge TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN NewbornCarePackge TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN LaboratoryNumber TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN LMPPackage DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN CataractPreAuth TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN LeftEyeIOLStickerNumber TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN LeftEyeIOLExpiryDate DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN RightEyeIOLStickerNumber TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN RightEyeIOLExpiryDate DATETIME;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN NCPFilterCardNo TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN pReferredIHCPAccreCode TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN NTPCardNo TEXT;
ALTER TABLE Medicare.tbMedConfinementInfo ADD COLUMN ReferredByHCIName TEXT;
