-- A patient's stays are looked up by the patient's number for their claim
-- keys and discharges: the index holds them, so the lookup reads no stay.
DROP INDEX Patient_Data.ix_tbPatient_HospNum;
CREATE INDEX ix_tbPatient_HospNum ON Patient_Data.tbPatient (HospNum, DcrDate, IDNum);
DROP INDEX Patient_Data.ix_tbOutPatient_HospNum;
CREATE INDEX ix_tbOutPatient_HospNum ON Patient_Data.tbOutPatient (HospNum, DcrDate, IDNum);
