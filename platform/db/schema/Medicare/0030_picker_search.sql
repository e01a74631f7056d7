-- Members and employers are picked by the letters their number or name
-- begins with, in any letter case: an index of each one's case-folded form
-- serves the pickers (their searches bound that form by the typed text as
-- well as matching it), a member's number also without its dashes.
--@sqlite
CREATE INDEX ix_tbMedMember_NumberSearch ON Medicare.tbMedMember (MemberNumber COLLATE NOCASE);
CREATE INDEX ix_tbMedMember_DigitsSearch ON Medicare.tbMedMember (REPLACE(MemberNumber, '-', '') COLLATE NOCASE);
CREATE INDEX ix_tbMedMember_LastNameSearch ON Medicare.tbMedMember (LastName COLLATE NOCASE);
CREATE INDEX ix_tbMedMember_FirstNameSearch ON Medicare.tbMedMember (FirstName COLLATE NOCASE);
CREATE INDEX ix_tbMedEmployer_NumberSearch ON Medicare.tbMedEmployer (EmployerNum COLLATE NOCASE);
CREATE INDEX ix_tbMedEmployer_NameSearch ON Medicare.tbMedEmployer (EmployerName COLLATE NOCASE);
--@postgresql
CREATE INDEX ix_tbMedMember_NumberSearch ON Medicare.tbMedMember ((lower(MemberNumber) COLLATE "C"));
CREATE INDEX ix_tbMedMember_DigitsSearch ON Medicare.tbMedMember ((lower(REPLACE(MemberNumber, '-', '')) COLLATE "C"));
CREATE INDEX ix_tbMedMember_LastNameSearch ON Medicare.tbMedMember ((lower(LastName) COLLATE "C"));
CREATE INDEX ix_tbMedMember_FirstNameSearch ON Medicare.tbMedMember ((lower(FirstName) COLLATE "C"));
CREATE INDEX ix_tbMedEmployer_NumberSearch ON Medicare.tbMedEmployer ((lower(EmployerNum) COLLATE "C"));
CREATE INDEX ix_tbMedEmployer_NameSearch ON Medicare.tbMedEmployer ((lower(EmployerName) COLLATE "C"));
--@end
