// The demo shop as `velmora-cli generate` writes it, served on 127.0.0.1 and opened in headless Chromium:
// the tree, a category page, a product into the cart from a real generated page, deep links.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {CHROMIUM, CHROMIUM_ARGS, cents, here, requireChromium, startServer} from './harness.mjs';

let capture;
let shop;
let workspace;

before(async () => {
  requireChromium();
  const cli = process.env.VELMORA_CLI;
  assert.ok(cli, 'VELMORA_CLI is not set (run through ctest)');
  capture = await startServer('capture');
  workspace = mkdtempSync(path.join(tmpdir(), 'velmora-shop-e2e-'));
  const run = (...args) => execFileSync(cli, ['--workspace', workspace, ...args], {stdio: ['ignore', 'ignore', 'inherit']});
  run('generate', '--shop', 'DemoShop');
  // The order goes to the local capture server instead of the demo's address.
  execFileSync('/usr/bin/python3', ['-c',
    'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("update shop set Bestellung_Action=?", (sys.argv[2],)); c.commit()',
    path.join(workspace, 'shops', 'DemoShop', 'db', 'shop.sqlite'), capture.url + '/bestellung']);
  run('generate', '--shop', 'DemoShop');
  shop = await startServer('static', path.join(workspace, 'shops', 'DemoShop', 'export'));
});

after(() => {
  shop?.stop();
  capture?.stop();
  if (workspace) rmSync(workspace, {recursive: true, force: true});
});

for (const viewport of [{width: 1280, height: 900}, {width: 390, height: 844}]) {
  const narrow = viewport.width < 700;
  describe('demo shop at ' + viewport.width + ' x ' + viewport.height, () => {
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

    async function open(address) {
      errors = [];
      const page = await context.newPage();
      page.on('pageerror', (error) => errors.push('pageerror: ' + error.message));
      page.on('console', (message) => {
        const where = message.location().url || '';
        if (message.type() === 'error' && !where.endsWith('/favicon.ico')) errors.push(message.text() + ' ' + where);
      });
      await page.goto(shop.url + address);
      return page;
    }

    const frame = (page, file) => page.frames().find((f) => f.url().split('?')[0].endsWith('/' + file));

    async function mainFrame(page, file) {
      await page.waitForFunction((f) => [...document.querySelectorAll('iframe.haupt')]
        .some((i) => i.contentWindow.location.pathname.endsWith('/' + f) && i.contentDocument.readyState === 'complete'), file);
      return frame(page, file);
    }

    test('the tree shows the visible categories and opens a category page with prices and the note', async () => {
      const page = await open(narrow ? '/index.html#baum' : '/index.html');
      await page.waitForFunction(() => document.querySelector('iframe.baum')?.contentDocument?.querySelector('#baum a'));
      const tree = frame(page, 'index_left.html');
      const names = await tree.locator('#baum a').allTextContents();
      for (const name of ['Startseite', 'Tee', 'Kaffee', 'Zubehör']) assert.ok(names.includes(name), name + ' in ' + names);
      assert.ok(!names.includes('Restposten'), 'the hidden category is absent');
      assert.ok(!names.includes('Kategorien'), 'the editor\'s grouping node is absent');
      await tree.locator('#baum a', {hasText: /^Tee$/}).click();
      const category = await mainFrame(page, 's2.html');
      assert.ok(await category.locator('.kategoriekopf').count(), 'the category header');
      if (!narrow) {
        const branch = tree.locator('#baum li', {has: tree.locator('a', {hasText: /^Tee$/})}).first();
        await branch.locator('button.schalter').first().click();
        await tree.locator('#baum a', {hasText: 'Schwarzer Tee'}).click();
        const black = await mainFrame(page, 's3.html');
        assert.ok(await black.locator('article.produkt').count() >= 2, 'products are listed');
        assert.match(await black.locator('.waehrung').first().textContent(), /EUR\s6,90/);
        assert.equal((await black.locator('.preishinweis').first().textContent()).trim(), 'inkl. MwSt., zzgl. Versandkosten');
        const darjeeling = black.locator('article.produkt', {hasText: 'Darjeeling First Flush'});
        assert.equal((await darjeeling.locator('.grundpreis').textContent()).trim(), '(98,00 EUR / 1 kg)');
        // a tea in two package sizes: each row is priced by its own content
        const assam = black.locator('article.produkt', {hasText: 'Assam Golden Tips'});
        assert.deepEqual((await assam.locator('.grundpreis').allTextContents()).map((text) => text.trim()),
          ['(69,00 EUR / 1 kg)', '(63,60 EUR / 1 kg)']);
      }
      assert.deepEqual(errors, []);
      await page.close();
    });

    test('a product with a property and a price tier goes into the cart with the right total', async () => {
      const page = await open('/index.html?side=s7.html');
      const category = await mainFrame(page, 's7.html');
      await category.evaluate(() => window.localStorage.clear());
      const form = category.locator('form[name="f14_16"]');
      await form.locator('select[name="eigenschaft1"]').selectOption('fein (Espresso)');
      await form.locator('input[name="menge"]').fill('4');
      await form.locator('button[type="submit"]').click();
      await mainFrame(page, 'shopbasket_ok.html');
      await page.goto(shop.url + '/shopbasket.html');
      const rows = page.locator('#positionen tbody tr');
      assert.equal(await rows.count(), 1);
      assert.match(await rows.first().textContent(), /Mahlgrad: fein \(Espresso\)/);
      // the delivery time of the product page stays with the item up to the order summary
      assert.match(await rows.first().textContent(), /Lieferzeit: 2–4 Werktage/);
      assert.match(await page.locator('#zusammenfassung tr.position').first().textContent(), /Lieferzeit: 2–4 Werktage/);
      // 4 pieces reach the second tier: 4 x 7,50
      assert.equal(cents(await page.locator('#zusammenfassung tr.zwischensumme td').textContent()), 3000);
      assert.deepEqual(errors, []);
      await page.close();
    });

    test('a deep link opens a product page inside the shop window, a script address is ignored', async () => {
      const page = await open('/a14.html');
      await page.waitForURL(/index\.html\?side=a14\.html/);
      const detail = await mainFrame(page, 'a14.html');
      assert.ok(await detail.locator('form[name="f14_16"]').count());
      const other = await open('/index.html?side=' + encodeURIComponent('javascript:alert(1)'));
      await mainFrame(other, 'index_home.html');
      assert.deepEqual(errors, []);
      await other.close();
      await page.close();
    });
  });
}
