-- The summarized statement of account of a claim, per user, as
-- sp_VORI_LoadSOA and its case-rate split variants prepare it: one line per
-- charge category and, on a complete statement, per doctor's fee, with the
-- discount, the insurer's share (split between the first and second case
-- rates), the HMO's share and what is left for the patient.
CREATE TABLE Billing.tbBillSOASummary (
    IDNum TEXT,
    UserID TEXT,
    LineNumber INT,
    Position TEXT,
    DocCode TEXT,
    Particulars TEXT,
    ActualCharges MONEY,
    Discount MONEY,
    PHIC MONEY,
    FirstCaseRate MONEY,
    SecondCaseRate MONEY,
    HMO MONEY,
    Excess MONEY
);
CREATE INDEX ix_tbBillSOASummary_IDNum ON Billing.tbBillSOASummary (IDNum, UserID);
