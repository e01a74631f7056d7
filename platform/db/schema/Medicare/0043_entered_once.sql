-- The rows a clerk adds are held once by their key, so that two
-- workstations adding the same one at the same moment end with one row:
-- the later save is refused in words and writes nothing. Rows already
-- repeating a key are settled first, each table by its own rule; a key the
-- rule leaves repeated stops the upgrade, naming it, and nothing is deleted.

-- An employee's right, one row per menu identifier. Rows stored twice are
-- kept as one, with the status the rights loader gave them, by the rule the
-- program keeps (ux_tbMedUserSetting_Key's rule); a status dropped so is
-- written to the activity log.
CREATE UNIQUE INDEX ux_tbMedUserSetting_Key ON Medicare.tbMedUserSetting (EmployeeID, MenuID);
DROP INDEX IF EXISTS Medicare.ix_tbMedUserSetting_EmployeeID;

-- A claim's row of the quality objective of a month. Each generation
-- rebuilds the rows of its months: a row stored twice is kept once, the
-- first stored.
DELETE FROM Medicare.tbmedQO WHERE ROWID IN (
    SELECT RowKey FROM (
        SELECT ROWID AS RowKey, ROW_NUMBER() OVER (PARTITION BY IDNum, QOMonth ORDER BY ROWID) AS Nth
        FROM Medicare.tbmedQO WHERE IDNum IS NOT NULL AND QOMonth IS NOT NULL) d
    WHERE Nth > 1);
CREATE UNIQUE INDEX ux_tbmedQO_Key ON Medicare.tbmedQO (IDNum, QOMonth);
DROP INDEX IF EXISTS Medicare.ix_tbmedQO_IDNum;

-- An ICD code and an RVS code are listed once in a package (the insurer's
-- schedules may list one code under several packages; the desk's Add puts
-- a new code in one, in the code table's turn). Copies alike in every
-- column are kept once; a code listed twice in one package otherwise (two
-- descriptions) stops the upgrade: which to keep is the hospital's choice.
DELETE FROM Medicare.tbMed_MedicalCaseRates WHERE ROWID IN (
    SELECT RowKey FROM (
        SELECT ROWID AS RowKey,
               ROW_NUMBER() OVER (PARTITION BY ICDCode, Description, PackageID, CaseType ORDER BY ROWID) AS Nth
        FROM Medicare.tbMed_MedicalCaseRates) d
    WHERE Nth > 1);
DELETE FROM Medicare.tbMed_Procedures WHERE ROWID IN (
    SELECT RowKey FROM (
        SELECT ROWID AS RowKey, ROW_NUMBER() OVER (PARTITION BY RVSCode, Description, PackageID ORDER BY ROWID) AS Nth
        FROM Medicare.tbMed_Procedures) d
    WHERE Nth > 1);
CREATE UNIQUE INDEX ux_tbMed_MedicalCaseRates_Key ON Medicare.tbMed_MedicalCaseRates (ICDCode, PackageID);
DROP INDEX IF EXISTS Medicare.ix_tbMed_MedicalCaseRates_ICDCode;
CREATE UNIQUE INDEX ux_tbMed_Procedures_Key ON Medicare.tbMed_Procedures (RVSCode, PackageID);
DROP INDEX IF EXISTS Medicare.ix_tbMed_Procedures_RVSCode;

-- A member's confinement in another hospital, by its order in his list.
-- Copies alike in every column are kept once; other rows sharing an order
-- each take the member's next order after his last, the first stored
-- keeping it: the list shows every confinement it showed, none lost.
DELETE FROM Medicare.tbPHICOtherHospital WHERE ROWID IN (
    SELECT RowKey FROM (
        SELECT ROWID AS RowKey,
               ROW_NUMBER() OVER (PARTITION BY MemberNumber, OrderNum, ConfinementPeriod, HospitalName, RoomAndBoard,
                                  Drugs, Others, ORFee, PhysicianFee, SurgeonFee, AnesFee ORDER BY ROWID) AS Nth
        FROM Medicare.tbPHICOtherHospital) d
    WHERE Nth > 1);
UPDATE Medicare.tbPHICOtherHospital SET OrderNum = x.NewOrder FROM (
    SELECT RowKey, LastOrder + ROW_NUMBER() OVER (PARTITION BY MemberNumber ORDER BY OrderNum, RowKey) AS NewOrder
    FROM (SELECT ROWID AS RowKey, MemberNumber, OrderNum,
                 ROW_NUMBER() OVER (PARTITION BY MemberNumber, OrderNum ORDER BY ROWID) AS Nth,
                 MAX(OrderNum) OVER (PARTITION BY MemberNumber) AS LastOrder
          FROM Medicare.tbPHICOtherHospital WHERE MemberNumber IS NOT NULL AND OrderNum IS NOT NULL) c
    WHERE Nth > 1) x
WHERE tbPHICOtherHospital.ROWID = x.RowKey;
CREATE UNIQUE INDEX ux_tbPHICOtherHospital_Key ON Medicare.tbPHICOtherHospital (MemberNumber, OrderNum);
DROP INDEX IF EXISTS Medicare.ix_tbPHICOtherHospital_MemberNumber;

-- A signatory, by name and official capacity, as the list shows him. Rows
-- of one name and capacity are kept as one: the active one, else the one of
-- the lowest code. A code is read when a form prints and kept nowhere else.
DELETE FROM Medicare.tbMedSignatory WHERE SignatoryID IN (
    SELECT SignatoryID FROM (
        SELECT SignatoryID, ROW_NUMBER() OVER (PARTITION BY SignatoryName, OfficialCapacity
                                               ORDER BY COALESCE(isActive, 0) DESC, SignatoryID) AS Nth
        FROM Medicare.tbMedSignatory WHERE SignatoryName IS NOT NULL AND OfficialCapacity IS NOT NULL) d
    WHERE Nth > 1);
CREATE UNIQUE INDEX ux_tbMedSignatory_Name ON Medicare.tbMedSignatory (SignatoryName, OfficialCapacity);
