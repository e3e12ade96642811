-- The homepage page can hide the footer and notice line of its category page.
ALTER TABLE link ADD COLUMN NoHinweise BOOLEAN DEFAULT 0;
