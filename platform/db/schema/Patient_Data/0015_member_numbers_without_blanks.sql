-- A member is deleted only when no stay names him, however the stay keeps
-- his number (blanks inside it included, which the member box's keys drop):
-- the deletion looks up the member number of the admissions and visits
-- without its dashes and blanks, through an index of that form.
CREATE INDEX ix_tbPatient_MemberMatch ON Patient_Data.tbPatient (REPLACE(REPLACE(Used_PHICMemberNumber, '-', ''), ' ', ''));
CREATE INDEX ix_tbOutPatient_MemberMatch ON Patient_Data.tbOutPatient (REPLACE(REPLACE(Used_PHICMemberNumber, '-', ''), ' ', ''));
DROP INDEX IF EXISTS Patient_Data.ix_tbPatient_MemberKey;
DROP INDEX IF EXISTS Patient_Data.ix_tbOutPatient_MemberKey;
