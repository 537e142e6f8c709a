// The mobile folder's data files (bookinfo.xml, pages.xml), the addresses its paths may reach and the views
// of one page (portrait) or a spread (landscape). No DOM.
import { parseXml, childrenNamed, firstChild, attrText, attrNumber, attrBool } from './xml.js';
import { resolveBookPath } from './paths.js';

function rootNamed(text, name) {
    const root = parseXml(text);
    if (root.name !== name) throw new Error(`not a ${name} file`);
    return root;
}

export function parseMobileBookinfo(text) {
    const root = rootNamed(text, 'bookinfo');
    return {
        title: attrText(root, 'title'),
        pageWidth: attrNumber(root, 'pageWidth'),
        pageHeight: attrNumber(root, 'pageHeight'),
        rightToLeft: attrBool(root, 'rightToLeft'),
        bgColor: attrNumber(root, 'bgColor', 0x454545),
        password: attrText(root, 'password'),
        autoFlipSeconds: attrNumber(root, 'autoFlipSeconds', 5),
        menuBackground: attrText(firstChild(root, 'bottommenu'), 'background'),
    };
}

// Pages in the order of their ids; a page without any picture is kept (it shows empty) so that the
// counter matches the book.
export function parseMobilePages(text) {
    const root = rootNamed(text, 'pages');
    return childrenNamed(root, 'page')
        .map((page, index) => ({
            id: attrNumber(page, 'id', index + 1),
            source: attrText(page, 'source'),
            medium: attrText(page, 'medium'),
            thumb: attrText(page, 'thumb'),
        }))
        .sort((a, b) => a.id - b.id);
}

// The pictures to try for a page, best first for a page at reading size.
export function pictureChoices(page) {
    return [page.medium, page.source, page.thumb].filter((path, i, all) => path && all.indexOf(path) === i);
}

// A path from the data files -> an address inside the mobile folder, or null. Root-relative paths are the
// preview server's paths (its root is the mobile folder): they are taken only from a served book.
export function resolveMobilePath(bookUrl, path) {
    const text = String(path ?? '')
        .trim()
        .replace(/\\/g, '/');
    if (!text || text.startsWith('//') || /^[a-z][a-z0-9+.-]*:/i.test(text)) return null;
    let base;
    try {
        base = new URL(bookUrl);
    } catch {
        return null;
    }
    if (!text.startsWith('/')) return resolveBookPath(bookUrl, text);
    if (base.protocol !== 'http:' && base.protocol !== 'https:') return null;
    return resolveBookPath(`${base.origin}/`, text.slice(1));
}

// The views of a book of count pages: each page alone in portrait; in landscape the first page alone
// (the cover), then pairs, the last page alone when it has no partner.
export function mobileViews(count, landscape) {
    const views = [];
    if (!landscape) {
        for (let i = 0; i < count; i++) views.push([i]);
        return views;
    }
    if (count > 0) views.push([0]);
    for (let i = 1; i < count; i += 2) views.push(i + 1 < count ? [i, i + 1] : [i]);
    return views;
}

export function viewOfPage(views, page) {
    const index = views.findIndex((view) => view.includes(page));
    return index < 0 ? 0 : index;
}

// "3 / 12" or "2-3 / 12", pages counted from 1.
export function counterText(view, count) {
    if (!view?.length) return `0 / ${count}`;
    const first = view[0] + 1;
    const last = view[view.length - 1] + 1;
    return first === last ? `${first} / ${count}` : `${first}-${last} / ${count}`;
}

// A horizontal swipe of at least minimum pixels that is mostly sideways: 1 next, -1 back, 0 none.
// Right to left books turn the other way.
export function swipeStep(dx, dy, rtl = false, minimum = 40) {
    if (Math.abs(dx) < minimum || Math.abs(dx) < 1.5 * Math.abs(dy)) return 0;
    const step = dx < 0 ? 1 : -1;
    return rtl ? -step : step;
}
