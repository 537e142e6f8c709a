// The book as a new reader meets it: a 36-page manual laid out as a publication writes it, on a desktop
// window and at phone size. Each test leaves its screenshot in the output folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { writeBook } from '../makebook.mjs';
import { startBrowser, freshFolder, outputFolder, state, waitFor, onView, drawn } from './harness.mjs';

const DESKTOP = { width: 1280, height: 800 };
const PHONE = { width: 390, height: 844 };
const PAGES = 36;

let env;
before(async () => {
    const manual = freshFolder('manual-book');
    const pages = Array.from({ length: PAGES }, (_, i) => ({
        kind: 'png',
        stiff: i === 0 || i === PAGES - 1,
        text:
            i === 19
                ? 'The record starts with a header. Each field holds its decoded length value in bytes, then the data.'
                : `Chapter text of page ${i + 1}.`,
    }));
    const toc = [
        { page: 1, title: 'Cover' },
        { page: 4, title: 'Getting started' },
        { page: 12, title: 'Records', children: [{ page: 20, title: 'Field lengths' }] },
        { page: 30, title: 'Index' },
    ];
    writeBook(manual, { pages, toc, title: 'Manual', published: true });
    env = await startBrowser({ manual });
});
after(() => env?.close());

// Opens the manual (with an address fragment) and records every address the page asks for.
async function openManual(viewport, { hash = '', touch = false } = {}) {
    const context = await env.browser.newContext({ viewport, hasTouch: touch, isMobile: touch });
    const page = await context.newPage();
    page.errors = [];
    page.asked = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('request', (r) => page.asked.push(r.url()));
    await page.goto(`${env.server.origin}/js/index.html?book=/manual/${hash}`);
    await page.waitForFunction(() => window.pagewingViewer?.state().completeSent === 1);
    await waitFor(page, () => window.pagewingViewer.state().firstShownMs !== null);
    await drawn(page);
    page.closeAll = () => context.close();
    return page;
}

const shot = (page, name) => page.screenshot({ path: join(outputFolder, name) });
const rect = (page, selector) =>
    page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width, height: r.height };
    });
const bookprop = (page, name, value) =>
    page.evaluate(
        (t) => window.pagewingViewer.call(t),
        `<invoke name="as_bookprop" returntype="xml"><arguments><string>${name}</string>${value}</arguments></invoke>`,
    );

test('a zoomed spread scrolls edge to edge and pans by dragging', async () => {
    const page = await openManual(DESKTOP, { hash: '#page=10' });
    await onView(page, [9, 10]);
    // unzoomed, the stage shows no scroll bars, not even for a turning page's overhang
    const overflow = () => page.$eval('#stage', (e) => getComputedStyle(e).overflow);
    assert.equal(await overflow(), 'hidden');
    await page.click('[data-button="btn_zoomin"]');
    await page.click('[data-button="btn_zoomin"]');
    await waitFor(page, () => window.pagewingViewer.state().zoom === 2);
    await drawn(page);
    assert.equal(await overflow(), 'auto');
    const stage = await rect(page, '#stage');
    const scroll = () => page.$eval('#stage', (e) => [e.scrollLeft, e.scrollWidth - e.clientWidth]);
    const [startLeft, most] = await scroll();
    assert.ok(most > 0, 'the zoomed book is wider than the stage');
    await page.$eval('#stage', (e) => {
        e.scrollLeft = 0;
    });
    const leftPage = await rect(page, '.side[data-page="9"]');
    assert.ok(leftPage.left >= stage.left - 1, `left page begins at ${leftPage.left}`);
    await page.$eval('#stage', (e) => {
        e.scrollLeft = e.scrollWidth;
    });
    const rightPage = await rect(page, '.side[data-page="10"]');
    assert.ok(rightPage.right <= stage.right + 1, `right page ends at ${rightPage.right}`);
    assert.ok(startLeft >= 0);

    // dragging pans the book and turns no page
    await page.$eval('#stage', (e) => {
        e.scrollLeft = 0;
    });
    const y = stage.top + 200;
    await page.mouse.move(700, y);
    await page.mouse.down();
    for (let step = 1; step <= 5; step++) await page.mouse.move(700 - step * 60, y - step * 10);
    await page.mouse.up();
    const [panned] = await scroll();
    assert.ok(panned >= 250 && panned <= 350, `panned ${panned}`);
    assert.deepEqual((await state(page)).onView, [9, 10]);
    await page.$eval('#stage', (e) => {
        e.scrollLeft = 0;
    });
    await shot(page, 'zoomed-left-edge.png');
    assert.deepEqual(page.errors, []);
    await page.closeAll();
});

