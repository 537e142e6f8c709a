// The page of every element kind the editor's tools make (everykindbook_test.cpp), published by the program
// and opened in headless Chromium: each element on its page in the box the canvas gave it, its file loaded
// from the book's folder, the online kinds as placeholders, the texts with their words, and nothing failing.
// Nothing leaves the machine: an address outside the book is answered as offline and noted. Leaves
// everykind.png in the build's tests/pageeditor/viewer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { startBrowser, waitFor, onView } from '../../viewer/browser/harness.mjs';
import { viewerPlace, assertSamePlace } from '../viewerboxes.mjs';

const out = process.env.PAGEWING_EDITOR_BOOK_OUT;
const shots = process.env.PAGEWING_SCREENSHOT_FOLDER;
const book = join(out, 'everykind');

// kind -> what shows that the element's content is there; e: the element, item: the canvas's record.
const SHOWN = {
    'plain text': (e, item) => e.innerText.replace(/\s+/g, ' ').trim() === item.words,
    'dynamic text': (e, item) =>
        [e.querySelector('.text-title'), e.querySelector('.text-second')].every((p) => p?.offsetHeight > 0) &&
        e.innerText.replace(/\s+/g, ' ').trim() === item.words,
    bubble: (e, item) => e.innerText.replace(/\s+/g, ' ').trim() === item.words,
    picture: (e) => e.querySelector('img')?.naturalWidth === 64,
    GIF: (e) => e.querySelector('img')?.naturalWidth === 1,
    screenshot: (e) => e.querySelector('img')?.naturalWidth === 120,
    Flickr: (e) => e.classList.contains('element-placeholder') && e.textContent === 'Flickr',
    YouTube: (e) => e.dataset.service === 'YouTube' && !e.querySelector('iframe'),
    Vimeo: (e) => e.dataset.service === 'Vimeo' && !e.querySelector('iframe'),
    video: (e) => e.querySelector('video')?.currentSrc !== '',
    music: (e) => e.querySelector('audio')?.currentSrc !== '',
    SWF: (e) => /\.jpg$/i.test(e.querySelector('img')?.src ?? '') && e.querySelector('img').naturalWidth > 0,
    gallery: (e) => e.dataset.photos === '2' && e.querySelector('img')?.naturalWidth > 0,
    shape: (e) => e.querySelector('path')?.getBBox().width > 50,
};

// The kinds that name no file of the book: texts, the online kinds (placeholders) and the drawn shape.
const WITHOUT_FILES = new Set(['plain text', 'dynamic text', 'bubble', 'Flickr', 'YouTube', 'Vimeo', 'shape']);

// kind -> what the reader does before the element takes its whole box: a playlist that starts small opens
// with its play button.
const OPEN = {
    music: async (page, selector) => {
        assert.equal(
            await page.$eval(selector, (e) => [e.classList.contains('mini'), e.offsetWidth].join()),
            'true,32',
        );
        await page.click(`${selector} .media-play`);
        await waitFor(page, (selector) => !document.querySelector(selector).classList.contains('mini'), selector);
    },
};

let env;
before(async () => {
    env = await startBrowser({ published: book });
});
after(() => env?.close());

// Page errors, console errors, failed requests and error answers; addresses outside the book are refused
// as an offline machine would and listed apart.
async function watch(page) {
    const trouble = [];
    const outside = [];
    await page.route(
        (url) => url.origin !== env.server.origin,
        (route) => {
            outside.push(route.request().url());
            return route.abort('internetdisconnected');
        },
    );
    page.on('pageerror', (error) => trouble.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error' && !outside.includes(message.location().url))
            trouble.push(`console: ${message.text()}`);
    });
    page.on('requestfailed', (request) => {
        if (!outside.includes(request.url())) trouble.push(`failed: ${request.url()}`);
    });
    page.on('response', (response) => {
        if (response.status() >= 400) trouble.push(`${response.status()}: ${response.url()}`);
    });
    return { trouble, outside };
}

// The addresses in the book that an element names (src, poster, gallery pictures).
const namedFiles = (page, index, origin) =>
    page.$eval(
        `.element[data-page="1"][data-index="${index}"]`,
        (e, origin) =>
            [...e.querySelectorAll('[src], [poster]')]
                .flatMap((n) => [n.currentSrc || n.src, n.poster])
                .filter((address) => address?.startsWith(origin)),
        origin,
    );

// The C++ side makes no book where ffmpeg is missing (it skips); a failure there stops this test from running.
const boxes = join(out, 'everykind-boxes.json');

test(
    'the published page of every kind shows each element in its box with its file',
    {
        skip: !existsSync(boxes) && 'no every-kind book was made (ffmpeg is not installed)',
    },
    async () => {
        const canvas = JSON.parse(readFileSync(boxes, 'utf8'));
        assert.deepEqual(
            canvas.elements.map((e) => e.what),
            Object.keys(SHOWN),
            'the canvas gave one element of every kind',
        );
        const page = await env.browser.newPage({ viewport: { width: 1400, height: 900 } });
        const { trouble, outside } = await watch(page);
        await page.goto(`${env.server.origin}/published/index.html`);
        await waitFor(page, () => window.pagewingViewer?.state().firstShownMs != null);
        await page.fill('.page-entry', String(canvas.page + 1));
        await page.press('.page-entry', 'Enter');
        await onView(page, [1, 2]);
        await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'), null, {
            timeout: 10000,
        });

        for (const item of canvas.elements) {
            const what = `${item.what} (${item.name} ${item.index})`;
            const selector = `.element[data-page="${canvas.page}"][data-index="${item.index}"]`;
            await page
                .waitForFunction(
                    ({ selector, item, shown }) => {
                        const e = document.querySelector(selector);
                        return e?.getBoundingClientRect().width > 0 && new Function(`return ${shown}`)()(e, item);
                    },
                    { selector, item, shown: SHOWN[item.what].toString() },
                    { timeout: 5000 },
                )
                .catch(async () =>
                    assert.fail(
                        `${what} does not show: ${await page.$eval(selector, (e) => e.outerHTML).catch(String)}`,
                    ),
                );
            await OPEN[item.what]?.(page, selector);
            assertSamePlace(item, await viewerPlace(page, canvas.page, item.index, canvas.pageWidth), what);
            const files = await namedFiles(page, item.index, env.server.origin);
            assert.equal(files.length > 0, !WITHOUT_FILES.has(item.what), `${what} names its files: ${files}`);
            for (const address of files) {
                const path = decodeURIComponent(new URL(address).pathname).replace(/^\/published\//, '');
                assert.ok(existsSync(join(book, path)), `${what}: ${path} is in the published folder`);
            }
        }
        const media = await page.$$eval('.element[data-page="1"] :is(video, audio)', (all) => all.length);
        assert.equal(media, 2, 'the video and the music each have their player');

        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, 'everykind.png') });
        assert.deepEqual(trouble, []);
        const flickr = canvas.elements.find((e) => e.what === 'Flickr');
        assert.ok(
            outside.every((url) => url === flickr.address),
            `only the Flickr picture is asked for outside the book: ${outside}`,
        );
        await page.close();
    },
);
