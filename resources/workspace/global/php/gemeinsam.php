<?php
// Shared part of the shop's order and contact scripts. Recipient, sender, pages and prices come from the
// files the shop program writes beside this one; nothing the visitor posts decides where a mail goes or
// what an article costs. Needs PHP 8 with its standard extensions only (no mbstring).
declare(strict_types=1);
// A warning on the page would name the script's folder on the server and could stop the redirect.
ini_set('display_errors', '0');

/** Every data file starts with this line, so a web server that serves the folder shows nothing of it. */
const DATEI_SCHUTZ = "<?php exit; ?>\n";

/** Fields a mail recipient could be smuggled in by; the cart posts "empfaenger" with the shop's own address. */
const EMPFAENGER_FELDER = ['empfaenger', 'recipient', 'mailto', 'mail_to', 'to', 'cc', 'bcc', 'from', 'absender'];

/** Bank and card fields: they must come over https and are never written anywhere. */
const ZAHLUNGSDATEN_FELDER = ['kontoinhaber', 'kontonummer', 'bankleitzahl', 'geldinstitut', 'kartentyp',
    'kartennummer', 'karteninhaber', 'kartenmonat', 'kartenjahr'];

final class Abgelehnt extends Exception
{
}

function lade_daten(string $name): array
{
    $text = @file_get_contents(__DIR__ . '/' . $name);
    if ($text === false || strncmp($text, DATEI_SCHUTZ, strlen(DATEI_SCHUTZ)) !== 0) {
        return [];
    }
    $daten = json_decode(substr($text, strlen(DATEI_SCHUTZ)), true);
    return is_array($daten) ? $daten : [];
}

/** Ends with a plain error page when the shop program's files are missing: there is no page to go to. */
function nicht_eingerichtet(): void
{
    http_response_code(500);
    header('Content-Type: text/plain; charset=utf-8');
    echo "Das Script ist nicht eingerichtet: die Einstellungen fehlen.\n";
    exit;
}

/** Sends the visitor on to a page of the shop; the reason code helps the shop owner find a refusal.
 *  Ends the script (declared void, not never, so that PHP 8.0 runs it too). */
function weiter(string $seite, string $grund = ''): void
{
    if ($grund !== '') {
        header('X-Abgelehnt: ' . $grund);
    }
    header('Location: ' . $seite, true, 303);
    exit;
}

function feld(string $name): string
{
    $wert = $_POST[$name] ?? '';
    return is_string($wert) ? trim($wert) : '';
}

function verbindung_verschluesselt(): bool
{
    $https = strtolower((string)($_SERVER['HTTPS'] ?? ''));
    if ($https !== '' && $https !== 'off') {
        return true;
    }
    // Behind a proxy or load balancer of the web space the script itself only sees plain http.
    $proto = strtolower(trim(explode(',', (string)($_SERVER['HTTP_X_FORWARDED_PROTO'] ?? ''))[0]));
    return $proto === 'https';
}

/** The common refusals of both forms, checked before anything else is read. */
function pruefe_anfrage(array $einstellungen, string $empfaenger): void
{
    if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
        throw new Abgelehnt('methode');
    }
    begrenze_anfragen($einstellungen);
    foreach (ZAHLUNGSDATEN_FELDER as $name) {
        if (feld($name) !== '' && !verbindung_verschluesselt()) {
            throw new Abgelehnt('unverschluesselt');
        }
    }
    foreach (EMPFAENGER_FELDER as $name) {
        if (!array_key_exists($name, $_POST)) {
            continue;
        }
        $wert = feld($name);
        if ($wert !== '' && strcasecmp($wert, $empfaenger) !== 0) {
            throw new Abgelehnt('empfaenger');
        }
    }
    foreach ($_POST as $wert) {
        if (!is_string($wert)) {
            throw new Abgelehnt('feld');
        }
    }
}

/**
 * Counts the posts of one address in a small file per address (its hash, not the address itself) and refuses
 * more than the settings allow within their period. Every post counts, refused ones too.
 */
function begrenze_anfragen(array $einstellungen): void
{
    $hoechstens = (int)($einstellungen['anfragenJeAdresse'] ?? 5);
    $zeitraum = (int)($einstellungen['zeitraumSekunden'] ?? 600);
    if ($hoechstens <= 0 || $zeitraum <= 0) {
        return;
    }
    $ordner = zaehler_ordner();
    if ($ordner === null) {
        throw new Abgelehnt('zaehler');
    }
    $adresse = (string)($_SERVER['REMOTE_ADDR'] ?? '');
    $datei = $ordner . '/' . hash('sha256', 'zaehler:' . $adresse) . '.php';
    $handle = @fopen($datei, 'c+');
    if ($handle === false) {
        throw new Abgelehnt('zaehler');
    }
    try {
        flock($handle, LOCK_EX);
        $inhalt = stream_get_contents($handle);
        $jetzt = time();
        $zeiten = [];
        if (is_string($inhalt) && str_starts_with($inhalt, DATEI_SCHUTZ)) {
            $gelesen = json_decode(substr($inhalt, strlen(DATEI_SCHUTZ)), true);
            if (is_array($gelesen)) {
                $zeiten = array_values(array_filter($gelesen, fn($t) => is_int($t) && $t > $jetzt - $zeitraum));
            }
        }
        $zeiten[] = $jetzt;
        ftruncate($handle, 0);
        rewind($handle);
        fwrite($handle, DATEI_SCHUTZ . json_encode(array_slice($zeiten, -($hoechstens + 1))));
        fflush($handle);
        flock($handle, LOCK_UN);
    } finally {
        fclose($handle);
    }
    if (random_int(1, 50) === 1) {
        raeume_zaehler_auf($ordner, $zeitraum);
    }
    if (count($zeiten) > $hoechstens) {
        throw new Abgelehnt('zu-viele');
    }
}

