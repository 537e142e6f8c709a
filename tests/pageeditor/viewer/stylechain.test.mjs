// The styles the editor offers, inserted, saved, reopened and published by the program (stylechainbook_test.cpp),
// drawn by the viewer in headless Chromium: each shape, bubble and mask in the box the canvas gave it with an
// outline that differs from the plain rectangle the viewer would draw there (the plain ones on purpose do not),
// each dynamic text with its behaviour, each player in its skin's colours; then the same page of the book's
// mobile folder on a phone, drawn by the same code. Leaves stylechain.png and stylechain-mobile.png in the
// build's tests/pageeditor/viewer.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { startBrowser, waitFor, onView } from '../../viewer/browser/harness.mjs';
import { openPhone, onView as onPhoneView, swipe } from '../../viewer/browser/phone.mjs';
import { viewerPlace, assertSamePlace } from '../viewerboxes.mjs';

const out = process.env.PAGEWING_EDITOR_BOOK_OUT;
const shots = process.env.PAGEWING_SCREENSHOT_FOLDER;
const book = join(out, 'stylechain');
const looks = join(out, 'stylechain-looks.json');

// table -> turns the element into the plain look of its kind and back (`on` false): the shape's rectangle,
// the bubble without its tail, the picture without its mask.
const PLAIN = {
    shape: (e, { on }) => {
        const path = e.querySelector('path');
        if (on) path.dataset.styled = path.getAttribute('d');
        // the rectangle as the viewer draws a plain shape: in the shape's own pixels inside its border, or
        // stretched over a mobile record's box
        const { width, height } = path.ownerSVGElement.viewBox.baseVal;
        const b = path.getAttribute('vector-effect') ? 0 : Number(path.getAttribute('stroke-width') ?? 0) / 2;
        path.setAttribute('d', on ? `M ${b} ${b} H ${width - b} V ${height - b} H ${b} Z` : path.dataset.styled);
    },
    bubble: (e, { on }) => {
        if (on) e.dataset.styled = [...e.classList].find((c) => /^bubble-/.test(c)) ?? '';
        if (e.dataset.styled) e.classList.toggle(e.dataset.styled, !on);
    },
    mask: (e, { on }) => {
        if (on) e.dataset.styled = e.style.clipPath;
        e.style.clipPath = on ? 'none' : e.dataset.styled;
    },
};

// dynamic-text mode -> what the reader sees of it: "both" the title over the second text, "reveal" the words
// uncovered over and over, "swap" (rollover) a picture that changes while the pointer is over it.
const DYNAMIC = {
    both: async (page, selector, what) =>
        assert.ok(
            await page.$eval(selector, (e) =>
                ['.text-title', '.text-second'].every((part) => e.querySelector(part)?.offsetHeight > 0),
            ),
            `${what} shows its title and its second text`,
        ),
    reveal: async (page, selector, what) =>
        assert.ok(await page.$eval(selector, (e) => e.classList.contains('dytxt-reveal')), `${what} reveals`),
    swap: async (page, selector, what) => {
        const still = (await around(page, selector)).toString('base64');
        await page.hover(selector);
        let changed = false;
        for (let n = 0; n < 100 && !changed; n++) {
            changed = (await around(page, selector)).toString('base64') !== still;
            if (!changed) await page.waitForTimeout(100);
        }
        await page.mouse.move(0, 0);
        assert.ok(changed, `${what} answers the pointer`);
    },
};

const rgbOf = (hex) => `rgb(${[1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)).join(', ')})`;

// player -> its player is there and its bar wears the skin's colour (the skins without a colour of their own
// keep the player's).
const SKINNED = {
    'video skin': async (page, selector, item, what) => {
        const bar = await page.$eval(selector, (e) =>
            e.querySelector('video') ? getComputedStyle(e.querySelector('.media-bar')).backgroundColor : null,
        );
        assert.ok(bar, `${what} is a video player`);
        if (item.bar) assert.equal(bar, rgbOf(item.bar), `${what} wears its skin`);
    },
    'music skin': async (page, selector, item, what) => {
        await waitFor(page, (selector) => document.querySelector(`${selector} .music-title`)?.textContent, selector);
        // it starts small as a music button; opened, it takes its box
        await page.click(`${selector} .media-play`);
        await waitFor(page, (selector) => !document.querySelector(selector).classList.contains('mini'), selector);
        const bar = await page.$eval(selector, (e) =>
            e.querySelector('audio') && !e.querySelector('video') ? getComputedStyle(e).backgroundColor : null,
        );
        assert.equal(bar, rgbOf(item.bar), `${what} is a music player in its skin`);
    },
};

let env;
before(async () => {
    env = await startBrowser({ published: book, mobile: join(book, 'mobile') });
});
after(() => env?.close());

// The element's box with a margin for tails, in the page's pixels.
async function around(page, selector) {
    const box = await page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x - 16, y: r.y - 16, width: r.width + 32, height: r.height + 32 };
    });
    return page.screenshot({ clip: box });
}

