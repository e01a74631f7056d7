-- A member is deleted only when no claim names him, however a record keeps
-- his number: with or without its dashes, padded, or with blanks inside it,
-- which the member box's keys drop from a number typed or pasted. The
-- deletion looks up each column that can name a member by the number
-- without its dashes and blanks, through an index of that form, in place of
-- the one of the number trimmed.
CREATE INDEX ix_tbMedPatient_MemberMatch ON Medicare.tbMedPatient (REPLACE(REPLACE(MemberNumber, '-', ''), ' ', ''));
CREATE INDEX ix_tbMedForm1_MemberMatch ON Medicare.tbMedForm1 (REPLACE(REPLACE(MemberNumber, '-', ''), ' ', ''));
CREATE INDEX ix_tbMedRelationship_MemberMatch ON Medicare.tbMedRelationship (REPLACE(REPLACE(MemberNumber, '-', ''), ' ', ''));
CREATE INDEX ix_tbQualityObjective_MemberMatch ON Medicare.tbQualityObjective (REPLACE(REPLACE(MemberNumber, '-', ''), ' ', ''));
DROP INDEX IF EXISTS Medicare.ix_tbMedPatient_MemberKey;
DROP INDEX IF EXISTS Medicare.ix_tbMedForm1_MemberKey;
DROP INDEX IF EXISTS Medicare.ix_tbMedRelationship_MemberKey;
DROP INDEX IF EXISTS Medicare.ix_tbQualityObjective_MemberKey;
