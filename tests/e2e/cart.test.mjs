// The cart and order form of a generated shop in headless Chromium: totals against amounts worked out by hand
// in cents, refused orders, and the order arriving at a capture server. Every server runs on 127.0.0.1.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {CHROMIUM, CHROMIUM_ARGS, cents, here, requireChromium, startServer} from './harness.mjs';

let capture;
let shop;
let folder;

before(async () => {
  requireChromium();
  const tool = process.env.VELMORA_WRITEBASKETSHOP;
  assert.ok(tool, 'VELMORA_WRITEBASKETSHOP is not set (run through ctest)');
  capture = await startServer('capture');
  folder = mkdtempSync(path.join(tmpdir(), 'velmora-e2e-'));
  execFileSync(tool, [folder, capture.url + '/bestellung'], {stdio: 'inherit'});
  copyFileSync(path.join(here, 'fixture', 'kategorie.html'), path.join(folder, 'kategorie.html'));
  shop = await startServer('static', folder);
});

after(() => {
  shop?.stop();
  capture?.stop();
  if (folder) rmSync(folder, {recursive: true, force: true});
});

async function lastOrder() {
  const answer = await fetch(capture.url + '/last');
  return answer.json();
}

// Hand-worked baskets. VAT is contained in the gross sums: 19 % of 32,40 + 0,00 shipping is 517.31 -> 517.
const BASKETS = [
  {
    name: 'a 19 % item with a surcharge and a 7 % item on its second tier reach free shipping',
    items: [{form: 'f19_22', menge: 1, option: 'Rot|2,50'}, {form: 'f1_1', menge: 3}],
    zahlung: 'Rechnung',
    expect: {zwischensumme: 5190, versandkosten: 0, nachnahme: null, mwst: {19: 517, 7: 128}, gesamtbetrag: 5190},
  },
  {
    name: 'the third price tier below the threshold pays shipping at 19 %',
    items: [{form: 'f1_1', menge: 6}],
    zahlung: 'Rechnung',
    expect: {zwischensumme: 3720, versandkosten: 490, nachnahme: null, mwst: {19: 78, 7: 243}, gesamtbetrag: 4210},
  },
  {
    name: 'cash on delivery adds its fee to the 19 % sum',
    items: [{form: 'f25_29', menge: 2}],
    zahlung: 'Nachnahme',
    expect: {zwischensumme: 640, versandkosten: 490, nachnahme: 650, mwst: {19: 182, 7: 42}, gesamtbetrag: 1780},
  },
  {
    name: 'from 100 euros the cash-on-delivery fee and the shipping fall away',
    items: [{form: 'f19_22', menge: 4}],
    zahlung: 'Nachnahme',
    expect: {zwischensumme: 11960, versandkosten: 0, nachnahme: 0, mwst: {19: 1910}, gesamtbetrag: 11960},
  },
];

