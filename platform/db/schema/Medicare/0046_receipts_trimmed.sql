-- A receipt is read by its number blanks aside (older and imported rows
-- hold some with a blank around it, and the program reads them trimmed):
-- the payments and the doctors' payments under a receipt are found through
-- an index of the trimmed number, in place of the plain one.
CREATE INDEX ix_tbMedPayment_Receipt ON Medicare.tbMedPayment (TRIM(ORNumber));
CREATE INDEX ix_tbMedDoctors_Receipt ON Medicare.tbMedDoctors (TRIM(OrNumber));
DROP INDEX IF EXISTS Medicare.ix_tbMedPayment_ORNumber;
