// What layout.xml says of the frame besides the background and title: the navigation bars, the size of
// the toolbar's buttons, the panels' and their items' pictures and the float anchors placing the book and
// the bars. DOM-free; a part the file does not name is null, so the built-in look stays.
import { firstChild, attrText, attrNumber, attrBool } from './xml.js';
import { evalAnchor } from './layout.js';

export const PANEL_KINDS = ['thumbnails', 'toc', 'search', 'bookmarks', 'bookcase'];
const ITEM_STATES = ['up', 'over', 'down', 'toggle'];
const FLOATING = ['magazine', 'innerbg', 'topbar', 'bottombar'];

// The layout writer leaves a bar's default anchors out; they mean the bar keeps its own place at its edge of
// the window, so both the missing value and the default itself read as "" (no box of its own).
const DEFAULT_BAR_ANCHORS = '0,0,pw,ph';
const barAnchors = (element) => {
    const text = attrText(element, 'anchors', '').trim();
    return text.replace(/\s+/g, '').toLowerCase() === DEFAULT_BAR_ANCHORS ? '' : text;
};

function readBar(element) {
    if (!element) return null;
    return {
        anchors: barAnchors(element),
        background: attrText(element, 'background'),
        scale9grid: attrText(element, 'scale9grid'),
        repeat: attrBool(element, 'backgroundrepeat', false),
        alpha: attrNumber(element, 'alpha', 1),
    };
}

const picture = (element) => attrText(element, 'background') || null;

function readPanel(element) {
    if (!element) return null;
    const content = firstChild(element, 'content');
    const items = Object.fromEntries(ITEM_STATES.map((s) => [s, picture(firstChild(content, s))]));
    const panel = {
        contents: picture(firstChild(element, 'contents')),
        up: picture(firstChild(element, 'btn_up')),
        down: picture(firstChild(element, 'btn_down')),
        items,
    };
    const named = [panel.contents, panel.up, panel.down, ...Object.values(items)].some(Boolean);
    return named ? panel : null;
}

function readAnchors(element) {
    if (!element) return null;
    const anchors = Object.fromEntries(['normal', 'left', 'leftmini'].map((k) => [k, attrText(element, k)]));
    return anchors.normal || anchors.left || anchors.leftmini ? anchors : null;
}

export function readLayoutParts(root) {
    const navigation = firstChild(root, 'navigation');
    const button = firstChild(navigation, 'navbutton');
    const floats = firstChild(root, 'floatanchors');
    return {
        topbar: readBar(firstChild(navigation, 'navtopbar')),
        bottombar: readBar(firstChild(navigation, 'navbottombar')),
        button: button ? { width: attrNumber(button, 'width', 0), height: attrNumber(button, 'height', 0) } : null,
        panels: Object.fromEntries(PANEL_KINDS.map((kind) => [kind, readPanel(firstChild(root, kind))])),
        floats: Object.fromEntries(FLOATING.map((name) => [name, readAnchors(firstChild(floats, name))])),
    };
}

// "x, y, width, height" over the window's pw and ph; null unless all four are numbers and the box has room.
export function anchorBox(text, view) {
    const names = { pw: view.width, ph: view.height };
    const terms = String(text ?? '')
        .split(',')
        .map((t) => evalAnchor(t, names));
    if (terms.length !== 4 || terms.some((t) => t === null)) return null;
    const [left, top, width, height] = terms;
    return width > 0 && height > 0 ? { left, top, width, height } : null;
}

// Which of a floating part's anchors applies: "normal" without a panel, "left" beside an open panel
// ("leftmini" in a narrow window, each standing in for the other); "" when the file has none of them.
export function floatAnchors(anchors, { panelOpen, narrow }) {
    if (!anchors) return '';
    if (!panelOpen) return anchors.normal;
    return narrow ? anchors.leftmini || anchors.left : anchors.left || anchors.leftmini;
}

// A layout picture: "image(path)" -> { image }, "color(n)" -> { color }; null for anything else.
export function layoutPicture(text) {
    const value = String(text ?? '').trim();
    const image = /^image\((.*)\)$/i.exec(value);
    if (image) return image[1].trim() ? { image: image[1].trim() } : null;
    const color = /^colou?r\(\s*(\d+|0x[0-9a-f]+)\s*\)$/i.exec(value);
    return color ? { color: Number(color[1]) } : null;
}

// "8,8,8,8" (left, top, right, bottom edges kept unscaled) -> [top, right, bottom, left] for CSS; null
// when it is not four non-negative numbers.
export function nineGrid(text) {
    const parts = String(text ?? '')
        .split(',')
        .map((t) => t.trim());
    if (parts.length !== 4 || parts.some((p) => !/^\d+(\.\d+)?$/.test(p))) return null;
    const [left, top, right, bottom] = parts.map(Number);
    return [top, right, bottom, left];
}
