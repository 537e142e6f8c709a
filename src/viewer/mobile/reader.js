// The reader's screen: one page in portrait, a spread in landscape, a page counter, and the password
// asked before any page when the book has one. Swipes, taps at the sides and the arrow keys turn.
import { mobileViews, viewOfPage, counterText, swipeStep, pictureChoices } from '../core/mobiledata.js';
import { cssColor } from '../core/layout.js';

const COUNTER_HEIGHT = 40;
const TAP_SLOP = 10;

function element(tag, className, parent) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    parent?.append(node);
    return node;
}

export class MobileReader {
    // url: a data file's path -> an address inside the mobile folder, or null.
    constructor(root, { info, pages, url }) {
        this.info = info;
        this.pages = pages;
        this.url = url;
        this.locked = Boolean(info.password);
        this.firstPage = 0;
        root.style.backgroundColor = cssColor(info.bgColor);
        this.stage = element('div', 'stage', root);
        this.counter = element('div', 'counter', root);
        const bar = url(info.menuBackground);
        if (bar) this.counter.style.backgroundImage = `url("${bar}")`;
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
        root.addEventListener(
            'touchstart',
            (event) => {
                const touch = event.changedTouches[0];
                start = event.touches.length === 1 ? { x: touch.clientX, y: touch.clientY } : null;
            },
            { passive: true },
        );
        root.addEventListener(
            'touchend',
            (event) => {
                if (!start || this.locked) return;
                const touch = event.changedTouches[0];
                const dx = touch.clientX - start.x;
                const dy = touch.clientY - start.y;
                start = null;
                const step = swipeStep(dx, dy, this.info.rightToLeft);
                if (step) this.turn(step);
                else if (Math.hypot(dx, dy) < TAP_SLOP) this.tap(touch.clientX);
                else return;
                event.preventDefault(); // no click follows a handled touch
            },
            { passive: false },
        );
        root.addEventListener('click', (event) => {
            if (!this.locked && !event.target.closest('.password')) this.tap(event.clientX);
        });
        window.addEventListener('keydown', (event) => {
            if (this.locked) return;
            const side = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
            if (side) this.turn(this.info.rightToLeft ? -side : side);
        });
        window.addEventListener('resize', () => this.show());
    }

    // A tap on the outer thirds turns towards that side.
    tap(x) {
        const third = window.innerWidth / 3;
        const side = x < third ? -1 : x > 2 * third ? 1 : 0;
        if (side) this.turn(this.info.rightToLeft ? -side : side);
    }

    turn(step) {
        const views = mobileViews(this.pages.length, this.landscape);
        const next = viewOfPage(views, this.firstPage) + step;
        if (next < 0 || next >= views.length) return;
        this.firstPage = views[next][0];
        this.show();
    }

    // The page's shape: the book's page size, else the usual portrait page.
    pageBox(count) {
        const { pageWidth, pageHeight } = this.info;
        const aspect = pageWidth > 0 && pageHeight > 0 ? pageWidth / pageHeight : 0.75;
        const width = Math.max(1, window.innerWidth / count);
        const height = Math.max(1, window.innerHeight - COUNTER_HEIGHT);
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
        };
    }
}
