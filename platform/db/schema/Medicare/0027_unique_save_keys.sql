-- Every table a save writes by its key holds one row per key. The saves
-- write such a row in one statement that updates the row another
-- workstation added meanwhile (the data layer's update-or-insert), which
-- needs the key's unique index. A database already holding a key twice is
-- not upgraded: the program names the table and the key, and deletes
-- nothing.
CREATE UNIQUE INDEX ux_tbMedDiagnosis_Key ON Medicare.tbMedDiagnosis (IDNum, DiagID);
CREATE UNIQUE INDEX ux_tbMedClaim_IDNum ON Medicare.tbMedClaim (IDNum);
CREATE UNIQUE INDEX ux_tbMedRelationship_IDNum ON Medicare.tbMedRelationship (IDNum);
CREATE UNIQUE INDEX ux_tbMedActual_Package_IDNum ON Medicare.tbMedActual_Package (IDNum);
CREATE UNIQUE INDEX ux_tbMedConfinementInfo_IDNum ON Medicare.tbMedConfinementInfo (IDNum);
CREATE UNIQUE INDEX ux_tbQualityObjective_IDNum ON Medicare.tbQualityObjective (IDNum);
CREATE UNIQUE INDEX ux_tbMedicOutDischarges_Key ON Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum);

-- The plain indexes these replace.
DROP INDEX IF EXISTS Medicare.ix_tbMedDiagnosis_IDNum;
DROP INDEX IF EXISTS Medicare.ix_tbMedClaim_IDNum;
DROP INDEX IF EXISTS Medicare.ix_tbMedRelationship_IDNum;
DROP INDEX IF EXISTS Medicare.ix_tbMedActual_Package_IDNum;
DROP INDEX IF EXISTS Medicare.ix_tbMedConfinementInfo_IDNum;
DROP INDEX IF EXISTS Medicare.ix_tbQualityObjective_IDNum;
DROP INDEX IF EXISTS Medicare.ix_tbMedicOutDischarges_IDNum;
