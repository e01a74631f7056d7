-- The operating room's record of each operation: the day it was done and
-- the room (a section of revenue centre 'OR', Build_File.tbCoSection), which
-- the monthly operating room report lists.
ALTER TABLE Station.tbORMasterFile ADD COLUMN OperationDate DATETIME;
ALTER TABLE Station.tbORMasterFile ADD COLUMN SectionID TEXT;
CREATE INDEX ix_tbORMasterFile_OperationDate ON Station.tbORMasterFile (OperationDate, SectionID);
