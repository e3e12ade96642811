-- The delivery time shown on product pages and in the order summary before the order: the shop's default
-- and, where a product differs, its own. Empty shows none.
ALTER TABLE shop ADD COLUMN Lieferzeit TEXT DEFAULT '';
ALTER TABLE produkt ADD COLUMN lieferzeit TEXT DEFAULT '';
