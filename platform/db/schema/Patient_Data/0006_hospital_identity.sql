-- The rest of the hospital's identity as the claim forms print it: its
-- accreditation number, accredited beds and category ('1' primary, '2'
-- secondary, '3' tertiary), and its address in parts (street, the line
-- after it, municipality, province, zip code). Address1 stays the whole
-- address line.
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN AccreditationNo TEXT;
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN Beds TEXT;
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN Category TEXT;
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN Street TEXT;
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN AddressLine2 TEXT;
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN Municipality TEXT;
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN Province TEXT;
ALTER TABLE Patient_Data.tbHospitalInfo ADD COLUMN ZipCode TEXT;
