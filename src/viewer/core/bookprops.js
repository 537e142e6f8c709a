// The host's as_bookprop requests: each names a property and carries at most one value.
// interpretBookprop turns a request into a value to keep (and apply) or an action to run; null = ignored.
import { parseXml } from './xml.js';
import { parseButtons, readTitle, readBrand, parseColor } from './datafiles.js';

const asText = (arg) => (arg && (arg.kind === 'string' || arg.kind === 'number') ? arg.value : null);

function asNumber(arg) {
    const text = asText(arg);
    if (text === null || text.trim() === '') return null;
    const number = Number(text.trim().replace(',', '.'));
    return Number.isFinite(number) ? number : null;
}

function asBool(arg) {
    if (arg?.kind === 'boolean') return arg.value;
    const text = asText(arg)?.trim().toLowerCase();
    return text === 'true' ? true : text === 'false' ? false : null;
}

function xmlValue(reader) {
    return (arg) => {
        const text = asText(arg);
        if (text === null) return null;
        try {
            return reader(parseXml(text));
        } catch {
            return null;
        }
    };
}

// "image(path)", "color(rgb)", "gradient(style,c1,c2)".
export function parseBackground(text) {
    const m = /^\s*(image|color|gradient)\((.*)\)\s*$/is.exec(String(text ?? ''));
    if (!m) return { kind: 'none' };
    const kind = m[1].toLowerCase();
    if (kind === 'image') return m[2].trim() ? { kind, path: m[2].trim() } : { kind: 'none' };
    if (kind === 'color') return { kind, color: parseColor(m[2], 0) };
    const [style, c1, c2] = m[2].split(',').map((s) => s.trim());
    return { kind, style: style || 'linear-vertical', color1: parseColor(c1, 0), color2: parseColor(c2 ?? c1, 0) };
}

function splitHashes(arg, count) {
    const text = asText(arg);
    if (text === null) return null;
    const parts = text.split('###');
    return parts.length >= count ? parts : null;
}

function bookmarkValue(parts, withIndex) {
    const page = Number(parts[0]);
    const color = Number(parts[2]);
    const index = withIndex ? Number(parts[3]) : 0;
    if (!Number.isInteger(page) || !Number.isInteger(index)) return null;
    return { page, title: parts[1], color: Number.isFinite(color) ? color : 0, index };
}

const text = asText;
const number = asNumber;
const bool = asBool;
const int = (arg) => {
    const n = asNumber(arg);
    return n === null ? null : Math.round(n);
};

// name -> how its value is read. Actions carry no kept value.
const PROPERTIES = {
    booktitle: text,
    title: xmlValue(readTitle),
    refreshbuttonxml: (arg) => {
        try {
            return asText(arg) === null ? null : Object.fromEntries(parseButtons(asText(arg)));
        } catch {
            return null;
        }
    },
    background: (arg) => (asText(arg) === null ? null : parseBackground(asText(arg))),
    backgroundalpha: number,
    backgroundfilltype: (arg) =>
        ({ tile: 'Tile', stretch: 'Stretch', center: 'Center' })[asText(arg)?.toLowerCase()] ?? null,
    hardcover: bool,
    hardpage: bool,
    centercovers: bool,
    cornerhint: bool,
    minimode: (arg) => {
        const p = splitHashes(arg, 3);
        return p
            ? { on: p[0].trim().toLowerCase() === 'true', width: Number(p[1]) || 0, height: Number(p[2]) || 0 }
            : null;
    },
    password: (arg) => {
        const p = splitHashes(arg, 2);
        return p ? { password: p[0], start: Number(p[1]) || 0 } : null;
    },
    startpage: int,
    dragarea: text,
    spinecurvature: number,
    spinecolor: int,
    pagethickness: number,
    dragspeed: (arg) => {
        const n = asNumber(arg);
        return n === null ? null : n > 0 ? n : 0.25;
    },
    bgsound: text,
    pagesounds: bool,
    zoomsnap: text,
    slidedelay: int,
    sliderepeat: bool,
    slidestart: bool,
    reflection: bool,
    reflectionalpha: number,
    reflectionoffset: number,
    refreshFlag: text,
    refreshpagebg: number,
    foldfx: number,
    logo: xmlValue(readBrand),
    edgeperspective: number,
    edgecolor: int,
    download: text,
    bggradient: bool,
    searchorder: (arg) => (['ltr', 'rtl'].includes(asText(arg)?.toLowerCase()) ? asText(arg).toLowerCase() : null),
};

const ACTIONS = {
    refreshLang: () => ({}),
    refreshTOC: () => ({}),
    bookcase: () => ({}),
    about: () => ({}),
    gotopage: (arg) => {
        const n = int(arg);
        return n === null ? null : { page: n };
    },
    addBookmark: (arg) => {
        const p = splitHashes(arg, 3);
        return p && bookmarkValue(p, false);
    },
    removeBookmark: (arg) => {
        const n = int(arg);
        return n === null ? null : { index: n };
    },
    updateBookmark: (arg) => {
        const p = splitHashes(arg, 4);
        return p && bookmarkValue(p, true);
    },
    insertBookmark: (arg) => {
        const p = splitHashes(arg, 4);
        return p && bookmarkValue(p, true);
    },
};

export function interpretBookprop(args) {
    const name = args[0]?.kind === 'string' ? args[0].value : null;
    if (name === null) return null;
    if (Object.hasOwn(ACTIONS, name)) {
        const value = ACTIONS[name](args[1]);
        return value === null ? null : { action: name, ...value };
    }
    if (!Object.hasOwn(PROPERTIES, name) || args.length < 2) return null;
    const value = PROPERTIES[name](args[1]);
    return value === null || value === undefined ? null : { property: name, value };
}
