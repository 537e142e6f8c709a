// The reader's screen: one page in portrait, a spread in landscape, a page counter, the menus and the
// records of the mobile folder, and the password asked before any page when the book has one. Swipes, taps
// at the sides and the arrow keys turn; pinch and double tap zoom.
import { mobileViews, viewOfPage, counterText, swipeStep, pictureChoices } from '../core/mobiledata.js';
import { cssColor } from '../core/layout.js';
import { PageZoom } from './zoom.js';
import { placeRecords } from './records.js';
import { buildMenus, hideMenus, showThumbnails, FullScreenMenu } from './menus.js';
import { MobileSounds } from './sounds.js';
import { sheetCommands } from './commands.js';

const COUNTER_HEIGHT = 40;
const TAP_SLOP = 10;

function element(tag, className, parent) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    parent?.append(node);
    return node;
}

export class MobileReader {
    // url: a data file's path -> an address inside the mobile folder, or null; records: the placed records
    // of buttons.xml, videos.xml and texts.xml; sounds: sounds.xml's; book: { texts, marks, contents } of
    // search.xml, bookmarks.xml and contents.xml.
    constructor(root, { info, pages, url, records = [], sounds = { flipping: '', pages: [] }, book }) {
        this.info = info;
        this.book = book ?? { texts: [], marks: [], contents: [] };
        this.pages = pages;
        this.url = url;
        this.records = records;
        this.locked = Boolean(info.password);
        this.firstPage = 0;
        this.root = root;
        root.style.backgroundColor = cssColor(info.bgColor);
        this.stage = element('div', 'stage', root);
        this.counter = element('div', 'counter', root);
        const bar = info.menus.bottom.showBackground ? url(info.menuBackground) : null;
        if (bar) this.counter.style.backgroundImage = `url("${bar}")`;
        this.sounds = new MobileSounds(sounds, url);
        this.zoom = new PageZoom(this.stage, { onChange: () => this.zoomChanged() });
        this.taken = buildMenus(root, info.menus, this.menuCommands());
        this.fullScreenMenu = new FullScreenMenu(() => this.menusFollow());
        this.stage.style.top = `${this.taken.top}px`;
        this.stage.style.bottom = `${COUNTER_HEIGHT + this.taken.bottom}px`;
        root.querySelector('.menu-bottom')?.style.setProperty('bottom', `${COUNTER_HEIGHT}px`);
        if (bar) root.querySelectorAll('.menu').forEach((m) => (m.style.backgroundImage = `url("${bar}")`));
        this.listen(root);
        if (this.locked) this.askPassword(root);
        else this.show();
    }

    get landscape() {
        return window.innerWidth > window.innerHeight;
    }

    askPassword(root) {
        const form = element('form', 'password', root);
        const label = element('label', '', form);
        label.textContent = 'Password';
        const input = element('input', '', label);
        input.type = 'password';
        input.autocomplete = 'off';
        const button = element('button', '', form);
        button.textContent = 'OK';
        const message = element('p', 'password-message', form);
        form.addEventListener('submit', (event) => {
            event.preventDefault();
            if (input.value === this.info.password) {
                this.locked = false;
                form.remove();
                this.show();
            } else {
                message.textContent = 'Wrong password';
                input.value = '';
            }
        });
        input.focus();
    }

