-- A doctor's tax identification number, which the claim forms print beside
-- the accreditation number.
ALTER TABLE Build_File.tbcoDoctor ADD COLUMN TIN TEXT;
