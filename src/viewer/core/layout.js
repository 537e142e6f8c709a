// Layout arithmetic: fitting the book in the stage, zoom steps, the centred cover, anchor expressions.

// Below this stage width a portrait window shows one page at a time: two pages side by side would be too
// small to read.
export const SINGLE_PAGE_WIDTH = 700;

export function wantsSinglePage(stage) {
    return stage.width < SINGLE_PAGE_WIDTH && (stage.height > stage.width || stage.width < 480);
}

// The page size of a book that gives none: the book's box and its pages' elements both use it.
export const DEFAULT_PAGE = { width: 600, height: 800 };

// Page size in pixels so that `across` pages side by side fit the stage at zoom 1 (margins kept around them).
export function fitPage(stage, page, margin = 24, across = 2) {
    const pageW = page.width > 0 ? page.width : DEFAULT_PAGE.width;
    const pageH = page.height > 0 ? page.height : DEFAULT_PAGE.height;
    const availW = Math.max(50, stage.width - 2 * margin);
    const availH = Math.max(50, stage.height - 2 * margin);
    const scale = Math.min(availW / (across * pageW), availH / pageH);
    return { width: Math.max(10, Math.floor(pageW * scale)), height: Math.max(10, Math.floor(pageH * scale)) };
}

// "0.25, 0.5, 1, 2" -> sorted distinct positive steps within [min, max]; 1 is always a step.
export function zoomSteps(text, min = 0.1, max = 8) {
    const lo = min > 0 ? min : 0.1;
    const hi = max >= lo ? max : Infinity;
    const steps = String(text ?? '')
        .split(/[,;\s]+/)
        .map(Number)
        .filter((n) => Number.isFinite(n) && n > 0 && n >= lo && n <= hi);
    steps.push(1);
    return [...new Set(steps)].sort((a, b) => a - b);
}

export function nextZoom(steps, current, direction) {
    if (direction > 0) return steps.find((s) => s > current + 1e-9) ?? current;
    return [...steps].reverse().find((s) => s < current - 1e-9) ?? current;
}

// Horizontal shift of the book so that a cover shown alone stands in the middle of the stage.
// side: -1 when only the left half is used (back cover), +1 for the right half (front cover), 0 for a spread.
export function coverShift(shownSides, lone, pageWidth, centre) {
    if (!centre || shownSides !== 1) return 0;
    return lone > 0 ? -pageWidth / 2 : pageWidth / 2;
}

// Anchor terms such as "pw-20-w" or "(pw-w)/2": + - * / and parentheses over numbers and the names given.
export function evalAnchor(expression, names) {
    const tokens = String(expression).match(/\d+(?:\.\d+)?|[a-z]+|[-+*/()]/gi) ?? [];
    let pos = 0;
    const peek = () => tokens[pos];
    const primary = () => {
        const token = tokens[pos++];
        if (token === '(') {
            const value = sum();
            if (tokens[pos++] !== ')') throw new Error('missing )');
            return value;
        }
        if (token === '-') return -primary();
        if (token !== undefined && /^\d/.test(token)) return Number(token);
        if (token !== undefined && Object.hasOwn(names, token.toLowerCase())) return names[token.toLowerCase()];
        throw new Error(`unexpected ${token}`);
    };
    const product = () => {
        let value = primary();
        while (peek() === '*' || peek() === '/') value = tokens[pos++] === '*' ? value * primary() : value / primary();
        return value;
    };
    const sum = () => {
        let value = product();
        while (peek() === '+' || peek() === '-') value = tokens[pos++] === '+' ? value + product() : value - product();
        return value;
    };
    try {
        const value = sum();
        return pos === tokens.length && Number.isFinite(value) ? value : null;
    } catch {
        return null;
    }
}

// Logo box from its anchors "left, top, right, bottom" on a stage of the given size.
export function brandBox(brand, stage) {
    const names = { pw: stage.width, ph: stage.height, w: brand.width, h: brand.height };
    const terms = String(brand.anchors)
        .split(',')
        .map((t) => evalAnchor(t, names));
    const left = terms[0] ?? stage.width - 20 - brand.width;
    const top = terms[1] ?? stage.height - 20 - brand.height;
    return { left, top, width: brand.width, height: brand.height };
}

// Flip time in milliseconds for the book's drag speed (0.1 slow ... 1 fast).
export function flipTime(dragspeed) {
    const speed = Math.min(1, Math.max(0.05, Number(dragspeed) || 0.25));
    return Math.round(250 + (1 - speed) * 1000);
}

// The time to give the page-flip engine for turns of `flipMs` on pages of `size`: it shortens a turn that
// crosses fewer than 1000 pixels in proportion (a whole turn runs from a tenth of the height inside the
// page's edge to the far side of the other page), which would make a small book turn faster than its speed.
export function engineFlipTime(flipMs, size) {
    const points = Math.floor(2 * size.width - size.height / 10) + 1;
    return points > 0 && points < 1000 ? Math.round((flipMs * 1000) / points) : flipMs;
}

export function cssColor(rgb, alpha = 1) {
    const n = Number(rgb) >>> 0;
    return `rgba(${(n >> 16) & 255}, ${(n >> 8) & 255}, ${n & 255}, ${Math.min(1, Math.max(0, alpha))})`;
}

// A page colour given as 0xAARRGGBB; alpha 0 in the book's own default means opaque.
export function argbColor(argb) {
    const n = Number(argb);
    if (!Number.isFinite(n)) return cssColor(0xcccccc);
    const alpha = Math.floor(n / 0x1000000) & 255;
    return cssColor(n % 0x1000000, alpha === 0 ? 1 : alpha / 255);
}

// Widest stack of page edges drawn at the book's full thickness (pagethickness 1), in pixels.
const EDGE_PX_PER_THICKNESS = 14;

// Pixels of page edges left and right of the sides on view (the first at `before`, `shown` of them): the
// thicker the book, the wider; each side shows the share of the sides lying under it.
export function edgeWidths({ thickness, sideCount, before, shown }) {
    const full = Math.min(24, Math.max(0, Number(thickness) || 0) * EDGE_PX_PER_THICKNESS);
    const rest = sideCount - shown;
    if (!full || rest <= 0) return { left: 0, right: 0 };
    const after = Math.max(0, rest - before);
    const share = (count) => (count > 0 ? Math.max(1, Math.round((full * count) / rest)) : 0);
    return { left: share(before), right: share(after) };
}

// The window size below which the book shows alone: the host's minimode ({ on, width, height }) or the
// book's (minimode with miniwidth x miniheight); null when mini mode is off.
export function miniModeBox(value, settings) {
    if (value && typeof value === 'object') return value.on ? { width: value.width, height: value.height } : null;
    return value ? { width: settings.miniwidth, height: settings.miniheight } : null;
}

export function isMini(box, size) {
    return Boolean(box) && size.width <= box.width && size.height <= box.height;
}
