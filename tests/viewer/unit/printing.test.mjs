import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    parsePageRange,
    pagesToPrint,
    openableAddress,
    shareAddress,
    shareLinks,
    linkTarget,
} from '../../../src/viewer/core/printing.js';

test('page ranges to print', () => {
    const cases = [
        ['3-5, 8', [2, 3, 4, 7]],
        ['8; 3', [2, 7]],
        ['5-3', [2, 3, 4]],
        ['2-2,2', [1]],
        ['0-2', [0, 1]],
        ['9-99', [8, 9]],
        [' 4 ', [3]],
        ['', null],
        ['3-', null],
        ['a', null],
        ['1,x', null],
        ['-2', null],
    ];
    for (const [text, pages] of cases) assert.deepEqual(parsePageRange(text, 10), pages, text);
    assert.equal(parsePageRange('1', 0), null);
});

test('what a print choice prints', () => {
    const book = { onView: [4, 3], pageCount: 6, range: '2-3' };
    assert.deepEqual(pagesToPrint('view', book), [3, 4]);
    assert.deepEqual(pagesToPrint('all', book), [0, 1, 2, 3, 4, 5]);
    assert.deepEqual(pagesToPrint('range', book), [1, 2]);
    assert.deepEqual(pagesToPrint('range', { ...book, range: 'x' }), []);
    assert.deepEqual(pagesToPrint('all', { ...book, limit: 2 }), [0, 1]);
});

test('addresses a button may open', () => {
    const resolve = (path) => `http://h/book/${path}`;
    const cases = [
        ['https://example.org/book.zip', 'https://example.org/book.zip'],
        ['HTTP://example.org/a', 'HTTP://example.org/a'],
        ['mailto:a@b.org', 'mailto:a@b.org'],
        ['files/book.pdf', 'http://h/book/files/book.pdf'],
        ['javascript:alert(1)', null],
        [' JavaScript:alert(1)', null],
        ['data:text/html,x', null],
        ['file:///etc/passwd', null],
        ['', null],
        [null, null],
        // as the XML entities &#9;, &#10;, &#13; and &#1; give them: a browser drops these characters
        ['java\tscript:alert(1)', null],
        ['java\nscript:alert(1)', null],
        ['java\rscript:alert(1)', null],
        ['\u0001javascript:alert(1)', null],
        [' https://example.org/a\n', 'https://example.org/a'],
        ['files/bo\tok.pdf', 'http://h/book/files/book.pdf'],
        // books beside this one, but nothing from a root or another host
        ['../harbour/', 'http://h/book/../harbour/'],
        ['/\\x%', null],
        ['\\\\host\\x', null],
        ['//example.org/x', null],
        ['/etc/passwd', null],
    ];
    for (const [address, opened] of cases) assert.equal(openableAddress(address, resolve), opened, address);
    // a path the book's address cannot take makes no link
    const strict = (path) => new URL(path, 'http://[bad').href;
    assert.equal(openableAddress('x', strict), null);
});

test('the shared address opens the page', () => {
    assert.equal(shareAddress('http://h/book/index.html#page=3', 11), 'http://h/book/index.html#page=12');
    assert.equal(shareAddress('file:///b/index.html?x=1', 0), 'file:///b/index.html?x=1#page=1');
    const links = Object.fromEntries(shareLinks('http://h/b/#page=2', 'A & B'));
    assert.equal(links.Mail, 'mailto:?subject=A%20%26%20B&body=http%3A%2F%2Fh%2Fb%2F%23page%3D2');
    assert.ok(links.Facebook.endsWith('u=http%3A%2F%2Fh%2Fb%2F%23page%3D2'));
});

test('the window a bookcase link opens in', () => {
    const cases = [
        ['Current Tab', '_self'],
        ['current tab', '_self'],
        ['New Tab', '_blank'],
        ['_self', '_self'],
        ['_TOP', '_top'],
        ['', '_blank'],
        [undefined, '_blank'],
        ['some window', '_blank'],
    ];
    for (const [target, expected] of cases) assert.equal(linkTarget(target), expected, String(target));
});
