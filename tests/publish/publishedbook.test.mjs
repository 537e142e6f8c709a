// The book the publish_book fixture published (a PDF imported with the real converter, published as an
// HTML folder) opened as a reader would: in Debian's Chromium (PAGEWING_BROWSER=chromium, without
// file-access flags) or Firefox ESR (firefox, over WebDriver BiDi with Firefox's own file-origin policy),
// from disk and from a loopback server. Leaves <browser>-<place>.png beside the book.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { startServer } from '../viewer/server.mjs';
import { launchChromium } from '../viewer/browser/harness.mjs';

const book = resolve(process.env.PAGEWING_PUBLISHED_BOOK ?? 'build/tests/publish/book');
const kind = process.env.PAGEWING_BROWSER ?? 'chromium';
const viewport = { width: 1100, height: 700 };
// With its mobile version the desktop pages are named page1..., without it page0001...
const mobile = existsSync(join(book, 'mobile/index.html'));
// the fixture's About text, which only reaches the viewer unchanged when the twins escape it right
const ABOUT = 'He said "hi" \\ </script> <!-- x --> a\u2028b été';

// Both drivers' pages offer what is used here: goto, evaluate, click, type, keyboard, screenshot, events.
async function launch() {
    if (kind === 'chromium') {
        const browser = await launchChromium({ fileAccess: false });
        return { newPage: () => browser.newPage({ viewport }), close: () => browser.close() };
    }
    const { default: puppeteer } = await import('puppeteer-core');
    const browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.PAGEWING_FIREFOX ?? '/usr/bin/firefox-esr',
        headless: true,
        extraPrefsFirefox: {
            'security.fileuri.strict_origin_policy': true, // Firefox's default; puppeteer relaxes it
            'network.proxy.type': 0,
        },
    });
    return {
        newPage: async () => {
            const page = await browser.newPage();
            await page.setViewport(viewport);
            return page;
        },
        close: () => browser.close(),
    };
}

async function waitUntil(page, predicate, arg, what) {
    const end = Date.now() + 20000;
    while (!(await page.evaluate(predicate, arg))) {
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 100));
    }
}

// "title:page[children]" of every contents entry.
const tocShape = (entries) =>
    entries.map((e) => `${e.title}:${e.page}${e.children.length ? `[${tocShape(e.children)}]` : ''}`).join(' ');

// Page errors, console errors, failed requests and error answers, as they happen.
function watch(page) {
    const trouble = [];
    page.on('pageerror', (error) => trouble.push(`page error: ${error.message ?? error}`));
    page.on('console', (message) => {
        if (message.type() === 'error') trouble.push(`console: ${message.text()}`);
    });
    page.on('requestfailed', (request) => trouble.push(`failed: ${request.url()}`));
    page.on('response', (response) => {
        if (response.status() >= 400) trouble.push(`${response.status()}: ${response.url()}`);
    });
    return trouble;
}

let browser;
let server;
before(async () => {
    server = await startServer({ '/book/': book });
    browser = await launch();
});
after(async () => {
    await browser?.close();
    await server?.close();
});

const places = {
    disk: () => pathToFileURL(join(book, 'index.html')).href,
    server: () => `${server.origin}/book/index.html`,
};

for (const [place, address] of Object.entries(places)) {
    test(`${kind}: the published book opens from ${place} with its pages, contents and search`, async () => {
        const page = await browser.newPage();
        const trouble = watch(page);
        const requested = [];
        page.on('request', (request) => requested.push(new URL(request.url()).pathname));
        await page.goto(address());
        await waitUntil(page, () => window.pagewingViewer?.state().firstShownMs != null, null, 'the first spread');
        // book.xml and the data and language files come in the start page's one script, not one by one
        // (Firefox reports no requests of file: addresses)
        if (kind === 'chromium' || place === 'server') {
            assert.ok(
                requested.some((path) => path.endsWith('/files/start.js')),
                'files/start.js was read',
            );
            assert.deepEqual(
                requested.filter((path) => /\/(book\.xml|files\/data\/.*|files\/langs\/.*)$/.test(path)),
                [],
            );
        }

        const s = await page.evaluate(() => window.pagewingViewer.state());
        assert.deepEqual(
            [s.loaded, s.completeSent, s.missing, s.book.pageCount, s.twins],
            [true, 1, [], 4, place === 'disk'],
        );
        assert.equal(tocShape(s.toc), 'Chapter A:1[Section A1:2 Section A2:3] Chapter B:4');
        assert.equal(s.about.contents, ABOUT);
        const cover = await page.evaluate(async () => {
            const img = document.querySelector('.side[data-side="0"] img');
            await img.decode();
            return { decoded: img.naturalWidth > 0, file: new URL(img.src).pathname.split('/').slice(-4).join('/') };
        });
        assert.deepEqual(cover, { decoded: true, file: `pages/en/high/${mobile ? 'page1' : 'page0001'}.jpg` });

        await page.click('[data-button="btn_search"]');
        await page.type('.search-input', 'quokka');
        await page.keyboard.press('Enter');
        await waitUntil(
            page,
            () => document.querySelector('.search-result, .no-result') !== null,
            null,
            'search results',
        );
        const found = await page.evaluate(() =>
            [...document.querySelectorAll('.search-result')].map((b) => b.dataset.page),
        );
        assert.deepEqual(found, ['2']);
        await page.screenshot({ path: join(dirname(book), `${kind}-${place}.png`) });
        assert.deepEqual(trouble, []);
        await page.close();
    });
}