    listen(root) {
        let start = null;
        let zooming = false; // a pinch or a pan: no turn and no tap when it ends
        root.addEventListener(
            'touchstart',
            (event) => {
                if (this.locked) return;
                zooming = this.zoom.touchStart(event) || zooming;
                const touch = event.changedTouches[0];
                start = event.touches.length === 1 && !zooming ? { x: touch.clientX, y: touch.clientY } : null;
            },
            { passive: true },
        );
        root.addEventListener(
            'touchmove',
            (event) => {
                if (this.locked || !this.zoom.touchMove(event)) return;
                zooming = true;
                event.preventDefault(); // the page zooms, not the browser's view
            },
            { passive: false },
        );
        root.addEventListener(
            'touchend',
            (event) => {
                if (this.locked || event.target.closest('.menu, .left-menu, .thumb-sheet, .sheet, .record-link, video'))
                    return;
                const pinched = this.zoom.touchEnd(event) && zooming;
                if (event.touches.length === 0) zooming = false;
                const touch = event.changedTouches[0];
                if (pinched || !start) {
                    start = null;
                    if (pinched) event.preventDefault();
                    return;
                }
                const dx = touch.clientX - start.x;
                const dy = touch.clientY - start.y;
                start = null;
                const step = this.zoom.zoomed ? 0 : swipeStep(dx, dy, this.info.rightToLeft);
                if (step) this.turn(step);
                else if (Math.hypot(dx, dy) < TAP_SLOP) this.tap(touch.clientX, touch.clientY);
                else return;
                event.preventDefault(); // no click follows a handled touch
            },
            { passive: false },
        );
        root.addEventListener('click', (event) => {
            if (!this.locked && !event.target.closest('.password, .menu, .left-menu, .thumb-sheet, .sheet'))
                this.tap(event.clientX, event.clientY);
        });
        window.addEventListener('keydown', (event) => {
            if (this.locked) return;
            const side = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
            if (side) this.turn(this.info.rightToLeft ? -side : side);
        });
        window.addEventListener('resize', () => this.show());
        document.addEventListener('fullscreenchange', () =>
            document.fullscreenElement ? this.fullScreenMenu.show() : this.fullScreenMenu.hide(),
        );
        // using the bar keeps it a while longer (its buttons stop their clicks, hence the capture)
        root.addEventListener(
            'click',
            (event) => {
                if (this.fullScreenMenu.shown && event.target.closest('.menu, .left-menu')) this.fullScreenMenu.show();
            },
            true,
        );
    }

    // A tap on the outer thirds turns towards that side (not while zoomed); two in the middle zoom.
    tap(x, y) {
        if (this.recallMenu(y)) return;
        const third = window.innerWidth / 3;
        const side = x < third ? -1 : x > 2 * third ? 1 : 0;
        if (side && !this.zoom.zoomed) this.turn(this.info.rightToLeft ? -side : side);
        else this.zoom.tap(x, y);
    }

    turn(step) {
        const views = mobileViews(this.pages.length, this.landscape);
        const next = viewOfPage(views, this.firstPage) + step;
        if (next < 0 || next >= views.length) return false;
        this.firstPage = views[next][0];
        this.zoom.reset();
        this.show();
        this.sounds.turned(this.view);
        return true;
    }

    gotoPage(index) {
        if (index < 0 || index >= this.pages.length) return;
        this.firstPage = index;
        this.zoom.reset();
        this.show();
        this.sounds.turned(this.view);
    }

    menuCommands() {
        return {
            back: () => this.turn(this.info.rightToLeft ? 1 : -1),
            next: () => this.turn(this.info.rightToLeft ? -1 : 1),
            zoom: () => this.zoom.set(this.zoom.zoomed ? 1 : 2),
            autoflip: () => this.autoFlip(),
            fullscreen: () => document.documentElement.requestFullscreen?.().catch(() => {}),
            sound: () => this.setMuted(!this.sounds.muted),
            highlight: () => this.setHighlight(!this.highlighting),
            thumbs: () =>
                showThumbnails(
                    this.root,
                    this.pages.map((p) => this.url(p.thumb || p.medium || p.source)),
                    (index) => this.gotoPage(index),
                ),
            ...sheetCommands(this, this.book),
        };
    }

    setMuted(muted) {
        this.sounds.setMuted(muted);
        this.root.querySelector('.menu [data-button="sound"]')?.setAttribute('aria-pressed', String(muted));
    }

    get highlighting() {
        return this.root.classList.contains('highlighting');
    }

    // Marks the records of the pages on view, and of every page turned to, until switched off.
    setHighlight(on) {
        this.root.classList.toggle('highlighting', on);
        this.root.querySelector('.menu [data-button="highlight"]')?.setAttribute('aria-pressed', String(on));
    }

    menusFollow() {
        hideMenus(this.root, {
            zoomed: this.zoom.zoomed,
            fullScreen: Boolean(document.fullscreenElement),
            shown: this.fullScreenMenu.shown,
        });
    }

