-- The row of its section that a stored statistics report row came from, so
-- that the report reads back and prints in the order it was saved; and one
-- row per period, section and row, so that two workstations saving one
-- period at once cannot both write their rows.
ALTER TABLE Medicare.tbMedStatisticsReport ADD COLUMN RowNum INT;
CREATE UNIQUE INDEX ux_tbMedStatisticsReport_Row ON Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, RowNum);
