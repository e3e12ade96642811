// The data search engines read from the demo shop's pages, in Chromium: each product page's JSON-LD parses and
// offers the prices the page shows, a hostile product name stays inside its script element, and each category
// page names its canonical address.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {CHROMIUM, CHROMIUM_ARGS, cents, demoShopSql, requireChromium, startServer} from './harness.mjs';

const HOSTILE = '</script><script>window.ausgebrochen = 1</script><!--';
const SHOP_URL = 'https://www.teehaus-lindenblatt.example';

let shop;
let workspace;
let exportFolder;
let context;
let profile;

before(async () => {
  requireChromium();
  const cli = process.env.VELMORA_CLI;
  assert.ok(cli, 'VELMORA_CLI is not set (run through ctest)');
  workspace = mkdtempSync(path.join(tmpdir(), 'velmora-structured-e2e-'));
  const run = (...args) => execFileSync(cli, ['--workspace', workspace, ...args], {stdio: ['ignore', 'ignore', 'inherit']});
  run('generate', '--shop', 'DemoShop'); // makes the demo shop
  demoShopSql(workspace, 'update produkt set Produktbezeichnung=? where id=1', HOSTILE);
  run('generate', '--shop', 'DemoShop');
  exportFolder = path.join(workspace, 'shops', 'DemoShop', 'export');
  shop = await startServer('static', exportFolder);
  profile = mkdtempSync(path.join(tmpdir(), 'velmora-chromium-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, locale: 'de-DE'});
  // A page as a search engine reads it: on its own, not pulled into the shop's frames.
  await context.route('**/js/js_reloader.js', (route) => route.fulfill({status: 200, contentType: 'text/javascript', body: ''}));
});

after(async () => {
  await context?.close();
  shop?.stop();
  if (profile) rmSync(profile, {recursive: true, force: true});
  if (workspace) rmSync(workspace, {recursive: true, force: true});
});

const pages = (pattern) => readdirSync(exportFolder).filter((name) => pattern.test(name)).sort();

const structuredData = (page) => page.evaluate(
  () => [...document.querySelectorAll('script[type="application/ld+json"]')].map((s) => s.text));

async function open(file) {
  const page = await context.newPage();
  const faults = [];
  page.on('pageerror', (error) => faults.push(file + ': ' + error.message));
  page.on('dialog', (dialog) => { faults.push(file + ': dialog ' + dialog.message()); dialog.dismiss(); });
  await page.goto(shop.url + '/' + file);
  return {page, faults};
}

test('every product page carries one Product whose offers are the prices it shows', async () => {
  const products = pages(/^a\d+\.html$/);
  assert.ok(products.length >= 20, 'the demo shop has product pages: ' + products.length);
  for (const file of products) {
    const {page, faults} = await open(file);
    const scripts = await structuredData(page);
    assert.equal(scripts.length, 1, file);
    const data = JSON.parse(scripts[0]);
    assert.equal(data['@type'], 'Product', file);
    assert.equal(data.name, await page.evaluate(() => document.querySelector('h1.bezeichnung, h1.bezeichnung_free')?.textContent.trim()), file);
    const shown = (await page.locator('.preise .waehrung').allTextContents()).map(cents);
    assert.ok(shown.length > 0, file + ' shows a price');
    assert.deepEqual(data.offers.map((offer) => Math.round(Number(offer.price) * 100)), shown, file);
    for (const offer of data.offers) {
      assert.equal(offer.priceCurrency, 'EUR', file);
      assert.equal(offer.url, SHOP_URL + '/' + file, file);
    }
    if (data.image) {
      const picture = data.image.slice(SHOP_URL.length);
      assert.equal((await page.request.get(shop.url + picture)).status(), 200, file + ' ' + data.image);
    }
    assert.equal(await page.locator('meta[property="og:url"]').getAttribute('content'), SHOP_URL + '/' + file);
    assert.deepEqual(faults, []);
    await page.close();
  }
});

test('a hostile product name stays text: in the JSON, in the title and on the page', async () => {
  const {page, faults} = await open('a1.html');
  assert.equal(await page.evaluate(() => window.ausgebrochen), undefined);
  // the name stands in no script element but the JSON's
  assert.equal(await page.evaluate(() => [...document.scripts].filter((s) => s.text.includes('ausgebrochen')).length), 1);
  const scripts = await structuredData(page);
  assert.equal(scripts.length, 1);
  assert.equal(JSON.parse(scripts[0]).name, HOSTILE);
  assert.equal(await page.evaluate(() => document.querySelector('h1.bezeichnung').textContent), HOSTILE);
  assert.equal(await page.locator('meta[property="og:title"]').getAttribute('content'), HOSTILE);
  assert.deepEqual(faults, []);
  await page.close();
});

test('every category page names its own canonical address', async () => {
  const categories = pages(/^(s\d+(_\d+)?|index_home)\.html$/);
  assert.ok(categories.length >= 10, 'the demo shop has category pages');
  for (const file of categories) {
    const {page, faults} = await open(file);
    assert.equal(await page.locator('link[rel="canonical"]').getAttribute('href'), SHOP_URL + '/' + file, file);
    assert.deepEqual(faults, []);
    await page.close();
  }
});
