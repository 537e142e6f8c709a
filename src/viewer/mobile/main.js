// Start of the mobile viewer: index.html in the publication's mobile/ folder shows that folder's book.
// Opened from disk, the data files are read through their script twins, as browsers refuse to read files
// from a file: page.
import { BookLoader } from '../loader.js';
import { parseMobileBookinfo, parseMobilePages, resolveMobilePath } from '../core/mobiledata.js';
import { parseMobileRecords, parseMobileSounds, parseMobileMenus } from '../core/mobilerecords.js';
import { parseMobileSearch, parseMobileBookmarks, contentsList } from '../core/mobilepanels.js';
import { MobileReader } from './reader.js';

const DEFAULT_INFO = {
    title: '',
    pageWidth: 0,
    pageHeight: 0,
    rightToLeft: false,
    bgColor: 0x454545,
    password: '',
    menuBackground: '',
    autoFlipSeconds: 5,
    menus: { left: { visible: false, buttons: [] }, bottom: { visible: false, position: 'top', buttons: [] } },
};
const NO_SOUNDS = { background: false, flipping: '', pages: [] };
const withMenus = (text) => ({ ...parseMobileBookinfo(text), menus: parseMobileMenus(text) });

const bookUrl = new URL('./', location.href).href;
const loader = new BookLoader(bookUrl, { twins: location.protocol === 'file:' });
// contents.xml is written only for a book with a table of contents: its absence is no fault
const optional = new BookLoader(bookUrl, { twins: location.protocol === 'file:' });
const url = (path) => resolveMobilePath(bookUrl, path);
let reader = null;

window.pagewingMobile = {
    state: () => ({ loaded: reader !== null, missing: [...loader.missing], ...(reader?.state() ?? {}) }),
};

async function start() {
    const records = (file, kind) => loader.parsed(url(`data/${file}`), file, (t) => parseMobileRecords(t, kind), []);
    const [info, pages, buttons, videos, texts, sounds, search, marks, contents] = await Promise.all([
        loader.parsed(url('data/bookinfo.xml'), 'bookinfo.xml', withMenus, DEFAULT_INFO),
        loader.parsed(url('data/pages.xml'), 'pages.xml', parseMobilePages, []),
        records('buttons.xml', 'button'),
        records('videos.xml', 'video'),
        records('texts.xml', 'text'),
        loader.parsed(url('data/sounds.xml'), 'sounds.xml', parseMobileSounds, NO_SOUNDS),
        loader.parsed(url('data/search.xml'), 'search.xml', parseMobileSearch, []),
        loader.parsed(url('data/bookmarks.xml'), 'bookmarks.xml', parseMobileBookmarks, []),
        optional.parsed(url('data/contents.xml'), 'contents.xml', contentsList, []),
    ]);
    const count = pages.length;
    const book = {
        texts: search.slice(0, count),
        marks: marks.filter((m) => m.page < count),
        contents: contents.map((e) => (e.page < count ? e : { ...e, page: -1 })),
    };
    document.title = info.title || 'Book';
    reader = new MobileReader(document.body, {
        info,
        pages,
        url,
        records: [...buttons, ...videos, ...texts],
        sounds,
        book,
    });
}

start().catch((error) => console.error('the book could not be shown', error));
