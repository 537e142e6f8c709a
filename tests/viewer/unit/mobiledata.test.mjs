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
import {
    parseMobileRecords,
    parseMobileSounds,
    parseMobileMenus,
    recordBox,
    destinationOf,
    pinchScale,
} from '../../../src/viewer/core/mobilerecords.js';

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
        autoFlipSeconds: 5,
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

test('mobile records: only placed ones are kept, boxes scale with the shown page, destinations are checked', () => {
    const buttons = parseMobileRecords(
        '<buttons page="0" x="0" y="0" width="0" height="0">' +
            '<button page="2" pagewidth="600" pageheight="800" x="60" y="80" width="240" height="120" image="a.png" destination="3"/>' +
            '<button page="0" x="1" y="1" width="5" height="5" image="lost.png"/>' +
            '<button page="1" x="1" y="1" width="0" height="5" image="flat.png"/></buttons>',
        'button',
    );
    assert.deepEqual(
        buttons.map((b) => [b.page, b.image, b.destination]),
        [[2, 'a.png', '3']],
    );
    const book = { width: 600, height: 800 };
    assert.deepEqual(recordBox(buttons[0], { width: 300, height: 400 }, book), {
        left: 30,
        top: 40,
        width: 120,
        height: 60,
    });
    // a record without its own page size takes the book's; without either it cannot be placed
    const bare = { ...buttons[0], pagewidth: 0, pageheight: 0 };
    assert.deepEqual(recordBox(bare, { width: 600, height: 800 }, book), {
        left: 60,
        top: 80,
        width: 240,
        height: 120,
    });
    assert.equal(recordBox(bare, { width: 600, height: 800 }, { width: 0, height: 0 }), null);

    const destinations = [
        ['3', { page: 2 }],
        ['page 12', { page: 11 }],
        ['13', null], // past the last page
        ['0', null],
        ['https://example.org/x', { url: 'https://example.org/x' }],
        ['mailto:a@example.org', { url: 'mailto:a@example.org' }],
        ['javascript:alert(1)', null],
        ['file:///etc/passwd', null],
        ['', null],
    ];
    for (const [text, want] of destinations) assert.deepEqual(destinationOf(text, 12), want, text);
});

test('mobile menus by visibility and position, sounds, and the pinch scale', () => {
    // as the program writes a new bookinfo.xml
    const fresh = parseMobileMenus(golden('bookinfo.xml'));
    assert.deepEqual(fresh.left.visible, false);
    assert.deepEqual(
        fresh.left.buttons.map((b) => b.name),
        ['toc', 'thumbs', 'sns', 'print', 'setting', 'about'],
    );
    assert.deepEqual([fresh.bottom.visible, fresh.bottom.position], [false, 'top']);
    assert.ok(!fresh.bottom.buttons.some((b) => b.name === 'highlight' || b.name === 'txt'));
    const flags = (m) => [
        m.left.tabBackground,
        m.left.hideAfterZoom,
        m.bottom.iconSameSize,
        m.bottom.hideAfterZoom,
        m.bottom.autoHideOnFullScreen,
        m.bottom.showBackground,
    ];
    assert.deepEqual(flags(fresh), [false, false, false, false, false, false]);
    const looks = parseMobileMenus(
        '<bookinfo><leftmenu showTabBackground="true" hideAfterZoom="false"/><bottommenu iconSameSize="true" ' +
            'hideAfterZoom="true" autoHideOnFullScreen="true" showBackground="true"><highlight visible="true"/></bottommenu></bookinfo>',
    );
    assert.deepEqual(flags(looks), [true, false, true, true, true, true]);
    assert.ok(
        looks.bottom.buttons.some((b) => b.name === 'highlight'),
        'the file turns the highlight button on',
    );
    const set = parseMobileMenus(
        '<bookinfo><bottommenu visible="true" position="bottom"><zoom visible="false"/><info visible="true" url="https://example.org"/></bottommenu></bookinfo>',
    );
    assert.deepEqual([set.bottom.visible, set.bottom.position], [true, 'bottom']);
    assert.ok(!set.bottom.buttons.some((b) => b.name === 'zoom'));
    assert.equal(set.bottom.buttons.find((b) => b.name === 'info').url, 'https://example.org');

    const sounds = parseMobileSounds(
        '<sounds><flipping enable="true" url="content/audios/flip.mp3"/><pages>' +
            '<sound pageNumber="2" repeat="true" controlBar="false" url="content/audios/Snd_1_1_0.mp3"/>' +
            '<sound pageNumber="3" repeat="false" url=""/></pages></sounds>',
    );
    assert.deepEqual(sounds, {
        background: false,
        flipping: 'content/audios/flip.mp3',
        pages: [{ page: 2, url: 'content/audios/Snd_1_1_0.mp3', repeat: true }],
    });
    assert.equal(parseMobileSounds('<sounds><flipping enable="false" url="f.mp3"/></sounds>').flipping, '');

    const pinches = [
        [1, 100, 200, 2],
        [2, 200, 100, 1],
        [1, 100, 50, 1], // never below the whole page
        [3, 100, 200, 4], // nor beyond four times
        [2, 0, 100, 2],
    ];
    for (const [scale, from, to, want] of pinches) assert.equal(pinchScale(scale, from, to), want);
});
