-- The hospital's billing: in-patient and out-patient bill lines, HMO shares
-- of doctors' fees, and the cashier's official receipts. Filled by the
-- billing and cashier systems; the claims desk reads them and, at one site,
-- removes doctors' fee lines.

-- Bill lines of an admission (IDNum ends in a digit).
CREATE TABLE Billing.tbBillDailyBill (
    IDNum TEXT,
    RevenueID TEXT,
    ItemID TEXT,
    Quantity DECIMAL,
    Amount MONEY
);
CREATE INDEX ix_tbBillDailyBill_IDNum ON Billing.tbBillDailyBill (IDNum, RevenueID);

-- Bill lines of an out-patient visit, with the cashier's receipt.
CREATE TABLE Billing.tbBillOPDailyOut (
    IDNum TEXT,
    RevenueID TEXT,
    ItemID TEXT,
    RefNum TEXT,
    TransDate DATETIME,
    Quantity DECIMAL,
    Amount MONEY
);
CREATE INDEX ix_tbBillOPDailyOut_IDNum ON Billing.tbBillOPDailyOut (IDNum, RevenueID);
CREATE INDEX ix_tbBillOPDailyOut_TransDate ON Billing.tbBillOPDailyOut (TransDate);

-- HMO share of each doctor's fee on a claim.
CREATE TABLE Billing.tbBillHMOChargesDetailed (
    IDNum TEXT,
    RevenueID TEXT,
    ItemID TEXT,
    HMO MONEY
);
CREATE INDEX ix_tbBillHMOChargesDetailed_IDNum ON Billing.tbBillHMOChargesDetailed (IDNum, RevenueID);

-- Laboratory exams billed, with the insurer type of each.
CREATE TABLE Billing.tbBillExamListing (
    ItemID TEXT,
    RevenueID TEXT,
    NM_Kelmundo TEXT
);
CREATE INDEX ix_tbBillExamListing_ItemID ON Billing.tbBillExamListing (ItemID);

-- Official receipts. IDNum here is the payer's account ('PHIC', ...), not a
-- claim.
CREATE TABLE Billing.tbCashORMaster (
    RefNum TEXT,
    IDNum TEXT,
    RevenueID TEXT,
    Amount MONEY,
    CheckAmount MONEY
);
CREATE INDEX ix_tbCashORMaster_RefNum ON Billing.tbCashORMaster (RefNum);

-- Lump-sum receipts.
CREATE TABLE Billing.tbCashLumpSum (
    RefNum TEXT,
    Amount MONEY
);
CREATE INDEX ix_tbCashLumpSum_RefNum ON Billing.tbCashLumpSum (RefNum);
