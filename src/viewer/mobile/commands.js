// What the menu buttons beyond turning and zoom do: the sheets of panels.js and tools.js over the reader's
// book. Buttons that lead to an address (download, pdf, issues, about) open it in a new window.
import { showSearch, showContents, showBookmarks } from './panels.js';
import { showText, showHelp, showShare, showNotes, showSettings, printPages, closeBook } from './tools.js';

// An address a menu button may open: web addresses as they are, other paths inside the mobile folder.
export function buttonAddress(url, resolve) {
    const text = String(url ?? '').trim();
    if (/^https?:\/\//i.test(text)) return text;
    return text ? resolve(text) : null;
}

const openAddress = (reader) => (url) => {
    const address = buttonAddress(url, reader.url);
    if (address) window.open(address, '_blank', 'noopener');
};

// reader: the MobileReader; book: { texts, marks, contents } from search.xml, bookmarks.xml, contents.xml.
export function sheetCommands(reader, book) {
    const root = reader.root;
    const goto = (page) => reader.gotoPage(page);
    const view = () => [...(reader.view ?? [])];
    return {
        search: () => showSearch(root, { texts: book.texts, gotoPage: goto }),
        toc: () => showContents(root, { list: book.contents, view: view(), gotoPage: goto }),
        bookmark: () => showBookmarks(root, { marks: book.marks, gotoPage: goto }),
        txt: () => showText(root, { texts: book.texts, view: view() }),
        help: () => showHelp(root),
        sns: () => showShare(root, { href: location.href, page: view()[0] ?? 0, title: reader.info.title }),
        notes: () => showNotes(root, { key: `pagewing-notes:${location.pathname}`, page: view()[0] ?? 0 }),
        setting: () =>
            showSettings(root, {
                settings: { sound: !reader.sounds.muted, autoFlipSeconds: reader.info.autoFlipSeconds || 5 },
                changed: (name, value) => {
                    if (name === 'sound') reader.setMuted(!value);
                    else reader.info.autoFlipSeconds = value;
                },
            }),
        print: () =>
            printPages(
                root,
                view().map((i) => reader.url(reader.pages[i]?.source || reader.pages[i]?.medium)),
            ),
        close: () => closeBook(root),
        info: openAddress(reader),
        download: openAddress(reader),
        pdf: openAddress(reader),
        issues: openAddress(reader),
        about: openAddress(reader),
        address: (url) => buttonAddress(url, reader.url),
    };
}
