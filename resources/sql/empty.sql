-- Rows of a new empty shop: one shop and indexer row, the VAT row 0, a link row of
-- every kind and sensible German defaults for the rest.

INSERT INTO shop (id, shop_url, design, Browsertitel, Waehrung, Metatags,
  Bestellung_oben, Bestellung_unten,
  Umsatzsteuer_Sichtbar, Ohne_MWSt_Sichtbar, ArtikelNr_Sichtbar, BestellNr_Sichtbar,
  ArtikelNrHint_Sichtbar, BestellNrHint_Sichtbar,
  VText_Inland, VText_Ausland, VText_Ausland_Sichtbar,
  Vorkasse, Rechnung, Nachnahme, Lastschrift, Kreditkarte, Treuhand,
  Vorkasse_Sichtbar, Rechnung_Sichtbar, Nachnahme_Sichtbar, Lastschrift_Sichtbar,
  Kreditkarte_Sichtbar, Treuhand_Sichtbar,
  Nachnahmegebühr, Nachnahmegebühr_Ust_Id, Nachnahme_Entfall, Nachnahme_Entfall_Ab,
  ftp_port, ftp_passiv)
VALUES (1, '', '!Standard', 'Mein Shop', 'EUR',
  '<META NAME="description" CONTENT="{AUTOMATIC_DESCRIPTIONS}">
<META NAME="keywords" CONTENT="{AUTOMATIC_KEYWORDS}">
<META NAME="creation-date" CONTENT="{AUTOMATIC_DATE}">
<META HTTP-EQUIV="content-language" CONTENT="de">
<META NAME="robots" CONTENT="INDEX,FOLLOW">',
  'Bitte füllen Sie die mit * gekennzeichneten Felder aus.',
  'Sie erhalten nach dem Absenden eine Bestätigung per E-Mail.',
  1, 0, 1, 0, 0, 0,
  'Versand innerhalb Deutschlands.', 'Versand in das Ausland auf Anfrage.', 0,
  'Bitte überweisen Sie den Betrag vorab. Die Ware wird nach Zahlungseingang versandt.',
  'Sie zahlen bequem nach Erhalt der Ware innerhalb von 14 Tagen.',
  'Sie zahlen bei Lieferung an den Zusteller.',
  'Der Betrag wird von Ihrem Konto abgebucht.',
  'Sie zahlen mit Ihrer Kreditkarte.',
  'Die Zahlung wird über einen Treuhandservice abgewickelt.',
  1, 1, 0, 0, 0, 0,
  0, 0, 0, 0,
  '21', 1);

INSERT INTO indexer (id) VALUES (0);

INSERT INTO ust (id, Bezeichnung, Wert, Spezial) VALUES (0, 'Keine', 0, 0);
INSERT INTO ust (id, Bezeichnung, Wert, Spezial) VALUES (1, '19 % MwSt.', 19, 0);
INSERT INTO ust (id, Bezeichnung, Wert, Spezial) VALUES (2, '7 % MwSt.', 7, 0);

INSERT INTO versand (id, Versandart, Versandkosten, Inland, Umsatzsteuer_Id,
  Versand_Entfall, Versand_Entfall_Ab, Spezial)
VALUES (1, 'Paketversand', 4.9, 1, 1, 0, 0, 0);

INSERT INTO kreditkarte (id, Kreditkartenname, Kreditkarte_Sichtbar) VALUES (1, 'Visa', 0);
INSERT INTO kreditkarte (id, Kreditkartenname, Kreditkarte_Sichtbar) VALUES (2, 'Mastercard', 0);
INSERT INTO kreditkarte (id, Kreditkartenname, Kreditkarte_Sichtbar) VALUES (3, 'American Express', 0);

INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (1, 0, 1, 1, 'Service', 'Service', 'Fragen und Antworten',
  'Hier finden Sie Informationen zu Bestellung, Versand und Zahlung.', 1, 1, 0, 0);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (2, 1, 1, 1, 'Kontakt', 'Kontakt', 'Schreiben Sie uns',
  'Wir beantworten Ihre Nachricht so schnell wie möglich.', 1, 2, 0, 0);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (3, 2, 1, 1, 'Warenkorb', 1, 3, 0, 0);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Beschreibung,
  Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (4, 3, 4, 1, 'Impressum', 'Impressum', 'Angaben gemäß § 5 TMG', 1, 0, 0, 1);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Metatags, Metatag_id, Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (5, 4, 2, 1, 'Startseite', 'Willkommen', 'in unserem Shop',
  'Schön, dass Sie da sind.',
  '<META NAME="description" CONTENT="{AUTOMATIC_DESCRIPTIONS}">
<META NAME="keywords" CONTENT="{AUTOMATIC_KEYWORDS}">
<META NAME="creation-date" CONTENT="{AUTOMATIC_DATE}">', 2, 1, 0, 1, 0);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung,
  Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (6, 5, 4, 1, 'Sitemap', 'Sitemap', 1, 0, 0, 2);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Link, Extern,
  Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (7, 6, 4, 0, 'Eigener Link', 'Eigener Link', 'https://www.example.de', 1, 1, 0, 0, 3);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Link, Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (8, 50, 4, 1, 'Nachricht gesendet', 'Vielen Dank!', 'Ihre Nachricht wurde gesendet.',
  'Wir melden uns in Kürze bei Ihnen.', 'kontakt_io.html', 1, 0, 0, 50);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Link, Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (9, 60, 4, 1, 'Nachricht nicht gesendet', 'Fehler', 'Ihre Nachricht konnte nicht gesendet werden.',
  'Bitte versuchen Sie es später noch einmal oder schreiben Sie uns eine E-Mail.',
  'kontakt_nio.html', 1, 0, 0, 60);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Link, Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (10, 70, 4, 1, 'Bestellung gesendet', 'Vielen Dank für Ihre Bestellung!',
  'Ihre Bestellung ist bei uns eingegangen.',
  'Sie erhalten in Kürze eine Bestätigung per E-Mail.', 'bestellung_io.html', 1, 0, 0, 70);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Link, Rahmen, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (11, 80, 4, 1, 'Bestellung nicht gesendet', 'Fehler bei der Bestellung',
  'Ihre Bestellung konnte nicht übermittelt werden.',
  'Bitte versuchen Sie es erneut oder bestellen Sie per E-Mail.', 'bestellung_nio.html', 1, 0, 0, 80);

-- memo texts keep Windows line ends, as every editor of the program writes them
UPDATE shop SET Metatags = replace(Metatags, char(10), char(13, 10));
UPDATE link SET Metatags = replace(Metatags, char(10), char(13, 10)),
  Beschreibung = replace(Beschreibung, char(10), char(13, 10));
