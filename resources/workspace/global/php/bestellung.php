<?php
// Order script of the shop: prices every posted item again from the price list the shop program wrote,
// sends the order to the shop owner and a receipt to the customer, then sends the visitor on to the
// success or failure page. Bank and card data are never written anywhere; the mails carry only their end.
declare(strict_types=1);
// A warning on the page would name the script's folder on the server and could stop the redirect.
ini_set('display_errors', '0');

require __DIR__ . '/gemeinsam.php';

/** The unit price of an article for a quantity: the highest price tier the quantity reaches. */
function staffelpreis(array $artikel, int $menge): int
{
    $preis = (int)$artikel['preis'];
    if ($artikel['anzahl2'] > 0 && $menge >= $artikel['anzahl2'] && $artikel['preis2'] > 0) {
        $preis = (int)$artikel['preis2'];
    }
    if ($artikel['anzahl3'] > 0 && $menge >= $artikel['anzahl3'] && $artikel['preis3'] > 0) {
        $preis = (int)$artikel['preis3'];
    }
    return $preis;
}

/**
 * The surcharges the posted option text ("Farbe: Rot, Größe: L") can stand for, read the way the cart
 * writes it: the properties in order, each as "name: value", joined by ", ". Several options may read
 * alike, so every reading counts.
 */
function aufpreise(array $eigenschaften, int $i, string $rest, bool $erstes): array
{
    if ($i >= count($eigenschaften)) {
        return $rest === '' ? [0] : [];
    }
    $ergebnis = [];
    $name = (string)$eigenschaften[$i]['name'];
    foreach ($eigenschaften[$i]['optionen'] as $option) {
        $teil = ($name !== '' ? $name . ': ' : '') . $option['wert'];
        if ($teil === '') {
            $weiter = aufpreise($eigenschaften, $i + 1, $rest, $erstes);
        } else {
            $vorn = ($erstes ? '' : ', ') . $teil;
            if (!str_starts_with($rest, $vorn)) {
                continue;
            }
            $weiter = aufpreise($eigenschaften, $i + 1, substr($rest, strlen($vorn)), false);
        }
        foreach ($weiter as $summe) {
            $ergebnis[] = $summe + (int)$option['aufpreis'];
        }
        if (count($ergebnis) > 1000) {
            break;
        }
    }
    return array_values(array_unique($ergebnis));
}

/** Finds the posted position in the price list; refuses it when its price or VAT rate was changed. */
function pruefe_position(array $preisliste, int $n): array
{
    $p = 'pos' . $n . '_';
    $menge = feld($p . 'menge');
    if (!preg_match('/^\d{1,4}$/', $menge) || (int)$menge < 1) {
        throw new Abgelehnt('menge');
    }
    $menge = (int)$menge;
    $einzelpreis = cent_aus(feld($p . 'einzelpreis'));
    $gesamtpreis = cent_aus(feld($p . 'gesamtpreis'));
    $satz = cent_aus(feld($p . 'umsatzsteuersatz'));
    $optionen = feld($p . 'optionen');
    foreach ($preisliste['artikel'] ?? [] as $artikel) {
        if ($artikel['artikelnr'] !== feld($p . 'artikelnr') || $artikel['bestellnr'] !== feld($p . 'bestellnr')) {
            continue;
        }
        if ($satz !== (int)$artikel['ust']) {
            continue;
        }
        $basis = staffelpreis($artikel, $menge);
        foreach (aufpreise($artikel['eigenschaften'] ?? [], 0, $optionen, true) as $aufpreis) {
            if ($basis + $aufpreis === $einzelpreis && $einzelpreis * $menge === $gesamtpreis) {
                return ['artikel' => $artikel, 'menge' => $menge, 'einzelpreis' => $einzelpreis,
                    'optionen' => $optionen];
            }
        }
    }
    throw new Abgelehnt('preis');
}

