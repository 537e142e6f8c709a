// The viewer: loads the book, keeps what the host sent, and answers the host's requests.
import { parseBook, emptyBook, bookLanguages } from './core/bookmodel.js';
import {
    parseLayout,
    parseButtons,
    parseToc,
    parseAbout,
    parseBookcase,
    parseSearchTexts,
    searchPages,
} from './core/datafiles.js';
import { parseRequest, buildRequest } from './core/request.js';
import { interpretBookprop, parseBackground } from './core/bookprops.js';
import { applyBookmarkAction } from './core/navigation.js';
import { resolveBookPath } from './core/paths.js';
import { BookLoader } from './loader.js';
import { BookView } from './bookview.js';
import { Languages } from './languages.js';
import { startLanguage, ENGLISH } from './core/langtexts.js';
import { installGuiSkin } from './ui/guiskin.js';
import { Preloader } from './ui/preloader.js';

const DEFAULT_LAYOUT = { background: '', backgroundalpha: 1, backgroundfilltype: 'Stretch', title: null, brand: null };
const DEFAULT_ABOUT = { title: 'About', width: 400, height: 300, contents: '' };
const searchTextsPath = (code) => `files/search_index/${code}.txt`;

export class Viewer {
    // twins: the book's data files are read through their script twins (a publication opened from disk).
    // preloader: the look of the book's preloader movie, drawn while the book loads; played: the program
    // plays that movie (a folder without a book is then the preloader alone).
    // reportsPages: the host is told the page on view after each turn (the program's own preview of a book).
    constructor({ bookUrl, elements, outbox, twins = false, preloader = null, played = false, reportsPages = false }) {
        this.bookUrl = bookUrl;
        this.played = played;
        this.preloader = new Preloader(document.body, preloader);
        this.twins = twins;
        this.outbox = outbox;
        this.props = {};
        this.requests = [];
        this.queued = [];
        this.loaded = false;
        this.completeSent = 0;
        this.disposed = false;
        this.view = new BookView(elements, {
            url: (path) => this.url(path),
            setting: (name) => this.setting(name),
            search: (query) => this.search(query),
            content: (kind) =>
                ({
                    toc: this.toc,
                    bookmarks: this.bookmarks,
                    about: this.about,
                    bookcase: this.bookcase,
                    // the page texts may still be on their way: a promise of them
                    text: this.searchTextsRead().then(() => this.searchTexts),
                })[kind],
            readText: (path) =>
                this.loader && path ? this.loader.read(this.url(path)).catch(() => null) : Promise.resolve(null),
            send: (name, values) => this.send(name, values),
            reportsPages,
            text: (name) => this.languages?.texts[name] ?? ENGLISH[name] ?? name,
            languageChoices: () => this.languages.choices(this.languageCodes()),
            chooseLanguage: (code) => this.setLanguage(code),
        });
    }

    url(path) {
        return resolveBookPath(this.bookUrl, path);
    }

    async load() {
        const loader = new BookLoader(this.bookUrl, { twins: this.twins });
        this.loader = loader;
        const languageLoader = new BookLoader(this.bookUrl, { twins: this.twins });
        // book.xml asked for first: nothing is read before it
        const reading = loader.parsed(this.url('book.xml'), 'book.xml', parseBook, null);
        this.prefetch(loader, languageLoader);
        // book.xml, then its data and language files (most already on their way)
        let done = 0;
        const step = (value) => {
            done += 1;
            this.preloader.progress(done / 7);
            return value;
        };
        const read = step(await reading);
        const book = read ?? emptyBook();
        this.book = book;
        this.languages = new Languages(this.bookUrl, {
            twins: this.twins,
            url: (p) => this.url(p),
            settings: book.settings,
            loader: languageLoader,
        });
        this.language = startLanguage(
            bookLanguages(book.settings),
            globalThis.navigator?.languages,
            book.settings.ignoresyslang,
        );
        this.view.language = this.language;
        this.view.prepare(book);
        const s = book.settings;
        installGuiSkin(this.url(`${s.guipath.replace(/\/?$/, '/')}skin.css`), (skinned) =>
            this.view.toolbar.showSymbols(skinned),
        );
        const [layout, buttons, toc, about, bookcase] = await Promise.all(
            [
                loader.parsed(this.url(s.layout), 'layout', parseLayout, DEFAULT_LAYOUT),
                loader.parsed(this.url(s.buttoncfg), 'buttoncfg', parseButtons, null),
                loader.parsed(this.url(s.toc), 'toc', parseToc, []),
                loader.parsed(this.url(s.about), 'about', parseAbout, DEFAULT_ABOUT),
                loader.parsed(this.url(s.bookcase), 'bookcase', parseBookcase, []),
                this.languages.load(this.language),
            ].map((reading) => reading.then(step)),
        );
        Object.assign(this, { layout, buttons, toc, about, bookcase, bookmarks: book.bookmarks });
        // A preloader played without a book (its dialog) keeps loading, as the movie alone did.
        if (read === null && this.played && !this.disposed) this.preloader.demonstrate();
        else this.preloader.remove();
        if (!this.disposed) this.view.show();
        this.loaded = true;
        const queued = this.queued;
        this.queued = [];
        queued.forEach((change) => this.apply(change));
        // a host that disposed of the viewer meanwhile is not told of it again
        if (!this.disposed) this.send('de_complete');
        // the search texts, the largest file, are not needed for the first spread: read once it is out
        setTimeout(() => this.searchTextsRead(), 0);
    }

