-- The nursing stations' records of a confinement.

-- Discharge notice: operation date and the HBPS medical fees.
CREATE TABLE Station.tbNurseDischargeNotice (
    IDNum TEXT,
    OperationDate DATETIME,
    MedicalFees MONEY
);
CREATE INDEX ix_tbNurseDischargeNotice_IDNum ON Station.tbNurseDischargeNotice (IDNum);

-- Station settings by field name (e.g. 'CF4RequireStart').
CREATE TABLE Station.tbNurseSetup (
    Field TEXT,
    Value TEXT,
    Status BIT
);

-- Operating-room records; a row means the claim had an operation.
CREATE TABLE Station.tbORMasterFile (
    IdNum TEXT
);
CREATE INDEX ix_tbORMasterFile_IdNum ON Station.tbORMasterFile (IdNum);
