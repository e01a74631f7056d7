-- The relative value scale as a tree: its sections (a section hangs under
-- the root "_0" or under another section; section keys begin with "_") and
-- the section and description of each code.
CREATE TABLE Medicare.tbMedRVSSection (
    Node_Key TEXT NOT NULL PRIMARY KEY,
    Parent_Key TEXT NOT NULL,
    Description TEXT,
    SortOrder INT
);
ALTER TABLE Medicare.tbMedRVS ADD COLUMN Parent_Key TEXT;
ALTER TABLE Medicare.tbMedRVS ADD COLUMN Description TEXT;
CREATE INDEX ix_tbMedRVS_Parent_Key ON Medicare.tbMedRVS (Parent_Key);

-- The order number of a claim's doctor (1 to 12), which names the doctor's
-- category and rank (DocType) as the clerk last arranged them.
ALTER TABLE Medicare.tbMedDoctors ADD COLUMN DocOrder INT;
CREATE INDEX ix_tbMedicOutDischarges_Doctor ON Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum);
