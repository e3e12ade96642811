/* Entries of the quick search, numbered from 1: page (with "#i" and the product id for a product), name,
   open code, subtitle, short text and further words. The search page reads them. */
var _En = [];
function _El(seite, name, code, untertitel, kurztext, woerter) {
this.seite = seite;
this.name = name;
this.code = code;
this.untertitel = untertitel;
this.kurztext = kurztext;
this.woerter = woerter;
}
{SEARCH_DATA}
