// The reader's language: its interface texts, its flag and name for the language menu. The book's
// languages come from its `lang` list (or the host's refreshFlag); files that are missing leave English.
import { BookLoader } from './loader.js';
import { LANGUAGE_FILES, parseLanguageFile, languageTexts, ENGLISH } from './core/langtexts.js';

const DEFAULT_FOLDER = 'files/langs/';

export class Languages {
    // url(path) -> address in the book; settings: the book's settings (langpath, flagpath).
    // loader: one already reading the likely language's files (see prefetch).
    constructor(bookUrl, { twins, url, settings, loader = null }) {
        // a separate loader: a book without translations is not missing anything
        this.loader = loader ?? new BookLoader(bookUrl, { twins });
        Object.assign(this, { url, settings });
        this.texts = { ...ENGLISH };
        this.names = new Map();
    }

    // Before book.xml is read: the files of a language in the default folder, read on loader.
    static prefetch(loader, url, code) {
        for (const file of LANGUAGE_FILES) loader.prefetch(url(`${DEFAULT_FOLDER}${code}/${file}`));
    }

    folder(code) {
        const base = this.settings.langpath || DEFAULT_FOLDER;
        return `${base.endsWith('/') ? base : `${base}/`}${code}/`;
    }

    async readFile(code, file) {
        const text = await this.loader.text(this.url(this.folder(code) + file), `langs/${code}/${file}`);
        return text === null ? {} : parseLanguageFile(text);
    }

    // Reads the language's files; resolves to its texts (also kept as this.texts).
    async load(code) {
        const files = await Promise.all(LANGUAGE_FILES.map((file) => this.readFile(code, file)));
        this.texts = languageTexts(files);
        this.names.set(code, this.texts.LNG_LANGUAGE_NAME);
        return this.texts;
    }

    // [{ code, name, flag }] for the language menu; each name in its own language.
    async choices(codes) {
        const flags = this.settings.flagpath || 'files/flags/';
        return Promise.all(
            codes.map(async (code) => {
                if (!this.names.has(code)) {
                    const own = await this.readFile(code, 'megazine.xml');
                    this.names.set(code, own.LNG_LANGUAGE_NAME || code);
                }
                const flag = this.url(`${flags.endsWith('/') ? flags : `${flags}/`}${code}.png`);
                return { code, name: this.names.get(code), flag };
            }),
        );
    }
}
