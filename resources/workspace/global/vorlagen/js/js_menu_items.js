// Items of the header menu. An item is {code:"text", url:"address", "target":"frame", "format":{"arrow":...,
// "image":picture or null, "style":style}}; a style gives the border width, the border widths left, top,
// right and bottom, the shadow, the colours and the classes of the states "ON" and "OVER".
var defcolor = {"button":"{COLOR_MENU_BUTTON}", "over":"{COLOR_MENU_BUTTON_OVER}", "border":"{COLOR_MENU_BORDER}", "shadow":"{COLOR_MENU_SHADOW}"};
var MENU_SIZE = {"width":Number("{WIDTH_MENU_ITEM}") || 0, "height":Number("{HEIGHT_MENU}") || 0};
var cssMenu = {"ON":"menuTopOn", "OVER":"menuTopOver"};
var M_FIRST = {"border":{WIDTH_MENU_BORDER}, "borders":[{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER}], "shadow":{WIDTH_MENU_SHADOW}, "color":defcolor, "css":cssMenu};
var M_NEXT = {"border":{WIDTH_MENU_BORDER}, "borders":[0,{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER},{WIDTH_MENU_BORDER}], "shadow":{WIDTH_MENU_SHADOW}, "color":defcolor, "css":cssMenu};
{MENU_DEFS}
var MENU_ITEMS = [
{MENU_ITEMS}
];
