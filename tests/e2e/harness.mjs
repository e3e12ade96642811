// What every browser test of a generated shop shares: Debian's Chromium with the flags this machine needs,
// the local static and capture servers of server.py, and amounts read back as cents.
import assert from 'node:assert/strict';
import {execFileSync, spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

export const here = path.dirname(fileURLToPath(import.meta.url));
export const CHROMIUM = '/usr/bin/chromium';
export const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

/** Fails (never skips) when the browser is missing. */
export function requireChromium() {
  assert.ok(existsSync(CHROMIUM), 'Chromium fehlt: scripts/install-deps.sh installiert das Paket chromium');
}

/** Starts server.py ("static FOLDER" or "capture") on a free port of 127.0.0.1. */
export function startServer(...args) {
  return new Promise((resolve, reject) => {
    const child = spawn('/usr/bin/python3', [path.join(here, 'server.py'), ...args], {stdio: ['ignore', 'pipe', 'inherit']});
    let out = '';
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error('server.py ' + args.join(' ') + ' ended with ' + code)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /PORT (\d+)/.exec(out);
      if (m) resolve({url: 'http://127.0.0.1:' + m[1], stop: () => child.kill()});
    });
  });
}

/** "1.234,50 EUR" as cents. */
export function cents(text) {
  const m = /(-?[\d.]+),(\d{2})/.exec(text);
  assert.ok(m, 'no amount in "' + text + '"');
  return Number(m[1].replace(/\./g, '')) * 100 + Number(m[2]);
}

/** Runs one bound statement on the demo shop's database of a test workspace. */
export function demoShopSql(workspace, statement, ...values) {
  execFileSync('/usr/bin/python3', ['-c',
    'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute(sys.argv[2], sys.argv[3:]); c.commit()',
    path.join(workspace, 'shops', 'DemoShop', 'db', 'shop.sqlite'), statement, ...values]);
}
