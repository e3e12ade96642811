/* The header menu: a bar of links drawn from MENU_ITEMS (js_menu_items.js) into every element with the
   attribute data-menu. MenuCreate keeps the calls of header documents that draw the menu themselves. */
(() => {
'use strict';

function zahl(wert) {
const n = Number(wert);
return Number.isFinite(n) && n > 0 ? n : 0;
}

function klartext(text) {
return window.Shopseite ? window.Shopseite.klartext(text) : String(text ?? '');
}

function eintrag(item, erster) {
const format = item.format || {};
const stil = format.style || (erster ? window.M_FIRST : window.M_NEXT) || {};
const css = stil.css || {ON: 'menuTopOn', OVER: 'menuTopOver'};
const farben = stil.color || {};
const a = document.createElement('a');
a.className = css.ON;
if (window.Shopseite) window.Shopseite.verweis(a, item.url, item.target);
// Borders left, top, right, bottom: the items after the first leave out the line they share.
const rand = Array.isArray(stil.borders) ? stil.borders.map(zahl) : [0, 0, 0, 0].map(() => zahl(stil.border));
a.style.borderWidth = rand[1] + 'px ' + rand[2] + 'px ' + rand[3] + 'px ' + rand[0] + 'px';
if (farben.border) a.style.borderColor = farben.border;
if (farben.button) a.style.backgroundColor = farben.button;
const schatten = zahl(stil.shadow);
if (schatten && farben.shadow) a.style.boxShadow = schatten + 'px ' + schatten + 'px 0 ' + farben.shadow;
const groesse = window.MENU_SIZE || {};
if (zahl(groesse.width)) a.style.minWidth = zahl(groesse.width) + 'px';
if (zahl(groesse.height)) a.style.minHeight = zahl(groesse.height) + 'px';
if (format.image) {
const img = document.createElement('img');
img.src = format.image;
img.alt = '';
a.append(img, ' ');
}
a.append(klartext(item.code));
const ueber = (an) => {
a.className = an ? css.OVER : css.ON;
a.style.backgroundColor = (an ? farben.over : farben.button) || '';
};
a.addEventListener('mouseenter', () => ueber(true));
a.addEventListener('mouseleave', () => ueber(false));
a.addEventListener('focus', () => ueber(true));
a.addEventListener('blur', () => ueber(false));
const li = document.createElement('li');
li.append(a);
return li;
}

function MenuCreate(name, items, parent) {
this.name = name;
this.items = Array.isArray(items) ? items : [];
this.parent = parent || null;
this.liste = null;
}

/** Draws the bar into `ziel`, or where the calling script stands. */
MenuCreate.prototype.initTop = function (ziel) {
const ort = ziel || (document.currentScript && document.currentScript.parentNode) || document.getElementById('menu');
if (!ort) return;
const ul = document.createElement('ul');
ul.setAttribute('aria-label', this.name);
this.items.filter(Boolean).forEach((item, i) => ul.append(eintrag(item, i === 0)));
ort.append(ul);
this.liste = ul;
};
MenuCreate.prototype.init = function () {};
MenuCreate.prototype.show = function () {
if (this.liste) this.liste.hidden = false;
};

function zeichnen() {
for (const ort of document.querySelectorAll('[data-menu]')) {
if (ort.childElementCount) continue;
new MenuCreate(ort.dataset.menu, window.MENU_ITEMS, null).initTop(ort);
}
}

window.MenuCreate = MenuCreate;
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', zeichnen);
else zeichnen();
})();
