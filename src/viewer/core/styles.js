// The looks of styled elements by the base name of the style movie the editor chose ("elements/shape/
// star.swf" -> "star"): shapes and masks as SVG paths in a 100 x 100 box, bubbles, dynamic texts,
// galleries and player skins. docs/viewer-styles.md lists them; an unknown name looks plain.

export const SHAPES = {
    rectangle: 'M0 0H100V100H0Z',
    roundrect: 'M12 0H88Q100 0 100 12V88Q100 100 88 100H12Q0 100 0 88V12Q0 0 12 0Z',
    ellipse: 'M50 0A50 50 0 1 1 50 100A50 50 0 1 1 50 0Z',
    triangle: 'M50 0L100 100H0Z',
    diamond: 'M50 0L100 50L50 100L0 50Z',
    pentagon: 'M50 0L100 38L81 100H19L0 38Z',
    hexagon: 'M25 0H75L100 50L75 100H25L0 50Z',
    star: 'M50 0L61 35H98L68 57L79 91L50 70L21 91L32 57L2 35H39Z',
    arrow: 'M0 30H60V0L100 50L60 100V70H0Z',
    heart: 'M50 95L8 52Q-8 30 12 12Q32 -4 50 22Q68 -4 88 12Q108 30 92 52Z',
    cross: 'M35 0H65V35H100V65H65V100H35V65H0V35H35Z',
    // the link area of old projects
    dzan12: 'M0 0H100V100H0Z',
};

// How wide a shape's border is drawn in a box of that size: its `borderside`, at most a third of the box's
// shorter side, so that the shape keeps room within it. The editor's canvas keeps the same rule.
export function shapeBorderWidth(borderside, width, height) {
    const b = Number(borderside);
    if (!(b > 0)) return 0;
    return Math.min(b, Math.max(0, Math.min(width, height)) / 3);
}

// The path data of a table shape (absolute M, L, H, V, Q, C, A and Z, in a 100 x 100 box) moved into a box
// { left, top, width, height }.
const PATH_ARGS = { M: 'xy', L: 'xy', H: 'x', V: 'y', Q: 'xyxy', C: 'xyxyxy', A: 'rr-ffxy', Z: '' };
export function fitShapePath(d, { left, top, width, height }) {
    const sx = width / 100;
    const sy = height / 100;
    const map = { x: (v) => left + v * sx, y: (v) => top + v * sy, r: null, '-': (v) => v, f: (v) => v };
    const tokens = String(d).match(/[A-Za-z]|-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?/g) ?? [];
    const out = [];
    let i = 0;
    while (i < tokens.length) {
        const command = tokens[i++];
        const args = PATH_ARGS[command];
        if (args === undefined) return d; // not a table shape: drawn as it is
        out.push(command);
        do {
            for (let a = 0; a < args.length; a++) {
                const v = Number(tokens[i++]);
                const moved = args[a] === 'r' ? v * (a === 0 ? sx : sy) : map[args[a]](v);
                out.push(String(Math.round(moved * 1000) / 1000));
            }
        } while (args.length && i < tokens.length && !/[A-Za-z]/.test(tokens[i]));
    }
    return out.join(' ');
}

// Masks cut a picture to a shape of the same table.
export const MASKS = {
    circle: 'ellipse',
    oval: 'ellipse',
    ellipse: 'ellipse',
    star: 'star',
    heart: 'heart',
    diamond: 'diamond',
    hexagon: 'hexagon',
    roundrect: 'roundrect',
    triangle: 'triangle',
};

// Bubbles: where the tail points from.
export const BUBBLES = {
    bubble_left: 'left',
    bubble_right: 'right',
    bubble_top: 'top',
    bubble_bottom: 'bottom',
    bubble: 'bottom',
    cloud: 'bottom',
};

// Dynamic texts: "Introduction" shows the title and the text together, "rollover" shows the second text in
// place of the first on mouse-over, "reveal" uncovers its words from the left again and again.
export const DYNAMIC_TEXTS = { introduction: 'both', rollover: 'swap', reveal: 'reveal' };

// Gallery styles and player skins: the controls' colours.
export const SKINS = {
    classic: { bar: '#333333', accent: '#ffffff' },
    dark: { bar: '#111111', accent: '#4fc3f7' },
    light: { bar: '#eeeeee', accent: '#333333' },
    blue: { bar: '#1d3f72', accent: '#ffffff' },
    red: { bar: '#7a1d1d', accent: '#ffffff' },
    green: { bar: '#1e5a2a', accent: '#ffffff' },
    // the default video skin
    player01: { bar: '#2e3b4e', accent: '#ffffff' },
    none: null,
};

export function styleName(path) {
    const file = String(path ?? '')
        .split(/[\\/]/)
        .pop();
    return file
        .replace(/\.[^.]*$/, '')
        .toLowerCase()
        .trim();
}

// The style an element shows: a publication names its copy of the style movie by the element's place
// and keeps the style's name beside it; the design preview has only the movie's own path.
export function elementStyle(record) {
    return record.style || record.src;
}

// The entry of a table a style name stands for. The editor and the project package copy a style movie
// under a numbered name ("star_2.swf"), a publication copies a playlist's skins as Skin_<name> and
// MiniSkin_<name>, and a music skin has its small player beside it as <name>_mini: none of that is part of
// the style. Shared with the page editor's canvas, which reads these rules from this module's text.
export const NUMBERED_COPY = /_\d+$/;
export const SKIN_AFFIXES = /^(?:mini)?skin_|_mini$/g;

export function tableEntry(table, name, affixes) {
    const candidates = [name, name.replace(NUMBERED_COPY, '')];
    if (affixes) candidates.push(...candidates.map((n) => n.replace(affixes, '')));
    return candidates.find((n) => n && Object.hasOwn(table, n)) ?? null;
}

// { kind, ... } for a style path; null for an unknown name (plain look).
export function styleLook(kind, path) {
    const name = styleName(path);
    if (!name) return null;
    const entry = (table, affixes) => tableEntry(table, name, affixes);
    if (kind === 'shape') return entry(SHAPES) ? { path: SHAPES[entry(SHAPES)] } : null;
    if (kind === 'mask') return entry(MASKS) ? { path: SHAPES[MASKS[entry(MASKS)]] } : null;
    if (kind === 'bubble') return entry(BUBBLES) ? { tail: BUBBLES[entry(BUBBLES)] } : null;
    if (kind === 'dytxt') return entry(DYNAMIC_TEXTS) ? { mode: DYNAMIC_TEXTS[entry(DYNAMIC_TEXTS)] } : null;
    if (kind === 'skin') {
        const skin = entry(SKINS, SKIN_AFFIXES);
        return skin ? SKINS[skin] : null;
    }
    return null;
}
