// The mobile viewer as publishing unpacks it: the program folder's Tuvell.dll, with data files and page
// pictures written here, on a phone-sized touch screen in headless Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { startBrowser, freshFolder, outputFolder, waitFor } from './harness.mjs';
import { PHONE, openPhone, mobileState, onView, gesture, swipe, doubleTap } from './phone.mjs';
import { PAGES, archiveEntries, writeMobileBook } from './mobilebook.mjs';

let env;
let open;
let locked;
let large;
let looks;
let videos;
before(async () => {
    looks = writeMobileBook(freshFolder('mobile-looks'), { looks: true });
    videos = writeMobileBook(freshFolder('mobile-videos'), { localVideos: true });
    large = writeMobileBook(freshFolder('mobile-large'), { pages: 500 });
    open = writeMobileBook(freshFolder('mobile-open'));
    locked = writeMobileBook(freshFolder('mobile-locked'), { password: 'o"pen&sesame' });
    env = await startBrowser({ open, locked, large, looks, videos });
});
after(() => env?.close());

const phone = (address) => openPhone(env, address);
const shown = (page) =>
    page.$$eval('.page', (boxes) =>
        boxes.map((box) => {
            const img = box.querySelector('img');
            const r = box.getBoundingClientRect();
            return {
                page: Number(box.dataset.page),
                src: img && new URL(img.src).pathname.split('/').slice(-2).join('/'),
                decoded: Boolean(img?.complete && img.naturalWidth > 0),
                left: Math.round(r.left),
                width: Math.round(r.width),
            };
        }),
    );

test('the archive holds the viewer and its default files under plain relative names', () => {
    const entries = archiveEntries();
    for (const name of entries) assert.match(name, /^(?!\/)(?!.*(^|\/)\.\.(\/|$))[A-Za-z0-9_./-]+$/, name);
    for (const name of [
        'index.html',
        'mobile.js',
        'mobile.css',
        'sheets.css',
        'data/pages.xml',
        'data/sounds.xml',
        'content/images/menuBackground.png',
        'content/audios/flip.mp3',
    ])
        assert.ok(entries.includes(name), name);
});

