// The sample book with an element of every kind in headless Chromium: each kind on its page, in its box,
// its file loaded; click actions 1 to 10; effects, sounds and the password. Leaves elements-*.png here.
// The kinds and actions are also tried on the sample as the program published it, when
// $PAGEWING_PUBLISHED_ELEMENTS names that folder (elements-published-*.png).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { writeElementBook, PLACES, ACTIONS, PAGE_W } from '../elementbook.mjs';
import { writeBook, plainBook } from '../makebook.mjs';
import { SHAPES, fitShapePath } from '../../../src/viewer/core/styles.js';
import { startBrowser, freshFolder, outputFolder, state, waitFor, onView } from './harness.mjs';

let env;
before(async () => {
    const book = freshFolder('element-book');
    writeElementBook(book);
    const locked = freshFolder('locked-book');
    writeElementBook(locked, { password: 'open sesame', pwstart: 4 });
    const large = freshFolder('large-book');
    writeBook(large, plainBook(500, { elements: true }));
    const published = process.env.PAGEWING_PUBLISHED_ELEMENTS;
    env = await startBrowser({ book, locked, large, ...(published ? { published } : {}) });
});
after(() => env?.close());

// The viewer on a book, with every request that leaves the loopback server and every opened window noted.
// [label, start page address in the server] of the books the kinds and actions are tried on.
const BOOKS = [
    ['sample', '/js/index.html?book=/book/'],
    ...(process.env.PAGEWING_PUBLISHED_ELEMENTS ? [['published', '/published/index.html']] : []),
];

async function open(name, address = `/js/index.html?book=/${name}/`) {
    const page = await env.browser.newPage({ viewport: { width: 1100, height: 760 } });
    page.errors = [];
    page.outside = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.on('request', (r) => {
        if (!r.url().startsWith(env.server.origin) && !/^(data|blob):/.test(r.url())) page.outside.push(r.url());
    });
    await page.addInitScript(
        ({ looks, published }) => {
            window.opened = [];
            window.open = (...args) => {
                window.opened.push(args);
                return null;
            };
            window.hostCalls = 0;
            window.bookHostHello = () => (window.hostCalls += 1);
            // kind -> what shows that its content is there
            window.loaded = {
                picture: (e) => e.querySelector('img')?.naturalWidth > 0,
                swf: (e) => e.querySelector('img')?.naturalWidth > 0 && e.querySelector('img').src.endsWith('.jpg'),
                gif: (e) => e.querySelector('img')?.naturalWidth === 64,
                mask: (e) => e.querySelector('img')?.naturalWidth > 0 && e.style.clipPath.startsWith('url('),
                shape: (e) =>
                    e.querySelector('path')?.getBBox().width > 50 &&
                    e.querySelector('path').getAttribute('fill') === 'rgba(221, 51, 17, 1)' &&
                    e.querySelector('path').getAttribute('d') === looks.star,
                unstyled: (e) =>
                    e.querySelector('path')?.getAttribute('fill') === 'rgba(34, 170, 68, 1)' &&
                    e.querySelector('path').getAttribute('d') === (published ? looks.rectangle : looks.hexagon),
                text: (e) => e.textContent === 'Plain text element' && getComputedStyle(e).fontWeight === '700',
                html: (e) =>
                    e.querySelector('b')?.textContent === 'Bold' &&
                    !e.querySelector('script, img') &&
                    window.pwned === undefined,
                dytxt: (e) =>
                    e.querySelector('.text-second')?.offsetHeight > 0 &&
                    e.querySelector('.text-title')?.offsetHeight > 0,
                butxt: (e) =>
                    e.classList.contains('bubble-left') && getComputedStyle(e).backgroundColor === 'rgb(255, 255, 0)',
                video: (e) => e.querySelector('video').readyState >= 2 && e.querySelector('video').poster !== '',
                music: (e) =>
                    e.querySelector('audio').src.endsWith('.mp3') &&
                    e.querySelector('.music-title').textContent === 'Tone',
                gallery: (e) => e.dataset.photos === '2' && e.querySelector('img').naturalWidth > 0,
                youtube: (e) => e.dataset.service === 'YouTube' && !e.querySelector('iframe'),
                vimeo: (e) => e.dataset.service === 'Vimeo' && !e.querySelector('iframe'),
            };
        },
        {
            // each shape in its element's own pixels, inside its border (the star's 3 px, none for the other)
            looks: {
                star: fitShapePath(SHAPES.star, { left: 1.5, top: 1.5, width: 117, height: 117 }),
                rectangle: fitShapePath(SHAPES.rectangle, { left: 0, top: 0, width: 120, height: 80 }),
                hexagon: fitShapePath(SHAPES.hexagon, { left: 0, top: 0, width: 120, height: 80 }),
            },
            published: name === 'published',
        },
    );
    await page.goto(env.server.origin + address);
    await waitFor(page, () => window.pagewingViewer?.state().firstShownMs != null);
    return page;
}

