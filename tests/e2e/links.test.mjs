// The link pages of the demo shop as `velmora-cli generate` writes them: the quick search, the contact form
// posting to a capture server, info windows with and without pop-ups, the legal pages one click away from
// every content page, no broken internal link, nothing scrolling sideways on a phone, no script error.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, existsSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {CHROMIUM, CHROMIUM_ARGS, requireChromium, startServer, demoShopSql} from './harness.mjs';

let capture;
let shop;
let workspace;
let exportFolder;

const sql = (statement, ...values) => demoShopSql(workspace, statement, ...values);

before(async () => {
  requireChromium();
  const cli = process.env.VELMORA_CLI;
  assert.ok(cli, 'VELMORA_CLI is not set (run through ctest)');
  capture = await startServer('capture');
  workspace = mkdtempSync(path.join(tmpdir(), 'velmora-links-e2e-'));
  const run = (...args) => execFileSync(cli, ['--workspace', workspace, ...args], {stdio: ['ignore', 'ignore', 'inherit']});
  run('shops', 'list');
  run('generate', '--shop', 'DemoShop');
  // The contact form and the order go to the local capture server instead of the demo's addresses.
  sql('update link set Name=? where kennung=1', capture.url + '/kontakt');
  sql('update shop set Bestellung_Action=?', capture.url + '/bestellung');
  run('generate', '--shop', 'DemoShop');
  exportFolder = path.join(workspace, 'shops', 'DemoShop', 'export');
  shop = await startServer('static', exportFolder);
});

after(() => {
  shop?.stop();
  capture?.stop();
  if (workspace) rmSync(workspace, {recursive: true, force: true});
});

const pages = () => readdirSync(exportFolder).filter((f) => f.endsWith('.html')).sort();
// Frame parts are no content pages of their own.
const framePart = (f) => /^index_(header|footer|left|frame\w+)\.html$/.test(f);

async function lastCapture() {
  return (await fetch(capture.url + '/last')).json();
}

