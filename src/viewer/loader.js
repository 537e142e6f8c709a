// Reading the book's files. A missing or unreadable file gives null and is noted, never an error.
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
            const response = await fetch(url, { cache: 'no-store' });
            if (!response.ok && response.status !== 0)
                throw new Error(`status ${response.status}`);
            return await response.text();
        } catch {
            this.missing.push(label);
            return null;
        }
    }

    // Reads and parses; a file that does not parse counts as missing.
    async parsed(url, label, parser, fallback) {
        const text = await this.text(url, label);
        if (text === null)
            return fallback;
        try {
            return parser(text);
        } catch {
            this.missing.push(label);
            return fallback;
        }
    }
}
