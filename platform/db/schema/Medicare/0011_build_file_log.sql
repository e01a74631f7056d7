-- Changes of the charge items' classification: the item, the section code
-- the classification window gives it, the list it was changed in ('CT',
-- 'INV', 'HS', 'LB', 'NU', 'PT', 'PA', 'XR', 'US', 'OT' other revenue, 'RC'
-- revenue centres, 'OR' operating room; supplies are kept with drugs as
-- 'INV'), who changed it, the remark and when.
CREATE TABLE Medicare.tbMedBuildFileLogs (
    ItemID TEXT,
    SectionCode TEXT,
    ListCode TEXT,
    UserID TEXT,
    Remarks TEXT,
    TransDate DATETIME DEFAULT NOW_LOCAL
);
CREATE INDEX ix_tbMedBuildFileLogs_ListCode ON Medicare.tbMedBuildFileLogs (ListCode, TransDate);
CREATE INDEX ix_tbMedBuildFileLogs_UserID ON Medicare.tbMedBuildFileLogs (UserID);
