// Start of the mobile viewer: index.html in the publication's mobile/ folder shows that folder's book.
// Opened from disk, the data files are read through their script twins, as browsers refuse to read files
// from a file: page.
import { BookLoader } from '../loader.js';
import { parseMobileBookinfo, parseMobilePages, resolveMobilePath } from '../core/mobiledata.js';
import { MobileReader } from './reader.js';

const DEFAULT_INFO = {
    title: '',
    pageWidth: 0,
    pageHeight: 0,
    rightToLeft: false,
    bgColor: 0x454545,
    password: '',
    menuBackground: '',
};

const bookUrl = new URL('./', location.href).href;
const loader = new BookLoader(bookUrl, { twins: location.protocol === 'file:' });
const url = (path) => resolveMobilePath(bookUrl, path);
let reader = null;

window.pagewingMobile = {
    state: () => ({ loaded: reader !== null, missing: [...loader.missing], ...(reader?.state() ?? {}) }),
};

async function start() {
    const [info, pages] = await Promise.all([
        loader.parsed(url('data/bookinfo.xml'), 'bookinfo.xml', parseMobileBookinfo, DEFAULT_INFO),
        loader.parsed(url('data/pages.xml'), 'pages.xml', parseMobilePages, []),
    ]);
    document.title = info.title || 'Book';
    reader = new MobileReader(document.body, { info, pages, url });
}

start().catch((error) => console.error('the book could not be shown', error));
