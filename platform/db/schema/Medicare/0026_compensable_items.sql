-- The compensable items of a claim, each with a number of its own, so that
-- the distribution of the insurer's amount writes each listed item's share
-- into that item's row, also when two items share code and revenue centre.
CREATE TABLE Medicare.Medic_CompensableItems (
    ItemNum IDENTITY,
    IDNum TEXT,
    Code TEXT,
    RevenueID TEXT,
    Position TEXT,
    isCompensable BIT,
    isDistribute BIT,
    PHICAmount MONEY
);
INSERT INTO Medicare.Medic_CompensableItems (IDNum, Code, RevenueID, Position, isCompensable, isDistribute, PHICAmount)
SELECT IDNum, Code, RevenueID, Position, isCompensable, isDistribute, PHICAmount FROM Medicare.Medic_Compensable;
DROP TABLE Medicare.Medic_Compensable;
ALTER TABLE Medicare.Medic_CompensableItems RENAME TO Medic_Compensable;
CREATE INDEX ix_Medic_Compensable_IDNum ON Medicare.Medic_Compensable (IDNum);
