-- What the printed statements and forms prepare before they print.

-- The discounts of a claim's bill by charge category ('1' room and board,
-- '2' drugs and medicines, '3' X-ray, laboratory and others, '4' O.R. fee),
-- as Medic_SaveDiscount last recorded them; positive amounts.
CREATE TABLE Medicare.tbMedSOADiscount (
    IDNum TEXT,
    Position TEXT,
    Amount MONEY
);
CREATE INDEX ix_tbMedSOADiscount_IDNum ON Medicare.tbMedSOADiscount (IDNum);

-- The HMO's share of a claim's charges, by charge category or, for a
-- doctor's fee, by doctor (Position empty), as Medic_SaveHMO last recorded it.
CREATE TABLE Medicare.tbMedSOAHMO (
    IDNum TEXT,
    Position TEXT,
    DocCode TEXT,
    Amount MONEY
);
CREATE INDEX ix_tbMedSOAHMO_IDNum ON Medicare.tbMedSOAHMO (IDNum);

-- The doctors of a claim for the Claim Signature Form, per user, numbered
-- within their role (DocType 'P', 'S', 'A', ...) from 1.
CREATE TABLE Medicare.Medic_DumpDoctors (
    IDNum TEXT,
    UserID TEXT,
    DocType TEXT,
    Position INT,
    DocCode TEXT,
    DoctorName TEXT,
    PHICNumber TEXT,
    ActualPF MONEY,
    MedicarePF MONEY
);
CREATE INDEX ix_Medic_DumpDoctors_IDNum ON Medicare.Medic_DumpDoctors (IDNum, UserID);

-- A user's logbook of a period: the claims discharged in it, numbered from 1.
CREATE TABLE Medicare.Medic_LogBook (
    UserID TEXT,
    EntryNumber INT,
    IDNum TEXT,
    HospNum TEXT,
    PatientName TEXT,
    AdmDate DATETIME,
    DcrDate DATETIME,
    MemberType TEXT
);
CREATE INDEX ix_Medic_LogBook_UserID ON Medicare.Medic_LogBook (UserID, EntryNumber);
CREATE INDEX ix_Medic_LogBook_IDNum ON Medicare.Medic_LogBook (IDNum);
