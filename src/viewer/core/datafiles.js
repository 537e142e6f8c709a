// The book's data files (layout, toolbar buttons, contents, About window, bookcase, search texts).
import { parseXml, childrenNamed, firstChild, attrText, attrNumber, attrBool } from './xml.js';
import { readLayoutParts } from './layoutparts.js';

// Colours come as decimal RGB or as "0xRRGGBB"/"#RRGGBB".
export function parseColor(text, fallback = 0) {
    const value = String(text ?? '').trim();
    if (/^(0x|#)[0-9a-f]+$/i.test(value)) return parseInt(value.replace(/^(0x|#)/i, ''), 16);
    const number = Number(value);
    return value !== '' && Number.isFinite(number) ? number : fallback;
}

export function readTitle(element) {
    return {
        color: parseColor(attrText(element, 'color', '16777215'), 0xffffff),
        font: attrText(element, 'font', 'Verdana'),
        size: attrNumber(element, 'size', 12),
        bold: attrBool(element, 'bold', true),
        underline: attrBool(element, 'underline', false),
        italic: attrBool(element, 'italic', false),
        url: attrText(element, 'url'),
    };
}

export function readBrand(element) {
    return {
        alpha: attrNumber(element, 'alpha', 0),
        background: attrText(element, 'background'),
        anchors: attrText(element, 'anchors', 'pw-20-w, ph-20-h, pw-20, ph-20'),
        url: attrText(element, 'url'),
        target: attrText(element, 'target'),
        width: attrNumber(element, 'width', 100),
        height: attrNumber(element, 'height', 100),
    };
}

// The fill type of a layout background, as the settings panel would name it.
function fillTypeOf(element) {
    if (attrBool(element, 'backgroundrepeat', false)) return 'Tile';
    return attrText(element, 'anchors', '0,0,pw,ph').replace(/\s/g, '') === '(pw-w)/2,(ph-h)/2' ? 'Center' : 'Stretch';
}

export function parseLayout(text) {
    const root = parseXml(text);
    const megazine = firstChild(root, 'megazine');
    const bg = firstChild(megazine, 'megazinebg');
    const navigation = firstChild(root, 'navigation');
    return {
        background: attrText(bg, 'background'),
        backgroundalpha: attrNumber(bg, 'alpha', 1),
        backgroundfilltype: fillTypeOf(bg),
        title: readTitle(firstChild(navigation, 'title') ?? firstChild(megazine, 'title')),
        brand: readBrand(firstChild(root, 'brand')),
        parts: readLayoutParts(root),
    };
}

// Button name -> visible. Names are matched exactly; the first entry of a name wins.
export function parseButtons(text) {
    const visible = new Map();
    for (const item of childrenNamed(parseXml(text), 'buttoncfg')) {
        const name = attrText(item, 'name');
        if (name && !visible.has(name)) visible.set(name, attrBool(item, 'visible', true));
    }
    return visible;
}

function readEntries(element) {
    return childrenNamed(element, 'content').map((c) => ({
        title: attrText(c, 'title'),
        page: attrNumber(c, 'page', 0),
        children: readEntries(c),
    }));
}

export function parseToc(text) {
    return readEntries(parseXml(text));
}

export function parseAbout(text) {
    const root = parseXml(text);
    return {
        title: attrText(root, 'title', 'About'),
        width: attrNumber(root, 'width', 400),
        height: attrNumber(root, 'height', 300),
        contents: firstChild(root, 'wincontents')?.text ?? '',
    };
}

export function parseBookcase(text) {
    return childrenNamed(parseXml(text), 'item').map((item) => ({
        title: attrText(item, 'title'),
        url: attrText(item, 'url'),
        target: attrText(item, 'target'),
        thumbnail: attrText(item, 'thumbnail'),
    }));
}

// Search texts: one text per book page, separated by form feeds.
export function parseSearchTexts(text) {
    return text === '' ? [] : text.split('\f');
}

// About `reach` characters each side of a hit, cut at word boundaries so that no word shows in part (also
// not the word the hit lies in).
export function excerptAround(text, at, length, reach = 30) {
    const isWord = (i) => i >= 0 && i < text.length && /\S/.test(text[i]);
    let wordStart = at;
    while (isWord(wordStart - 1)) wordStart--;
    let wordEnd = at + length;
    while (isWord(wordEnd)) wordEnd++;
    let start = Math.max(0, wordStart - reach);
    while (start < wordStart && isWord(start - 1)) start++;
    let end = Math.min(text.length, wordEnd + reach);
    while (end > wordEnd && isWord(end)) end--;
    return text.slice(start, end).replace(/\s+/g, ' ').trim();
}

// Book pages (0-based) whose text holds every word of the query, with a short excerpt around the first hit.
export function searchPages(texts, query, limit = 200) {
    const words = String(query).toLocaleLowerCase().split(/\s+/).filter(Boolean);
    if (!words.length) return [];
    const results = [];
    texts.forEach((text, page) => {
        const lower = text.toLocaleLowerCase();
        if (results.length >= limit || !words.every((w) => lower.includes(w))) return;
        const at = lower.indexOf(words[0]);
        results.push({ page, excerpt: excerptAround(text, at, words[0].length) });
    });
    return results;
}
