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

test('a file read ahead is read once, by the first read of its address; a later read asks again', async () => {
    const book = 'file:///book/';
    const answers = { 'layout.xml': ['<a/>', '<b/>'], 'toc.xml': [] };
    // each request answers its file's next text, or fails when there is none
    const answer = (r) => {
        const text = answers[r.url.slice(book.length)]?.shift();
        if (text === undefined) r.onerror();
        else Object.assign(r, { status: 0, responseText: text }).onload();
    };
    const cases = [
        {
            name: 'read ahead, then read and read again (a refresh)',
            ahead: ['layout.xml'],
            reads: ['layout.xml', 'layout.xml'],
            expect: { texts: ['<a/>', '<b/>'], asked: 2, missing: [] },
        },
        {
            name: 'read ahead twice: one request',
            ahead: ['layout.xml', 'layout.xml'],
            reads: ['layout.xml'],
            expect: { texts: ['<a/>'], asked: 1, missing: [] },
        },
        {
            name: 'a failed read ahead never read is not missing',
            ahead: ['toc.xml'],
            reads: [],
            expect: { texts: [], asked: 1, missing: [] },
        },
        {
            name: 'a failed read ahead that is read is missing, without asking again',
            ahead: ['toc.xml'],
            reads: ['toc.xml'],
            expect: { texts: [null], asked: 1, missing: ['toc.xml'] },
        },
        {
            name: 'the book names another file than the one read ahead',
            ahead: ['toc.xml'],
            reads: ['layout.xml'],
            expect: { texts: ['<a/>'], asked: 2, missing: [] },
        },
    ];
    for (const { name, ahead, reads, expect } of cases) {
        answers['layout.xml'] = ['<a/>', '<b/>'];
        answers['toc.xml'] = [];
        const made = installRequests((r) => queueMicrotask(() => answer(r)));
        const loader = new BookLoader(book);
        for (const file of ahead) loader.prefetch(book + file);
        await new Promise((resolve) => setTimeout(resolve, 0)); // the read ahead has its answer first
        const texts = [];
        for (const file of reads) texts.push(await loader.text(book + file, file));
        assert.deepEqual({ texts, asked: made.length, missing: loader.missing }, expect, name);
    }
    delete globalThis.XMLHttpRequest;
});

test('the start files come from the page once each; a later read or another address asks for the file', async () => {
    globalThis.pagewingStartFiles = [
        ['book.xml', '<book/>'],
        ['files/data/toc.xml', '<toc/>'],
        'not a pair',
        ['files/data/half.xml'],
    ];
    // a module of its own, which finds the start files as a page's viewer does
    const { BookLoader: PageLoader } = await import('../../../src/viewer/loader.js?start-files');
    delete globalThis.pagewingStartFiles;
    const made = installRequests((r) =>
        queueMicrotask(() => Object.assign(r, { status: 0, responseText: 'asked' }).onload()),
    );
    const loader = new PageLoader('file:///book/');
    const cases = [
        ['book.xml', 'file:///book/book.xml', '<book/>'],
        ['book.xml again (the program changed it)', 'file:///book/book.xml', 'asked'],
        ['a data file', 'file:///book/files/data/toc.xml', '<toc/>'],
        ['an entry that is no pair', 'file:///book/files/data/half.xml', 'asked'],
        ['another book', 'file:///other/files/data/toc.xml', 'asked'],
        ['an address that is no escape', 'file:///book/files/data/100%.xml', 'asked'],
    ];
    for (const [name, url, expected] of cases) assert.equal(await loader.text(url, name), expected, name);
    assert.equal(made.length, 4, 'only the reads that found no start file asked for it');
    delete globalThis.XMLHttpRequest;
});
