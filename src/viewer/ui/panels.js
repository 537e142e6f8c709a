// The side panel (thumbnails, contents, bookmarks, search) and the About window.
import { cssColor } from '../core/layout.js';

function el(tag, className, text) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text !== undefined) element.textContent = text;
    return element;
}

export class Panels {
    constructor({ panel, about }, { gotoPage, runSearch }) {
        Object.assign(this, { panel, aboutElement: about, gotoPage, runSearch });
        this.kind = null;
        panel.hidden = true;
        about.hidden = true;
    }

    toggle(kind, data) {
        if (this.kind === kind) {
            this.close();
            return;
        }
        this.kind = kind;
        this.panel.hidden = false;
        this.panel.dataset.kind = kind;
        const heading = el(
            'h2',
            null,
            { thumbnails: 'Thumbnails', toc: 'Contents', bookmarks: 'Bookmarks', search: 'Search' }[kind],
        );
        const close = el('button', 'close', '×');
        close.type = 'button';
        close.addEventListener('click', () => this.close());
        this.panel.replaceChildren(close, heading, this[kind](data));
    }

    // Rebuilds the open panel when its data changed (contents reloaded, bookmarks edited).
    refresh(kind, data) {
        if (this.kind === kind) {
            this.kind = null;
            this.toggle(kind, data);
        }
    }

    close() {
        this.kind = null;
        this.panel.hidden = true;
        this.panel.replaceChildren();
    }

    entry(text, page, className) {
        const button = el('button', className, text);
        button.type = 'button';
        button.dataset.page = String(page);
        button.addEventListener('click', () => this.gotoPage(page));
        return button;
    }

    // data: [{ page, url }]; pictures load only when scrolled into view.
    thumbnails(items) {
        const grid = el('div', 'thumbs');
        for (const { page, url } of items) {
            const button = this.entry('', page, 'thumb');
            if (url) {
                const img = el('img');
                img.loading = 'lazy';
                img.alt = '';
                img.src = url;
                img.onerror = () => img.remove();
                button.append(img);
            }
            button.append(el('span', 'thumb-number', String(page + 1)));
            grid.append(button);
        }
        return grid;
    }

    // A list whose items fill() puts together.
    listOf(className, items, fill) {
        const list = el('ul', className);
        for (const value of items) {
            const item = el('li');
            fill(item, value);
            list.append(item);
        }
        return list;
    }

    toc(entries) {
        return this.listOf('toc', entries, (item, entry) => {
            item.append(this.entry(entry.title, entry.page - 1, 'toc-entry'));
            if (entry.children.length) item.append(this.toc(entry.children));
        });
    }

    bookmarks(list) {
        return this.listOf('bookmark-list', list, (item, mark) => {
            const button = this.entry(mark.title || `Page ${mark.page}`, mark.page - 1, 'bookmark-entry');
            button.style.borderLeftColor = cssColor(mark.color);
            item.append(button);
        });
    }

    search({ direction }) {
        const box = el('div', 'search-box');
        const input = el('input', 'search-input');
        input.type = 'search';
        input.dir = direction;
        input.setAttribute('aria-label', 'Search');
        let results = el('ul', 'search-results');
        input.addEventListener('keydown', (event) => {
            event.stopPropagation();
            if (event.key !== 'Enter') return;
            const found = this.runSearch(input.value);
            const fresh = this.listOf('search-results', found, (item, { page, excerpt }) => {
                const button = this.entry(`${page + 1}: ${excerpt}`, page, 'search-result');
                button.dir = direction;
                item.append(button);
            });
            if (!found.length) fresh.append(el('li', 'no-result', 'No results'));
            results.replaceWith(fresh);
            results = fresh;
        });
        box.append(input, results);
        setTimeout(() => input.focus(), 0);
        return box;
    }

    // The About window shows its contents as plain text (they may hold markup meant for another viewer).
    showAbout(about) {
        const box = this.aboutElement;
        box.replaceChildren();
        const win = el('div', 'about-window');
        win.style.width = `${Math.max(200, about.width)}px`;
        win.style.minHeight = `${Math.max(120, about.height)}px`;
        const close = el('button', 'close', '×');
        close.type = 'button';
        close.addEventListener('click', () => {
            box.hidden = true;
        });
        const body = el('div', 'about-body');
        const scratch = new DOMParser().parseFromString(about.contents, 'text/html');
        body.textContent = scratch.body.textContent ?? '';
        win.append(close, el('h2', null, about.title), body);
        box.append(win);
        box.hidden = false;
    }
}
