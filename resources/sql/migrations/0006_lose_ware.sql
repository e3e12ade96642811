-- Loose goods sold by weight or volume may show their base price per 100 g or 100 ml; every other product
-- shows it per 1 kg, 1 l, 1 m, 1 m² or 1 m³. Old rows are packaged goods.
ALTER TABLE produkt ADD COLUMN lose_ware INTEGER DEFAULT 0;
