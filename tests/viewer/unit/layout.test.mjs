import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    fitPage,
    wantsSinglePage,
    miniModeBox,
    isMini,
    edgeWidths,
    zoomSteps,
    nextZoom,
    coverShift,
    evalAnchor,
    brandBox,
    argbColor,
    cssColor,
} from '../../../src/viewer/core/layout.js';
import { resolveBookPath, smallPicturePath } from '../../../src/viewer/core/paths.js';
import { SlideShow } from '../../../src/viewer/core/slideshow.js';
import {
    readLayoutParts,
    anchorBox,
    floatAnchors,
    layoutPicture,
    nineGrid,
} from '../../../src/viewer/core/layoutparts.js';
import { parseXml } from '../../../src/viewer/core/xml.js';
import { readFileSync } from 'node:fs';

test('the spread fits the stage keeping the page shape', () => {
    assert.deepEqual(fitPage({ width: 848, height: 548 }, { width: 400, height: 500 }), { width: 400, height: 500 });
    assert.deepEqual(fitPage({ width: 448, height: 2000 }, { width: 400, height: 500 }), { width: 200, height: 250 });
    assert.deepEqual(fitPage({ width: 1048, height: 648 }, { width: 0, height: 0 }), { width: 450, height: 600 });
});

test('zoom steps come from the book text, within its limits, with 1 always present', () => {
    assert.deepEqual(zoomSteps('0.25, 0.5, 1, 2, 4, 8', 0.1, 2), [0.25, 0.5, 1, 2]);
    assert.deepEqual(zoomSteps('3,x,-1,,0.5', 0.1, 8), [0.5, 1, 3]);
    assert.deepEqual(zoomSteps('', 0.1, 2), [1]);
    const steps = [0.5, 1, 2];
    assert.deepEqual(
        [
            nextZoom(steps, 1, 1),
            nextZoom(steps, 2, 1),
            nextZoom(steps, 1, -1),
            nextZoom(steps, 0.5, -1),
            nextZoom(steps, 1.5, -1),
        ],
        [2, 2, 0.5, 0.5, 1],
    );
});

test('a cover shown alone is moved to the middle when covers are centred', () => {
    assert.deepEqual(
        [
            coverShift(1, 1, 300, true),
            coverShift(1, -1, 300, true),
            coverShift(2, 1, 300, true),
            coverShift(1, 1, 300, false),
        ],
        [-150, 150, 0, 0],
    );
});

test('anchor expressions and the logo box', () => {
    const names = { pw: 800, ph: 600, w: 100, h: 50 };
    const cases = [
        ['pw-20-w', 680],
        ['(pw-w)/2', 350],
        ['ph - 20 - h', 530],
        ['-w+2*3', -94],
        ['10', 10],
        ['pw-', null],
        ['foo', null],
        ['(pw', null],
        ['', null],
    ];
    for (const [expression, expected] of cases) assert.equal(evalAnchor(expression, names), expected, expression);
    assert.deepEqual(
        brandBox({ anchors: 'pw-20-w, ph-20-h, pw-20, ph-20', width: 100, height: 50 }, { width: 800, height: 600 }),
        { left: 680, top: 530, width: 100, height: 50 },
    );
});

test('page colours: ARGB with alpha, where alpha 0 means opaque', () => {
    assert.equal(argbColor(4291611852), 'rgba(204, 204, 204, 1)');
    assert.equal(argbColor(13421772), 'rgba(204, 204, 204, 1)');
    assert.equal(argbColor(0x80ff0000), `rgba(255, 0, 0, ${0x80 / 255})`);
    assert.equal(cssColor(0x0000ff, 0.5), 'rgba(0, 0, 255, 0.5)');
});

