-- Members' and employers' details as Claim Form 1 shows them: names, birth
-- date, sex and address of the member, the member's membership type (its
-- position in the membership type list) and employer; the employer's name
-- and address.
ALTER TABLE Medicare.tbMedMember ADD COLUMN MemberType TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN LastName TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN FirstName TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN MiddleName TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN BirthDate DATETIME;
ALTER TABLE Medicare.tbMedMember ADD COLUMN MemberSex TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN HouseStreet TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN Barangay TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN ZipCode TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN Province TEXT;
ALTER TABLE Medicare.tbMedMember ADD COLUMN EmployerNum TEXT;
CREATE INDEX ix_tbMedMember_LastName ON Medicare.tbMedMember (LastName, FirstName);

ALTER TABLE Medicare.tbMedEmployer ADD COLUMN EmployerName TEXT;
ALTER TABLE Medicare.tbMedEmployer ADD COLUMN EmployerAddress TEXT;
