-- The companies that carry patients' accounts, by account number.
CREATE TABLE Patient_Data.tbCompany (
    AccountNum TEXT NOT NULL PRIMARY KEY,
    Company TEXT
);
