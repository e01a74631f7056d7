-- A member is deleted only when no stay names him: the deletion looks up
-- the member number of the admissions and visits without its dashes,
-- through an index of that form.
CREATE INDEX ix_tbPatient_MemberDigits ON Patient_Data.tbPatient (REPLACE(Used_PHICMemberNumber, '-', ''));
CREATE INDEX ix_tbOutPatient_MemberDigits ON Patient_Data.tbOutPatient (REPLACE(Used_PHICMemberNumber, '-', ''));
