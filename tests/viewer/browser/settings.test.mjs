// A layout.xml as the layout writer leaves a new layout (the bars' default anchors left out), the zoom
// opening on the page looked at, and every book setting the settings panel changes, drawn off and on in
// headless Chromium: by book.xml, by the live request and in a published book. Leaves settings-*.png here.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { writeBook, plainBook, setBookAttributes } from '../makebook.mjs';
import { acting } from '../elementbook.mjs';
import { pagePng } from '../pictures.mjs';
import { startBrowser, freshFolder, outputFolder, waitFor, onView, drawn, pngPixels } from './harness.mjs';
import { PHONE } from './phone.mjs';

// the layout writer's own file for a new layout (the core tests keep it as their golden file)
const NEW_LAYOUT = new URL('../../core/data/layout.xml', import.meta.url);

// Book folders whose book.xml carries the given settings (as the program writes them).
function settingsBook(name, attributes, count = 12) {
    const folder = freshFolder(name);
    writeBook(folder, plainBook(count));
    setBookAttributes(folder, attributes);
    return folder;
}

// Every effect off: the look the viewer had before these settings were drawn.
const OFF = { bggradient: 'false', foldfx: '0', spinecurvature: '0', edgeperspective: '0', reflection: 'false' };
const ON = {
    bggradient: 'true',
    foldfx: '1',
    spinecurvature: '-0.5',
    edgeperspective: '1',
    reflection: 'true',
    reflectionfade: 'true',
    reflectionalpha: '0.6',
    reflectionoffset: '0.5',
};

// White pages with black words against the spine (the cover and the first spread), under the shading a new
// book has: page shading on, the spine bent by -0.5.
const FOLD_WORDS = { left: 300, top: 300, width: 100, height: 60 };
function foldBook() {
    const folder = settingsBook('settings-fold', { bggradient: 'true', spinecurvature: '-0.5', foldfx: '0' });
    for (let n = 1; n <= 12; n++)
        writeFileSync(join(folder, 'files', 'pages', `page${n}.png`), pagePng(n, 100, 130, [255, 255, 255]));
    const words = (atLeft) =>
        acting('txt', {
            ...FOLD_WORDS,
            left: atLeft ? 0 : FOLD_WORDS.left,
            align: atLeft ? 'left' : 'right',
            content: 'Words by the fold',
            size: 16,
            bold: 'true',
            color: 0,
            onlywhenactive: 'false',
        });
    const path = join(folder, 'book.xml');
    let at = 0;
    // sides 0 and 2 are right-hand pages (the spine at their left), side 1 a left-hand one
    const xml = readFileSync(path, 'utf8').replace(/<\/page>/g, (end) => {
        const i = at++;
        return i <= 2 ? words(i !== 1) + end : end;
    });
    writeFileSync(path, xml);
    return folder;
}

let env;
let books;
before(async () => {
    const fresh = freshFolder('settings-new-layout');
    writeBook(fresh, plainBook(12));
    writeFileSync(
        join(fresh, 'files', 'data', 'layout.xml'),
        readFileSync(NEW_LAYOUT, 'utf8').replace('VERSION', '4.0.0'),
    );
    books = {
        fresh,
        off: settingsBook('settings-off', OFF),
        on: settingsBook('settings-on', ON),
        loaded: settingsBook('settings-loaded', { ...OFF, maxloaded: '6' }, 500),
        dragarea: settingsBook('settings-dragarea', { ...OFF, dragarea: '60' }),
        fold: foldBook(),
    };
    env = await startBrowser(books);
});
after(() => env?.close());

async function open(name, viewport, { touch = false, hash = '' } = {}) {
    const context = await env.browser.newContext({ viewport, hasTouch: touch, isMobile: touch });
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(`${env.server.origin}/js/index.html?book=/${name}/${hash}`);
    await page.waitForFunction(() => window.pagewingViewer?.state().completeSent === 1);
    await waitFor(page, () => window.pagewingViewer.state().firstShownMs !== null);
    page.closeAll = () => context.close();
    return page;
}

// Each shown side's centre, and what a click there would hit.
const centresHit = (page) =>
    page.$$eval('.side', (sides) =>
        sides
            .filter((s) => s.offsetParent !== null && getComputedStyle(s).display !== 'none')
            .map((s) => {
                const r = s.getBoundingClientRect();
                const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
                return { side: s.dataset.side, onPage: s.contains(hit) || hit?.closest('.flip-block') !== null };
            }),
    );