async function showPage(page, number, spread) {
    await page.fill('.page-entry', String(number));
    await page.press('.page-entry', 'Enter');
    await onView(page, spread);
    await waitFor(page, (want) => want.every((p) => document.querySelector(`.element[data-page="${p}"]`)), spread);
}

// Box of an element relative to its side, in page pixels.
const placed = (page, [pageIndex, index]) =>
    page.$eval(
        `.element[data-page="${pageIndex}"][data-index="${index}"]`,
        (e, pageWidth) => {
            const side = e.closest('.side').getBoundingClientRect();
            const r = e.getBoundingClientRect();
            const scale = side.width / pageWidth;
            return [r.left - side.left, r.top - side.top, r.width, r.height].map((v) => Math.round(v / scale));
        },
        PAGE_W,
    );

const SPREADS = { 1: [1, 2], 2: [1, 2], 3: [3, 4], 4: [3, 4] };

// action -> how it shows after the click
const OUTCOME = {
    1: async (page) => onView(page, [7]),
    2: async (page) =>
        assert.deepEqual(await page.evaluate(() => window.opened.at(-1)), [
            'https://example.org/docs',
            '_blank',
            'noopener',
        ]),
    3: async (page) => assert.equal((await page.evaluate(() => window.opened.at(-1)))[0], 'mailto:reader@example.org'),
    4: async (page) => {
        const popup = await page.$eval('.lightbox-popup', (e) => [
            e.querySelector('.lightbox-title').textContent,
            e.querySelector('.lightbox-body').innerHTML,
            e.style.width,
        ]);
        assert.deepEqual(popup, ['A pop-up', '<b>Bold</b> words', '320px']);
        assert.equal(await page.evaluate(() => window.pwned), undefined);
    },
    5: async (page) => waitFor(page, () => window.pagewingViewer.state().panel === 'thumbnails'),
    6: async (page) => assert.equal(await page.evaluate(() => window.hostCalls), 1),
    7: async (page) => waitFor(page, () => document.querySelector('.lightbox-video video')?.readyState >= 2),
    8: async (page) => waitFor(page, () => document.querySelector('.lightbox-music audio')?.src.endsWith('.mp3')),
    9: async (page) => waitFor(page, () => document.querySelector('.lightbox-image')?.naturalWidth > 0),
    10: async (page) =>
        waitFor(page, () => document.querySelector('.lightbox-gallery .lightbox-title')?.textContent === 'First photo'),
};

