-- The payment status lists keep the rows of the clerk who ran them: each
-- list reads its own user's rows, so two clerks running lists at once never
-- see or print each other's.
ALTER TABLE Medicare.Medic_Underpaid ADD COLUMN UserID TEXT;
CREATE INDEX ix_Medic_Underpaid_UserID ON Medicare.Medic_Underpaid (UserID);

-- The quality objective of the claims transmitted in a month: the month,
-- the patient and member, the discharge and the transmittal, the days
-- between them and whether that was within the filing period, and whether
-- the insurer returned the claim or its Claim Form 1 was cancelled.
ALTER TABLE Medicare.tbmedQO ADD COLUMN QOMonth DATETIME;
ALTER TABLE Medicare.tbmedQO ADD COLUMN PatientName TEXT;
ALTER TABLE Medicare.tbmedQO ADD COLUMN MemberNumber TEXT;
ALTER TABLE Medicare.tbmedQO ADD COLUMN DischargeDate DATETIME;
ALTER TABLE Medicare.tbmedQO ADD COLUMN TransDate DATETIME;
ALTER TABLE Medicare.tbmedQO ADD COLUMN DaysToTransmit INT;
ALTER TABLE Medicare.tbmedQO ADD COLUMN InTime BIT;
ALTER TABLE Medicare.tbmedQO ADD COLUMN Returned BIT;
ALTER TABLE Medicare.tbmedQO ADD COLUMN Form1Cancelled BIT;
ALTER TABLE Medicare.tbmedQO ADD COLUMN Remarks TEXT;
