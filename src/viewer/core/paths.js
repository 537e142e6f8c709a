// Book paths -> addresses the viewer may load. Only the book folder (and, for a book on disk,
// other local files the book names by absolute path while it is being edited) are reachable.

function isAbsolutePath(path) {
    return path.startsWith('/') || /^[a-zA-Z]:[\\/]/.test(path);
}

// The book's address read once: every picture and file of a book is resolved against the same one. Never
// handed out, so never changed.
let lastBase = { text: null, url: null };
function baseUrl(bookUrl) {
    if (lastBase.text !== bookUrl) {
        let url = null;
        try {
            url = new URL(bookUrl);
        } catch {
            // not an address: nothing resolves against it
        }
        lastBase = { text: bookUrl, url };
    }
    return lastBase.url;
}

// bookUrl ends with "/". Returns null for anything that would leave the allowed places.
export function resolveBookPath(bookUrl, path) {
    const text = String(path ?? '')
        .trim()
        .replace(/\\/g, '/');
    if (!text) return null;
    const base = baseUrl(bookUrl);
    if (!base) return null;
    if (isAbsolutePath(text)) {
        if (base.protocol !== 'file:') return null;
        const url = new URL(
            'file://' + (text.startsWith('/') ? '' : '/') + text.split('/').map(encodeURIComponent).join('/'),
        );
        return url.href;
    }
    if (/^[a-z][a-z0-9+.-]*:/i.test(text)) return null; // other schemes and outside addresses are not loaded
    let url;
    try {
        url = new URL(
            text
                .split('/')
                .map((part) => (part === '..' || part === '.' ? part : encodeURIComponent(part)))
                .join('/'),
            base,
        );
    } catch {
        return null;
    }
    if (url.origin !== base.origin || !url.pathname.startsWith(base.pathname)) return null;
    return url.href;
}

// The small picture written beside a page picture kept in a "high" folder: ".../high/page0003.png" ->
// ".../low/page0003.jpg"; null when the picture is kept elsewhere.
export function smallPicturePath(path) {
    const m = /^(.*\/)high\/([^/]+?)(\.[^./]*)?$/i.exec(String(path ?? '').replace(/\\/g, '/'));
    return m ? `${m[1]}low/${m[2]}.jpg` : null;
}