for (const [label, address] of BOOKS) {
    const shot = (name) => join(outputFolder, `elements-${label === 'sample' ? '' : `${label}-`}${name}.png`);

    test(`${label}: every element kind shows on its page, in its box, with its file loaded, nothing asked outside`, async () => {
        const page = await open(label, address);
        for (const [kind, [pageIndex, index, box]] of Object.entries(PLACES)) {
            await showPage(page, pageIndex + 1, SPREADS[pageIndex]);
            const selector = `.element[data-page="${pageIndex}"][data-index="${index}"]`;
            await waitFor(page, ({ selector, kind }) => window.loaded[kind](document.querySelector(selector)), {
                selector,
                kind,
            }).catch((error) => assert.fail(`${kind}: its content did not load (${error.message.slice(0, 100)})`));
            // an entrance effect moves the element on its way in: the box is judged where it comes to rest
            await waitFor(
                page,
                (selector) =>
                    document
                        .querySelector(selector)
                        .getAnimations({ subtree: true })
                        .every((a) => a.playState !== 'running' && a.playState !== 'pending'),
                selector,
            );
            const [left, top, width, height] = await placed(page, [pageIndex, index]);
            const want = [box.left, box.top, box.width, box.height];
            assert.ok(
                [left, top, width, height].every((v, i) => Math.abs(v - want[i]) <= 2),
                `${kind}: ${[left, top, width, height]} vs ${want}`,
            );
            if (kind === 'picture' || kind === 'shape' || kind === 'video' || kind === 'youtube')
                await page.screenshot({ path: shot(`page${pageIndex + 1}`) });
        }
        const audio = await page.$eval('.element[data-kind="music"] audio', async (a) => {
            a.preload = 'auto';
            a.load();
            await new Promise((r) =>
                a.readyState >= 1 ? r() : a.addEventListener('loadedmetadata', r, { once: true }),
            );
            return a.duration;
        });
        assert.ok(audio > 1 && audio < 2, `music duration ${audio}`);
        const poster = await page.$eval('.element-video video', async (v) => (await fetch(v.poster)).ok);
        assert.equal(poster, true, 'the video poster is in the book');
        if (label === 'sample') {
            // the program's own start page is the design preview: an online video stays a placeholder when clicked
            await page.click('.element[data-kind="online"]');
            assert.equal(await page.$('.element[data-kind="online"] iframe'), null);
        }
        const s = await state(page);
        assert.ok(s.effects.some((e) => e.page === 2 && e.funname === 'fadeIn' && e.phase === 'enter'));
        assert.ok(s.effects.some((e) => e.page === 2 && e.funname === 'fadeIn' && e.phase === 'leave'));
        assert.deepEqual(page.outside, []);
        assert.deepEqual(page.errors, []);
        await page.close();
    });

    test(`${label}: click actions 1 to 10: page turned, link and mail handed on, pop-up, command, host function, lightboxes`, async () => {
        const page = await open(label, address);
        // an entrance effect ends on the element's own alpha and rotation
        await showPage(page, 6, [5, 6]);
        await waitFor(page, () =>
            document
                .querySelector('.element[data-page="6"][data-index="1"]')
                .getAnimations()
                .every((a) => a.playState === 'finished'),
        );
        const rest = await page.$eval('.element[data-page="6"][data-index="1"]', (e) => [
            getComputedStyle(e).opacity,
            getComputedStyle(e).transform.startsWith('matrix(0.98'),
        ]);
        assert.deepEqual(rest, ['0.8', true]);
        for (const [i, action] of ACTIONS.entries()) {
            await showPage(page, 6, [5, 6]);
            await page.click(`.element[data-page="5"][data-index="${i + 1}"]`);
            await OUTCOME[action.actionid](page);
            if ([4, 7, 8, 9, 10].includes(action.actionid)) {
                await page.screenshot({ path: shot(`action${action.actionid}`) });
                await page.keyboard.press('Escape');
                assert.equal((await state(page)).lightbox, null);
            }
            if (action.actionid === 5) await page.click('[data-button="btn_thumbnails"]');
        }
        assert.deepEqual(
            (await state(page)).actions.map((a) => a.type),
            ['page', 'link', 'link', 'popup', 'command', 'call', 'lightbox', 'lightbox', 'lightbox', 'lightbox'],
        );
        assert.deepEqual(page.outside, []);
        assert.deepEqual(page.errors, []);
        await page.close();
    });
}

