-- The patient's sex ('M' or 'F'; the main window's lists filter on it) and
-- address (house and street, barangay, zip code, province).
ALTER TABLE Patient_Data.tbMaster ADD COLUMN Sex TEXT;
ALTER TABLE Patient_Data.tbMaster ADD COLUMN HouseStreet TEXT;
ALTER TABLE Patient_Data.tbMaster ADD COLUMN Barangay TEXT;
ALTER TABLE Patient_Data.tbMaster ADD COLUMN ZipCode TEXT;
ALTER TABLE Patient_Data.tbMaster ADD COLUMN Province TEXT;