/** The cart's sums in cents: goods, shipping, fee, and the VAT contained per rate, rounded once each. */
function summen(array $positionen, array $versand, ?array $gebuehr): array
{
    $jeSatz = [];
    $warenwert = 0;
    foreach ($positionen as $pos) {
        $zeile = $pos['einzelpreis'] * $pos['menge'];
        $warenwert += $zeile;
        $jeSatz[(int)$pos['artikel']['ust']] = ($jeSatz[(int)$pos['artikel']['ust']] ?? 0) + $zeile;
    }
    $kosten = function (?array $posten) use ($warenwert, &$jeSatz): int {
        if ($posten === null) {
            return 0;
        }
        $frei = $posten['frei'] > 0 && $warenwert >= $posten['frei'];
        $betrag = $frei ? 0 : (int)$posten['betrag'];
        if ($betrag !== 0) {
            $jeSatz[(int)$posten['ust']] = ($jeSatz[(int)$posten['ust']] ?? 0) + $betrag;
        }
        return $betrag;
    };
    $versandkosten = $kosten($versand);
    $nachnahme = $kosten($gebuehr);
    krsort($jeSatz);
    $mwst = [];
    foreach ($jeSatz as $satz => $summe) {
        if ($satz > 0) {
            // Half up, as the cart rounds: round(sum * rate / (100 % + rate)).
            $zaehler = abs($summe) * $satz;
            $nenner = 10000 + $satz;
            $mwst[] = ['satz' => $satz, 'betrag' => ($summe < 0 ? -1 : 1) * intdiv(2 * $zaehler + $nenner, 2 * $nenner)];
        }
    }
    return ['warenwert' => $warenwert, 'versandkosten' => $versandkosten, 'nachnahme' => $nachnahme,
        'mwst' => $mwst, 'gesamt' => $warenwert + $versandkosten + $nachnahme];
}

/** True when the posted sums are the ones worked out here. */
function summen_wie_gesendet(array $s): bool
{
    foreach (['warenwert' => $s['warenwert'], 'versandkosten' => $s['versandkosten'],
        'nachnahmegebuehr' => $s['nachnahme'], 'gesamtbetrag' => $s['gesamt']] as $name => $wert) {
        if (cent_aus(feld($name)) !== $wert) {
            return false;
        }
    }
    foreach ($s['mwst'] as $i => $m) {
        $k = 'mwst' . ($i + 1) . '_';
        if (cent_aus(feld($k . 'satz')) !== $m['satz'] || cent_aus(feld($k . 'betrag')) !== $m['betrag']) {
            return false;
        }
    }
    return true;
}

function gueltige_iban(string $text): bool
{
    $iban = strtoupper(preg_replace('/\s+/', '', $text));
    if (!preg_match('/^[A-Z]{2}\d{2}[A-Z0-9]{11,30}$/', $iban)) {
        return false;
    }
    $rest = 0;
    foreach (str_split(substr($iban, 4) . substr($iban, 0, 4)) as $c) {
        foreach (str_split($c >= 'A' ? (string)(ord($c) - 55) : $c) as $ziffer) {
            $rest = ($rest * 10 + (int)$ziffer) % 97;
        }
    }
    return $rest === 1;
}

function gueltige_kartennummer(string $text): bool
{
    $ziffern = preg_replace('/[\s-]+/', '', $text);
    if (!preg_match('/^\d{12,19}$/', $ziffern)) {
        return false;
    }
    $summe = 0;
    $laenge = strlen($ziffern);
    for ($i = 0; $i < $laenge; $i++) {
        $d = (int)$ziffern[$laenge - 1 - $i];
        if ($i % 2 === 1) {
            $d *= 2;
            if ($d > 9) {
                $d -= 9;
            }
        }
        $summe += $d;
    }
    return $summe % 10 === 0;
}

/** Only the last four characters: a card number never goes into a mail. */
function gekuerzt(string $nummer): string
{
    $nummer = preg_replace('/[\s-]+/', '', $nummer);
    return '…' . substr($nummer, -4);
}