/**
 * "daten" beside the script with a deny file for Apache. Where PHP may not write there (the folder belongs
 * to the FTP account), a folder of this shop in the system's temporary folder, which no web server serves.
 */
function zaehler_ordner(): ?string
{
    $ordner = __DIR__ . '/daten';
    if (is_dir($ordner) || @mkdir($ordner, 0700)) {
        if (!is_file($ordner . '/.htaccess')) {
            @file_put_contents($ordner . '/.htaccess',
                "<IfModule mod_authz_core.c>\nRequire all denied\n</IfModule>\n"
                . "<IfModule !mod_authz_core.c>\nDeny from all\n</IfModule>\n");
            @file_put_contents($ordner . '/index.html', '');
        }
        if (is_writable($ordner)) {
            return $ordner;
        }
    }
    $ordner = sys_get_temp_dir() . '/shopzaehler-' . hash('sha256', __DIR__);
    return (is_dir($ordner) || @mkdir($ordner, 0700)) && is_writable($ordner) ? $ordner : null;
}

function raeume_zaehler_auf(string $ordner, int $zeitraum): void
{
    foreach (glob($ordner . '/*.php') ?: [] as $datei) {
        if (@filemtime($datei) < time() - $zeitraum) {
            @unlink($datei);
        }
    }
}

/** Number of characters of a UTF-8 text, without mbstring. */
function zeichen(string $text): int
{
    return (int)preg_match_all('/./us', $text);
}

function einzeilig(string $text): bool
{
    return !preg_match('/[\x00-\x1f\x7f]/', $text);
}

function gueltige_email(string $text): bool
{
    return einzeilig($text) && filter_var($text, FILTER_VALIDATE_EMAIL) !== false;
}

/** The order form's checkField: 0 text of a minimum length, 1 e-mail, 2 digits, 3 digits or empty. */
function pruefe_feld(string $wert, int $art, int $mindestens): bool
{
    return match ($art) {
        1 => (bool)preg_match('/^[^\s@]+@[^\s@]+\.[^\s@]+$/u', $wert),
        2 => (bool)preg_match('/^\d+$/', $wert) && strlen($wert) >= $mindestens,
        3 => $wert === '' || (bool)preg_match('/^\d+$/', $wert),
        default => zeichen($wert) >= max($mindestens, 1),
    };
}

/** Cents as "1.234,50". */
function betrag(int $cent): string
{
    $vorzeichen = $cent < 0 ? '-' : '';
    $cent = abs($cent);
    return $vorzeichen . number_format(intdiv($cent, 100), 0, ',', '.') . ',' . sprintf('%02d', $cent % 100);
}

/** "19" or "7,5" for a rate in hundredths of a percent. */
function satz(int $hundertstel): string
{
    $text = intdiv($hundertstel, 100) . ',' . sprintf('%02d', $hundertstel % 100);
    return preg_replace('/,?0+$/', '', $text);
}

/** "32.40", "32,4" or "7" as cents; null for anything else. */
function cent_aus(string $text): ?int
{
    if (!preg_match('/^\s*([+-]?)\s*(\d{1,9})(?:[.,](\d{0,2}))?\s*$/', $text, $m)) {
        return null;
    }
    $cent = (int)$m[2] * 100 + (int)str_pad($m[3] ?? '', 2, '0');
    return $m[1] === '-' ? -$cent : $cent;
}

function kopfzeile(string $text): string
{
    $text = preg_replace('/[\x00-\x1f\x7f]+/', ' ', $text);
    return preg_match('/^[\x20-\x7e]*$/', $text) ? $text : '=?UTF-8?B?' . base64_encode($text) . '?=';
}

/** A name before an address: quoted, so that a comma in the shop's name does not start a second address. */
function anzeigename(string $name): string
{
    $name = preg_replace('/[\x00-\x1f\x7f]+/', ' ', $name);
    if (!preg_match('/^[\x20-\x7e]*$/', $name)) {
        return kopfzeile($name);
    }
    return '"' . addcslashes($name, '"\\') . '"';
}

/** A plain-text mail in UTF-8; the recipient always comes from the settings or a checked address. */
function sende_mail(string $an, string $absender, string $absenderName, string $betreff, string $text,
    string $antwortAn = ''): bool
{
    if (!gueltige_email($an) || !gueltige_email($absender)) {
        return false;
    }
    $kopf = [
        'From' => anzeigename($absenderName) . ' <' . $absender . '>',
        'MIME-Version' => '1.0',
        'Content-Type' => 'text/plain; charset=UTF-8',
        'Content-Transfer-Encoding' => '8bit',
    ];
    if ($antwortAn !== '' && gueltige_email($antwortAn)) {
        $kopf['Reply-To'] = $antwortAn;
    }
    $text = str_replace(["\r\n", "\r"], "\n", $text);
    return mail($an, kopfzeile($betreff), $text, $kopf, '-f' . $absender);
}
