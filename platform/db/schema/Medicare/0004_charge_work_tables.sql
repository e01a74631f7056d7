-- Work rows of a claim's charges, per user, for the printed statements.

-- The bill lines of a claim for its statement of account, filled by
-- Medic_ChargesPatient (admissions) or Medic_ChargesPatientOP (visits and
-- direct filings) and removed by Medic_ChargesClearTable when the statement
-- closes. Position is the insurer's charge category of the line's revenue
-- code ('1' room and board, '2' drugs and medicines, '3' X-ray, laboratory
-- and others, '4' O.R. fee; empty for what is no hospital charge).
CREATE TABLE Medicare.Medic_ChargesStatement (
    IDNum TEXT,
    UserID TEXT,
    Position TEXT,
    RevenueID TEXT,
    ItemID TEXT,
    Description TEXT,
    TransDate DATETIME,
    Quantity DECIMAL,
    Amount MONEY
);
CREATE INDEX ix_Medic_ChargesStatement_IDNum ON Medicare.Medic_ChargesStatement (IDNum, UserID);

-- A claim's hospital charges by category for its Parts 3 and 4, emptied by
-- Medic_CreateTempTable and filled by Medic_AutoComputeCharges (admissions)
-- or Medic_AutoComputeChargesOP (visits and direct filings).
CREATE TABLE Medicare.Medic_ChargesByCategory (
    IDNum TEXT,
    UserID TEXT,
    Position TEXT,
    Amount MONEY
);
CREATE INDEX ix_Medic_ChargesByCategory_IDNum ON Medicare.Medic_ChargesByCategory (IDNum, UserID);