function pruefe_zahlung(array $art): array
{
    $angaben = [];
    if ($art['art'] === 'Lastschrift') {
        if (zeichen(feld('kontoinhaber')) < 2 || !gueltige_iban(feld('kontonummer'))) {
            throw new Abgelehnt('bankdaten');
        }
        $bic = strtoupper(preg_replace('/\s+/', '', feld('bankleitzahl')));
        if ($bic !== '' && !preg_match('/^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$/', $bic)) {
            throw new Abgelehnt('bankdaten');
        }
        // The owner needs the whole IBAN to collect the debit; it goes only into the owner's mail.
        $angaben[] = 'Kontoinhaber: ' . feld('kontoinhaber');
        $angaben[] = 'IBAN: ' . strtoupper(preg_replace('/\s+/', '', feld('kontonummer')));
        if ($bic !== '') {
            $angaben[] = 'BIC: ' . $bic;
        }
    } elseif ($art['art'] === 'Kreditkarte') {
        $monat = (int)feld('kartenmonat');
        $jahr = (int)feld('kartenjahr');
        $jetzt = (int)date('Y') * 12 + (int)date('n') - 1;
        if (!gueltige_kartennummer(feld('kartennummer')) || zeichen(feld('karteninhaber')) < 2 || $monat < 1
            || $monat > 12 || $jahr * 12 + $monat - 1 < $jetzt) {
            throw new Abgelehnt('kartendaten');
        }
        $angaben[] = 'Karte: ' . feld('kartentyp') . ', Nummer endet auf ' . gekuerzt(feld('kartennummer'));
        $angaben[] = 'Karteninhaber: ' . feld('karteninhaber');
        $angaben[] = sprintf('Gültig bis: %02d/%d', $monat, $jahr);
    }
    return $angaben;
}

function adresse(string $vorsilbe): string
{
    $zeile = fn(string ...$namen) => trim(implode(' ', array_map(fn($n) => feld($vorsilbe . $n), $namen)));
    $zeilen = [$zeile('vorname', 'nachname'), $zeile('firmenname'), $zeile('strasse'), $zeile('plz', 'ort'),
        $zeile('land')];
    foreach (['telefon' => 'Telefon', 'fax' => 'Fax', 'email' => 'E-Mail'] as $name => $text) {
        if (feld($vorsilbe . $name) !== '') {
            $zeilen[] = $text . ': ' . feld($vorsilbe . $name);
        }
    }
    if (feld($vorsilbe . 'bemerkung') !== '') {
        $zeilen[] = "Bemerkung:\n" . feld($vorsilbe . 'bemerkung');
    }
    return implode("\n", array_filter($zeilen, fn($z) => $z !== ''));
}

function positionstext(array $positionen, array $s, array $versand, string $waehrung): string
{
    $zeilen = [];
    foreach ($positionen as $pos) {
        $a = $pos['artikel'];
        $zeilen[] = $pos['menge'] . ' x ' . $a['bezeichnung'] . ($pos['optionen'] !== '' ? ' (' . $pos['optionen'] . ')' : '')
            . ($a['bestellnr'] !== '' ? ' [' . $a['bestellnr'] . ']' : '') . ' zu je ' . betrag($pos['einzelpreis'])
            . ' ' . $waehrung . ': ' . betrag($pos['einzelpreis'] * $pos['menge']) . ' ' . $waehrung
            . (($a['lieferzeit'] ?? '') !== '' ? ' – Lieferzeit: ' . $a['lieferzeit'] : '');
    }
    $zeilen[] = '';
    $zeilen[] = 'Zwischensumme: ' . betrag($s['warenwert']) . ' ' . $waehrung;
    $zeilen[] = 'Versandkosten (' . $versand['name'] . '): ' . betrag($s['versandkosten']) . ' ' . $waehrung;
    if ($s['nachnahme'] !== 0) {
        $zeilen[] = 'Nachnahmegebühr: ' . betrag($s['nachnahme']) . ' ' . $waehrung;
    }
    $zeilen[] = 'Gesamtbetrag: ' . betrag($s['gesamt']) . ' ' . $waehrung;
    foreach ($s['mwst'] as $m) {
        $zeilen[] = 'darin enthaltene MwSt. ' . satz($m['satz']) . ' %: ' . betrag($m['betrag']) . ' ' . $waehrung;
    }
    return implode("\n", $zeilen);
}

$einstellungen = lade_daten('einstellungen.php');
$preisliste = lade_daten('preisliste.php');
if (!isset($einstellungen['bestellungOk'], $einstellungen['bestellungFehler'], $einstellungen['empfaenger'])
    || !isset($preisliste['artikel'])) {
    nicht_eingerichtet();
}

