-- A patient's claims are looked up by the patient's number for their keys:
-- the index holds them, so the lookup reads no claim row.
DROP INDEX Medicare.ix_tbMedPatient_HospNum;
CREATE INDEX ix_tbMedPatient_HospNum ON Medicare.tbMedPatient (HospNum, IDNum);
