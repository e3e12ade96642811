// A screenshot of the user guide for docs/screenshots: the page of the main window as Chromium shows it at
// 1280 x 900. Run by hand after changing the guide, with the browser tests' packages installed
// (cd tests/e2e && npm ci):  node scripts/guide-screenshot.mjs
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const e2e = path.join(root, 'tests/e2e');
const {chromium} = createRequire(path.join(e2e, 'package.json'))('playwright-core');
const {CHROMIUM, CHROMIUM_ARGS} = await import(path.join(e2e, 'harness.mjs'));

const browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});
try {
  const context = await browser.newContext({viewport: {width: 1280, height: 900}, locale: 'de-DE'});
  const page = await context.newPage();
  await page.goto(pathToFileURL(path.join(root, 'resources/handbuch/hauptfenster.html')).href);
  await page.waitForLoadState('load');
  await page.screenshot({path: path.join(root, 'docs/screenshots/guide.png')});
} finally {
  await browser.close();
}
