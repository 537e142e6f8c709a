import { test } from 'node:test';
import assert from 'node:assert/strict';
import { reflectionLook, dragCorner, keptSides } from '../../../src/viewer/core/bookeffects.js';
import { readLayoutParts } from '../../../src/viewer/core/layoutparts.js';
import { parseXml } from '../../../src/viewer/core/xml.js';

test('the reflection: off, its opacity kept in 0..1, the offset in tenths of the page height', () => {
    assert.equal(reflectionLook({ on: false, alpha: 0.5, offset: 1 }), null);
    const rows = [
        [
            { on: true, alpha: 0.75, offset: 0 },
            { alpha: 0.75, gap: 0 },
        ],
        [
            { on: true, alpha: 0.25, offset: 0.6 },
            { alpha: 0.25, gap: 0.06 },
        ],
        [
            { on: true, alpha: 3, offset: -2 },
            { alpha: 1, gap: 0 },
        ],
        [
            { on: true, alpha: undefined, offset: 'x' },
            { alpha: 0.25, gap: 0 },
        ],
    ];
    for (const [given, want] of rows) {
        const look = reflectionLook(given);
        assert.equal(look.alpha, want.alpha, JSON.stringify(given));
        assert.ok(Math.abs(look.gap - want.gap) < 1e-9, JSON.stringify(given));
        assert.ok(Math.abs(look.room - (want.gap + 0.3)) < 1e-9);
    }
});

test('a drag area is a corner size only when it is a positive number', () => {
    for (const [value, size] of [
        ['60', 60],
        [' 12.5 ', 12.5],
        ['auto', null],
        ['top,middle,bottom', null],
        ['', null],
        [undefined, null],
        ['0', null],
        ['-5', null],
    ])
        assert.equal(dragCorner(value), size, String(value));
});

test('loaded pages keep the nearest sides: all for 0, never fewer than two', () => {
    const near = [10, 11, 12, 9, 8, 13, 14, 7, 6];
    assert.deepEqual(keptSides(near, 0), near);
    assert.deepEqual(keptSides(near, 22), near);
    assert.deepEqual(keptSides(near, 4), [10, 11, 12, 9]);
    assert.deepEqual(keptSides(near, 1), [10, 11]);
});

test("a bar's default anchors, left out or written, leave it at its own edge", () => {
    const bars = (attributes) =>
        readLayoutParts(parseXml(`<layout><navigation><navtopbar ${attributes}/></navigation></layout>`)).topbar
            .anchors;
    assert.equal(bars('background=""'), '');
    assert.equal(bars('anchors=" 0, 0, PW, ph "'), '');
    assert.equal(bars('anchors="0,0,pw,36"'), '0,0,pw,36');
});
