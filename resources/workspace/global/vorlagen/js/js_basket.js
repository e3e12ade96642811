/* Cart and order form of the shop. The generator writes the shop's data (object "bestellung") in front of
   this script. Amounts are integer cents throughout; VAT rates are handled in hundredths of a percent so
   that every sum stays an exact integer. */
(() => {
// Texts filled in by the generator.
const WAEHRUNG = '{WAEHRUNG}';
const TEXT_BUTTON_SEND = '{TEXT_BUTTON_SEND}';
const ZURUECK = '{ZURUECK}';
const CART_FRAME = '{CART_INDEX}';
const ZUSATZTEXTE = {
inland: '{TEXT_INLAND_ZUSATZTEXT}',
ausland: '{TEXT_AUSLAND_ZUSATZTEXT}',
oben: '{TEXT_BESTELL_ZUSATZTEXT_OBEN}',
unten: '{TEXT_BESTELL_ZUSATZTEXT_UNTEN}'
};
let AUSLAND = false;
{AUSLAND_START}
AUSLAND = true;
{AUSLAND_ENDE}
let SHOW_VAT = false;
{UMSATZSTEUER_WK_START}
SHOW_VAT = true;
{UMSATZSTEUER_WK_ENDE}
const ZAHLUNGSWEISEN = [];
{LASTSCHRIFT_START}
ZAHLUNGSWEISEN.push({nr: 0, key: 'Lastschrift', text: '{TEXT_LASTSCHRIFT_ZUSATZTEXT}'});
{LASTSCHRIFT_ENDE}
{NACHNAHME_START}
ZAHLUNGSWEISEN.push({nr: 1, key: 'Nachnahme', text: '{TEXT_NACHNAHME_ZUSATZTEXT}'});
{NACHNAHME_ENDE}
{RECHNUNG_START}
ZAHLUNGSWEISEN.push({nr: 2, key: 'Rechnung', text: '{TEXT_RECHNUNG_ZUSATZTEXT}'});
{RECHNUNG_ENDE}
{VORKASSE_START}
ZAHLUNGSWEISEN.push({nr: 3, key: 'Vorkasse', text: '{TEXT_VORKASSE_ZUSATZTEXT}'});
{VORKASSE_ENDE}
{TREUHAND_START}
ZAHLUNGSWEISEN.push({nr: 4, key: 'Treuhand', text: '{TEXT_TREUHAND_ZUSATZTEXT}'});
{TREUHAND_ENDE}
{KREDITKARTE_START}
ZAHLUNGSWEISEN.push({nr: 5, key: 'Kreditkarte', text: '{TEXT_KREDITKARTE_ZUSATZTEXT}'});
{KREDITKARTE_ENDE}
const DEFAULT_ZAHLUNGSWEISE = Number('{DEFAULT_ZAHLUNGSWEISE}') || 0;

// The address fields the shop asks for; a field switched off is cut out with its block.
const ADRESSE = [
{ADRESS_NAME_START}
{key: 'NAME', felder: [['vorname', 'AdressVorname'], ['nachname', 'AdressNachname']], muss: '{ADRESS_NAME_MUST_GRAFIK}'},
{ADRESS_NAME_ENDE}
{ADRESS_FIRMENNAME_START}
{key: 'FIRMENNAME', felder: [['firmenname', 'AdressFirmenname']], muss: '{ADRESS_FIRMENNAME_MUST_GRAFIK}'},
{ADRESS_FIRMENNAME_ENDE}
{ADRESS_STRASSE_START}
{key: 'STRASSE', felder: [['strasse', 'AdressStrasse']], muss: '{ADRESS_STRASSE_MUST_GRAFIK}'},
{ADRESS_STRASSE_ENDE}
{ADRESS_PLZORT_START}
{key: 'PLZORT', felder: [['plz', 'AdressPlz'], ['ort', 'AdressOrt']], muss: '{ADRESS_PLZORT_MUST_GRAFIK}'},
{ADRESS_PLZORT_ENDE}
{ADRESS_LAND_START}
{key: 'LAND', felder: [['land', 'AdressLand']], muss: '{ADRESS_LAND_MUST_GRAFIK}'},
{ADRESS_LAND_ENDE}
{ADRESS_TELEFON_START}
{key: 'TELEFON', felder: [['telefon', 'AdressTelefon']], muss: '{ADRESS_TELEFON_MUST_GRAFIK}'},
{ADRESS_TELEFON_ENDE}
{ADRESS_FAX_START}
{key: 'FAX', felder: [['fax', 'AdressFax']], muss: '{ADRESS_FAX_MUST_GRAFIK}'},
{ADRESS_FAX_ENDE}
{ADRESS_EMAIL_START}
{key: 'EMAIL', felder: [['email', 'AdressEMail']], muss: '{ADRESS_EMAIL_MUST_GRAFIK}'},
{ADRESS_EMAIL_ENDE}
{ADRESS_BEMERKUNG_START}
{key: 'BEMERKUNG', felder: [['bemerkung', 'AdressBemerkung']], muss: '{ADRESS_BEMERKUNG_MUST_GRAFIK}'},
{ADRESS_BEMERKUNG_ENDE}
];
const LIEFERADRESSE = [
{LIEFERADRESS_NAME_START}
{key: 'NAME', felder: [['liefervorname', 'AdressVorname'], ['liefernachname', 'AdressNachname']], muss: '{LIEFERADRESS_NAME_MUST_GRAFIK}'},
{LIEFERADRESS_NAME_ENDE}
{LIEFERADRESS_FIRMENNAME_START}
{key: 'FIRMENNAME', felder: [['lieferfirmenname', 'AdressFirmenname']], muss: '{LIEFERADRESS_FIRMENNAME_MUST_GRAFIK}'},
{LIEFERADRESS_FIRMENNAME_ENDE}
{LIEFERADRESS_STRASSE_START}
{key: 'STRASSE', felder: [['lieferstrasse', 'AdressStrasse']], muss: '{LIEFERADRESS_STRASSE_MUST_GRAFIK}'},
{LIEFERADRESS_STRASSE_ENDE}
{LIEFERADRESS_PLZORT_START}
{key: 'PLZORT', felder: [['lieferplz', 'AdressPlz'], ['lieferort', 'AdressOrt']], muss: '{LIEFERADRESS_PLZORT_MUST_GRAFIK}'},
{LIEFERADRESS_PLZORT_ENDE}
{LIEFERADRESS_LAND_START}
{key: 'LAND', felder: [['lieferland', 'AdressLand']], muss: '{LIEFERADRESS_LAND_MUST_GRAFIK}'},
{LIEFERADRESS_LAND_ENDE}
{LIEFERADRESS_TELEFON_START}
{key: 'TELEFON', felder: [['liefertelefon', 'AdressTelefon']], muss: '{LIEFERADRESS_TELEFON_MUST_GRAFIK}'},
{LIEFERADRESS_TELEFON_ENDE}
{LIEFERADRESS_FAX_START}
{key: 'FAX', felder: [['lieferfax', 'AdressFax']], muss: '{LIEFERADRESS_FAX_MUST_GRAFIK}'},
{LIEFERADRESS_FAX_ENDE}
{LIEFERADRESS_EMAIL_START}
{key: 'EMAIL', felder: [['lieferemail', 'AdressEMail']], muss: '{LIEFERADRESS_EMAIL_MUST_GRAFIK}'},
{LIEFERADRESS_EMAIL_ENDE}
{LIEFERADRESS_BEMERKUNG_START}
{key: 'BEMERKUNG', felder: [['lieferbemerkung', 'AdressBemerkung']], muss: '{LIEFERADRESS_BEMERKUNG_MUST_GRAFIK}'},
{LIEFERADRESS_BEMERKUNG_ENDE}
];
let AGREEMENT = false;
const AGREEMENT_TEXT = '{AGREEMENT_TEXT}';
{AGREEMENT_START}
AGREEMENT = true;
{AGREEMENT_ENDE}
const MELDUNGEN = {
zahl: '{INTEGER_CHECKTEXT}',
lieferadresse: '{LIEFERADRESS_CHECKTEXT}',
geldinstitut: '{GELDINSTITUT_CHECKTEXT}',
kontonummer: '{KONTONUMMER_CHECKTEXT}',
bankleitzahl: '{BANKLEITZAHL_CHECKTEXT}',
kontoinhaber: '{KONTOINHABER_CHECKTEXT}',
karteninhaber: '{KARTENINHABER_CHECKTEXT}',
kartennummer: '{KARTENNUMMER_CHECKTEXT}',
kartendatum: '{CARDDATE_CHECKTEXT}',
kartenmonat: '{CARDMONTH_CHECKTEXT}',
kartenjahr: '{CARDYEAR_CHECKTEXT}',
karteabgelaufen: '{CARDDATEEXPIRED_CHECKTEXT}',
agreement: '{AGREEMENT_CHECKTEXT}'
};

// ---------------------------------------------------------------------------------------------------------
// Money

/** "12.5", "12,50", "+2,50" or "-1" as cents; NaN for anything else. */
function parseCents(text) {
const m = /^\s*([+-]?)\s*(\d{1,9})(?:[.,](\d{0,2}))?\s*$/.exec(String(text ?? ''));
if (!m) return NaN;
const cents = Number(m[2]) * 100 + Number((m[3] || '').padEnd(2, '0'));
return m[1] === '-' ? -cents : cents;
}

/** A VAT rate in percent ("19.00", 7) as hundredths of a percent. */
function rateOf(value) {
const cents = parseCents(value);
return Number.isNaN(cents) ? 0 : cents;
}

/** Cents as "1.234,50" for the page. */
function money(cents) {
const sign = cents < 0 ? '-' : '';
const abs = Math.abs(cents);
const euros = String(Math.floor(abs / 100)).replace(/\B(?=(\d{3})+(?!\d))/g, '.');
return sign + euros + ',' + String(abs % 100).padStart(2, '0');
}

/** Cents as "1234.50" for form fields. */
function decimal(cents) {
const sign = cents < 0 ? '-' : '';
const abs = Math.abs(cents);
return sign + Math.floor(abs / 100) + '.' + String(abs % 100).padStart(2, '0');
}

/** The VAT contained in a gross amount, rounded half up to whole cents. */
function includedVat(grossCents, rate) {
if (rate <= 0) return 0;
const numerator = grossCents * rate;
const denominator = 10000 + rate;
const sign = numerator < 0 ? -1 : 1;
return sign * Math.floor((2 * Math.abs(numerator) + denominator) / (2 * denominator));
}

/** The unit price of an item for its quantity: the highest price tier the quantity reaches. */
function unitPrice(item) {
let price = item.preis;
if (item.anzahl2 > 0 && item.menge >= item.anzahl2 && item.preis2 > 0) price = item.preis2;
if (item.anzahl3 > 0 && item.menge >= item.anzahl3 && item.preis3 > 0) price = item.preis3;
return price + item.optionen.reduce((sum, o) => sum + o.aufpreis, 0);
}

/** Totals of the cart for a shipping method and a payment method: everything in cents. */
function totals(items, versand, zahlung) {
const vatSums = new Map();
const addToRate = (rate, cents) => vatSums.set(rate, (vatSums.get(rate) || 0) + cents);
let warenwert = 0;
for (const item of items) {
const line = unitPrice(item) * item.menge;
warenwert += line;
addToRate(item.ust, line);
}
let versandkosten = 0;
if (versand && items.length) {
const free = versand.frei > 0 && warenwert >= versand.frei;
versandkosten = free ? 0 : versand.betrag;
if (versandkosten) addToRate(rateOf(versand.ust), versandkosten);
}
let nachnahme = 0;
const fee = bestellung.zahlungsweise_nachnahme[0];
if (zahlung && zahlung.nr === 1 && fee && items.length) {
const free = fee.frei > 0 && warenwert >= fee.frei;
nachnahme = free ? 0 : fee.betrag;
if (nachnahme) addToRate(rateOf(fee.ust), nachnahme);
}
const mwst = [...vatSums.entries()]
.filter(([rate]) => rate > 0)
.sort((a, b) => b[0] - a[0])
.map(([rate, sum]) => ({rate, betrag: includedVat(sum, rate)}));
return {warenwert, versandkosten, nachnahme, mwst, gesamt: warenwert + versandkosten + nachnahme};
}

// ---------------------------------------------------------------------------------------------------------
// Storage: localStorage per shop, a cookie where the browser refuses storage

const STORE_KEY = 'warenkorb_' + bestellung.shop;

function storageWorks() {
try {
const probe = STORE_KEY + '_probe';
window.localStorage.setItem(probe, '1');
window.localStorage.removeItem(probe);
return true;
} catch (e) {
return false;
}
}

function readCookie() {
for (const part of document.cookie.split(';')) {
const [name, ...rest] = part.trim().split('=');
if (name === STORE_KEY) return decodeURIComponent(rest.join('='));
}
return null;
}

function loadCart() {
let text = null;
if (storageWorks()) text = window.localStorage.getItem(STORE_KEY);
if (text === null) text = readCookie();
try {
const items = JSON.parse(text || '[]');
return Array.isArray(items) ? items.filter(validItem) : [];
} catch (e) {
return [];
}
}

function saveCart(items) {
const text = JSON.stringify(items);
if (storageWorks()) {
window.localStorage.setItem(STORE_KEY, text);
return;
}
document.cookie = STORE_KEY + '=' + encodeURIComponent(text) + '; path=/; max-age=2592000; SameSite=Lax';
}

function validItem(item) {
return item && typeof item.bezeichnung === 'string' && Number.isInteger(item.preis) && Number.isInteger(item.menge)
&& item.menge > 0 && Array.isArray(item.optionen);
}

// ---------------------------------------------------------------------------------------------------------
// Reading the add-to-cart form of a product page

/** A quantity exactly as typed: a whole number from 1 to 9999 in digits, else NaN ("1e3", "1.5", "0" are none). */
function wholeQuantity(text) {
const t = String(text ?? '');
return /^[0-9]{1,4}$/.test(t) && Number(t) >= 1 ? Number(t) : NaN;
}

function itemFromQuery(search) {
const q = new URLSearchParams(search);
if (!q.has('bezeichnung') || !q.has('preis')) return null;
const menge = q.has('menge') ? wholeQuantity(q.get('menge')) : 1;
if (Number.isNaN(menge)) return {ungueltig: true};
const cents = (name) => {
const value = parseCents(q.get(name));
return Number.isNaN(value) ? 0 : value;
};
const count = (name) => {
const value = parseInt(q.get(name) || '0', 10);
return Number.isFinite(value) && value > 0 ? value : 0;
};
const optionen = [];
for (let v = 1; q.has('eigenschaft' + v); v++) {
const raw = q.get('eigenschaft' + v) || '';
const bar = raw.indexOf('|');
const wert = (bar < 0 ? raw : raw.slice(0, bar)).trim();
const aufpreis = bar < 0 ? 0 : parseCents(raw.slice(bar + 1));
optionen.push({name: q.get('eigenschaftname' + v) || '', wert, aufpreis: Number.isNaN(aufpreis) ? 0 : aufpreis});
}
const item = {
artikelnr: q.get('artikelnr') || '',
bestellnr: q.get('bestellnr') || '',
bezeichnung: q.get('bezeichnung') || '',
bild: q.get('bild') || '',
preis: cents('preis'),
preis2: cents('preis2'),
preis3: cents('preis3'),
anzahl2: count('anzahl2'),
anzahl3: count('anzahl3'),
ust: rateOf(q.get('umsatzsteuersatz')),
side: q.get('side') || '',
lieferzeit: (q.get('lieferzeit') || '').trim().slice(0, 254),
optionen,
menge
};
return item.bezeichnung ? item : null;
}

function sameItem(a, b) {
return a.bestellnr === b.bestellnr && a.artikelnr === b.artikelnr && a.bezeichnung === b.bezeichnung
&& a.preis === b.preis && JSON.stringify(a.optionen) === JSON.stringify(b.optionen);
}

function addItem(items, item) {
const known = items.find((i) => sameItem(i, item));
if (known) known.menge = Math.min(known.menge + item.menge, 9999);
else items.push(item);
return items;
}

// ---------------------------------------------------------------------------------------------------------
// Page building: DOM calls only; shop HTML (design texts) is parsed inert, visitor data goes in as text

function el(tag, attributes, ...children) {
const node = document.createElement(tag);
for (const [name, value] of Object.entries(attributes || {})) {
if (value === false || value === null || value === undefined) continue;
if (name === 'text') node.textContent = value;
else if (name.startsWith('on')) node.addEventListener(name.slice(2), value);
else node.setAttribute(name, value === true ? '' : value);
}
for (const child of children) {
if (child !== null && child !== undefined && child !== false) node.append(child);
}
return node;
}

/** A fragment of shop-owned HTML; scripts in it never run. */
function html(markup) {
const doc = new DOMParser().parseFromString('<body>' + (markup || ''), 'text/html');
const fragment = document.createDocumentFragment();
fragment.append(...doc.body.childNodes);
return fragment;
}

function plain(markup) {
return new DOMParser().parseFromString('<body>' + (markup || ''), 'text/html').body.textContent.trim();
}

/** A design text of the page (held in its template "texte"), as nodes. */
function text(key) {
const source = document.querySelector('#texte');
const node = source && source.content.querySelector('[data-text="' + key + '"]');
return node ? node.cloneNode(true).childNodes : [document.createTextNode(key)];
}

function textNodes(key) {
const fragment = document.createDocumentFragment();
fragment.append(...text(key));
return fragment;
}

function textPlain(key) {
return textNodes(key).textContent.replace(/\s+/g, ' ').trim();
}

function withCurrency(cents) {
return money(cents) + '\u00a0' + WAEHRUNG;
}

function optionText(item) {
return item.optionen.map((o) => (o.name ? o.name + ': ' : '') + o.wert).filter(Boolean).join(', ');
}

/** "Lieferzeit: 2–4 Werktage", empty for an item without one (also items a cart stored before). */
function deliveryText(item) {
return typeof item.lieferzeit === 'string' && item.lieferzeit ? 'Lieferzeit: ' + item.lieferzeit : '';
}

function itemDetails(item) {
const parts = [];
{SHOW_ARTIKELNR}
{SHOW_BESTELLNR}
return parts.filter((p) => p[1]).map((p) => p[0] + ': ' + p[1]).join(', ');
}

function refreshCartFrame() {
if (!CART_FRAME || window.top === window) return;
try {
for (const frame of window.top.frames) {
if (frame.location.pathname.endsWith('/' + CART_FRAME)) frame.location.reload();
}
} catch (e) {
// a frame of another origin cannot be reached; the box shows the cart on its next load
}
}

// ---------------------------------------------------------------------------------------------------------
// The confirmation page after adding a product

function showAdded(root) {
const items = loadCart();
let added = itemFromQuery(window.location.search);
if (added && added.ungueltig) {
// A form sent past the browser's check: nothing is added, and the page says why.
added = null;
const head = root.querySelector('.bezeichnungbasketok');
if (head) head.textContent = 'Die Menge muss eine ganze Zahl von 1 bis 9999 sein. Es wurde nichts in den Warenkorb gelegt.';
window.history.replaceState(null, '', window.location.pathname);
}
if (added) {
saveCart(addItem(items, added));
refreshCartFrame();
// A reload or a step back must not add the product a second time.
window.history.replaceState(null, '', window.location.pathname);
trySession(() => window.sessionStorage.setItem(STORE_KEY + '_side', added.side));
}
const side = added ? added.side : trySession(() => window.sessionStorage.getItem(STORE_KEY + '_side'));
// The continue button closes a pop-up; opened in place it leads back to the product.
for (const button of root.querySelectorAll('.buttonbasketok, [data-weiter]')) {
button.addEventListener('click', (event) => {
if (window.opener) return;
event.preventDefault();
if (side) window.location.href = side;
else window.history.back();
});
}
}

function trySession(action) {
try {
return action();
} catch (e) {
return null;
}
}

// ---------------------------------------------------------------------------------------------------------
// The cart page with the order form

const state = {items: [], versand: null, zahlung: null, lieferadresse: false};

function shippingMethods() {
const inland = bestellung.versandart_inland.map((m, i) => ({...m, id: 'i' + i, gruppe: 'Inland'}));
const ausland = AUSLAND ? bestellung.versandart_ausland.map((m, i) => ({...m, id: 'a' + i, gruppe: 'Ausland'})) : [];
return inland.concat(ausland);
}

function buildCart(root) {
state.items = loadCart();
const methods = shippingMethods();
state.versand = methods[0] || null;
state.zahlung = ZAHLUNGSWEISEN.find((z) => z.nr === DEFAULT_ZAHLUNGSWEISE) || ZAHLUNGSWEISEN[0] || null;
root.replaceChildren();
// The heading stands on the bar colour of the design, which the page carries on an empty model bar.
const bar = document.getElementById('warenkorbbalken');
root.append(el('div', {class: 'bezeichnungbar', style: bar ? bar.getAttribute('style') : null},
el('h1', {class: 'bezeichnungbasket'}, textNodes('Warenkorb'))));
const list = el('section', {id: 'positionen', 'aria-live': 'polite'});
root.append(list);
if (!state.items.length) {
list.append(el('p', {class: 'leer', id: 'leer'}, textNodes('Empty')));
if (ZURUECK) root.append(el('p', {}, html(ZURUECK)));
return;
}
renderItems(list);

const form = el('form', {id: 'bestellformular', method: 'post', action: bestellung.action, novalidate: true,
'accept-charset': 'utf-8'});
form.addEventListener('submit', (event) => onSubmit(event, form));
root.append(form);
if (ZUSATZTEXTE.oben) form.append(el('div', {class: 'zusatztext'}, html(ZUSATZTEXTE.oben)));
form.append(shippingSection(methods, form), paymentSection(form), addressSection(form));
if (AGREEMENT) form.append(agreementSection());
form.append(el('div', {id: 'zusammenfassung'}));
form.append(el('p', {id: 'bestellfehler', class: 'fehler', role: 'alert'}));
const button = el('button', {type: 'submit', id: 'bestellen', class: 'button buttonbestellen',
text: plain(TEXT_BUTTON_SEND) || 'Zahlungspflichtig bestellen'});
form.append(button);
if (ZUSATZTEXTE.unten) form.append(el('div', {class: 'zusatztext'}, html(ZUSATZTEXTE.unten)));
form.append(el('div', {id: 'bestelldaten', hidden: true}));
renderSummary();
}

function renderItems(list) {
list.replaceChildren();
const table = el('table', {class: 'positionen'});
const head = el('tr', {},
el('th', {scope: 'col'}, textNodes('Artikel')),
el('th', {scope: 'col'}, textNodes('Menge')),
el('th', {scope: 'col', class: 'betrag'}, textNodes('Preis')),
el('th', {scope: 'col', class: 'betrag'}, textNodes('GesamtPreis')),
el('th', {scope: 'col'}, ''));
table.append(el('thead', {}, head));
const body = el('tbody');
state.items.forEach((item, index) => {
const quantity = el('input', {type: 'text', inputmode: 'numeric', pattern: '0*[1-9][0-9]{0,3}', maxlength: '4',
value: String(item.menge), name: 'menge' + index, class: 'input menge',
'aria-label': textPlain('Menge') + ' ' + item.bezeichnung});
quantity.addEventListener('change', () => {
const value = wholeQuantity(quantity.value);
if (!Number.isNaN(value)) item.menge = value;
quantity.value = String(item.menge);
commit();
});
const remove = el('button', {type: 'button', class: 'button entfernen', text: textPlain('ButtonKill') || 'Löschen',
onclick: () => {
state.items.splice(index, 1);
commit(true);
}});
const name = el('td', {class: 'artikel'}, el('span', {class: 'bezeichnung', text: item.bezeichnung}));
const details = [optionText(item), itemDetails(item), deliveryText(item)].filter(Boolean).join(' – ');
if (details) name.append(el('br'), el('small', {class: 'details', text: details}));
body.append(el('tr', {'data-index': String(index)},
name,
el('td', {}, quantity),
el('td', {class: 'betrag einzelpreis', 'data-label': textPlain('Preis') || null, text: withCurrency(unitPrice(item))}),
el('td', {class: 'betrag zeilenpreis', 'data-label': textPlain('GesamtPreis') || null,
text: withCurrency(unitPrice(item) * item.menge)}),
el('td', {}, remove)));
});
table.append(body);
list.append(table);
}

function commit(rebuild) {
saveCart(state.items);
refreshCartFrame();
if (rebuild || !state.items.length) {
const root = document.querySelector('#warenkorb');
buildCart(root);
return;
}
renderItems(document.querySelector('#positionen'));
renderSummary();
}

function radio(name, value, checked, label, onChange) {
const input = el('input', {type: 'radio', name, value, checked});
input.addEventListener('change', onChange);
return el('label', {class: 'wahl'}, input, ' ', label);
}

function shippingSection(methods) {
const box = el('fieldset', {id: 'versand'}, el('legend', {}, textNodes('Versandart')));
for (const gruppe of ['Inland', 'Ausland']) {
const group = methods.filter((m) => m.gruppe === gruppe);
if (!group.length) continue;
box.append(el('h3', {}, textNodes(gruppe)));
for (const m of group) {
const free = m.frei > 0 ? ' (ab ' + withCurrency(m.frei) + ' frei)' : '';
box.append(radio('versandart', m.name, m === state.versand,
document.createTextNode(m.name + ': ' + withCurrency(m.betrag) + free), () => {
state.versand = m;
renderSummary();
}));
}
const extra = gruppe === 'Inland' ? ZUSATZTEXTE.inland : ZUSATZTEXTE.ausland;
if (extra) box.append(el('div', {class: 'zusatztext'}, html(extra)));
}
return box;
}

function paymentSection() {
const box = el('fieldset', {id: 'zahlung'}, el('legend', {}, textNodes('Zahlungsweise')));
const details = el('div', {id: 'zahlungsdaten'});
const show = () => {
details.replaceChildren();
const z = state.zahlung;
if (!z) return;
if (z.text) details.append(el('div', {class: 'zusatztext'}, html(z.text)));
if (z.nr === 0) details.append(...debitFields());
if (z.nr === 5) details.append(...cardFields());
};
for (const z of ZAHLUNGSWEISEN) {
box.append(radio('zahlungsweise', plain(textPlain(z.key)) || z.key, z === state.zahlung, textNodes(z.key), () => {
state.zahlung = z;
show();
renderSummary();
}));
}
box.append(details);
show();
return box;
}

function field(name, key, options = {}) {
const id = 'feld_' + name;
const input = options.element || el(options.multiline ? 'textarea' : 'input', {
type: options.multiline ? null : options.type || 'text', name, id, class: 'input',
autocomplete: options.autocomplete || null, 'aria-required': options.required ? 'true' : null});
input.id = id;
const label = el('label', {for: id}, textNodes(key));
if (options.required) label.append(el('span', {class: 'muss', 'aria-hidden': 'true'}, html(options.mark || '*')));
return el('div', {class: 'feld'}, label, input);
}

function debitFields() {
return [
field('kontoinhaber', 'Kontoinhaber', {required: true, autocomplete: 'cc-name'}),
field('kontonummer', 'Kontonummer', {required: true, autocomplete: 'off'}),
field('bankleitzahl', 'Bankleitzahl', {autocomplete: 'off'}),
field('geldinstitut', 'Geldinstitut')];
}

function cardFields() {
const type = el('select', {name: 'kartentyp', class: 'input'});
for (const card of bestellung.zahlungsweise_kreditkarte) type.append(el('option', {value: card.name, text: card.name}));
const month = el('select', {name: 'kartenmonat', class: 'input'}, el('option', {value: '', text: '--'}));
for (let m = 1; m <= 12; m++) month.append(el('option', {value: String(m).padStart(2, '0'), text: String(m).padStart(2, '0')}));
const year = el('select', {name: 'kartenjahr', class: 'input'}, el('option', {value: '', text: '----'}));
const now = new Date().getFullYear();
for (let y = now; y <= now + 12; y++) year.append(el('option', {value: String(y), text: String(y)}));
return [
field('kartentyp', 'Kartentyp', {element: type}),
field('kartennummer', 'Kartennummer', {required: true, autocomplete: 'cc-number'}),
field('karteninhaber', 'Karteninhaber', {required: true, autocomplete: 'cc-name'}),
el('div', {class: 'feld'}, el('label', {}, textNodes('Gueltigkeitsdatum')), month, ' / ', year)];
}

function addressFields(list, box) {
for (const entry of list) {
for (const [name, key] of entry.felder) {
const options = {required: entry.muss !== '', mark: entry.muss, multiline: entry.key === 'BEMERKUNG'};
if (entry.key === 'EMAIL') options.type = 'email';
if (entry.key === 'TELEFON' || entry.key === 'FAX') options.type = 'tel';
box.append(field(name, key, options));
}
}
}

function addressSection() {
const box = el('fieldset', {id: 'adresse'}, el('legend', {}, textNodes('Bestelladresse')));
box.append(el('p', {class: 'hinweis'}, textNodes('MussFelder')));
addressFields(ADRESSE, box);
if (LIEFERADRESSE.length) {
// A hidden delivery address is also disabled: its empty fields are then neither checked nor posted.
const delivery = el('fieldset', {id: 'lieferadresse', hidden: true, disabled: true},
el('legend', {}, textNodes('Lieferadresse')));
addressFields(LIEFERADRESSE, delivery);
const toggle = el('button', {type: 'button', class: 'button', id: 'lieferadresse_schalter',
'aria-expanded': 'false', text: textPlain('ButtonLieferadressePlus')});
toggle.addEventListener('click', () => {
state.lieferadresse = !state.lieferadresse;
delivery.hidden = !state.lieferadresse;
delivery.disabled = !state.lieferadresse;
toggle.setAttribute('aria-expanded', String(state.lieferadresse));
toggle.textContent = textPlain(state.lieferadresse ? 'ButtonLieferadresseMinus' : 'ButtonLieferadressePlus');
});
box.append(el('p', {}, toggle), delivery);
}
return box;
}

function agreementSection() {
const input = el('input', {type: 'checkbox', name: 'agreement', id: 'feld_agreement', value: 'ja', 'aria-required': 'true'});
return el('div', {class: 'feld agreement'}, input, ' ', el('label', {for: 'feld_agreement'}, html(AGREEMENT_TEXT)));
}

/** The overview of what is bought, directly above the order button. */
function renderSummary() {
const box = document.querySelector('#zusammenfassung');
if (!box) return;
const t = totals(state.items, state.versand, state.zahlung);
const rows = [];
const row = (label, cents, cls) => rows.push(el('tr', {class: cls || ''}, el('th', {scope: 'row'}, label),
el('td', {class: 'betrag', text: withCurrency(cents)})));
for (const item of state.items) {
const options = optionText(item);
const label = el('span', {}, document.createTextNode(item.menge + ' × ' + item.bezeichnung + (options ? ' (' + options + ')' : '')));
const delivery = deliveryText(item);
if (delivery) label.append(el('br'), el('small', {class: 'lieferzeit', text: delivery}));
row(label, unitPrice(item) * item.menge, 'position');
}
row(textNodes('Zwischensumme'), t.warenwert, 'zwischensumme');
if (state.versand) {
const label = textNodes('Versandkosten');
label.append(' (' + state.versand.name + ')');
row(label, t.versandkosten, 'versandkosten');
}
if (state.zahlung && state.zahlung.nr === 1) row(textNodes('Nachnahmegebuehr'), t.nachnahme, 'nachnahme');
row(textNodes('Gesamtbetrag'), t.gesamt, 'gesamtbetrag');
if (SHOW_VAT) {
for (const v of t.mwst) {
const label = textNodes('MWStInclude');
label.append(' ' + money(v.rate).replace(/,00$/, '') + ' %');
row(label, v.betrag, 'mwst');
}
}
const caption = el('caption', {}, textNodes('Bestellung'));
if (state.zahlung) caption.append(' – ', textNodes(state.zahlung.key));
box.replaceChildren(el('table', {class: 'zusammenfassung'}, caption, el('tbody', {}, ...rows)));
}

// ---------------------------------------------------------------------------------------------------------
// Checks of the order form

function showError(control, message) {
const out = document.querySelector('#bestellfehler');
if (out) out.textContent = plain(message) || 'Bitte prüfen Sie Ihre Eingabe.';
for (const marked of document.querySelectorAll('[aria-invalid="true"]')) marked.removeAttribute('aria-invalid');
if (control && control.setAttribute) {
control.setAttribute('aria-invalid', 'true');
if (control.focus) control.focus();
}
}

/** kind 0 text of at least minLength characters, 1 e-mail, 2 digits, 3 digits or empty, 4 ticked box. */
function checkField(control, minLength, message, kind) {
if (!control) return true;
const value = control.type === 'checkbox' ? '' : String(control.value || '').trim();
let ok;
switch (kind) {
case 1: ok = /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(value); break;
case 2: ok = /^\d+$/.test(value) && value.length >= minLength; break;
case 3: ok = value === '' || /^\d+$/.test(value); break;
case 4: ok = control.checked === true; break;
default: ok = value.length >= Math.max(minLength, 1);
}
if (!ok) showError(control, message);
return ok;
}

/** An IBAN: country, check digits and account, valid under ISO 7064 mod 97-10. */
function validIban(text) {
const iban = String(text || '').replace(/\s+/g, '').toUpperCase();
if (!/^[A-Z]{2}\d{2}[A-Z0-9]{11,30}$/.test(iban)) return false;
const moved = iban.slice(4) + iban.slice(0, 4);
let rest = 0;
for (const c of moved) {
const digits = c >= 'A' ? String(c.charCodeAt(0) - 55) : c;
for (const d of digits) rest = (rest * 10 + Number(d)) % 97;
}
return rest === 1;
}

function validBic(text) {
return /^[A-Z]{6}[A-Z0-9]{2}([A-Z0-9]{3})?$/.test(String(text || '').replace(/\s+/g, '').toUpperCase());
}

function validCardNumber(text) {
const digits = String(text || '').replace(/[\s-]+/g, '');
if (!/^\d{12,19}$/.test(digits)) return false;
let sum = 0;
for (let i = 0; i < digits.length; i++) {
let d = Number(digits[digits.length - 1 - i]);
if (i % 2 === 1) {
d *= 2;
if (d > 9) d -= 9;
}
sum += d;
}
return sum % 10 === 0;
}

function checkAddress(form) {
{ADRESS_CHECK}
return true;
}

function checkDeliveryAddress(form) {
const hs = ' (' + textPlain('Lieferadresse') + ')';
{LIEFERADRESS_CHECK}
return hs !== '';
}

function checkSend(form) {
{SEND_CHECK}
return true;
}

function checkPayment(form) {
const z = state.zahlung;
if (!z) return false;
{LASTSCHRIFT_SWITCH_START}
if (z.nr === 0) {
if (!checkField(form.kontoinhaber, 2, MELDUNGEN.kontoinhaber, 0)) return false;
if (!validIban(form.kontonummer.value)) return showError(form.kontonummer, MELDUNGEN.kontonummer), false;
if (form.bankleitzahl.value.trim() && !validBic(form.bankleitzahl.value)) {
return showError(form.bankleitzahl, MELDUNGEN.bankleitzahl), false;
}
}
{LASTSCHRIFT_SWITCH_ENDE}
{KREDITKARTE_SWITCH_START}
if (z.nr === 5) {
if (!validCardNumber(form.kartennummer.value)) return showError(form.kartennummer, MELDUNGEN.kartennummer), false;
if (!checkField(form.karteninhaber, 2, MELDUNGEN.karteninhaber, 0)) return false;
if (!form.kartenmonat.value) return showError(form.kartenmonat, MELDUNGEN.kartenmonat), false;
if (!form.kartenjahr.value) return showError(form.kartenjahr, MELDUNGEN.kartenjahr), false;
const now = new Date();
const expiry = Number(form.kartenjahr.value) * 12 + Number(form.kartenmonat.value) - 1;
if (expiry < now.getFullYear() * 12 + now.getMonth()) return showError(form.kartenmonat, MELDUNGEN.karteabgelaufen), false;
}
{KREDITKARTE_SWITCH_ENDE}
return true;
}

// ---------------------------------------------------------------------------------------------------------
// Sending: the order leaves as plain form fields

function hidden(box, name, value) {
box.append(el('input', {type: 'hidden', name, value: String(value)}));
}

function orderText(t) {
const lines = state.items.map((item) => {
const options = optionText(item);
return item.menge + ' x ' + item.bezeichnung + (options ? ' (' + options + ')' : '')
+ (item.bestellnr ? ' [' + item.bestellnr + ']' : '') + ': ' + money(unitPrice(item) * item.menge) + ' ' + WAEHRUNG
+ (deliveryText(item) ? ' – ' + deliveryText(item) : '');
});
lines.push(textPlain('Zwischensumme') + ': ' + money(t.warenwert) + ' ' + WAEHRUNG);
if (state.versand) lines.push(textPlain('Versandkosten') + ' (' + state.versand.name + '): ' + money(t.versandkosten) + ' ' + WAEHRUNG);
if (t.nachnahme) lines.push(textPlain('Nachnahmegebuehr') + ': ' + money(t.nachnahme) + ' ' + WAEHRUNG);
lines.push(textPlain('Gesamtbetrag') + ': ' + money(t.gesamt) + ' ' + WAEHRUNG);
for (const v of t.mwst) lines.push(textPlain('MWStInclude') + ' ' + money(v.rate) + ' %: ' + money(v.betrag) + ' ' + WAEHRUNG);
return lines.join('\r\n');
}

function onSubmit(event, form) {
const ok = state.items.length > 0 && checkAddress(form) && (!state.lieferadresse || checkDeliveryAddress(form))
&& checkPayment(form) && checkSend(form);
if (!ok) {
event.preventDefault();
return;
}
const t = totals(state.items, state.versand, state.zahlung);
const box = form.querySelector('#bestelldaten');
box.replaceChildren();
hidden(box, 'shop', bestellung.shop);
hidden(box, 'empfaenger', bestellung.empfaenger);
hidden(box, 'betreff', bestellung.betreff);
hidden(box, 'waehrung', WAEHRUNG);
hidden(box, 'positionen', state.items.length);
state.items.forEach((item, i) => {
const p = 'pos' + (i + 1) + '_';
hidden(box, p + 'artikelnr', item.artikelnr);
hidden(box, p + 'bestellnr', item.bestellnr);
hidden(box, p + 'bezeichnung', item.bezeichnung);
hidden(box, p + 'optionen', optionText(item));
hidden(box, p + 'lieferzeit', item.lieferzeit || '');
hidden(box, p + 'menge', item.menge);
hidden(box, p + 'einzelpreis', decimal(unitPrice(item)));
hidden(box, p + 'gesamtpreis', decimal(unitPrice(item) * item.menge));
hidden(box, p + 'umsatzsteuersatz', decimal(item.ust));
});
hidden(box, 'warenwert', decimal(t.warenwert));
hidden(box, 'versandkosten', decimal(t.versandkosten));
hidden(box, 'nachnahmegebuehr', decimal(t.nachnahme));
hidden(box, 'gesamtbetrag', decimal(t.gesamt));
t.mwst.forEach((v, i) => {
hidden(box, 'mwst' + (i + 1) + '_satz', decimal(v.rate));
hidden(box, 'mwst' + (i + 1) + '_betrag', decimal(v.betrag));
});
hidden(box, 'lieferadresse', state.lieferadresse ? 'ja' : 'nein');
hidden(box, 'bestellung', orderText(t));
saveCart([]);
refreshCartFrame();
}

// ---------------------------------------------------------------------------------------------------------

function start() {
const root = document.querySelector('#warenkorb');
if (!root) return;
if (root.dataset.seite === 'ok') showAdded(root);
else buildCart(root);
}

// Exposed for the cart box of the frame pages and for tests of the arithmetic.
window.shopWarenkorb = {loadCart, totals, unitPrice, includedVat, parseCents, validIban, validCardNumber, checkField,
money, waehrung: WAEHRUNG};

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
else start();
})();
