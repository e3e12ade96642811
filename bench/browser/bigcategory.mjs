// How long the first page of a category of 2,000 products takes to show in Chromium: the demo shop with 2,000
// more products in "Schwarzer Tee", generated in each shipped design with its own page size and with every
// product on one page (0). Prints the size of the category's first page and the median of five loads to the
// load event (framed designs: the shop window with the category in its content frame). Measured, not asserted.
//
// Run by hand after a build, with the browser tests' packages installed (cd tests/e2e && npm ci):
//   node bench/browser/bigcategory.mjs [build/src/cli/velmora-cli]
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const e2e = path.join(root, 'tests/e2e');
const {chromium} = createRequire(path.join(e2e, 'package.json'))('playwright-core');
const {CHROMIUM, CHROMIUM_ARGS, startServer} = await import(path.join(e2e, 'harness.mjs'));

const cli = path.resolve(process.argv[2] || path.join(root, 'build/src/cli/velmora-cli'));
const PRODUCTS = 2000;
const CATEGORY = 3;
const RUNS = 5;

const workspace = mkdtempSync(path.join(tmpdir(), 'velmora-bench-'));
const database = path.join(workspace, 'shops/DemoShop/db/shop.sqlite');
const exportFolder = path.join(workspace, 'shops/DemoShop/export');

function sql(script, ...values) {
  execFileSync('/usr/bin/python3', ['-c', 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); exec(sys.argv[2]); c.commit()',
    database, script, ...values.map(String)]);
}

function generate(design, perPage) {
  sql('c.execute("update shop set design=?", (sys.argv[3],))', design);
  // The design's own file is read by every run.
  const values = path.join(workspace, 'shopvorlagen', design, 'design.dat');
  if (perPage !== null) writeFileSync(values, readFileSync(values, 'utf8').replace(/^ProdukteProSeite=.*$/m, `ProdukteProSeite=${perPage}`));
  execFileSync(cli, ['--workspace', workspace, 'generate', '--shop', 'DemoShop'], {stdio: ['ignore', 'ignore', 'inherit']});
}

execFileSync(cli, ['--workspace', workspace, 'generate', '--shop', 'DemoShop'], {stdio: ['ignore', 'ignore', 'inherit']});
sql(`
for i in range(1, ${PRODUCTS} + 1):
    p = 100000 + i
    c.execute("insert into produkt (id, ArtikelNr, Produktbezeichnung, Kurzbeschreibung, Sichtbar, Sichtbar_Detail, Umsatzsteuer_Id, Abbildung) values (?,?,?,?,1,1,2,?)",
              (p, "B-%d" % i, "Tee Nummer %d" % i, "Ein Schwarztee aus dem Hochland, kräftig und malzig, Nummer %d." % i, "k1001.jpg"))
    c.execute("insert into preis (Produkt_Id, BestellNr, Betrag) values (?,?,?)", (p, "B-%d-100" % i, 4.9))
    c.execute("insert into zuordnung (Kategorie_Id, Produkt_Id) values (?,?)", (${CATEGORY}, p))
`);

const browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});
try {
  for (const [design, perPage] of [['Klar', null], ['Klar', 0], ['!Standard', null], ['!Standard', 0]]) {
    generate(design, perPage);
    const file = `s${CATEGORY}.html`;
    const framed = design !== 'Klar';
    const server = await startServer('static', exportFolder);
    const times = [];
    for (let run = 0; run < RUNS; ++run) {
      const context = await browser.newContext({viewport: {width: 1280, height: 900}});
      const page = await context.newPage();
      const started = performance.now();
      if (framed) {
        await page.goto(`${server.url}/index.html?side=${file}`);
        await page.waitForFunction((f) => {
          const frame = document.querySelector('iframe.haupt');
          return frame && frame.contentWindow.location.pathname.endsWith('/' + f) && frame.contentDocument.readyState === 'complete';
        }, file, {timeout: 120000});
      } else {
        await page.goto(`${server.url}/${file}`, {waitUntil: 'load', timeout: 120000});
      }
      times.push(performance.now() - started);
      await context.close();
    }
    server.stop();
    times.sort((a, b) => a - b);
    const size = statSync(path.join(exportFolder, file)).size;
    console.log(`${design.padEnd(10)} Produkte pro Seite ${perPage === null ? 'vorgegeben' : perPage}: ${file} ${(size / 1024).toFixed(0)} KB, `
      + `Median ${(times[RUNS >> 1] / 1000).toFixed(2)} s (${times.map((t) => (t / 1000).toFixed(2)).join(' ')})`);
  }
} finally {
  await browser.close();
  rmSync(workspace, {recursive: true, force: true});
}
