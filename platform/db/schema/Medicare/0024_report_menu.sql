-- The daily Medicare deductions of a period, as one user's run prepares
-- them for the report: each discharged claim with its charges and the
-- insurer's deductions by category. Each user reads and clears only the
-- rows of their own runs.
CREATE TABLE Medicare.Medic_DailyMedicareActual (
    UserID TEXT,
    IDNum TEXT,
    PatientName TEXT,
    MemberType TEXT,
    DcrDate DATETIME,
    ActualRoomBoard MONEY,
    ActualDrug MONEY,
    ActualOthers MONEY,
    ActualOR MONEY,
    MedRoomBoard MONEY,
    MedDrug MONEY,
    MedOthers MONEY,
    MedOR MONEY
);
CREATE INDEX ix_Medic_DailyMedicareActual_UserID ON Medicare.Medic_DailyMedicareActual (UserID, IDNum);
