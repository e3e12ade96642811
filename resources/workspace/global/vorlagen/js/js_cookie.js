/* The cart info box of the header, footer or tree frame: number of pieces and goods value of the cart. The cart
   script (loaded before this one) reads the stored cart; a change made in another frame arrives as a storage
   event, so the box follows without a reload. */
(() => {
'use strict';
function geld(w, cents) {
return w.money ? w.money(cents) : (cents / 100).toFixed(2).replace('.', ',');
}
function anzeigen() {
const w = window.shopWarenkorb;
if (!w) return;
const items = w.loadCart();
const stueck = items.reduce((n, item) => n + item.menge, 0);
const summe = w.totals(items, null, null).warenwert;
for (const box of document.querySelectorAll('[data-warenkorb]')) {
const anzahl = box.querySelector('[data-anzahl]');
const betrag = box.querySelector('[data-summe]');
if (anzahl) anzahl.textContent = String(stueck);
if (betrag) betrag.textContent = geld(w, summe);
}
}
window.addEventListener('storage', (event) => {
if (event.key === null || event.key.startsWith('warenkorb_')) anzeigen();
});
window.addEventListener('pageshow', anzeigen);
window.warenkorbAnzeigen = anzeigen;
if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', anzeigen);
else anzeigen();
})();
