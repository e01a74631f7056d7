-- The save of a case-rate computation.
--
-- The computation history of a claim: each save's remark ("Computed!", or
-- how it was computed again) with its user and time.
CREATE TABLE Medicare.tbMedComputedLog (
    IDNum TEXT,
    UserID TEXT,
    Remarks TEXT,
    LogDate DATETIME DEFAULT NOW_LOCAL
);
CREATE INDEX ix_tbMedComputedLog_IDNum ON Medicare.tbMedComputedLog (IDNum);

-- What a computation keeps beside the insurer's share: the patient's share
-- by category, the claim code (1, or 2 for a late claim or one the member
-- files), whether the stay is an admission (1) or a visit (2), the
-- relative value units and the membership type chosen.
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatientRoomBoard MONEY;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatientDrug MONEY;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatientOthers MONEY;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatientOR MONEY;
ALTER TABLE Medicare.tbMedActual ADD COLUMN ClaimCode INT;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatientType INT;
ALTER TABLE Medicare.tbMedActual ADD COLUMN RUV DECIMAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN MemberType TEXT;

-- The split case rates' row of a computation: its user, the insurer's
-- shares and each case rate's hospital share.
ALTER TABLE Medicare.tbMedActual_Package ADD COLUMN UserID TEXT;
ALTER TABLE Medicare.tbMedActual_Package ADD COLUMN MedRoomBoard MONEY;
ALTER TABLE Medicare.tbMedActual_Package ADD COLUMN MedDrug MONEY;
ALTER TABLE Medicare.tbMedActual_Package ADD COLUMN MedOthers MONEY;
ALTER TABLE Medicare.tbMedActual_Package ADD COLUMN MedOR MONEY;
ALTER TABLE Medicare.tbMedActual_Package ADD COLUMN FirstHospitalShare MONEY;
ALTER TABLE Medicare.tbMedActual_Package ADD COLUMN SecondHospitalShare MONEY;

-- A doctor of the computation: his actual fee, and at split case rates his
-- insurer share parted between the two case rates.
ALTER TABLE Medicare.tbMedActualDoctor ADD COLUMN ActualPF MONEY;
ALTER TABLE Medicare.tbMedActualDoctor ADD COLUMN FirstCaseRatePF MONEY;
ALTER TABLE Medicare.tbMedActualDoctor ADD COLUMN SecondCaseRatePF MONEY;

-- The kind of a statement-of-account row: '' the insurer's share of the
-- hospital charges, 'D' as distributed over the compensable items, 'P1' and
-- 'P2' the hospital share of the first and second case rate.
ALTER TABLE Medicare.tbMedSOA ADD COLUMN SOAType TEXT;
