<?php
// Contact script of the shop: sends the visitor's message to the shop owner's contact address from the
// settings, with the visitor's address as the one to answer to, and sends the visitor on to the success or
// failure page. Fields: name, email, nachricht (required), telefon, betreff.
declare(strict_types=1);
// A warning on the page would name the script's folder on the server and could stop the redirect.
ini_set('display_errors', '0');

require __DIR__ . '/gemeinsam.php';

$einstellungen = lade_daten('einstellungen.php');
if (!isset($einstellungen['kontaktOk'], $einstellungen['kontaktFehler'], $einstellungen['kontaktEmpfaenger'])) {
    nicht_eingerichtet();
}
$empfaenger = (string)$einstellungen['kontaktEmpfaenger'];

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
} catch (Abgelehnt $e) {
    weiter((string)$einstellungen['kontaktFehler'], $e->getMessage());
}

$shop = (string)($einstellungen['shop'] ?? '');
$betreff = 'Kontaktanfrage: ' . (feld('betreff') !== '' ? feld('betreff') : $shop);
$text = "Nachricht über das Kontaktformular des Shops " . $shop . "\n\n"
    . 'Name: ' . feld('name') . "\n"
    . 'E-Mail: ' . feld('email') . "\n"
    . (feld('telefon') !== '' ? 'Telefon: ' . feld('telefon') . "\n" : '')
    . "\n" . feld('nachricht') . "\n";
$absender = (string)($einstellungen['absender'] ?? $empfaenger);
if (!sende_mail($empfaenger, $absender, $shop, $betreff, $text, feld('email'))) {
    weiter((string)$einstellungen['kontaktFehler'], 'mail');
}
weiter((string)$einstellungen['kontaktOk']);
