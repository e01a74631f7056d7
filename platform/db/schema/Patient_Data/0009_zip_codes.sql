-- The zip codes of the places the hospital's patients and members live in,
-- with their town and province: the zip code look-ups and lists of the
-- patient and member addresses read them.
CREATE TABLE Patient_Data.tbZipCode (
    ZipCode TEXT NOT NULL PRIMARY KEY,
    Town TEXT,
    Province TEXT
);
CREATE INDEX ix_tbZipCode_Province ON Patient_Data.tbZipCode (Province, Town);
