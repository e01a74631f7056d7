-- Work rows of the report menu's dialogs, each clerk's own (UserID is the
-- employee code): the daily deductions and claims of a period, which the
-- dialog clears again once its report is closed, and the laboratory, X-ray
-- and operating-room logbooks, which the next logbook of the same kind
-- replaces.

-- One row per claim discharged in the period: the insurer's deductions by
-- charge category and the doctors' share.
CREATE TABLE Medicare.Medic_DailyMedicare (
    UserID TEXT NOT NULL,
    IDNum TEXT NOT NULL,
    PatientType TEXT,
    HospNum TEXT,
    PatientName TEXT,
    AdmDate DATETIME,
    DcrDate DATETIME,
    MemberType TEXT,
    RoomBoard MONEY,
    Drugs MONEY,
    Others MONEY,
    OperatingRoom MONEY,
    ProfessionalFee MONEY,
    Total MONEY
);
CREATE INDEX ix_Medic_DailyMedicare_IDNum ON Medicare.Medic_DailyMedicare (IDNum, UserID);
CREATE INDEX ix_Medic_DailyMedicare_UserID ON Medicare.Medic_DailyMedicare (UserID);

-- One row per claim with charges of the department (RevenueID 'LB', 'XR'
-- or 'OR') discharged in the period, numbered in the order of discharge.
CREATE TABLE Medicare.Medic_DeptLogBook (
    UserID TEXT NOT NULL,
    RevenueID TEXT NOT NULL,
    EntryNumber INT,
    IDNum TEXT NOT NULL,
    HospNum TEXT,
    PatientName TEXT,
    AdmDate DATETIME,
    DcrDate DATETIME,
    MemberType TEXT,
    Amount MONEY
);
CREATE INDEX ix_Medic_DeptLogBook_IDNum ON Medicare.Medic_DeptLogBook (IDNum, UserID);
CREATE INDEX ix_Medic_DeptLogBook_UserID ON Medicare.Medic_DeptLogBook (UserID, RevenueID, EntryNumber);
