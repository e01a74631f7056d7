-- The hospital's stock: issues charged to a claim.

-- Stock card lines; hemodialysis sessions issued outside packages are read
-- from here.
CREATE TABLE Inventory.TBINVSTOCKCARD (
    IDNUM TEXT,
    RefNum TEXT,
    RevenueID TEXT,
    LocationID TEXT,
    packageid TEXT,
    quantity DECIMAL,
    Status TEXT
);
CREATE INDEX ix_TBINVSTOCKCARD_IDNUM ON Inventory.TBINVSTOCKCARD (IDNUM);
