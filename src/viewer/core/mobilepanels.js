// What the mobile reader's panels list, DOM-free: the page texts of search.xml, the bookmarks of
// bookmarks.xml and the entries of contents.xml, with the entry the reader is at and the rollover a record
// shows.
import { parseXml, childrenNamed, firstChild, attrText, attrNumber } from './xml.js';
import { parseToc } from './datafiles.js';

// search.xml -> one text per page (index = page - 1); pages the file leaves out have an empty text. A book
// of several languages has a text of each language for a page, the first language's first: the mobile book
// shows that language's pages, so only its texts are kept.
export function parseMobileSearch(text, pageCount = Infinity) {
    const texts = [];
    const seen = new Set();
    for (const page of childrenNamed(parseXml(text), 'page')) {
        const number = attrNumber(page, 'pageNumber', 0);
        if (!Number.isInteger(number) || number < 1 || number > pageCount || number > 100000) continue;
        if (seen.has(number)) continue;
        seen.add(number);
        while (texts.length < number) texts.push('');
        texts[number - 1] = firstChild(page, 'text')?.text ?? '';
    }
    return texts;
}

// bookmarks.xml (pages counted from 1) -> [{ title, page (from 0), color }] of the book's pages, in the
// file's order.
export function parseMobileBookmarks(text, pageCount = Infinity) {
    return childrenNamed(parseXml(text), 'bookmark')
        .map((b) => ({
            title: attrText(b, 'title') || attrText(b, 'content'),
            page: attrNumber(b, 'page', 0) - 1,
            color: attrNumber(b, 'color', 0),
        }))
        .filter((b) => Number.isInteger(b.page) && b.page >= 0 && b.page < pageCount);
}

// contents.xml -> its entries as one list in reading order: { title, page (from 0, or -1 when it names no
// page of the book), depth }.
export function contentsList(text, pageCount = Infinity) {
    const list = [];
    const walk = (entries, depth) => {
        for (const entry of entries) {
            const page = entry.page >= 1 && entry.page <= pageCount ? entry.page - 1 : -1;
            list.push({ title: entry.title, page, depth });
            walk(entry.children, depth + 1);
        }
    };
    walk(parseToc(text), 0);
    return list;
}

// The entry the reader is at: the last one whose page is at or before the first page on view, else -1.
export function currentEntry(list, view) {
    if (!view?.length) return -1;
    const first = Math.min(...view);
    let at = -1;
    let best = -1;
    list.forEach((entry, index) => {
        if (entry.page >= 0 && entry.page <= first && entry.page >= best) {
            best = entry.page;
            at = index;
        }
    });
    return at;
}

// A button record's rollover: its text, shown popupHeight page pixels high (0: as high as the text needs);
// null for "none" or an empty text.
export function rolloverOf(record) {
    const kind = String(record.rollover ?? 'none')
        .trim()
        .toLowerCase();
    const text = String(record.rolloverText ?? '').trim();
    if (!text || kind === 'none' || kind === '') return null;
    return { text, height: record.popupHeight > 0 ? record.popupHeight : 0 };
}
