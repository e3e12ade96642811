/* A shop page opened on its own (from a search engine or a bookmark) brings the shop window around it: the
   start page then shows this page in its content frame. Frame pages (header, footer, tree, outer frames) say
   so with the attribute data-rahmen on their script element and bring the plain start page. */
(() => {
'use strict';
const START = '{START_SIDE}' || 'index.html';
if (window.top !== window || window.opener) return;
const skript = document.currentScript;
const rahmen = Boolean(skript && skript.hasAttribute('data-rahmen'));
const datei = window.location.pathname.split('/').pop();
if (!datei || datei === START) return;
window.location.replace(rahmen ? START : START + '?side=' + encodeURIComponent(datei + window.location.hash));
})();
