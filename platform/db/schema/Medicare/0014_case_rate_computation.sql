-- The case-rate computation windows.
--
-- A credit memo of a computation: its number, the insurer amounts it took
-- back from each charge category, and the user who issued it.
ALTER TABLE Medicare.tbMedCM ADD COLUMN CMNumber TEXT;
ALTER TABLE Medicare.tbMedCM ADD COLUMN RoomBoard MONEY;
ALTER TABLE Medicare.tbMedCM ADD COLUMN Drugs MONEY;
ALTER TABLE Medicare.tbMedCM ADD COLUMN Others MONEY;
ALTER TABLE Medicare.tbMedCM ADD COLUMN ORFee MONEY;
ALTER TABLE Medicare.tbMedCM ADD COLUMN UserID TEXT;

-- The computation on screen, one row per claim and user, for its tentative
-- print: the hospital's actual charges, the insurer's and the patient's
-- shares by category, the case type and the relative value shown.
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN HospNum TEXT;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN UserID TEXT;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN RoomActual MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN DrugsActual MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN OthersActual MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN ORActual MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN RoomMedicare MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN DrugsMedicare MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN OthersMedicare MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN ORMedicare MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN RoomPatient MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN DrugsPatient MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN OthersPatient MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN ORPatient MONEY;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN CaseType TEXT;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN RVS TEXT;
ALTER TABLE Medicare.Medic_DumpActual ADD COLUMN RUV DECIMAL;
CREATE INDEX ix_Medic_DumpActual_User ON Medicare.Medic_DumpActual (IDNum, UserID);
