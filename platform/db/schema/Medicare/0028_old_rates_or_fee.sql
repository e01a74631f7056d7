-- The old schedule's O.R. fee of each membership type and case type, beside
-- its room and board, drugs and others.
ALTER TABLE Medicare.tbMedRates ADD COLUMN ORFee MONEY;
