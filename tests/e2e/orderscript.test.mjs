// The shop's own order and contact script (PHP) as the generated demo shop publishes it, run by PHP's built-in
// server on 127.0.0.1 with a sendmail stand-in that keeps every mail as a file. One order goes through the
// real cart in Chromium; the refusals post the fields that order posted, each with one change.
import {after, before, beforeEach, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {CHROMIUM, CHROMIUM_ARGS, here, requireChromium} from './harness.mjs';

const OWNER = 'bestellung@teehaus-lindenblatt.example';
const CONTACT = 'info@teehaus-lindenblatt.example';
const IBAN = 'DE89 3704 0044 0532 0130 00';

let workspace;
let exportFolder;
let mailFolder;
let php;
let base;

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForServer(url) {
  for (let i = 0; i < 200; i++) {
    try {
      await fetch(url);
      return;
    } catch {
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  throw new Error('php -S did not answer on ' + url);
}

before(async () => {
  const cli = process.env.VELMORA_CLI;
  const phpBinary = process.env.VELMORA_PHP;
  assert.ok(cli, 'VELMORA_CLI is not set (run through ctest)');
  assert.ok(phpBinary && existsSync(phpBinary), 'php fehlt: scripts/install-deps.sh installiert das Paket php-cli');
  const port = await freePort();
  base = 'http://127.0.0.1:' + port;
  workspace = mkdtempSync(path.join(tmpdir(), 'velmora-orderscript-'));
  mailFolder = path.join(workspace, 'mails');
  const run = (...args) => execFileSync(cli, ['--workspace', workspace, ...args], {stdio: ['ignore', 'ignore', 'pipe']});
  run('generate', '--shop', 'DemoShop');
  const shopFolder = path.join(workspace, 'shops', 'DemoShop');
  // The owner's choice in the set-up, and the web address the script is published below. The foreign
  // "Weltpaket" (29,90) takes the name of the inland "DHL Paket", as two carriers' offers may.
  execFileSync('/usr/bin/python3', ['-c',
    'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("update shop set shop_url=?", (sys.argv[2],));'
    + 'c.execute("update versand set Versandart=\'DHL Paket\' where Versandart=\'Weltpaket\'"); c.commit();'
    + 'open(sys.argv[3], "a", encoding="utf-8").write("\\nBESTELLSCRIPT=1\\n")',
    path.join(shopFolder, 'db', 'shop.sqlite'), base, path.join(shopFolder, 'fields.dat')]);
  run('generate', '--shop', 'DemoShop');
  exportFolder = path.join(shopFolder, 'export');
  php = spawn(phpBinary, ['-n', '-S', '127.0.0.1:' + port, '-t', exportFolder,
    '-d', 'sendmail_path=/usr/bin/python3 ' + path.join(here, 'mailsink.py') + ' ' + mailFolder],
  {stdio: ['ignore', 'ignore', 'inherit']});
  await waitForServer(base + '/php/einstellungen.php');
});

after(() => {
  php?.kill();
  if (workspace) rmSync(workspace, {recursive: true, force: true});
});

/** Every test starts without mails and with the per-address counter of the script cleared. */
beforeEach(() => {
  rmSync(mailFolder, {recursive: true, force: true});
  rmSync(path.join(exportFolder, 'php', 'daten'), {recursive: true, force: true});
});

function decodeHeader(value) {
  return value.replace(/=\?UTF-8\?B\?([^?]*)\?=/g, (_, b64) => Buffer.from(b64, 'base64').toString('utf8'));
}

function mails() {
  if (!existsSync(mailFolder)) return [];
  return readdirSync(mailFolder).sort().map((file) => {
    const text = readFileSync(path.join(mailFolder, file), 'utf8').replace(/\r\n/g, '\n');
    const cut = text.indexOf('\n\n');
    const headers = {};
    for (const line of text.slice(0, cut).split('\n')) {
      const colon = line.indexOf(':');
      headers[line.slice(0, colon).toLowerCase()] = decodeHeader(line.slice(colon + 1).trim());
    }
    return {headers, body: text.slice(cut + 2)};
  });
}

/** Posts form fields; the answer is where the script sends the visitor and why it refused. */
async function post(script, fields, headers = {}) {
  const answer = await fetch(base + '/php/' + script, {
    method: 'POST', redirect: 'manual', body: new URLSearchParams(fields),
    headers: {'Content-Type': 'application/x-www-form-urlencoded', ...headers}});
  return {status: answer.status, page: (answer.headers.get('location') || '').replace(base + '/', ''),
    grund: answer.headers.get('x-abgelehnt')};
}

/** Every file below a folder, for the search for bank data. */
function filesBelow(folder) {
  return readdirSync(folder).flatMap((name) => {
    const full = path.join(folder, name);
    return statSync(full).isDirectory() ? filesBelow(full) : [full];
  });
}

describe('order script', () => {
  let cartOrder; // the fields the real cart posted

  test('an order from the real cart reaches the owner and the customer with the cart\'s totals', async () => {
    requireChromium();
    const profile = mkdtempSync(path.join(tmpdir(), 'velmora-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, locale: 'de-DE'});
    try {
      const page = await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      page.on('request', (request) => {
        if (request.method() === 'POST' && request.url().endsWith('/php/bestellung.php')) {
          cartOrder = Object.fromEntries(new URLSearchParams(request.postData()));
        }
      });
      // Espresso reaches its second tier from 4 pieces (7,50 at 7 %); the red teapot costs 34,90 + 3,00 at 19 %.
      const mainFrame = async (file) => {
        await page.waitForFunction((f) => [...document.querySelectorAll('iframe.haupt')]
          .some((i) => i.contentWindow.location.pathname.endsWith('/' + f) && i.contentDocument.readyState === 'complete'), file);
        return page.frames().find((f) => f.url().split('?')[0].endsWith('/' + file));
      };
      for (const [side, form, option, menge] of [['s7.html', 'f14_16', 'fein (Espresso)', 8], ['s10.html', 'f19_22', 'Rot', 1]]) {
        await page.goto(base + '/index.html?side=' + side);
        const f = (await mainFrame(side)).locator('form[name="' + form + '"]');
        await f.locator('select[name="eigenschaft1"]').selectOption({label: option});
        await f.locator('input[name="menge"]').fill(String(menge));
        await f.locator('button[type="submit"]').click();
        await mainFrame('shopbasket_ok.html');
      }
      await page.goto(base + '/shopbasket.html');
      await page.locator('input[name="zahlungsweise"][value="Nachnahme"]').check();
      for (const [name, value] of Object.entries({vorname: 'Erika', nachname: 'Mustermann', strasse: 'Heidestraße 17',
        plz: '51147', ort: 'Köln', email: 'erika@example.org'})) {
        await page.locator('#feld_' + name).fill(value);
      }
      await page.locator('#feld_agreement').check();
      await Promise.all([page.waitForURL(base + '/bestellung_io.html'), page.locator('#bestellen').click()]);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
      rmSync(profile, {recursive: true, force: true});
    }

    assert.ok(cartOrder, 'the cart posted to the script');
    const [owner, customer] = mails();
    assert.equal(mails().length, 2);
    assert.equal(owner.headers.to, OWNER);
    assert.equal(owner.headers['reply-to'], 'erika@example.org');
    assert.equal(customer.headers.to, 'erika@example.org');
    assert.match(customer.headers.subject, /Eingangsbestätigung/);
    // 97,90 goods ship free but stay below the 100,00 that waive the cash-on-delivery fee of 6,50 at 19 %.
    // VAT, rounded half up once per rate: (3790 + 650) x 19/119 = 708.9 -> 7,09; 6000 x 7/107 = 392.5 -> 3,93
    for (const mail of [owner, customer]) {
      assert.match(mail.body, /^8 x Espresso Napoli \(Mahlgrad: fein \(Espresso\)\) \[K-1001-250\] zu je 7,50 EUR: 60,00 EUR – Lieferzeit: 2–4 Werktage$/m);
      assert.match(mail.body, /^1 x .* \(Farbe: Rot\) \[Z-1001-W\] zu je 37,90 EUR: 37,90 EUR – Lieferzeit: 2–4 Werktage$/m);
      assert.match(mail.body, /^Versandkosten \(DHL Paket\): 0,00 EUR\nNachnahmegebühr: 6,50 EUR\nGesamtbetrag: 104,40 EUR$/m);
      assert.match(mail.body, /^darin enthaltene MwSt\. 19 %: 7,09 EUR\ndarin enthaltene MwSt\. 7 %: 3,93 EUR$/m);
      assert.match(mail.body, /^Zahlungsweise: Nachnahme$/m);
    }
    assert.match(owner.body, /^Heidestraße 17\n51147 Köln$/m);
  });

  /** The cart's order paid by direct debit: no cash-on-delivery fee, so 97,90 with 3790 x 19/119 -> 6,05 VAT. */
  const directDebit = (f, iban = IBAN) => Object.assign(f, {zahlungsweise: 'Lastschrift', kontoinhaber: 'Erika Mustermann',
    kontonummer: iban, nachnahmegebuehr: '0.00', gesamtbetrag: '97.90', mwst1_betrag: '6.05'});
  const change = (edit) => () => {
    const fields = {...cartOrder};
    edit(fields);
    return fields;
  };
  const REFUSALS = [
    {name: 'a lowered unit price', grund: 'preis', fields: change((f) => {
      f.pos1_einzelpreis = '6.00'; f.pos1_gesamtpreis = '24.00';
    })},
    {name: 'a surcharge left out', grund: 'preis', fields: change((f) => {
      f.pos2_einzelpreis = '34.90'; f.pos2_gesamtpreis = '34.90';
    })},
    {name: 'a price tier claimed below its quantity', grund: 'preis', fields: change((f) => {
      f.pos1_menge = '3'; f.pos1_gesamtpreis = '22.50';
    })},
    {name: 'a changed VAT rate', grund: 'preis', fields: change((f) => { f.pos2_umsatzsteuersatz = '7.00'; })},
    {name: 'an order number the shop does not have', grund: 'preis', fields: change((f) => { f.pos1_bestellnr = 'K-9999'; })},
    {name: 'a lowered total', grund: 'summe', fields: change((f) => { f.gesamtbetrag = '1.00'; })},
    {name: 'a shipping method the shop does not have', grund: 'versand-zahlung', fields: change((f) => { f.versandart = 'Gratis'; })},
    {name: 'a missing last name', grund: 'pflichtfeld', fields: change((f) => { f.nachname = ''; })},
    {name: 'an e-mail address without domain', grund: 'pflichtfeld', fields: change((f) => { f.email = 'erika@'; })},
    {name: 'no consent', grund: 'einverstaendnis', fields: change((f) => { delete f.agreement; })},
    {name: 'a recipient of its own', grund: 'empfaenger', fields: change((f) => { f.empfaenger = 'opfer@example.net'; })},
    {name: 'a blind copy recipient', grund: 'empfaenger', fields: change((f) => { f.bcc = 'opfer@example.net'; })},
    {name: 'a header in the e-mail address', grund: 'pflichtfeld', fields: change((f) => { f.email = 'erika@example.org\r\nBcc: opfer@example.net'; })},
    {name: 'bank data over plain http', grund: 'unverschluesselt', fields: change((f) => directDebit(f))},
    {name: 'an IBAN with a wrong check sum over https', grund: 'bankdaten', https: true,
      fields: change((f) => directDebit(f, IBAN.replace(/00$/, '01')))},
  ];
  for (const refusal of REFUSALS) {
    test('an order with ' + refusal.name + ' is refused and sends no mail', async () => {
      assert.ok(cartOrder, 'needs the order of the real cart');
      const answer = await post('bestellung.php', refusal.fields(), refusal.https ? {'X-Forwarded-Proto': 'https'} : {});
      assert.deepEqual(answer, {status: 303, page: 'bestellung_nio.html', grund: refusal.grund});
      assert.deepEqual(mails(), []);
    });
  }

  test('the cart\'s order posted again is taken, so the refusals above come from their one change', async () => {
    assert.deepEqual(await post('bestellung.php', cartOrder), {status: 303, page: 'bestellung_io.html', grund: null});
    assert.equal(mails().length, 2);
  });

  test('the foreign method of an inland method\'s name is priced by its own cost', async () => {
    // 29,90 shipping at 19 %: (3790 + 650 + 2990) x 19/119 = 1186.3 -> 11,86; total 97,90 + 29,90 + 6,50
    const fields = {...cartOrder, versandkosten: '29.90', gesamtbetrag: '134.30', mwst1_betrag: '11.86'};
    assert.deepEqual(await post('bestellung.php', fields), {status: 303, page: 'bestellung_io.html', grund: null});
    assert.match(mails()[0].body, /^Versandkosten \(DHL Paket\): 29,90 EUR$/m);
  });

  test('direct debit over https is taken, its IBAN reaches only the owner\'s mail and no file', async () => {
    const fields = directDebit({...cartOrder, bankleitzahl: 'COBADEFFXXX'});
    assert.deepEqual(await post('bestellung.php', fields, {'X-Forwarded-Proto': 'https'}),
      {status: 303, page: 'bestellung_io.html', grund: null});
    const [owner, customer] = mails();
    const digits = IBAN.replace(/\s/g, '');
    assert.match(owner.body, new RegExp('^IBAN: ' + digits + '\nBIC: COBADEFFXXX$', 'm'));
    assert.ok(!customer.body.replace(/\s/g, '').includes(digits.slice(4, 18)), 'no account number in the receipt');
    assert.ok(!customer.body.includes('IBAN'));
    for (const file of filesBelow(exportFolder)) {
      assert.ok(!readFileSync(file, 'latin1').includes(digits.slice(4)), 'bank data in ' + file);
    }
  });

  test('the data files beside the script show nothing when asked for', async () => {
    for (const file of ['einstellungen.php', 'preisliste.php']) {
      const answer = await fetch(base + '/php/' + file);
      assert.equal(await answer.text(), '', file);
    }
  });
});

describe('contact script', () => {
  const MESSAGE = {name: 'Erika Mustermann', email: 'erika@example.org', betreff: 'Frage zum Darjeeling',
    nachricht: 'Ist der First Flush 2026 schon da?'};

  test('a message reaches the shop\'s contact address with the visitor to answer to', async () => {
    assert.deepEqual(await post('kontakt.php', MESSAGE), {status: 303, page: 'kontakt_io.html', grund: null});
    const sent = mails();
    assert.equal(sent.length, 1);
    assert.equal(sent[0].headers.to, CONTACT);
    assert.equal(sent[0].headers['reply-to'], 'erika@example.org');
    assert.equal(sent[0].headers.subject, 'Kontaktanfrage: Frage zum Darjeeling');
    assert.match(sent[0].body, /Ist der First Flush 2026 schon da\?/);
  });

  const REFUSALS = [
    {name: 'no message', grund: 'pflichtfeld', fields: {...MESSAGE, nachricht: ' '}},
    {name: 'an e-mail address that is none', grund: 'pflichtfeld', fields: {...MESSAGE, email: 'erika'}},
    {name: 'a header in the name', grund: 'pflichtfeld', fields: {...MESSAGE, name: 'Erika\r\nBcc: opfer@example.net'}},
    {name: 'a recipient of its own', grund: 'empfaenger', fields: {...MESSAGE, empfaenger: 'opfer@example.net'}},
  ];
  for (const refusal of REFUSALS) {
    test('a message with ' + refusal.name + ' is refused', async () => {
      assert.deepEqual(await post('kontakt.php', refusal.fields), {status: 303, page: 'kontakt_nio.html', grund: refusal.grund});
      assert.deepEqual(mails(), []);
    });
  }

  test('a flood of posts from one address is refused after the fifth', async () => {
    for (let i = 1; i <= 5; i++) {
      assert.equal((await post('kontakt.php', MESSAGE)).page, 'kontakt_io.html', 'post ' + i);
    }
    assert.deepEqual(await post('kontakt.php', MESSAGE), {status: 303, page: 'kontakt_nio.html', grund: 'zu-viele'});
    assert.deepEqual(await post('bestellung.php', {}), {status: 303, page: 'bestellung_nio.html', grund: 'zu-viele'},
      'the order script shares the count');
    assert.equal(mails().length, 5);
  });
});

describe('withdrawal through the contact script', () => {
  const WITHDRAWAL = {art: 'widerruf', name: 'Erika Mustermann', bestellnummer: 'B-2026-0815', bestelldatum: '2026-11-30',
    email: 'erika@example.org', nachricht: 'Hiermit widerrufe ich den Vertrag über die Teekanne.'};
  /** The day and time in Berlin as the receipt writes them, for a moment given in milliseconds. */
  const berlin = (ms) => new Intl.DateTimeFormat('de-DE', {timeZone: 'Europe/Berlin', day: '2-digit', month: '2-digit',
    year: 'numeric', hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23'}).format(ms).replace(', ', ' um ');

  test('the shop\'s withdrawal form posts to the shipped script', () => {
    const html = readFileSync(path.join(exportFolder, 'l_18.html'), 'utf8');
    assert.match(html, new RegExp('<form class="kontaktformular widerruf"[^>]* action="' + base + '/php/kontakt.php"'));
    assert.match(html, /<input type="hidden" name="art" value="widerruf">/);
  });

  test('reaches the trader, and the consumer gets the receipt with the date and time it arrived', async () => {
    const sent = Date.now();
    assert.deepEqual(await post('kontakt.php', WITHDRAWAL), {status: 303, page: 'kontakt_io.html', grund: null});
    const arrived = Date.now();
    const [trader, receipt] = mails();
    assert.equal(mails().length, 2);
    assert.equal(trader.headers.to, OWNER);
    assert.equal(trader.headers['reply-to'], 'erika@example.org');
    assert.equal(trader.headers.subject, 'Widerruf: Bestellung vom 30.11.2026');
    assert.equal(receipt.headers.to, 'erika@example.org');
    assert.match(receipt.headers.from, new RegExp('<' + OWNER + '>$'));
    assert.match(receipt.headers.subject, /^Eingangsbestätigung Ihres Widerrufs bei /);
    const stamp = /Ihr Widerruf ist am (\d\d\.\d\d\.\d{4} um \d\d:\d\d:\d\d) Uhr \((MEZ|MESZ)\)/.exec(receipt.body);
    assert.ok(stamp, receipt.body);
    // The second the script took lies between the post and its answer.
    const seconds = [];
    for (let t = Math.floor(sent / 1000) * 1000; t <= arrived; t += 1000) seconds.push(berlin(t));
    assert.ok(seconds.includes(stamp[1]), stamp[1] + ' not in ' + seconds.join(', '));
    assert.ok(trader.body.includes('eingegangen am ' + stamp[1]), 'the trader\'s copy names the same moment');
    for (const mail of [trader, receipt]) {
      assert.match(mail.body, /^Name: Erika Mustermann\nBestellnummer: B-2026-0815\nBestellt am: 30\.11\.2026\nE-Mail: erika@example\.org$/m);
      assert.match(mail.body, /über die Teekanne/);
    }
  });

  test('an order date typed the German way is taken, an order number may be missing', async () => {
    const fields = {...WITHDRAWAL, bestelldatum: '1.12.2026', bestellnummer: ''};
    assert.deepEqual(await post('kontakt.php', fields), {status: 303, page: 'kontakt_io.html', grund: null});
    assert.match(mails()[1].body, /^Bestellnummer: \(nicht angegeben\)\nBestellt am: 01\.12\.2026$/m);
  });

  const REFUSALS = [
    {name: 'no order date', grund: 'pflichtfeld', fields: {...WITHDRAWAL, bestelldatum: ''}},
    {name: 'an order date that does not exist', grund: 'pflichtfeld', fields: {...WITHDRAWAL, bestelldatum: '2026-02-30'}},
    {name: 'an order date in the future', grund: 'pflichtfeld', fields: {...WITHDRAWAL, bestelldatum: '2999-01-01'}},
    {name: 'no address for the receipt', grund: 'pflichtfeld', fields: {...WITHDRAWAL, email: ''}},
    {name: 'a header in the order number', grund: 'feld', fields: {...WITHDRAWAL, bestellnummer: 'B-1\r\nBcc: opfer@example.net'}},
  ];
  for (const refusal of REFUSALS) {
    test('a withdrawal with ' + refusal.name + ' is refused and sends nothing', async () => {
      assert.deepEqual(await post('kontakt.php', refusal.fields), {status: 303, page: 'kontakt_nio.html', grund: refusal.grund});
      assert.deepEqual(mails(), []);
    });
  }
});

describe('an oversized post', () => {
  const HUGE = 'nachricht=' + 'x'.repeat(20 * 1024 * 1024);
  const send = (address, script) => fetch(address + '/php/' + script, {method: 'POST', redirect: 'manual', body: HUGE,
    headers: {'Content-Type': 'application/x-www-form-urlencoded'}});

  test('is refused like any bad order where the host reads the published .user.ini', async () => {
    // PHP's own server reads no .user.ini; a host running PHP as CGI or FastCGI does, as these switches.
    const settings = readFileSync(path.join(exportFolder, 'php', '.user.ini'), 'utf8').split('\n')
      .filter((line) => line.includes('=')).flatMap((line) => ['-d', line.replace(/\s*=\s*/, '=')]);
    assert.ok(settings.includes('display_errors=Off'), settings.join(' '));
    const port = await freePort();
    const host = spawn(process.env.VELMORA_PHP, ['-n', ...settings, '-S', '127.0.0.1:' + port, '-t', exportFolder],
      {stdio: ['ignore', 'ignore', 'inherit']});
    try {
      await waitForServer('http://127.0.0.1:' + port + '/php/einstellungen.php');
      for (const [script, page] of [['bestellung.php', 'bestellung_nio.html'], ['kontakt.php', 'kontakt_nio.html']]) {
        const answer = await send('http://127.0.0.1:' + port, script);
        assert.equal(answer.status, 303, script);
        assert.equal(answer.headers.get('location'), base + '/' + page, script);
      }
    } finally {
      host.kill();
    }
  });

  test('shows no path of the server where the host ignores it', async () => {
    for (const script of ['bestellung.php', 'kontakt.php']) {
      const body = await (await send(base, script)).text();
      assert.ok(!body.includes(exportFolder) && !body.includes('.php'), body);
    }
  });
});
