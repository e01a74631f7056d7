-- The hospital's chargeable items, by the build-file list that keeps them
-- ('CTScan', 'Drugs', 'HeartStation', 'Laboratory', 'NuclearMed',
-- 'PhysicalTherapy', 'Respiratory', 'Xray', 'Ultrasound', 'Others',
-- 'RevenueCenters'), with their classification for the insurer's benefit:
-- Classification 'M' Medicare or 'N' Non-Medicare (NULL not classified yet),
-- MedType '1' room and board, '2' drugs, '3' others, '4' operating room, and
-- Category 'A' x-ray and laboratory, 'B' supplies, 'C' miscellaneous, 'D'.
-- isSupply marks the drug list's supplies; other-revenue items are described
-- further in tbcoOtherRevenue (their section, 'OR' for the operating room).
CREATE TABLE Build_File.tbcoChargeItem (
    ListName TEXT NOT NULL,
    ItemID TEXT NOT NULL,
    Description TEXT,
    Classification TEXT,
    MedType TEXT,
    Category TEXT,
    isSupply BIT DEFAULT 0,
    PRIMARY KEY (ListName, ItemID)
);
CREATE INDEX ix_tbcoChargeItem_Description ON Build_File.tbcoChargeItem (ListName, Description);
