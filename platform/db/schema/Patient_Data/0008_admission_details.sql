-- The attending doctor of an admission (the doctor's code), and the
-- patient's SSS or GSIS number, by which the claims desk finds the
-- patient's PhilHealth member.
ALTER TABLE Patient_Data.tbPatient ADD COLUMN AttendingDoctor TEXT;
ALTER TABLE Patient_Data.tbMaster ADD COLUMN SSSGSIS TEXT;
