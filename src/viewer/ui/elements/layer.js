// The element layer of each page side: a page-sized box in page pixels, scaled to the side, built only for
// sides near the open spread. It turns with its side, plays enter and leave effects as pages come and go,
// and starts and stops media with their page.
import { boxStyle, pictureBox, pictureRecord } from '../../core/elements.js';
import { planAction, hoverLook } from '../../core/actions.js';
import { motionPlan } from '../../core/effects.js';
import { make, keepPointer } from './dom.js';
import { buildPicture } from './picture.js';
import { buildShape } from './shape.js';
import { buildText } from './text.js';
import { buildVideo } from './video.js';
import { buildMusic } from './music.js';
import { buildGallery } from './gallery.js';
import { buildOnline } from './online.js';
import { Lightbox } from './lightbox.js';
import { runPlan } from './actions.js';
import { installElementStyles } from './style.js';

const BUILDERS = {
    picture: buildPicture,
    swf: buildPicture,
    flickr: buildPicture,
    shape: buildShape,
    text: buildText,
    video: buildVideo,
    music: buildMusic,
    gallery: buildGallery,
    online: buildOnline,
};

// An effect moves an element from and to its own alpha, rotation and scale, which it keeps afterwards.
function ownFrames(keyframes, record, element) {
    const own = element.style.transform;
    return keyframes.map((frame) => {
        const result = { ...frame };
        if (frame.opacity !== undefined) result.opacity = frame.opacity * Math.min(1, Math.max(0, record.alpha));
        if (frame.transform !== undefined)
            result.transform = frame.transform === 'none' ? own || 'none' : `${own} ${frame.transform}`.trim();
        return result;
    });
}

const reducedMotion = () => window.matchMedia?.('(prefers-reduced-motion: reduce)').matches ?? false;

export class ElementLayers {
    // ctx: { url(path), lang(), readText(path), bgPlaylist() }; env: { gotoPage(page), commands, pageCount() }
    constructor(ctx, env) {
        this.ctx = ctx;
        this.env = env;
        this.lightbox = new Lightbox(ctx);
        this.ctx.lightbox = this.lightbox;
        this.layers = new Map(); // side index -> { element, parts }
        this.onView = [];
        this.effects = [];
        this.actions = [];
    }

    // flip: the FlipBook; sides: layout sides; pages: book pages; near: side indexes to keep built;
    // shown: the sides on view now.
    sync(flip, { sides, pages, near, shown, pageWidth }) {
        // the elements' style sheet is put in when the first of them may be built, not before the first spread
        installElementStyles();
        const keep = new Set(near);
        for (const [i, layer] of this.layers) {
            if (!keep.has(i) || !layer.element.isConnected || layer.host !== flip.elements[i]) this.drop(i);
        }
        for (const i of near) {
            if (this.layers.has(i) || !flip.elements[i]) continue;
            const side = sides[i];
            if (!side || side.page < 0) continue;
            this.layers.set(i, this.build(flip.elements[i], side, pages[side.page], flip.size, pageWidth));
        }
        this.show(shown);
    }

    build(host, side, page, size, pageWidth) {
        const half = side.part === 'left' || side.part === 'right';
        const width = half ? page.width / 2 : page.width;
        const scale = size.width / (width || pageWidth || size.width);
        const element = make('div', 'element-layer', host);
        Object.assign(element.style, {
            width: `${page.width}px`,
            height: `${page.height}px`,
            transform: `translateX(${side.part === 'right' ? -size.width : 0}px) scale(${scale})`,
        });
        const records = page.elements ?? [];
        const pictureAt = pictureRecord(records);
        if (pictureAt >= 0) this.placePicture(host, pictureBox(records[pictureAt], page), page, half);
        const parts = [];
        records.forEach((record, at) => {
            if (at === pictureAt || !BUILDERS[record.display]) return;
            const part = BUILDERS[record.display](record, this.ctx);
            this.dress(part.element, record, page.index);
            element.append(part.element);
            parts.push({ ...part, record, order: parts.length });
        });
        return { element, host, parts, page: page.index, visible: false };
    }

    // The page picture's own box when its element places it elsewhere than the whole page.
    placePicture(host, box, page, half) {
        const img = host.querySelector('img.picture');
        const whole = box.width === page.width && box.height === page.height && !box.left && !box.top;
        if (!img || whole || half) return;
        const pct = (v, of) => `${(v / of) * 100}%`;
        Object.assign(img.style, {
            left: pct(box.left, page.width),
            top: pct(box.top, page.height),
            width: pct(box.width, page.width),
            height: pct(box.height, page.height),
        });
    }

    dress(element, record, pageIndex) {
        element.classList.add('element');
        element.dataset.kind = record.display;
        element.dataset.index = String(record.index);
        element.dataset.page = String(pageIndex);
        Object.assign(element.style, boxStyle(record));
        const hover = hoverLook(record.hover);
        if (hover) {
            element.classList.add(hover.className);
            for (const [name, value] of Object.entries(hover.vars)) element.style.setProperty(name, value);
        }
        const plan = planAction(record.action, { pageCount: this.env.pageCount() });
        if (plan) {
            element.classList.add('element-action');
            element.tabIndex = 0;
            keepPointer(element);
            const run = (event) => {
                event.stopPropagation();
                this.actions.push({ page: pageIndex, index: record.index, ...plan });
                runPlan(plan, { ...this.env, lightbox: this.lightbox, ctx: this.ctx });
            };
            element.addEventListener('click', run);
            element.addEventListener('keydown', (event) => {
                if (event.key === 'Enter') run(event);
            });
        }
    }

    // Plays enter effects and starts media of the sides coming into view, leave effects of those going.
    show(sides) {
        const now = new Set(sides);
        for (const [i, layer] of this.layers) {
            const visible = now.has(i);
            if (visible === layer.visible) continue;
            layer.visible = visible;
            this.animate(layer, visible ? 'enter' : 'leave');
            for (const part of layer.parts) (visible ? part.show : part.hide)?.call(part);
        }
        this.onView = [...now];
    }

    animate(layer, phase) {
        let order = 0;
        for (const part of layer.parts) {
            const motion = part.record[phase];
            const plan = motionPlan(motion, { leaving: phase === 'leave', order, reducedMotion: reducedMotion() });
            if (!plan) continue;
            order += 1;
            const { keyframes, ...timing } = plan;
            part.element.getAnimations().forEach((a) => a.cancel());
            part.element.animate(ownFrames(keyframes, part.record, part.element), timing);
            this.effects.push({
                page: layer.page,
                index: part.record.index,
                phase,
                funname: plan.funname,
                duration: plan.duration,
            });
        }
    }

    drop(i) {
        const layer = this.layers.get(i);
        layer.parts.forEach((part) => part.dispose?.());
        layer.element.remove();
        this.layers.delete(i);
    }

    // Stops every player of the layers (mute, dispose).
    media() {
        return [...this.layers.values()].flatMap((l) => l.parts.map((p) => p.media).filter(Boolean));
    }

    dispose() {
        for (const i of [...this.layers.keys()]) this.drop(i);
        this.lightbox.close();
    }

    snapshot() {
        return {
            elementSides: [...this.layers.keys()].sort((a, b) => a - b),
            elementsBuilt: [...this.layers.values()].reduce((n, l) => n + l.parts.length, 0),
            effects: this.effects.slice(-50),
            actions: this.actions.slice(-50),
            lightbox: this.lightbox.kind,
        };
    }
}
