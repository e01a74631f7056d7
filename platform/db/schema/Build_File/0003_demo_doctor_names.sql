-- Doctors' names, for the doctor lists, the claim forms and the reports.
ALTER TABLE Build_File.tbcoDoctor ADD COLUMN LastName TEXT;
ALTER TABLE Build_File.tbcoDoctor ADD COLUMN FirstName TEXT;
ALTER TABLE Build_File.tbcoDoctor ADD COLUMN MiddleName TEXT;
