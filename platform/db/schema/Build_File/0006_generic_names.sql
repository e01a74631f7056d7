-- The generic name of a medicine of the drug list, shown by the
-- compensable-medicine viewer.
ALTER TABLE Build_File.tbcoChargeItem ADD COLUMN GenericName TEXT;
