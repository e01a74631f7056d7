-- Users are picked by the letters their last name begins with, in any
-- letter case: an index of the name's case-folded form serves the search.
--@sqlite
CREATE INDEX ix_tbpasswordmain_LastNameSearch ON Password.tbpasswordmain (LastName COLLATE NOCASE);
--@postgresql
CREATE INDEX ix_tbpasswordmain_LastNameSearch ON Password.tbpasswordmain ((lower(LastName) COLLATE "C"));
--@end
