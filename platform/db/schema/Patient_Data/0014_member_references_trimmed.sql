-- A member is deleted only when no stay names him, however the stay pads
-- the number with blanks: the deletion looks up the member number of the
-- admissions and visits without its dashes and blanks around it, through
-- an index of that form, in place of the one without dashes alone.
CREATE INDEX ix_tbPatient_MemberKey ON Patient_Data.tbPatient (TRIM(REPLACE(Used_PHICMemberNumber, '-', '')));
CREATE INDEX ix_tbOutPatient_MemberKey ON Patient_Data.tbOutPatient (TRIM(REPLACE(Used_PHICMemberNumber, '-', '')));
DROP INDEX IF EXISTS Patient_Data.ix_tbPatient_MemberDigits;
DROP INDEX IF EXISTS Patient_Data.ix_tbOutPatient_MemberDigits;
