// The side panel (thumbnails, contents, bookmarks, search) and the About window.
import { cssColor } from '../core/layout.js';

function el(tag, className, text) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    if (text !== undefined) element.textContent = text;
    return element;
}

function showThumbnail(button) {
    const img = el('img');
    img.alt = '';
    img.onerror = () => {
        if (button.dataset.fallback && img.src !== button.dataset.fallback) img.src = button.dataset.fallback;
        else img.remove();
    };
    img.src = button.dataset.url;
    button.prepend(img);
}

// Below 600 px a panel lies over the page instead of beside it (the media rule of viewer.css).
const narrowWindow = () => globalThis.matchMedia?.('(max-width: 599px)').matches ?? false;

export class Panels {
    // onChange(): a panel opened or closed.
    // text(name): an interface text in the reader's language.
    constructor({ panel, about }, { gotoPage, runSearch, onChange = () => {}, text = (name) => name }) {
        Object.assign(this, { panel, aboutElement: about, gotoPage, runSearch, onChange, text });
        this.kind = null;
        panel.hidden = true;
        about.hidden = true;
        panel.addEventListener('keydown', (event) => {
            if (event.key === 'Escape') this.close();
        });
        // Over the page, a tap on the page closes it (the toolbar's buttons keep toggling it).
        document.addEventListener(
            'pointerdown',
            (event) => {
                if (this.kind && narrowWindow() && event.target?.closest?.('#stage')) this.close();
            },
            true,
        );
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
            this.text(
                { thumbnails: 'LNG_THUMBNAILS', toc: 'LNG_CONTENTS', bookmarks: 'LNG_BOOKMARKS', search: 'LNG_SEARCH' }[
                    kind
                ],
            ),
        );
        this.data = data;
        const close = el('button', 'close', '×');
        close.type = 'button';
        close.addEventListener('click', () => this.close());
        this.observer?.disconnect();
        this.panel.replaceChildren(close, heading, this[kind](data));
        this.onChange();
    }

    // Rebuilds the open panel when its data changed (contents reloaded, bookmarks edited).
    refresh(kind, data) {
        if (this.kind === kind) {
            this.kind = null;
            this.toggle(kind, data);
        }
    }

    // The open panel again, in the reader's new language.
    relabel() {
        if (this.kind) this.refresh(this.kind, this.data);
    }

    close() {
        const wasOpen = this.kind !== null;
        this.kind = null;
        this.observer?.disconnect();
        this.panel.hidden = true;
        this.panel.replaceChildren();
        if (wasOpen) this.onChange();
    }

    // Marks the contents entry the reader is in (the last one starting at or before the page) and the
    // thumbnail of the page.
    markCurrent(page) {
        if (!this.kind) return;
        let entry = null;
        for (const item of this.panel.querySelectorAll('.toc-entry')) {
            item.removeAttribute('aria-current');
            const at = Number(item.dataset.page);
            if (at <= page && (!entry || at >= Number(entry.dataset.page))) entry = item;
        }
        for (const item of this.panel.querySelectorAll('.thumb')) {
            item.removeAttribute('aria-current');
            if (Number(item.dataset.page) === page) entry = item;
        }
        entry?.setAttribute('aria-current', 'page');
    }

    entry(text, page, className) {
        const button = el('button', className, text);
        button.type = 'button';
        button.dataset.page = String(page);
        button.addEventListener('click', () => {
            // Over the page, the panel goes first: the page the reader asked for lies under it, and the book
            // is laid out again for the whole window before it turns.
            if (narrowWindow()) this.close();
            this.gotoPage(page);
        });
        return button;
    }

    // data: [{ page, url, fallback }]: the small picture, else the page picture. Pictures are asked for only
    // as the panel scrolls them into view (the browser's own lazy loading reaches far beyond a panel).
    thumbnails(items) {
        const grid = el('div', 'thumbs');
        this.observer = new IntersectionObserver(
            (seen) => {
                for (const { isIntersecting, target } of seen) {
                    if (!isIntersecting) continue;
                    this.observer.unobserve(target);
                    showThumbnail(target);
                }
            },
            { root: this.panel, rootMargin: '100px 0px' },
        );
        for (const { page, url, fallback } of items) {
            const button = this.entry('', page, 'thumb');
            if (url) Object.assign(button.dataset, { url, fallback: fallback ?? '' });
            button.append(el('span', 'thumb-number', String(page + 1)));
            grid.append(button);
            if (url) this.observer.observe(button);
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
            const button = this.entry(entry.title, entry.page - 1, 'toc-entry');
            button.append(el('span', 'toc-page', String(entry.page)));
            item.append(button);
            if (entry.children.length) item.append(this.toc(entry.children));
        });
    }

    bookmarks(list) {
        return this.listOf('bookmark-list', list, (item, mark) => {
            const fallback = `${this.text('LNG_BOOKMARK_PAGE')} ${mark.page}`;
            const button = this.entry(mark.title || fallback, mark.page - 1, 'bookmark-entry');
            button.style.borderLeftColor = cssColor(mark.color);
            item.append(button);
        });
    }

    search({ direction }) {
        const box = el('div', 'search-box');
        const input = el('input', 'search-input');
        input.type = 'search';
        input.dir = direction;
        input.setAttribute('aria-label', this.text('LNG_SEARCH'));
        let results = el('ul', 'search-results');
        let asked = 0;
        input.addEventListener('keydown', async (event) => {
            event.stopPropagation();
            if (event.key === 'Escape') this.close();
            if (event.key !== 'Enter') return;
            // the search texts may still be read: the last search asked for is the one listed
            const ask = ++asked;
            const found = await this.runSearch(input.value);
            if (ask !== asked) return;
            const fresh = this.listOf('search-results', found, (item, { page, excerpt }) => {
                const button = this.entry(`${page + 1}: ${excerpt}`, page, 'search-result');
                button.dir = direction;
                item.append(button);
            });
            if (!found.length) fresh.append(el('li', 'no-result', this.text('LNG_NO_RESULTS')));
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
