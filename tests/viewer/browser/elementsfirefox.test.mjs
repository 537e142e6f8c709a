// The sample book as the program published it (the publish_element_book fixture), opened from disk in
// Firefox ESR with its own file-origin policy: the element data files come through their script twins.
// Leaves elements-firefox.png in $PAGEWING_VIEWER_OUT.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { outputFolder } from './harness.mjs';

const book = resolve(process.env.PAGEWING_PUBLISHED_ELEMENTS ?? 'build/tests/publish/elementbook');
let browser;
before(async () => {
    browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.PAGEWING_FIREFOX ?? '/usr/bin/firefox-esr',
        headless: true,
        extraPrefsFirefox: { 'security.fileuri.strict_origin_policy': true, 'network.proxy.type': 0 },
    });
});
after(() => browser?.close());

async function until(page, predicate, what) {
    const end = Date.now() + 20000;
    while (!(await page.evaluate(predicate))) {
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 100));
    }
}

test('the published sample opens from disk in Firefox with its elements, gallery and music list', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 760 });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message ?? String(error)));
    await page.goto(pathToFileURL(join(book, 'index.html')).href);
    await until(page, () => window.pagewingViewer?.state().firstShownMs != null, 'the first page');
    await page.evaluate(() => {
        const entry = document.querySelector('.page-entry');
        entry.value = '4';
        entry.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    });
    await until(page, () => JSON.stringify(window.pagewingViewer.state().onView) === '[3,4]', 'pages 4 and 5');
    await until(
        page,
        () =>
            document.querySelector('.element-gallery img')?.naturalWidth > 0 &&
            document.querySelector('.element-music .music-title')?.textContent === 'Tone' &&
            document.querySelector('.element-video video')?.readyState >= 1,
        'the gallery photo, the music list and the video',
    );
    const s = await page.evaluate(() => window.pagewingViewer.state());
    assert.deepEqual([s.twins, s.missing], [true, []]);
    assert.equal(await page.$eval('.element-gallery', (e) => e.dataset.photos), '2');
    await new Promise((r) => setTimeout(r, 800));
    await page.screenshot({ path: join(outputFolder, 'elements-firefox.png') });
    assert.deepEqual(errors, []);
    await page.close();
});
