import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
    parseMobileBookinfo,
    parseMobilePages,
    pictureChoices,
    resolveMobilePath,
    mobileViews,
    viewOfPage,
    counterText,
    swipeStep,
} from '../../../src/viewer/core/mobiledata.js';

// the files the program writes (tests/core/data/mobile holds its golden copies)
const golden = (name) => readFileSync(new URL(`../../core/data/mobile/${name}`, import.meta.url), 'utf8');

test('bookinfo.xml as the program writes it gives the page size, colour, password and menu background', () => {
    const info = parseMobileBookinfo(golden('bookinfo.xml'));
    assert.deepEqual(info, {
        title: '',
        pageWidth: 800,
        pageHeight: 600,
        rightToLeft: false,
        bgColor: 4539717,
        password: '',
        menuBackground: 'content/images/menuBackground.png',
    });
    const locked = parseMobileBookinfo(
        '<bookinfo title="A &amp; B" password="se&lt;cret" rightToLeft="true" bgColor="x"><bottommenu/></bookinfo>',
    );
    assert.deepEqual(
        [locked.title, locked.password, locked.rightToLeft, locked.bgColor, locked.pageWidth, locked.menuBackground],
        ['A & B', 'se<cret', true, 0x454545, 0, ''],
    );
    assert.throws(() => parseMobileBookinfo('<pages/>'));
    assert.throws(() => parseMobileBookinfo('<bookinfo>'));
});

test('pages.xml gives the pages in id order; the default file of the archive has none', () => {
    assert.deepEqual(parseMobilePages(golden('pages.xml')), [{ id: 1, source: 'pages/1.jpg', medium: '', thumb: '' }]);
    const pages = parseMobilePages(`<pages version="1" preload="false" ab="x">
        <page id="2" shadow="true" source="content/pages/page2.jpg" medium="content/medium/page2.jpg" thumb="t2"/>
        <page id="1" shadow="true" source="content/pages/page1.jpg" medium="content/medium/page1.jpg" thumb="t1"/>
        <other id="0"/>
    </pages>`);
    assert.deepEqual(
        pages.map((p) => [p.id, p.medium]),
        [
            [1, 'content/medium/page1.jpg'],
            [2, 'content/medium/page2.jpg'],
        ],
    );
    const archived = readFileSync(new URL('../../../src/viewer/mobile/data/pages.xml', import.meta.url), 'utf8');
    assert.deepEqual(parseMobilePages(archived), []);
    assert.throws(() => parseMobilePages('<eBook/>'));
});

test('a page shows its medium picture first, then the full one, then the thumbnail', () => {
    const rows = [
        [{ source: 's', medium: 'm', thumb: 't' }, ['m', 's', 't']],
        [{ source: 's', medium: '', thumb: 't' }, ['s', 't']],
        [{ source: 'same', medium: 'same', thumb: '' }, ['same']],
        [{ source: '', medium: '', thumb: '' }, []],
    ];
    for (const [page, want] of rows) assert.deepEqual(pictureChoices(page), want, JSON.stringify(page));
});

test('paths from the data files reach only the mobile folder; root-relative ones only on the serving host', () => {
    const served = 'http://127.0.0.1:8000/';
    const published = 'https://example.org/books/demo/mobile/';
    const disk = 'file:///home/reader/demo/mobile/';
    const rows = [
        [disk, 'content/medium/page1.jpg', 'file:///home/reader/demo/mobile/content/medium/page1.jpg'],
        [disk, 'content\\pages\\page 1.jpg', 'file:///home/reader/demo/mobile/content/pages/page%201.jpg'],
        [disk, '../index.html', null],
        [disk, 'content/../../book.xml', null],
        [disk, '/etc/passwd', null],
        [disk, 'C:\\Users\\a\\page1.jpg', null],
        [disk, 'file:///etc/passwd', null],
        [disk, '', null],
        [published, 'content/thumbs/page1.jpg', 'https://example.org/books/demo/mobile/content/thumbs/page1.jpg'],
        [published, 'https://tracker.example/x.png', null],
        [published, '//tracker.example/x.png', null],
        [published, 'javascript:alert(1)', null],
        [published, 'data:image/png;base64,AAAA', null],
        [served, '/home/author/work/pages/page1.jpg', 'http://127.0.0.1:8000/home/author/work/pages/page1.jpg'],
        [served, '/../../x.jpg', 'http://127.0.0.1:8000/x.jpg'],
        [served, '//evil.example/x.jpg', null],
    ];
    for (const [book, path, want] of rows) assert.equal(resolveMobilePath(book, path), want, `${book} ${path}`);
});

test('portrait shows each page alone; landscape the cover alone, then pairs, a last page without partner alone', () => {
    assert.deepEqual(mobileViews(3, false), [[0], [1], [2]]);
    assert.deepEqual(mobileViews(5, true), [[0], [1, 2], [3, 4]]);
    assert.deepEqual(mobileViews(4, true), [[0], [1, 2], [3]]);
    assert.deepEqual(mobileViews(1, true), [[0]]);
    assert.deepEqual(mobileViews(0, true), []);
    // turning the phone keeps the reader on the page read
    const landscape = mobileViews(6, true);
    assert.deepEqual(
        [0, 1, 2, 5, 9].map((page) => viewOfPage(landscape, page)),
        [0, 1, 1, 3, 0],
    );
});

test('the counter names the pages on view out of all', () => {
    assert.deepEqual(
        [counterText([0], 12), counterText([1, 2], 12), counterText([], 0), counterText(undefined, 3)],
        ['1 / 12', '2-3 / 12', '0 / 0', '0 / 3'],
    );
});

test('a sideways swipe turns: leftwards on, rightwards back; right-to-left books the other way', () => {
    const rows = [
        [-120, 10, false, 1],
        [120, -10, false, -1],
        [-120, 10, true, -1],
        [120, 0, true, 1],
        [-30, 0, false, 0], // too short
        [-80, 70, false, 0], // mostly downwards: a scroll, not a turn
        [0, 0, false, 0],
    ];
    for (const [dx, dy, rtl, want] of rows) assert.equal(swipeStep(dx, dy, rtl), want, `${dx},${dy},${rtl}`);
});
