import { test } from 'node:test';
import assert from 'node:assert/strict';
import { startAnalytics } from '../../../src/viewer/analytics.js';

// A start page that holds the analytics tag with the given id, or none.
const page = (id) => ({
    querySelector: (selector) =>
        selector === 'meta[name="pagewing-analytics"]' && id !== undefined ? { content: id } : null,
});

test('the analytics start only for an id the author gave', () => {
    const rows = [
        ['no analytics tag', undefined, false],
        ['the placeholder left as it is', 'UA-xxxx-yy', false],
        ['an id that is no plain word', "x');alert(1);('", false],
        ['a real id', 'G-AB12CD', true],
    ];
    for (const [what, id, started] of rows) {
        delete globalThis.dataLayer;
        assert.equal(startAnalytics(page(id)), started, what);
        const calls = (globalThis.dataLayer ?? []).map((args) => [...args]);
        assert.deepEqual(calls.length ? [calls[0][0], calls[1]] : [], started ? ['js', ['config', id]] : [], what);
    }
    delete globalThis.dataLayer;
});