test(
    'every offered style keeps its look from the editor to the published book',
    { skip: !existsSync(looks) && 'no style book was made' },
    async () => {
        const canvas = JSON.parse(readFileSync(looks, 'utf8'));
        assert.ok(canvas.elements.length >= 15, 'the editor offered its styles');
        const page = await env.browser.newPage({ viewport: { width: 1400, height: 900 } });
        const errors = [];
        page.on('pageerror', (error) => errors.push(error.message));
        await page.goto(`${env.server.origin}/published/index.html`);
        await waitFor(page, () => window.pagewingViewer?.state().firstShownMs != null);
        await page.fill('.page-entry', String(canvas.page + 1));
        await page.press('.page-entry', 'Enter');
        await onView(page, [1, 2]);
        await page.waitForFunction(
            () =>
                document
                    .getAnimations()
                    .every((a) => a.playState !== 'running' || a.effect?.getComputedTiming().iterations === Infinity),
            null,
            {
                timeout: 10000,
            },
        );
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, 'stylechain.png') });

        for (const item of canvas.elements) {
            const what = `${item.style} (${item.index})`;
            const selector = `.element[data-page="${canvas.page}"][data-index="${item.index}"]`;
            await page
                .waitForFunction(
                    (selector) => document.querySelector(selector)?.getBoundingClientRect().width > 0,
                    selector,
                    {
                        timeout: 5000,
                    },
                )
                .catch(() => assert.fail(`${what} is not on the page`));
            if (item.look === 'skin') await SKINNED[item.table](page, selector, item, what);
            assertSamePlace(item, await viewerPlace(page, canvas.page, item.index, canvas.pageWidth), what);
            if (item.look === 'skin') continue;
            if (item.table === 'dynamic text') {
                await DYNAMIC[item.look](page, selector, what);
                continue;
            }
            // Judged when its picture is loaded and nothing moves any more.
            if (item.table === 'mask')
                await waitFor(page, (selector) => document.querySelector(`${selector} img`)?.complete, selector);
            const styled = await around(page, selector);
            await page.$eval(selector, PLAIN[item.table], { on: true });
            const plain = await around(page, selector);
            await page.$eval(selector, PLAIN[item.table], { on: false });
            if (item.look === 'plain') assert.ok(styled.equals(plain), `${what} is the plain rectangle on purpose`);
            else assert.ok(!styled.equals(plain), `${what} draws its own outline, not the plain rectangle`);
        }
        assert.deepEqual(errors, []);
        await page.close();
    },
);

// The mobile records carry no element index: each is found by its box, the canvas's box scaled to the page
// the phone shows, and marked for the checks.
async function markRecords(page, elements, pageWidth) {
    return page.evaluate(
        ({ elements, pageWidth }) => {
            const records = [...document.querySelectorAll('.record')];
            const found = {};
            for (const item of elements) {
                const record = records.find((r) => {
                    const shown = r.parentElement.getBoundingClientRect();
                    const scale = shown.width / pageWidth;
                    const [left, top, width, height] = item.box.map((v) => v * scale);
                    const at = [r.offsetLeft, r.offsetTop, r.offsetWidth, r.offsetHeight];
                    return [left, top, width, height].every((v, i) => Math.abs(v - at[i]) <= 2);
                });
                if (!record) continue;
                record.dataset.chain = String(item.index);
                found[item.index] = true;
            }
            return found;
        },
        { elements, pageWidth },
    );
}

// where the checks look inside a marked record
const MOBILE_PART = { shape: '.element-shape', bubble: '.bubble', mask: '', 'dynamic text': '.element-text' };

test(
    'the mobile folder draws every offered style as the viewer does, at phone size',
    { skip: !existsSync(looks) && 'no style book was made' },
    async () => {
        const canvas = JSON.parse(readFileSync(looks, 'utf8'));
        const page = await openPhone(env, `${env.server.origin}/mobile/index.html`);
        await onPhoneView(page, [0]);
        await swipe(page, 330, 40, 820);
        await onPhoneView(page, [canvas.page]);
        // players are the phone's own; music plays as the page's sound
        const styled = canvas.elements.filter((item) => item.look !== 'skin');
        await waitFor(page, (count) => document.querySelectorAll('.record').length >= count, styled.length);
        const found = await markRecords(page, styled, canvas.pageWidth);
        await page.waitForFunction(
            () =>
                [...document.querySelectorAll('.record img')].every((img) => img.complete) &&
                document
                    .getAnimations()
                    .every((a) => a.playState !== 'running' || a.effect?.getComputedTiming().iterations === Infinity),
            null,
            { timeout: 10000 },
        );
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, 'stylechain-mobile.png') });

        for (const item of styled) {
            const what = `${item.style} (${item.index}) on the phone`;
            assert.ok(found[item.index], `${what} is on the page in its box`);
            const selector = `.record[data-chain="${item.index}"] ${MOBILE_PART[item.table]}`.trim();
            assert.ok(await page.$(selector), `${what} is drawn as a ${item.table}`);
            if (item.table === 'dynamic text') {
                await DYNAMIC[item.look](page, selector, what);
                continue;
            }
            if (item.table === 'shape')
                assert.equal(await page.$(`.record[data-chain="${item.index}"] img`), null, `${what} is no picture`);
            const drawn = await around(page, selector);
            await page.$eval(selector, PLAIN[item.table], { on: true });
            const plain = await around(page, selector);
            await page.$eval(selector, PLAIN[item.table], { on: false });
            if (item.look === 'plain') assert.ok(drawn.equals(plain), `${what} is the plain rectangle on purpose`);
            else assert.ok(!drawn.equals(plain), `${what} draws its own outline, not the plain rectangle`);
        }
        assert.deepEqual(page.errors, []);
        await page.context().close();
    },
);
