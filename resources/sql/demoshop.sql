-- Rows of the demo shop "Teehaus Lindenblatt", a small tea and coffee shop that shows
-- every feature of the generated pages. Category ids refer to the nodes of its Tree.dat.

INSERT INTO shop (id, shop_url, design, Browsertitel, Waehrung, Metatags,
  Bestellung_Action, Email_Bestellung, Bestellung_oben, Bestellung_unten,
  Umsatzsteuer_Sichtbar, Ohne_MWSt_Sichtbar, ArtikelNr_Sichtbar, BestellNr_Sichtbar,
  ArtikelNrHint_Sichtbar, BestellNrHint_Sichtbar,
  VText_Inland, VText_Ausland, VText_Ausland_Sichtbar,
  Vorkasse, Rechnung, Nachnahme, Lastschrift, Kreditkarte, Treuhand,
  Vorkasse_Sichtbar, Rechnung_Sichtbar, Nachnahme_Sichtbar, Lastschrift_Sichtbar,
  Kreditkarte_Sichtbar, Treuhand_Sichtbar,
  Nachnahmegebühr, Nachnahmegebühr_Ust_Id, Nachnahme_Entfall, Nachnahme_Entfall_Ab,
  Bestellung_Fax, Fax_Sichtbar, Faxnummer,
  Postanschrift, Postanschrift_Sichtbar, Postanschrift_Firma, Postanschrift_Name,
  Postanschrift_Strasse, Postanschrift_PLZ, Postanschrift_Ort, Postanschrift_Telefon, Email_Postanschrift,
  ftp_server, ftp_port, ftp_passiv, ftp_verzeichnis, ftp_benutzername, ftp_passwort,
  ftp_automatik, ftp_loeschen, ftp_ersetzen, ftp_dateiersatz)
VALUES (1, 'https://www.teehaus-lindenblatt.example', '!Standard', 'Teehaus Lindenblatt – Tee, Kaffee und Zubehör', 'EUR',
  '<META NAME="description" CONTENT="Teehaus Lindenblatt: Tee, Kaffee und Zubehör aus Göttingen">
<META NAME="keywords" CONTENT="Tee,Kaffee,Teekanne,Geschenke,Göttingen">
<META NAME="author" CONTENT="Teehaus Lindenblatt GmbH">
<META NAME="creation-date" CONTENT="{AUTOMATIC_DATE}">
<META HTTP-EQUIV="content-language" CONTENT="de">
<META NAME="robots" CONTENT="INDEX,FOLLOW">',
  'https://www.teehaus-lindenblatt.example/cgi-bin/bestellung.php', 'bestellung@teehaus-lindenblatt.example',
  'Bitte füllen Sie die mit * gekennzeichneten Felder aus. Wir versenden innerhalb von zwei Werktagen.',
  'Mit dem Absenden der Bestellung erkennen Sie unsere Allgemeinen Geschäftsbedingungen an.',
  1, 1, 1, 1, 1, 0,
  'Versand mit DHL innerhalb Deutschlands. Ab 50,00 EUR Warenwert liefern wir versandkostenfrei.',
  'Lieferung in die EU und weltweit. Zölle und Einfuhrabgaben trägt der Empfänger.', 1,
  'Bitte überweisen Sie den Betrag auf unser Konto bei der Sparkasse Göttingen. Die Ware wird nach Zahlungseingang versandt.',
  'Stammkunden zahlen bequem nach Erhalt der Ware innerhalb von 14 Tagen.',
  'Sie zahlen bei Lieferung an den Zusteller. Dafür berechnen wir eine Nachnahmegebühr.',
  'Der Betrag wird nach dem Versand von Ihrem Konto abgebucht.',
  'Wir akzeptieren die unten angegebenen Kreditkarten.',
  'Die Zahlung wird über einen Treuhandservice abgewickelt.',
  1, 1, 1, 1, 1, 0,
  6.5, 1, 1, 100,
  'Bestellungen per Fax nehmen wir gern entgegen.', 0, '0551 123456-9',
  'Teehaus Lindenblatt GmbH, Lindenallee 12, 37073 Göttingen', 0, 'Teehaus Lindenblatt GmbH', 'Martina Lindner',
  'Lindenallee 12', '37073', 'Göttingen', '0551 123456-0', 'info@teehaus-lindenblatt.example',
  '', '21', 1, '', '', '',
  1, 0, 0, '');

