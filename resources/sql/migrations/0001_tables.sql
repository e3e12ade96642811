-- The eleven tables of one shop. Booleans are stored as 0/1 and compared with the
-- keywords true/false or bound values; dates are text "YYYY-MM-DD".

CREATE TABLE shop (
  id INTEGER PRIMARY KEY,
  shop_url TEXT DEFAULT '',
  design TEXT DEFAULT '',
  Browsertitel TEXT DEFAULT '',
  Waehrung TEXT DEFAULT 'EUR',
  Metatags TEXT DEFAULT '',
  Bestellung_Action TEXT DEFAULT '',
  Email_Bestellung TEXT DEFAULT '',
  Bestellung_oben TEXT DEFAULT '',
  Bestellung_unten TEXT DEFAULT '',
  Umsatzsteuer_Sichtbar BOOLEAN DEFAULT 1,
  Ohne_MWSt_Sichtbar BOOLEAN DEFAULT 0,
  ArtikelNr_Sichtbar BOOLEAN DEFAULT 1,
  BestellNr_Sichtbar BOOLEAN DEFAULT 0,
  ArtikelNrHint_Sichtbar BOOLEAN DEFAULT 0,
  BestellNrHint_Sichtbar BOOLEAN DEFAULT 0,
  VText_Inland TEXT DEFAULT '',
  VText_Ausland TEXT DEFAULT '',
  VText_Ausland_Sichtbar BOOLEAN DEFAULT 0,
  Vorkasse TEXT DEFAULT '',
  Rechnung TEXT DEFAULT '',
  Nachnahme TEXT DEFAULT '',
  Lastschrift TEXT DEFAULT '',
  Kreditkarte TEXT DEFAULT '',
  Treuhand TEXT DEFAULT '',
  Vorkasse_Sichtbar BOOLEAN DEFAULT 0,
  Rechnung_Sichtbar BOOLEAN DEFAULT 0,
  Nachnahme_Sichtbar BOOLEAN DEFAULT 0,
  Lastschrift_Sichtbar BOOLEAN DEFAULT 0,
  Kreditkarte_Sichtbar BOOLEAN DEFAULT 0,
  Treuhand_Sichtbar BOOLEAN DEFAULT 0,
  Nachnahmegebühr REAL DEFAULT 0,
  Nachnahmegebühr_Ust_Id INTEGER DEFAULT 0,
  Nachnahme_Entfall BOOLEAN DEFAULT 0,
  Nachnahme_Entfall_Ab REAL DEFAULT 0,
  Bestellung_Fax TEXT DEFAULT '',
  Fax_Sichtbar BOOLEAN DEFAULT 0,
  Faxnummer TEXT DEFAULT '',
  Postanschrift TEXT DEFAULT '',
  Postanschrift_Sichtbar BOOLEAN DEFAULT 0,
  Postanschrift_Firma TEXT DEFAULT '',
  Postanschrift_Name TEXT DEFAULT '',
  Postanschrift_Strasse TEXT DEFAULT '',
  Postanschrift_PLZ TEXT DEFAULT '',
  Postanschrift_Ort TEXT DEFAULT '',
  Postanschrift_Telefon TEXT DEFAULT '',
  Email_Postanschrift TEXT DEFAULT '',
  ftp_server TEXT DEFAULT '',
  ftp_port TEXT DEFAULT '21',
  ftp_passiv BOOLEAN DEFAULT 1,
  ftp_verzeichnis TEXT DEFAULT '',
  ftp_benutzername TEXT DEFAULT '',
  -- kept for the column set only; passwords live in the secret store
  ftp_passwort TEXT DEFAULT '',
  ftp_automatik BOOLEAN DEFAULT 0,
  ftp_loeschen BOOLEAN DEFAULT 0,
  ftp_ersetzen BOOLEAN DEFAULT 0,
  ftp_dateiersatz TEXT DEFAULT ''
);

CREATE TABLE produkt (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  ArtikelNr TEXT,
  Produktbezeichnung TEXT DEFAULT '',
  Untertitel TEXT DEFAULT '',
  Hersteller TEXT DEFAULT '',
  Kurzbeschreibung TEXT DEFAULT '',
  Detailbeschreibung TEXT DEFAULT '',
  Besonderheiten TEXT DEFAULT '',
  Anhang TEXT DEFAULT '',
  Abbildung TEXT DEFAULT '',
  Abbildung_Detail TEXT DEFAULT '',
  Ausrichtung TEXT DEFAULT 'right',
  Ausrichtung_Detail TEXT DEFAULT 'right',
  RahmenKurz BOOLEAN DEFAULT 1,
  RahmenDetail BOOLEAN DEFAULT 1,
  Sichtbar BOOLEAN DEFAULT 1,
  Sichtbar_Detail BOOLEAN DEFAULT 0,
  Umsatzsteuer_Id INTEGER DEFAULT 0,
  Datum TEXT,
  -- a NULL here would hide a product from every list, so these two never hold one
  ausgeschnitten BOOLEAN NOT NULL DEFAULT 0,
  kopie BOOLEAN NOT NULL DEFAULT 0
);
-- the engine itself refuses a second product with the same article number
CREATE UNIQUE INDEX produkt_artikelnr ON produkt (ArtikelNr);

