import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildSides, spreadOf, sidesNear } from '../../../src/viewer/core/sides.js';
import {
    Navigation,
    parsePageEntry,
    pageFromHash,
    pageLabel,
    applyBookmarkAction,
} from '../../../src/viewer/core/navigation.js';

const pages = (shape) => [...shape].map((c) => ({ landscape: c === 'S' }));
const show = (layout) =>
    layout.sides.map((s) => (s.part === 'blank' ? '_' : `${s.page}${s.part === 'full' ? '' : s.part[0]}`)).join(' ');

test('sides: covers alone, spreads on a left-right pair, an even count', () => {
    const cases = [
        ['pp', false, '0 1'],
        ['ppp', false, '0 1 _ 2'], // blank before the back cover
        ['pSp', false, '0 1l 1r 2'],
        ['ppSp', false, '0 1 _ 2l 2r 3'], // spread moved to start on a left side
        ['pppSpppp', false, '0 1 2 3l 3r 4 5 6 _ 7'],
        ['ppS', false, '0 1 _ 2l 2r _'],
        ['pppp', true, '3 2 1 0'],
        ['ppp', true, '2 _ 1 0'],
        ['pSp', true, '2 1l 1r 0'], // right to left: the spread still reads left half first on screen
    ];
    for (const [shape, rtl, expected] of cases)
        assert.equal(show(buildSides(pages(shape), { rtl })), expected, `${shape} rtl=${rtl}`);
});

test('spreads on screen and the sides loaded around them', () => {
    assert.deepEqual(
        [0, 1, 2, 3, 4, 5].map((i) => spreadOf(6, i)),
        [[0], [1, 2], [1, 2], [3, 4], [3, 4], [5]],
    );
    assert.deepEqual(sidesNear(10, 0, 0), [0]);
    assert.deepEqual(sidesNear(10, 3, 1), [3, 4, 5, 6, 1, 2]);
    assert.deepEqual(sidesNear(10, 9, 2), [9, 7, 8, 5, 6]);
});

test('navigation goes by reading order, also right to left', () => {
    const ltr = new Navigation(pages('pppSpppp'));
    assert.deepEqual([ltr.sideCount, ltr.page, ltr.step(1), ltr.step(-1)], [10, 0, 1, null]);
    ltr.side = ltr.sideFor(3);
    assert.deepEqual([ltr.side, ltr.onView, ltr.page], [3, [3], 3]);
    ltr.side = ltr.last();
    assert.deepEqual([ltr.side, ltr.isAtEnd(), spreadOf(10, ltr.step(-1))], [9, true, [7, 8]]);

    const rtl = new Navigation(pages('pppp'), { rtl: true });
    assert.deepEqual([rtl.first(), rtl.last()], [3, 0]);
    rtl.side = rtl.first();
    assert.deepEqual([rtl.page, rtl.step(1), rtl.step(-1)], [0, 2, null]); // next is on the left
    rtl.side = 1;
    assert.deepEqual([rtl.onView, rtl.page], [[1, 2], 1]);
});

test('page entry, page label and bookmark requests', () => {
    assert.deepEqual(
        ['3', ' 12 ', '0', '99', 'x', ''].map((t) => parsePageEntry(t, 10)),
        [2, 9, 0, 9, null, null],
    );
    assert.deepEqual([pageLabel([2, 1], 8), pageLabel([0], 8), pageLabel([], 0)], ['2-3 / 8', '1 / 8', '']);
    const marks = [
        { page: 1, title: 'a', color: 0 },
        { page: 5, title: 'b', color: 0 },
    ];
    const run = (action) =>
        applyBookmarkAction(marks, action, 6)
            .map((m) => `${m.title}@${m.page}`)
            .join(',');
    assert.equal(run({ action: 'addBookmark', page: 0, title: 'new', color: 1 }), 'a@1,b@5,new@7');
    assert.equal(run({ action: 'removeBookmark', index: 0 }), 'b@5');
    assert.equal(run({ action: 'removeBookmark', index: 7 }), 'a@1,b@5');
    assert.equal(run({ action: 'updateBookmark', page: 3, title: 'c', color: 1, index: 1 }), 'a@1,c@3');
    assert.equal(run({ action: 'insertBookmark', page: 0, title: 'i', color: 1, index: 0 }), 'a@1,i@7,b@5');
});

test('one page at a time: each side alone, blank sides passed over, both reading directions', () => {
    const walk = (nav, direction) => {
        const seen = [];
        for (let side = nav.side; side !== null; side = nav.step(direction)) {
            nav.side = side;
            seen.push(`${nav.onView.join('')}${nav.layout.sides[side].part[0]}`);
        }
        return seen.join(' ');
    };
    const ltr = new Navigation(pages('ppSp'));
    ltr.single = true;
    assert.deepEqual([ltr.spread, ltr.onView, ltr.page], [[0], [0], 0]);
    assert.equal(walk(ltr, 1), '0f 1f 2l 2r 3f'); // the blank side before the spread is not a stop
    assert.equal(walk(ltr, -1), '3f 2r 2l 1f 0f');
    const rtl = new Navigation(pages('ppp'), { rtl: true });
    rtl.single = true;
    rtl.side = rtl.first();
    assert.equal(walk(rtl, 1), '0f 1f 2f');
});

test('the page an address names', () => {
    const cases = [
        ['#page=12', 36, 11],
        ['#page=1', 36, 0],
        ['#page=99', 36, 35],
        ['#page=0', 36, 0],
        ['#x=1&page=5', 36, 4],
        ['#page=5&zoom=2', 36, 4],
        ['#page=', 36, null],
        ['#page=3x', 36, null],
        ['#apage=3', 36, null],
        ['', 36, null],
        ['#page=3', 0, null],
    ];
    for (const [hash, count, page] of cases) assert.equal(pageFromHash(hash, count), page, hash);
});