test('at phone size one page fills the width and every toolbar control is reachable', async () => {
    for (const viewport of [PHONE, { width: 360, height: 640 }]) {
        const page = await openManual(viewport, { touch: true });
        const label = `${viewport.width}`;
        const book = await rect(page, '.side[data-page="0"]');
        assert.ok(book.width >= viewport.width - 60, `${label}: page ${book.width} wide`);
        assert.ok(book.left >= 0 && book.right <= viewport.width, label);
        await page.click('[data-button="btn_next"]');
        await onView(page, [1]);
        await page.click('[data-button="btn_next"]');
        await onView(page, [2]);
        assert.equal(await page.inputValue('.page-entry'), '3 / 36', label);
        const second = await rect(page, '.side[data-page="2"]');
        assert.ok(second.left >= 0 && second.right <= viewport.width, `${label}: ${JSON.stringify(second)}`);
        if (viewport === PHONE) await shot(page, 'phone-single-page.png');

        // the bar keeps what fits; the rest is in the overflow menu, and all of it lies on the screen
        const inside = () =>
            page.$$eval('#toolbar [data-button]', (items) =>
                items
                    .filter((e) => !e.hidden && e.offsetParent !== null)
                    .map((e) => {
                        const r = e.getBoundingClientRect();
                        return {
                            name: e.dataset.button,
                            ok: r.left >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
                        };
                    }),
            );
        const onBar = await inside();
        assert.ok(
            onBar.every((i) => i.ok),
            `${label}: ${JSON.stringify(onBar)}`,
        );
        await page.click('#toolbar .more');
        const all = await inside();
        assert.equal(all.length, 15 - 1, label); // every shown item (play and pause are one)
        assert.ok(
            all.every((i) => i.ok),
            `${label}: ${JSON.stringify(all)}`,
        );
        if (viewport === PHONE) await shot(page, 'phone-toolbar-menu.png');
        await page.click('#toolbar .toolbar-menu [data-button="btn_thumbnails"]');
        assert.equal((await state(page)).panel, 'thumbnails');
        assert.equal(await page.isVisible('#toolbar .toolbar-menu'), false);
        assert.deepEqual(page.errors, []);
        await page.closeAll();
    }
});

test('the page an address names opens, and a new address turns to its page', async () => {
    const cases = [
        ['#page=12', [11, 12]],
        ['#page=1', [0]],
        ['#page=999', [35]],
        ['#page=oops', [0]],
    ];
    for (const [hash, shown] of cases) {
        const page = await openManual(DESKTOP, { hash });
        await onView(page, shown);
        if (hash === '#page=12') {
            await shot(page, 'page-from-address.png');
            await page.evaluate(() => {
                location.hash = '#page=21';
            });
            await onView(page, [19, 20]);
        }
        await page.closeAll();
    }
});

test('search excerpts start at a word', async () => {
    const page = await openManual(DESKTOP);
    await page.click('[data-button="btn_search"]');
    await page.fill('.search-input', 'ecoded');
    await page.press('.search-input', 'Enter');
    await page.waitForSelector('.search-result, .no-result');
    const found = await page.$$eval('.search-result', (b) => b.map((x) => x.textContent));
    assert.deepEqual(found, ['20: header. Each field holds its decoded length value in bytes, then']);
    await shot(page, 'search-excerpt.png');
    await page.closeAll();
});

test('thumbnails are the small pictures, asked for as the panel scrolls', async () => {
    const page = await openManual(DESKTOP);
    const small = () => page.asked.filter((u) => u.includes('/files/pages/en/low/'));
    const large = () => page.asked.filter((u) => u.includes('/files/pages/en/high/')).length;
    const largeBefore = large();
    await page.click('[data-button="btn_thumbnails"]');
    await waitFor(page, () => document.querySelectorAll('.thumb img').length > 0);
    await page.waitForTimeout(300);
    const first = small().length;
    assert.ok(first >= 4 && first < PAGES, `${first} small pictures at first`);
    assert.equal(large(), largeBefore, 'no page picture for the panel');
    await shot(page, 'thumbnails-small.png');
    await page.$eval('#panel', (e) => {
        e.scrollTop = e.scrollHeight;
    });
    await waitFor(page, () => document.querySelector('.thumb[data-page="35"] img')?.complete === true);
    assert.ok(small().some((u) => u.endsWith('/low/page0036.jpg')));
    assert.equal(await page.$eval('.thumb[data-page="35"] img', (i) => i.naturalWidth > 0), true);
    await page.closeAll();
});

