-- How an admission ended, as the medical records close it: 'D' discharged,
-- 'E' expired (the discharge date is then the date of death). NULL until the
-- patient leaves. The hospital statistics count deaths by it.
ALTER TABLE Patient_Data.tbPatient ADD COLUMN Condition TEXT;
