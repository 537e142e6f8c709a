// The mobile viewer as publishing unpacks it: the program folder's Tuvell.dll, with data files and page
// pictures written here, on a phone-sized touch screen in headless Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { pagePng } from '../pictures.mjs';
import { startBrowser, freshFolder, outputFolder, viewerFolder, waitFor } from './harness.mjs';
import { PHONE, openPhone, mobileState, onView, gesture, swipe } from './phone.mjs';

const archive = process.env.PAGEWING_MOBILE_ARCHIVE ?? join(viewerFolder, '../Tuvell.dll');
const cmake = process.env.PAGEWING_CMAKE ?? 'cmake';
const PAGES = 5;
const COLOURS = [
    [250, 220, 160],
    [180, 220, 250],
    [200, 250, 190],
    [250, 190, 210],
];

// [page from 1, box in page pixels] of the records
const RECORDS = {
    button: { page: 1, x: 60, y: 80, w: 240, h: 120 },
    text: { page: 1, x: 60, y: 400, w: 300, h: 60 },
    video: { page: 2, x: 100, y: 100, w: 400, h: 240 },
};

const esc = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');

function archiveEntries() {
    return execFileSync(cmake, ['-E', 'tar', 'tf', archive], { encoding: 'utf8' }).split('\n').filter(Boolean);
}

// A publication's mobile/ folder: the archive unpacked, then the data files and pictures publishing writes
// over it (with their script twins, named by their path in the publication). Page 3 has no medium picture.
// `looks` turns on every menu look flag and the highlight button.
function writeMobileBook(publication, { password = '', pages = PAGES, looks = false } = {}) {
    const mobile = join(publication, 'mobile');
    mkdirSync(mobile, { recursive: true });
    execFileSync(cmake, ['-E', 'tar', 'xf', archive], { cwd: mobile });
    const write = (path, text) => {
        writeFileSync(join(mobile, path), text);
        if (path.endsWith('.xml'))
            writeFileSync(
                join(mobile, `${path}.js`),
                `pagewingFile(${JSON.stringify(`mobile/${path}`)}, ${JSON.stringify(text)});\n`,
            );
    };
    write(
        'data/bookinfo.xml',
        `<?xml version="1.0" encoding="UTF-8"?>\n<bookinfo version="1" pageWidth="600" pageHeight="800" ` +
            `title="Phone book" rightToLeft="false" bgColor="4539717" password="${esc(password)}">` +
            `<leftmenu visible="true"${looks ? ' showTabBackground="true" hideAfterZoom="true"' : ''}>` +
            '<toc visible="false"/><thumbs visible="true"/></leftmenu>' +
            '<bottommenu background="content/images/menuBackground.png" visible="true" position="bottom"' +
            `${looks ? ' iconSameSize="true" hideAfterZoom="true" autoHideOnFullScreen="true"' : ''}>` +
            `<highlight visible="${looks}"/>` +
            '<help visible="false"/><info visible="false"/><search visible="false"/><bookmark visible="false"/>' +
            '<notes visible="false"/><fullscreen visible="false"/></bottommenu></bookinfo>',
    );
    // records placed in the book's 600 x 800 page pixels
    const box = (r) =>
        `page="${r.page}" pagewidth="600" pageheight="800" x="${r.x}" y="${r.y}" width="${r.w}" height="${r.h}"`;
    mkdirSync(join(mobile, 'content', 'images'), { recursive: true });
    writeFileSync(join(mobile, 'content', 'images', 'Image_0_1.png'), pagePng(7, 120, 60, [40, 90, 200]));
    write(
        'data/buttons.xml',
        `<buttons ${box(RECORDS.button)} rollover="none" popupHeight="0" image="" rolloverText="" destination="">` +
            `<button ${box(RECORDS.button)} rollover="none" popupHeight="0" image="content/images/Image_0_1.png" ` +
            'rolloverText="" destination="4"/></buttons>',
    );
    write(
        'data/texts.xml',
        `<texts ${box(RECORDS.text)} content="" target="" color="0" fontColor="0" fontSize="0" fontName="" destination="">` +
            `<text ${box(RECORDS.text)} content="Hello phone" target="" color="0" fontColor="16711680" fontSize="20" ` +
            'fontName="Verdana" destination=""/></texts>',
    );
    write(
        'data/videos.xml',
        `<videos ${box(RECORDS.video)} autoPlay="false" autoRepeat="false" showControl="false" stopWhenFlip="false">` +
            `<video ${box(RECORDS.video)} youtubeId="dQw4w9WgXcQ" autoPlay="false" autoRepeat="false" showControl="true" ` +
            'stopWhenFlip="true"/></videos>',
    );
    write('data/sounds.xml', readFileSync(join(mobile, 'data', 'sounds.xml'), 'utf8'));
    write('data/search.xml', '<eBook version="1"/>');
    write('data/bookmarks.xml', '<bookmarks version="1"/>');
    const records = [];
    for (let n = 1; n <= pages; n++) {
        const name = `page${n}.png`;
        for (const [folder, width] of [
            ['pages', 600],
            ['medium', 300],
            ['thumbs', 75],
        ]) {
            if (folder === 'medium' && n === 3) continue;
            mkdirSync(join(mobile, 'content', folder), { recursive: true });
            const png = pagePng(n, pages > PAGES ? 30 : width, pages > PAGES ? 40 : (width * 4) / 3, COLOURS[n % 4]);
            writeFileSync(join(mobile, 'content', folder, name), png);
        }
        records.push(
            `<page id="${n}" shadow="true" source="content/pages/${name}" medium="content/medium/${name}" ` +
                `thumb="content/thumbs/${name}"/>`,
        );
    }
    write('data/pages.xml', `<pages version="1" preload="false" ab="">${records.join('')}</pages>`);
    return mobile;
}

