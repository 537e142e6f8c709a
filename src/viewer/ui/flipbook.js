// The turning pages: the page-flip engine over one element per side, with the pictures put in lazily.
import { PageFlip } from '../vendor/page-flip.module.js';
import { engineFlipTime } from '../core/layout.js';

// A colour as argbColor writes it; nothing else is written into the style sheet.
const PLAIN_COLOUR = /^(?:#[0-9a-f]{3,8}|rgba?\([0-9., ]*\))$/i;

export class FlipBook {
    constructor(container, { onTurned, onState }) {
        this.container = container;
        this.onTurned = onTurned;
        this.onState = onState;
        this.engine = null;
        this.elements = [];
        this.loaded = new Set();
        this.pendingPictures = new Map();
    }

    // sides: [{ page, part }]; picture(side) -> address or null; background(side) -> CSS colour.
    // single: one side at a time in a block one page wide.
    build({
        sides,
        size,
        startSide,
        flippingTime,
        showCorners,
        picture,
        background,
        hard,
        single = false,
        shadowOpacity = 0.5,
    }) {
        this.destroy();
        this.sides = sides;
        this.picture = picture;
        this.size = size;
        const block = document.createElement('div');
        block.className = 'flip-block';
        block.style.width = `${size.width * (single ? 1 : 2)}px`;
        block.classList.toggle('single', single);
        block.style.height = `${size.height}px`;
        this.container.replaceChildren(block);
        this.block = block;
        // the engine puts the sides into its own block and reads each one's density as it takes it
        this.elements = sides.map((side, i) => this.makeSide(side, i, hard(i)));
        this.setBackground(background);
        this.engine = new PageFlip(block, {
            width: size.width,
            height: size.height,
            size: 'fixed',
            autoSize: false,
            usePortrait: single,
            showCover: true,
            startPage: startSide,
            flippingTime: engineFlipTime(flippingTime, size),
            showPageCorners: showCorners,
            maxShadowOpacity: shadowOpacity,
            mobileScrollSupport: false,
        });
        this.engine.loadFromHTML(this.elements);
        this.keepDensities(hard);
        this.engine.on('flip', (e) => this.onTurned(Number(e.data)));
        this.engine.on('changeState', (e) => this.onState(String(e.data)));
    }

    makeSide(side, index, hard) {
        const element = document.createElement('div');
        element.className = `side side-${side.part}`;
        element.dataset.density = hard ? 'hard' : 'soft';
        element.dataset.side = String(index);
        element.dataset.page = String(side.page);
        // the shading and the spine's bend, drawn only when the book asks for them (viewer.css)
        const shade = document.createElement('div');
        shade.className = 'side-shade';
        shade.dataset.hand = index % 2 === 1 ? 'left' : 'right';
        element.append(shade);
        return element;
    }

    // The engine makes the lone first and last sides hard as it loads them; the book's own choice replaces
    // that. The sides keep their class and data-density, which the engine only reads.
    keepDensities(isHard) {
        for (const i of new Set([0, this.sides.length - 1]))
            this.engine.getPage(i).setDensity(isHard(i) ? 'hard' : 'soft');
    }

    setHard(isHard) {
        if (!this.engine) return;
        this.sides.forEach((side, i) => {
            const density = isHard(i) ? 'hard' : 'soft';
            this.elements[i].dataset.density = density;
            this.engine.getPage(i).setDensity(density);
            this.elements[i].classList.toggle('--hard', density === 'hard');
            this.elements[i].classList.toggle('--soft', density === 'soft');
        });
    }

    // The engine writes a side's style attribute whole each time it draws the side, which dropped a colour
    // set there: each colour is a rule of the book's own style sheet, and a side names its rule. Sides of
    // one colour also share their style, which makes hundreds of them quicker to lay out.
    setBackground(background) {
        const colours = this.elements.map((_, i) => background(i));
        const distinct = [...new Set(colours)].filter((colour) => PLAIN_COLOUR.test(colour));
        this.elements.forEach((element, i) => {
            element.dataset.colour = String(distinct.indexOf(colours[i]));
        });
        if (!this.colourSheet) {
            this.colourSheet = document.createElement('style');
            document.head.append(this.colourSheet);
        }
        this.colourSheet.textContent = distinct
            .map((colour, n) => `.flip-block .side[data-colour="${n}"] { background-color: ${colour}; }`)
            .join('\n');
    }

    // Puts the pictures of the given sides in; resolves when they have loaded or failed.
    loadPictures(sideIndexes) {
        const waits = [];
        for (const i of sideIndexes) {
            if (this.loaded.has(i) || !this.elements[i]) continue;
            this.loaded.add(i);
            const url = this.picture(i);
            if (!url) continue;
            const img = document.createElement('img');
            img.alt = '';
            img.draggable = false;
            img.className = `picture picture-${this.sides[i].part}`;
            waits.push(
                new Promise((resolve) => {
                    img.onload = resolve;
                    // an empty page of the right size stays
                    img.onerror = () => {
                        img.remove();
                        resolve();
                    };
                }),
            );
            img.src = url;
            this.elements[i].append(img);
        }
        return Promise.all(waits);
    }

    // Lets the pictures of the sides `release(i)` names go; they are put in again when asked for.
    releasePictures(release) {
        for (const i of [...this.loaded]) {
            if (!release(i)) continue;
            this.loaded.delete(i);
            this.elements[i]?.querySelectorAll(':scope > img.picture').forEach((img) => {
                img.removeAttribute('src');
                img.remove();
            });
        }
    }

    get current() {
        return this.engine ? this.engine.getCurrentPageIndex() : 0;
    }

    turnTo(side, animate = true) {
        if (!this.engine || side === this.current) return;
        if (animate) this.engine.flip(side);
        else this.engine.turnToPage(side);
        if (!animate) this.onTurned(side);
    }

    nextOnScreen() {
        this.engine?.flipNext();
    }
    previousOnScreen() {
        this.engine?.flipPrev();
    }

    // Moves the book sideways; a move right after building is not animated.
    setShift(px, animate) {
        if (!this.block) return;
        this.block.style.transition = animate ? '' : 'none';
        this.block.style.transform = px ? `translateX(${px}px)` : '';
    }

    destroy() {
        if (this.engine) {
            this.engine.destroy();
            this.engine = null;
        }
        this.loaded.clear();
        this.elements = [];
        this.container.replaceChildren();
    }
}
