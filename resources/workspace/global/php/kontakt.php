<?php
// Contact script of the shop: sends the visitor's message to the shop owner's contact address from the
// settings, with the visitor's address as the one to answer to, and sends the visitor on to the success or
// failure page. Fields: name, email, nachricht (required), telefon, betreff.
// A withdrawal (art=widerruf, with bestelldatum and an optional bestellnummer) goes to the order address, and
// the consumer gets the receipt with the date and time it arrived, as the law asks: without delay, by e-mail.
declare(strict_types=1);
// A warning on the page would name the script's folder on the server and could stop the redirect.
ini_set('display_errors', '0');

require __DIR__ . '/gemeinsam.php';

$einstellungen = lade_daten('einstellungen.php');
if (!isset($einstellungen['kontaktOk'], $einstellungen['kontaktFehler'], $einstellungen['kontaktEmpfaenger'])) {
    nicht_eingerichtet();
}
$empfaenger = (string)$einstellungen['kontaktEmpfaenger'];

$widerruf = feld('art') === 'widerruf';
try {
    pruefe_anfrage($einstellungen, $empfaenger);
    if (zeichen(feld('name')) < 2 || !einzeilig(feld('name'))) {
        throw new Abgelehnt('pflichtfeld');
    }
    if (!gueltige_email(feld('email'))) {
        throw new Abgelehnt('pflichtfeld');
    }
    if (feld('nachricht') === '') {
        throw new Abgelehnt('pflichtfeld');
    }
    if (!einzeilig(feld('telefon')) || zeichen(feld('betreff')) > 200 || zeichen(feld('nachricht')) > 20000) {
        throw new Abgelehnt('feld');
    }
    if ($widerruf) {
        $bestelldatum = bestelldatum(feld('bestelldatum'));
        if ($bestelldatum === null) {
            throw new Abgelehnt('pflichtfeld');
        }
        if (!einzeilig(feld('bestellnummer')) || zeichen(feld('bestellnummer')) > 100) {
            throw new Abgelehnt('feld');
        }
    }
} catch (Abgelehnt $e) {
    weiter((string)$einstellungen['kontaktFehler'], $e->getMessage());
}

$shop = (string)($einstellungen['shop'] ?? '');
$absender = (string)($einstellungen['absender'] ?? $empfaenger);
if ($widerruf) {
    // Taken when it arrived, so that the receipt and the trader's copy name the same moment.
    $eingang = new DateTimeImmutable('now', new DateTimeZone('Europe/Berlin'));
    $zeitpunkt = $eingang->format('d.m.Y') . ' um ' . $eingang->format('H:i:s') . ' Uhr ('
        . ($eingang->format('I') === '1' ? 'MESZ' : 'MEZ') . ')';
    $angaben = 'Name: ' . feld('name') . "\n"
        . 'Bestellnummer: ' . (feld('bestellnummer') !== '' ? feld('bestellnummer') : '(nicht angegeben)') . "\n"
        . 'Bestellt am: ' . $bestelldatum . "\n"
        . 'E-Mail: ' . feld('email') . "\n\n"
        . feld('nachricht') . "\n";
    $anHaendler = 'Widerruf über die Widerrufsfunktion des Shops ' . $shop . ', eingegangen am ' . $zeitpunkt
        . ".\n\n" . $angaben . "\nDer Verbraucher hat eine Eingangsbestätigung an seine E-Mail-Adresse erhalten.\n";
    $anHaendlerAn = (string)($einstellungen['empfaenger'] ?? $empfaenger);
    if (!sende_mail($anHaendlerAn, $absender, $shop, 'Widerruf: Bestellung vom ' . $bestelldatum, $anHaendler,
        feld('email'))) {
        weiter((string)$einstellungen['kontaktFehler'], 'mail');
    }
    $anVerbraucher = "Guten Tag,\n\nIhr Widerruf ist am " . $zeitpunkt . ' bei ' . $shop . " eingegangen.\n\n"
        . "Ihre Angaben:\n\n" . $angaben . "\nBitte bewahren Sie diese E-Mail als Eingangsbestätigung auf.\n";
    // Without the receipt the consumer cannot tell the withdrawal arrived: the failure page asks to try again.
    if (!sende_mail(feld('email'), $absender, $shop, 'Eingangsbestätigung Ihres Widerrufs bei ' . $shop,
        $anVerbraucher)) {
        weiter((string)$einstellungen['kontaktFehler'], 'mail');
    }
    weiter((string)$einstellungen['kontaktOk']);
}

$betreff = 'Kontaktanfrage: ' . (feld('betreff') !== '' ? feld('betreff') : $shop);
$text = "Nachricht über das Kontaktformular des Shops " . $shop . "\n\n"
    . 'Name: ' . feld('name') . "\n"
    . 'E-Mail: ' . feld('email') . "\n"
    . (feld('telefon') !== '' ? 'Telefon: ' . feld('telefon') . "\n" : '')
    . "\n" . feld('nachricht') . "\n";
if (!sende_mail($empfaenger, $absender, $shop, $betreff, $text, feld('email'))) {
    weiter((string)$einstellungen['kontaktFehler'], 'mail');
}
weiter((string)$einstellungen['kontaktOk']);

/** The order date as the date field posts it (2026-12-01) or as typed (1.12.2026), as "01.12.2026"; null when
 *  it is no real date or lies in the future. */
function bestelldatum(string $text): ?string
{
    if (preg_match('/^(\d{4})-(\d{2})-(\d{2})$/', $text, $m)) {
        [$jahr, $monat, $tag] = [(int)$m[1], (int)$m[2], (int)$m[3]];
    } elseif (preg_match('/^(\d{1,2})\.(\d{1,2})\.(\d{4})$/', $text, $m)) {
        [$tag, $monat, $jahr] = [(int)$m[1], (int)$m[2], (int)$m[3]];
    } else {
        return null;
    }
    if (!checkdate($monat, $tag, $jahr)) {
        return null;
    }
    $datum = sprintf('%02d.%02d.%04d', $tag, $monat, $jahr);
    $heute = new DateTimeImmutable('today', new DateTimeZone('Europe/Berlin'));
    return sprintf('%04d%02d%02d', $jahr, $monat, $tag) > $heute->format('Ymd') ? null : $datum;
}
