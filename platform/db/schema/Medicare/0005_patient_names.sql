-- Patients' names by hospital number, as one report viewer looks them up by
-- the table's bare name (the connection's default database, Medicare). The
-- hospital's other systems keep it; the full patient master is
-- Patient_Data.tbMaster.
CREATE TABLE Medicare.tbMaster (
    HospNum TEXT NOT NULL PRIMARY KEY,
    LastName TEXT,
    FirstName TEXT,
    Middlename TEXT
);