describe('the generated files', () => {
  test('every content page links imprint, privacy, withdrawal and terms', () => {
    const legal = [/Impressum/, /Datenschutz/, /Widerruf/, /AGB/];
    for (const file of pages().filter((f) => !framePart(f))) {
      const html = readFileSync(path.join(exportFolder, file), 'utf8');
      const links = [...html.matchAll(/<a\b[^>]*href="([^"]+)"[^>]*>([^<]*)<\/a>/g)];
      for (const name of legal) {
        const link = links.find((m) => name.test(m[2]));
        assert.ok(link, file + ' links no page named ' + name);
        assert.ok(existsSync(path.join(exportFolder, link[1])), file + ': ' + link[1] + ' is missing');
      }
    }
  });

  test('no internal link or script address leads to a missing file', () => {
    const broken = [];
    const check = (from, address) => {
      const call = /^javascript:(?:windowopen|popupwin)\((?:'|&#39;)([^'&]+)/.exec(address);
      const target = call ? call[1] : address;
      if (/^(https?:|mailto:|javascript:|#|data:)/i.test(target) || target === '') return;
      const file = decodeURIComponent(target.split('#')[0].split('?')[0]);
      if (file && !existsSync(path.join(exportFolder, file))) broken.push(from + ' -> ' + address);
    };
    for (const file of pages()) {
      const html = readFileSync(path.join(exportFolder, file), 'utf8');
      for (const m of html.matchAll(/\b(?:href|src|action)="([^"]*)"/g)) check(file, m[1].replace(/&amp;/g, '&'));
      assert.ok(!/\{[A-Z_0-9]+\}/.test(html), file + ' keeps a placeholder: ' + (/\{[A-Z_0-9]+\}/.exec(html) || [''])[0]);
    }
    for (const script of ['js_tree_nodes.js', 'js_menu_items.js', 'js_searchdata.js']) {
      const text = readFileSync(path.join(exportFolder, 'js', script), 'utf8');
      for (const m of text.matchAll(/["']([A-Za-z0-9_]+\.html)(?:#[^"']*)?["']/g)) check(script, m[1]);
    }
    assert.deepEqual(broken, []);
  });
});

for (const viewport of [{width: 1280, height: 900}, {width: 390, height: 844}]) {
  const narrow = viewport.width < 700;
  describe('demo shop at ' + viewport.width + ' x ' + viewport.height, () => {
    let context;
    let profile;
    const errors = [];

    before(async () => {
      profile = mkdtempSync(path.join(tmpdir(), 'velmora-chromium-'));
      context = await chromium.launchPersistentContext(profile, {
        executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, viewport, locale: 'de-DE'});
    });

    after(async () => {
      await context?.close();
      if (profile) rmSync(profile, {recursive: true, force: true});
    });

    async function open(address, ctx = context) {
      const page = await ctx.newPage();
      page.on('pageerror', (error) => errors.push('pageerror: ' + error.message));
      page.on('console', (message) => {
        const where = message.location().url || '';
        if (message.type() === 'error' && !where.endsWith('/favicon.ico') && !where.startsWith(capture.url)) {
          errors.push(message.text() + ' ' + where);
        }
      });
      await page.goto(shop.url + address);
      return page;
    }

    async function mainFrame(page, file) {
      await page.waitForFunction((f) => [...document.querySelectorAll('iframe.haupt')]
        .some((i) => i.contentWindow.location.pathname.endsWith('/' + f) && i.contentDocument.readyState === 'complete'), file);
      return page.frames().find((fr) => fr.url().split('?')[0].split('#')[0].endsWith('/' + file));
    }

    test('the quick search finds a product by its name and by its article number', async () => {
      const page = await open('/index.html?side=searchengine.html');
      for (const [query, product] of [['Assam', 'Assam Golden Tips'], ['T-1002', 'Darjeeling First Flush']]) {
        const search = await mainFrame(page, 'searchengine.html');
        await search.locator('input[name="suche"]').fill(query);
        await search.locator('button[type="submit"]').click();
        await page.waitForFunction((q) => {
          const i = document.querySelector('iframe.haupt');
          return i.contentWindow.location.search.includes(encodeURIComponent(q)) && i.contentDocument.readyState === 'complete';
        }, query);
        const hits = await (await mainFrame(page, 'searchengine.html')).locator('.treffer a.suchtreffer').allTextContents();
        assert.ok(hits.includes(product), query + ' finds ' + product + ' in ' + hits);
      }
      if (narrow) {
        // The compact navigation's own search field leads to the same page.
        await page.locator('.kompaktsuche input').fill('Assam');
        await page.locator('.kompaktsuche button').click();
        await page.waitForFunction(() => document.querySelector('iframe.haupt').contentWindow.location.search.includes('Assam'));
      }
      await page.close();
    });

    test('the contact form is refused without a required field, then reaches the script with its fields', async () => {
      const before = (await lastCapture()).count;
      const page = await open('/index.html?side=s_2.html');
      const contact = await mainFrame(page, 's_2.html');
      const form = contact.locator('form[name="kform"]');
      await form.locator('input[name="name"]').fill('Erika Muster');
      await form.locator('textarea[name="nachricht"]').fill('Gibt es den Assam auch lose?');
      await form.locator('input[type="submit"]').click();
      assert.equal(await form.evaluate((f) => f.checkValidity()), false, 'the e-mail address is missing');
      assert.equal((await lastCapture()).count, before, 'nothing was sent');
      await form.locator('input[name="email"]').fill('erika@example.org');
      await form.locator('input[type="submit"]').click();
      let last;
      for (let i = 0; i < 100 && (last = await lastCapture()).count === before; i++) await new Promise((r) => setTimeout(r, 50));
      assert.equal(last.count, before + 1);
      assert.equal(last.path, '/kontakt');
      assert.equal(last.fields.name, 'Erika Muster');
      assert.equal(last.fields.email, 'erika@example.org');
      assert.equal(last.fields.nachricht, 'Gibt es den Assam auch lose?');
      assert.match(last.fields.betreff, /^Kontakt: /);
      await page.close();
    });

    test('"Vertrag widerrufen" on a product page leads to the form, which "Widerruf bestätigen" sends with the contract', async () => {
      const before = (await lastCapture()).count;
      const page = await open('/index.html?side=a1.html');
      const product = await mainFrame(page, 'a1.html');
      await product.locator('nav.rechtliches a', {hasText: 'Vertrag widerrufen'}).click();
      const withdrawal = await mainFrame(page, 'l_18.html');
      const form = withdrawal.locator('form.widerruf');
      const submit = form.getByRole('button', {name: 'Widerruf bestätigen'});
      assert.equal(await submit.count(), 1, 'one confirmation button');
      await form.getByLabel('Name').fill('Erika Muster');
      await form.getByLabel('Bestellnummer').fill('B-2026-0815');
      await form.getByLabel('E-Mail-Adresse für die Eingangsbestätigung').fill('erika@example.org');
      await submit.click();
      assert.equal(await form.evaluate((f) => f.checkValidity()), false, 'the order date is missing');
      assert.equal((await lastCapture()).count, before, 'nothing was sent before the contract was named');
      await form.getByLabel('Bestellt am').fill('2026-11-30');
      await submit.click();
      let last;
      for (let i = 0; i < 100 && (last = await lastCapture()).count === before; i++) await new Promise((r) => setTimeout(r, 50));
      assert.equal(last.count, before + 1);
      assert.equal(last.path, '/kontakt');
      assert.deepEqual({art: last.fields.art, name: last.fields.name, bestellnummer: last.fields.bestellnummer,
        bestelldatum: last.fields.bestelldatum, email: last.fields.email},
      {art: 'widerruf', name: 'Erika Muster', bestellnummer: 'B-2026-0815', bestelldatum: '2026-11-30', email: 'erika@example.org'});
      assert.match(last.fields.nachricht, /widerrufe ich/);
      await page.close();
    });

    test('"zzgl. Versandkosten" leads to the shipping page with the shop\'s costs', async () => {
      const page = await open('/index.html?side=a1.html');
      const product = await mainFrame(page, 'a1.html');
      await product.locator('.preishinweis a').first().click();
      const shipping = await mainFrame(page, 'l_17.html');
      const rows = await shipping.locator('table.versandtabelle tbody tr').evaluateAll((trs) =>
        trs.map((tr) => [...tr.cells].map((c) => c.textContent.replace(/\s+/g, ' ').trim()).join(' | ')));
      assert.deepEqual(rows, ['Inland | DHL Paket | 4,90 EUR | 50,00 EUR', 'Inland | DHL Express | 12,90 EUR | –',
        'Ausland | EU-Paket | 13,90 EUR | 150,00 EUR', 'Ausland | Weltpaket | 29,90 EUR | –']);
      assert.match(await shipping.locator('.nachnahmegebuehr').textContent(), /6,50\sEUR.*100,00\sEUR/);
      await page.close();
    });

    test('an info window opens; with pop-ups blocked its page opens in place', async () => {
      const treeFile = narrow ? '/index.html#baum' : '/index.html';
      const page = await open(treeFile);
      await page.waitForFunction(() => document.querySelector('iframe.baum')?.contentDocument?.querySelector('#baum a'));
      const tree = page.frames().find((f) => f.url().endsWith('/index_left.html'));
      const [popup] = await Promise.all([
        context.waitForEvent('page'),
        tree.locator('#baum a', {hasText: 'Öffnungszeiten'}).click(),
      ]);
      await popup.waitForLoadState();
      assert.match(popup.url(), /\/l_9\.html$/);
      assert.match(await popup.locator('h1').textContent(), /Öffnungszeiten/);
      await popup.close();
      await page.close();

      const blocked = await open(treeFile);
      await blocked.evaluate(() => {
        // A pop-up blocker: every frame's window.open answers null.
        for (const w of [window, ...[...document.querySelectorAll('iframe')].map((i) => i.contentWindow)]) w.open = () => null;
      });
      await blocked.waitForFunction(() => document.querySelector('iframe.baum')?.contentDocument?.querySelector('#baum a'));
      const blockedTree = blocked.frames().find((f) => f.url().endsWith('/index_left.html'));
      await blockedTree.evaluate(() => { window.open = () => null; });
      await blockedTree.locator('#baum a', {hasText: 'Öffnungszeiten'}).click();
      const inPlace = await mainFrame(blocked, 'l_9.html');
      assert.match(await inPlace.locator('h1').textContent(), /Öffnungszeiten/);
      await blocked.close();
    });

    // The legal links come from the content page alone; the cart, which builds its page by script, keeps them.
    test('the legal links show once and lead on with one tap', async () => {
      const visibleLinks = (frame, name) => frame.evaluate((n) => [...document.querySelectorAll('a')]
        .filter((a) => a.textContent.trim() === n && a.getClientRects().length > 0).length, name);
      const page = await open('/index.html');
      for (const file of ['index_home.html', 's3.html', 'a1.html', 'l_4.html', 'shopbasket.html']) {
        await page.goto(shop.url + '/index.html?side=' + file);
        const content = await mainFrame(page, file);
        for (const name of ['Impressum', 'Datenschutz', 'Widerrufsbelehrung', 'AGB']) {
          const shown = await visibleLinks(page.mainFrame(), name) + await visibleLinks(content, name);
          assert.equal(shown, 1, name + ' on ' + file);
        }
      }
      await (await mainFrame(page, 'shopbasket.html')).locator('nav.rechtliches a', {hasText: 'Datenschutz'}).click();
      await mainFrame(page, 'l_14.html');
      await page.close();
    });

    test('every page shows in the shop window without a script error' + (narrow ? ' and without scrolling sideways' : ''), async () => {
      const page = await open('/index.html');
      const wide = [];
      for (const file of pages().filter((f) => !framePart(f) && f !== 'index.html')) {
        await page.goto(shop.url + '/index.html?side=' + file);
        const content = await mainFrame(page, file);
        if (!narrow) continue;
        for (const [name, frame] of [['index.html', page.mainFrame()], [file, content]]) {
          const [scroll, client] = await frame.evaluate(() => [document.documentElement.scrollWidth, document.documentElement.clientWidth]);
          if (scroll > client + 1) wide.push(name + ' (' + file + '): ' + scroll + ' > ' + client);
        }
      }
      assert.deepEqual(wide, []);
      await page.close();
      assert.deepEqual(errors, []);
    });
  });
}

// Runs last: it switches the demo shop's design and writes the shop again.
describe('the shipped designs', () => {
  for (const design of ['!Standard', 'Nordwind']) {
    test(design + ': the header\'s texts, menu, search and cart box do not overlap', async () => {
      sql('update shop set design=?', design);
      execFileSync(process.env.VELMORA_CLI, ['--workspace', workspace, 'generate', '--shop', 'DemoShop'],
        {stdio: ['ignore', 'ignore', 'inherit']});
      const browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});
      try {
        const page = await browser.newPage({viewport: {width: 1280, height: 900}});
        await page.goto(shop.url + '/index.html');
        const header = page.frames().find((f) => f.url().endsWith('/index_header.html'));
        assert.ok(header, 'no header frame');
        await header.waitForSelector('#menu li');
        const boxes = await header.evaluate(() => {
          // The texts by the box of their glyphs (their line boxes may touch), the rest by the element's box.
          const texts = ['#shoptitel', '#shopuntertitel', '#shopuntertitel2'];
          return [...texts, '#menu ul', '#suche label', '#cart'].map((selector) => {
            const element = document.querySelector(selector);
            if (!element || !element.textContent.trim()) return null;
            let box = element.getBoundingClientRect();
            if (texts.includes(selector)) {
              const range = document.createRange();
              range.selectNodeContents(element);
              box = range.getBoundingClientRect();
            }
            return {selector, left: box.left, top: box.top, right: box.right, bottom: box.bottom};
          }).filter(Boolean);
        });
        assert.ok(boxes.length >= 4, JSON.stringify(boxes));
        const overlaps = [];
        for (const [i, a] of boxes.entries()) {
          for (const b of boxes.slice(i + 1)) {
            if (a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1) {
              overlaps.push(a.selector + ' / ' + b.selector);
            }
          }
        }
        assert.deepEqual(overlaps, []);
      } finally {
        await browser.close();
      }
    });
  }
});
