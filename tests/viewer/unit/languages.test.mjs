import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import {
    LANGUAGE_FILES,
    ENGLISH,
    parseLanguageFile,
    languageTexts,
    isRightToLeft,
    startLanguage,
} from '../../../src/viewer/core/langtexts.js';
import { parseBook } from '../../../src/viewer/core/bookmodel.js';

const data = new URL('../../../data/', import.meta.url).pathname;

test('language files: texts by name, English where a file or a text is missing', () => {
    const file = parseLanguageFile(
        '<?xml version="1.0"?><zoom version="4.0"><text label="Zoom in" name="LNG_ZOOM_IN">Vergrößern</text>' +
            '<text label="Zoom out" name="LNG_ZOOM_OUT"></text><text label="x">no name</text>' +
            '<text name="LNG_ZOOM_IN">second</text><text name="LNG_NEW">Neu &amp; mehr</text></zoom>',
    );
    assert.deepEqual(file, { LNG_ZOOM_IN: 'Vergrößern', LNG_ZOOM_OUT: '', LNG_NEW: 'Neu & mehr' });
    assert.deepEqual(parseLanguageFile('<broken'), {});
    const texts = languageTexts([file, null, {}]);
    assert.equal(texts.LNG_ZOOM_IN, 'Vergrößern');
    assert.equal(texts.LNG_ZOOM_OUT, 'Zoom out'); // an empty translation keeps English
    assert.equal(texts.LNG_SEARCH, 'Search');
});

test('the start language and the writing direction', () => {
    const cases = [
        // [book languages, browser, ignore the browser, start]
        [['en', 'de'], ['de-DE', 'en'], false, 'de'],
        [['en', 'de'], ['de-DE'], true, 'en'],
        [['fr', 'de'], ['it', 'es'], false, 'fr'],
        [['en', 'jp'], ['ja-JP'], false, 'jp'],
        [['ar'], undefined, false, 'ar'],
        [[], ['de'], false, 'en'],
    ];
    for (const [book, browser, ignore, start] of cases)
        assert.equal(startLanguage(book, browser, ignore), start, `${book} ${browser}`);
    assert.deepEqual(['ar', 'AR', 'he', 'en', 'jp', 'de'].map(isRightToLeft), [true, true, true, false, false, false]);
});

test('a page names its picture in each language', () => {
    const book = parseBook(
        '<book pagewidth="10" pageheight="10"><chapter><page><img filetype="0"><src lang="en">p/en/1.png</src>' +
            '<src lang="de">p/de/1.png</src></img></page><page><img filetype="1"><src lang="de">p/de/2.swf</src>' +
            '</img></page><page><img filetype="0"><src lang="">p/3.png</src></img></page></chapter></book>',
    );
    assert.deepEqual(
        book.pages.map((p) => [p.picture, p.pictures]),
        [
            ['p/en/1.png', { en: 'p/en/1.png', de: 'p/de/1.png' }],
            ['p/de/2.jpg', { de: 'p/de/2.jpg' }],
            ['p/3.png', {}],
        ],
    );
});

test('every language folder has every file and text of English, and the built-in English is the same', () => {
    const readNames = (code, file) =>
        Object.keys(parseLanguageFile(readFileSync(join(data, 'langs', code, file), 'utf8')));
    const english = LANGUAGE_FILES.flatMap((file) => readNames('en', file));
    assert.deepEqual([...english].sort(), Object.keys(ENGLISH).sort());
    const codes = readdirSync(join(data, 'langs'), { withFileTypes: true })
        .filter((e) => e.isDirectory())
        .map((e) => e.name);
    for (const code of ['en', 'jp', 'fr', 'de', 'ar']) assert.ok(codes.includes(code), code);
    for (const code of codes) {
        assert.deepEqual(readdirSync(join(data, 'langs', code)).sort(), [...LANGUAGE_FILES].sort(), code);
        for (const file of LANGUAGE_FILES) {
            const texts = parseLanguageFile(readFileSync(join(data, 'langs', code, file), 'utf8'));
            assert.deepEqual(Object.keys(texts).sort(), readNames('en', file).sort(), `${code}/${file}`);
            for (const [name, text] of Object.entries(texts)) assert.ok(text, `${code}/${file} ${name} is empty`);
        }
    }
});

test('a flag for each language code, and one for a code without its own', () => {
    const codes = [...readFileSync(join(data, 'langs', 'langcode.xml'), 'utf8').matchAll(/>([a-z]{2,3})<\/lang>/g)].map(
        (m) => m[1],
    );
    assert.ok(codes.length >= 20);
    for (const code of [...codes, 'none']) {
        const file = join(data, 'flags', `${code}.png`);
        assert.ok(existsSync(file), code);
        const png = readFileSync(file);
        assert.equal(png.subarray(1, 4).toString(), 'PNG', code);
        assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [24, 16], code);
    }
});
