// A book made by a stranger in headless Chromium: author links that hide a script address behind a tab, a
// line break or a control character, and click actions that name a script address or one of the browser's
// own functions, are all inert. Leaves hostile-links.png here.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { acting, attrs, page } from '../elementbook.mjs';
import { writeBook, plainBook } from '../makebook.mjs';
import { startBrowser, freshFolder, outputFolder, waitFor } from './harness.mjs';

// The smallest crafted markup of each kind, as the author's text of an element that allows HTML.
const LINKS =
    '<a href="java&#9;script:window.pwned=1">tab</a> <a href="java&#10;script:window.pwned=2">line</a> ' +
    '<a href="&#1;javascript:window.pwned=3">control</a> <a href="https://example.org/">fine</a>';
const box = (left, top, width, height) => ({ left, top, width, height });
const area = (place, action) =>
    acting('area', { ...place, src: 'elements/shape/roundrect.swf', color: 0x3366cc }, { action });

function writeHostileBook(folder) {
    writeBook(folder, plainBook(2));
    const elements = [
        acting('txt', { ...box(20, 20, 360, 80), content: LINKS, usehtmltext: true, size: 16 }),
        // away from the page's outer edge, where a press starts a turn
        area(box(40, 140, 100, 80), { actionid: 2, url: 'java\nscript:window.pwned=4', target: '_self' }),
        area(box(160, 140, 100, 80), { actionid: 6, jsfunction: 'close' }),
        area(box(40, 260, 100, 80), { actionid: 6, jsfunction: 'print()' }),
    ];
    writeFileSync(
        join(folder, 'book.xml'),
        '<?xml version="1.0" encoding="UTF-8"?>\n' +
            `<book${attrs({ version: '4.0', title: 'Stranger', plugins: '', pagewidth: 400, pageheight: 520, toc: 'files/data/toc.xml', layout: 'files/data/layout.xml', buttoncfg: 'files/data/buttoncfg.xml', about: 'files/data/about.xml', bookcase: 'files/data/bookcase.xml' })}>` +
            '<background><box name="" anchors="0,0,ph,pw"/></background><bookmarks/>' +
            `<chapter bgsound="">${page(1, elements)}${page(2, [])}</chapter></book>\n`,
    );
}

let env;
before(async () => {
    const book = freshFolder('hostile-book');
    writeHostileBook(book);
    env = await startBrowser({ book });
});
after(() => env?.close());

test('script addresses in author links and actions, and the browser functions, do nothing', async () => {
    const page = await env.browser.newPage({ viewport: { width: 1100, height: 760 } });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.addInitScript(() => {
        window.opened = [];
        window.open = (...args) => {
            window.opened.push(args);
            return null;
        };
        window.printed = 0;
        window.addEventListener('beforeprint', () => (window.printed += 1));
    });
    await page.goto(`${env.server.origin}/js/index.html?book=/book/`);
    await waitFor(page, () => document.querySelectorAll('.element[data-page="0"]').length === 4);
    const element = (i) => `.element[data-page="0"][data-index="${i}"]`;

    // No anchor leads to a script, however the browser reads its address (an anchor without an address is
    // plain text, and a click on it turns the page).
    const addresses = await page.$$eval(`${element(1)} a`, (links) =>
        links.map((a) => [a.textContent, a.href ? new URL(a.href).protocol : '']),
    );
    assert.deepEqual(addresses, [
        ['tab', ''],
        ['line', ''],
        ['control', ''],
        ['fine', 'https:'],
    ]);
    await page.screenshot({ path: join(outputFolder, 'hostile-links.png') });
    await page.click(element(3));
    await page.click(element(4));
    // Last: the refused link makes no plan, so the click reaches the book and turns the page.
    await page.click(element(2));
    await page.waitForTimeout(500);
    assert.equal(page.isClosed(), false, 'the page closed itself');
    const after = await page.evaluate(() => ({
        pwned: window.pwned,
        printed: window.printed,
        opened: window.opened.map((args) => String(args[0])),
        actions: window.pagewingViewer.state().actions.map((a) => a.type),
        address: location.href,
    }));
    assert.equal(after.pwned, undefined);
    assert.equal(after.printed, 0);
    assert.deepEqual(after.opened, []);
    assert.ok(after.address.endsWith('/js/index.html?book=/book/'), after.address);
    // The link action was refused when planned; the two calls were planned and came to nothing.
    assert.deepEqual(after.actions, ['call', 'call']);
    assert.deepEqual(errors, []);
    await page.close();
});
