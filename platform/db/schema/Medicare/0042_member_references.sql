-- A member or an employer is deleted only when no claim names it: the
-- deletion looks up each column that can name one by the number without
-- its dashes, through an index of that form.
CREATE INDEX ix_tbMedPatient_MemberDigits ON Medicare.tbMedPatient (REPLACE(MemberNumber, '-', ''));
CREATE INDEX ix_tbMedForm1_MemberDigits ON Medicare.tbMedForm1 (REPLACE(MemberNumber, '-', ''));
CREATE INDEX ix_tbMedForm1_EmployerDigits ON Medicare.tbMedForm1 (REPLACE(employernum, '-', ''));
CREATE INDEX ix_tbMedRelationship_MemberDigits ON Medicare.tbMedRelationship (REPLACE(MemberNumber, '-', ''));
CREATE INDEX ix_tbQualityObjective_MemberDigits ON Medicare.tbQualityObjective (REPLACE(MemberNumber, '-', ''));
CREATE INDEX ix_tbMedMember_EmployerDigits ON Medicare.tbMedMember (REPLACE(EmployerNum, '-', ''));
