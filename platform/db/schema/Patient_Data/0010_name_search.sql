-- Patients are searched by the letters their last name begins with, in any
-- letter case: an index of the name's case-folded form serves the search
-- (the searches bound that form by the typed text as well as matching it).
--@sqlite
CREATE INDEX ix_tbMaster_LastNameSearch ON Patient_Data.tbMaster (LastName COLLATE NOCASE);
--@postgresql
CREATE INDEX ix_tbMaster_LastNameSearch ON Patient_Data.tbMaster ((lower(LastName) COLLATE "C"));
--@end
