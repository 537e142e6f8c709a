// Reading the book's files. A missing or unreadable file gives null and is noted, never an error.
async function readRemote(url) {
    const response = await fetch(url, { cache: 'no-store' });
    if (!response.ok) throw new Error(`status ${response.status}`);
    return response.text();
}

// fetch() does not read file: addresses; XMLHttpRequest does where the web view allows local file access.
// A read that is aborted or never answers counts as unreadable: the book must still finish loading.
export const LOCAL_READ_TIMEOUT_MS = 15000;

function readLocal(url) {
    return new Promise((resolve, reject) => {
        const request = new XMLHttpRequest();
        request.open('GET', url);
        request.overrideMimeType('text/plain; charset=utf-8');
        request.timeout = LOCAL_READ_TIMEOUT_MS;
        request.onload = () =>
            request.status === 0 || request.status === 200
                ? resolve(request.responseText)
                : reject(new Error(String(request.status)));
        request.onerror = () => reject(new Error('unreadable'));
        request.onabort = () => reject(new Error('aborted'));
        request.ontimeout = () => reject(new Error('timed out'));
        request.send();
    });
}

// A published book opened from disk: each data file has a script twin (<file>.js) beside it that hands its
// text to pagewingFile(path in the book, text). Browsers run such scripts where they refuse to read files.
const twinTexts = new Map();
globalThis.pagewingFile = (path, text) => {
    twinTexts.set(String(path), String(text));
};
// A publication's start page runs files/start.js before the viewer, and the program's web view puts the same
// into the page: the files read before the first spread, as [path in the book, text] pairs, so that none of
// them waits for a request of its own. Each is taken once: a later read (the program changed the file) asks
// for the file as it is then.
const startTexts = new Map();
for (const entry of Array.isArray(globalThis.pagewingStartFiles) ? globalThis.pagewingStartFiles : []) {
    if (Array.isArray(entry) && entry.length === 2) startTexts.set(String(entry[0]), String(entry[1]));
}

function takeStartText(url, bookUrl) {
    if (!startTexts.size || !url.startsWith(bookUrl)) return undefined;
    let path;
    try {
        path = decodeURIComponent(url.slice(bookUrl.length));
    } catch {
        return undefined; // not an address of a start file
    }
    const text = startTexts.get(path);
    startTexts.delete(path);
    return text;
}

// Twins name their file by its path in the publication; the mobile viewer's folder lies inside it
// (mobile/data/pages.xml), so a path ending in the one asked for is the same file.
function twinText(path) {
    if (twinTexts.has(path)) return twinTexts.get(path);
    for (const [name, text] of twinTexts) if (name.endsWith(`/${path}`)) return text;
    return undefined;
}

function readTwin(url, bookUrl) {
    if (!url.startsWith(bookUrl)) return Promise.reject(new Error('outside the book'));
    const path = decodeURIComponent(url.slice(bookUrl.length));
    return new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.onload = () => {
            script.remove();
            const text = twinText(path);
            if (text !== undefined) resolve(text);
            else reject(new Error('the twin names another file'));
        };
        script.onerror = () => {
            script.remove();
            reject(new Error('unreadable'));
        };
        script.src = `${url}.js`;
        document.head.append(script);
    });
}

export class BookLoader {
    // twins: read the data files through their script twins.
    constructor(bookUrl, { twins = false } = {}) {
        this.bookUrl = bookUrl;
        this.twins = twins;
        this.missing = [];
        this.early = new Map();
    }

    // Starts reading a file whose name is likely before it is known to be wanted: the first read() of that
    // address takes the answer; one never asked for is dropped unnoted.
    prefetch(url) {
        if (!url || this.early.has(url)) return;
        const reading = this.fetchText(url);
        reading.catch(() => {});
        this.early.set(url, reading);
    }

    read(url) {
        const early = this.early.get(url);
        if (early) {
            this.early.delete(url);
            return early;
        }
        return this.fetchText(url);
    }

    fetchText(url) {
        const started = takeStartText(url, this.bookUrl);
        if (started !== undefined) return Promise.resolve(started);
        if (this.twins) return readTwin(url, this.bookUrl);
        return url.startsWith('file:') ? readLocal(url) : readRemote(url);
    }

    async text(url, label) {
        if (!url) {
            this.missing.push(label);
            return null;
        }
        try {
            return await this.read(url);
        } catch {
            this.missing.push(label);
            return null;
        }
    }

    // Reads and parses; a file that does not parse counts as missing.
    async parsed(url, label, parser, fallback) {
        const text = await this.text(url, label);
        if (text === null) return fallback;
        try {
            return parser(text);
        } catch {
            this.missing.push(label);
            return fallback;
        }
    }
}
