// External-interface requests: <invoke name="N" returntype="xml"><arguments>...</arguments></invoke>.
import { parseXml, firstChild, escapeXml } from './xml.js';

// Arguments keep their kind: strings and numbers as text (an empty <string/> counts), true/false as booleans.
// Anything else (null, undefined, objects, arrays) is kept as null so that later arguments keep their place.
export function parseRequest(text) {
    let root;
    try {
        root = parseXml(String(text));
    } catch {
        return null;
    }
    if (root.name !== 'invoke') return null;
    const args = (firstChild(root, 'arguments')?.children ?? []).map((value) => {
        switch (value.name) {
            case 'string':
                return { kind: 'string', value: value.text };
            case 'number':
                return { kind: 'number', value: value.text.trim() };
            case 'true':
                return { kind: 'boolean', value: true };
            case 'false':
                return { kind: 'boolean', value: false };
            default:
                return { kind: 'other', value: null };
        }
    });
    return { name: root.attrs.name ?? '', args };
}

function argumentXml(value) {
    if (value === true) return '<true/>';
    if (value === false) return '<false/>';
    if (typeof value === 'number') return `<number>${String(value)}</number>`;
    const text = String(value);
    return text === '' ? '<string/>' : `<string>${escapeXml(text)}</string>`;
}

export function buildRequest(name, values = []) {
    const args = values.length ? `<arguments>${values.map(argumentXml).join('')}</arguments>` : '<arguments/>';
    return `<invoke name="${escapeXml(name)}" returntype="xml">${args}</invoke>`;
}
