// The elements on a book page (book.xml), read into plain records the element layer draws.
// Every value has the model's default when it is missing; unknown element names are skipped.
import { childrenNamed, firstChild, attrText, attrNumber, attrBool } from './xml.js';
import { readAction, readHover, readMotion } from './actions.js';

export const FILETYPE = { image: 0, swf: 1, youtube: 2, flickr: 3, gif: 4 };

// [attribute, kind, default] per element name; 'common' comes first in every element.
const FIELDS = {
    common: [
        ['left', 'number', 0],
        ['top', 'number', 0],
        ['width', 'number', 0],
        ['height', 'number', 0],
        ['scaleX', 'number', 1],
        ['scaleY', 'number', 1],
        ['position', 'text', ''],
        ['alpha', 'number', 1],
        ['rotation', 'number', 0],
        ['caption', 'text', ''],
        ['event', 'number', 0],
    ],
    img: [
        ['yt', 'bool', false],
        ['mask', 'text', ''],
        ['filetype', 'number', 0],
        ['id', 'text', ''],
        ['ytparam', 'text', 'autoplay=0&loop=0'],
    ],
    gif: [['mask', 'text', '']],
    area: [
        ['src', 'text', ''],
        ['color', 'number', 0],
        ['borderside', 'number', 0],
        ['bordercolor', 'number', 0],
        ['borderalpha', 'number', 1],
        ['style', 'text', ''],
    ],
    txt: [
        ['align', 'text', 'left'],
        ['color', 'number', 0],
        ['content', 'text', ''],
        ['onlywhenactive', 'bool', false],
        ['selectable', 'bool', false],
        ['bold', 'bool', false],
        ['italic', 'bool', false],
        ['underline', 'bool', false],
        ['size', 'number', 12],
        ['font', 'text', 'tahoma'],
        ['usehtmltext', 'bool', false],
        ['leading', 'number', 0],
        ['letterspacing', 'number', 0],
    ],
    dytxt: [
        ['src', 'text', ''],
        ['content2', 'text', ''],
        ['style', 'text', ''],
    ],
    butxt: [
        ['src', 'text', ''],
        ['bubblecolor', 'text', ''],
        ['style', 'text', ''],
    ],
    gal: [
        ['src', 'text', ''],
        ['xml', 'text', ''],
    ],
    vid: [
        ['autoplay', 'bool', true],
        ['delay', 'number', 0],
        ['fade', 'number', 2000],
        ['gui', 'text', ''],
        ['guicolor', 'number', 2134061875],
        ['loop', 'bool', true],
        ['nopause', 'bool', false],
        ['onlywhenactive', 'bool', false],
        ['preview', 'text', ''],
        ['restart', 'bool', false],
        ['stoptopreview', 'bool', false],
        ['src', 'text', ''],
    ],
    snds: [
        ['src', 'text', ''],
        ['onlywhenactive', 'bool', false],
    ],
};

// Element name -> the field groups it has after 'common', and whether it reacts to the mouse.
const KINDS = {
    img: { groups: ['img'], acts: true },
    gif: { groups: ['gif'], acts: true },
    area: { groups: ['area'], acts: true },
    txt: { groups: ['txt'], acts: true },
    dytxt: { groups: ['txt', 'dytxt'], acts: true },
    butxt: { groups: ['txt', 'butxt'], acts: true },
    gal: { groups: ['gal'], acts: false },
    vid: { groups: ['vid'], acts: false },
    vim: { groups: ['vid'], acts: false },
    snds: { groups: ['snds'], acts: false },
};

function read(element, [name, kind, fallback]) {
    if (kind === 'bool') return attrBool(element, name, fallback);
    if (kind === 'number') return attrNumber(element, name, fallback);
    return attrText(element, name, fallback);
}

// The display kind the layer builds for a record.
function displayKind(name, record) {
    if (name === 'img') {
        if (record.yt || record.filetype === FILETYPE.youtube) return 'online';
        if (record.filetype === FILETYPE.swf) return 'swf';
        if (record.filetype === FILETYPE.flickr) return 'flickr';
        return 'picture';
    }
    if (name === 'gif') return 'picture';
    if (name === 'area') return 'shape';
    if (name === 'txt' || name === 'dytxt' || name === 'butxt') return 'text';
    if (name === 'gal') return 'gallery';
    if (name === 'vim') return 'online';
    if (name === 'vid') return 'video';
    return 'music';
}

