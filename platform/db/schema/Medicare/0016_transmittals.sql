-- Transmittals: the claims staged for one, the claims each transmittal (and
-- each tentative one) recorded, and the rows of a user's transmittal letter.

-- The insurer's office that receives the transmittals of a membership type:
-- two address lines printed on its letter.
ALTER TABLE Medicare.tbmedtype ADD COLUMN Address1 TEXT;
ALTER TABLE Medicare.tbmedtype ADD COLUMN Address2 TEXT;

-- A claim is staged once, whoever stages it: two clerks staging the same
-- claim at once end with one row. MemberType5 marks, at the site that
-- stages by case type, a claim whose header has member type 5.
ALTER TABLE Medicare.Medic_DumpTransmittal ADD COLUMN MemberType5 BIT;
CREATE UNIQUE INDEX ux_Medic_DumpTransmittal_IdNum ON Medicare.Medic_DumpTransmittal (IdNum);

-- The claims of the transmittals, once per claim and transmittal date: a
-- claim sent again on the same date changes nothing. BatchTrans is the
-- patient class (1 all, 2 in-patients, 3 out-patients, 4 case rate); isPBEF
-- the PBEF choice (1 yes, 0 no, 2 none, 3 none chosen), NULL before the
-- PBEF forms. A tentative transmittal's claims are kept apart (isTentative):
-- it gives no number and may be made final afterwards.
CREATE TABLE Medicare.tbMedTransmittal (
    IDNum TEXT NOT NULL,
    TransDate DATETIME NOT NULL,
    isTentative BIT NOT NULL DEFAULT 0,
    UserID TEXT,
    isRefiled BIT,
    BatchTrans INT,
    isPBEF INT,
    DateRecorded DATETIME DEFAULT NOW_LOCAL,
    PRIMARY KEY (IDNum, TransDate, isTentative)
);
CREATE INDEX ix_tbMedTransmittal_TransDate ON Medicare.tbMedTransmittal (TransDate);

-- The rows of a user's transmittal letter: the claims recorded by that user
-- since the letter was last prepared, as the letter prints them.
CREATE TABLE Medicare.tbMedTransmittalReport (
    UserID TEXT,
    IDNum TEXT,
    TransDate DATETIME,
    PatientName TEXT,
    MemberName TEXT,
    MemberPIN TEXT,
    Confinement TEXT,
    TransmittalNum TEXT,
    isRefiled BIT,
    isTentative BIT
);
CREATE INDEX ix_tbMedTransmittalReport_UserID ON Medicare.tbMedTransmittalReport (UserID, IDNum);

-- The quality objective's transmittal step: when the claim was transmitted
-- and by whom (the sites that keep the objective).
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step4Date DATETIME;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step4UserName TEXT;