test('book paths stay inside the book folder or, for a book on disk, on local files', () => {
    const http = 'http://127.0.0.1:8000/book/';
    const file = 'file:///home/u/work/';
    const cases = [
        [http, 'files/pages/p 1.jpg', 'http://127.0.0.1:8000/book/files/pages/p%201.jpg'],
        [http, 'files\\pages\\p1.jpg', 'http://127.0.0.1:8000/book/files/pages/p1.jpg'],
        [http, '../secret.txt', null],
        [http, 'files/../../x', null],
        [http, 'http://example.org/x.jpg', null],
        [http, '//example.org/x.jpg', null],
        [http, '/etc/passwd', null],
        [http, '', null],
        [file, '/home/u/pics/a#b.jpg', 'file:///home/u/pics/a%23b.jpg'],
        [file, 'C:\\pics\\a.jpg', 'file:///C%3A/pics/a.jpg'],
        [file, 'files/p1.jpg', 'file:///home/u/work/files/p1.jpg'],
        [file, 'javascript:alert(1)', null],
    ];
    for (const [base, path, expected] of cases) assert.equal(resolveBookPath(base, path), expected, `${base} ${path}`);
});

test('slide show turns pages on its timer, stops at the end or starts again', () => {
    const timers = [];
    let page = 0;
    const show = new SlideShow({
        advance: () => {
            page++;
        },
        atEnd: () => page === 2,
        restart: () => {
            page = 0;
        },
        setTimer: (fn, ms) => {
            timers.push({ fn, ms });
            return timers.length;
        },
        clearTimer: () => {},
    });
    show.configure({ delay: 4, repeat: false });
    show.play();
    assert.equal(timers.at(-1).ms, 4000);
    timers.at(-1).fn();
    timers.at(-1).fn();
    assert.deepEqual([page, show.playing], [2, true]);
    timers.at(-1).fn();
    assert.deepEqual([page, show.playing], [2, false]);
    show.configure({ repeat: true });
    show.play();
    timers.at(-1).fn();
    assert.deepEqual([page, show.playing], [0, true]);
    show.stop();
    assert.equal(show.playing, false);
});

test('a narrow portrait stage shows one page, fitted to its width', () => {
    const cases = [
        // [stage, single]
        [{ width: 390, height: 740 }, true],
        [{ width: 360, height: 560 }, true],
        [{ width: 460, height: 300 }, true], // a phone on its side is still too narrow for two pages
        [{ width: 690, height: 900 }, true],
        [{ width: 800, height: 600 }, false],
        [{ width: 1280, height: 700 }, false],
        [{ width: 600, height: 500 }, false],
    ];
    for (const [stage, single] of cases) assert.equal(wantsSinglePage(stage), single, JSON.stringify(stage));
    assert.deepEqual(fitPage({ width: 448, height: 2000 }, { width: 400, height: 500 }, 24, 1), {
        width: 400,
        height: 500,
    });
});

test('page edges: the pages under each side, wider for a thicker book', () => {
    const cases = [
        // [thickness, sideCount, before, shown, left, right]
        [1, 10, 0, 1, 0, 14], // front cover: every page lies to the right
        [1, 10, 9, 1, 14, 0], // back cover
        [1, 10, 3, 2, 5, 9],
        [1, 10, 1, 2, 2, 12], // one side under the left page still shows
        [0.5, 10, 3, 2, 3, 4],
        [3, 10, 0, 1, 0, 24], // never wider than a thin strip
        [0, 10, 3, 2, 0, 0],
        [-1, 10, 3, 2, 0, 0],
        ['x', 10, 3, 2, 0, 0],
        [1, 2, 0, 2, 0, 0], // a single spread has nothing under it
        [1, 5, 2, 1, 7, 7], // one page at a time
    ];
    for (const [thickness, sideCount, before, shown, left, right] of cases)
        assert.deepEqual(
            edgeWidths({ thickness, sideCount, before, shown }),
            { left, right },
            `${thickness} ${before}`,
        );
});

test('the small picture beside a page picture', () => {
    const cases = [
        ['files/pages/en/high/page0003.png', 'files/pages/en/low/page0003.jpg'],
        ['files/pages/de/high/page0012.jpg', 'files/pages/de/low/page0012.jpg'],
        ['files/pages/en/high/page0005.swf', 'files/pages/en/low/page0005.jpg'],
        ['C:\\work\\files\\images\\en\\high\\a.b.png', 'C:/work/files/images/en/low/a.b.jpg'],
        ['files/pages/page1.png', null],
        ['files/high/', null],
        ['high/x', null], // no folder around "high": nothing to put "low" beside
        ['', null],
    ];
    for (const [path, small] of cases) assert.equal(smallPicturePath(path), small, path);
});

