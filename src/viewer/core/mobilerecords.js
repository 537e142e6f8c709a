// The mobile folder's records and menus, DOM-free: buttons.xml, videos.xml, texts.xml and sounds.xml place
// pictures, videos, texts and sounds on pages by their boxes; bookinfo.xml says which menu buttons show.
import { parseXml, childrenNamed, firstChild, attrText, attrNumber, attrBool } from './xml.js';

// The fields every placed record has (page counted from 1; the box in the book's page pixels).
function placed(element) {
    return {
        page: attrNumber(element, 'page', 0),
        pagewidth: attrNumber(element, 'pagewidth', 0),
        pageheight: attrNumber(element, 'pageheight', 0),
        x: attrNumber(element, 'x', 0),
        y: attrNumber(element, 'y', 0),
        width: attrNumber(element, 'width', 0),
        height: attrNumber(element, 'height', 0),
    };
}

const READERS = {
    button: (e) => ({
        image: attrText(e, 'image'),
        destination: attrText(e, 'destination'),
        rollover: attrText(e, 'rollover', 'none'),
        rolloverText: attrText(e, 'rolloverText'),
        popupHeight: attrNumber(e, 'popupHeight', 0),
        shape: attrText(e, 'shape'),
        shapeColor: attrNumber(e, 'shapeColor', 0),
        borderSide: attrNumber(e, 'borderSide', 0),
        borderColor: attrNumber(e, 'borderColor', 0),
        borderAlpha: attrNumber(e, 'borderAlpha', 1),
        mask: attrText(e, 'mask'),
    }),
    video: (e) => ({
        youtubeId: attrText(e, 'youtubeId'),
        url: attrText(e, 'url'),
        autoPlay: attrBool(e, 'autoPlay'),
        autoRepeat: attrBool(e, 'autoRepeat'),
        stopWhenFlip: attrBool(e, 'stopWhenFlip'),
    }),
    text: (e) => ({
        content: attrText(e, 'content'),
        fontColor: attrNumber(e, 'fontColor', 0),
        fontSize: attrNumber(e, 'fontSize', 12),
        fontName: attrText(e, 'fontName'),
        destination: attrText(e, 'destination'),
        bubble: attrText(e, 'bubble'),
        bubbleColor: attrText(e, 'bubbleColor'),
        dynamic: attrText(e, 'dynamic'),
        content2: attrText(e, 'content2'),
    }),
};

// buttons.xml, videos.xml or texts.xml: the records of `kind` with a page and a box.
export function parseMobileRecords(text, kind) {
    return childrenNamed(parseXml(text), kind)
        .map((e) => ({ kind, ...placed(e), ...READERS[kind](e) }))
        .filter((r) => r.page > 0 && r.width > 0 && r.height > 0);
}

export function parseMobileSounds(text) {
    const root = parseXml(text);
    const flipping = firstChild(root, 'flipping');
    return {
        background: attrBool(firstChild(root, 'background'), 'enable'),
        flipping: attrBool(flipping, 'enable') ? attrText(flipping, 'url') : '',
        pages: childrenNamed(firstChild(root, 'pages'), 'sound')
            .map((s) => ({
                page: attrNumber(s, 'pageNumber', 0),
                url: attrText(s, 'url'),
                repeat: attrBool(s, 'repeat'),
            }))
            .filter((s) => s.page > 0 && s.url),
    };
}

// A record's box in the pixels of a page shown `shown` wide and high: its page size is the record's own,
// else the book's.
export function recordBox(record, shown, book) {
    const pw = record.pagewidth > 0 ? record.pagewidth : book.width;
    const ph = record.pageheight > 0 ? record.pageheight : book.height;
    if (!(pw > 0 && ph > 0)) return null;
    const sx = shown.width / pw;
    const sy = shown.height / ph;
    return { left: record.x * sx, top: record.y * sy, width: record.width * sx, height: record.height * sy };
}

// Where a record's destination leads: a page of the book ("3", "page3", counted from 1), an address the
// reader may open (http, https, mailto), or nothing.
export function destinationOf(text, pageCount) {
    const value = String(text ?? '').trim();
    const page = /^(?:page\s*)?(\d+)$/i.exec(value);
    if (page) {
        const number = Number(page[1]);
        return number >= 1 && number <= pageCount ? { page: number - 1 } : null;
    }
    return /^(https?:\/\/|mailto:)/i.test(value) ? { url: value } : null;
}

const LEFT = ['issues', 'toc', 'thumbs', 'sns', 'print', 'pdf', 'download', 'setting', 'about', 'close'];
const BOTTOM = ['help', 'info', 'zoom', 'autoflip', 'search', 'highlight', 'bookmark', 'notes', 'fullscreen', 'sound'];
const BOTTOM_ENDS = ['back', 'next', 'txt'];
const LEFT_DEFAULT = new Set(['toc', 'thumbs', 'sns', 'print', 'setting', 'about']);

function buttons(menu, names, visibleByDefault) {
    return names
        .map((name) => {
            const button = firstChild(menu, name);
            return {
                name,
                visible: attrBool(button, 'visible', visibleByDefault(name)),
                url: attrText(button, 'url'),
            };
        })
        .filter((b) => b.visible);
}

// The two menus of bookinfo.xml: each with its visible buttons in the file's order and its look flags; the
// bottom one with its `position` ("top" or "bottom").
export function parseMobileMenus(text) {
    const root = parseXml(text);
    const left = firstChild(root, 'leftmenu');
    const bottom = firstChild(root, 'bottommenu');
    return {
        left: {
            visible: attrBool(left, 'visible', false),
            tabBackground: attrBool(left, 'showTabBackground', false),
            hideAfterZoom: attrBool(left, 'hideAfterZoom', false),
            buttons: buttons(left, LEFT, (n) => LEFT_DEFAULT.has(n)),
        },
        bottom: {
            visible: attrBool(bottom, 'visible', false),
            position: attrText(bottom, 'position', 'top') === 'bottom' ? 'bottom' : 'top',
            iconSameSize: attrBool(bottom, 'iconSameSize', false),
            hideAfterZoom: attrBool(bottom, 'hideAfterZoom', false),
            autoHideOnFullScreen: attrBool(bottom, 'autoHideOnFullScreen', false),
            showBackground: attrBool(bottom, 'showBackground', false),
            buttons: buttons(bottom, [...BOTTOM, ...BOTTOM_ENDS], (n) => n !== 'highlight' && n !== 'txt'),
        },
    };
}

// Pinch zoom: the scale after fingers moved from `from` to `to` pixels apart, kept within [1, max].
export function pinchScale(scale, from, to, max = 4) {
    if (!(from > 0) || !(to > 0)) return scale;
    return Math.min(max, Math.max(1, (scale * to) / from));
}
