-- Goods sold by weight or volume show a base price: the content of one unit in grams, kilograms,
-- millilitres or litres. Old rows keep no content and show none.
ALTER TABLE produkt ADD COLUMN grundpreis_menge REAL DEFAULT 0;
ALTER TABLE produkt ADD COLUMN grundpreis_einheit TEXT DEFAULT '';
