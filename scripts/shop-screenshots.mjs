// Screenshots of the demo shop in the design Klar for docs/screenshots: start, category, product, cart and
// order form at 1280 x 900 and 390 x 844. Run by hand after a build, with the browser tests' packages
// installed (cd tests/e2e && npm ci):  node scripts/shop-screenshots.mjs [build/src/cli/velmora-cli]
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const e2e = path.join(root, 'tests/e2e');
const {chromium} = createRequire(path.join(e2e, 'package.json'))('playwright-core');
const {CHROMIUM, CHROMIUM_ARGS, demoShopSql, startServer} = await import(path.join(e2e, 'harness.mjs'));
const cli = path.resolve(process.argv[2] || path.join(root, 'build/src/cli/velmora-cli'));
const out = path.join(root, 'docs/screenshots');

const workspace = mkdtempSync(path.join(tmpdir(), 'velmora-shots-'));
execFileSync(cli, ['--workspace', workspace, 'generate', '--shop', 'DemoShop'], {stdio: 'ignore'});
demoShopSql(workspace, 'update shop set design=?', 'Klar');
execFileSync(cli, ['--workspace', workspace, 'generate', '--shop', 'DemoShop'], {stdio: 'ignore'});
const shop = await startServer('static', path.join(workspace, 'shops/DemoShop/export'));
const browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});
try {
  for (const viewport of [{width: 1280, height: 900}, {width: 390, height: 844}]) {
    const context = await browser.newContext({viewport, locale: 'de-DE'});
    const page = await context.newPage();
    const shot = (name) => page.screenshot({path: path.join(out, `klar-${name}-${viewport.width}.png`)});
    await page.goto(shop.url + '/index.html');
    await shot('start');
    await page.goto(shop.url + '/s3.html');
    await shot('category');
    await page.goto(shop.url + '/a2.html');
    await shot('product');
    await page.locator('form.preiszeile [type="submit"]').first().click();
    await page.waitForURL(/shopbasket_ok/);
    await page.goto(shop.url + '/a1.html');
    await page.locator('form.preiszeile [type="submit"]').first().click();
    await page.waitForURL(/shopbasket_ok/);
    await page.goto(shop.url + '/shopbasket.html');
    await page.waitForLoadState('load');
    await shot('cart');
    // The order form follows the cart on the same page.
    await page.evaluate(() => document.querySelector('[name="vorname"]').closest('fieldset, section, form').scrollIntoView());
    await shot('order');
    await context.close();
  }
} finally {
  await browser.close();
  shop.stop();
  rmSync(workspace, {recursive: true, force: true});
}
