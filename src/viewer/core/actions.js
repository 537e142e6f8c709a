// Click actions and mouse-over effects of page elements, read from their child elements and turned into
// what the viewer should do. Nothing here touches the page: the element layer carries the plans out.
import { plainAddress } from './sanitize.js';
import { attrText, attrNumber, attrBool, childrenNamed, firstChild } from './xml.js';

export function readAction(element) {
    return {
        actionid: attrNumber(element, 'actionid', 0),
        page: attrNumber(element, 'page', 0),
        url: attrText(element, 'url'),
        target: attrText(element, 'target'),
        email: attrText(element, 'email'),
        wintitle: attrText(element, 'wintitle'),
        wincontents: firstChild(element, 'wincontents')?.text ?? '',
        fscommand: attrText(element, 'fscommand'),
        jsfunction: attrText(element, 'jsfunction'),
        src: attrText(element, 'src'),
        gui: attrText(element, 'gui'),
        widthpop: attrNumber(element, 'widthpop', 400),
        heightpop: attrNumber(element, 'heightpop', 300),
        galxml: attrText(element, 'galxml'),
    };
}

export function readHover(element) {
    return {
        id: attrNumber(element, 'id', 0),
        time: attrNumber(element, 'time', 0),
        param1: attrText(element, 'Param1'),
        param2: attrText(element, 'Param2'),
    };
}

// An enter or leave animation: the catalogue entry's fields and its chosen speed.
export function readMotion(element) {
    const speedItem = childrenNamed(element, 'speeditem')[0];
    return {
        value: attrText(element, 'value'),
        funname: attrText(element, 'funname'),
        delay: attrNumber(element, 'delay', 0),
        loop: Math.max(0, Math.round(attrNumber(element, 'loop', 0))),
        rollback: attrBool(element, 'rollback', false),
        loopdelay: attrNumber(element, 'loopdelay', 0),
        speed: attrNumber(element, 'speed', attrNumber(speedItem, 'speed', 0)),
        stagger: attrNumber(element, 'stagger', attrNumber(speedItem, 'stagger', 0)),
    };
}

const TARGETS = {
    blank_: '_blank',
    self_: '_self',
    parent_: '_parent',
    _blank: '_blank',
    _self: '_self',
    _parent: '_parent',
};

// A link the book may open: http(s) and mailto addresses, and paths inside the book folder.
export function safeLink(url) {
    const text = plainAddress(url);
    if (!text) return null;
    const scheme = text.match(/^([a-zA-Z][a-zA-Z0-9+.-]*):/)?.[1]?.toLowerCase();
    if (scheme) return ['http', 'https', 'mailto'].includes(scheme) ? text : null;
    if (text.startsWith('//') || text.startsWith('/') || text.startsWith('\\')) return null;
    const parts = text.split(/[?#]/)[0].split(/[\\/]/);
    return parts.includes('..') ? null : text;
}

// Viewer commands a book may call by name: the toolbar command each one runs.
export const VIEWER_COMMANDS = {
    go_first: 'first',
    go_previous: 'previous',
    go_prev: 'previous',
    go_next: 'next',
    go_last: 'last',
    go_thumbnails: 'thumbnails',
    go_toc: 'toc',
    go_contents: 'toc',
    go_bookmarks: 'bookmarks',
    go_search: 'search',
    go_zoomin: 'zoomIn',
    go_zoomout: 'zoomOut',
    go_fullscreen: 'fullscreen',
    go_slideshow: 'slideshow',
    go_about: 'about',
    go_mute: 'mute',
};

// "go_thumbnails()" -> "thumbnails"; anything else (arguments, unknown names, code) -> null.
export function viewerCommand(text) {
    const name = String(text ?? '')
        .trim()
        .match(/^([a-zA-Z_]\w*)\s*(\(\s*\))?;?$/)?.[1]
        ?.toLowerCase();
    return name && Object.hasOwn(VIEWER_COMMANDS, name) ? VIEWER_COMMANDS[name] : null;
}

// A function name of the embedding page: a plain identifier, never code.
export function functionName(text) {
    const name = String(text ?? '')
        .trim()
        .replace(/\(\s*\)\s*;?$/, '');
    return /^[A-Za-z_$][\w$]*$/.test(name) ? name : null;
}

// What a click on an element does; null when nothing. pageCount bounds page numbers (1-based in the book).
export function planAction(action, { pageCount = Infinity } = {}) {
    if (!action) return null;
    switch (action.actionid) {
        case 1: {
            const page = Math.round(action.page);
            if (!Number.isFinite(page) || page < 1 || page > pageCount) return null;
            return { type: 'page', page: page - 1 };
        }
        case 2: {
            const url = safeLink(action.url);
            return url ? { type: 'link', url, target: TARGETS[action.target.trim()] ?? '_blank' } : null;
        }
        case 3: {
            const address = action.email.trim().replace(/^mailto:/i, '');
            return /^[^\s@<>"]+@[^\s@<>"]+$/.test(address)
                ? { type: 'link', url: `mailto:${address}`, target: '_self' }
                : null;
        }
        case 4:
            return {
                type: 'popup',
                title: action.wintitle,
                html: action.wincontents,
                width: action.widthpop > 0 ? action.widthpop : 400,
                height: action.heightpop > 0 ? action.heightpop : 300,
            };
        case 5: {
            const command = viewerCommand(action.fscommand);
            return command ? { type: 'command', command } : null;
        }
        case 6: {
            const name = functionName(action.jsfunction);
            return name ? { type: 'call', name } : null;
        }
        case 7:
            return action.src ? { type: 'lightbox', media: 'video', src: action.src, gui: action.gui } : null;
        case 8:
            return { type: 'lightbox', media: 'music', src: action.src, gui: action.gui };
        case 9:
            return action.src
                ? { type: 'lightbox', media: 'swf', src: action.src.replace(/\.swf$/i, '') + '.jpg' }
                : null;
        case 10:
            return action.src || action.galxml
                ? { type: 'lightbox', media: 'gallery', src: action.src, xml: action.galxml }
                : null;
        default:
            return null;
    }
}

const colour = (value) => {
    const n = Number(value);
    return Number.isFinite(n) ? `#${(n & 0xffffff).toString(16).padStart(6, '0')}` : '#ffffff';
};

// Mouse-over effect -> a class name and the CSS variables it reads; null for none or unknown ids.
export function hoverLook(hover) {
    const number = (text, fallback) => (Number.isFinite(Number.parseFloat(text)) ? Number.parseFloat(text) : fallback);
    switch (hover?.id) {
        case 1:
            return {
                className: 'hover-border',
                vars: { '--hover-width': `${number(hover.param1, 2)}px`, '--hover-colour': colour(hover.param2) },
            };
        case 2:
            return { className: 'hover-zoom', vars: { '--hover-zoom': String(number(hover.param1, 1.1)) } };
        case 3:
            return { className: 'hover-shake', vars: {} };
        case 4:
            return {
                className: 'hover-glow',
                vars: { '--hover-width': `${number(hover.param1, 8)}px`, '--hover-colour': colour(hover.param2) },
            };
        case 5:
            return { className: 'hover-brighten', vars: {} };
        case 6:
            return { className: 'hover-shadow', vars: {} };
        default:
            return null;
    }
}