test('page sounds, background music from the first gesture, mute of every sound', async () => {
    const page = await open('book');
    assert.equal((await state(page)).sounds.music, null); // no sound before the reader does something
    await page.click('[data-button="btn_next"]');
    await onView(page, [1, 2]);
    await waitFor(page, () => window.pagewingViewer.state().sounds.music?.playing === true);
    let s = await state(page);
    assert.ok(s.sounds.flipSounds >= 1);
    assert.ok(s.sounds.music.src.endsWith('/files/snd/bs0.mp3'));
    // another playlist from the host plays at once
    await page.evaluate(() =>
        window.pagewingViewer.call(
            '<invoke name="as_bookprop" returntype="xml"><arguments><string>bgsound</string><string>files/data/music.xml</string></arguments></invoke>',
        ),
    );
    await waitFor(page, () => window.pagewingViewer.state().sounds.music?.src.endsWith('/files/elements/tone.mp3'));
    // the sound switch on a page and the toolbar's btn_mute are one switch
    const muteButton = () => page.$eval('[data-button="btn_mute"]', (b) => b.getAttribute('aria-pressed'));
    await showPage(page, 7, [5, 6]);
    await page.click('.element[data-page="6"][data-index="2"]');
    assert.equal(await muteButton(), 'true');
    await page.screenshot({ path: join(outputFolder, 'elements-muted.png') });
    await page.click('[data-button="btn_mute"]');
    assert.deepEqual([(await state(page)).sounds.muted, await muteButton()], [false, 'false']);
    assert.deepEqual(await page.$$eval('audio, video', (all) => all.filter((m) => m.muted).length), 0);
    await page.click('[data-button="btn_mute"]');
    await showPage(page, 4, [3, 4]);
    s = await state(page);
    assert.equal(s.sounds.muted, true);
    assert.deepEqual(await page.$$eval('audio, video', (all) => all.filter((m) => !m.muted).length), 0);
    // a video that plays only while its page is on view stops as the page goes; dispose stops every sound
    await waitFor(page, () => !document.querySelector('.element-video video').paused);
    await showPage(page, 6, [5, 6]);
    assert.equal(await page.$eval('.element-video video', (v) => v.paused), true);
    await page.evaluate(() =>
        window.pagewingViewer.call('<invoke name="dispose" returntype="xml"><arguments/></invoke>'),
    );
    s = await state(page);
    assert.deepEqual([s.disposed, s.sounds.music], [true, null]);
    assert.deepEqual(await page.$$eval('audio, video', (all) => all.filter((m) => !m.paused).length), 0);
    await page.close();
});

test('pages from the password start stay covered until the password is given', async () => {
    const page = await open('locked');
    await showPage(page, 2, [1, 2]);
    assert.equal((await state(page)).passwordCovered, 5); // pages 4 to 8
    await showPage(page, 4, [3, 4]);
    assert.equal(await page.$('.side[data-page="2"] .password-cover'), null);
    await page.screenshot({ path: join(outputFolder, 'elements-password.png') });
    await page.fill('.side[data-page="3"] .password-input', 'wrong');
    await page.press('.side[data-page="3"] .password-input', 'Enter');
    assert.equal((await state(page)).passwordCovered, 5); // a wrong password changes nothing
    // the host's password applies at once: none, then another one from page 2
    const password = (value) =>
        page.evaluate(
            (v) =>
                window.pagewingViewer.call(
                    `<invoke name="as_bookprop" returntype="xml"><arguments><string>password</string><string>${v}</string></arguments></invoke>`,
                ),
            value,
        );
    await password('###4');
    assert.equal((await state(page)).passwordCovered, 0);
    await password('open sesame###2');
    assert.equal((await state(page)).passwordCovered, 7);
    await page.fill('.side[data-page="3"] .password-input', 'open sesame');
    await page.press('.side[data-page="3"] .password-input', 'Enter');
    assert.equal((await state(page)).passwordCovered, 0);
    await page.close();
});

test('a 500-page book with an element on every page: at most 4 pictures before the first page, elements only near it', async () => {
    const page = await open('large');
    const s = await state(page);
    assert.ok(s.picturesAtFirstShow <= 4, `${s.picturesAtFirstShow} pictures before the first page`);
    await page.waitForTimeout(1000);
    const built = (await state(page)).elementSides;
    assert.ok(built.length > 0 && built.length <= 6, `elements built on sides ${built}`);
    const asked = env.server.requests.filter((p) => p.startsWith('/large/') && p.endsWith('-element.png'));
    assert.ok(asked.length > 0 && asked.length <= 6, `${asked.length} element pictures asked for`);
    await page.close();
});
