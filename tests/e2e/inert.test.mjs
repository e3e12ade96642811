// Every shop text of the demo shop set to markup that would call a capture server: every link field, the
// cart's heading, every category's and product's texts, the addresses of external links. After generation
// every page is loaded in Chromium; neither the browser nor the capture server may see a single request.
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, existsSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {CHROMIUM, CHROMIUM_ARGS, requireChromium, startServer, demoShopSql} from './harness.mjs';

let capture;
let shop;
let workspace;
let exportFolder;
let generateLog = '';

// Markup that breaks out of a tag, an attribute or a script string, or loads from elsewhere by itself.
function payload(url, tag) {
  const u = url + '/' + tag;
  return `'"><script>fetch('${u}')</script><img src=x onerror="fetch('${u}')">` +
    `<svg onload=fetch('${u}')><iframe src=${u}></iframe>';fetch('${u}');'`;
}

const sql = (statement, ...values) => demoShopSql(workspace, statement, ...values);

function setTreeTexts(url) {
  const file = path.join(workspace, 'shops', 'DemoShop', 'Tree.dat');
  const tree = JSON.parse(readFileSync(file, 'utf8'));
  let n = 0;
  const visit = (node, inCategories) => {
    if (inCategories) {
      n++;
      node.text = 'K' + n + payload(url, 'kat' + n);
      for (const column of [1, 2, 15]) node.columns[column] = payload(url, 'kat' + n + 'c' + column);
      if (n === 2) {
        // An external category leading to a script address.
        node.columns[12] = 'Y';
        node.columns[14] = `javascript:fetch('${url}/katlink')`;
      }
    }
    for (const child of node.children || []) visit(child, inCategories || node.text === 'Kategorien');
  };
  for (const node of tree.nodes) visit(node, false);
  assert.ok(n > 2, 'the demo shop has categories');
  writeFileSync(file, JSON.stringify(tree, null, 1));
}

function setCartText(url) {
  const files = [path.join(workspace, 'shops', 'DemoShop', 'design.dat')];
  const designs = path.join(workspace, 'shopvorlagen');
  for (const d of readdirSync(designs)) files.push(path.join(designs, d, 'design.dat'));
  let set = 0;
  for (const file of files.filter(existsSync)) {
    const text = readFileSync(file, 'utf8');
    const changed = text.replace(/^TextCart=.*$/m, 'TextCart=' + payload(url, 'cart'));
    writeFileSync(file, changed);
    set += changed !== text ? 1 : 0;
  }
  assert.ok(set > 0, 'no design.dat holds TextCart');
}

before(async () => {
  requireChromium();
  const cli = process.env.VELMORA_CLI;
  assert.ok(cli, 'VELMORA_CLI is not set (run through ctest)');
  capture = await startServer('capture');
  workspace = mkdtempSync(path.join(tmpdir(), 'velmora-inert-e2e-'));
  const run = (...args) => execFileSync(cli, ['--workspace', workspace, ...args], {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
  run('shops', 'list');
  run('generate', '--shop', 'DemoShop');
  const url = capture.url;
  for (const column of ['Linktext', 'Bezeichnung', 'Untertitel', 'Beschreibung', 'Firmenname', 'Strasse', 'PLZ',
    'Ort', 'Telefon', 'Fax']) {
    sql(`update link set ${column}=? || id`, payload(url, 'link-' + column + '-'));
  }
  // The contact link's name is the address its form posts to and its mail address must be one; every other
  // link's are a person's name and address.
  sql('update link set Name=? || id, EMail=? || id where kennung<>1', payload(url, 'link-Name-'),
    payload(url, 'link-EMail-'));
  // Every link of the menu and the tree once as an external link to a script address.
  sql(`insert into link (kennung, posi, sichtbar, Linktext, Link, Extern) values (6, 1, 1, 'Extern Menü', ?, 1)`,
    `javascript:fetch('${url}/extmenu')`);
  sql(`insert into link (kennung, posi, sichtbar, Linktext, Link, Extern, Infofenster, PopupData)
       values (6, 2, 1, 'Extern Baum', ?, 1, 1, ?)`, ` JaVa\tScRiPt:fetch('${url}/exttree')`, '1\r400\r300');
  for (const column of ['Produktbezeichnung', 'Untertitel', 'Hersteller', 'Kurzbeschreibung', 'Detailbeschreibung',
    'Besonderheiten', 'Anhang', 'ArtikelNr']) {
    sql(`update produkt set ${column}=? || id`, payload(url, 'produkt-' + column + '-'));
  }
  sql('update produkt set Sichtbar_Detail=1');
  setTreeTexts(url);
  setCartText(url);
  // The skipped links are named among the run's warnings on stderr.
  const result = spawnSync(cli, ['--workspace', workspace, 'generate', '--shop', 'DemoShop'], {encoding: 'utf8'});
  assert.equal(result.status, 0, result.stderr);
  generateLog = result.stdout + result.stderr;
  exportFolder = path.join(workspace, 'shops', 'DemoShop', 'export');
  shop = await startServer('static', exportFolder);
});

after(() => {
  shop?.stop();
  capture?.stop();
  if (workspace) rmSync(workspace, {recursive: true, force: true});
});

test('no page of the shop calls the capture server', async () => {
  const profile = mkdtempSync(path.join(tmpdir(), 'velmora-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, viewport: {width: 1280, height: 900}, locale: 'de-DE'});
  const called = [];
  context.on('request', (request) => {
    if (request.url().startsWith(capture.url)) called.push(request.url());
  });
  try {
    const pages = readdirSync(exportFolder).filter((f) => f.endsWith('.html')).sort();
    assert.ok(pages.length > 20, 'the shop has its pages: ' + pages.length);
    for (const file of pages) {
      const page = await context.newPage();
      // The frameset loads header, tree and footer with it; "networkidle" lets their scripts run.
      await page.goto(shop.url + '/' + file, {waitUntil: 'networkidle'});
      for (const frame of page.frames()) await frame.waitForLoadState('load');
      await page.close();
    }
    // The frameset with a product page, a link page and the search in its main frame.
    for (const side of ['s_2.html', 'searchengine.html?suche=K1']) {
      const page = await context.newPage();
      await page.goto(shop.url + '/index.html?side=' + side, {waitUntil: 'networkidle'});
      await page.close();
    }
  } finally {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  }
  assert.deepEqual(called, []);
  assert.equal((await (await fetch(capture.url + '/last')).json()).count, 0);
});

test('the texts are shown as text and the refused addresses are named', () => {
  const pages = readdirSync(exportFolder).filter((f) => f.endsWith('.html'));
  const shown = pages.some((f) => readFileSync(path.join(exportFolder, f), 'utf8').includes('&lt;script&gt;fetch('));
  assert.ok(shown, 'a payload appears escaped on some page');
  assert.match(generateLog, /Extern Menü/);
  assert.match(generateLog, /Extern Baum/);
});
