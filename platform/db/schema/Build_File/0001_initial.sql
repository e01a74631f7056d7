-- The hospital's master files: doctors, revenue centres, sections, other
-- revenue items, laboratory exams and the build-file settings.

-- Build-file settings (one row expected); isAllowUserVerification switches
-- supervisor approval of guarded operations on.
CREATE TABLE Build_File.tbcoBuildFileSetting (
    isAllowUserVerification BIT
);

-- Doctors with their accreditation. The validity dates are kept as the
-- workstation typed them (m/d/y text); empty, 'NULL' or a blank mask mean
-- none.
CREATE TABLE Build_File.tbcoDoctor (
    DoctorID TEXT NOT NULL PRIMARY KEY,
    PhilHealthNum TEXT,
    PHICValidFrom TEXT,
    PHICExpireDate TEXT,
    PHICClaimGroup TEXT,
    PMCC TEXT,
    taxwithheld DECIMAL,
    vat INT
);

-- Revenue centres and the location they belong to.
CREATE TABLE Build_File.tbcoRevenueCode (
    RevenueID TEXT,
    LocationID TEXT,
    ItemName TEXT,
    LGRP TEXT
);
CREATE INDEX ix_tbcoRevenueCode_RevenueID ON Build_File.tbcoRevenueCode (RevenueID);
CREATE INDEX ix_tbcoRevenueCode_LocationID ON Build_File.tbcoRevenueCode (LocationID);

-- Sections of each revenue centre ('OR' lists the operating rooms).
CREATE TABLE Build_File.tbCoSection (
    SectionID TEXT,
    RevenueID TEXT,
    SectionName TEXT
);

-- Other revenue items and their compensable classification.
CREATE TABLE Build_File.tbcoOtherRevenue (
    OtherRevenueID TEXT NOT NULL PRIMARY KEY,
    OtherSectionID TEXT,
    SectionID TEXT,
    NM_Compensable TEXT
);

-- Laboratory exams; Kelmundo '2' marks a blood bag.
CREATE TABLE Build_File.tbCoLabExam (
    LabExamID TEXT,
    Kelmundo TEXT
);
CREATE INDEX ix_tbCoLabExam_LabExamID ON Build_File.tbCoLabExam (LabExamID);
