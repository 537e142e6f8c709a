// The viewer's interface texts in the book's languages (files/langs/<code>/*.xml), DOM-free. Each file's
// root holds one element per text: its `name` is the key, its text the translation. English is built in,
// so a missing file or name shows English.
import { parseXml, attrText } from './xml.js';

export const LANGUAGE_FILES = [
    'navigationbar.xml',
    'megazine.xml',
    'bookcase.xml',
    'bookmarks.xml',
    'thumbnails.xml',
    'draw.xml',
    'toc.xml',
    'printpdf.xml',
    'search.xml',
    'print.xml',
    'zoom.xml',
    'slideshow.xml',
    'password.xml',
    'select.xml',
];

export const ENGLISH = {
    LNG_FIRST_PAGE: 'First page',
    LNG_PREVIOUS_PAGE: 'Previous page',
    LNG_PAGE_NUMBER: 'Page number',
    LNG_NEXT_PAGE: 'Next page',
    LNG_LAST_PAGE: 'Last page',
    LNG_PAGE_SLIDER: 'Page',
    LNG_FULLSCREEN: 'Full screen',
    LNG_ABOUT: 'About',
    LNG_MORE: 'More',
    LNG_DOWNLOAD: 'Download',
    LNG_SHARE: 'Share',
    LNG_SHARE_COPY: 'Copy',
    LNG_SHARE_COPIED: 'Copied',
    LNG_EXIT: 'Exit',
    LNG_LANGUAGE: 'Language',
    LNG_MUTE: 'Sound on or off',
    LNG_CLOSE: 'Close',
    LNG_LANGUAGE_NAME: 'English',
    LNG_LOADING: 'Loading…',
    LNG_NO_BOOK: 'This book could not be shown.',
    LNG_BOOKCASE: 'Bookcase',
    LNG_NO_BOOKS: 'No books',
    LNG_BOOKMARKS: 'Bookmarks',
    LNG_BOOKMARK_PAGE: 'Page',
    LNG_THUMBNAILS: 'Thumbnails',
    LNG_DRAW: 'Draw',
    LNG_CONTENTS: 'Table of contents',
    LNG_PRINT_PDF: 'Print to PDF',
    LNG_SEARCH: 'Search',
    LNG_NO_RESULTS: 'No results',
    LNG_PRINT: 'Print',
    LNG_PRINT_VIEW: 'Pages on view',
    LNG_PRINT_ALL: 'All pages',
    LNG_PRINT_RANGE: 'Pages:',
    LNG_ZOOM_IN: 'Zoom in',
    LNG_ZOOM_OUT: 'Zoom out',
    LNG_ZOOM: 'Zoom',
    LNG_SLIDESHOW: 'Slide show',
    LNG_PASSWORD: 'Password',
    LNG_PASSWORD_OK: 'OK',
    LNG_PASSWORD_WRONG: 'Wrong password',
    LNG_TEXT_SELECT: 'Text',
    LNG_TEXT_PAGE: 'Page',
};

// One language file -> { name: text }; elements without a name are left out, an unreadable file gives {}.
export function parseLanguageFile(text) {
    let root;
    try {
        root = parseXml(text);
    } catch {
        return {};
    }
    const texts = {};
    for (const element of root.children) {
        const name = attrText(element, 'name');
        if (name && !Object.hasOwn(texts, name)) texts[name] = element.text.trim();
    }
    return texts;
}

// The texts of a language: English with what its files give over it (empty translations keep English).
export function languageTexts(files) {
    const texts = { ...ENGLISH };
    for (const file of files) for (const [name, text] of Object.entries(file ?? {})) if (text) texts[name] = text;
    return texts;
}

// Right-to-left scripts among the language codes.
export function isRightToLeft(code) {
    return ['ar', 'he', 'fa', 'ur'].includes(String(code).toLowerCase());
}

// The language the viewer starts in: the book's first, or the browser's when the book has it and does
// not ignore it. browser: navigator.languages ("de-DE", ...); the book's Japanese is "jp".
export function startLanguage(bookLanguages, browser, ignoreBrowser) {
    const first = bookLanguages[0] ?? 'en';
    if (ignoreBrowser) return first;
    for (const tag of browser ?? []) {
        const code = String(tag).toLowerCase().split('-')[0];
        const wanted = code === 'ja' ? 'jp' : code;
        if (bookLanguages.includes(wanted)) return wanted;
    }
    return first;
}
