-- The claims that name their patient themselves (no patient's number in
-- the header, as a direct filing entered at the desk) are listed and found
-- by the header's names: an index of those claims' names alone serves the
-- lists' search, which states the index's condition as written here.
--@sqlite
CREATE INDEX ix_tbMedPatient_OwnPatient ON Medicare.tbMedPatient (LastName COLLATE NOCASE)
    WHERE COALESCE(HospNum, '') = '';
--@postgresql
CREATE INDEX ix_tbMedPatient_OwnPatient ON Medicare.tbMedPatient ((lower(LastName) COLLATE "C"))
    WHERE COALESCE(HospNum, '') = '';
--@end