test("mini mode: the book alone within the book's or the host's size", () => {
    const book = { miniwidth: 400, miniheight: 300 };
    const cases = [
        // [minimode value, window, mini]
        [true, { width: 400, height: 300 }, true],
        [true, { width: 401, height: 300 }, false],
        [true, { width: 300, height: 301 }, false],
        [false, { width: 200, height: 100 }, false],
        [{ on: true, width: 1200, height: 900 }, { width: 1100, height: 700 }, true],
        [{ on: false, width: 1200, height: 900 }, { width: 300, height: 200 }, false],
        [{ on: true, width: 0, height: 0 }, { width: 300, height: 200 }, false],
        [undefined, { width: 10, height: 10 }, false],
    ];
    for (const [value, size, mini] of cases)
        assert.equal(isMini(miniModeBox(value, book), size), mini, `${JSON.stringify(value)} ${size.width}`);
});

test('the template layout reads into bars, button size, panel pictures and float anchors', () => {
    const text = readFileSync(
        new URL('../../../data/templates/data/layouts/float_normal.xml', import.meta.url),
        'utf8',
    );
    const parts = readLayoutParts(parseXml(text));
    assert.deepEqual(parts.bottombar, {
        anchors: '0,ph-44,pw,44',
        background: 'image(files/assets/skin/bar.png)',
        scale9grid: '8,8,8,8',
        repeat: false,
        alpha: 0.9,
    });
    assert.deepEqual(parts.button, { width: 32, height: 32 });
    assert.deepEqual(parts.panels.thumbnails.items, {
        up: 'image(files/assets/buttons/item.png)',
        over: null,
        down: null,
        toggle: 'image(files/assets/buttons/item_on.png)',
    });
    assert.equal(parts.panels.toc.up, null);
    assert.equal(parts.floats.magazine.left, '220,46,pw-240,ph-100');
    // a layout naming none of them keeps the built-in look
    const bare = readLayoutParts(parseXml('<layout><navigation><title/></navigation></layout>'));
    assert.deepEqual(bare.topbar, null);
    assert.deepEqual(Object.values(bare.panels), [null, null, null, null, null]);
    assert.deepEqual(Object.values(bare.floats), [null, null, null, null]);
});

test('anchor boxes, the anchors in force, layout pictures and nine-grids', () => {
    const view = { width: 1000, height: 600 };
    const boxes = [
        ['0,ph-44,pw,44', { left: 0, top: 556, width: 1000, height: 44 }],
        ['(pw-200)/2, 10, 200, ph/2', { left: 400, top: 10, width: 200, height: 300 }],
        ['0,0,pw', null],
        ['0,0,pw-1000,10', null], // no room
        ['0,0,pw,alert(1)', null],
    ];
    for (const [text, box] of boxes) assert.deepEqual(anchorBox(text, view), box, text);

    const anchors = { normal: 'N', left: 'L', leftmini: 'M' };
    const chosen = [
        [{ panelOpen: false, narrow: false }, anchors, 'N'],
        [{ panelOpen: true, narrow: false }, anchors, 'L'],
        [{ panelOpen: true, narrow: true }, anchors, 'M'],
        [{ panelOpen: true, narrow: true }, { normal: 'N', left: 'L', leftmini: '' }, 'L'],
        [{ panelOpen: true, narrow: false }, { normal: 'N', left: '', leftmini: '' }, ''], // the built-in place
        [{ panelOpen: false, narrow: false }, null, ''],
    ];
    for (const [context, given, want] of chosen) assert.equal(floatAnchors(given, context), want);

    const pictures = [
        ['image(files/assets/bar.png)', { image: 'files/assets/bar.png' }],
        ['color(16711680)', { color: 16711680 }],
        ['image()', null],
        ['gradient(0,1,2)', null],
        ['', null],
    ];
    for (const [text, want] of pictures) assert.deepEqual(layoutPicture(text), want, text);

    const grids = [
        ['8,8,8,8', [8, 8, 8, 8]],
        ['1, 2, 3, 4', [2, 3, 4, 1]],
        ['8,8,8', null],
        ['8,-1,8,8', null],
        ['', null],
    ];
    for (const [text, want] of grids) assert.deepEqual(nineGrid(text), want, text);
});