test('an open panel moves the book aside; Escape closes it; the contents show page numbers and where the reader is', async () => {
    const page = await openManual(DESKTOP, { hash: '#page=22' });
    await onView(page, [21, 22]);
    const closed = await rect(page, '.flip-block');
    await page.click('[data-button="btn_toc"]');
    await waitFor(page, () => document.body.classList.contains('panel-open'));
    await page.waitForTimeout(400);
    const panel = await rect(page, '#panel');
    const left = await rect(page, '.side[data-page="21"]');
    assert.ok(left.left >= panel.right, `left page at ${left.left}, panel ends at ${panel.right}`);
    const entries = await page.$$eval('.toc-entry', (b) =>
        b.map((x) => [x.textContent, x.getAttribute('aria-current')]),
    );
    assert.deepEqual(entries, [
        ['Cover1', null],
        ['Getting started4', null],
        ['Records12', null],
        ['Field lengths20', 'page'],
        ['Index30', null],
    ]);
    await shot(page, 'panel-aside.png');
    await page.click('.toc-entry >> text=Index');
    await onView(page, [29, 30]);
    assert.equal(await page.getAttribute('.toc-entry[aria-current="page"]', 'data-page'), '29');
    await page.keyboard.press('Escape');
    await waitFor(page, () => document.getElementById('panel').hidden);
    assert.equal((await state(page)).panel, null);
    await page.waitForTimeout(400);
    const again = await rect(page, '.flip-block');
    assert.ok(Math.abs(again.width - closed.width) <= 1, 'the book has its size back');
    // Escape in the search box closes the panel too
    await page.click('[data-button="btn_search"]');
    await page.press('.search-input', 'Escape');
    assert.equal((await state(page)).panel, null);
    await page.closeAll();
});

test('at rest the book shows page edges by its thickness and a spine shadow', async () => {
    const page = await openManual(DESKTOP);
    const look = () =>
        page.evaluate(() => {
            const width = (s) => document.querySelector(s)?.getBoundingClientRect().width ?? 0;
            return [
                width('.page-edge-left'),
                width('.page-edge-right'),
                Boolean(document.querySelector('.spine-shadow')),
            ];
        });
    const [coverLeft, coverRight, coverSpine] = await look();
    assert.deepEqual([coverLeft, coverSpine], [0, false]); // nothing under a closed book's cover, no spine
    assert.ok(coverRight > 0);
    await page.evaluate(() => {
        location.hash = '#page=18';
    });
    await onView(page, [17, 18]);
    await bookprop(page, 'pagethickness', '<number>1</number>');
    const [left, right, spine] = await look();
    assert.ok(left >= 5 && right >= 5 && spine, `${left} ${right}`);
    await bookprop(page, 'edgecolor', '<number>16711680</number>');
    assert.equal(
        await page.$eval('.page-edge-left', (e) => e.style.getPropertyValue('--edge-color')),
        'rgba(255, 0, 0, 1)',
    );
    await shot(page, 'book-at-rest.png');
    await bookprop(page, 'pagethickness', '<number>0</number>');
    assert.deepEqual((await look()).slice(0, 2), [0, 0]);
    await page.closeAll();
});

test('the viewer asks for nothing outside the book, not even an icon', async () => {
    const page = await openManual(DESKTOP);
    await page.waitForTimeout(300);
    const origin = env.server.origin;
    assert.deepEqual(
        page.asked.filter((u) => !u.startsWith(origin) && !u.startsWith('data:')),
        [],
    );
    assert.deepEqual(
        page.asked.filter((u) => u.includes('favicon')),
        [],
    );
    await shot(page, 'first-spread-manual.png');
    await page.closeAll();
});

test('mini mode shows the book alone with one button to full screen, or a window of its own', async () => {
    const page = await openManual({ width: 400, height: 300 });
    await page.evaluate(() => {
        window.opened = [];
        window.open = (...args) => window.opened.push(args);
        document.documentElement.requestFullscreen = () => Promise.reject(new Error('refused'));
    });
    assert.equal((await state(page)).mini, true);
    assert.deepEqual(
        await page.evaluate(() =>
            ['#toolbar', '#title', '.mini-full'].map(
                (s) => getComputedStyle(document.querySelector(s)).display !== 'none',
            ),
        ),
        [false, false, true],
    );
    const book = await rect(page, '.side[data-page="0"]');
    assert.ok(book.height >= 280, `the book fills the window: ${book.height}`);
    await shot(page, 'mini-mode.png');
    await page.mouse.click(book.left + book.width * 0.8, book.top + book.height * 0.5);
    await onView(page, [1]);
    await page.click('.mini-full');
    await waitFor(page, () => window.opened.length === 1);
    // the host turns mini mode off, and on again for a larger size
    await bookprop(page, 'minimode', '<string>false###400###300</string>');
    await waitFor(page, () => !document.body.classList.contains('mini'));
    assert.equal(await page.isVisible('#toolbar'), true);
    await page.setViewportSize({ width: 1100, height: 700 });
    await bookprop(page, 'minimode', '<string>true###1200###900</string>');
    await waitFor(page, () => document.body.classList.contains('mini'));
    assert.deepEqual(page.errors, []);
    await page.closeAll();
});
