-- The name of each membership type, one row per code: the code as text
-- without blanks, as the claims' MemberType is compared, and one name where
-- the table holds a code more than once (it has no unique key, and sites
-- have repeated a code). Reports and lists join this, never tbmedtype
-- itself, so a repeated code never lists a claim twice.
-- On SQLite a view names the tables of its own file without the database,
-- so that the file reads under any name it is opened with.
CREATE VIEW Medicare.vwMemberTypeName AS
SELECT TRIM(CAST(code AS TEXT)) AS Code, MIN(NULLIF(TRIM(Name), '')) AS Name
--@sqlite
FROM tbmedtype
--@postgresql
FROM Medicare.tbmedtype
--@end
WHERE code IS NOT NULL
GROUP BY TRIM(CAST(code AS TEXT));
