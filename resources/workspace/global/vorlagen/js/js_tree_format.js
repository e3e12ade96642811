// Layout of the category tree, read by js_tree.js by position. Comment lines like this one are dropped when the
// file is written, so the entries below keep their line numbers: the generator reads the picture mode from
// line 16 of the written file.
var TREE_FORMAT = [
// [0], [1] left and top margin of the tree in pixels
{MARGIN_TREE_LEFT},
{MARGIN_TREE_TOP},
// [2] draw the branch lines
{TREE_BRANCH},
// [3] indent of each level in pixels
[{TREE_IDENT}],
// [4] space between two rows in pixels
{TREE_SPACING},
// [5] vertical alignment of the pictures in a row: top, middle or bottom
'{TREE_FOLDER_ALIGN}',
// [6], [7] colour of the tree and of the selected entry
'{COL_TREE}',
'{COL_TREE_SELECTED}',
// [8] to [10] folder closed, folder open, page
'{G_FOLDER}',
'{G_FOLDEROPEN}',
'{G_PAGE}',
// [11] plus, plus at the end, minus, minus at the end of a level
['{G_PLUS}', '{G_PLUSBOTTOM}', '{G_MINUS}', '{G_MINUSBOTTOM}'],
// [12] line, join, join at the end of a level, blank
['{G_LINE}', '{G_JOIN}', '{G_JOINBOTTOM}', '{G_NULL}'],
// [13] switch closed and open without branch lines, mark of an external page
['{G_C}', '{G_E}', '{G_EXTERN}'],
// [14] picture mode: true lets the pictures of an entry stand for the entry itself (normal, pointed at,
// selected); false uses them as its folder pictures (closed, open, page)
false,
];
// The marker of an empty row in the tree data.
var empty_line = {leerzeile: true};
