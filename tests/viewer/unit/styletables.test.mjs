import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { parseTextEffects } from '../../../src/viewer/core/media.js';
import { MOTIONS } from '../../../src/viewer/core/effects.js';
import {
    SHAPES,
    MASKS,
    BUBBLES,
    DYNAMIC_TEXTS,
    SKINS,
    fitShapePath,
    shapeBorderWidth,
} from '../../../src/viewer/core/styles.js';

import { BUTTON_NAMES } from '../../../src/viewer/ui/toolbar.js';
import { ICONS, toolbarSvg, skinCss } from '../../../src/viewer/gui/skin.mjs';

const read = (path) => readFileSync(new URL(`../../../${path}`, import.meta.url), 'utf8');

test('TextEffect.xml offers "None" first and then exactly the effects the viewer plays, three speeds each', () => {
    const catalogue = parseTextEffects(read('data/TextEffect.xml'));
    for (const list of [catalogue.enters, catalogue.leaves]) {
        assert.deepEqual([list[0].value, list[0].funname], ['None', '']);
        assert.deepEqual(
            list
                .slice(1)
                .map((e) => e.funname)
                .sort(),
            Object.keys(MOTIONS).sort(),
        );
        assert.ok(list.every((e) => e.speeds.length === 3 && e.speeds.every((s) => s.speed > 0)));
    }
});

test('docs/viewer-styles.md names every entry of the style tables, and the tables only known shapes', () => {
    const doc = read('docs/viewer-styles.md');
    for (const table of [SHAPES, MASKS, BUBBLES, DYNAMIC_TEXTS, SKINS])
        for (const name of Object.keys(table)) assert.ok(doc.includes(`\`${name}\``), name);
    for (const shape of Object.values(MASKS)) assert.ok(Object.hasOwn(SHAPES, shape), shape);
});

test('a shape is moved into the box inside its border: its corners land in the box, its commands stay', () => {
    const box = { left: 5, top: 10, width: 190, height: 80 };
    const commands = (d) => d.match(/[A-Z]/g).join('');
    for (const [name, d] of Object.entries(SHAPES)) {
        const fitted = fitShapePath(d, box);
        assert.equal(commands(fitted), commands(d), name);
        for (const [, x, y] of fitted.matchAll(/[ML] (\S+) (\S+)/g)) {
            assert.ok(x >= box.left && x <= box.left + box.width, `${name}: x ${x}`);
            assert.ok(y >= box.top && y <= box.top + box.height, `${name}: y ${y}`);
        }
    }
    assert.equal(fitShapePath(SHAPES.rectangle, box), 'M 5 10 H 195 V 90 H 5 Z');
    assert.equal(fitShapePath(SHAPES.ellipse, box), 'M 100 10 A 95 40 0 1 1 100 90 A 95 40 0 1 1 100 10 Z');
    // a border is at most a third of the shorter side; none for nothing or nonsense
    const widths = [
        [4, 100, 100],
        [20, 30, 60],
        [0, 10, 10],
        ['x', 10, 10],
        [-3, 10, 10],
    ].map((a) => shapeBorderWidth(...a));
    assert.deepEqual(widths, [4, 10, 0, 0, 0]);
});

test('the interface skin has an icon for every toolbar button, and its style sheet names only icons it has', () => {
    for (const name of BUTTON_NAMES.filter((n) => n.startsWith('btn_'))) assert.ok(Object.hasOwn(ICONS, name), name);
    const named = [...skinCss().matchAll(/url\('([^']*)'\)/g)].map((m) => m[1]);
    assert.ok(named.length > 0);
    // every icon is a view of the one sheet, 24 units square
    const views = new Map([...toolbarSvg().matchAll(/<view id="(\w+)" viewBox="([^"]*)"/g)].map((m) => [m[1], m[2]]));
    for (const url of named) {
        const [file, name] = url.split('#');
        assert.equal(file, 'icons/toolbar.svg', url);
        assert.ok(Object.hasOwn(ICONS, name), name);
        assert.match(views.get(name) ?? '', /^\d+ 0 24 24$/, name);
    }
    assert.deepEqual([...views.keys()].sort(), Object.keys(ICONS).sort());
});