    // Most books keep their data files under the default names and read in the default language: those
    // files are read beside book.xml instead of after it. A book naming others reads them as it always did.
    prefetch(loader, languageLoader) {
        const defaults = emptyBook().settings;
        for (const name of ['layout', 'buttoncfg', 'toc', 'about', 'bookcase'])
            loader.prefetch(this.url(defaults[name]));
        const code = bookLanguages(defaults)[0];
        if (!code) return;
        Languages.prefetch(languageLoader, (path) => this.url(path), code);
    }

    // The reading of the search texts in progress, begun if it was not.
    searchTextsRead() {
        return this.searchReading ?? this.readSearchTexts();
    }

    // Searches and the page text wait for the reading in progress.
    readSearchTexts() {
        const code = this.language ?? bookLanguages(this.book.settings)[0] ?? 'en';
        this.searchReading = this.loader.text(this.url(searchTextsPath(code)), 'search_index').then((text) => {
            this.searchTexts = text === null ? [] : parseSearchTexts(text);
        });
        return this.searchReading;
    }

    // The book's languages: what the host last listed (refreshFlag), else the book's own list.
    languageCodes() {
        const listed = this.props.refreshFlag;
        const codes = typeof listed === 'string' ? listed.split(',') : bookLanguages(this.book.settings);
        return codes.map((c) => c.trim()).filter((c) => /^[A-Za-z]{2,3}(?:[-_][A-Za-z0-9]{2,8})?$/.test(c));
    }

    // The reader chose another language: texts, page pictures and search texts follow.
    async setLanguage(code) {
        if (!this.languageCodes().includes(code)) return;
        this.language = code;
        this.view.language = code;
        await Promise.all([this.readSearchTexts(), this.languages.load(code)]);
        if (this.language === code && !this.disposed) this.view.languageChanged();
    }

    send(name, values = []) {
        if (name === 'de_complete') {
            if (this.completeSent) return;
            this.completeSent = 1;
        }
        this.outbox.send(buildRequest(name, values));
    }

    handleRequest(text) {
        const request = parseRequest(text);
        if (!request || this.disposed) return;
        if (request.name === 'dispose') {
            this.requests.push('dispose');
            this.dispose();
            return;
        }
        if (request.name !== 'as_bookprop') return;
        const change = interpretBookprop(request.args);
        if (!change) return;
        this.requests.push(change.property ?? change.action);
        if (change.property) this.props[change.property] = change.value;
        if (this.loaded) this.apply(change);
        else this.queued.push(change);
    }

    apply(change) {
        if (change.property) this.view.applyProperty(change.property, change.value);
        else this.runAction(change).catch((error) => console.warn(change.action, error));
    }

    async runAction(change) {
        const s = this.book.settings;
        switch (change.action) {
            case 'gotopage':
                this.view.gotoPage(change.page);
                break;
            case 'refreshTOC':
                this.toc = await this.loader.parsed(this.url(s.toc), 'toc', parseToc, []);
                this.view.refreshPanel('toc');
                break;
            case 'about':
                this.about = await this.loader.parsed(this.url(s.about), 'about', parseAbout, DEFAULT_ABOUT);
                break;
            case 'bookcase':
                this.bookcase = await this.loader.parsed(this.url(s.bookcase), 'bookcase', parseBookcase, []);
                break;
            case 'refreshLang':
                await Promise.all([this.readSearchTexts(), this.languages.load(this.language)]);
                this.view.languageChanged();
                break;
            default:
                this.bookmarks = applyBookmarkAction(this.bookmarks, change, this.view.currentPage());
                this.view.refreshPanel('bookmarks');
                break;
        }
    }

    // Values in force: what the host sent last, else what the book's files say.
    setting(name) {
        if (Object.hasOwn(this.props, name)) return this.props[name];
        switch (name) {
            case 'background':
                return parseBackground(this.layout.background);
            case 'backgroundalpha':
                return this.layout.backgroundalpha;
            case 'backgroundfilltype':
                return this.layout.backgroundfilltype;
            case 'booktitle':
                return this.book.settings.title;
            case 'title':
                return this.layout.title;
            case 'logo':
                return this.layout.brand;
            case 'layoutparts':
                return this.layout.parts ?? null;
            case 'refreshbuttonxml':
                return this.buttons;
            case 'hardcover':
            case 'hardpage':
                return false;
            case 'refreshpagebg':
                return null;
            default:
                return this.book.settings[name];
        }
    }

    async search(query) {
        await this.searchTextsRead();
        return searchPages(this.searchTexts ?? [], query);
    }

    dispose() {
        this.disposed = true;
        this.preloader.remove();
        this.view.dispose();
        document.querySelectorAll('audio, video').forEach((media) => media.pause());
    }

    snapshot() {
        const book = this.book ?? emptyBook();
        return JSON.parse(
            JSON.stringify({
                loaded: this.loaded,
                twins: this.twins,
                completeSent: this.completeSent,
                disposed: this.disposed,
                missing: this.loader?.missing ?? [],
                book: { title: book.settings.title, pageCount: book.pages.length, rtl: !book.settings.ltr },
                props: this.props,
                requests: this.requests,
                bookmarks: this.bookmarks ?? [],
                toc: this.toc ?? [],
                bookcase: this.bookcase ?? [],
                about: this.about ?? null,
                searchRead: this.searchTexts !== undefined,
                searchPages: this.searchTexts?.length ?? 0,
                language: this.language ?? null,
                languages: this.book ? this.languageCodes() : [],
                ...this.view.snapshot(),
            }),
        );
    }
}