test('on a phone one page shows; a swipe, a tap and the arrow keys turn; landscape shows a spread', async () => {
    const page = await phone(`${env.server.origin}/open/index.html`);
    await onView(page, [0]);
    await waitFor(page, () => document.querySelector('.page img')?.complete);
    let s = await mobileState(page);
    assert.deepEqual([s.pageCount, s.landscape, s.counter, s.missing], [PAGES, false, '1 / 5', []]);
    const [first] = await shown(page);
    assert.deepEqual([first.src, first.decoded, first.width], ['medium/page1.png', true, 390]);
    assert.equal(await page.title(), 'Phone book');
    mkdirSync(outputFolder, { recursive: true });
    await page.screenshot({ path: join(outputFolder, 'mobile-portrait.png') });

    await page.touchscreen.tap(370, 100); // the right edge, beside the page
    await onView(page, [1]);
    await page.waitForTimeout(500); // long enough for the click a browser adds to an unhandled tap
    assert.deepEqual((await mobileState(page)).view, [1], 'a tap turns once');
    await page.touchscreen.tap(20, 100); // the left edge
    await onView(page, [0]);
    await swipe(page, 320, 60);
    await onView(page, [1]);
    assert.equal((await mobileState(page)).counter, '2 / 5');
    await swipe(page, 60, 320); // back
    await onView(page, [0]);
    await swipe(page, 320, 60);
    await onView(page, [1]);
    await page.keyboard.press('ArrowRight');
    await onView(page, [2]);
    await waitFor(page, () => document.querySelector('.page img')?.naturalWidth > 0);
    // no medium picture for page 3: its full-size one
    assert.deepEqual(
        (await shown(page)).map((p) => [p.src, p.decoded]),
        [['pages/page3.png', true]],
    );
    await page.keyboard.press('ArrowLeft');
    await onView(page, [1]);

    await page.setViewportSize({ width: PHONE.height, height: PHONE.width });
    await onView(page, [1, 2]);
    await waitFor(page, () => [...document.querySelectorAll('.page img')].every((i) => i.naturalWidth > 0));
    const spread = await shown(page);
    assert.deepEqual(
        spread.map((p) => [p.page, p.decoded]),
        [
            [1, true],
            [2, true],
        ],
    );
    assert.equal(spread[0].left + spread[0].width, spread[1].left, 'the two pages meet at the spine');
    s = await mobileState(page);
    assert.deepEqual([s.landscape, s.counter], [true, '2-3 / 5']);
    await page.screenshot({ path: join(outputFolder, 'mobile-landscape.png') });
    await swipe(page, 700, 200, 200);
    await onView(page, [3, 4]);
    await swipe(page, 700, 200, 200); // nothing after the last spread
    await page.keyboard.press('ArrowRight');
    assert.deepEqual((await mobileState(page)).view, [3, 4]);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a book with a password asks for it before any page, and shows the first page once given', async () => {
    const before = env.server.requests.length;
    const page = await phone(`${env.server.origin}/locked/index.html`);
    await page.waitForSelector('.password input');
    assert.deepEqual([(await mobileState(page)).locked, await page.$$eval('.page', (p) => p.length)], [true, 0]);
    await swipe(page, 320, 60);
    await page.keyboard.press('ArrowRight');
    await page.fill('.password input', 'wrong');
    await page.press('.password input', 'Enter');
    assert.equal(await page.textContent('.password-message'), 'Wrong password');
    assert.deepEqual((await mobileState(page)).view, []);
    const pictures = env.server.requests.slice(before).filter((path) => path.includes('/content/'));
    assert.deepEqual(pictures, [], 'no page picture (nor the bar picture the book turns off) before the password');
    await page.screenshot({ path: join(outputFolder, 'mobile-password.png') });
    await page.fill('.password input', 'o"pen&sesame');
    await page.click('.password button');
    await onView(page, [0]);
    assert.equal(await page.$('.password'), null);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('opened from disk, the data files are read through their script twins', async () => {
    const page = await phone(pathToFileURL(join(open, 'index.html')).href);
    await onView(page, [0]);
    const s = await mobileState(page);
    assert.deepEqual([s.pageCount, s.missing, s.counter], [PAGES, [], '1 / 5']);
    await waitFor(page, () => document.querySelector('.page img')?.naturalWidth > 0);
    assert.deepEqual(page.errors, []);
    await page.close();
});

// Two fingers `from` pixels apart moved to `to` apart about the middle of the phone's page.
const pinch = (page, from, to, y = 380) =>
    gesture(
        page,
        (d) => [
            { x: 195 - d / 2, y, id: 1 },
            { x: 195 + d / 2, y, id: 2 },
        ],
        from,
        to,
        5,
    );

test('records sit in their boxes; a button leads to its page; menus as bookinfo.xml asks; zoom; flip sound', async () => {
    const before = env.server.requests.length;
    const page = await phone(`${env.server.origin}/open/index.html`);
    await onView(page, [0]);
    await waitFor(page, () => document.querySelector('.record-picture')?.naturalWidth === 120);
    // the page is 390 pixels wide: 0.65 of the book's 600
    const placedBoxes = await page.$$eval('.page[data-page="0"] .record', (boxes) =>
        boxes.map((b) => {
            const page = b.parentElement.getBoundingClientRect();
            const r = b.getBoundingClientRect();
            return [b.className, ...[r.left - page.left, r.top - page.top, r.width, r.height].map(Math.round)];
        }),
    );
    assert.deepEqual(placedBoxes, [
        ['record record-button record-link', 39, 52, 156, 78],
        ['record record-text', 39, 260, 195, 39],
    ]);
    assert.deepEqual(await page.$eval('.record-text', (t) => [t.textContent, getComputedStyle(t).color]), [
        'Hello phone',
        'rgb(255, 0, 0)',
    ]);
    // the bottom menu above the counter, without the buttons the file turns off; the left menu's one button
    assert.deepEqual(await page.$$eval('.menu-bottom button', (all) => all.map((b) => b.dataset.button)), [
        'leftmenu',
        'zoom',
        'autoflip',
        'sound',
        'back',
        'next',
    ]);
    await page.screenshot({ path: join(outputFolder, 'mobile-records.png') });
    await page.click('.record-button');
    await onView(page, [3]);
    await page.click('.menu [data-button="back"]');
    await onView(page, [2]);
    assert.equal(await page.isVisible('.left-menu'), false, 'the left menu opens only from its button');
    await page.click('.menu [data-button="sound"]');
    assert.equal((await mobileState(page)).sounds.muted, true);
    await page.click('.menu [data-button="sound"]');
    await page.click('.menu [data-button="leftmenu"]');
    await page.click('.left-menu [data-button="thumbs"]');
    await page.waitForSelector('.thumb-sheet .thumb img');
    await page.screenshot({ path: join(outputFolder, 'mobile-thumbnails.png') });
    await page.click('.thumb-sheet .thumb[data-page="1"]');
    await onView(page, [1]);
    // an online video is a placeholder: nothing asked of the service
    assert.equal(await page.$eval('.record-video', (v) => v.textContent), '▶ YouTube');
    assert.equal((await mobileState(page)).sounds.flips >= 3, true, 'each turn plays the flip sound');

    // a double tap in the middle zooms to the full-size picture and back; a zoomed swipe pans, not turns
    await doubleTap(page, 195, 380);
    await waitFor(page, () => window.pagewingMobile.state().zoom === 2);
    await waitFor(page, () => document.querySelector('.page > img').src.endsWith('/content/pages/page2.png'));
    await swipe(page, 320, 60);
    assert.deepEqual((await mobileState(page)).view, [1]);
    await page.screenshot({ path: join(outputFolder, 'mobile-zoomed.png') });
    await doubleTap(page, 195, 380);
    await waitFor(page, () => window.pagewingMobile.state().zoom === 1);
    await pinch(page, 80, 240);
    const pinched = (await mobileState(page)).zoom;
    assert.ok(pinched > 2 && pinched <= 4, `pinched to ${pinched}`);
    await pinch(page, 240, 40);
    assert.equal((await mobileState(page)).zoom, 1);
    await swipe(page, 320, 60);
    await onView(page, [2]);

    const outside = env.server.requests.slice(before).filter((p) => !p.startsWith('/open/'));
    assert.deepEqual(outside, []);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a video plays by itself only with its Autoplay on; without, it stands still under its play mark', async () => {
    const page = await phone(`${env.server.origin}/videos/index.html`);
    await onView(page, [0]);
    await swipe(page, 320, 60);
    await onView(page, [1]);
    const videos = '.page[data-page="1"] .record-video';
    // Autoplay on (the lower one): it plays, so this browser plays videos by themselves
    await waitFor(page, (videos) => document.querySelectorAll(`${videos} video`)[1]?.currentTime > 0, videos);
    await waitFor(page, (videos) => document.querySelectorAll(`${videos} .record-video-poster`)[1].hidden, videos);
    // Autoplay off: watched for 3 s, it never moves, and its play mark shows over its first frame
    const moved = await page.$$eval(
        `${videos} video`,
        ([video]) =>
            new Promise((resolve) => {
                const end = performance.now() + 3000;
                const look = () => {
                    if (video.currentTime > 0 || !video.paused) resolve(true);
                    else if (performance.now() > end) resolve(false);
                    else setTimeout(look, 50);
                };
                look();
            }),
    );
    assert.equal(moved, false, 'a video with Autoplay off does not play by itself');
    const still = await page.$$eval(`${videos}`, ([box]) => {
        const poster = box.querySelector('.record-video-poster');
        return { time: box.querySelector('video').currentTime, poster: !poster.hidden && poster.offsetHeight > 0 };
    });
    assert.deepEqual(still, { time: 0, poster: true });
    await page.screenshot({ path: join(outputFolder, 'mobile-videos.png') });
    // its play mark starts it
    await page.click(`${videos} .record-video-poster >> nth=0`);
    await waitFor(page, (videos) => document.querySelector(`${videos} video`).currentTime > 0, videos);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a 500-page mobile book shows its first page with at most 4 pictures asked for before it', async () => {
    const page = await phone(`${env.server.origin}/large/index.html`);
    const firstShown = await page.evaluate(async () => {
        const img = document.querySelector('.page img');
        await img.decode();
        return performance
            .getEntriesByType('resource')
            .filter((r) => /\/content\/(pages|medium|thumbs|images\/Image_)/.test(r.name)).length;
    });
    assert.ok(firstShown <= 4, `${firstShown} pictures before the first page`);
    assert.equal((await mobileState(page)).counter, '1 / 500');
    await page.close();
});

// [book, every look flag and the highlight button on]
const LOOKS = [
    ['open', false],
    ['looks', true],
];

test('menu looks follow bookinfo.xml: background, tabs, icons of one size, hidden while zoomed or in full screen; highlight', async () => {
    for (const [book, on] of LOOKS) {
        const page = await phone(`${env.server.origin}/${book}/index.html`);
        await onView(page, [0]);
        const visible = () => page.$eval('.menu', (m) => getComputedStyle(m).display !== 'none');
        const pictures = await page.$$eval('.menu, .counter', (all) =>
            all.map((e) => getComputedStyle(e).backgroundImage.match(/[^/]*\.png/)?.[0] ?? null),
        );
        const picture = on ? 'menuBackground.png' : null;
        assert.deepEqual(pictures, [picture, picture], `${book}: the bar's background picture`);
        await page.screenshot({ path: join(outputFolder, `mobile-menu-background-${on}.png`) });
        const widths = await page.$$eval('.menu button', (all) => all.map((b) => b.getBoundingClientRect().width));
        assert.equal(new Set(widths).size === 1, on, `${book}: icons of one size (${widths})`);
        await page.click('.menu [data-button="leftmenu"]');
        const tab = await page.$eval('.left-menu button', (b) => getComputedStyle(b).backgroundColor);
        assert.equal(tab !== 'rgba(0, 0, 0, 0)', on, `${book}: tab background ${tab}`);

        assert.equal(Boolean(await page.$('.menu [data-button="highlight"]')), on, `${book}: highlight button`);
        if (on) {
            await page.click('.menu [data-button="highlight"]');
            const marked = await page.$$eval('.record', (all) => all.map((r) => getComputedStyle(r).outlineStyle));
            assert.deepEqual(marked, ['solid', 'solid'], 'the records of the page are marked');
            await page.screenshot({ path: join(outputFolder, 'mobile-looks.png') });
            await page.keyboard.press('ArrowRight');
            await onView(page, [1]);
            assert.equal((await mobileState(page)).highlight, true, 'marking stays on as pages turn');
            await page.click('.menu [data-button="highlight"]');
            assert.equal((await mobileState(page)).highlight, false);
        }

        await doubleTap(page, 195, 380);
        await waitFor(page, () => window.pagewingMobile.state().zoom === 2);
        assert.equal(await visible(), !on, `${book}: menus while zoomed`);
        assert.equal(await page.isVisible('.left-menu'), !on, `${book}: the left menu while zoomed`);
        await doubleTap(page, 195, 380);
        await waitFor(page, () => window.pagewingMobile.state().zoom === 1);
        assert.equal(await visible(), true, `${book}: menus back after zoom`);

        const fullScreen = (expression) =>
            page.cdp.send('Runtime.evaluate', { expression, userGesture: true, awaitPromise: true });
        await fullScreen('document.documentElement.requestFullscreen()');
        await waitFor(page, () => Boolean(document.fullscreenElement));
        assert.equal(await visible(), true, `${book}: menu on entering full screen`);
        if (on) {
            const hidden = () =>
                waitFor(page, () => getComputedStyle(document.querySelector('.menu')).display === 'none');
            await hidden();
            const { view } = await mobileState(page);
            await page.touchscreen.tap(370, PHONE.height - 10); // the lower edge, in the third that turns forward
            await waitFor(page, () => getComputedStyle(document.querySelector('.menu')).display !== 'none');
            await page.screenshot({ path: join(outputFolder, 'mobile-menu-recalled.png') });
            await page.waitForTimeout(500); // long enough for the click a browser adds to an unhandled tap
            assert.deepEqual((await mobileState(page)).view, view, 'calling the bar back turns no page');
            await hidden();
            await page.touchscreen.tap(370, 300); // beside the lower edge a tap still turns
            await onView(page, [view[0] + 1]);
        }
        await fullScreen('document.exitFullscreen()');
        await waitFor(page, () => !document.fullscreenElement);
        // The change event comes a frame after the element is cleared; give it its time, then judge.
        await waitFor(page, () => getComputedStyle(document.querySelector('.menu')).display !== 'none').catch(() => {});
        assert.equal(await visible(), true, `${book}: menu back after full screen`);
        assert.deepEqual(page.errors, [], book);
        await page.close();
    }
});