CREATE TABLE preis (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Produkt_Id INTEGER,
  BestellNr TEXT DEFAULT '',
  Betrag REAL DEFAULT 0,
  Anzahl2 INTEGER DEFAULT 0,
  Betrag2 REAL DEFAULT 0,
  Anzahl3 INTEGER DEFAULT 0,
  Betrag3 REAL DEFAULT 0
);
CREATE INDEX preis_produkt ON preis (Produkt_Id);
CREATE INDEX preis_bestellnr ON preis (BestellNr);

CREATE TABLE eigenschaft (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Produkt_Id INTEGER,
  Preis_Id INTEGER,
  Bezeichnung TEXT DEFAULT '',
  Optionen TEXT DEFAULT ''
);
CREATE INDEX eigenschaft_produkt ON eigenschaft (Produkt_Id);
CREATE INDEX eigenschaft_preis ON eigenschaft (Preis_Id);

CREATE TABLE zuordnung (
  Kategorie_Id INTEGER NOT NULL,
  Produkt_Id INTEGER NOT NULL,
  PRIMARY KEY (Kategorie_Id, Produkt_Id)
);
CREATE INDEX zuordnung_produkt ON zuordnung (Produkt_Id);

CREATE TABLE link (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  -- new rows without a kind are own links
  kennung INTEGER NOT NULL DEFAULT 6,
  posi INTEGER DEFAULT 4,
  sichtbar BOOLEAN DEFAULT 1,
  Linktext TEXT DEFAULT '',
  Bezeichnung TEXT DEFAULT '',
  Untertitel TEXT DEFAULT '',
  Beschreibung TEXT DEFAULT '',
  Abbildung TEXT DEFAULT '',
  Ausrichtung TEXT DEFAULT 'right',
  Link TEXT DEFAULT '',
  Linktarget TEXT DEFAULT 'index_home',
  Extern BOOLEAN DEFAULT 0,
  Infofenster BOOLEAN DEFAULT 0,
  Rahmen BOOLEAN DEFAULT 1,
  Linkformat TEXT DEFAULT '',
  Linkimage TEXT DEFAULT '',
  PopupData TEXT DEFAULT '',
  Metatags TEXT DEFAULT '',
  Metatag_id INTEGER DEFAULT 0,
  sort_menu INTEGER DEFAULT 0,
  sort_tree_oben INTEGER DEFAULT 0,
  sort_tree_unten INTEGER DEFAULT 0,
  Name TEXT DEFAULT '',
  EMail TEXT DEFAULT '',
  Firmenname TEXT DEFAULT '',
  Strasse TEXT DEFAULT '',
  PLZ TEXT DEFAULT '',
  Ort TEXT DEFAULT '',
  Telefon TEXT DEFAULT '',
  Fax TEXT DEFAULT ''
);
CREATE INDEX link_kennung ON link (kennung);

CREATE TABLE ust (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Bezeichnung TEXT DEFAULT '',
  Wert REAL DEFAULT 0,
  Spezial INTEGER DEFAULT 0
);

CREATE TABLE versand (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  Versandart TEXT DEFAULT '',
  Versandkosten REAL DEFAULT 0,
  Inland BOOLEAN DEFAULT 1,
  Umsatzsteuer_Id INTEGER DEFAULT 0,
  Versand_Entfall BOOLEAN DEFAULT 0,
  Versand_Entfall_Ab REAL DEFAULT 0,
  Spezial INTEGER DEFAULT 0
);

CREATE TABLE kreditkarte (
  id INTEGER PRIMARY KEY,
  Kreditkartenname TEXT DEFAULT '',
  Kreditkarte_Sichtbar BOOLEAN DEFAULT 0
);

CREATE TABLE pool (
  id INTEGER PRIMARY KEY,
  Name TEXT DEFAULT '',
  Spezial INTEGER DEFAULT 0
);

CREATE TABLE indexer (
  id INTEGER NOT NULL DEFAULT 0
);
