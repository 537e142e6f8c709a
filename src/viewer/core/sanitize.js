// Author markup (texts with usehtmltext, pop-up windows) reduced to a short list of harmless tags and
// attributes; everything else is dropped or shown as text. The result is safe to hand to innerHTML.
import { decodeEntities, escapeXml } from './xml.js';

const TAGS = {
    b: [],
    strong: [],
    i: [],
    em: [],
    u: [],
    br: [],
    p: ['align'],
    div: ['align'],
    span: [],
    font: ['color', 'size', 'face'],
    a: ['href', 'target'],
    ul: [],
    ol: [],
    li: [],
    h1: [],
    h2: [],
    h3: [],
    sub: [],
    sup: [],
    textformat: [],
};
const VOID = new Set(['br']);
// Their content is code or a document of its own: dropped with the element.
const DROP_CONTENT = new Set([
    'script',
    'style',
    'iframe',
    'object',
    'embed',
    'template',
    'noscript',
    'title',
    'textarea',
    'svg',
    'math',
]);

const ATTR = /([^\s=/>]+)(?:\s*=\s*("([^"]*)"|'([^']*)'|[^\s>]+))?/g;

// An address as a browser reads it: control characters and blanks around it dropped, tabs and line breaks
// inside it too (so "java&#9;script:" is "javascript:"). Entities are decoded before this.
export function plainAddress(value) {
    return String(value ?? '')
        .replace(/[\t\n\r]/g, '')
        .replace(/^[\u0000-\u0020\u007f-\u009f]+|[\u0000-\u0020\u007f-\u009f]+$/g, '')
        .replace(/[\u0000-\u001f\u007f-\u009f]/g, '');
}

function cleanValue(tag, name, value) {
    if (name === 'href') {
        const url = plainAddress(value);
        if (/^(https?:|mailto:)/i.test(url)) return url;
        return /^[a-z][a-z0-9+.-]*:/i.test(url) || /^[\\/]{2}/.test(url) ? null : url;
    }
    if (name === 'target') return ['_blank', '_self', '_parent'].includes(value) ? value : '_blank';
    if (name === 'color') return /^#?[0-9a-fA-F]{3,8}$|^[a-zA-Z]+$/.test(value) ? value : null;
    if (name === 'size') return /^[+-]?\d{1,3}$/.test(value) ? value : null;
    if (name === 'face') return /^[\w ,'-]{1,80}$/.test(value) ? value : null;
    if (name === 'align') return ['left', 'right', 'center', 'justify'].includes(value.toLowerCase()) ? value : null;
    return null;
}

function openTag(tag, attrText) {
    const allowed = TAGS[tag];
    const kept = [];
    for (const m of attrText.matchAll(ATTR)) {
        const name = m[1].toLowerCase();
        if (!allowed.includes(name)) continue;
        const value = cleanValue(tag, name, decodeEntities(m[3] ?? m[4] ?? m[2] ?? ''));
        if (value !== null) kept.push(` ${name}="${escapeXml(value)}"`);
    }
    if (tag === 'a' && kept.some((k) => k.startsWith(' href'))) kept.push(' rel="noopener noreferrer"');
    return `<${tag}${kept.join('')}>`;
}

export function sanitizeHtml(markup) {
    const source = String(markup ?? '');
    const out = [];
    const open = [];
    let dropping = null;
    const tagPattern = /<!--[\s\S]*?(?:-->|$)|<(\/?)([a-zA-Z][a-zA-Z0-9]*)((?:[^>"']|"[^"]*"|'[^']*')*)>/g;
    let last = 0;
    for (const m of source.matchAll(tagPattern)) {
        if (!dropping) out.push(escapeXml(decodeEntities(source.slice(last, m.index))));
        last = m.index + m[0].length;
        if (!m[2]) continue; // comment
        const closing = m[1] === '/';
        const tag = m[2].toLowerCase();
        if (dropping) {
            if (closing && tag === dropping) dropping = null;
            continue;
        }
        if (DROP_CONTENT.has(tag)) {
            if (!closing && !m[3].trim().endsWith('/')) dropping = tag;
            continue;
        }
        if (!Object.hasOwn(TAGS, tag) || tag === 'textformat') continue;
        if (closing) {
            const at = open.lastIndexOf(tag);
            if (at < 0) continue;
            while (open.length > at) out.push(`</${open.pop()}>`);
        } else {
            out.push(openTag(tag, m[3]));
            if (!VOID.has(tag)) open.push(tag);
        }
    }
    if (!dropping) out.push(escapeXml(decodeEntities(source.slice(last))));
    while (open.length) out.push(`</${open.pop()}>`);
    return out.join('');
}