for (const viewport of [{width: 1280, height: 900}, {width: 390, height: 844}]) {
  describe('cart at ' + viewport.width + ' x ' + viewport.height, () => {
    let context;
    let profile;
    let errors;

    before(async () => {
      profile = mkdtempSync(path.join(tmpdir(), 'velmora-chromium-'));
      context = await chromium.launchPersistentContext(profile, {
        executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, viewport, locale: 'de-DE'});
    });

    after(async () => {
      await context?.close();
      if (profile) rmSync(profile, {recursive: true, force: true});
    });

    async function freshPage() {
      errors = [];
      const page = await context.newPage();
      page.on('pageerror', (error) => errors.push('pageerror: ' + error.message));
      page.on('console', (message) => {
        const where = message.location().url || '';
        // The browser asks for a favicon on its own; the shop's pages do not name one.
        if (message.type() === 'error' && !where.endsWith('/favicon.ico')) errors.push(message.text() + ' ' + where);
      });
      await page.goto(shop.url + '/kategorie.html');
      await page.evaluate(() => window.localStorage.clear());
      return page;
    }

    async function addToCart(page, {form, menge, option}) {
      await page.goto(shop.url + '/kategorie.html');
      const f = page.locator('form[name="' + form + '"]');
      if (option) await f.locator('select[name="eigenschaft1"]').selectOption(option);
      await f.locator('input[name="menge"]').fill(String(menge));
      await f.locator('button[type="submit"]').click();
      await page.waitForURL(/shopbasket_ok\.html$/);
    }

    async function fillCart(page, basket) {
      for (const item of basket.items) await addToCart(page, item);
      await page.goto(shop.url + '/shopbasket.html');
      await page.locator('input[name="zahlungsweise"][value="' + basket.zahlung + '"]').check();
    }

    async function summary(page) {
      const amount = async (cls) => {
        const row = page.locator('#zusammenfassung tr.' + cls + ' td');
        return (await row.count()) ? cents(await row.textContent()) : null;
      };
      const mwst = {};
      for (const row of await page.locator('#zusammenfassung tr.mwst').all()) {
        const rate = /(\d+) %/.exec(await row.locator('th').textContent())[1];
        mwst[rate] = cents(await row.locator('td').textContent());
      }
      return {
        zwischensumme: await amount('zwischensumme'), versandkosten: await amount('versandkosten'),
        nachnahme: await amount('nachnahme'), mwst, gesamtbetrag: await amount('gesamtbetrag')};
    }

    async function fillAddress(page, values) {
      for (const [name, value] of Object.entries(values)) await page.locator('#feld_' + name).fill(value);
    }

    const ADDRESS = {vorname: 'Erika', nachname: 'Mustermann', strasse: 'Heidestraße 17', plz: '51147', ort: 'Köln',
      email: 'erika@example.org'};

    for (const basket of BASKETS) {
      test(basket.name, async () => {
        const page = await freshPage();
        await fillCart(page, basket);
        assert.deepEqual(await summary(page), basket.expect);
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    test('shop texts appear as text and the summary stands right above the order button', async () => {
      const page = await freshPage();
      await fillCart(page, BASKETS[0]);
      assert.equal(await page.locator('#positionen .bezeichnung').first().textContent(), 'Teekanne "Classic" <1,2 l>');
      assert.equal(await page.locator('#bestellen').textContent(), 'Zahlungspflichtig bestellen');
      const order = await page.evaluate(() => {
        const ids = [...document.querySelector('#bestellformular').children].map((e) => e.id);
        return ids.slice(ids.indexOf('zusammenfassung'), ids.indexOf('bestellen') + 1);
      });
      assert.deepEqual(order, ['zusammenfassung', 'bestellfehler', 'bestellen']);
      await page.reload();
      assert.equal(await page.locator('#positionen tbody tr').count(), 2, 'the cart survives a reload');
      assert.deepEqual(errors, []);
      await page.close();
    });

    // A quantity counts only as typed in digits: "1e3" is no 1 and no 1000.
    const QUANTITIES = [
      {name: 'one piece', typed: '1', menge: 1},
      {name: 'the largest quantity', typed: '9999', menge: 9999},
      {name: 'a leading zero', typed: '012', menge: 12},
      {name: 'an exponent', typed: '1e3', menge: null},
      {name: 'a decimal point', typed: '1.5', menge: null},
      {name: 'a decimal comma', typed: '2,5', menge: null},
      {name: 'zero', typed: '0', menge: null},
      {name: 'a negative number', typed: '-2', menge: null},
      // The fields take four digits at most; a fifth typed one does not reach the field.
      {name: 'one more than the largest', typed: '10000', menge: null, inField: '1000'},
      {name: 'blanks around the digits', typed: ' 3', menge: null},
      {name: 'nothing', typed: '', menge: null},
    ];
    test('the confirmation page adds a quantity only when it is a whole number from 1 to 9999', async () => {
      const page = await freshPage();
      for (const q of QUANTITIES) {
        await page.evaluate(() => window.localStorage.clear());
        await page.goto(shop.url + '/shopbasket_ok.html?bezeichnung=Tasse&preis=4.00&umsatzsteuersatz=19.00&menge='
          + encodeURIComponent(q.typed));
        await page.waitForLoadState('load');
        const cart = await page.evaluate(() => Object.entries(window.localStorage)
          .map(([, v]) => { try { return JSON.parse(v); } catch (e) { return null; } })
          .find((v) => Array.isArray(v?.items ?? v)));
        const items = cart ? (cart.items ?? cart) : [];
        assert.deepEqual(items.map((i) => i.menge), q.menge === null ? [] : [q.menge], q.name);
        if (q.menge === null) assert.match(await page.locator('.bezeichnungbasketok').textContent(), /ganze Zahl von 1 bis 9999/, q.name);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

    test('the quantity field of the cart keeps the last good quantity when the typed one is none', async () => {
      const page = await freshPage();
      await page.goto(shop.url + '/shopbasket_ok.html?bezeichnung=Tasse&preis=4.00&umsatzsteuersatz=19.00&menge=2');
      await page.goto(shop.url + '/shopbasket.html');
      const field = page.locator('#positionen input.menge');
      for (const q of QUANTITIES.filter((x) => x.typed !== '')) {
        const before = await field.inputValue();
        await field.fill(q.typed);
        await field.dispatchEvent('change');
        assert.equal(await field.inputValue(), q.inField ?? (q.menge === null ? before : String(q.menge)), q.name);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

    const REFUSALS = [
      {name: 'a missing last name', fill: {...ADDRESS, nachname: ''}, agree: true, message: 'Bitte geben Sie Ihren Nachnamen an.'},
      {name: 'a postcode with letters', fill: {...ADDRESS, plz: '5114A'}, agree: true,
        message: 'Bitte geben Sie eine fünfstellige Postleitzahl an.'},
      {name: 'a missing agreement', fill: ADDRESS, agree: false, message: 'Bitte stimmen Sie den AGB zu.'},
      {name: 'an IBAN with a wrong check sum', fill: ADDRESS, agree: true, zahlung: 'Lastschrift',
        debit: {kontoinhaber: 'Erika Mustermann', kontonummer: 'DE89 3704 0044 0532 0130 01'},
        message: 'Bitte geben Sie eine gültige IBAN an.'},
    ];
    for (const refusal of REFUSALS) {
      test('an order with ' + refusal.name + ' is refused', async () => {
        const before = (await lastOrder()).count;
        const page = await freshPage();
        await fillCart(page, {...BASKETS[0], zahlung: refusal.zahlung || 'Rechnung'});
        await fillAddress(page, refusal.fill);
        if (refusal.debit) await fillAddress(page, refusal.debit);
        if (refusal.agree) await page.locator('#feld_agreement').check();
        await page.locator('#bestellen').click();
        assert.equal(await page.locator('#bestellfehler').textContent(), refusal.message);
        assert.match(page.url(), /shopbasket\.html$/);
        assert.equal((await lastOrder()).count, before, 'nothing was sent');
        assert.deepEqual(errors, []);
        await page.close();
      });
    }

    test('the order reaches the order script as form fields', async () => {
      const page = await freshPage();
      await fillCart(page, {...BASKETS[0], zahlung: 'Lastschrift'});
      await fillAddress(page, ADDRESS);
      await fillAddress(page, {kontoinhaber: 'Erika Mustermann', kontonummer: 'DE89 3704 0044 0532 0130 00',
        bankleitzahl: 'COBADEFFXXX'});
      await page.locator('#feld_agreement').check();
      await Promise.all([page.waitForURL(capture.url + '/bestellung'), page.locator('#bestellen').click()]);
      await page.locator('#danke').waitFor();
      const order = await lastOrder();
      assert.match(order.contentType, /application\/x-www-form-urlencoded/);
      const f = order.fields;
      const expected = {
        vorname: 'Erika', nachname: 'Mustermann', strasse: 'Heidestraße 17', plz: '51147', ort: 'Köln',
        email: 'erika@example.org', agreement: 'ja', zahlungsweise: 'Lastschrift', versandart: 'DHL Paket',
        kontonummer: 'DE89 3704 0044 0532 0130 00', bankleitzahl: 'COBADEFFXXX', shop: '3', waehrung: 'EUR',
        empfaenger: 'bestellung@teehaus-lindenblatt.example', positionen: '2',
        pos1_bezeichnung: 'Teekanne "Classic" <1,2 l>', pos1_optionen: 'Farbe: Rot', pos1_menge: '1',
        pos1_einzelpreis: '32.40', pos1_gesamtpreis: '32.40', pos1_umsatzsteuersatz: '19.00', pos1_bestellnr: 'Z-1001-W',
        pos2_bezeichnung: 'Darjeeling First Flush', pos2_menge: '3', pos2_einzelpreis: '6.50', pos2_gesamtpreis: '19.50',
        pos2_umsatzsteuersatz: '7.00', warenwert: '51.90', versandkosten: '0.00', nachnahmegebuehr: '0.00',
        gesamtbetrag: '51.90', mwst1_satz: '19.00', mwst1_betrag: '5.17', mwst2_satz: '7.00', mwst2_betrag: '1.28'};
      for (const [name, value] of Object.entries(expected)) assert.equal(f[name], value, 'field ' + name);
      // The delivery address stayed closed: its fields are disabled and post nothing, not even empty.
      assert.deepEqual(Object.keys(f).filter((k) => k.startsWith('liefer') && k !== 'lieferadresse'), []);
      assert.deepEqual(errors, []);
      await page.goto(shop.url + '/shopbasket.html');
      assert.equal(await page.locator('#leer').count(), 1, 'the cart is empty after the order');
      await page.close();
    });
  });
}
