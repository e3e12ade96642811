/* The category tree of the tree frame, drawn from TREE_NODES (js_tree_nodes.js) in the layout of TREE_FORMAT
   (js_tree_format.js). A node is [label, address, target, {format}?, child nodes...]; a label "{css:c},Name"
   carries its own class c. Levels closed with an extra comma leave holes in the arrays, which are skipped. */
(() => {
'use strict';
const F = window.TREE_FORMAT || [];
const S = window.Shopseite;
const LEER = window.empty_line;
const box = document.getElementById('baum');
if (!box) return;

function zahl(wert, vorgabe) {
const n = Number(wert);
return Number.isFinite(n) && n >= 0 ? n : vorgabe;
}

const cfg = {
links: zahl(F[0], 0),
oben: zahl(F[1], 0),
aeste: F[2] === true,
einzug: Array.isArray(F[3]) ? F[3] : [],
abstand: zahl(F[4], 0),
ausrichtung: {top: 'flex-start', bottom: 'flex-end'}[String(F[5]).toLowerCase()] || 'center',
auswahl: typeof F[7] === 'string' ? F[7] : '',
ordner: F[8] || '',
ordnerOffen: F[9] || '',
seite: F[10] || '',
plusMinus: Array.isArray(F[11]) ? F[11] : [],
linien: Array.isArray(F[12]) ? F[12] : [],
schalter: Array.isArray(F[13]) ? F[13] : []
};

const SPEICHER = 'baum_offen_' + window.location.pathname;
const gespeichert = (() => {
try {
const text = window.sessionStorage.getItem(SPEICHER);
return text === null ? null : new Set(JSON.parse(text));
} catch (e) {
return null;
}
})();
const offen = gespeichert || new Set();
const oeffner = new WeakMap();

function merken() {
try {
window.sessionStorage.setItem(SPEICHER, JSON.stringify([...offen]));
} catch (e) {
// without storage the tree starts as the shop owner left it
}
}

function klartext(text) {
return S ? S.klartext(text) : String(text ?? '');
}

/** The page an address leads to: the file name with its anchor. */
function datei(adresse) {
if (typeof adresse !== 'string' || !adresse) return '';
const aufruf = S && S.fensteraufruf(adresse);
const ziel = aufruf ? aufruf.args[0] || '' : adresse;
return ziel.split('/').pop();
}

function ohneAnker(name) {
return name.split('#')[0];
}

function bild(src, klasse) {
const img = document.createElement('img');
img.src = src;
img.alt = '';
if (klasse) img.className = klasse;
return img;
}

function zerlege(knoten, tiefe) {
if (!Array.isArray(knoten)) return null;
const [roh, adresse, ziel] = knoten;
let format = {};
const kinder = [];
for (const teil of knoten.slice(3)) {
if (Array.isArray(teil)) kinder.push(teil);
else if (teil && typeof teil === 'object' && teil.format) format = teil.format;
}
if (roh === LEER) return {leer: true};
const text = typeof roh === 'string' ? roh : '';
const m = /^\{css:([^}]*)\},([\s\S]*)$/.exec(text);
const klasse = m ? m[1].trim() : '';
return {
klasse: klasse || (tiefe === 0 ? 'clsTreeFirst' : 'clsTree'),
text: m ? m[2] : text,
adresse: typeof adresse === 'string' ? adresse : null,
ziel: typeof ziel === 'string' ? ziel : null,
format,
kinder
};
}

function markiere(a) {
for (const alt of box.querySelectorAll('a.aktiv')) {
alt.classList.remove('aktiv');
alt.removeAttribute('aria-current');
const eigen = alt.querySelector('img[data-bilder]');
if (eigen) eigen.src = JSON.parse(eigen.dataset.bilder)[0];
}
a.classList.add('aktiv');
a.setAttribute('aria-current', 'page');
const eigen = a.querySelector('img[data-bilder]');
if (eigen) eigen.src = JSON.parse(eigen.dataset.bilder)[2] || eigen.src;
}

/** The label of an entry: its text, or in picture mode its pictures (normal, pointed at, selected). */
function beschriftung(el, e) {
const eigene = Array.isArray(e.format.eimages) ? e.format.eimages : null;
const text = klartext(e.text);
if (!eigene || !eigene[0]) {
el.textContent = text;
return;
}
const img = bild(eigene[0]);
img.alt = text;
img.dataset.bilder = JSON.stringify(eigene);
el.append(img);
el.addEventListener('mouseenter', () => {
if (!el.classList.contains('aktiv') && eigene[1]) img.src = eigene[1];
});
el.addEventListener('mouseleave', () => {
if (!el.classList.contains('aktiv')) img.src = eigene[0];
});
}

function baue(liste, tiefe, letzteVorfahren, pfad) {
const ul = document.createElement('ul');
if (tiefe > 0) ul.setAttribute('role', 'group');
const eintraege = liste.map((k) => zerlege(k, tiefe))
.filter((e) => e && (e.leer || e.text !== '' || e.adresse || e.kinder.length));
eintraege.forEach((e, i) => {
const li = document.createElement('li');
ul.append(li);
if (e.leer) {
li.className = 'leerzeile';
return;
}
const letzter = i === eintraege.length - 1;
const eigenerPfad = pfad + '.' + i;
const hatKinder = e.kinder.length > 0;
const bilder = Array.isArray(e.format.folders) ? e.format.folders : [];
const zeile = document.createElement('div');
zeile.className = 'zeile';
zeile.style.alignItems = cfg.ausrichtung;
if (cfg.abstand) zeile.style.marginBottom = cfg.abstand + 'px';
li.append(zeile);

if (cfg.aeste) {
for (const vorfahrLetzter of letzteVorfahren) {
const src = vorfahrLetzter ? cfg.linien[3] : cfg.linien[0];
if (src) zeile.append(bild(src));
}
} else {
zeile.style.paddingLeft = zahl(cfg.einzug[tiefe], tiefe * 8) + 'px';
}

let umschalten = null;
if (hatKinder) {
const knopf = document.createElement('button');
knopf.type = 'button';
knopf.className = 'schalter';
const zeichen = document.createElement('img');
zeichen.alt = '';
const ersatz = document.createElement('span');
knopf.append(zeichen, ersatz);
const ordner = cfg.ordner || bilder[0] ? bild(cfg.ordner || bilder[0], 'ordner') : null;
zeile.append(knopf);
if (ordner) zeile.append(ordner);
const unter = baue(e.kinder, tiefe + 1, letzteVorfahren.concat(letzter), eigenerPfad);
li.append(unter);
umschalten = (auf) => {
unter.hidden = !auf;
knopf.setAttribute('aria-expanded', String(auf));
knopf.setAttribute('aria-label', (auf ? 'Zuklappen: ' : 'Aufklappen: ') + klartext(e.text));
const src = cfg.aeste ? cfg.plusMinus[(auf ? 2 : 0) + (letzter ? 1 : 0)] : cfg.schalter[auf ? 1 : 0];
if (src) zeichen.src = src;
zeichen.hidden = !src;
ersatz.textContent = src ? '' : auf ? '−' : '+';
if (ordner) ordner.src = auf ? bilder[1] || cfg.ordnerOffen : bilder[0] || cfg.ordner;
if (auf) offen.add(eigenerPfad);
else offen.delete(eigenerPfad);
};
knopf.addEventListener('click', () => {
umschalten(unter.hidden);
merken();
});
oeffner.set(unter, () => umschalten(true));
umschalten(gespeichert ? offen.has(eigenerPfad) : e.format.expanded === true);
} else {
if (cfg.aeste) {
const src = letzter ? cfg.linien[2] : cfg.linien[1];
if (src) zeile.append(bild(src));
} else if (cfg.schalter[0]) {
const platz = bild(cfg.schalter[0]);
platz.style.visibility = 'hidden';
zeile.append(platz);
}
const src = bilder[2] || cfg.seite;
if (src) zeile.append(bild(src, 'seite'));
}

const marke = document.createElement(e.adresse ? 'a' : 'span');
marke.className = e.klasse;
beschriftung(marke, e);
if (e.adresse) {
if (S) S.verweis(marke, e.adresse, e.ziel);
marke.dataset.ziel = datei(e.adresse);
marke.addEventListener('click', () => markiere(marke));
} else if (umschalten) {
marke.addEventListener('click', () => {
umschalten(li.querySelector('ul').hidden);
merken();
});
}
zeile.append(marke);
});
return ul;
}

/** Opens the tree down to the entry of a page and marks it, as the sitemap and the content frame ask. */
function expU(adresse) {
const ziel = datei(adresse);
if (!ziel) return;
const links = [...box.querySelectorAll('a[data-ziel]')];
const a = links.find((l) => l.dataset.ziel === ziel) || links.find((l) => ohneAnker(l.dataset.ziel) === ohneAnker(ziel));
if (!a) return;
for (let ul = a.closest('ul'); ul && box.contains(ul); ul = ul.parentElement.closest('ul')) {
const auf = oeffner.get(ul);
if (auf) auf();
}
merken();
markiere(a);
a.scrollIntoView({block: 'nearest'});
}

/** With the automatic jump on, the tree follows the page shown in the content frame. */
function folgeHauptrahmen() {
const name = document.body.dataset.hauptrahmen;
if (!name || !document.querySelector('meta[name="baum-ansprung"]')) return;
try {
const frame = [...window.parent.document.querySelectorAll('iframe')].find((f) => f.name === name);
if (!frame) return;
const folgen = () => {
try {
expU(frame.contentWindow.location.pathname.split('/').pop() + frame.contentWindow.location.hash);
} catch (e) {
// a page of another site is shown
}
};
frame.addEventListener('load', folgen);
folgen();
} catch (e) {
// not inside the shop window
}
}

box.style.padding = cfg.oben + 'px 0 0 ' + cfg.links + 'px';
if (cfg.auswahl) box.style.setProperty('--baum-auswahl', cfg.auswahl);
box.append(baue(Array.isArray(window.TREE_NODES) ? window.TREE_NODES : [], 0, [], 'b'));
window.expU = expU;
folgeHauptrahmen();
})();