const mobilePlaces = {
    disk: () => pathToFileURL(join(book, 'mobile/index.html')).href,
    server: () => `${server.origin}/book/mobile/index.html`,
};

for (const [place, address] of Object.entries(mobilePlaces)) {
    test(`${kind}: the mobile version opens from ${place} with its first page`, { skip: !mobile }, async () => {
        const page = await browser.newPage();
        const trouble = watch(page);
        const phone = { width: 390, height: 844 };
        await (page.setViewportSize ? page.setViewportSize(phone) : page.setViewport(phone)); // playwright, puppeteer
        await page.goto(address());
        await waitUntil(page, () => window.pagewingMobile?.state().loaded, null, 'the mobile viewer');
        await waitUntil(page, () => document.querySelector('.page img')?.naturalWidth > 0, null, 'the first page');
        const s = await page.evaluate(() => window.pagewingMobile.state());
        assert.deepEqual(s.view, [0]);
        await page.screenshot({ path: join(dirname(book), `${kind}-mobile-${place}.png`) });
        assert.deepEqual(trouble, []);
        await page.close();
    });
}

// The contents button, from the toolbar's overflow menu when the bar is too narrow for it.
async function openContents(page) {
    const inMenu = await page.evaluate(() => document.querySelector('[data-button="btn_toc"]').offsetParent === null);
    if (inMenu) await page.click('#toolbar .more');
    await page.click('[data-button="btn_toc"]');
    await waitUntil(page, () => !document.getElementById('panel').hidden, null, 'the contents');
}

// At phone width the contents lie over the page: a jump closes them so that the page asked for shows, and a
// tap on the page closes them too.
test(`${kind}: at 390 x 844 a contents jump closes the panel and shows the page`, async () => {
    const page = await browser.newPage();
    const trouble = watch(page);
    const phone = { width: 390, height: 844 };
    await (page.setViewportSize ? page.setViewportSize(phone) : page.setViewport(phone));
    await page.goto(places.disk());
    await waitUntil(page, () => window.pagewingViewer?.state().firstShownMs != null, null, 'the first spread');
    await openContents(page);
    const covered = await page.evaluate(() => {
        const panel = document.getElementById('panel').getBoundingClientRect();
        return { panel: Math.round(panel.width), window: window.innerWidth };
    });
    assert.ok(covered.panel < covered.window, `the panel leaves a strip of the page: ${JSON.stringify(covered)}`);
    await page.screenshot({ path: join(dirname(book), `${kind}-phone-contents.png`) });
    const entries = await page.$$('.toc-entry');
    await entries[entries.length - 1].click(); // Chapter B, page 4
    await waitUntil(page, () => document.getElementById('panel').hidden, null, 'the panel to close');
    await waitUntil(
        page,
        () => window.pagewingViewer.state().onView.includes(3) && window.pagewingViewer.state().flipState === 'read',
        null,
        'page 4',
    );
    await new Promise((r) => setTimeout(r, 600));
    await page.screenshot({ path: join(dirname(book), `${kind}-phone-contents-jump.png`) });
    // the page shows: its picture lies on screen and nothing covers its middle
    const shown = await page.evaluate(() =>
        [...document.querySelectorAll('.side[data-page="3"]')].map((side) => {
            const r = side.getBoundingClientRect();
            const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return {
                box: [r.left, r.top, r.width, r.height].map(Math.round),
                onTop: side.contains(top),
                top: top && `${top.tagName}#${top.id}.${top.className}`,
            };
        }),
    );
    assert.ok(
        shown.some((s) => s.onTop && s.box[2] > 100),
        JSON.stringify(shown),
    );

    await openContents(page);
    await page.mouse.click(380, 420); // the strip of the page beside the panel
    await waitUntil(page, () => document.getElementById('panel').hidden, null, 'a tap outside to close it');
    assert.deepEqual(trouble, []);
    await page.close();
});
