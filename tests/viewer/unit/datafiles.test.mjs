import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    parseLayout,
    parseButtons,
    parseToc,
    parseAbout,
    parseBookcase,
    parseSearchTexts,
    searchPages,
    excerptAround,
    parseColor,
} from '../../../src/viewer/core/datafiles.js';

const layout = (bg) => `<layout version="4.0"><megazine><title/><megazinebg ${bg}/></megazine>
  <navigation><title color="0xFF0000" font="Arial" size="18" bold="false" italic="true"/></navigation>
  <brand alpha="0.5" background="image(files/logo.png)" width="80" height="40" url="http://x.org" target="_blank"/></layout>`;

test('layout.xml gives background, fill type, title font and logo', () => {
    const cases = [
        ['background="color(255)"', 'color(255)', 1, 'Stretch'],
        ['background="image(a.jpg)" backgroundrepeat="true" alpha="0.3"', 'image(a.jpg)', 0.3, 'Tile'],
        ['background="image(a.jpg)" anchors="(pw-w)/2, (ph-h)/2"', 'image(a.jpg)', 1, 'Center'],
    ];
    for (const [attrs, background, alpha, fill] of cases) {
        const l = parseLayout(layout(attrs));
        assert.deepEqual([l.background, l.backgroundalpha, l.backgroundfilltype], [background, alpha, fill], attrs);
    }
    const l = parseLayout(layout(''));
    assert.deepEqual(
        [l.title.color, l.title.font, l.title.size, l.title.bold, l.title.italic],
        [0xff0000, 'Arial', 18, false, true],
    );
    assert.deepEqual([l.brand.alpha, l.brand.width, l.brand.anchors], [0.5, 80, 'pw-20-w, ph-20-h, pw-20, ph-20']);
});

test('button list: the first entry of a name decides, names are case-sensitive', () => {
    const buttons = parseButtons(`<Tbuttoncfgs version="4.0"><buttoncfg name="btn_next" visible="false"/>
        <buttoncfg name="btn_next" visible="true"/><buttoncfg name="BTN_TOC" visible="true"/><buttoncfg name="btn_toc"/></Tbuttoncfgs>`);
    assert.deepEqual(
        [...buttons],
        [
            ['btn_next', false],
            ['BTN_TOC', true],
            ['btn_toc', true],
        ],
    );
});

test('contents, About window and bookcase', () => {
    const toc = parseToc(
        '<contents version="4.0" page="0" title=""><content page="2" title="A"><content page="5" title="A.1"/></content><content page="9" title="B"/></contents>',
    );
    assert.deepEqual(toc, [
        { title: 'A', page: 2, children: [{ title: 'A.1', page: 5, children: [] }] },
        { title: 'B', page: 9, children: [] },
    ]);
    assert.deepEqual(
        parseAbout(
            '<TKwindow height="300" width="400" title="About"><wincontents><![CDATA[<b>Hi</b>]]></wincontents></TKwindow>',
        ),
        { title: 'About', width: 400, height: 300, contents: '<b>Hi</b>' },
    );
    assert.deepEqual(parseBookcase('<bookcase><item title="T" url="u" target="_self" thumbnail="t.jpg"/></bookcase>'), [
        { title: 'T', url: 'u', target: '_self', thumbnail: 't.jpg' },
    ]);
});

test('search finds pages holding every word, whatever the case', () => {
    const texts = parseSearchTexts('Cover\fThe Lighthouse keeper\f\fkeeper of the light\fÄpfel und Birnen');
    assert.equal(texts.length, 5);
    assert.deepEqual(
        searchPages(texts, 'keeper').map((r) => r.page),
        [1, 3],
    );
    assert.deepEqual(
        searchPages(texts, 'KEEPER light').map((r) => r.page),
        [1, 3],
    );
    assert.deepEqual(
        searchPages(texts, 'lighthouse keeper').map((r) => r.page),
        [1],
    );
    assert.deepEqual(
        searchPages(texts, 'äpfel').map((r) => r.page),
        [4],
    );
    assert.deepEqual(searchPages(texts, '   '), []);
    assert.deepEqual(parseSearchTexts(''), []);
});

test('search excerpts begin and end at word boundaries', () => {
    const long = 'The length field holds the encoded length value of each record in the stream header.';
    const cases = [
        // [text, query, excerpt]
        [long, 'encoded', 'The length field holds the encoded length value of each record'],
        [long, 'stream', 'value of each record in the stream header.'],
        [long, 'ecoded', null], // no hit
        ['xx decoded length', 'ecoded', 'xx decoded length'], // a hit inside a word shows the whole word
        ['Short text', 'short', 'Short text'],
        ['one\ntwo   three', 'two', 'one two three'],
        ['a'.repeat(80) + ' needle ' + 'b'.repeat(80), 'needle', 'needle'], // long neighbours left out whole
    ];
    for (const [text, query, excerpt] of cases)
        assert.equal(searchPages([text], query)[0]?.excerpt ?? null, excerpt, query);
    // the excerpt never starts or ends inside a word of the page
    const words = new Set(long.split(' '));
    for (let at = 0; at < long.length; at += 7)
        for (const word of excerptAround(long, at, 3).split(' ')) assert.ok(words.has(word), word);
});

test('colours are read as decimal or hexadecimal', () => {
    assert.deepEqual(
        ['16777215', '0xFF00FF', '#00ff00', '', 'red'].map((t) => parseColor(t, -1)),
        [16777215, 0xff00ff, 0x00ff00, -1, -1],
    );
});