try {
    pruefe_anfrage($einstellungen, (string)$einstellungen['empfaenger']);

    $liefern = feld('lieferadresse') === 'ja';
    foreach ($einstellungen['pflichtfelder'] ?? [] as $regel) {
        if ($regel['liefer'] && !$liefern) {
            continue;
        }
        if (!pruefe_feld(feld((string)$regel['feld']), (int)$regel['art'], (int)$regel['min'])) {
            throw new Abgelehnt('pflichtfeld');
        }
    }
    if (!empty($einstellungen['einverstaendnis']) && feld('agreement') !== 'ja') {
        throw new Abgelehnt('einverstaendnis');
    }
    foreach (['vorname', 'nachname', 'firmenname', 'strasse', 'plz', 'ort', 'land', 'telefon', 'fax', 'email'] as $name) {
        if (!einzeilig(feld($name)) || !einzeilig(feld('liefer' . $name))) {
            throw new Abgelehnt('feld');
        }
    }
    $kundenEmail = feld('email');
    if ($kundenEmail !== '' && !gueltige_email($kundenEmail)) {
        throw new Abgelehnt('email');
    }

    // Inland and abroad may each have a method of the same name; the sums below tell which one was chosen.
    $versandarten = array_values(array_filter(
        array_merge($preisliste['versandInland'] ?? [], $preisliste['versandAusland'] ?? []),
        fn($methode) => $methode['name'] === feld('versandart')));
    $zahlung = null;
    foreach ($preisliste['zahlungsweisen'] ?? [] as $art) {
        if ($art['name'] === feld('zahlungsweise')) {
            $zahlung = $art;
            break;
        }
    }
    if (!$versandarten || $zahlung === null) {
        throw new Abgelehnt('versand-zahlung');
    }
    $zahlungsangaben = pruefe_zahlung($zahlung);

    $anzahl = feld('positionen');
    if (!preg_match('/^\d{1,3}$/', $anzahl) || (int)$anzahl < 1) {
        throw new Abgelehnt('positionen');
    }
    $positionen = [];
    for ($n = 1; $n <= (int)$anzahl; $n++) {
        $positionen[] = pruefe_position($preisliste, $n);
    }
    $gebuehr = $zahlung['art'] === 'Nachnahme' ? ($preisliste['nachnahme'] ?? null) : null;
    $versand = null;
    foreach ($versandarten as $methode) {
        $s = summen($positionen, $methode, $gebuehr);
        if (summen_wie_gesendet($s)) {
            $versand = $methode;
            break;
        }
    }
    if ($versand === null) {
        throw new Abgelehnt('summe');
    }
} catch (Abgelehnt $e) {
    weiter((string)$einstellungen['bestellungFehler'], $e->getMessage());
}

$shop = (string)($einstellungen['shop'] ?? '');
$waehrung = (string)($preisliste['waehrung'] ?? '');
$absender = (string)($einstellungen['absender'] ?? $einstellungen['empfaenger']);
$aufstellung = positionstext($positionen, $s, $versand, $waehrung);
$rechnungsadresse = adresse('');
$lieferadresse = $liefern ? adresse('liefer') : '';

$anInhaber = "Neue Bestellung im Shop " . $shop . "\n\n"
    . "Bestelladresse:\n" . $rechnungsadresse . "\n\n"
    . ($lieferadresse !== '' ? "Lieferadresse:\n" . $lieferadresse . "\n\n" : '')
    . 'Versandart: ' . $versand['name'] . "\n"
    . 'Zahlungsweise: ' . $zahlung['name'] . "\n"
    . ($zahlungsangaben ? implode("\n", $zahlungsangaben) . "\n" : '')
    . "\nPositionen:\n" . $aufstellung . "\n";
if (!sende_mail((string)$einstellungen['empfaenger'], $absender, $shop, (string)($einstellungen['betreff'] ?? 'Bestellung'),
    $anInhaber, $kundenEmail)) {
    weiter((string)$einstellungen['bestellungFehler'], 'mail');
}

if ($kundenEmail !== '') {
    $anKunde = "Vielen Dank für Ihre Bestellung bei " . $shop . ".\n\n"
        . "Diese E-Mail bestätigt den Eingang Ihrer Bestellung:\n\n" . $aufstellung . "\n\n"
        . 'Versandart: ' . $versand['name'] . "\n"
        . 'Zahlungsweise: ' . $zahlung['name'] . "\n\n"
        . "Bestelladresse:\n" . $rechnungsadresse . "\n"
        . ($lieferadresse !== '' ? "\nLieferadresse:\n" . $lieferadresse . "\n" : '');
    // The order reached the shop owner; a receipt that cannot be sent does not undo it.
    sende_mail($kundenEmail, $absender, $shop, 'Eingangsbestätigung Ihrer Bestellung bei ' . $shop, $anKunde);
}
weiter((string)$einstellungen['bestellungOk']);