    // In full screen a tap on the strip below the pages calls back the bar that stepped aside; it turns
    // nothing, as the reader aimed at the missing bar.
    recallMenu(y) {
        const bar = this.root.querySelector('.menu[data-full-screen-hides]');
        const strip = window.innerHeight - COUNTER_HEIGHT - this.taken.bottom;
        if (!bar?.hidden || !document.fullscreenElement || y < strip) return false;
        this.fullScreenMenu.show();
        return true;
    }

    // Turns a page every autoFlipSeconds until the end, or until tapped again.
    autoFlip() {
        if (this.flipping) {
            clearInterval(this.flipping);
            this.flipping = null;
            return;
        }
        const seconds = Math.max(1, this.info.autoFlipSeconds || 5);
        this.flipping = setInterval(() => {
            if (!this.turn(this.info.rightToLeft ? -1 : 1)) this.autoFlip();
        }, seconds * 1000);
    }

    // Zoomed pages show their full-size pictures.
    zoomChanged() {
        this.menusFollow();
        for (const img of this.stage.querySelectorAll('.page > img')) {
            const page = this.pages[Number(img.parentElement.dataset.page)];
            const full = this.zoom.zoomed && page?.source ? this.url(page.source) : null;
            if (full && img.src !== full) img.src = full;
        }
    }

    // The page's shape: the book's page size, else the usual portrait page.
    pageBox(count) {
        const { pageWidth, pageHeight } = this.info;
        const aspect = pageWidth > 0 && pageHeight > 0 ? pageWidth / pageHeight : 0.75;
        const width = Math.max(1, window.innerWidth / count);
        const height = Math.max(1, window.innerHeight - COUNTER_HEIGHT - this.taken.top - this.taken.bottom);
        return width / height < aspect ? [width, width / aspect] : [height * aspect, height];
    }

    show() {
        if (this.locked) return;
        const views = mobileViews(this.pages.length, this.landscape);
        const view = views[viewOfPage(views, this.firstPage)] ?? [];
        this.view = view;
        const ordered = this.info.rightToLeft ? [...view].reverse() : view;
        const [width, height] = this.pageBox(Math.max(1, ordered.length));
        this.stage.replaceChildren(...ordered.map((index) => this.pageElement(index, width, height)));
        this.counter.textContent = counterText(view, this.pages.length);
        const after = views[viewOfPage(views, this.firstPage) + 1] ?? [];
        after.forEach((index) => this.preload(index));
    }

    pageElement(index, width, height) {
        const box = element('div', 'page');
        box.dataset.page = String(index);
        box.style.width = `${Math.floor(width)}px`;
        box.style.height = `${Math.floor(height)}px`;
        const choices = pictureChoices(this.pages[index])
            .map((path) => this.url(path))
            .filter(Boolean);
        if (!choices.length) return box;
        const img = element('img', '', box);
        img.alt = `Page ${index + 1}`;
        img.draggable = false;
        let tried = 0;
        img.addEventListener('error', () => {
            if (++tried < choices.length) img.src = choices[tried];
            else img.remove();
        });
        img.src = choices[0];
        placeRecords(
            box,
            this.records,
            index,
            { width: Math.floor(width), height: Math.floor(height) },
            {
                url: this.url,
                gotoPage: (page) => this.gotoPage(page),
                pageCount: this.pages.length,
                book: { width: this.info.pageWidth, height: this.info.pageHeight },
                muted: () => this.sounds.muted,
            },
        );
        return box;
    }

    preload(index) {
        const first = pictureChoices(this.pages[index])
            .map((path) => this.url(path))
            .find(Boolean);
        if (first) new Image().src = first;
    }

    state() {
        return {
            locked: this.locked,
            pageCount: this.pages.length,
            landscape: this.landscape,
            view: this.locked ? [] : [...(this.view ?? [])],
            counter: this.counter.textContent,
            zoom: this.zoom.scale,
            records: this.stage.querySelectorAll('.record').length,
            sounds: this.sounds.snapshot(),
            sheet: this.root.querySelector('.sheet, .thumb-sheet')?.dataset.sheet ?? null,
            highlight: this.highlighting,
        };
    }
}
