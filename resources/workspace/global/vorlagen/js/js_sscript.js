/* Shop-wide script: windows, links of the tree and the menu, the start page, the search page and the printable
   order. Pages are built with DOM calls; shop texts only ever become text nodes. */
(() => {
'use strict';
const SHOP_NR = '{SHOP_NR}';
const FENSTER_BREITE = Number('{WIDTH_WINDOW}') || 630;
const FENSTER_HOEHE = Number('{HEIGHT_WINDOW}') || 510;
const SCHMAL = '(max-width:699px)';

// ---------------------------------------------------------------------------------------------------------
// Windows

/** The content frame of the shop window, or null outside the frameset or across origins. */
function hauptrahmen() {
try {
const frame = window.top.document.querySelector('iframe[data-rolle="haupt"]');
return frame ? frame.contentWindow : null;
} catch (e) {
return null;
}
}

function gleicherUrsprung(url) {
try {
return new URL(url, window.location.href).origin === window.location.origin;
} catch (e) {
return false;
}
}

/** Shows a page in place of a pop-up the browser refused: in the content frame, else in this window. */
function anOrtUndStelle(url) {
const ziel = new URL(url, window.location.href).href;
const haupt = gleicherUrsprung(ziel) ? hauptrahmen() : null;
if (haupt) haupt.location.href = ziel;
else if (gleicherUrsprung(ziel)) window.location.href = ziel;
else window.top.location.href = ziel;
}

function oeffnen(url, name, merkmale) {
let fenster = null;
try {
fenster = window.open(url, name, merkmale);
} catch (e) {
fenster = null;
}
if (!fenster) {
anOrtUndStelle(url);
return null;
}
try {
fenster.focus();
} catch (e) {
// the window belongs to another site now
}
return fenster;
}

function zahl(wert, vorgabe) {
const n = parseInt(wert, 10);
return Number.isFinite(n) && n > 0 ? n : vorgabe;
}

function jaNein(wert) {
return wert === 'yes' || wert === 'ja' || wert === true ? 'yes' : 'no';
}

/** Info window of the shop: service, contact, imprint, own pages. */
function windowopen(url, name, breite, hoehe) {
const merkmale = 'width=' + zahl(breite, FENSTER_BREITE) + ',height=' + zahl(hoehe, FENSTER_HOEHE)
+ ',resizable=yes,scrollbars=yes,toolbar=no,location=no,menubar=no,status=no';
return oeffnen(url, name || '_blank', merkmale);
}

/** Pop-up window of an external page with the flags its link asks for. */
function popupwin(url, name, breite, hoehe, groesse, werkzeuge, rollen, adresse, menue) {
const merkmale = 'width=' + zahl(breite, FENSTER_BREITE) + ',height=' + zahl(hoehe, FENSTER_HOEHE)
+ ',resizable=' + jaNein(groesse) + ',toolbar=' + jaNein(werkzeuge) + ',scrollbars=' + jaNein(rollen)
+ ',location=' + jaNein(adresse) + ',menubar=' + jaNein(menue);
return oeffnen(url, name || '_blank', merkmale);
}

/** File name and anchor of a location, as pages report where they are. */
function selfName(ort) {
const loc = ort || window.location;
return String(loc.pathname || '').split('/').pop() + (loc.hash || '');
}

/** Empties the cart after the order was sent. */
function clearWarenkorb() {
const key = 'warenkorb_' + SHOP_NR;
try {
window.localStorage.removeItem(key);
} catch (e) {
// storage refused: the cookie below is the cart then
}
document.cookie = key + '=; path=/; max-age=0; SameSite=Lax';
}

/** The check of the contact and withdrawal forms: the browser shows what is missing and keeps the form. */
function CheckKontakt(form) {
const f = form && form.tagName === 'FORM' ? form : document.forms.kform;
return f && f.reportValidity ? f.reportValidity() : true;
}

// ---------------------------------------------------------------------------------------------------------
// Links of the tree, the menu and the search: addresses come as data, never as code to run

/** The text of a shop text that may hold HTML (entities, tags), as plain text. */
function klartext(text) {
const s = String(text ?? '');
if (!/[<&]/.test(s)) return s.trim();
return new DOMParser().parseFromString('<body>' + s, 'text/html').body.textContent.trim();
}

/** Arguments of a "javascript:windowopen(...)" or "javascript:popupwin(...)" address; null for others. */
function fensteraufruf(adresse) {
const m = /^\s*javascript:\s*(windowopen|popupwin)\s*\((.*)\)\s*;?\s*$/i.exec(String(adresse));
if (!m) return null;
const args = [];
const teil = /'((?:[^'\\]|\\.)*)'|"((?:[^"\\]|\\.)*)"|(-?\d+)/g;
let t;
while ((t = teil.exec(m[2])) !== null) args.push(t[1] ?? t[2] ?? t[3]);
return {art: m[1].toLowerCase(), args};
}

