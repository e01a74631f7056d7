-- The record of a claim in a transmittal names the number it was sent under
-- (empty for none, and for a tentative transmittal), so that a claim that
-- left its batch (a recompute clears its number) and is sent again under a
-- new number is recorded anew, its earlier record kept as it was: once per
-- claim, date, kind (first filing or refiling) and number.
CREATE TABLE Medicare.tbMedTransmittalNumbered (
    IDNum TEXT NOT NULL,
    TransDate DATETIME NOT NULL,
    isTentative BIT NOT NULL DEFAULT 0,
    isRefiled BIT NOT NULL DEFAULT 0,
    TransmittalNum TEXT NOT NULL DEFAULT '',
    UserID TEXT,
    BatchTrans INT,
    isPBEF INT,
    DateRecorded DATETIME DEFAULT NOW_LOCAL,
    PRIMARY KEY (IDNum, TransDate, isTentative, isRefiled, TransmittalNum)
);
-- The records kept so far were made under the number their claim carries
-- now, where it still carries one.
INSERT INTO Medicare.tbMedTransmittalNumbered (IDNum, TransDate, isTentative, isRefiled, TransmittalNum, UserID,
                                               BatchTrans, isPBEF, DateRecorded)
SELECT T.IDNum, T.TransDate, T.isTentative, COALESCE(T.isRefiled, 0),
       CASE WHEN T.isTentative = 1 THEN ''
            WHEN COALESCE(T.isRefiled, 0) = 1 THEN TRIM(COALESCE(P.RefiledNum, ''))
            ELSE TRIM(COALESCE(P.TransmittalNum, '')) END,
       T.UserID, T.BatchTrans, T.isPBEF, T.DateRecorded
FROM Medicare.tbMedTransmittal T LEFT JOIN Medicare.tbMedPatient P ON P.IDNum = T.IDNum;
DROP TABLE Medicare.tbMedTransmittal;
ALTER TABLE Medicare.tbMedTransmittalNumbered RENAME TO tbMedTransmittal;
CREATE INDEX ix_tbMedTransmittal_TransDate ON Medicare.tbMedTransmittal (TransDate);
