-- Each doctor's name as the reports print it: "LAST, FIRST MIDDLE", the
-- parts that are blank left out, and the code alone for a doctor whose
-- name is blank. Where two doctors' names print alike the code follows the
-- name in brackets, so that a report grouped by doctor keeps them apart
-- and says which is which.
-- On SQLite a view names the tables of its own file without the database,
-- so that the file reads under any name it is opened with.
CREATE VIEW Build_File.vwDoctorName AS
SELECT DoctorID,
       CASE WHEN Name = '' THEN DoctorID
            WHEN COUNT(*) OVER (PARTITION BY Name) > 1 THEN Name || ' (' || DoctorID || ')'
            ELSE Name END AS DoctorName
FROM (SELECT DoctorID,
             CASE WHEN LastName = '' THEN Given
                  WHEN Given = '' THEN LastName
                  ELSE LastName || ', ' || Given END AS Name
      FROM (SELECT DoctorID,
                   TRIM(COALESCE(LastName, '')) AS LastName,
                   TRIM(TRIM(COALESCE(FirstName, '')) || ' ' || TRIM(COALESCE(MiddleName, ''))) AS Given
--@sqlite
            FROM tbcoDoctor
--@postgresql
            FROM Build_File.tbcoDoctor
--@end
            ) g) n;
