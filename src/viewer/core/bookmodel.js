// book.xml into the viewer's book model. Every value has the book file's default when it is missing.
import { parseXml, childrenNamed, firstChild, attrText, attrNumber, attrBool } from './xml.js';
import { readElements } from './elements.js';
import { DEFAULT_PAGE } from './layout.js';

// Viewer settings read from the root element: [attribute, kind, default].
const BOOK_SETTINGS = [
    ['title', 'text', ''],
    ['pagewidth', 'number', 0],
    ['pageheight', 'number', 0],
    ['bgcolor', 'number', 4291611852],
    ['stiffskew', 'number', 1],
    ['foldfx', 'number', 0.5],
    ['bggradient', 'bool', true],
    ['centercovers', 'bool', true],
    ['cornerhint', 'bool', true],
    ['lang', 'text', 'en'],
    ['ltr', 'bool', true],
    ['pagesounds', 'bool', true],
    ['pagethickness', 'number', 0.1],
    ['reflection', 'bool', false],
    ['reflectionalpha', 'number', 0.25],
    ['reflectionoffset', 'number', 0],
    ['dragspeed', 'number', 0.25],
    ['dragarea', 'text', 'top,middle,bottom'],
    ['password', 'text', ''],
    ['pwstart', 'number', 0],
    ['spinecolor', 'number', 13421772],
    ['spinecurvature', 'number', -0.5],
    ['edgeperspective', 'number', 1],
    ['edgecolor', 'number', 13421772],
    ['startpage', 'number', 1],
    ['zoommaxscale', 'number', 2],
    ['zoomminscale', 'number', 0.1],
    ['zoomsnap', 'text', '0.25, 0.5, 1, 2, 4, 8'],
    ['slidestart', 'bool', false],
    ['slidedelay', 'number', 3],
    ['sliderepeat', 'bool', false],
    ['maxloaded', 'number', 22],
    ['toc', 'text', 'files/data/toc.xml'],
    ['bookcase', 'text', 'files/data/bookcase.xml'],
    ['download', 'text', ''],
    ['searchorder', 'text', 'ltr'],
    ['searchindex', 'text', ''],
    ['minimode', 'bool', true],
    ['miniwidth', 'number', 400],
    ['miniheight', 'number', 300],
    ['layout', 'text', 'files/data/layout.xml'],
    ['buttoncfg', 'text', 'files/data/buttoncfg.xml'],
    ['about', 'text', 'files/data/about.xml'],
    ['langpath', 'text', 'files/langs/'],
    ['flagpath', 'text', 'files/flags/'],
    ['ignoresyslang', 'bool', false],
    ['guipath', 'text', 'files/gui/'],
    ['sndpath', 'text', 'files/snd/'],
];

export const PICTURE_KINDS = { image: 0, swf: 1, gif: 4 };

function readSetting(element, [name, kind, fallback]) {
    if (kind === 'bool') return attrBool(element, name, fallback);
    if (kind === 'number') return attrNumber(element, name, fallback);
    return attrText(element, name, fallback);
}

// The page's picture: its first picture element; an SWF page is shown through the JPEG beside the movie.
function pagePicture(pageElement) {
    for (const element of pageElement.children) {
        if (element.name !== 'img' && element.name !== 'gif') continue;
        const filetype = attrNumber(element, 'filetype', element.name === 'gif' ? 4 : 0);
        if (!Object.values(PICTURE_KINDS).includes(filetype)) continue;
        const source = firstChild(element, 'src')?.text.trim() ?? '';
        if (!source) continue;
        return filetype === PICTURE_KINDS.swf ? source.replace(/\.swf$/i, '') + '.jpg' : source;
    }
    return '';
}

// The page picture in each language its sources name (`lang` of each src), for a reader who switches.
function pagePictures(pageElement) {
    const pictures = {};
    for (const element of pageElement.children) {
        if (element.name !== 'img' && element.name !== 'gif') continue;
        const filetype = attrNumber(element, 'filetype', element.name === 'gif' ? 4 : 0);
        if (!Object.values(PICTURE_KINDS).includes(filetype)) continue;
        for (const src of childrenNamed(element, 'src')) {
            const lang = attrText(src, 'lang').trim();
            const source = src.text.trim();
            if (!lang || !source || Object.hasOwn(pictures, lang)) continue;
            pictures[lang] = filetype === PICTURE_KINDS.swf ? source.replace(/\.swf$/i, '') + '.jpg' : source;
        }
        if (Object.keys(pictures).length) break;
    }
    return pictures;
}

function readPage(element, chapter, book, index) {
    const landscape = element.name === 'spreadpage' || attrBool(element, 'landscape', false);
    // elements are placed in page pixels, scaled as the book's box is
    const width = attrNumber(element, 'width', 0) || chapter.pagewidth || book.pagewidth || DEFAULT_PAGE.width;
    const height = attrNumber(element, 'height', 0) || chapter.pageheight || book.pageheight || DEFAULT_PAGE.height;
    const page = {
        landscape,
        width,
        height,
        stiff: attrBool(element, 'stiff', false),
        shadows: attrNumber(element, 'shadows', 0.5),
        bgcolor: attrNumber(element, 'bgcolor', book.bgcolor),
        turningenabled: attrBool(element, 'turningenabled', true),
        picture: '',
        elements: null,
        pictures: null,
        index,
    };
    // The page's content is read when the page is first drawn: at the start of a long book most pages are
    // not (the page object is never spread or copied, which would read them all).
    const later = (name, read) => {
        let value;
        let done = false;
        Object.defineProperty(page, name, {
            enumerable: true,
            get: () => {
                if (!done) {
                    value = read(element);
                    done = true;
                }
                return value;
            },
        });
    };
    later('picture', pagePicture);
    later('elements', readElements);
    later('pictures', pagePictures);
    return page;
}

function readBookmarks(element) {
    return childrenNamed(element, 'bookmark').map((b) => ({
        title: attrText(b, 'title', attrText(b, 'content')),
        page: attrNumber(b, 'page', 0),
        color: attrNumber(b, 'color', 0),
    }));
}

export function parseBook(text) {
    const root = parseXml(text, { lazy: ['page', 'spreadpage'] });
    const settings = {};
    for (const entry of BOOK_SETTINGS) settings[entry[0]] = readSetting(root, entry);
    if (!(settings.dragspeed > 0)) settings.dragspeed = 0.25;
    const pages = [];
    const chapters = childrenNamed(root, 'chapter').map((element) => {
        const chapter = {
            pagewidth: attrNumber(element, 'pagewidth', 0),
            pageheight: attrNumber(element, 'pageheight', 0),
            bgsound: attrText(element, 'bgsound'),
            firstPage: pages.length,
        };
        for (const pageElement of element.children) {
            if (pageElement.name === 'page' || pageElement.name === 'spreadpage')
                pages.push(readPage(pageElement, chapter, settings, pages.length));
        }
        chapter.pageCount = pages.length - chapter.firstPage;
        return chapter;
    });
    return { settings, chapters, pages, bookmarks: readBookmarks(firstChild(root, 'bookmarks')) };
}

// What the viewer shows when book.xml is missing or unreadable.
export function emptyBook() {
    const settings = {};
    for (const entry of BOOK_SETTINGS) settings[entry[0]] = entry[2];
    return { settings, chapters: [], pages: [], bookmarks: [] };
}

// Languages of the book: the first one is the one the viewer reads its texts in.
export function bookLanguages(settings) {
    return String(settings.lang || 'en')
        .split(',')
        .map((s) => s.trim())
        .filter(Boolean);
}
