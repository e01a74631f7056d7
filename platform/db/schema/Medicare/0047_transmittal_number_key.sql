-- A claim's transmittal number is read blanks around it aside, none as
-- empty (older and imported records keep some numbers with a blank after
-- them): the claims of a batch are found through an index of that form, in
-- place of the one of the number as stored, which no reader compares.
CREATE INDEX ix_tbMedPatient_TransmittalKey ON Medicare.tbMedPatient (TRIM(COALESCE(TransmittalNum, '')));
DROP INDEX IF EXISTS Medicare.ix_tbMedPatient_TransmittalNum;
