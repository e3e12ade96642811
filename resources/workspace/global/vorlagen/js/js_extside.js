/* For the design's own pages in the folder "extern": opened on their own, they show themselves inside the shop
   window, as the external sitemap links them ("index.html?side=extern/..."). */
(() => {
'use strict';
const START = '{START_SIDE}' || 'index.html';
if (window.top !== window || window.opener) return;
const pfad = window.location.pathname;
const stelle = pfad.lastIndexOf('/extern/');
if (stelle < 0) return;
const side = pfad.slice(stelle + 1) + window.location.hash;
window.location.replace(pfad.slice(0, stelle + 1) + START + '?side=' + encodeURIComponent(side));
})();
