-- Follow-up's search of the claims with a Claim Form 1 finds them by the
-- letters their claim number, member number or patient's last name begins
-- with: an index of each one's case-folded form serves it (the search bounds
-- that form by the typed text as well as matching it).
--@sqlite
CREATE INDEX ix_tbMedForm1_IDNumSearch ON Medicare.tbMedForm1 (IDNum COLLATE NOCASE);
CREATE INDEX ix_tbMedForm1_MemberSearch ON Medicare.tbMedForm1 (MemberNumber COLLATE NOCASE);
CREATE INDEX ix_tbMedPatient_LastNameSearch ON Medicare.tbMedPatient (LastName COLLATE NOCASE);
--@postgresql
CREATE INDEX ix_tbMedForm1_IDNumSearch ON Medicare.tbMedForm1 ((lower(IDNum) COLLATE "C"));
CREATE INDEX ix_tbMedForm1_MemberSearch ON Medicare.tbMedForm1 ((lower(MemberNumber) COLLATE "C"));
CREATE INDEX ix_tbMedPatient_LastNameSearch ON Medicare.tbMedPatient ((lower(LastName) COLLATE "C"));
--@end
