-- The account holder's given names, for the logged-in user's full name on
-- reports and in the program.
ALTER TABLE Password.tbpasswordmain ADD COLUMN FirstName TEXT;
ALTER TABLE Password.tbpasswordmain ADD COLUMN MiddleName TEXT;