test('a new layout with the bars at their default anchors leaves the book unveiled and in reach', async () => {
    for (const viewport of [
        { width: 1280, height: 800 },
        { ...PHONE, touch: true },
    ]) {
        const label = `${viewport.width} x ${viewport.height}`;
        const page = await open('fresh', { width: viewport.width, height: viewport.height }, viewport);
        const boxes = await page.evaluate(() =>
            Object.fromEntries(
                ['#title', '#toolbar', '#stage'].map((s) => {
                    const r = document.querySelector(s).getBoundingClientRect();
                    return [s, { top: r.top, bottom: r.bottom, height: r.height }];
                }),
            ),
        );
        // the bars keep to their edges: the title at the top, the toolbar at the bottom, the stage between
        assert.equal(boxes['#title'].top, 0, label);
        assert.ok(boxes['#title'].height < 60, `${label}: title ${boxes['#title'].height} high`);
        assert.equal(Math.round(boxes['#toolbar'].bottom), viewport.height, label);
        assert.ok(boxes['#toolbar'].height < 60, `${label}: toolbar ${boxes['#toolbar'].height} high`);
        assert.ok(boxes['#stage'].height > viewport.height / 2, label);
        const hits = await centresHit(page);
        assert.ok(hits.length >= 1, label);
        for (const hit of hits) assert.ok(hit.onPage, `${label}: side ${hit.side} under its centre`);
        await page.screenshot({ path: join(outputFolder, `settings-new-layout-${viewport.width}.png`) });
        if (viewport.touch) {
            // The swipe starts on whatever lies at the point, as a finger's would, and runs within one task:
            // a swipe counts only when it is quick, which events sent one by one to a busy machine are not.
            await page.evaluate((y) => {
                const target = document.elementFromPoint(330, y);
                const at = (x) => new Touch({ identifier: 1, target, clientX: x, clientY: y, pageX: x, pageY: y });
                const send = (on, type, x) => {
                    const touch = at(x);
                    const touches = type === 'touchend' ? [] : [touch];
                    on.dispatchEvent(
                        new TouchEvent(type, {
                            bubbles: true,
                            cancelable: true,
                            composed: true,
                            touches,
                            targetTouches: touches,
                            changedTouches: [touch],
                        }),
                    );
                };
                send(target, 'touchstart', 330);
                for (const x of [300, 250, 200, 150]) send(target, 'touchmove', x);
                send(target, 'touchend', 150);
            }, viewport.height / 2);
            await onView(page, [1]);
        }
        assert.deepEqual(page.errors, [], label);
        await page.closeAll();
    }
});

test('zoom opens centred on the page on view', async () => {
    const page = await open('fresh', { width: 1280, height: 800 });
    await page.click('[data-button="btn_zoomin"]');
    await page.click('[data-button="btn_zoomin"]');
    await waitFor(page, () => window.pagewingViewer.state().zoom === 2);
    await drawn(page);
    const where = await page.evaluate(() => {
        const stage = document.querySelector('#stage').getBoundingClientRect();
        const cover = document.querySelector('.side[data-side="0"]').getBoundingClientRect();
        return { stage: stage.left + stage.width / 2, cover: cover.left + cover.width / 2, coverWidth: cover.width };
    });
    assert.ok(Math.abs(where.stage - where.cover) < 2, JSON.stringify(where));
    await page.screenshot({ path: join(outputFolder, 'settings-zoom-cover.png') });
    assert.deepEqual(page.errors, []);
    await page.closeAll();
});

// ---- the book settings, each drawn off and on ----

const W = 1280;
const H = 800;
const bookprop = (page, name, value) =>
    page.evaluate(
        (t) => window.pagewingViewer.call(t),
        `<invoke name="as_bookprop" returntype="xml"><arguments><string>${name}</string>${value}</arguments></invoke>`,
    );
const num = (n) => `<number>${n}</number>`;
const bool = (b) => (b ? '<true/>' : '<false/>');
const settle = (page) =>
    page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
const box = (page, selector) =>
    page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return {
            x: Math.round(r.left),
            y: Math.round(r.top),
            width: Math.round(r.width),
            height: Math.round(r.height),
        };
    });
const pixels = (page, clip) => page.screenshot({ clip });
const differ = (a, b) => Buffer.compare(a, b) !== 0;

// The open spread (pages 2 and 3), at rest.
async function openSpread(name) {
    const page = await open(name, { width: W, height: H });
    await page.click('[data-button="btn_next"]');
    await onView(page, [1, 2]);
    await settle(page);
    return page;
}

