-- A member or an employer is deleted only when no claim names it, however
-- a record pads the number with blanks (older records do, and the program
-- reads them trimmed): the deletion looks up each column that can name one
-- by the number without its dashes and blanks around it, through an index
-- of that form, in place of the one without dashes alone.
CREATE INDEX ix_tbMedPatient_MemberKey ON Medicare.tbMedPatient (TRIM(REPLACE(MemberNumber, '-', '')));
CREATE INDEX ix_tbMedForm1_MemberKey ON Medicare.tbMedForm1 (TRIM(REPLACE(MemberNumber, '-', '')));
CREATE INDEX ix_tbMedForm1_EmployerKey ON Medicare.tbMedForm1 (TRIM(REPLACE(employernum, '-', '')));
CREATE INDEX ix_tbMedRelationship_MemberKey ON Medicare.tbMedRelationship (TRIM(REPLACE(MemberNumber, '-', '')));
CREATE INDEX ix_tbQualityObjective_MemberKey ON Medicare.tbQualityObjective (TRIM(REPLACE(MemberNumber, '-', '')));
CREATE INDEX ix_tbMedMember_EmployerKey ON Medicare.tbMedMember (TRIM(REPLACE(EmployerNum, '-', '')));
DROP INDEX IF EXISTS Medicare.ix_tbMedPatient_MemberDigits;
DROP INDEX IF EXISTS Medicare.ix_tbMedForm1_MemberDigits;
DROP INDEX IF EXISTS Medicare.ix_tbMedForm1_EmployerDigits;
DROP INDEX IF EXISTS Medicare.ix_tbMedRelationship_MemberDigits;
DROP INDEX IF EXISTS Medicare.ix_tbQualityObjective_MemberDigits;
DROP INDEX IF EXISTS Medicare.ix_tbMedMember_EmployerDigits;
