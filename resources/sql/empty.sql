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
  ftp_port, ftp_passiv, ftp_automatik)
VALUES (1, '', 'Klar', 'Mein Shop', 'EUR',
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
  '21', 1, 1);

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
VALUES (4, 3, 4, 1, 'Impressum', 'Impressum', 'Angaben gemäß § 5 DDG
Vertreten durch: [bitte ergänzen]
Registergericht und Registernummer: [bitte ergänzen]
Umsatzsteuer-Identifikationsnummer: [bitte ergänzen]', 1, 0, 0, 1);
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

INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, Extern, Infofenster, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (12, 6, 4, 1, 'Datenschutz', 'Datenschutzerklärung', 'Informationen nach Art. 13 DSGVO',
  '<h2>1. Verantwortlicher</h2>
<p>[Name und Anschrift des Verantwortlichen, E-Mail-Adresse, Telefonnummer]</p>
<h2>2. Welche Daten wir verarbeiten</h2>
<p>Wenn Sie bestellen, verarbeiten wir die Angaben aus dem Bestellformular (Name, Anschrift, E-Mail-Adresse, Telefonnummer, Zahlungsangaben), um den Vertrag zu erfüllen (Art. 6 Abs. 1 lit. b DSGVO). Wenn Sie uns über das Kontaktformular schreiben, verarbeiten wir Ihre Angaben, um Ihre Anfrage zu beantworten.</p>
<p>Ihr Warenkorb wird nur in Ihrem Browser gespeichert (lokaler Speicher bzw. ein Cookie) und erst mit dem Absenden der Bestellung an uns übermittelt.</p>
<h2>3. Empfänger</h2>
<p>[Webhoster, Versanddienstleister, Zahlungsdienstleister – bitte ergänzen]</p>
<h2>4. Speicherdauer</h2>
<p>[Wie lange Sie Daten aufbewahren, z. B. nach handels- und steuerrechtlichen Fristen – bitte ergänzen]</p>
<h2>5. Ihre Rechte</h2>
<p>Sie haben das Recht auf Auskunft, Berichtigung, Löschung, Einschränkung der Verarbeitung, Datenübertragbarkeit und Widerspruch sowie das Recht, sich bei einer Datenschutz-Aufsichtsbehörde zu beschweren.</p>
<p>[Dieser Text ist ein Platzhalter und ersetzt keine Rechtsberatung. Bitte passen Sie ihn an Ihren Shop an.]</p>',
  1, 0, 0, 0, 0, 4);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, Extern, Infofenster, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (13, 6, 4, 1, 'Widerrufsbelehrung', 'Widerrufsbelehrung', 'Widerrufsrecht für Verbraucher',
  '<h2>Widerrufsrecht</h2>
<p>Sie haben das Recht, binnen vierzehn Tagen ohne Angabe von Gründen diesen Vertrag zu widerrufen. Die Widerrufsfrist beträgt vierzehn Tage ab dem Tag, an dem Sie oder ein von Ihnen benannter Dritter, der nicht der Beförderer ist, die Waren in Besitz genommen haben bzw. hat.</p>
<p>Um Ihr Widerrufsrecht auszuüben, müssen Sie uns ([Name, Anschrift, Telefonnummer, E-Mail-Adresse]) mittels einer eindeutigen Erklärung (z. B. ein mit der Post versandter Brief oder eine E-Mail) über Ihren Entschluss, diesen Vertrag zu widerrufen, informieren. Sie können dafür das beigefügte Muster-Widerrufsformular verwenden, das jedoch nicht vorgeschrieben ist. Sie können den Vertrag auch über die Seite „Vertrag widerrufen“ in unserem Shop widerrufen.</p>
<p>Zur Wahrung der Widerrufsfrist reicht es aus, dass Sie die Mitteilung über die Ausübung des Widerrufsrechts vor Ablauf der Widerrufsfrist absenden.</p>
<h2>Folgen des Widerrufs</h2>
<p>Wenn Sie diesen Vertrag widerrufen, haben wir Ihnen alle Zahlungen, die wir von Ihnen erhalten haben, einschließlich der Lieferkosten (mit Ausnahme der zusätzlichen Kosten, die sich daraus ergeben, dass Sie eine andere Art der Lieferung als die von uns angebotene, günstigste Standardlieferung gewählt haben), unverzüglich und spätestens binnen vierzehn Tagen ab dem Tag zurückzuzahlen, an dem die Mitteilung über Ihren Widerruf dieses Vertrags bei uns eingegangen ist. Für diese Rückzahlung verwenden wir dasselbe Zahlungsmittel, das Sie bei der ursprünglichen Transaktion eingesetzt haben, es sei denn, mit Ihnen wurde ausdrücklich etwas anderes vereinbart. Wir können die Rückzahlung verweigern, bis wir die Waren wieder zurückerhalten haben oder bis Sie den Nachweis erbracht haben, dass Sie die Waren zurückgesandt haben, je nachdem, welches der frühere Zeitpunkt ist.</p>
<p>Sie haben die Waren unverzüglich und in jedem Fall spätestens binnen vierzehn Tagen ab dem Tag, an dem Sie uns über den Widerruf dieses Vertrags unterrichten, an uns zurückzusenden oder zu übergeben. [Wer die Kosten der Rücksendung trägt – bitte ergänzen.] Sie müssen für einen etwaigen Wertverlust der Waren nur aufkommen, wenn dieser Wertverlust auf einen zur Prüfung der Beschaffenheit, Eigenschaften und Funktionsweise der Waren nicht notwendigen Umgang mit ihnen zurückzuführen ist.</p>
<h2>Muster-Widerrufsformular</h2>
<p>(Wenn Sie den Vertrag widerrufen wollen, dann füllen Sie bitte dieses Formular aus und senden Sie es zurück.)</p>
<p>An [Name, Anschrift und E-Mail-Adresse des Unternehmers]:</p>
<p>Hiermit widerrufe(n) ich/wir (*) den von mir/uns (*) abgeschlossenen Vertrag über den Kauf der folgenden Waren (*)/die Erbringung der folgenden Dienstleistung (*)<br>
– Bestellt am (*)/erhalten am (*)<br>
– Name des/der Verbraucher(s)<br>
– Anschrift des/der Verbraucher(s)<br>
– Unterschrift des/der Verbraucher(s) (nur bei Mitteilung auf Papier)<br>
– Datum</p>
<p>(*) Unzutreffendes streichen.</p>',
  1, 0, 0, 0, 0, 5);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, Extern, Infofenster, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (14, 6, 4, 1, 'AGB', 'Allgemeine Geschäftsbedingungen', '',
  '<h2>§ 1 Geltungsbereich</h2>
<p>Für alle Bestellungen über diesen Shop gelten die folgenden Bedingungen. [Name des Unternehmers – bitte ergänzen]</p>
<h2>§ 2 Vertragsschluss</h2>
<p>Die Darstellung der Produkte im Shop ist kein rechtlich bindendes Angebot. Mit dem Absenden der Bestellung geben Sie ein verbindliches Angebot ab. [Wann und wie der Vertrag zustande kommt – bitte ergänzen]</p>
<h2>§ 3 Preise und Versandkosten</h2>
<p>Die angegebenen Preise sind Endpreise. Hinzu kommen die auf der Seite „Versand und Zahlung“ genannten Versandkosten.</p>
<h2>§ 4 Zahlung und Lieferung</h2>
<p>[Zahlungsarten, Fälligkeit, Lieferzeiten – bitte ergänzen]</p>
<h2>§ 5 Widerrufsrecht</h2>
<p>Verbrauchern steht ein Widerrufsrecht nach Maßgabe der Widerrufsbelehrung zu.</p>
<h2>§ 6 Gewährleistung</h2>
<p>Es gilt das gesetzliche Mängelhaftungsrecht.</p>
<p>[Dieser Text ist ein Platzhalter und ersetzt keine Rechtsberatung.]</p>',
  1, 0, 0, 0, 0, 6);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, Extern, Infofenster, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (15, 6, 4, 1, 'Versand und Zahlung', 'Versand und Zahlung', 'Lieferung, Versandkosten und Zahlungsarten',
  '<h2>Versand</h2>
{VERSANDTABELLE}
<p>[Lieferländer, Lieferzeiten und Bedingungen der Zahlungsarten – bitte ergänzen]</p>',
  1, 0, 0, 0, 0, 7);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, Extern, Infofenster, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (16, 6, 4, 1, 'Vertrag widerrufen', 'Vertrag widerrufen', 'Widerruf Ihres Vertrags',
  '<p>Hier können Sie einen mit uns geschlossenen Vertrag widerrufen. Füllen Sie die Felder aus und bestätigen Sie mit „Widerruf bestätigen“. Wir bestätigen Ihnen den Eingang Ihres Widerrufs mit Datum und Uhrzeit unverzüglich per E-Mail.</p>
{WIDERRUF_FORMULAR}',
  1, 0, 0, 0, 0, 8);


-- memo texts keep Windows line ends, as every editor of the program writes them
UPDATE shop SET Metatags = replace(Metatags, char(10), char(13, 10));
UPDATE link SET Metatags = replace(Metatags, char(10), char(13, 10)),
  Beschreibung = replace(Beschreibung, char(10), char(13, 10));
