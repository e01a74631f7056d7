-- The procedures that the medical records keep for a confinement: as the
-- doctor wrote them, and coded, one row per procedure in its order.
ALTER TABLE Patient_Data.tbPatientHistory ADD COLUMN Procedures TEXT;
ALTER TABLE Patient_Data.tbOutPatientHistory ADD COLUMN Procedures TEXT;
CREATE TABLE Patient_Data.tbPatientICDProcedure (
    IDNum TEXT NOT NULL,
    LineNum INT NOT NULL,
    ICDCode TEXT,
    Description TEXT
);
CREATE INDEX ix_tbPatientICDProcedure_IDNum ON Patient_Data.tbPatientICDProcedure (IDNum, LineNum);