// Regions of a spread at rest: the spine, the outer margin of a page, below the book, the title bar.
async function regions(page) {
    const block = await box(page, '.flip-block');
    const mid = block.x + block.width / 2;
    return {
        spine: { x: mid - 30, y: block.y + 40, width: 60, height: block.height - 80 },
        outer: { x: block.x + 20, y: block.y + 40, width: 40, height: block.height - 80 },
        below: { x: block.x, y: block.y + block.height + 2, width: block.width, height: 60 },
        title: { x: 0, y: 0, width: W, height: 28 },
    };
}

test('page shading and the spine curvature darken the pages towards the spine, live and from book.xml', async () => {
    const page = await openSpread('off');
    const r = await regions(page);
    const look = async (name) => {
        await settle(page);
        await page.screenshot({ path: join(outputFolder, `settings-${name}.png`) });
        return {
            spine: await pixels(page, r.spine),
            outer: await pixels(page, r.outer),
            title: await pixels(page, r.title),
        };
    };
    const off = await look('shading-off');
    await bookprop(page, 'bggradient', bool(true));
    const shaded = await look('shading-on');
    assert.ok(differ(off.spine, shaded.spine), 'shading near the spine');
    assert.ok(!differ(off.title, shaded.title), 'the title bar is untouched');
    await bookprop(page, 'bggradient', bool(false));
    assert.ok(!differ(off.spine, (await look('shading-off-again')).spine), 'shading off is the old look');

    // spine curvature at two values, each against none: only the strip at the spine changes
    await bookprop(page, 'spinecurvature', num(-0.5));
    const down = await look('curvature-down');
    await bookprop(page, 'spinecurvature', num(0.3));
    const up = await look('curvature-up');
    assert.ok(differ(off.spine, down.spine) && differ(down.spine, up.spine), 'the bend shows at the spine');
    assert.ok(!differ(off.outer, down.outer) && !differ(off.outer, up.outer), 'the outer page is untouched');
    assert.deepEqual(page.errors, []);
    await page.closeAll();
});

test('the reflection shows the book on the floor below it, by transparency and offset', async () => {
    const page = await openSpread('off');
    const below = async () => {
        await settle(page);
        const block = await box(page, '.flip-block');
        return pixels(page, { x: block.x, y: block.y + block.height + 1, width: block.width, height: 80 });
    };
    const title = async () => pixels(page, { x: 0, y: 0, width: W, height: 28 });
    const off = await below();
    const offTitle = await title();
    await bookprop(page, 'reflection', bool(true));
    await bookprop(page, 'reflectionalpha', num(0.75));
    const strong = await below();
    await page.screenshot({ path: join(outputFolder, 'settings-reflection-on.png') });
    assert.ok(differ(off, strong), 'the reflection lies below the book');
    assert.ok(!differ(offTitle, await title()), 'the title bar is untouched');
    await bookprop(page, 'reflectionalpha', num(0.2));
    const faint = await below();
    assert.ok(differ(strong, faint), 'transparency');
    await bookprop(page, 'reflectionoffset', num(2));
    assert.ok(differ(faint, await below()), 'offset');
    await page.screenshot({ path: join(outputFolder, 'settings-reflection-offset.png') });
    await bookprop(page, 'reflection', bool(false));
    assert.ok(!differ(off, await below()), 'off again is the old look');
    assert.deepEqual(page.errors, []);
    await page.closeAll();
});

test('edge perspective draws the stack below the pages; off leaves the page edges as they were', async () => {
    const page = await openSpread('off');
    const r = await regions(page);
    const off = { below: await pixels(page, r.below), outer: await pixels(page, r.outer) };
    await bookprop(page, 'edgeperspective', num(1));
    await settle(page);
    const full = await pixels(page, r.below);
    await page.screenshot({ path: join(outputFolder, 'settings-edge-on.png') });
    await bookprop(page, 'edgeperspective', num(0.3));
    await settle(page);
    const some = await pixels(page, r.below);
    assert.ok(differ(off.below, full) && differ(full, some), 'the stack below the pages by the perspective');
    assert.ok(!differ(off.outer, await pixels(page, r.outer)), 'the page itself is untouched');
    await bookprop(page, 'edgeperspective', num(0));
    await settle(page);
    assert.ok(!differ(off.below, await pixels(page, r.below)), 'off again');
    await page.closeAll();
});

