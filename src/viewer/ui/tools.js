// The toolbar's reader tools: the pages' text, a pen over the spread, printing, download, sharing, the
// bookcase and leaving the host program.
import { pagesToPrint, openableAddress, shareAddress, shareLinks, linkTarget } from '../core/printing.js';

function el(tag, className, text) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text !== undefined) element.textContent = text;
    return element;
}

function button(text, onClick, className) {
    const b = el('button', className, text);
    b.type = 'button';
    b.addEventListener('click', onClick);
    return b;
}

// A host program (the main window's preview or a stand-alone player) takes the viewer's requests.
export const inHost = () =>
    typeof globalThis.pagewingHostSink === 'function' || Boolean(globalThis.qt?.webChannelTransport);

// The toolbar commands these tools and the sliders answer, on the given BookView.
export function toolCommands(view) {
    return {
        textSelect: async () => view.tools.pageText((await view.content('text')) ?? []),
        draw: () => view.toolbar.setActive('btn_draw', view.tools.draw()),
        print: () => view.tools.print(),
        download: () => view.tools.download(),
        share: () => view.tools.share(),
        bookcase: () => view.tools.bookcase(view.content('bookcase') ?? []),
        exit: () => view.send('de_quit'),
        slider: (value) => view.gotoPage(value - 1),
        zoomslider: (index) => view.setZoom(view.steps()[index] ?? 1),
    };
}

export class Tools {
    // view: the BookView (its book, navigation, settings, url(), panels and send()).
    constructor(view) {
        this.view = view;
        this.window = null;
        this.canvas = null;
    }

    // A small window over the book; Escape or × closes it.
    openWindow(kind, title, body) {
        this.closeWindow();
        const overlay = el('div', 'tool-overlay');
        overlay.dataset.kind = kind;
        const win = el('div', 'tool-window');
        win.setAttribute('role', 'dialog');
        win.setAttribute('aria-label', title);
        win.append(
            button('×', () => this.closeWindow(), 'close'),
            el('h2', null, title),
            body,
        );
        overlay.append(win);
        overlay.addEventListener('keydown', (event) => {
            event.stopPropagation();
            if (event.key === 'Escape') this.closeWindow();
        });
        document.body.append(overlay);
        this.window = overlay;
        win.tabIndex = -1; // so that Escape reaches it when nothing inside takes the focus
        (win.querySelector('input, button:not(.close)') ?? win).focus();
        return overlay;
    }

    closeWindow() {
        this.window?.remove();
        this.window = null;
    }

    // The pen: a drawing layer over the stage while the button is on; the drawing goes when it is off.
    draw() {
        if (this.canvas) {
            this.canvas.remove();
            this.canvas = null;
            return false;
        }
        const stage = this.view.elements.stage.getBoundingClientRect();
        const canvas = el('canvas', 'drawing');
        Object.assign(canvas, { width: Math.round(stage.width), height: Math.round(stage.height) });
        Object.assign(canvas.style, { left: `${stage.left}px`, top: `${stage.top}px` });
        const pen = canvas.getContext('2d');
        Object.assign(pen, { strokeStyle: '#e02020', lineWidth: 3, lineCap: 'round', lineJoin: 'round' });
        let drawing = false;
        canvas.addEventListener('pointerdown', (event) => {
            drawing = true;
            canvas.setPointerCapture?.(event.pointerId);
            pen.beginPath();
            pen.moveTo(event.offsetX, event.offsetY);
        });
        canvas.addEventListener('pointermove', (event) => {
            if (!drawing) return;
            pen.lineTo(event.offsetX, event.offsetY);
            pen.stroke();
        });
        const stop = () => {
            drawing = false;
        };
        canvas.addEventListener('pointerup', stop);
        canvas.addEventListener('pointercancel', stop);
        document.body.append(canvas);
        this.canvas = canvas;
        return true;
    }

