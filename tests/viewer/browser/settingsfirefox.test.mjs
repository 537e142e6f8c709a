// A book with every book effect on (shading, fold line, reflection, spine curvature, edge perspective),
// served to Firefox ESR: it opens on a spread with its effects and no error. Leaves settings-firefox.png.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { writeBook, plainBook, setBookAttributes } from '../makebook.mjs';
import { startServer } from '../server.mjs';
import { freshFolder, outputFolder, viewerFolder } from './harness.mjs';

let browser;
let server;
before(async () => {
    const book = freshFolder('settings-firefox-book');
    writeBook(book, plainBook(8));
    setBookAttributes(book, {
        bggradient: 'true',
        foldfx: '1',
        spinecurvature: '-0.5',
        edgeperspective: '1',
        reflection: 'true',
        reflectionalpha: '0.6',
        reflectionoffset: '0.5',
    });
    server = await startServer({ '/js/': viewerFolder, '/book/': book });
    browser = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.PAGEWING_FIREFOX ?? '/usr/bin/firefox-esr',
        headless: true,
        extraPrefsFirefox: { 'network.proxy.type': 0 },
    });
});
after(async () => {
    await browser?.close();
    await server?.close();
});

async function until(page, predicate, what) {
    const end = Date.now() + 20000;
    while (!(await page.evaluate(predicate))) {
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await new Promise((r) => setTimeout(r, 100));
    }
}

test('every effect on, in Firefox', async () => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message ?? String(error)));
    await page.goto(`${server.origin}/js/index.html?book=/book/`);
    await until(page, () => window.pagewingViewer?.state().firstShownMs != null, 'the first page');
    await page.click('[data-button="btn_next"]');
    await until(
        page,
        () =>
            JSON.stringify(window.pagewingViewer.state().onView) === '[1,2]' &&
            !document.querySelector('#book.turning'),
        'pages 2 and 3',
    );
    const look = await page.evaluate(() => ({
        classes: document.querySelector('#book').className,
        stack: Boolean(document.querySelector('.page-stack')),
        shade: getComputedStyle(document.querySelector('.side-shade')).display,
    }));
    assert.match(look.classes, /shading/);
    assert.match(look.classes, /curved/);
    assert.deepEqual([look.stack, look.shade], [true, 'block']);
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({ path: join(outputFolder, 'settings-firefox.png') });
    assert.deepEqual(errors, []);
    await page.close();
});
