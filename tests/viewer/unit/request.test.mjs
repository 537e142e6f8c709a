import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseRequest, buildRequest } from '../../../src/viewer/core/request.js';
import { parseXml } from '../../../src/viewer/core/xml.js';

test('requests are read with every argument in its place', () => {
    const cases = [
        [
            '<invoke name="as_bookprop" returntype="xml"><arguments><string>hardcover</string><true/></arguments></invoke>',
            {
                name: 'as_bookprop',
                args: [
                    { kind: 'string', value: 'hardcover' },
                    { kind: 'boolean', value: true },
                ],
            },
        ],
        [
            '<invoke name="f" returntype="xml"><arguments><string/><number>0.7</number><false/></arguments></invoke>',
            {
                name: 'f',
                args: [
                    { kind: 'string', value: '' },
                    { kind: 'number', value: '0.7' },
                    { kind: 'boolean', value: false },
                ],
            },
        ],
        [
            '<invoke name="f" returntype="xml"><arguments><string>a &amp; b &lt;c&gt; 日本</string></arguments></invoke>',
            { name: 'f', args: [{ kind: 'string', value: 'a & b <c> 日本' }] },
        ],
        [
            '<invoke name="f" returntype="xml"><arguments><null/><string>x</string></arguments></invoke>',
            {
                name: 'f',
                args: [
                    { kind: 'other', value: null },
                    { kind: 'string', value: 'x' },
                ],
            },
        ],
        ['<invoke name="dispose" returntype="xml"><arguments/></invoke>', { name: 'dispose', args: [] }],
        ['<invoke name="dispose" returntype="xml"></invoke>', { name: 'dispose', args: [] }],
    ];
    for (const [text, expected] of cases) assert.deepEqual(parseRequest(text), expected, text);
});

test('malformed requests give nothing', () => {
    for (const text of [
        '',
        'hello',
        '<invoke name="f"><arguments>',
        '<call name="f"/>',
        '<invoke name="a"/><invoke name="b"/>',
    ])
        assert.equal(parseRequest(text), null, text);
});

test('requests the viewer sends have the host format', () => {
    assert.equal(buildRequest('de_complete'), '<invoke name="de_complete" returntype="xml"><arguments/></invoke>');
    assert.equal(
        buildRequest('x', ['a<&', '', 2.5, true, false]),
        '<invoke name="x" returntype="xml"><arguments><string>a&lt;&amp;</string><string/><number>2.5</number><true/><false/></arguments></invoke>',
    );
});

test('the XML reader keeps CDATA, numeric entities and values with ">", and skips comments and declarations', () => {
    const root = parseXml(
        '\ufeff<?xml version="1.0"?>\n<!-- note --><a x=\'1\' y="&#x41;&#66;"><![CDATA[<b>&amp;</b>]]><c/></a>',
    );
    assert.equal(root.attrs.x, '1');
    assert.equal(root.attrs.y, 'AB');
    assert.equal(root.text, '<b>&amp;</b>');
    assert.equal(root.children[0].name, 'c');
    // a ">" inside a value is part of it, as XML allows
    assert.deepEqual(parseXml('<a t="x > y" u=\'>\'><b/></a>').attrs, { t: 'x > y', u: '>' });
    // what is no quoted attribute is passed over
    assert.deepEqual(parseXml('<a flag v="1" w=2><b/></a>').attrs, { v: '1' });
    assert.throws(() => parseXml('<a><b></a>'));
    assert.throws(() => parseXml('<a>'));
});

// The whole element as plain data, its content read.
function tree(element) {
    return { name: element.name, attrs: element.attrs, text: element.text, children: element.children.map(tree) };
}

test('content read when first asked for is what reading it at once gives', () => {
    for (const text of [
        // an end tag of the same name inside a comment, CDATA or a value does not end the element
        '<b><c><p n="1"><!-- </p> --><i><![CDATA[</p>]]></i></p><p/><p x="a > </p>"/></c></b>',
        // elements of the same name inside it, with text around them
        '<b><c><p>one<p>two<p/></p>three</p>tail<q/></c></b>',
        '<b><c><p\n  t="&amp;">&#x41;<?pi </p>?><d/></p ></c></b>',
    ]) {
        const lazy = parseXml(text, { lazy: ['p'] });
        assert.deepEqual(tree(lazy), tree(parseXml(text)), text);
    }
    // the root itself is read at once
    assert.equal(parseXml('<p><q/></p>', { lazy: ['p'] }).children[0].name, 'q');
    // an element never closed makes the document unreadable, as before
    assert.throws(() => parseXml('<b><c><p><q/></c></b>', { lazy: ['p'] }));
    assert.throws(() => parseXml('<b><p><!-- </p>', { lazy: ['p'] }));
    // content that does not read leaves that element empty, and only it
    const damaged = parseXml('<b><p><q></r></p><p><s/></p></b>', { lazy: ['p'] });
    assert.deepEqual(
        damaged.children.map((p) => p.children.map((c) => c.name)),
        [[], ['s']],
    );
});
