-- The hospital's patients: master records, admissions, out-patient visits,
-- their diagnoses, the hospital's identity and the log of changes the claims
-- desk makes to patient data.

-- Hospital identity (one row expected); ClientName is the site code.
CREATE TABLE Patient_Data.tbHospitalInfo (
    Company TEXT,
    Address1 TEXT,
    ClientName TEXT
);

-- Patient master, by hospital number.
CREATE TABLE Patient_Data.tbMaster (
    hospnum TEXT NOT NULL PRIMARY KEY,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    BirthDate DATETIME,
    Own_PHICMemberNumber TEXT
);
CREATE INDEX ix_tbMaster_LastName ON Patient_Data.tbMaster (LastName, FirstName);

-- Admissions; IDNum is the admission number.
CREATE TABLE Patient_Data.tbPatient (
    IDNum TEXT NOT NULL PRIMARY KEY,
    HospNum TEXT,
    AdmDate DATETIME,
    DcrDate DATETIME,
    RoomID TEXT,
    Kelmundo TEXT,
    AccountNum TEXT,
    hospPlan TEXT,
    Invoicenumber TEXT,
    isAdjust BIT,
    IsHemodialysis BIT,
    IsChemo BIT,
    IsRadiotherapy BIT,
    Used_PHICMemberNumber TEXT
);
CREATE INDEX ix_tbPatient_HospNum ON Patient_Data.tbPatient (HospNum);
CREATE INDEX ix_tbPatient_AdmDate ON Patient_Data.tbPatient (AdmDate);
CREATE INDEX ix_tbPatient_DcrDate ON Patient_Data.tbPatient (DcrDate);

-- Out-patient visits; IDNum is the visit number (ends in 'B').
CREATE TABLE Patient_Data.tbOutPatient (
    IDNum TEXT NOT NULL PRIMARY KEY,
    HospNum TEXT,
    AdmDate DATETIME,
    DcrDate DATETIME,
    ERNum TEXT,
    HemoNum TEXT,
    Kelmundo TEXT,
    AccountNum TEXT,
    hospPlan TEXT,
    Invoicenumber TEXT,
    isAdjust BIT,
    ishemodialysis BIT,
    IsChemo BIT,
    IsRadiotherapy BIT,
    Used_PHICMemberNumber TEXT
);
CREATE INDEX ix_tbOutPatient_HospNum ON Patient_Data.tbOutPatient (HospNum);
CREATE INDEX ix_tbOutPatient_AdmDate ON Patient_Data.tbOutPatient (AdmDate);
CREATE INDEX ix_tbOutPatient_DcrDate ON Patient_Data.tbOutPatient (DcrDate);

-- Medical records of an admission: admitting and final diagnoses.
CREATE TABLE Patient_Data.tbPatientHistory (
    IDNum TEXT,
    AdmDiagnosis TEXT,
    FinalDiagnosis TEXT
);
CREATE INDEX ix_tbPatientHistory_IDNum ON Patient_Data.tbPatientHistory (IDNum);

-- Findings and diagnosis of an out-patient visit.
CREATE TABLE Patient_Data.tbOutPatientHistory (
    IDNum TEXT,
    Findings TEXT,
    DiagnosisID1 TEXT,
    FinalDiagnosis TEXT
);
CREATE INDEX ix_tbOutPatientHistory_IDNum ON Patient_Data.tbOutPatientHistory (IDNum);

-- Changes of patient data made by the claims desk. Written by position in
-- this column order.
CREATE TABLE Patient_Data.tbAdmPatientInfoUpdate (
    Hospnum TEXT,
    IDNum TEXT,
    TransDate DATETIME DEFAULT NOW_LOCAL,
    UserID TEXT,
    Remarks TEXT,
    Module TEXT,
    Version TEXT
);
CREATE INDEX ix_tbAdmPatientInfoUpdate_IDNum ON Patient_Data.tbAdmPatientInfoUpdate (IDNum);
