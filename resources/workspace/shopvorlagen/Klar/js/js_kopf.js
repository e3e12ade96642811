/* The header's cart count on every page: the cart lives in the browser (localStorage, else a cookie), so any
   page shows how many pieces it holds, also one opened directly by its address. */
(() => {
'use strict';
function anzahl(schluessel) {
let text = null;
try {
text = window.localStorage.getItem(schluessel);
} catch (e) {
text = null;
}
if (text === null) {
const eintrag = document.cookie.split('; ').find((c) => c.startsWith(schluessel + '='));
text = eintrag ? decodeURIComponent(eintrag.slice(schluessel.length + 1)) : '[]';
}
try {
const posten = JSON.parse(text || '[]');
return Array.isArray(posten) ? posten.reduce((summe, p) => summe + (Number.isInteger(p && p.menge) && p.menge > 0 ? p.menge : 0), 0) : 0;
} catch (e) {
return 0;
}
}
function zeigen() {
for (const feld of document.querySelectorAll('[data-warenkorb]')) {
feld.textContent = String(anzahl('warenkorb_' + feld.getAttribute('data-warenkorb')));
}
}
zeigen();
// The cart page and the confirmation page change the cart after this script ran; another tab may too.
window.addEventListener('load', zeigen);
window.addEventListener('storage', zeigen);
document.addEventListener('click', () => window.setTimeout(zeigen, 0));
document.addEventListener('change', () => window.setTimeout(zeigen, 0));
})();
