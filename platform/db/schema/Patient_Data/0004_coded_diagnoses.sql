-- The diagnoses that medical records coded for an admission or out-patient
-- visit, in their order (DiagNum from 1): the code, the diagnosis as the
-- coder wrote it and the code's description.
CREATE TABLE Patient_Data.tbPatientDiagnosis (
    IDNum TEXT NOT NULL,
    DiagNum INT NOT NULL,
    ICDCode TEXT,
    ICDDiagnosis TEXT,
    ICDDescription TEXT
);
CREATE INDEX ix_tbPatientDiagnosis_IDNum ON Patient_Data.tbPatientDiagnosis (IDNum, DiagNum);