test('a cover alone has the stack under itself, not under the empty half beside it', async () => {
    const page = await open('off', { width: W, height: H });
    await bookprop(page, 'edgeperspective', num(1));
    await settle(page);
    const halves = async () => {
        const block = await box(page, '.flip-block');
        const stack = await box(page, '.page-stack');
        return { mid: block.x + block.width / 2, left: stack.x, right: stack.x + stack.width };
    };
    const front = await halves();
    assert.ok(front.left >= front.mid - 1, `the front cover's stack starts at the spine: ${JSON.stringify(front)}`);
    await page.screenshot({ path: join(outputFolder, 'settings-edge-cover.png') });
    await page.click('[data-button="btn_last"]');
    await onView(page, [11]);
    await settle(page);
    const back = await halves();
    assert.ok(back.right <= back.mid + 1, `the back cover's stack ends at the spine: ${JSON.stringify(back)}`);
    await page.screenshot({ path: join(outputFolder, 'settings-edge-back-cover.png') });
    await page.closeAll();
});

test('the fold line lights the fold of a page being turned', async () => {
    const page = await openSpread('off');
    const block = await box(page, '.flip-block');
    const corner = { x: block.x + block.width - 4, y: block.y + block.height - 4 };
    await page.mouse.move(corner.x, corner.y);
    await page.mouse.down();
    for (let step = 1; step <= 8; step++) await page.mouse.move(corner.x - step * 40, corner.y - step * 12);
    await settle(page);
    const clip = { x: block.x + block.width / 2, y: block.y, width: block.width / 2, height: block.height };
    const none = await pixels(page, clip);
    await bookprop(page, 'foldfx', num(1));
    await settle(page);
    const bright = await pixels(page, clip);
    await page.screenshot({ path: join(outputFolder, 'settings-foldline-on.png') });
    await bookprop(page, 'foldfx', num(0.3));
    await settle(page);
    const faint = await pixels(page, clip);
    assert.ok(differ(none, bright) && differ(bright, faint), 'the fold line by its strength');
    await bookprop(page, 'foldfx', num(0));
    await settle(page);
    assert.ok(!differ(none, await pixels(page, clip)), 'no line at 0');
    await page.mouse.up();
    assert.deepEqual(page.errors, []);
    await page.closeAll();
});

test('every effect written in book.xml shows; all off looks as the book always did', async () => {
    const off = await openSpread('off');
    const on = await openSpread('on');
    const state = await on.evaluate(() => ({
        classes: document.querySelector('#book').className,
        reflect: getComputedStyle(document.querySelector('.flip-block')).webkitBoxReflect,
        stack: Boolean(document.querySelector('.page-stack')),
        fold: Boolean(document.querySelector('.fold-line')),
    }));
    assert.match(state.classes, /shading/);
    assert.match(state.classes, /curved/);
    assert.ok(state.reflect.startsWith('below'), state.reflect);
    assert.ok(state.stack && state.fold, JSON.stringify(state));
    await on.screenshot({ path: join(outputFolder, 'settings-all-on.png') });
    await off.screenshot({ path: join(outputFolder, 'settings-all-off.png') });
    const clean = await off.evaluate(() => ({
        shades: [...document.querySelectorAll('.side-shade')].filter((e) => getComputedStyle(e).display !== 'none')
            .length,
        extra: document.querySelectorAll('.page-stack, .fold-line').length,
        reflect: getComputedStyle(document.querySelector('.flip-block')).webkitBoxReflect,
    }));
    assert.deepEqual(clean, { shades: 0, extra: 0, reflect: 'none' });
    await off.closeAll();
    await on.closeAll();
});

// WCAG's relative luminance of an sRGB pixel, and the contrast of two.
const luminance = ([r, g, b]) => {
    const lin = (c) => (c / 255 <= 0.04045 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4);
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
};
const contrast = (a, b) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);

