// The preloaders' loading screens in headless Chromium: the book's files are held back, so that each screen
// is caught at the start and part way; the three looks differ, the progress shows, the book follows. Also a
// published start page naming its preloader, and the preloader played alone as its dialog shows it. Leaves
// preloader-*.png here.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { writeBook, plainBook } from '../makebook.mjs';
import { startBrowser, freshFolder, outputFolder, viewerFolder, waitFor } from './harness.mjs';

const LOOKS = ['bookcase', 'classic', 'midnight'];
const VIEWPORT = { width: 1100, height: 700 };

// A book published by the program with the given preloader: the program's start page template, filled.
function publication(look) {
    const folder = freshFolder(`preloader-published-${look}`);
    writeBook(folder, plainBook(8));
    cpSync(viewerFolder, join(folder, 'js'), { recursive: true });
    const template = readFileSync(join(dirname(viewerFolder), 'other', 'index.html'), 'utf8');
    const page = template
        .replaceAll('###name###', 'book.swf')
        .replaceAll('###width###', '400')
        .replaceAll('###height###', '300')
        .replaceAll('###preloader###', look);
    writeFileSync(join(folder, 'index.html'), page);
    return folder;
}

let env;
let decoder;
before(async () => {
    const book = freshFolder('preloader-book');
    writeBook(book, plainBook(8));
    env = await startBrowser({ book, alone: freshFolder('preloader-alone'), published: publication('midnight') });
    decoder = await env.browser.newPage();
});
after(() => env?.close());

// How many pixels of two screenshots of one size differ clearly.
async function differingPixels(a, b) {
    return decoder.evaluate(
        async ([one, two]) => {
            const read = async (base64) => {
                const image = new Image();
                image.src = `data:image/png;base64,${base64}`;
                await image.decode();
                const canvas = new OffscreenCanvas(image.width, image.height);
                const context = canvas.getContext('2d');
                context.drawImage(image, 0, 0);
                return context.getImageData(0, 0, image.width, image.height).data;
            };
            const [p, q] = [await read(one), await read(two)];
            let count = 0;
            for (let i = 0; i < p.length; i += 4)
                if (Math.abs(p[i] - q[i]) + Math.abs(p[i + 1] - q[i + 1]) + Math.abs(p[i + 2] - q[i + 2]) > 30) count++;
            return count;
        },
        [a.toString('base64'), b.toString('base64')],
    );
}

// Requests whose path ends so are held until release() is called.
function holdBack(page, ending) {
    let release;
    const gate = new Promise((resolve) => {
        release = resolve;
    });
    page.route(
        (url) => url.pathname.endsWith(ending),
        async (route) => {
            await gate;
            await route.continue();
        },
    );
    return release;
}

async function newPage() {
    const page = await env.browser.newPage({ viewport: VIEWPORT });
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    return page;
}

const progress = (page) => page.$eval('#preloader', (e) => Number(e.getAttribute('aria-valuenow')));
const waitProgress = (page, value) =>
    waitFor(
        page,
        (want) => document.querySelector('#preloader')?.getAttribute('aria-valuenow') === want,
        String(value),
    );

test('each preloader draws its own loading screen with the progress, then the book', async () => {
    const shots = {};
    for (const look of LOOKS) {
        const page = await newPage();
        const releaseBook = holdBack(page, '/book/book.xml');
        const releaseLayout = holdBack(page, '/layout.xml');
        await page.goto(`${env.server.origin}/js/index.html?book=/book/&preloader=${look}`);
        await waitProgress(page, 0);
        assert.equal(await page.$eval('#preloader', (e) => e.className), `preloader preloader-${look}`);
        const start = await page.screenshot({ path: join(outputFolder, `preloader-${look}-start.png`) });
        releaseBook();
        // book.xml and the files the first spread waits for but the layout, which is still held
        await waitProgress(page, 86);
        assert.equal(await page.$eval('.preloader-percent', (e) => e.textContent), '86%');
        shots[look] = await page.screenshot({ path: join(outputFolder, `preloader-${look}.png`) });
        const moved = await differingPixels(start, shots[look]);
        assert.ok(moved > 500, `${look}: the progress shows (${moved} pixels changed)`);
        releaseLayout();
        await page.waitForFunction(() => window.pagewingViewer.state().completeSent === 1);
        assert.equal(await page.$('#preloader'), null, `${look}: gone once the book is shown`);
        await page.screenshot({ path: join(outputFolder, `preloader-${look}-book.png`) });
        assert.deepEqual(page.errors, [], look);
        await page.close();
    }
    const area = VIEWPORT.width * VIEWPORT.height;
    for (const [a, b] of [
        ['bookcase', 'classic'],
        ['bookcase', 'midnight'],
        ['classic', 'midnight'],
    ]) {
        const count = await differingPixels(shots[a], shots[b]);
        assert.ok(count > area / 2, `${a} and ${b} differ in ${count} of ${area} pixels`);
    }
});

test('a published book draws the preloader its start page names', async () => {
    const page = await newPage();
    const release = holdBack(page, '/layout.xml');
    await page.goto(`${env.server.origin}/published/index.html`);
    await waitProgress(page, 86);
    assert.equal(await page.$eval('#preloader', (e) => e.className), 'preloader preloader-midnight');
    await page.screenshot({ path: join(outputFolder, 'preloader-published.png') });
    release();
    await page.waitForFunction(() => window.pagewingViewer.state().completeSent === 1);
    assert.equal(await page.$('#preloader'), null);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the fallback look for an unknown or missing preloader, and the preloader alone keeps loading', async () => {
    for (const [query, look] of [
        ['', 'bookcase'],
        ['&preloader=ring', 'bookcase'],
        ['&preloader=Classic', 'classic'],
    ]) {
        const page = await newPage();
        const release = holdBack(page, '/book/book.xml');
        await page.goto(`${env.server.origin}/js/index.html?book=/book/${query}`);
        await waitProgress(page, 0);
        assert.equal(await page.$eval('#preloader', (e) => e.className), `preloader preloader-${look}`, query);
        release();
        await page.close();
    }
    // a folder without a book, as the preloader dialog plays the movie: the progress runs on
    const page = await newPage();
    await page.goto(`${env.server.origin}/js/index.html?book=/alone/&preloader=classic`);
    await page.waitForFunction(() => window.pagewingViewer?.state().completeSent === 1);
    const first = await progress(page);
    await waitFor(
        page,
        (was) => Number(document.querySelector('#preloader').getAttribute('aria-valuenow')) !== was,
        first,
    );
    await page.screenshot({ path: join(outputFolder, 'preloader-alone.png') });
    assert.deepEqual(page.errors, []);
    await page.close();
});
