// A small XML reader shared by the browser and the node tests: elements, attributes, text, CDATA.
// Comments, processing instructions and the doctype are skipped. Malformed input throws.

const ENTITIES = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

export function decodeEntities(text) {
    if (!text.includes('&')) return text;
    return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-zA-Z]+);/g, (whole, name) => {
        if (name[0] === '#') {
            const code = name[1] === 'x' ? parseInt(name.slice(2), 16) : parseInt(name.slice(1), 10);
            return Number.isFinite(code) && code <= 0x10ffff ? String.fromCodePoint(code) : whole;
        }
        return ENTITIES[name] ?? whole;
    });
}

// An element's attributes are read from its start tag when first asked for: of a long book's, most are not
// asked for before its first page shows.
const START = Symbol('start tag');
const ATTRS = Symbol('attributes');

class XmlElement {
    constructor(name, attributes) {
        this.name = name;
        this.children = [];
        this.text = '';
        this[START] = attributes;
        this[ATTRS] = null;
    }

    get attrs() {
        return (this[ATTRS] ??= parseAttributes(this[START]));
    }
}

function skipUntil(text, pos, marker) {
    const end = text.indexOf(marker, pos);
    if (end < 0) throw new Error(`unterminated ${marker}`);
    return end + marker.length;
}

