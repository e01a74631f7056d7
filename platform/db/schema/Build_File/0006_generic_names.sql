-- The generic name of a medicine of the drug list, shown by the
-- compensable-medicine viewer.
ALTER TABLE Build_File.tbcoChargeItem ADD COLUMN GenericName TEXT;

-- The claims' items are described by their code, whichever list keeps them.
CREATE INDEX ix_tbcoChargeItem_ItemID ON Build_File.tbcoChargeItem (ItemID);