INSERT INTO indexer (id) VALUES (19);

INSERT INTO ust (id, Bezeichnung, Wert, Spezial) VALUES (0, 'Keine', 0, 0);
INSERT INTO ust (id, Bezeichnung, Wert, Spezial) VALUES (1, '19 % MwSt.', 19, 0);
INSERT INTO ust (id, Bezeichnung, Wert, Spezial) VALUES (2, '7 % MwSt.', 7, 0);

INSERT INTO versand (id, Versandart, Versandkosten, Inland, Umsatzsteuer_Id, Versand_Entfall, Versand_Entfall_Ab, Spezial) VALUES (1, 'DHL Paket', 4.9, 1, 1, 1, 50, 0);
INSERT INTO versand (id, Versandart, Versandkosten, Inland, Umsatzsteuer_Id, Versand_Entfall, Versand_Entfall_Ab, Spezial) VALUES (2, 'DHL Express', 12.9, 1, 1, 0, 0, 0);
INSERT INTO versand (id, Versandart, Versandkosten, Inland, Umsatzsteuer_Id, Versand_Entfall, Versand_Entfall_Ab, Spezial) VALUES (3, 'EU-Paket', 13.9, 0, 1, 1, 150, 0);
INSERT INTO versand (id, Versandart, Versandkosten, Inland, Umsatzsteuer_Id, Versand_Entfall, Versand_Entfall_Ab, Spezial) VALUES (4, 'Weltpaket', 29.9, 0, 1, 0, 0, 0);

INSERT INTO kreditkarte (id, Kreditkartenname, Kreditkarte_Sichtbar) VALUES (1, 'Visa', 1);
INSERT INTO kreditkarte (id, Kreditkartenname, Kreditkarte_Sichtbar) VALUES (2, 'Mastercard', 1);
INSERT INTO kreditkarte (id, Kreditkartenname, Kreditkarte_Sichtbar) VALUES (3, 'American Express', 0);
INSERT INTO kreditkarte (id, Kreditkartenname, Kreditkarte_Sichtbar) VALUES (4, 'Diners Club', 0);

INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, Beschreibung, sort_menu, Infofenster, PopupData)
VALUES (1, 1, 1, 0, 1, 'Service', 'Service', 'Fragen und Antworten', 'Versand: Wir versenden innerhalb von zwei Werktagen mit DHL.
Rückgabe: Ungeöffnete Ware nehmen wir innerhalb von 14 Tagen zurück.
Frische: Tee und Kaffee werden erst nach Ihrer Bestellung abgepackt.', 1, 1, '164048011');
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, Beschreibung, Name, EMail, sort_menu)
VALUES (1, 1, 2, 1, 1, 'Kontakt', 'Kontakt', 'Wir freuen uns auf Ihre Nachricht', 'Sie erreichen uns montags bis freitags von 9 bis 18 Uhr unter 0551 123456-0.', 'https://www.teehaus-lindenblatt.example/cgi-bin/kontakt.php', 'info@teehaus-lindenblatt.example', 2);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, sort_menu)
VALUES (1, 1, 3, 2, 1, 'Warenkorb', 3);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Beschreibung, Firmenname, Name, Strasse, PLZ, Ort, Telefon, Fax, EMail, sort_tree_unten)
VALUES (1, 1, 4, 3, 4, 'Impressum', 'Impressum', 'Angaben gemäß § 5 DDG
Vertreten durch: [Vertretungsberechtigte Person – bitte ergänzen]
Registergericht: [Amtsgericht – bitte ergänzen], Registernummer: [bitte ergänzen]
Umsatzsteuer-Identifikationsnummer nach § 27a UStG: [bitte ergänzen]
Verbraucherstreitbeilegung: Wir sind nicht bereit und nicht verpflichtet, an Streitbeilegungsverfahren vor einer Verbraucherschlichtungsstelle teilzunehmen. [bitte prüfen]', 'Teehaus Lindenblatt GmbH', 'Martina Lindner', 'Lindenallee 12', '37073', 'Göttingen', '0551 123456-0', '0551 123456-9', 'info@teehaus-lindenblatt.example', 2);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Metatags, Metatag_id, sort_tree_oben, Linktext, Bezeichnung, Untertitel, Beschreibung, Abbildung)
VALUES (1, 1, 5, 4, 2, '<META NAME="description" CONTENT="{AUTOMATIC_DESCRIPTIONS}">
<META NAME="keywords" CONTENT="Tee,Kaffee,{AUTOMATIC_KEYWORDS}">
<META NAME="creation-date" CONTENT="{AUTOMATIC_DATE}">', 2, 1, 'Startseite', 'Willkommen im Teehaus Lindenblatt', 'Tee, Kaffee und Zubehör aus Göttingen', 'Seit 1998 verkaufen wir in der Göttinger Altstadt Tee und Kaffee aus kleinen Gärten und Röstereien.
Stöbern Sie in unserem Sortiment – ab 50,00 EUR liefern wir innerhalb Deutschlands versandkostenfrei.', 'willkommen.jpg');
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, sort_tree_unten)
VALUES (1, 1, 6, 5, 4, 'Sitemap', 'Sitemap', 'Alle Seiten auf einen Blick', 3);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, Beschreibung, Abbildung, Ausrichtung, sort_menu, Linkformat)
VALUES (1, 1, 7, 6, 1, 'Teezubereitung', 'Tee richtig zubereiten', 'Wassertemperatur und Ziehzeit', 'Schwarzer Tee: 100 °C, 3 bis 5 Minuten.
Grüner Tee: 70 bis 80 °C, 1 bis 3 Minuten.
Kräutertee: 100 °C, 5 bis 10 Minuten.', 'zubereitung.jpg', 'left', 4, 'lcss701000#1E3F14');
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Link, Extern, Linktarget, sort_tree_unten)
VALUES (1, 1, 8, 6, 4, 'Imkerei am Hainberg', 'Unser Honiglieferant', 'https://www.example.com/imkerei', 1, '_top', 1);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, Beschreibung, Infofenster, PopupData, sort_tree_oben)
VALUES (1, 0, 9, 6, 2, 'Öffnungszeiten', 'Öffnungszeiten', 'Teestube in der Lindenallee', 'Montag bis Freitag: 9 bis 18 Uhr
Samstag: 10 bis 14 Uhr', 1, '1400300', 2);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, Beschreibung, Link, sort_tree_unten)
VALUES (1, 1, 10, 50, 4, 'Nachricht gesendet', 'Vielen Dank!', 'Ihre Nachricht wurde gesendet.', 'Wir melden uns in Kürze bei Ihnen.', 'kontakt_io.html', 50);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, Beschreibung, Link, sort_tree_unten)
VALUES (1, 1, 11, 60, 4, 'Nachricht nicht gesendet', 'Fehler', 'Ihre Nachricht konnte nicht gesendet werden.', 'Bitte versuchen Sie es später noch einmal oder rufen Sie uns an.', 'kontakt_nio.html', 60);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, Beschreibung, Abbildung, Ausrichtung, Link, sort_tree_unten)
VALUES (1, 1, 12, 70, 4, 'Bestellung gesendet', 'Vielen Dank für Ihre Bestellung!', 'Ihre Bestellung ist bei uns eingegangen.', 'Sie erhalten in Kürze eine Bestätigung per E-Mail.', 'willkommen.jpg', 'center', 'bestellung_io.html', 70);
INSERT INTO link (sichtbar, Rahmen, id, kennung, posi, Linktext, Bezeichnung, Untertitel, Beschreibung, Link, sort_tree_unten)
VALUES (1, 1, 13, 80, 4, 'Bestellung nicht gesendet', 'Fehler bei der Bestellung', 'Ihre Bestellung konnte nicht übermittelt werden.', 'Bitte versuchen Sie es erneut oder bestellen Sie telefonisch.', 'bestellung_nio.html', 80);

INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, Extern, Infofenster, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (14, 6, 4, 1, 'Datenschutz', 'Datenschutzerklärung', 'Informationen nach Art. 13 DSGVO',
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
VALUES (15, 6, 4, 1, 'Widerrufsbelehrung', 'Widerrufsbelehrung', 'Widerrufsrecht für Verbraucher',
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
VALUES (16, 6, 4, 1, 'AGB', 'Allgemeine Geschäftsbedingungen', '',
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
VALUES (17, 6, 4, 1, 'Versand und Zahlung', 'Versand und Zahlung', 'Lieferung, Versandkosten und Zahlungsarten',
  '<h2>Versand</h2>
<p>Wir versenden innerhalb von zwei Werktagen nach Bestellung, bei Vorkasse nach Zahlungseingang.</p>
{VERSANDTABELLE}',
  1, 0, 0, 0, 0, 7);
INSERT INTO link (id, kennung, posi, sichtbar, Linktext, Bezeichnung, Untertitel, Beschreibung,
  Rahmen, Extern, Infofenster, sort_menu, sort_tree_oben, sort_tree_unten)
VALUES (18, 6, 4, 1, 'Vertrag widerrufen', 'Vertrag widerrufen', 'Widerruf Ihres Vertrags',
  '<p>Hier können Sie einen mit uns geschlossenen Vertrag widerrufen. Füllen Sie die Felder aus und bestätigen Sie mit „Widerruf bestätigen“. Wir bestätigen Ihnen den Eingang Ihres Widerrufs mit Datum und Uhrzeit unverzüglich per E-Mail.</p>
{WIDERRUF_FORMULAR}',
  1, 0, 0, 0, 0, 8);


INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (1, 'T-1001', 'Assam Golden Tips', 'Kräftiger Frühstückstee', 'Teehaus Lindenblatt', 'Malziger Assam mit vielen goldenen Blattspitzen. Verträgt gut einen Schuss Milch.', 'Der Assam Golden Tips stammt aus dem Hochland von Assam im Nordosten Indiens. Die zweite Pflückung ergibt einen vollmundigen, malzigen Tee mit goldfarbener Tasse.

Zubereitung: 1 gehäufter Teelöffel pro Tasse, 100 °C, 3 bis 4 Minuten ziehen lassen.', 'Zweite Pflückung (Second Flush)
TGFOP1-Qualität

Ideal mit Milch und Kandis', 'Zutaten: schwarzer Tee.
Herkunft: Indien', 't1001.jpg', 't1001_gross.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-02', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (1, 1, 'T-1001-100', 6.9, 3, 6.5, 6, 6.2);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (2, 1, 'T-1001-250', 15.9, 3, 14.9, 6, 13.9);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (2, 'T-1002', 'Darjeeling First Flush', 'Der Champagner unter den Tees', 'Teehaus Lindenblatt', 'Blumig-frischer Frühlingstee aus dem Himalaya.', 'Die erste Pflückung des Jahres bringt einen hellen, spritzigen Tee mit feinem Muskatelleraroma hervor.', 'Erste Pflückung 2024
Garten: Castleton', 'Zutaten: schwarzer Tee.
Herkunft: Indien', 't1002.jpg', 't1002.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-03', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (3, 2, 'T-1002-100', 9.8, 5, 9.3, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (3, 'T-1003', 'Ostfriesen Blatt', 'Echte Ostfriesenmischung', 'Teehaus Lindenblatt', 'Kräftige Mischung aus Assam-Tees, wie man sie in Ostfriesland trinkt.', 'Mit Kluntje und Sahne ein Genuss. Stark und würzig.', '', '', 't1003.jpg', 't1003.jpg', 'right', 'left', 0, 1, 1, 1, 2, '2024-05-04', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (4, 3, 'T-1003-250', 7.5, 4, 7.0, 10, 6.5);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (5, 3, 'T-1003-500', 13.9, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (4, 'T-1004', 'Earl Grey Premium', 'Mit echtem Bergamotteöl', 'Teehaus Lindenblatt', 'Ceylon-Tee aromatisiert mit kalabrischem Bergamotteöl.', 'Unser Earl Grey wird mit natürlichem Bergamotteöl aromatisiert und schmeckt pur ebenso wie mit Zitrone.', '', '', 't1004.jpg', 't1004.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-05', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (6, 4, 'T-1004-100', 5.9, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (5, 'T-1005', 'Lapsang Souchong', 'Rauchig', 'Teehaus Lindenblatt', 'Über Kiefernholz geräucherter Tee aus China. Zurzeit nicht lieferbar.', '', '', '', 't1005.jpg', 't1005.jpg', 'right', 'left', 1, 1, 0, 0, 2, '2024-05-06', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (7, 5, 'T-1005-100', 7.2, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (6, 'T-2001', 'Sencha Japan', 'Grasig und frisch', 'Yamamoto Tea Farm', 'Gedämpfter japanischer Grüntee mit tiefgrüner Tasse.', 'Bei 70 bis 80 °C aufgießen und 2 Minuten ziehen lassen. Kann bis zu dreimal aufgegossen werden.', 'Mehrfach aufgießbar', '', 't2001.jpg', 't2001.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-07', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (8, 6, 'T-2001-100', 8.5, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (7, 'T-2002', 'Gunpowder China', 'Zu Kügelchen gerollt', 'Teehaus Lindenblatt', 'Der Klassiker für Pfefferminztee nach marokkanischer Art.', '', '', '', 't2002.jpg', 't2002.jpg', 'right', 'left', 1, 1, 1, 0, 2, '2024-05-08', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (9, 7, 'T-2002-250', 6.4, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (8, 'T-2003', 'Matcha Uji', 'Zeremonieller Pulvertee', 'Yamamoto Tea Farm', 'Fein vermahlener Grüntee aus Uji bei Kyoto, leuchtend grün.', 'Matcha wird nicht aufgegossen, sondern mit dem Bambusbesen in heißem Wasser aufgeschlagen. Das Ergebnis ist ein cremiger, leicht süßlicher Tee.', 'Zeremonielle Qualität
In der Dose mit Aromaschutz

Auch für Latte geeignet', 'Inhalt: 30 g', 't2003.jpg', 't2003_gross.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-09', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (10, 8, 'T-2003-30', 24.9, 3, 22.9, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (9, 'T-2004', 'Jasmin Perlen', 'Von Hand gerollt', 'Teehaus Lindenblatt', 'Grüntee, der mit frischen Jasminblüten aromatisiert und zu Perlen gerollt wird.', '', '', '', 't2004.jpg', 't2004.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-10', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (11, 9, 'T-2004-50', 9.9, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (10, 'T-3001', 'Pfefferminze', 'Ganze Blätter', 'Kräutergarten Harz', 'Kräftige Pfefferminze aus kontrolliert biologischem Anbau.', '', '', '', 't3001.jpg', 't3001.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-11', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (12, 10, 'T-3001-100', 3.9, 10, 3.5, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (11, 'T-3002', 'Kamillenblüten', 'Wohltuend', 'Kräutergarten Harz', 'Ganze Kamillenblüten für einen milden Abendtee.', '', '', '', 't3002.jpg', 't3002.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-12', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (13, 11, 'T-3002-50', 3.5, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (12, 'T-3003', 'Rooibos Vanille', 'Aus Südafrika', 'Teehaus Lindenblatt', 'Rotbuschtee mit Vanillestückchen, von Natur aus koffeinfrei.', '', '', '', 't3003.jpg', 't3003.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-13', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (14, 12, 'T-3003-100', 4.8, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (13, 'T-3004', 'Früchtezauber', 'Früchtetee', 'Teehaus Lindenblatt', 'Hibiskus, Apfel und Hagebutte mit einem Hauch Zimt.', '', '', '', 't3004.jpg', 't3004.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-14', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (15, 13, 'T-3004-100', 4.2, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (14, 'K-1001', 'Espresso Napoli', 'Dunkel geröstet', 'Rösterei Brockenblick', 'Kräftiger Espresso mit 20 % Robusta und feiner Crema.', 'Süditalienische Röstung mit Noten von Zartbitterschokolade und Haselnuss.', 'Für Siebträger und Vollautomaten', '', 'k1001.jpg', 'k1001.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-15', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (16, 14, 'K-1001-250', 7.9, 4, 7.5, 0, 0.0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (17, 14, 'K-1001-1000', 27.9, 0, 0.0, 0, 0.0);
INSERT INTO eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) VALUES (14, 16, 'Mahlgrad', 'ganze Bohne
fein (Espresso)
mittel (Filter)');
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (15, 'K-1002', 'Café Crema Brasil', 'Mild und nussig', 'Rösterei Brockenblick', 'Hochland-Arabica aus Minas Gerais mit milder Säure.', '', '', '', 'k1002.jpg', 'k1002.jpg', 'right', 'left', 0, 0, 1, 1, 2, '2024-05-16', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (18, 15, 'K-1002-500', 12.5, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (16, 'K-1003', 'Äthiopien Sidamo', 'Fruchtig, Noten von Beeren', 'Rösterei Brockenblick', 'Helle Röstung eines gewaschenen Kaffees aus der Region Sidamo.', '', '', '', 'k1003.jpg', 'k1003.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-17', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (19, 16, 'K-1003-250', 9.4, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (17, 'K-2001', 'Filterkaffee Klassik', 'Gemahlen, 500 g', 'Rösterei Brockenblick', 'Ausgewogene Mischung für die Filtermaschine.', '', '', '', 'k2001.jpg', 'k2001.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-18', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (20, 17, 'K-2001-500', 8.9, 3, 8.4, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (18, 'K-2002', 'Entkoffeiniert Mild', 'Schonend entkoffeiniert', 'Rösterei Brockenblick', 'Mit Wasser und Kohlensäure entkoffeiniert, voller Geschmack.', '', '', '', 'k2002.jpg', 'k2002.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-19', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (21, 18, 'K-2002-250', 6.9, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (19, 'Z-1001', 'Teekanne Porzellan 1,2 l', 'Mit Edelstahlsieb', 'Porzellanmanufaktur Weserbergland', 'Schlichte Teekanne aus weißem Porzellan mit herausnehmbarem Sieb.', 'Die Kanne fasst 1,2 Liter und ist spülmaschinenfest. Das Sieb aus Edelstahl lässt sich herausnehmen, sobald der Tee genug gezogen hat.', 'Spülmaschinenfest
Sieb aus Edelstahl

Handgefertigt in Deutschland', 'Maße: 18 x 14 cm', 'z1001.jpg', 'z1001_gross.jpg', 'right', 'left', 1, 1, 1, 1, 1, '2024-05-20', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (22, 19, 'Z-1001-W', 34.9, 0, 0.0, 0, 0.0);
INSERT INTO eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) VALUES (19, 22, 'Farbe', 'Weiß
Nachtblau
Rot|3.00');
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (20, 'Z-1002', 'Teetasse mit Untertasse', '0,2 l', 'Porzellanmanufaktur Weserbergland', 'Passend zur Teekanne, im Set günstiger.', '', '', '', 'z1002.jpg', 'z1002.jpg', 'right', 'left', 1, 1, 1, 1, 1, '2024-05-21', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (23, 20, 'Z-1002-1', 9.9, 4, 8.9, 6, 8.5);
INSERT INTO eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) VALUES (20, 23, 'Farbe', 'Weiß
Nachtblau
Grün|1.50');
INSERT INTO eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) VALUES (20, 23, 'Dekor', 'ohne
Goldrand|2.00');
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (21, 'Z-1003', 'Glaskanne mit Stövchen', '1,0 l', 'Glashütte Solling', 'Hitzebeständiges Glas, Stövchen aus Edelstahl.', '', '', '', 'z1003.jpg', 'z1003.jpg', 'left', 'left', 1, 1, 1, 1, 1, '2024-05-22', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (24, 21, 'Z-1003-1', 29.9, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (22, 'Z-2001', 'Teefilter Papier', '100 Stück, Größe M', 'Teehaus Lindenblatt', 'Ungebleichte Teefilter für Kannen bis 1 Liter.', '', '', '', 'z2001.jpg', 'z2001.jpg', 'right', 'left', 1, 1, 1, 0, 1, '2024-05-23', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (25, 22, 'Z-2001-M', 2.5, 10, 2.2, 0, 0.0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (26, 22, 'Z-2001-L', 2.9, 10, 2.6, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (23, 'Z-2002', 'Edelstahl-Teesieb', 'Mit Abtropfschale', 'Teehaus Lindenblatt', 'Feinmaschiges Sieb für lose Tees, passt auf jede Tasse.', '', '', '', 'z2002.jpg', 'z2002.jpg', 'right', 'left', 1, 1, 1, 1, 1, '2024-05-24', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (27, 23, 'Z-2002-1', 8.5, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (24, 'Z-2003', 'Handfilter Keramik', 'Größe 102', 'Porzellanmanufaktur Weserbergland', 'Für zwei bis vier Tassen Filterkaffee.', '', '', '', 'z2003.jpg', 'z2003.jpg', 'center', 'left', 1, 1, 1, 1, 1, '2024-05-25', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (28, 24, 'Z-2003-1', 19.9, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (25, 'S-1001', 'Butterkekse', '200 g', 'Bäckerei Kranz', 'Mürbe Butterkekse nach Hausrezept.', '', '', '', 's1001.jpg', 's1001.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-26', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (29, 25, 'S-1001-200', 3.2, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (26, 'S-1002', 'Mandelhörnchen', '4 Stück', 'Bäckerei Kranz', 'Mit Schokolade überzogene Mandelhörnchen aus Marzipanteig.', '', '', '', 's1002.jpg', 's1002.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-27', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (30, 26, 'S-1002-4', 5.6, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (27, 'S-2001', 'Zartbitter 70 %', '100 g Tafel', 'Schokoladenmanufaktur Eichsfeld', 'Edelbitterschokolade aus ecuadorianischem Kakao.', '', '', '', 's2001.jpg', 's2001.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-28', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (31, 27, 'S-2001-100', 3.9, 5, 3.5, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (28, 'S-2002', 'Vollmilch mit Haselnuss', '100 g Tafel', 'Schokoladenmanufaktur Eichsfeld', 'Cremige Vollmilchschokolade mit ganzen Haselnüssen.', '', '', '', 's2002.jpg', 's2002.jpg', 'right', 'left', 1, 1, 1, 1, 2, '2024-05-01', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (32, 28, 'S-2002-100', 3.6, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (29, 'G-1001', 'Geschenkset "Teepause"', 'Drei Tees und ein Sieb', 'Teehaus Lindenblatt', 'Assam, Sencha und Rooibos je 50 g mit einem Edelstahl-Teesieb in der Geschenkbox.', 'Das ideale Geschenk für Teefreunde: drei unserer beliebtesten Sorten und ein Teesieb, hübsch verpackt.', 'Mit Grußkarte
Geschenkbox aus Recyclingkarton', '', 'g1001.jpg', 'g1001.jpg', 'right', 'left', 1, 1, 1, 1, 1, '2024-05-02', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (33, 29, 'G-1001-1', 24.9, 0, 0.0, 0, 0.0);
INSERT INTO eigenschaft (Produkt_Id, Preis_Id, Bezeichnung, Optionen) VALUES (29, 33, 'Verpackung', 'Geschenkbox
Geschenkbox mit Schleife|1.50');
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (30, 'G-1002', 'Kaffee-Genießer-Set', 'Zwei Kaffees und ein Handfilter', 'Rösterei Brockenblick', 'Espresso Napoli und Äthiopien Sidamo mit Keramik-Handfilter.', '', '', '', 'g1002.jpg', 'g1002.jpg', 'right', 'left', 1, 1, 1, 1, 1, '2024-05-03', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (34, 30, 'G-1002-1', 39.9, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (31, 'G-2001', 'Geschenkgutschein', 'Einlösbar im ganzen Sortiment', 'Teehaus Lindenblatt', 'Gutschein in einer Geschenkkarte, drei Jahre gültig.', '', '', '', 'g2001.jpg', 'g2001.jpg', 'right', 'left', 1, 1, 1, 0, 0, '2024-05-04', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (35, 31, 'G-2001-25', 25.0, 0, 0.0, 0, 0.0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (36, 31, 'G-2001-50', 50.0, 0, 0.0, 0, 0.0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (37, 31, 'G-2001-100', 100.0, 0, 0.0, 0, 0.0);
INSERT INTO produkt (id, ArtikelNr, Produktbezeichnung, Untertitel, Hersteller, Kurzbeschreibung, Detailbeschreibung, Besonderheiten, Anhang, Abbildung, Abbildung_Detail, Ausrichtung, Ausrichtung_Detail, RahmenKurz, RahmenDetail, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Datum, ausgeschnitten, kopie)
VALUES (32, 'R-1001', 'Teedose Vintage', 'Blech, 200 g', 'Teehaus Lindenblatt', 'Teedose mit Motiv aus den 1920er Jahren. Restbestand.', '', '', '', 'r1001.jpg', 'r1001.jpg', 'right', 'left', 1, 1, 1, 1, 1, '2024-05-05', 0, 0);
INSERT INTO preis (id, Produkt_Id, BestellNr, Betrag, Anzahl2, Betrag2, Anzahl3, Betrag3) VALUES (38, 32, 'R-1001-1', 6.0, 0, 0.0, 0, 0.0);

INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (3, 1);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (-2, 1);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (3, 2);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (3, 3);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (3, 4);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (2, 4);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (3, 5);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (4, 6);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (4, 7);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (4, 8);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (2, 8);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (-2, 8);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (4, 9);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (5, 10);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (5, 11);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (5, 12);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (5, 13);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (-3, 13);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (7, 14);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (7, 15);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (7, 16);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (8, 17);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (8, 18);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (10, 19);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (-2, 19);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (10, 20);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (10, 21);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (11, 22);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (11, 23);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (11, 24);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (13, 25);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (13, 26);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (14, 27);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (14, 28);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (16, 29);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (-2, 29);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (16, 30);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (17, 31);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (19, 32);
INSERT INTO zuordnung (Kategorie_Id, Produkt_Id) VALUES (-3, 32);

-- the delivery time every product page and the order summary show
UPDATE shop SET Lieferzeit = '2–4 Werktage';

-- memo texts keep Windows line ends, as every editor of the program writes them
UPDATE shop SET Metatags = replace(Metatags, char(10), char(13, 10));
UPDATE link SET Metatags = replace(Metatags, char(10), char(13, 10)),
  Beschreibung = replace(Beschreibung, char(10), char(13, 10));
UPDATE produkt SET Kurzbeschreibung = replace(Kurzbeschreibung, char(10), char(13, 10)),
  Detailbeschreibung = replace(Detailbeschreibung, char(10), char(13, 10)),
  Besonderheiten = replace(Besonderheiten, char(10), char(13, 10)),
  Anhang = replace(Anhang, char(10), char(13, 10));
UPDATE eigenschaft SET Optionen = replace(Optionen, char(10), char(13, 10));

-- content of one package for the base price
UPDATE produkt SET grundpreis_menge = 100, grundpreis_einheit = 'g'
  WHERE ArtikelNr IN ('T-1002', 'T-1004', 'T-1005', 'T-2001', 'T-3001', 'T-3003', 'T-3004');
UPDATE produkt SET grundpreis_menge = 250, grundpreis_einheit = 'g'
  WHERE ArtikelNr IN ('T-2002', 'K-1003', 'K-2002');
UPDATE produkt SET grundpreis_menge = 50, grundpreis_einheit = 'g' WHERE ArtikelNr IN ('T-2004', 'T-3002');
UPDATE produkt SET grundpreis_menge = 30, grundpreis_einheit = 'g' WHERE ArtikelNr = 'T-2003';
UPDATE produkt SET grundpreis_menge = 0.5, grundpreis_einheit = 'kg' WHERE ArtikelNr IN ('K-1002', 'K-2001');
-- products sold in several package sizes give each price row its own content, in the product's unit
UPDATE produkt SET grundpreis_einheit = 'g' WHERE ArtikelNr IN ('T-1001', 'T-1003', 'K-1001');
UPDATE preis SET grundpreis_menge = 100 WHERE BestellNr = 'T-1001-100';
UPDATE preis SET grundpreis_menge = 250 WHERE BestellNr IN ('T-1001-250', 'T-1003-250', 'K-1001-250');
UPDATE preis SET grundpreis_menge = 500 WHERE BestellNr = 'T-1003-500';
UPDATE preis SET grundpreis_menge = 1000 WHERE BestellNr = 'K-1001-1000';
