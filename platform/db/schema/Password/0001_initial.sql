-- The hospital's user accounts. Access codes are stored scrambled, never in
-- clear.

-- Accounts with the access code and the right codes checked by supervisor
-- approval.
CREATE TABLE Password.tbpasswordmain (
    EmployeeId TEXT,
    LastName TEXT,
    departmentid TEXT,
    Password TEXT,
    Right_Code1 TEXT,
    Right_Code2 TEXT
);
CREATE INDEX ix_tbpasswordmain_EmployeeId ON Password.tbpasswordmain (EmployeeId);

-- Employees' initials and departments.
CREATE TABLE Password.tbPasswordMaster (
    EmployeeID TEXT,
    DepartmentID TEXT,
    Initial TEXT
);
CREATE INDEX ix_tbPasswordMaster_EmployeeID ON Password.tbPasswordMaster (EmployeeID);
