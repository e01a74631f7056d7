-- The late-submission mark of a claim, as the computation windows store it.
CREATE TABLE Medicare.tbMedLateSubmission (
    IDNum TEXT NOT NULL PRIMARY KEY,
    LateSubmission BIT,
    UpdatedOn DATETIME DEFAULT NOW_LOCAL
);

-- The petty cash voucher of a claim (one per claim).
CREATE TABLE Medicare.tbMedPettyCash (
    IDNum TEXT NOT NULL,
    ORNumber TEXT,
    DatePaid DATETIME,
    PaymentFor TEXT,
    Entry TEXT
);
CREATE INDEX ix_tbMedPettyCash_IDNum ON Medicare.tbMedPettyCash (IDNum);

-- The insurer's payments of doctors' fees as recorded at the sites that
-- keep them apart from the claim's doctor rows.
CREATE TABLE Medicare.tbMedDoctorPFPayment (
    IDNum TEXT,
    DocCode TEXT,
    UserID TEXT,
    Amount MONEY,
    ORNumber TEXT,
    TransDate DATETIME DEFAULT NOW_LOCAL
);
CREATE INDEX ix_tbMedDoctorPFPayment_IDNum ON Medicare.tbMedDoctorPFPayment (IDNum, DocCode);
