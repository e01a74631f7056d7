-- The review of a claim's compensable items.
--
-- A work row keeps what the review lists of its bill line: the item's
-- description, its charge category ('1' room and board, '2' drugs and
-- medicines, '3' X-ray, laboratory and others, '4' O.R.), the case code and
-- membership type the review was opened with, and the item's build-file
-- classification ('M' or 'N'), which the lists carry back unchanged.
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN Description TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN Position TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN CaseCode TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN MemberType TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN Classification TEXT;
CREATE INDEX ix_Medic_DumpCompensable_Item ON Medicare.Medic_DumpCompensable (IDNum, Code, RevenueID);

-- The charge dump of a department review: a row per reviewed item with the
-- insurer's share after the review (PHICAmount2) and the claim's totals by
-- category as the server computed them.
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN Code TEXT;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN Description TEXT;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN Quantity DECIMAL;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN Amount MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN RevenueID TEXT;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN ActualDrug MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN ActualOthers MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN PatDrug MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN PatOthers MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN MedDrug MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN MedOthers MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN TotalActualDed MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN ClaimMedDrug MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN ClaimMedOthers MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN Category TEXT;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN counter INT;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN TotalAmount MONEY;
ALTER TABLE Medicare.Medic_DumpCharges ADD COLUMN PHICAmount MONEY;

-- The case type ('O', 'I', 'C', 'D') the pharmacy set for a claim, one row
-- per claim.
CREATE TABLE Medicare.tbMedPatientCase (
    IDNum TEXT NOT NULL PRIMARY KEY,
    CaseType TEXT
);
