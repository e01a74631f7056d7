-- The procedures that the medical records keep for a confinement: as the
-- doctor wrote them, and coded, one row per procedure in its order (ProcNum
-- from 1).
ALTER TABLE Patient_Data.tbPatientHistory ADD COLUMN Procedures TEXT;
ALTER TABLE Patient_Data.tbOutPatientHistory ADD COLUMN Procedures TEXT;
CREATE TABLE Patient_Data.tbPatientProcedure (
    IDNum TEXT NOT NULL,
    ProcNum INT NOT NULL,
    ICDCode TEXT,
    Description TEXT
);
CREATE INDEX ix_tbPatientProcedure_IDNum ON Patient_Data.tbPatientProcedure (IDNum, ProcNum);
