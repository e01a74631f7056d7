-- The hospital officers who sign forms and reports, with their title. One
-- of them at most is active: the signatory the hospital currently prints.
CREATE TABLE Medicare.tbMedSignatory (
    SignatoryID IDENTITY,
    SignatoryName TEXT,
    OfficialCapacity TEXT,
    isActive BIT DEFAULT 0
);
