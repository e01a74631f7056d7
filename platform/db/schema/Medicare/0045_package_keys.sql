-- A package is read by its ID blanks aside (older and imported rows hold
-- some with a blank around it): the package that a claim or a code names
-- is found through an index of the trimmed ID.
CREATE INDEX ix_tbMedPackage_Key ON Medicare.tbMedPackage (TRIM(PackageID));