    // Print: the pages on view, all of them or a range, one page picture per sheet, then the browser's dialog.
    print() {
        const { nav } = this.view;
        const t = this.view.text;
        const form = el('form', 'print-form');
        const choices = [
            ['view', t('LNG_PRINT_VIEW')],
            ['all', t('LNG_PRINT_ALL')],
            ['range', t('LNG_PRINT_RANGE')],
        ];
        for (const [value, text] of choices) {
            const label = el('label');
            const radio = el('input');
            Object.assign(radio, { type: 'radio', name: 'pages', value, checked: value === 'view' });
            label.append(radio, ` ${text}`);
            if (value === 'range') {
                const range = el('input', 'print-range');
                Object.assign(range, { type: 'text', name: 'range', placeholder: '1-3, 5' });
                range.addEventListener('focus', () => {
                    radio.checked = true;
                });
                label.append(' ', range);
            }
            form.append(label);
        }
        const go = el('button', 'print-go', t('LNG_PRINT'));
        go.type = 'submit';
        form.append(go);
        form.addEventListener('submit', (event) => {
            event.preventDefault();
            const data = new FormData(form);
            const pages = pagesToPrint(data.get('pages'), {
                onView: nav.onView,
                pageCount: nav.pageCount,
                range: data.get('range'),
            });
            this.closeWindow();
            this.printSheets(pages);
        });
        this.openWindow('print', t('LNG_PRINT'), form);
    }

    async printSheets(pages) {
        document.getElementById('print-sheets')?.remove();
        const sheets = el('div');
        sheets.id = 'print-sheets';
        const waits = [];
        for (const page of pages) {
            const url = this.view.url(this.view.book.pages[page]?.picture);
            const sheet = el('div', 'print-sheet');
            sheet.dataset.page = String(page);
            if (url) {
                const img = el('img');
                img.alt = `Page ${page + 1}`;
                waits.push(
                    new Promise((resolve) => {
                        img.onload = resolve;
                        img.onerror = resolve; // a missing picture leaves its sheet empty
                    }),
                );
                img.src = url;
                sheet.append(img);
            }
            sheets.append(sheet);
        }
        document.body.append(sheets);
        await Promise.all(waits);
        this.lastPrint = pages;
        window.addEventListener('afterprint', () => sheets.remove(), { once: true });
        window.print();
    }

    // The book's download address, in a new window.
    download() {
        const address = openableAddress(this.view.setting('download'), (path) => this.view.url(path));
        if (address) window.open(address, '_blank', 'noopener');
        return address;
    }

    share() {
        if (!/^https?:$/.test(location.protocol)) return; // no address another reader could open
        const address = shareAddress(location.href, this.view.nav.page);
        const body = el('div', 'share-box');
        const field = el('input', 'share-address');
        Object.assign(field, { type: 'text', readOnly: true, value: address });
        field.addEventListener('focus', () => field.select());
        const copied = el('span', 'share-copied');
        const t = this.view.text;
        const copy = button(t('LNG_SHARE_COPY'), async () => {
            try {
                await navigator.clipboard.writeText(address);
                copied.textContent = t('LNG_SHARE_COPIED');
            } catch {
                field.select();
                copied.textContent = 'Press Ctrl+C to copy';
            }
        });
        const links = el('div', 'share-links');
        for (const [name, href] of shareLinks(address, this.view.setting('booktitle'))) {
            const a = el('a', null, name);
            Object.assign(a, { href, target: '_blank', rel: 'noopener noreferrer' });
            links.append(a);
        }
        body.append(field, copy, copied, links);
        this.openWindow('share', t('LNG_SHARE'), body);
    }

    // The bookcase: the other books the author lists, by picture and title.
    bookcase(items) {
        const shelf = el('div', 'bookcase-shelf');
        for (const item of items) {
            // other books lie beside this one: their paths may leave its folder
            const address = openableAddress(item.url, (path) => new URL(path, this.view.url('book.xml')).href);
            const book = el('a', 'bookcase-item');
            if (address) Object.assign(book, { href: address, target: linkTarget(item.target), rel: 'noopener' });
            const picture = item.thumbnail ? this.view.url(item.thumbnail) : null;
            if (picture) {
                const img = el('img');
                Object.assign(img, { src: picture, alt: '' });
                img.onerror = () => img.remove();
                book.append(img);
            }
            book.append(el('span', null, item.title || item.url));
            shelf.append(book);
        }
        if (!items.length) shelf.append(el('p', null, this.view.text('LNG_NO_BOOKS')));
        this.openWindow('bookcase', this.view.text('LNG_BOOKCASE'), shelf);
    }

    // The pages' text on view, to read and select.
    pageText(texts) {
        const box = el('div', 'page-text');
        for (const page of this.view.nav.onView) {
            const part = el('section');
            part.append(
                el('h3', null, `${this.view.text('LNG_TEXT_PAGE')} ${page + 1}`),
                el('p', null, texts[page] ?? ''),
            );
            box.append(part);
        }
        this.openWindow('text', this.view.text('LNG_TEXT_SELECT'), box);
    }

    dispose() {
        this.closeWindow();
        this.canvas?.remove();
        this.canvas = null;
        document.getElementById('print-sheets')?.remove();
    }
}
