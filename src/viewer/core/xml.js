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

function makeElement(name, attrs) {
    return { name, attrs, children: [], text: '' };
}

const ATTR = /([^\s=/>]+)\s*=\s*("([^"]*)"|'([^']*)')/g;

function parseAttributes(source) {
    const attrs = {};
    for (const m of source.matchAll(ATTR)) attrs[m[1]] = decodeEntities(m[3] ?? m[4] ?? '');
    return attrs;
}

function skipUntil(text, pos, marker) {
    const end = text.indexOf(marker, pos);
    if (end < 0) throw new Error(`unterminated ${marker}`);
    return end + marker.length;
}

export function parseXml(text) {
    const stack = [];
    let root = null;
    let pos = 0;
    const source = text.charCodeAt(0) === 0xfeff ? text.slice(1) : text;
    while (pos < source.length) {
        const lt = source.indexOf('<', pos);
        const chunk = source.slice(pos, lt < 0 ? source.length : lt);
        if (stack.length) stack[stack.length - 1].text += decodeEntities(chunk);
        else if (chunk.trim()) throw new Error('text outside the root element');
        if (lt < 0) break;
        if (source.startsWith('<!--', lt)) {
            pos = skipUntil(source, lt, '-->');
        } else if (source.startsWith('<![CDATA[', lt)) {
            const end = source.indexOf(']]>', lt);
            if (end < 0 || !stack.length) throw new Error('bad CDATA section');
            stack[stack.length - 1].text += source.slice(lt + 9, end);
            pos = end + 3;
        } else if (source.startsWith('<?', lt)) {
            pos = skipUntil(source, lt, '?>');
        } else if (source.startsWith('<!', lt)) {
            pos = skipUntil(source, lt, '>');
        } else if (source[lt + 1] === '/') {
            const gt = skipUntil(source, lt, '>');
            const name = source.slice(lt + 2, gt - 1).trim();
            const open = stack.pop();
            if (!open || open.name !== name) throw new Error(`mismatched </${name}>`);
            pos = gt;
        } else {
            const gt = skipUntil(source, lt, '>');
            let inner = source.slice(lt + 1, gt - 1);
            const selfClosing = inner.endsWith('/');
            if (selfClosing) inner = inner.slice(0, -1);
            const name = inner.match(/^[^\s/>]+/)?.[0];
            if (!name) throw new Error('element without a name');
            const element = makeElement(name, parseAttributes(inner.slice(name.length)));
            if (stack.length) stack[stack.length - 1].children.push(element);
            else if (root) throw new Error('second root element');
            else root = element;
            if (!selfClosing) stack.push(element);
            pos = gt;
        }
    }
    if (!root || stack.length) throw new Error('incomplete document');
    return root;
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
