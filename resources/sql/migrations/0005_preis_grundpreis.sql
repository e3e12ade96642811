-- Price rows of one product may be different package sizes (100 g, 250 g, 1 kg), so each row may carry
-- its own content, in the product's unit. 0 means the row uses the product's content, which keeps the
-- base prices of existing shops as they were.
ALTER TABLE preis ADD COLUMN grundpreis_menge REAL DEFAULT 0;
