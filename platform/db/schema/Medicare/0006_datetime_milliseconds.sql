-- Date-times on the server keep milliseconds, as the embedded files do: a
-- date range's end (23:59:59.99) stored in a column of whole seconds rounded
-- up to the next day. Databases made before then get their columns widened;
-- new ones are made so. One pass over every hospital database's schema.
--@postgresql
DO $$
DECLARE c record;
BEGIN
    FOR c IN SELECT table_schema, table_name, column_name FROM information_schema.columns
             WHERE table_schema IN ('medicare', 'billing', 'patient_data', 'password', 'build_file', 'station', 'inventory')
               AND data_type = 'timestamp without time zone' AND datetime_precision = 0
               AND (table_schema, table_name) IN (SELECT table_schema, table_name FROM information_schema.tables
                                                  WHERE table_type = 'BASE TABLE')
    LOOP
        EXECUTE format('ALTER TABLE %I.%I ALTER COLUMN %I TYPE timestamp(3)', c.table_schema, c.table_name, c.column_name);
    END LOOP;
END $$;
--@end
