// Zooming the mobile reader's pages: two fingers pinch, a double tap switches between the whole page and
// twice its size, one finger pans a zoomed page. While zoomed the pages show their full-size pictures and
// swipes pan instead of turning.
import { pinchScale } from '../core/mobilerecords.js';

const DOUBLE_TAP_MS = 350;
const DOUBLE_TAP_SLOP = 30;
const TAP_ZOOM = 2;

const distance = (a, b) => Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);

export class PageZoom {
    // stage: the element scaled; onChange(scale) after every change of scale.
    constructor(stage, { onChange = () => {} } = {}) {
        Object.assign(this, { stage, onChange });
        this.scale = 1;
        this.x = 0;
        this.y = 0;
        this.pinch = null;
        this.pan = null;
        this.lastTap = null;
    }

    get zoomed() {
        return this.scale > 1.01;
    }

    // The touch events the reader gets first; true when zoom took the gesture (no turn follows).
    touchStart(event) {
        if (event.touches.length === 2) {
            this.pinch = { from: distance(event.touches[0], event.touches[1]), scale: this.scale };
            this.pan = null;
            return true;
        }
        if (event.touches.length === 1 && this.zoomed) {
            const t = event.touches[0];
            this.pan = { x: t.clientX, y: t.clientY, startX: this.x, startY: this.y };
        }
        return Boolean(this.pinch);
    }

    touchMove(event) {
        if (this.pinch && event.touches.length === 2) {
            this.set(pinchScale(this.pinch.scale, this.pinch.from, distance(event.touches[0], event.touches[1])));
            return true;
        }
        if (this.pan && event.touches.length === 1) {
            const t = event.touches[0];
            this.moveTo(this.pan.startX + t.clientX - this.pan.x, this.pan.startY + t.clientY - this.pan.y);
            return true;
        }
        return false;
    }

    // True when the gesture that ends was zoom's (a pinch, or a pan of a zoomed page).
    touchEnd(event) {
        const took = Boolean(this.pinch) || Boolean(this.pan);
        if (event.touches.length < 2) this.pinch = null;
        if (event.touches.length === 0) this.pan = null;
        return took;
    }

    // A tap at (x, y); true when it was the second of a double tap (zoom switched).
    tap(x, y, now = performance.now()) {
        const last = this.lastTap;
        this.lastTap = { x, y, at: now };
        if (!last || now - last.at > DOUBLE_TAP_MS || Math.hypot(x - last.x, y - last.y) > DOUBLE_TAP_SLOP)
            return false;
        this.lastTap = null;
        this.set(this.zoomed ? 1 : TAP_ZOOM);
        return true;
    }

    set(scale) {
        const changed = Math.abs(scale - this.scale) > 1e-3;
        this.scale = scale;
        if (!this.zoomed) {
            this.scale = 1;
            this.x = 0;
            this.y = 0;
        }
        this.moveTo(this.x, this.y);
        if (changed) this.onChange(this.scale);
    }

    // A zoomed page moves no further than its edges allow.
    moveTo(x, y) {
        const limitX = ((this.scale - 1) * this.stage.clientWidth) / 2;
        const limitY = ((this.scale - 1) * this.stage.clientHeight) / 2;
        this.x = Math.min(limitX, Math.max(-limitX, x));
        this.y = Math.min(limitY, Math.max(-limitY, y));
        this.stage.style.transform = this.zoomed ? `translate(${this.x}px, ${this.y}px) scale(${this.scale})` : '';
    }

    reset() {
        this.set(1);
    }
}