/** Only relative addresses and web addresses are followed. */
function sichereAdresse(adresse) {
const s = String(adresse).trim();
if (/^https?:\/\//i.test(s)) return s;
if (/^(mailto:)/i.test(s)) return s;
if (/^[a-z][a-z0-9+.-]*:/i.test(s) || s.startsWith('//')) return null;
return s;
}

/** Makes `a` lead to `adresse` in frame `ziel` (a frame name, "_blank", or null). */
function verweis(a, adresse, ziel) {
if (adresse === null || adresse === undefined || adresse === '') return;
const aufruf = fensteraufruf(adresse);
if (aufruf) {
const seite = sichereAdresse(aufruf.args[0] || '');
if (!seite) return;
a.href = seite;
a.addEventListener('click', (event) => {
event.preventDefault();
if (aufruf.art === 'windowopen') windowopen(seite, aufruf.args[1], aufruf.args[2], aufruf.args[3]);
else popupwin(seite, ...aufruf.args.slice(1));
});
return;
}
const seite = sichereAdresse(adresse);
if (!seite) return;
a.href = seite;
if (ziel) a.target = String(ziel);
if (ziel === '_blank') a.rel = 'noopener';
}

// ---------------------------------------------------------------------------------------------------------
// Start page: the page asked for by "?side=", the tree on narrow screens, frames that fit their content

/** A page of the shop folder: no scheme, no leading slash, no way up. */
function seiteDesShops(side) {
return /^[A-Za-z0-9_][A-Za-z0-9_.\-/]*\.html?(#[A-Za-z0-9_-]*)?$/.test(side) && !side.includes('..')
&& !side.includes('//');
}

function passendeHoehe(frame) {
try {
if (window.matchMedia(SCHMAL).matches) {
const doc = frame.contentDocument;
if (doc && doc.documentElement) frame.style.height = doc.documentElement.scrollHeight + 'px';
} else {
frame.style.height = '';
}
} catch (e) {
// another origin: the frame keeps the design's height
}
}

function startseite() {
const haupt = document.querySelector('iframe[data-rolle="haupt"]');
const side = new URLSearchParams(window.location.search).get('side');
if (haupt && side && seiteDesShops(side)) haupt.src = side;

const schalter = document.querySelector('.baumschalter');
const setzeBaum = (offen) => {
document.body.classList.toggle('baum-offen', offen);
if (schalter) schalter.setAttribute('aria-expanded', String(offen));
if (window.location.hash === '#baum') window.history.replaceState(null, '', window.location.pathname + window.location.search);
};
if (schalter) {
schalter.addEventListener('click', (event) => {
event.preventDefault();
setzeBaum(!document.body.classList.contains('baum-offen'));
});
}
if (haupt) haupt.addEventListener('load', () => setzeBaum(false));

const anpassen = [...document.querySelectorAll('iframe.kopf, iframe.fuss')];
for (const frame of anpassen) {
frame.addEventListener('load', () => passendeHoehe(frame));
passendeHoehe(frame);
}
window.matchMedia(SCHMAL).addEventListener('change', () => anpassen.forEach(passendeHoehe));
}

// ---------------------------------------------------------------------------------------------------------
// Search page: hits of the quick search from the search data

/** A design text of the page (held in its template "texte"), as nodes. */
function designtext(key) {
const quelle = document.querySelector('#texte');
const knoten = quelle && quelle.content.querySelector('[data-text="' + key + '"]');
const fragment = document.createDocumentFragment();
if (knoten) fragment.append(...knoten.cloneNode(true).childNodes);
return fragment;
}

function normal(text) {
return String(text ?? '').toLocaleLowerCase('de-DE');
}

/** Makes `a` open a search hit as its open code says. */
function treffer(a, seite, code) {
const adresse = sichereAdresse(seite);
if (!adresse) return;
a.href = adresse;
const fenster = /^(Servicewindow|Kontaktwindow|Impressumwindow|Linkwindow);(\d+);(\d+)$/.exec(code);
const popup = /^([cs]\d+);(\d+);(\d+);(yes|no);(yes|no);(yes|no)$/.exec(code);
let oeffne = null;
if (code === 'Y') oeffne = () => windowopen(adresse, 'Linkwindow' + SHOP_NR, FENSTER_BREITE, FENSTER_HOEHE);
else if (fenster) oeffne = () => windowopen(adresse, fenster[1] + SHOP_NR, fenster[2], fenster[3]);
else if (popup) oeffne = () => popupwin(adresse, popup[1], popup[2], popup[3], popup[4], popup[5], popup[6], popup[5], popup[5]);
else if (code === 'B') {
a.target = '_blank';
a.rel = 'noopener';
} else if (code === 'T') a.target = '_top';
if (oeffne) {
a.addEventListener('click', (event) => {
event.preventDefault();
oeffne();
});
}
}

function suchseite(root) {
const frage = (new URLSearchParams(window.location.search).get('suche') || '').trim();
const feld = root.querySelector('input[name="suche"]');
if (feld) feld.value = frage;
const liste = root.querySelector('.treffer');
const keiner = root.querySelector('.keintreffer');
const woerter = normal(frage).split(/\s+/).filter(Boolean);
if (!woerter.length || !liste) return;
const eintraege = (window._En || []).filter(Boolean);
const gefunden = eintraege.filter((e) => {
const text = normal([e.name, e.untertitel, e.kurztext, e.woerter].join(' '));
return woerter.every((w) => text.includes(w));
});
for (const e of gefunden) {
const a = document.createElement('a');
a.className = 'suchtreffer';
treffer(a, e.seite, e.code);
const name = klartext(e.name);
if (name) a.textContent = name;
else a.append(designtext('SuchlinkLeer'));
const li = document.createElement('li');
li.append(a);
for (const [text, klasse] of [[e.untertitel, 'untertitel'], [e.kurztext, 'beschreibung']]) {
const zusatz = klartext(text);
if (!zusatz) continue;
const div = document.createElement('div');
div.className = klasse;
div.textContent = zusatz;
li.append(div);
}
liste.append(li);
}
if (keiner) keiner.hidden = gefunden.length > 0;
}

// ---------------------------------------------------------------------------------------------------------
// Printable order: the cart as a list to print or fax

function druckansicht(root) {
for (const knopf of root.querySelectorAll('[data-drucken]')) knopf.addEventListener('click', () => window.print());
const w = window.shopWarenkorb;
const koerper = root.querySelector('tbody');
if (!w || !koerper) return;
const items = w.loadCart();
const geld = (cents) => (w.money ? w.money(cents) : (cents / 100).toFixed(2).replace('.', ',')) + '\u00a0' + (w.waehrung || '');
for (const item of items) {
const tr = document.createElement('tr');
const optionen = item.optionen.map((o) => (o.name ? o.name + ': ' : '') + o.wert).filter(Boolean).join(', ');
const preis = w.unitPrice(item);
const zellen = [String(item.menge), [item.bezeichnung, optionen, item.bestellnr].filter(Boolean).join(' – '),
geld(preis), geld(preis * item.menge)];
zellen.forEach((text, i) => {
const td = document.createElement('td');
td.textContent = text;
if (i !== 1) td.className = 'betrag';
tr.append(td);
});
koerper.append(tr);
}
const summe = root.querySelector('[data-summe]');
if (summe) summe.textContent = geld(w.totals(items, null, null).warenwert);
const leer = root.querySelector('.leer');
if (leer) leer.hidden = items.length > 0;
}

// ---------------------------------------------------------------------------------------------------------

function start() {
if (document.body.hasAttribute('data-warenkorb-leeren')) clearWarenkorb();
if (document.body.classList.contains('startseite')) startseite();
const suche = document.querySelector('#suchergebnis');
if (suche) suchseite(suche);
const druck = document.querySelector('#druckansicht');
if (druck) druckansicht(druck);
}

Object.assign(window, {windowopen, popupwin, selfName, clearWarenkorb, CheckKontakt});
window.Shopseite = {verweis, klartext, fensteraufruf, seiteDesShops, sichereAdresse};

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
else start();
})();
