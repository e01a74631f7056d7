-- An admission's bill line carries its charge slip's reference and the
-- time it was posted, as the out-patient lines do: the compensable-item
-- review tells two lines of one item apart by the reference, and lines
-- posted after the review by the time.
ALTER TABLE Billing.tbBillDailyBill ADD COLUMN RefNum TEXT;
ALTER TABLE Billing.tbBillDailyBill ADD COLUMN TransDate DATETIME;