export function readElement(element) {
    const kind = KINDS[element.name];
    if (!kind) return null;
    const record = { name: element.name };
    for (const group of ['common', ...kind.groups]) for (const f of FIELDS[group]) record[f[0]] = read(element, f);
    if (element.name === 'img' || element.name === 'gif')
        record.sources = childrenNamed(element, 'src').map((s) => ({
            path: s.text.trim(),
            lang: attrText(s, 'lang'),
            scale: attrNumber(s, 'scale', 0),
        }));
    if (kind.acts) {
        record.action = readAction(firstChild(element, 'action'));
        record.hover = readHover(firstChild(element, 'effmenter'));
        record.enter = readMotion(firstChild(element, 'effenter'));
        record.leave = readMotion(firstChild(element, 'effleave'));
    }
    record.display = displayKind(element.name, record);
    return record;
}

// A page's elements in order; `index` keeps the place in the page (element 0 may be the page picture).
export function readElements(pageElement) {
    const records = [];
    (pageElement?.children ?? []).forEach((child, index) => {
        const record = readElement(child);
        if (record) records.push({ ...record, index });
    });
    return records;
}

// The source for a language: the one marked with it, else source 0.
export function sourceFor(record, lang) {
    const sources = record.sources ?? [];
    return (sources.find((s, i) => i > 0 && s.lang === lang && s.path) ?? sources[0])?.path ?? '';
}

// The file an image element shows: an SWF through the JPEG written beside it.
export function pictureFile(record, lang) {
    const path = sourceFor(record, lang);
    if (!path) return '';
    return record.display === 'swf' ? path.replace(/\.swf$/i, '') + '.jpg' : path;
}

const ANCHORS = {
    topleft: [0, 0],
    top: [0.5, 0],
    topright: [1, 0],
    left: [0, 0.5],
    center: [0.5, 0.5],
    centre: [0.5, 0.5],
    middle: [0.5, 0.5],
    right: [1, 0.5],
    bottomleft: [0, 1],
    bottom: [0.5, 1],
    bottomright: [1, 1],
};

// The page picture's box in page pixels: one of nine anchors of its own size, its box when "custom" or
// unnamed with a size, else the whole page.
export function pictureBox(record, page) {
    const whole = { left: 0, top: 0, width: page.width, height: page.height };
    if (!record) return whole;
    const width = record.width > 0 ? record.width * record.scaleX : 0;
    const height = record.height > 0 ? record.height * record.scaleY : 0;
    const key = record.position.toLowerCase().replace(/[^a-z]/g, '');
    const anchor = ANCHORS[key];
    if (!width || !height) return whole;
    if (!anchor) return key === 'custom' ? { left: record.left, top: record.top, width, height } : whole;
    return { left: (page.width - width) * anchor[0], top: (page.height - height) * anchor[1], width, height };
}

// CSS for an element's box in page pixels: rotation turns it about its centre.
export function boxStyle(record) {
    const transforms = [];
    if (record.rotation) transforms.push(`rotate(${record.rotation}deg)`);
    if (record.scaleX !== 1 || record.scaleY !== 1) transforms.push(`scale(${record.scaleX}, ${record.scaleY})`);
    return {
        left: `${record.left}px`,
        top: `${record.top}px`,
        width: `${Math.max(0, record.width)}px`,
        height: `${Math.max(0, record.height)}px`,
        opacity: String(Math.min(1, Math.max(0, record.alpha))),
        transform: transforms.join(' '),
    };
}

// Which record carries the page picture (the book model shows it under the layer): the first picture
// with a source of a kind the viewer shows; -1 when none.
export function pictureRecord(records) {
    return records.findIndex(
        (r) =>
            (r.name === 'img' || r.name === 'gif') &&
            [FILETYPE.image, FILETYPE.swf, FILETYPE.gif].includes(r.name === 'gif' ? FILETYPE.gif : r.filetype) &&
            r.sources[0]?.path,
    );
}