// On the screenshot: how far in from the spine the paper is darkened (a share of the page's width), and the
// contrast of the black words at the fold against the paper beside them.
async function foldShading(page, sideIndex) {
    const side = await box(page, `.side[data-side="${sideIndex}"]`);
    const spineAtLeft = await page.$eval(
        `.side[data-side="${sideIndex}"] .side-shade`,
        (e) => e.dataset.hand === 'right',
    );
    const shot = pngPixels(await page.screenshot());
    const at = (x, y) => shot[y * W + x];
    const scale = side.height / 520;
    const fromSpine = (d) => (spineAtLeft ? side.x + 2 + d : side.x + side.width - 3 - d);
    // a row of bare paper, above the page number and the words
    const paperY = side.y + Math.round(side.height * 0.08);
    const paper = (d) => luminance(at(fromSpine(d), paperY));
    const bare = paper(Math.round(side.width * 0.9));
    let shaded = 0;
    for (let d = 0; d < side.width - 4; d++) if (paper(d) < bare - 0.01) shaded = d + 1;
    // the words' ink within 30 px of the spine (their darkest pixel: a glyph's edges are blended) against the
    // darkest paper there
    let ink = 1;
    let fold = 1;
    const top = side.y + Math.round(FOLD_WORDS.top * scale);
    for (let d = 0; d < 30; d++) {
        fold = Math.min(fold, paper(d));
        for (let y = top; y < top + Math.round(FOLD_WORDS.height * scale); y++)
            ink = Math.min(ink, luminance(at(fromSpine(d), y)));
    }
    const worst = ink < fold / 2 ? contrast(fold, ink) : NaN;
    return { shaded: shaded / side.width, contrast: worst, fold, ink };
}

test('the default page shading is a soft shadow at the fold: black words there stay readable', async () => {
    const cases = [
        { what: 'a spread', spread: true, sides: [1, 2] },
        { what: 'the front cover alone', spread: false, sides: [0] },
    ];
    for (const c of cases) {
        const page = await open('fold', { width: W, height: H });
        if (c.spread) {
            await page.click('[data-button="btn_next"]');
            await onView(page, [1, 2]);
        }
        await settle(page);
        await page.screenshot({ path: join(outputFolder, `settings-fold-${c.spread ? 'spread' : 'cover'}.png`) });
        for (const sideIndex of c.sides) {
            const look = await foldShading(page, sideIndex);
            const what = `${c.what}, side ${sideIndex}: ${JSON.stringify(look)}`;
            assert.ok(look.shaded > 0.02, `${what}: a shadow at the fold`);
            assert.ok(look.shaded <= 0.3, `${what}: the shading keeps to the inner part of the page`);
            assert.ok(Number.isFinite(look.contrast), `${what}: words at the fold`);
            assert.ok(look.contrast >= 4.5, `${what}: black words at the fold against their paper`);
        }
        assert.deepEqual(page.errors, []);
        await page.closeAll();
    }
});

test('a drag area of a size starts a drag only in the outer corners', async () => {
    const drag = async (page, from) => {
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        for (let step = 1; step <= 10; step++) await page.mouse.move(from.x - step * 60, from.y - step * 4);
        await page.mouse.up();
    };
    const page = await openSpread('dragarea');
    const block = await box(page, '.flip-block');
    await drag(page, { x: block.x + block.width - 150, y: block.y + block.height / 2 });
    await page.waitForTimeout(600);
    assert.deepEqual((await page.evaluate(() => window.pagewingViewer.state())).onView, [1, 2], 'no drag mid-page');
    await drag(page, { x: block.x + block.width - 10, y: block.y + block.height - 10 });
    await onView(page, [3, 4]);
    // "auto" again: the whole page takes a drag, as before
    await bookprop(page, 'dragarea', num('auto'));
    await drag(page, { x: block.x + block.width - 150, y: block.y + block.height / 2 });
    await onView(page, [5, 6]);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
});

test('loaded pages: a reader flipping through 50 pages of 500 holds at most that many pictures', async () => {
    const page = await open('loaded', { width: W, height: H });
    const asked = new Set();
    page.on('request', (r) => {
        if (/\/files\/pages\/page\d+\.png$/.test(r.url())) asked.add(r.url());
    });
    let most = 0;
    for (let turn = 0; turn < 25; turn++) {
        await page.evaluate(() => document.querySelector('[data-button="btn_next"]').click());
        await waitFor(
            page,
            (n) => window.pagewingViewer.state().side >= n && window.pagewingViewer.state().flipState === 'read',
            2 * turn + 1,
        );
        const live = await page.$$eval('img.picture', (list) => list.filter((i) => i.isConnected && i.src).length);
        most = Math.max(most, live);
    }
    assert.ok(most <= 6, `${most} pictures held`);
    // the pictures came as the reader went (those of the opening spreads were asked for before we listened)
    assert.ok(asked.size >= 44, `${asked.size} pictures asked for`);
    assert.ok((await page.evaluate(() => window.pagewingViewer.state().page)) >= 49);
    assert.deepEqual(page.errors, []);
    await page.closeAll();
});
