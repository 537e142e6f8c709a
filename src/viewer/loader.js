// Reading the book's files. A missing or unreadable file gives null and is noted, never an error.
async function readRemote(url) {
    const response = await fetch(url, { cache: 'no-store' });
    if (!response.ok) throw new Error(`status ${response.status}`);
    return response.text();
}

// fetch() does not read file: addresses; XMLHttpRequest does where the web view allows local file access.
function readLocal(url) {
    return new Promise((resolve, reject) => {
        const request = new XMLHttpRequest();
        request.open('GET', url);
        request.overrideMimeType('text/plain; charset=utf-8');
        request.onload = () =>
            request.status === 0 || request.status === 200
                ? resolve(request.responseText)
                : reject(new Error(String(request.status)));
        request.onerror = () => reject(new Error('unreadable'));
        request.send();
    });
}

export class BookLoader {
    constructor(bookUrl) {
        this.bookUrl = bookUrl;
        this.missing = [];
    }

    async text(url, label) {
        if (!url) {
            this.missing.push(label);
            return null;
        }
        try {
            return url.startsWith('file:') ? await readLocal(url) : await readRemote(url);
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
