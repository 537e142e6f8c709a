// The arithmetic of the book's looks: the reflection's shape, the drag area's corner size and the pictures
// kept loaded around the open spread. DOM-free.

// Share of the page height the reflection shows below the book.
const REFLECTION_DEPTH = 0.3;

// { on, alpha, offset } -> null when off; else the reflection's opacity at the book, the gap between book and
// reflection and the room below the book, both as shares of the page height, and the share of the mirrored
// book that fades in. The offset counts tenths of the page height (0.6 -> 6 %).
export function reflectionLook({ on, alpha, offset }) {
    if (!on) return null;
    const a = Number(alpha);
    const opacity = Math.min(1, Math.max(0, Number.isFinite(a) ? a : 0.25));
    const gap = Math.min(1, Math.max(0, (Number(offset) || 0) / 10));
    return { alpha: opacity, gap, fade: REFLECTION_DEPTH, room: gap + REFLECTION_DEPTH };
}

// The drag area as a corner size in pixels; null when the whole page takes a drag ("auto", the book's
// "top,middle,bottom", nothing, or not a positive number).
export function dragCorner(value) {
    const text = String(value ?? '').trim();
    if (!/^\d+(\.\d+)?$/.test(text)) return null;
    const size = Number(text);
    return size > 0 ? size : null;
}

// The sides whose pictures stay loaded: the `max` nearest the open spread (nearest first); every side for
// 0 (load all); at least the spread on view and its neighbours (2 pictures).
export function keptSides(near, max) {
    const limit = Number(max);
    if (!Number.isFinite(limit) || limit <= 0) return near;
    return near.slice(0, Math.max(2, Math.floor(limit)));
}
