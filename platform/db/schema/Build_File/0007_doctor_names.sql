-- Each doctor's name as the reports print it: "LAST, FIRST MIDDLE", the
-- parts that are blank left out, and the code alone for a doctor whose
-- name is blank. Where two doctors carry the same name the code follows it
-- in brackets, so that a report grouped by doctor keeps them apart and
-- says which is which.
CREATE VIEW Build_File.vwDoctorName AS
SELECT n.DoctorID,
       CASE WHEN n.Name = '' THEN n.DoctorID
            WHEN (SELECT COUNT(*) FROM Build_File.tbcoDoctor o
                  WHERE TRIM(COALESCE(o.LastName, '')) = n.LastName
                    AND TRIM(COALESCE(o.FirstName, '')) = n.FirstName
                    AND TRIM(COALESCE(o.MiddleName, '')) = n.MiddleName) > 1
            THEN n.Name || ' (' || n.DoctorID || ')'
            ELSE n.Name END AS DoctorName
FROM (SELECT g.DoctorID, g.LastName, g.FirstName, g.MiddleName,
             CASE WHEN g.LastName = '' THEN g.Given
                  WHEN g.Given = '' THEN g.LastName
                  ELSE g.LastName || ', ' || g.Given END AS Name
      FROM (SELECT DoctorID,
                   TRIM(COALESCE(LastName, '')) AS LastName,
                   TRIM(COALESCE(FirstName, '')) AS FirstName,
                   TRIM(COALESCE(MiddleName, '')) AS MiddleName,
                   TRIM(TRIM(COALESCE(FirstName, '')) || ' ' || TRIM(COALESCE(MiddleName, ''))) AS Given
            FROM Build_File.tbcoDoctor) g) n;
