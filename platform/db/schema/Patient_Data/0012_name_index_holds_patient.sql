-- A name's patients are looked up for their numbers (to reach their stays
-- and claims): the name index holds the number, so that lookup reads no
-- patient row. The server reads an index of an expression alone only when
-- the index holds the column the expression is made of as well.
--@sqlite
DROP INDEX Patient_Data.ix_tbMaster_LastNameSearch;
CREATE INDEX ix_tbMaster_LastNameSearch ON Patient_Data.tbMaster (LastName COLLATE NOCASE, hospnum);
--@postgresql
DROP INDEX Patient_Data.ix_tbMaster_LastNameSearch;
CREATE INDEX ix_tbMaster_LastNameSearch ON Patient_Data.tbMaster ((lower(LastName) COLLATE "C")) INCLUDE (LastName, hospnum);
--@end
