-- The claims whose header holds no patient's name show (and are searched
-- by) the patient master's: follow-up's search reaches them from the
-- master's name through the patient's number.
CREATE INDEX ix_tbMedPatient_Unnamed ON Medicare.tbMedPatient (HospNum) WHERE LastName IS NULL;
