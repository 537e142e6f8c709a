// Which pages the reader prints and where a toolbar command may send the browser; DOM-free.
import { safeLink } from './actions.js';
import { plainAddress } from './sanitize.js';

// "3-5, 8" -> page indexes [2, 3, 4, 7] (1-based in the text, clamped to the book, each once, in order);
// null when the text names no page or holds something else.
export function parsePageRange(text, pageCount) {
    const parts = String(text ?? '')
        .split(/[,;]/)
        .map((p) => p.trim())
        .filter(Boolean);
    if (!parts.length || !pageCount) return null;
    const pages = new Set();
    for (const part of parts) {
        const m = /^(\d+)\s*(?:-\s*(\d+))?$/.exec(part);
        if (!m) return null;
        const clamp = (n) => Math.min(pageCount, Math.max(1, Number(n)));
        let [from, to] = [clamp(m[1]), clamp(m[2] ?? m[1])];
        if (from > to) [from, to] = [to, from];
        for (let p = from; p <= to; p++) pages.add(p - 1);
    }
    return [...pages].sort((a, b) => a - b);
}

// choice: 'view' (the pages on view), 'all' or 'range' (with its text); at most `limit` pages.
export function pagesToPrint(choice, { onView, pageCount, range, limit = 500 }) {
    let pages;
    if (choice === 'all') pages = Array.from({ length: pageCount }, (_, i) => i);
    else if (choice === 'range') pages = parsePageRange(range, pageCount) ?? [];
    else pages = [...onView].sort((a, b) => a - b);
    return pages.slice(0, limit);
}

// An address a button or the bookcase may open, cleaned as the pages' links are (so "java&#9;script:" is
// "javascript:"): web and mail addresses as the pages take them; others as paths (resolve(path), or null when
// it cannot), which may climb to the books beside this one but not start at a root ("/", "\\", "//host");
// anything else (javascript:, data:, ...) is refused.
export function openableAddress(address, resolve) {
    const text = plainAddress(address);
    if (/^[a-z][a-z0-9+.-]*:/i.test(text)) return safeLink(text);
    if (!text || /^[\\/]/.test(text)) return null;
    try {
        return resolve(text);
    } catch {
        return null;
    }
}

// The window a bookcase link opens in. The program stores the text its combo box shows ("New Tab",
// "Current Tab"); older books and hand-written lists may hold an HTML target. Anything else would be taken
// as a window name, so it opens a new tab.
export function linkTarget(target) {
    const text = String(target ?? '').trim();
    if (/^current tab$/i.test(text)) return '_self';
    if (/^(_self|_parent|_top|_blank)$/i.test(text)) return text.toLowerCase();
    return '_blank';
}

// The address that opens this book at a page: the current address with "#page=N" (1-based).
export function shareAddress(href, page) {
    const base = String(href).replace(/#.*$/, '');
    return `${base}#page=${page + 1}`;
}

// Links that hand the address to a mail program or a sharing service; only followed on a click.
export function shareLinks(address, title) {
    const a = encodeURIComponent(address);
    const t = encodeURIComponent(title || address);
    return [
        ['Mail', `mailto:?subject=${t}&body=${a}`],
        ['Facebook', `https://www.facebook.com/sharer/sharer.php?u=${a}`],
        ['X', `https://twitter.com/intent/tweet?url=${a}&text=${t}`],
        ['LinkedIn', `https://www.linkedin.com/sharing/share-offsite/?url=${a}`],
    ];
}
