-- The quality objective of a claim: when each step was done and by whom
-- (1 Claim Form 1 saved, 2 computation saved, 3 Claim Form 2 entered),
-- and the member number the claim was entered with.
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN MemberNumber TEXT;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step1Date DATETIME;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step1UserName TEXT;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step1UserID TEXT;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step2Date DATETIME;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step2UserName TEXT;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step2UserID TEXT;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step3Date DATETIME;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step3UserName TEXT;
ALTER TABLE Medicare.tbQualityObjective ADD COLUMN Step3UserID TEXT;
