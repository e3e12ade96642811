-- The GTIN (EAN) of each price row: search engines and price comparison portals match offers by it. Empty
-- means none, which keeps the rows of existing shops as they were.
ALTER TABLE preis ADD COLUMN gtin TEXT DEFAULT '';
