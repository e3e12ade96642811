// Every page of the demo shop in each shipped design, as a customer sees it: valid HTML5 (html-validate on
// each file), no serious accessibility fault (axe-core inside the very frame that shows the page, since content
// pages load themselves into the shop window), nothing scrolling sideways, the shop's name on screen, every
// link page of the wide layout reachable from the phone navigation, and no script error, failed request or
// request to another host. One browser; one page per width is reused for every address. The new design "Klar"
// writes whole pages: there each page is opened by its own address and must stand alone, with the header, the
// navigation and the legal links, no frame and no reloader, and the cart working from a product page opened
// directly.
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {chromium} from 'playwright-core';
import {HtmlValidate} from 'html-validate';
import {CHROMIUM, CHROMIUM_ARGS, requireChromium, startServer} from './harness.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const SHOP_NAME = 'Teehaus Lindenblatt';
const VIEWPORTS = [{width: 1280, height: 900}, {width: 390, height: 844}];
// The frames around the content and the shop window itself; every other page is shown inside the content frame.
const FRAME_PARTS = /^index(_(header|footer|left|frame\w+))?\.html$/;
// Pages the trader links: service, contact, own pages (s_N) and link pages (l_N), info windows included.
const LINK_PAGE = /^(?:javascript:(?:windowopen|popupwin)\((?:'|&#39;))?((?:s|l)_\d+\.html)/;

let browser;
let workspace;

before(async () => {
  requireChromium();
  assert.ok(process.env.VELMORA_CLI, 'VELMORA_CLI is not set (run through ctest)');
  workspace = mkdtempSync(path.join(tmpdir(), 'velmora-pages-e2e-'));
  execFileSync(process.env.VELMORA_CLI, ['--workspace', workspace, 'generate', '--shop', 'DemoShop'], {stdio: ['ignore', 'ignore', 'inherit']});
  browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});
});

after(async () => {
  await browser?.close();
  if (workspace) rmSync(workspace, {recursive: true, force: true});
});

function generate(design) {
  execFileSync('/usr/bin/python3', ['-c',
    'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("update shop set design=?", (sys.argv[2],)); c.commit()',
    path.join(workspace, 'shops', 'DemoShop', 'db', 'shop.sqlite'), design]);
  execFileSync(process.env.VELMORA_CLI, ['--workspace', workspace, 'generate', '--shop', 'DemoShop'],
    {stdio: ['ignore', 'ignore', 'inherit']});
  return path.join(workspace, 'shops', 'DemoShop', 'export');
}

/** html-validate's errors on the files of an export, as "file:line rule: message" lines. */
async function validationErrors(exportFolder, files) {
  const validator = new HtmlValidate({extends: ['html-validate:standard']});
  const errors = [];
  for (const file of files) {
    const report = await validator.validateString(readFileSync(path.join(exportFolder, file), 'utf8'), file);
    for (const result of report.results) {
      for (const m of result.messages) errors.push(file + ':' + m.line + ' ' + m.ruleId + ': ' + m.message);
    }
  }
  return errors;
}

/** Collects what a customer would see go wrong on a page: script errors, failed requests, other hosts. */
function watchFaults(page, shopUrl, faults) {
  page.on('pageerror', (error) => faults.push('script error: ' + error.message));
  page.on('console', (m) => { if (m.type() === 'error') faults.push('console: ' + m.text() + ' ' + (m.location().url || '')); });
  page.on('request', (r) => {
    if (!r.url().startsWith(shopUrl + '/') && !/^(data|about|blob):/.test(r.url())) faults.push('other host: ' + r.url());
  });
  // A page that is left while it loads aborts its requests; that is no failure.
  page.on('requestfailed', (r) => {
    if (r.failure()?.errorText !== 'net::ERR_ABORTED') faults.push('failed: ' + r.url() + ' ' + r.failure()?.errorText);
  });
  page.on('response', (r) => { if (r.status() >= 400) faults.push('HTTP ' + r.status() + ': ' + r.url()); });
}

/** Serious and critical axe findings of one frame, as "rule: target" lines. */
async function axeFindings(frame, where) {
  if (!await frame.evaluate(() => typeof window.axe === 'object')) await frame.addScriptTag({content: axeSource});
  const result = await frame.evaluate(async () => {
    const r = await window.axe.run(document, {iframes: false, resultTypes: ['violations']});
    return r.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .flatMap((v) => v.nodes.map((n) => v.id + ': ' + n.target.join(' ') + ' ' + (n.any[0]?.message || '')));
  });
  return result.map((line) => where + ' ' + line);
}

/** The link pages a frame shows as visible links. */
function visibleLinkPages(frame) {
  return frame.evaluate((pattern) => {
    const re = new RegExp(pattern);
    return [...document.querySelectorAll('a[href]')]
      .filter((a) => a.getClientRects().length > 0 && getComputedStyle(a).visibility !== 'hidden')
      .map((a) => re.exec(a.getAttribute('href'))?.[1]).filter(Boolean);
  }, LINK_PAGE.source);
}

const sideways = (frame) => frame.evaluate(() => document.documentElement.scrollWidth > document.documentElement.clientWidth + 1);

/** Whether the shop's name stands on screen in the shop window or a frame around the content. */
async function shopNameShown(page, content) {
  for (const frame of page.frames().filter((f) => f !== content)) {
    const shown = await frame.evaluate((name) => {
      if (window.frameElement && window.frameElement.getClientRects().length === 0) return false;
      const walker = document.createTreeWalker(document.body || document.documentElement, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (!node.textContent.includes(name)) continue;
        const box = node.parentElement.getBoundingClientRect();
        const style = getComputedStyle(node.parentElement);
        if (box.width > 0 && box.height > 0 && box.bottom > 0 && box.top < window.innerHeight
          && style.visibility !== 'hidden' && Number(style.opacity) > 0) return true;
      }
      return false;
    }, SHOP_NAME).catch(() => false);
    if (shown) return true;
  }
  return false;
}

for (const design of ['!Standard', 'Nordwind']) {
  describe('design ' + design, () => {
    let exportFolder;
    let shop;
    let files;
    let wideLinks = [];

    before(async () => {
      exportFolder = generate(design);
      shop = await startServer('static', exportFolder);
      files = readdirSync(exportFolder).filter((f) => f.endsWith('.html')).sort();
    });

    after(() => shop?.stop());

    test('every page is valid HTML5', async () => {
      assert.deepEqual(await validationErrors(exportFolder, files), []);
    });

    for (const viewport of VIEWPORTS) {
      const narrow = viewport.width < 700;
      test('every page at ' + viewport.width + ' x ' + viewport.height, async () => {
        const context = await browser.newContext({viewport, locale: 'de-DE'});
        const page = await context.newPage();
        const faults = [];
        watchFaults(page, shop.url, faults);
        const content = () => page.frames().find((f) => f.parentFrame() === page.mainFrame() && f.name() === 'index_home0');
        async function show(file) {
          await page.goto(shop.url + '/index.html?side=' + file);
          await page.waitForFunction((f) => {
            const i = document.querySelector('iframe.haupt');
            return i && i.contentWindow.location.pathname.endsWith('/' + f) && i.contentDocument.readyState === 'complete';
          }, file);
          // The menu and tree are written by script once their frames have loaded.
          await page.waitForLoadState('load');
          return content();
        }

        // The window and its frames are the same around every page: checked once.
        await show('index_home.html');
        await page.waitForFunction(() => {
          const tree = document.querySelector('iframe.baum')?.contentDocument;
          return tree && tree.readyState === 'complete' && tree.querySelector('#baum a');
        });
        for (const frame of page.frames().filter((f) => f !== content())) {
          const shown = frame === page.mainFrame() || await frame.frameElement().then((e) => e.isVisible());
          if (shown) faults.push(...await axeFindings(frame, path.basename(new URL(frame.url()).pathname)));
        }
        if (!narrow) {
          // What the wide layout's header, tree and footer link must be reachable on a phone too.
          const wide = new Set();
          for (const frame of page.frames().filter((f) => f !== content() && f !== page.mainFrame())) {
            for (const p of await visibleLinkPages(frame)) wide.add(p);
          }
          wideLinks = [...wide].sort();
        }

        const phoneLinks = new Set();
        if (narrow) {
          // The phone navigation: the bar above the content and what its buttons open.
          const toggles = page.locator('nav.kompakt [aria-expanded="false"], nav.kompakt details:not([open]) > summary');
          // Each click changes what the selector matches: the toggles are taken once, then clicked.
          for (const toggle of await toggles.elementHandles()) await toggle.click();
          await page.waitForLoadState('load');
          for (const frame of page.frames().filter((f) => f !== content())) {
            for (const p of await visibleLinkPages(frame)) phoneLinks.add(p);
          }
        }

        for (const file of files.filter((f) => !FRAME_PARTS.test(f))) {
          const frame = await show(file);
          faults.push(...await axeFindings(frame, file));
          if (await sideways(frame)) faults.push(file + ' scrolls sideways');
          if (await sideways(page.mainFrame())) faults.push('index.html scrolls sideways with ' + file);
          if (!await shopNameShown(page, frame)) faults.push(file + ': the shop name is not on screen');
          if (narrow) {
            const own = new Set([...phoneLinks, ...await visibleLinkPages(frame)]);
            const missing = wideLinks.filter((p) => !own.has(p));
            if (missing.length) faults.push(file + ': not reachable on a phone: ' + missing.join(' '));
          }
        }
        await context.close();
        assert.deepEqual(faults, []);
      });
    }
  });
}

// The new design writes whole pages: each page is opened by its own address, with no frame around it.
describe('design Klar', () => {
  let exportFolder;
  let shop;
  let files;
  let wideLinks = [];

  before(async () => {
    exportFolder = generate('Klar');
    shop = await startServer('static', exportFolder);
    files = readdirSync(exportFolder).filter((f) => f.endsWith('.html')).sort();
  });

  after(() => shop?.stop());

  test('every page is valid HTML5', async () => {
    assert.deepEqual(await validationErrors(exportFolder, files), []);
  });

  for (const viewport of VIEWPORTS) {
    const narrow = viewport.width < 700;
    test('every page by its own address at ' + viewport.width + ' x ' + viewport.height, async () => {
      const context = await browser.newContext({viewport, locale: 'de-DE'});
      const page = await context.newPage();
      const faults = [];
      watchFaults(page, shop.url, faults);
      if (!narrow) {
        // What the wide page's header, navigation and footer link must be reachable on a phone too.
        await page.goto(shop.url + '/index.html');
        wideLinks = [...new Set(await visibleLinkPages(page.mainFrame()))].sort();
        assert.ok(wideLinks.length > 3, 'the navigation lists the link pages: ' + wideLinks.join(' '));
      }
      for (const file of files) {
        await page.goto(shop.url + '/' + file);
        await page.waitForLoadState('load');
        const frame = page.mainFrame();
        if (new URL(page.url()).pathname !== '/' + file) faults.push(file + ' led on to ' + page.url());
        faults.push(...await axeFindings(frame, file));
        if (await sideways(frame)) faults.push(file + ' scrolls sideways');
        if (page.frames().length !== 1) faults.push(file + ' has frames');
        if (await page.locator('script[src*="reloader"]').count()) faults.push(file + ' loads the reloader');
        if (!await shopNameShown(page, null)) faults.push(file + ': the shop name is not on screen');
        if (!await page.locator('header.seitenkopf a.shopname').isVisible()) faults.push(file + ': no header');
        if (!await page.locator('nav.kategorien a').first().isVisible()) faults.push(file + ': no navigation');
        if (await page.locator('nav.rechtliches a').count() < 3) faults.push(file + ': no legal links');
        if (narrow) {
          const own = new Set(await visibleLinkPages(frame));
          const missing = wideLinks.filter((p) => !own.has(p));
          if (missing.length) faults.push(file + ': not reachable on a phone: ' + missing.join(' '));
        }
      }
      await context.close();
      assert.deepEqual(faults, []);
    });
  }

  test('a product page opened by its address puts a product into the cart, and every page counts it', async () => {
    const context = await browser.newContext({viewport: VIEWPORTS[1], locale: 'de-DE'});
    const page = await context.newPage();
    const faults = [];
    watchFaults(page, shop.url, faults);
    const product = files.find((f) => /^a\d+\.html$/.test(f) && readFileSync(path.join(exportFolder, f), 'utf8').includes('name="menge"'));
    await page.goto(shop.url + '/' + product);
    assert.equal(await page.locator('[data-warenkorb]').textContent(), '0');
    const name = (await page.locator('form.preiszeile input[name="bezeichnung"]').first().getAttribute('value')).trim();
    await page.locator('form.preiszeile input[name="menge"]').first().fill('2');
    await Promise.all([page.waitForURL(/shopbasket_ok\.html/), page.locator('form.preiszeile [type="submit"]').first().click()]);
    await page.waitForFunction(() => document.querySelector('[data-warenkorb]').textContent === '2');
    await page.goto(shop.url + '/shopbasket.html');
    await page.waitForFunction((n) => document.body.innerText.includes(n), name);
    await page.goto(shop.url + '/s2.html');
    assert.equal(await page.locator('[data-warenkorb]').textContent(), '2');
    await context.close();
    assert.deepEqual(faults, []);
  });
});