let env;
let open;
let locked;
let large;
let looks;
before(async () => {
    looks = writeMobileBook(freshFolder('mobile-looks'), { looks: true });
    large = writeMobileBook(freshFolder('mobile-large'), { pages: 500 });
    open = writeMobileBook(freshFolder('mobile-open'));
    locked = writeMobileBook(freshFolder('mobile-locked'), { password: 'o"pen&sesame' });
    env = await startBrowser({ open, locked, large, looks });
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
    assert.deepEqual(pictures, ['/locked/content/images/menuBackground.png'], 'no page picture before the password');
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
    await page.touchscreen.tap(195, 380);
    await page.touchscreen.tap(195, 380);
    await waitFor(page, () => window.pagewingMobile.state().zoom === 2);
    await waitFor(page, () => document.querySelector('.page > img').src.endsWith('/content/pages/page2.png'));
    await swipe(page, 320, 60);
    assert.deepEqual((await mobileState(page)).view, [1]);
    await page.screenshot({ path: join(outputFolder, 'mobile-zoomed.png') });
    await page.touchscreen.tap(195, 380);
    await page.touchscreen.tap(195, 380);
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

test('menu looks follow bookinfo.xml: tabs, icons of one size, hidden while zoomed or in full screen; highlight', async () => {
    for (const [book, on] of LOOKS) {
        const page = await phone(`${env.server.origin}/${book}/index.html`);
        await onView(page, [0]);
        const visible = () => page.$eval('.menu', (m) => getComputedStyle(m).display !== 'none');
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

        await page.touchscreen.tap(195, 380);
        await page.touchscreen.tap(195, 380);
        await waitFor(page, () => window.pagewingMobile.state().zoom === 2);
        assert.equal(await visible(), !on, `${book}: menus while zoomed`);
        assert.equal(await page.isVisible('.left-menu'), !on, `${book}: the left menu while zoomed`);
        await page.touchscreen.tap(195, 380);
        await page.touchscreen.tap(195, 380);
        await waitFor(page, () => window.pagewingMobile.state().zoom === 1);
        assert.equal(await visible(), true, `${book}: menus back after zoom`);

        const fullScreen = (expression) =>
            page.cdp.send('Runtime.evaluate', { expression, userGesture: true, awaitPromise: true });
        await fullScreen('document.documentElement.requestFullscreen()');
        await waitFor(page, () => Boolean(document.fullscreenElement));
        assert.equal(await visible(), !on, `${book}: menu in full screen`);
        await fullScreen('document.exitFullscreen()');
        await waitFor(page, () => !document.fullscreenElement);
        assert.equal(await visible(), true, `${book}: menu back after full screen`);
        assert.deepEqual(page.errors, [], book);
        await page.close();
    }
});
