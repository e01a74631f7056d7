-- The doctors of a computation as its window shows them, per user, kept
-- beside Medic_DumpActual for the tentative print of Parts 3 and 4 before
-- the computation is saved: in the grid's order, each with the fee and the
-- insurer's share shown.
CREATE TABLE Medicare.Medic_DumpActualDoctor (
    IDNum TEXT,
    UserID TEXT,
    OrderNum INT,
    DocCode TEXT,
    DocType TEXT,
    actualPF MONEY,
    MedicarePF MONEY
);
CREATE INDEX ix_Medic_DumpActualDoctor_User ON Medicare.Medic_DumpActualDoctor (IDNum, UserID);