// A start tag's attributes, each value quoted; a ">" inside a value does not end the tag.
const START_TAG = /<([^\s/>!?]+)((?:\s+[^\s=/>]+\s*=\s*(?:"[^"]*"|'[^']*'))*)\s*(\/?)>/y;
const ATTRIBUTE = /([^\s=/>]+)\s*=\s*(?:"([^"]*)"|'([^']*)')/g;

function parseAttributes(source) {
    const attrs = {};
    if (!source) return attrs;
    ATTRIBUTE.lastIndex = 0;
    for (let m = ATTRIBUTE.exec(source); m; m = ATTRIBUTE.exec(source)) attrs[m[1]] = decodeEntities(m[2] ?? m[3]);
    return attrs;
}

// The start tag at `lt`. A tag that is not all quoted attributes is read up to its first ">", what in it is no
// attribute being passed over, as it always was.
function readStartTag(source, lt) {
    START_TAG.lastIndex = lt;
    const tag = START_TAG.exec(source);
    if (tag) return { name: tag[1], attributes: tag[2], closed: tag[3] === '/', end: START_TAG.lastIndex };
    const end = skipUntil(source, lt, '>');
    let inner = source.slice(lt + 1, end - 1);
    const closed = inner.endsWith('/');
    if (closed) inner = inner.slice(0, -1);
    const name = inner.match(/^[^\s/>]+/)?.[0];
    if (!name) throw new Error('element without a name');
    return { name, attributes: inner.slice(name.length), closed, end };
}

// An element whose content is read when its children or text are first asked for: of a long book's pages,
// most are not before its first spread shows. Content that does not read leaves the element empty.
const CONTENT = Symbol('content');
const CHILDREN = Symbol('children');
const TEXT = Symbol('text');

class LazyXmlElement extends XmlElement {
    constructor(name, attributes, source, start, end) {
        super(name, attributes);
        this[CONTENT] = { source, start, end };
    }

    get children() {
        this.readContent();
        return this[CHILDREN];
    }

    set children(children) {
        this[CHILDREN] = children;
    }

    get text() {
        this.readContent();
        return this[TEXT];
    }

    set text(text) {
        this[TEXT] = text;
    }

    readContent() {
        const content = this[CONTENT];
        if (!content) return;
        this[CONTENT] = null;
        try {
            readElements(content.source, content.start, content.end, this, null);
        } catch {
            this[CHILDREN] = [];
            this[TEXT] = '';
        }
    }
}

// Past the comment, declaration or processing instruction ("<!" or "<?") at `lt`; CDATA is the caller's.
function skipMarkup(source, lt) {
    if (source.startsWith('<!--', lt)) return skipUntil(source, lt + 4, '-->');
    return skipUntil(source, lt, source.charCodeAt(lt + 1) === 63 ? '?>' : '>');
}

// Where the content of a `name` element that starts at `from` ends: the start of its end tag and the position
// after it. Only comments, CDATA sections, processing instructions and elements of the same name are told
// apart on the way, which is far less than reading the content.
function contentEnd(source, from, name) {
    let depth = 1;
    let pos = from;
    for (;;) {
        const lt = source.indexOf('<', pos);
        if (lt < 0) throw new Error('incomplete document');
        const next = source.charCodeAt(lt + 1);
        if (source.startsWith('<![CDATA[', lt)) {
            pos = skipUntil(source, lt, ']]>');
        } else if (next === 33 || next === 63) {
            pos = skipMarkup(source, lt);
        } else if (next === 47) {
            if (source.startsWith(name, lt + 2) && /[\s>]/.test(source[lt + 2 + name.length] ?? '')) {
                const gt = skipUntil(source, lt, '>');
                if (source.slice(lt + 2, gt - 1).trim() === name && --depth === 0) return { close: lt, after: gt };
                pos = gt;
            } else {
                pos = lt + 2;
            }
        } else if (source.startsWith(name, lt + 1) && /[\s/>]/.test(source[lt + 1 + name.length] ?? '')) {
            const tag = readStartTag(source, lt);
            if (!tag.closed) depth += 1;
            pos = tag.end;
        } else {
            pos = lt + 1;
        }
    }
}

// Reads the elements and text of source[pos, length) into `top` (null: the document, whose root it returns).
// Elements named in `lazy` are read when first asked for.
function readElements(source, pos, length, top, lazy) {
    const stack = top ? [top] : [];
    let root = top;
    let current = top;
    while (pos < length) {
        const lt = source.indexOf('<', pos);
        const end = lt < 0 || lt > length ? length : lt;
        if (end > pos) {
            const chunk = source.slice(pos, end);
            if (current) current.text += decodeEntities(chunk);
            else if (chunk.trim()) throw new Error('text outside the root element');
        }
        if (end === length) break;
        const next = source.charCodeAt(lt + 1);
        if (source.startsWith('<![CDATA[', lt)) {
            const close = source.indexOf(']]>', lt);
            if (close < 0 || !current) throw new Error('bad CDATA section');
            current.text += source.slice(lt + 9, close);
            pos = close + 3;
        } else if (next === 33 || next === 63) {
            // a comment, a declaration or a processing instruction
            pos = skipMarkup(source, lt);
        } else if (next === 47) {
            // "/": an end tag
            const gt = skipUntil(source, lt, '>');
            const name = source.slice(lt + 2, gt - 1).trim();
            const open = stack.pop();
            if (!open || open === top || open.name !== name) throw new Error(`mismatched </${name}>`);
            current = stack.length ? stack[stack.length - 1] : null;
            pos = gt;
        } else {
            const tag = readStartTag(source, lt);
            const later = !tag.closed && current && lazy?.has(tag.name);
            const content = later ? contentEnd(source, tag.end, tag.name) : null;
            const element = later
                ? new LazyXmlElement(tag.name, tag.attributes, source, tag.end, content.close)
                : new XmlElement(tag.name, tag.attributes);
            if (current) current.children.push(element);
            else if (root) throw new Error('second root element');
            else root = element;
            if (later) {
                pos = content.after;
            } else {
                if (!tag.closed) {
                    stack.push(element);
                    current = element;
                }
                pos = tag.end;
            }
        }
    }
    if (!root || stack.length !== (top ? 1 : 0)) throw new Error('incomplete document');
    return root;
}

// `lazy`: names of elements below the root whose content is read when first asked for.
export function parseXml(text, { lazy = [] } = {}) {
    const source = text.charCodeAt(0) === 0xfeff ? text.slice(1) : text;
    return readElements(source, 0, source.length, null, lazy.length ? new Set(lazy) : null);
}

export function childrenNamed(element, name) {
    return element ? element.children.filter((c) => c.name === name) : [];
}

export function firstChild(element, name) {
    return element?.children.find((c) => c.name === name) ?? null;
}

export function escapeXml(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

// Typed attribute readers: a missing or unreadable value gives the default.
export function attrText(element, name, fallback = '') {
    const value = element?.attrs[name];
    return value === undefined ? fallback : value;
}

export function attrNumber(element, name, fallback = 0) {
    const value = element?.attrs[name];
    if (value === undefined || value.trim() === '') return fallback;
    const number = Number(value.trim());
    return Number.isFinite(number) ? number : fallback;
}

export function attrBool(element, name, fallback = false) {
    const value = element?.attrs[name]?.trim().toLowerCase();
    if (value === 'true' || value === '1') return true;
    if (value === 'false' || value === '0') return false;
    return fallback;
}
