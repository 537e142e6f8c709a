// The mobile reader's other menu sheets and tools: the page's text, help, share, notes, settings, print and
// close. Nothing outside the book is asked for until the reader follows a link.
import { shareAddress, shareLinks } from '../core/printing.js';
import { element, openSheet } from './panels.js';

// texts: one per page (search.xml); view: the pages on view.
export function showText(root, { texts, view }) {
    const { body } = openSheet(root, 'txt', 'Text of the page');
    for (const page of view) {
        element('h3', '', body, `Page ${page + 1}`);
        const text = texts[page]?.trim();
        element('p', text ? 'sheet-text' : 'sheet-message', body, text || 'This page has no text.');
    }
    return body;
}

const HELP = [
    ['Turn a page', 'Swipe sideways, or tap near the left or right edge.'],
    ['Zoom', 'Pinch with two fingers, or tap twice; drag to move a zoomed page.'],
    ['Spread', 'Turn the phone sideways to see two pages at once.'],
    ['Menu', 'The ☰ button opens the contents, pages and other tools.'],
];

export function showHelp(root) {
    const { body } = openSheet(root, 'help', 'Help');
    const list = element('dl', 'sheet-help', body);
    for (const [term, text] of HELP) {
        element('dt', '', list, term);
        element('dd', '', list, text);
    }
    return body;
}

async function copyText(input) {
    try {
        await navigator.clipboard.writeText(input.value);
        return true;
    } catch {
        input.select();
        return document.execCommand?.('copy') ?? false;
    }
}

// The address that opens the book at the first page on view; links to mail and services, opened only when
// the reader follows one.
export function showShare(root, { href, page, title }) {
    const { body } = openSheet(root, 'sns', 'Share');
    const address = shareAddress(href, page);
    const input = element('input', 'sheet-address', body);
    input.readOnly = true;
    input.value = address;
    input.setAttribute('aria-label', 'Address of this page');
    const copy = element('button', 'sheet-button', body, 'Copy');
    copy.type = 'button';
    const told = element('p', 'sheet-message', body);
    copy.addEventListener('click', async () => {
        told.textContent = (await copyText(input)) ? 'Copied.' : 'Select the address and copy it.';
    });
    const links = element('div', 'sheet-links', body);
    for (const [name, url] of shareLinks(address, title)) {
        const a = element('a', 'sheet-button', links, name);
        a.href = url;
        a.target = '_blank';
        a.rel = 'noopener noreferrer';
    }
    return body;
}

// The reader's own notes, one per page, kept in this browser under `key`.
export function showNotes(root, { key, page, storage = window.localStorage }) {
    const { body } = openSheet(root, 'notes', `Notes on page ${page + 1}`);
    let notes = {};
    try {
        notes = JSON.parse(storage.getItem(key) ?? '{}') ?? {};
    } catch {
        notes = {};
    }
    const area = element('textarea', 'sheet-notes', body);
    area.value = typeof notes[page] === 'string' ? notes[page] : '';
    area.setAttribute('aria-label', `Notes on page ${page + 1}`);
    const told = element('p', 'sheet-message', body);
    area.addEventListener('input', () => {
        if (area.value) notes[page] = area.value;
        else delete notes[page];
        try {
            storage.setItem(key, JSON.stringify(notes));
            told.textContent = '';
        } catch {
            told.textContent = 'This browser keeps no notes.';
        }
    });
    return body;
}

// settings: { sound, autoFlipSeconds }; changed(name, value) takes each change at once.
export function showSettings(root, { settings, changed }) {
    const { body } = openSheet(root, 'setting', 'Settings');
    const soundLabel = element('label', 'sheet-setting', body, 'Sound');
    const sound = element('input', '', soundLabel);
    sound.type = 'checkbox';
    sound.checked = settings.sound;
    sound.addEventListener('change', () => changed('sound', sound.checked));
    const flipLabel = element('label', 'sheet-setting', body, 'Seconds per page when pages turn by themselves');
    const seconds = element('input', '', flipLabel);
    seconds.type = 'number';
    seconds.min = '1';
    seconds.max = '60';
    seconds.value = String(settings.autoFlipSeconds);
    seconds.addEventListener('change', () => {
        const value = Math.min(60, Math.max(1, Math.round(Number(seconds.value)) || settings.autoFlipSeconds));
        seconds.value = String(value);
        changed('autoFlipSeconds', value);
    });
    return body;
}

// Prints the pictures of the pages on view, one sheet of paper each, with the browser's print dialog.
export async function printPages(root, pictures, print = () => window.print()) {
    root.querySelectorAll('.print-sheet').forEach((s) => s.remove());
    const sheet = element('div', 'print-sheet', root);
    const images = pictures.filter(Boolean).map((url) => {
        const img = element('img', '', sheet);
        img.alt = '';
        img.src = url;
        return img;
    });
    await Promise.all(images.map((img) => img.decode().catch(() => {})));
    print();
    return sheet;
}

// A page a script did not open cannot close itself: then the reader is told how to leave.
export function closeBook(root) {
    window.close();
    setTimeout(() => {
        if (!window.closed)
            openSheet(root, 'close', 'Close').body.append(
                element('p', 'sheet-message', null, 'Close this tab to leave the book.'),
            );
    }, 200);
}
