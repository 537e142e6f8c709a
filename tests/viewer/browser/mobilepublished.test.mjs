// The mobile folder of the sample book with an element of every kind, as the program published it (the
// publish_element_book fixture, with page texts in two languages, contents, bookmarks, a caption and a picture
// with a link), on a phone-sized touch screen: the menus, the search, contents and bookmarks sheets, the other
// tools, rollovers, links and the sounds. Leaves mobile-published-*.png here.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { startBrowser, freshFolder, outputFolder, waitFor } from './harness.mjs';
import { openPhone, mobileState, onView, swipe as swipeAt, tap } from './phone.mjs';

const published = resolve(process.env.PAGEWING_PUBLISHED_MOBILE ?? 'build/tests/publish/elementmobile', 'mobile');
const TEXTS = [
    'Front cover of the sample',
    'Pictures: a photo, a movie, a GIF and a mask',
    'Shapes and texts of every kind',
    'A video, music and a gallery',
    'Online videos wait for a tap',
    'Every click action in a grid',
    'Zooming text and the sound switch',
    'The last page',
];

// The published folder with its background sound switched on, icons of one size and check tokens that match
// nothing: the viewer leaves the tokens alone.
function switchedCopy() {
    const folder = freshFolder('mobile-published-switched');
    cpSync(published, folder, { recursive: true });
    const edit = (file, change) => writeFileSync(join(folder, file), change(readFileSync(join(folder, file), 'utf8')));
    edit('data/sounds.xml', (t) => t.replace(/<background enable="false"\/>/, '<background enable="true"/>'));
    edit('data/bookinfo.xml', (t) => t.replace(/iconSameSize="false"/, 'iconSameSize="true"'));
    for (const file of ['data/sounds.xml', 'data/bookinfo.xml', 'data/pages.xml'])
        edit(file, (t) => t.replace(/ ab="[^"]*"/, ' ab="0000000000"'));
    return folder;
}

let env;
before(async () => {
    env = await startBrowser({ published, switched: switchedCopy() });
});
after(() => env?.close());

const phone = (name) => openPhone(env, `${env.server.origin}/${name}/index.html`);
const shot = (page, name) => page.screenshot({ path: join(outputFolder, `mobile-published-${name}.png`) });
const rows = (page) =>
    page.$$eval('.sheet .sheet-row', (all) =>
        all.map((r) => [
            r.querySelector('.sheet-row-title')?.textContent ?? r.textContent,
            r.querySelector('.sheet-row-page')?.textContent ?? '',
        ]),
    );

// below the records, which take their own touches
const swipe = (page, fromX, toX) => swipeAt(page, fromX, toX, 740);

async function menuItem(page, name) {
    if (await page.$(`.menu [data-button="${name}"]`)) return page.click(`.menu [data-button="${name}"]`);
    await page.click('.menu [data-button="leftmenu"]');
    await page.click(`.left-menu [data-button="${name}"]`);
}

const TOP_BAR = [
    'leftmenu',
    'help',
    'info',
    'zoom',
    'autoflip',
    'search',
    'bookmark',
    'notes',
    'fullscreen',
    'sound',
    'back',
    'next',
    'txt',
];

// Each top-bar button as a finger finds it: [name, its box, whether a tap at its middle lands on it].
const topBar = (page) =>
    page.$$eval('.menu-top > button', (all) =>
        all.map((b) => {
            const r = b.getBoundingClientRect();
            const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
            return [b.dataset.button, r.left, r.right, r.width, hit === b];
        }),
    );

// [book, screenshot, whether its icons are of one size]
const BARS = [
    ['published', 'menu', false],
    ['switched', 'menu-same-size', true],
];

test('the menus offer each button the publication turned on, all on the bar at phone width and each usable', async () => {
    for (const [name, picture, sameSize] of BARS) {
        const page = await phone(name);
        const s = await mobileState(page);
        assert.deepEqual([s.pageCount, s.counter, s.missing], [8, '1 / 8', []], name);
        const bar = await topBar(page);
        assert.deepEqual(
            bar.map(([button]) => button),
            TOP_BAR,
            name,
        );
        // nothing scrolled out of sight or squeezed past a finger's reach
        for (const [button, left, right, width, hit] of bar) {
            assert.ok(left >= 0 && right <= 390 + 0.5, `${name}: ${button} lies on the screen (${left}-${right})`);
            assert.ok(width >= 24, `${name}: ${button} is ${width} px wide`);
            assert.ok(hit, `${name}: a tap on ${button} reaches it`);
        }
        const widths = new Set(bar.map(([, , , width]) => Math.round(width)));
        assert.equal(widths.size === 1, sameSize, `${name}: icons of one size (${[...widths]})`);
        await page.click('.menu [data-button="leftmenu"]');
        const left = await page.$$eval('.left-menu button', (all) => all.map((b) => b.dataset.button));
        // download has no address in the book, so it is left out rather than shown dead
        assert.deepEqual(left, ['toc', 'thumbs', 'sns', 'print', 'setting', 'close'], name);
        await shot(page, picture);
        await page.click('.menu [data-button="leftmenu"]');

        // the buttons at the bar's end answer a tap
        const press = async (button) => {
            const [, l, r] = (await topBar(page)).find(([b]) => b === button);
            await tap(page, (l + r) / 2, 22);
        };
        await press('sound');
        assert.equal((await mobileState(page)).sounds.muted, true, `${name}: sound`);
        await press('sound');
        await press('next');
        await onView(page, [1]);
        await press('back');
        await onView(page, [0]);
        await press('txt');
        await waitFor(page, () => window.pagewingMobile.state().sheet === 'txt');
        assert.deepEqual(page.errors, [], name);
        await page.close();
    }
});

test('search finds pages by their text, excerpts start at a word, and a result turns there', async () => {
    const page = await phone('published');
    await menuItem(page, 'search');
    const cases = [
        ['gallery', [['A video, music and a gallery', '4']]],
        ['CLICK grid', [['Every click action in a grid', '6']]],
        ['ideos', [['Online videos wait for a tap', '5']]], // inside a word: the excerpt still starts at one
        // the book's second language: its pages are not the ones shown
        ['Sprache', []],
        ['quokka', []],
    ];
    for (const [query, want] of cases) {
        await page.fill('.sheet-search input', query);
        await page.press('.sheet-search input', 'Enter');
        assert.deepEqual(await rows(page), want, query);
        for (const [excerpt] of want) {
            const words = TEXTS.join(' ').split(/\s+/);
            assert.ok(words.includes(excerpt.split(' ')[0]), `${query}: "${excerpt}" starts at a word`);
        }
    }
    assert.equal(await page.textContent('.sheet .sheet-message'), 'No page holds “quokka”.');
    await page.fill('.sheet-search input', 'video');
    await page.press('.sheet-search input', 'Enter');
    await shot(page, 'search');
    await page.click('.sheet .sheet-row[data-page="3"]');
    await onView(page, [3]);
    assert.equal((await mobileState(page)).sheet, null, 'choosing a result closes the sheet');
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('contents show page numbers and where the reader is; bookmarks show their colours; both turn', async () => {
    const page = await phone('published');
    await swipe(page, 320, 60);
    await swipe(page, 320, 60);
    await swipe(page, 320, 60);
    await swipe(page, 320, 60);
    await onView(page, [4]);
    await menuItem(page, 'toc');
    assert.deepEqual(await rows(page), [
        ['Pictures', '2'],
        ['Shapes and texts', '3'],
        ['Media', '4'],
        ['Actions', '6'],
    ]);
    assert.equal(await page.$eval('.sheet-row[aria-current]', (r) => r.dataset.page), '3', 'page 5 is under Media');
    await shot(page, 'contents');
    await page.keyboard.press('Escape');
    assert.equal((await mobileState(page)).sheet, null, 'Escape closes the sheet');
    await menuItem(page, 'toc');
    await page.click('.sheet-row[data-page="5"]');
    await onView(page, [5]);

    await menuItem(page, 'bookmark');
    assert.deepEqual(await rows(page), [
        ['Media page', '4'],
        ['Actions page', '6'],
    ]);
    const swatches = await page.$$eval('.sheet-swatch', (all) => all.map((s) => getComputedStyle(s).backgroundColor));
    assert.deepEqual(swatches, ['rgb(51, 102, 204)', 'rgb(51, 102, 204)']);
    await shot(page, 'bookmarks');
    await page.click('.sheet-row[data-page="3"]');
    await onView(page, [3]);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the page text, help, share, notes, settings, print and close', async () => {
    const page = await phone('published');
    await page.evaluate(() => {
        window.printed = [];
        window.print = () =>
            window.printed.push([...document.querySelectorAll('.print-sheet img')].map((i) => i.naturalWidth > 0));
        window.close = () => (window.closeAsked = true);
    });
    await swipe(page, 320, 60);
    await onView(page, [1]);
    const before = env.server.requests.length;

    await menuItem(page, 'txt');
    assert.equal(await page.textContent('.sheet .sheet-text'), TEXTS[1]);
    await shot(page, 'text');
    await menuItem(page, 'help');
    assert.ok((await page.$$('.sheet-help dt')).length > 0);
    await menuItem(page, 'sns');
    const address = await page.inputValue('.sheet-address');
    assert.equal(address, `${env.server.origin}/published/index.html#page=2`);
    const links = await page.$$eval('.sheet-links a', (all) => all.map((a) => [a.target, a.rel, a.href.split(':')[0]]));
    assert.ok(links.length > 0 && links.every(([target, rel]) => target === '_blank' && rel.includes('noopener')));
    await shot(page, 'share');

    await menuItem(page, 'notes');
    await page.fill('.sheet-notes', 'Look at the mask');
    await page.click('.sheet-close');
    await menuItem(page, 'notes');
    assert.equal(await page.inputValue('.sheet-notes'), 'Look at the mask', 'a note stays with its page');
    await page.click('.sheet-close');

    await menuItem(page, 'setting');
    await page.click('.sheet-setting input[type="checkbox"]');
    assert.equal((await mobileState(page)).sounds.muted, true, 'the sound setting mutes');
    await page.click('.sheet-setting input[type="checkbox"]');
    assert.equal((await mobileState(page)).sounds.muted, false);
    await page.click('.sheet-close');

    await menuItem(page, 'print');
    await waitFor(page, () => window.printed.length === 1);
    assert.deepEqual(await page.evaluate(() => window.printed), [[true]], 'one decoded picture: the page on view');
    await menuItem(page, 'close');
    await waitFor(page, () => window.closeAsked === true);
    await waitFor(page, () => window.pagewingMobile.state().sheet === 'close'); // the window stayed: say how to leave
    await shot(page, 'close');

    const outside = env.server.requests.slice(before).filter((p) => !p.startsWith('/published/'));
    assert.deepEqual(outside, []);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a caption rolls over its picture; a record that leads somewhere lights up under the pointer', async () => {
    const page = await phone('published');
    await swipe(page, 320, 60);
    await onView(page, [1]);
    const tip = () =>
        page.$eval('.record-rollover', (t) => [t.textContent, t.hidden, t.getBoundingClientRect().height > 0]);
    assert.deepEqual(await tip(), ['A photo of the sample', true, false]);
    const picture = await page.$('.record-button:has(.record-picture)');
    const box = await picture.boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    assert.deepEqual(await tip(), ['A photo of the sample', false, true]);
    await shot(page, 'rollover');
    await page.mouse.move(5, 5);
    assert.deepEqual((await tip())[1], true, 'gone once the pointer leaves');
    // a tap shows it for a moment (in the middle third of the screen, where a tap turns no page)
    await page.touchscreen.tap(box.x + box.width * 0.85, box.y + box.height / 2);
    assert.deepEqual((await tip())[1], false);
    await waitFor(page, () => document.querySelector('.record-rollover').hidden);

    // the actions page: a shape with a link lights up
    for (let i = 0; i < 4; i++) await swipe(page, 320, 60);
    await onView(page, [5]);
    const link = await page.$('.record-link');
    const linkBox = await link.boundingBox();
    await page.mouse.move(linkBox.x + 5, linkBox.y + 5);
    assert.equal(await link.evaluate((l) => l.classList.contains('record-over')), true);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a tap on a picture with a link opens its address and turns no page', async () => {
    const page = await phone('published');
    await page.evaluate(() => {
        window.opened = [];
        window.open = (...args) => window.opened.push(args);
    });
    // turned by key: the fling of a swipe swallows the tap that follows it
    await page.keyboard.press('ArrowRight');
    await onView(page, [1]);
    // the masked picture, in the right third of the screen, where a tap beside it turns forward
    const masked = await page.$('.page[data-page="1"] .record-button >> nth=3');
    const box = await masked.boundingBox();
    assert.ok(box.x + box.width / 2 > 260, `the picture's middle ${box.x + box.width / 2} is in the right third`);
    await tap(page, box.x + box.width / 2, box.y + box.height / 2);
    await waitFor(page, () => window.opened.length > 0);
    await page.waitForTimeout(500); // long enough for the click a browser adds to an unhandled tap
    assert.deepEqual(await page.evaluate(() => window.opened), [['https://example.org/star', '_blank', 'noopener']]);
    assert.deepEqual((await mobileState(page)).view, [1], 'the page stays');
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await shot(page, 'link');
    assert.deepEqual(page.errors, []);
    await page.close();
});

// [book, whether a page's sound plays on after its page]
const SOUNDS = [
    ['published', false],
    ['switched', true],
];

test('the background sound switch keeps a page sound playing after its page; check tokens are not compared', async () => {
    for (const [name, background] of SOUNDS) {
        const page = await phone(name);
        let s = await mobileState(page);
        assert.deepEqual([s.counter, s.missing, s.sounds.background], ['1 / 8', [], background], name);
        for (let i = 0; i < 3; i++) await swipe(page, 320, 60);
        await onView(page, [3]);
        assert.deepEqual((await mobileState(page)).sounds.pages, [4], `${name}: the music page's sound`);
        await swipe(page, 320, 60);
        await onView(page, [4]);
        s = await mobileState(page);
        assert.deepEqual(s.sounds.pages, background ? [4] : [], name);
        assert.ok(s.sounds.flips >= 4, `${name}: the viewer's flip sound is kept by publishing`);
        assert.deepEqual(page.errors, [], name);
        await page.close();
    }
});
