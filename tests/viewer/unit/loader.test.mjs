import { test } from 'node:test';
import assert from 'node:assert/strict';
import { BookLoader, LOCAL_READ_TIMEOUT_MS } from '../../../src/viewer/loader.js';

// A stand-in for the web view's XMLHttpRequest that ends each read as the case says.
function installRequests(ending) {
    const made = [];
    globalThis.XMLHttpRequest = class {
        open(method, url) {
            this.url = url;
        }
        overrideMimeType() {}
        send() {
            made.push(this);
            ending(this);
        }
    };
    return made;
}

test('a local read that fails, is aborted or times out is noted as missing and the loading goes on', async () => {
    const cases = [
        ['loaded', (r) => Object.assign(r, { status: 0, responseText: '<x/>' }).onload(), '<x/>'],
        ['error', (r) => r.onerror(), null],
        ['not found', (r) => Object.assign(r, { status: 404 }).onload(), null],
        ['aborted', (r) => r.onabort(), null],
        ['timed out', (r) => r.ontimeout(), null],
    ];
    for (const [name, ending, expected] of cases) {
        const made = installRequests((r) => queueMicrotask(() => ending(r)));
        const loader = new BookLoader('file:///book/');
        assert.equal(await loader.text('file:///book/book.xml', 'book.xml'), expected, name);
        assert.deepEqual(loader.missing, expected === null ? ['book.xml'] : [], name);
        assert.ok(made[0].timeout > 0 && made[0].timeout === LOCAL_READ_TIMEOUT_MS, `${name}: a read has a time limit`);
    }
    delete globalThis.XMLHttpRequest;
});
