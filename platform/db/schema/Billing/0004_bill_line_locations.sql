-- The location (stock room, pharmacy "20") that charged a bill line; an item
-- charged from two locations is two items of the claim's allocation.
ALTER TABLE Billing.tbBillDailyBill ADD COLUMN LocationID TEXT;
ALTER TABLE Billing.tbBillOPDailyOut ADD COLUMN LocationID TEXT;
