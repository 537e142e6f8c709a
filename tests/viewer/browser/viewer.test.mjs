import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { writeBook, FIXTURE } from '../makebook.mjs';
import { pathToFileURL } from 'node:url';
import {
    startBrowser,
    openBook,
    freshFolder,
    outputFolder,
    viewerFolder,
    state,
    waitFor,
    onView,
    drawn,
    pngPixels,
} from './harness.mjs';

let env;
let book;
before(async () => {
    book = freshFolder('fixture-book');
    writeBook(book, FIXTURE);
    const rtl = freshFolder('rtl-book');
    writeBook(rtl, { ...FIXTURE, rtl: true });
    const bare = freshFolder('bare-book'); // book.xml only: every data file is missing
    writeBook(bare, { pages: [{ kind: 'png' }, { kind: 'png' }] });
    freshFolder('bare-book/files/data');
    const empty = freshFolder('no-book');
    const turned = freshFolder('turned-book');
    writeBook(turned, { pages: [{ kind: 'png' }, { kind: 'png', wide: true }, { kind: 'png' }, { kind: 'png' }] });
    env = await startBrowser({ book, rtl, bare, empty, turned });
});
after(() => env?.close());

const request = (name, value) =>
    `<invoke name="as_bookprop" returntype="xml"><arguments><string>${name}</string>${value ?? ''}</arguments></invoke>`;
const call = (page, text) => page.evaluate((t) => window.pagewingViewer.call(t), text);

test('the first page shows, once loaded the host hears de_complete once', async () => {
    const page = await openBook(env, 'book');
    await waitFor(page, () => window.pagewingViewer.state().firstShownMs !== null);
    const s = await state(page);
    assert.deepEqual([s.loaded, s.onView, s.missing, s.book.pageCount], [true, [0], [], 8]);
    const cover = await page.$eval('.side[data-side="0"] img', (img) => [
        img.complete,
        img.naturalWidth > 0,
        getComputedStyle(img.parentElement).display,
    ]);
    assert.deepEqual(cover, [true, true, 'block']);
    mkdirSync(outputFolder, { recursive: true });
    await page.screenshot({ path: join(outputFolder, 'first-spread.png') });
    const sent = await page.evaluate(() => [...window.pagewingViewer.sent]);
    assert.deepEqual(sent, ['<invoke name="de_complete" returntype="xml"><arguments/></invoke>']);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('toolbar buttons, arrow keys and the page-number entry turn pages', async () => {
    const page = await openBook(env, 'book');
    await page.click('[data-button="btn_next"]');
    await onView(page, [1, 2]);
    assert.equal(await page.inputValue('.page-entry'), '2-3 / 8');
    await page.keyboard.press('ArrowRight');
    await onView(page, [3]); // the landscape page fills the spread
    const halves = await page.$$eval('.side-left img, .side-right img', (imgs) =>
        imgs.map((i) => new URL(i.src).pathname),
    );
    assert.deepEqual(halves, ['/book/files/pages/page4.png', '/book/files/pages/page4.png']);
    await page.keyboard.press('ArrowLeft');
    await onView(page, [1, 2]);
    await page.fill('.page-entry', '6');
    await page.press('.page-entry', 'Enter');
    await onView(page, [4, 5]);
    // page 6 has no picture: an empty page of the page's size
    const missing = await page.$eval('.side[data-page="5"]', (e) => [
        e.querySelector('img'),
        e.getBoundingClientRect().height > 100,
    ]);
    assert.deepEqual(missing, [null, true]);
    const swf = await page.$eval('.side[data-page="4"] img', (i) => [new URL(i.src).pathname, i.naturalWidth > 0]);
    assert.deepEqual(swf, ['/book/files/pages/page5.jpg', true]);
    await page.click('[data-button="btn_last"]');
    await onView(page, [7]);
    await page.click('[data-button="btn_first"]');
    await onView(page, [0]);
    const zoom = async (button) => {
        await page.click(`[data-button="${button}"]`);
        return (await state(page)).zoom;
    };
    // the book's steps up to its largest scale
    assert.deepEqual([await zoom('btn_zoomin'), await zoom('btn_zoomin'), await zoom('btn_zoomin')], [1.5, 2, 2]);
    assert.deepEqual(
        [await zoom('btn_zoomout'), await zoom('btn_zoomout'), await zoom('btn_zoomout'), await zoom('btn_zoomout')],
        [1.5, 1, 0.5, 0.5],
    );
    await page.close();
});

test('a page is turned by dragging its corner, and back by a click on the left page', async () => {
    const page = await openBook(env, 'book');
    await drawn(page);
    const cover = await page.$eval('.side[data-side="0"]', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.right, y: r.bottom };
    });
    await page.mouse.move(cover.x - 5, cover.y - 5);
    await page.mouse.down();
    for (let step = 1; step <= 10; step++) await page.mouse.move(cover.x - 5 - step * 60, cover.y - 20 - step * 5);
    await page.mouse.up();
    await onView(page, [1, 2]);
    const left = await page.$eval('.side[data-side="1"]', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + 10, y: r.top + 10 };
    });
    await page.mouse.click(left.x, left.y);
    await onView(page, [0]);
    await page.close();
});

test('the table of contents and the search go to their page', async () => {
    const page = await openBook(env, 'book');
    await page.click('[data-button="btn_toc"]');
    await page.click('.toc-entry >> text=Last chapter');
    await onView(page, [6]);
    await page.click('[data-button="btn_search"]');
    await page.fill('.search-input', 'ZEBRA');
    await page.press('.search-input', 'Enter');
    const results = await page.$$eval('.search-result', (b) => b.map((x) => x.dataset.page));
    assert.deepEqual(results, ['5']);
    await page.click('[data-button="btn_first"]');
    await onView(page, [0]);
    await page.click('.search-result');
    await onView(page, [4, 5]);
    await page.click('[data-button="btn_bookmarks"]');
    await page.click('.bookmark-entry >> text=Harbour');
    await onView(page, [3]);
    await page.click('[data-button="btn_thumbnails"]');
    assert.equal(await page.locator('.thumb').count(), 8);
    await page.click('.thumb[data-page="7"]');
    await onView(page, [7]);
    await page.click('[data-button="btn_about"]');
    assert.equal(await page.textContent('#about h2'), 'About this book');
    assert.equal(await page.textContent('.about-body'), 'Made for the viewer tests.');
    await page.close();
});

test('hard covers stay stiff while they turn', async () => {
    const page = await openBook(env, 'book');
    const density = () =>
        page.$$eval('.side', (els) => els.map((e) => (e.classList.contains('--hard') ? 'H' : 's')).join(''));
    assert.equal(await density(), 'HssssssssH');
    assert.deepEqual((await state(page)).hardSides, [0, 9]);
    // the cover as drawn in the first frame of the turn that moves it (a loaded machine may draw few frames)
    const watching = page.evaluate(
        () =>
            new Promise((resolve) => {
                const look = () => {
                    const side = document.querySelector('.side[data-side="0"]');
                    if (window.pagewingViewer.state().flipState !== 'read' && side.style.transform)
                        resolve([side.classList.contains('--hard'), side.style.transform]);
                    else requestAnimationFrame(look);
                };
                look();
            }),
    );
    await page.click('[data-button="btn_next"]');
    const turning = await watching;
    assert.equal(turning[0], true);
    assert.match(turning[1], /rotateY/); // a hard page rotates flat, it never folds
    await onView(page, [1, 2]);
    await page.close();
});

test('as_bookprop requests change what the viewer shows and reports; dispose stops it', async () => {
    const page = await openBook(env, 'book');
    await call(page, request('hardpage', '<true/>'));
    await call(page, request('background', '<string>color(255)</string>'));
    await call(
        page,
        request(
            'refreshbuttonxml',
            '<string>&lt;Tbuttoncfgs&gt;&lt;buttoncfg name="btn_toc" visible="false"/&gt;&lt;buttoncfg name="btn_next" visible="true"/&gt;&lt;/Tbuttoncfgs&gt;</string>',
        ),
    );
    await call(page, request('booktitle', '<string>Ein Buch 本</string>'));
    await call(page, request('nosuchthing', '<string>x</string>'));
    await call(page, request('backgroundalpha'));
    await call(page, '<invoke name="as_bookprop"');
    let s = await state(page);
    assert.deepEqual(s.props.hardpage, true);
    assert.deepEqual(s.hardSides.length, s.sideCount);
    assert.deepEqual(s.requests, ['hardpage', 'background', 'refreshbuttonxml', 'booktitle']);
    assert.equal(s.props.booktitle, 'Ein Buch 本');
    assert.deepEqual(s.buttons, ['btn_next']);
    assert.equal(await page.$eval('#title', (e) => e.textContent), 'Ein Buch 本');
    assert.equal(await page.$eval('#background', (e) => getComputedStyle(e).backgroundColor), 'rgb(0, 0, 255)');
    await call(page, request('background', '<string>image(files/pages/page2.png)</string>'));
    await call(page, request('backgroundfilltype', '<string>Tile</string>'));
    await call(page, request('backgroundalpha', '<number>0.4</number>'));
    assert.deepEqual(
        await page.$eval('#background', (e) => [
            getComputedStyle(e).backgroundImage.includes('/book/files/pages/page2.png'),
            getComputedStyle(e).backgroundRepeat,
            getComputedStyle(e).opacity,
        ]),
        [true, 'repeat', '0.4'],
    );
    await call(
        page,
        request(
            'logo',
            '<string>&lt;brand alpha="1" background="image(files/pages/page3.png)" anchors="pw-20-w, ph-20-h, pw-20, ph-20" url="" target="" width="50" height="40"/&gt;</string>',
        ),
    );
    const viewport = page.viewportSize();
    assert.deepEqual(
        await page.$eval('#logo', (e) => {
            const r = e.getBoundingClientRect();
            return [e.hidden, r.left, r.top, r.width];
        }),
        [false, viewport.width - 70, viewport.height - 60, 50],
    );
    const shift = () => page.$eval('.flip-block', (e) => e.style.transform);
    assert.match(await shift(), /translateX\(-\d+px\)/); // the front cover stands in the middle
    await call(page, request('centercovers', '<false/>'));
    assert.equal(await shift(), '');
    await call(page, request('startpage', '<number>2</number>'));
    await onView(page, [1, 2]); // opened flat
    await call(page, request('gotopage', '<number>5</number>'));
    await onView(page, [4, 5]);
    await call(page, request('slidedelay', '<number>1</number>'));
    await call(page, request('slidestart', '<true/>'));
    await call(page, request('addBookmark', '<string>0###Here###65280</string>'));
    s = await state(page);
    assert.equal(s.slideshow, true);
    assert.deepEqual(s.bookmarks.at(-1), { page: 5, title: 'Here', color: 65280 });
    await call(page, '<invoke name="dispose" returntype="xml"><arguments/></invoke>');
    s = await state(page);
    assert.deepEqual([s.disposed, s.slideshow, s.completeSent], [true, false, 1]);
    assert.deepEqual(page.errors, []);
    await page.close();
});

// The properties the test above leaves out, each seen where the view puts it: [book, name, value, probe, expected].
const PROPERTY_CASES = [
    [
        'book',
        'spinecolor',
        '<number>4278255360</number>',
        () => document.getElementById('book').style.getPropertyValue('--spine-color'),
        'rgba(0, 255, 0, 1)',
    ],
    [
        'book',
        'title',
        '<string>&lt;title color="255" font="Verdana" size="20" bold="false" underline="false" italic="true" url=""/&gt;</string>',
        () => {
            const t = document.getElementById('title').style;
            return [t.color, t.fontSize, t.fontStyle];
        },
        ['rgb(0, 0, 255)', '20px', 'italic'],
    ],
    // the bare book's two pages are not stiff: only the setting makes them hard
    [
        'bare',
        'hardcover',
        '<true/>',
        () => [...document.querySelectorAll('.side')].map((e) => e.dataset.density).join(),
        'hard,hard',
    ],
    // a rebuild puts a new block in place of the marked one
    ['book', 'cornerhint', '<false/>', () => document.querySelector('.flip-block').dataset.mark ?? 'new', 'new'],
    [
        'book',
        'dragspeed',
        '<number>0.9</number>',
        () => document.querySelector('.flip-block').dataset.mark ?? 'new',
        'new',
    ],
];

test('each property the view shows takes effect as soon as it arrives', async () => {
    for (const [name, property, value, probe, expected] of PROPERTY_CASES) {
        const page = await openBook(env, name);
        await page.evaluate(() => {
            document.querySelector('.flip-block').dataset.mark = 'old';
        });
        const before = await page.evaluate(probe);
        await call(page, request(property, value));
        assert.notDeepEqual(before, expected, `${property} before`);
        assert.deepEqual(await page.evaluate(probe), expected, property);
        assert.deepEqual(page.errors, []);
        await page.close();
    }
});

test('a page colour from the host is given to every side and stays as the engine draws the sides', async () => {
    const page = await openBook(env, 'book');
    // the flip engine writes a side's whole style attribute as it draws it: read after it has drawn, and
    // after a turn, as the reader sees the sides
    const colours = () =>
        page.evaluate(async () => {
            for (let i = 0; i < 3; i++) await new Promise((resolve) => requestAnimationFrame(resolve));
            return [...document.querySelectorAll('.side')].map((e) => getComputedStyle(e).backgroundColor);
        });
    await page.evaluate(
        (text) => window.pagewingViewer.call(text),
        request('refreshpagebg', '<number>16711680</number>'),
    );
    const red = Array((await state(page)).sideCount).fill('rgb(255, 0, 0)');
    assert.deepEqual(await colours(), red);
    await page.click('[data-button="btn_next"]');
    await waitFor(page, () => window.pagewingViewer.state().side > 0);
    assert.deepEqual(await colours(), red);
    await page.close();
});

test('a zoom snap list without the current zoom puts the book back at its size', async () => {
    const page = await openBook(env, 'book');
    await page.click('[data-button="btn_zoomin"]');
    assert.equal((await state(page)).zoom, 1.5);
    await call(page, request('zoomsnap', '<string>0.5, 1.5, 2</string>'));
    assert.equal((await state(page)).zoom, 1.5);
    await call(page, request('zoomsnap', '<string>0.5, 2</string>'));
    assert.equal((await state(page)).zoom, 1);
    await page.close();
});

test('the book shows before its search texts are read; a search asked meanwhile lists its hits once read', async () => {
    const page = await env.browser.newPage({ viewport: { width: 1100, height: 700 } });
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await page.route('**/book/files/search_index/en.txt', async (route) => {
        await held;
        await route.continue();
    });
    await page.goto(`${env.server.origin}/js/index.html?book=/book/`);
    // the report of the book shown follows its first drawing by a moment
    await waitFor(page, () => {
        const shown = window.pagewingViewer.state();
        return shown.firstShownMs !== null && shown.completeSent > 0;
    });
    let s = await state(page);
    assert.deepEqual(
        [s.completeSent, s.searchRead, await page.evaluate(() => window.pagewingViewer.sent.length)],
        [1, false, 1],
    );
    await page.click('[data-button="btn_search"]');
    await page.fill('.search-input', 'lighthouse');
    await page.press('.search-input', 'Enter');
    release();
    await page.waitForSelector('.search-result, .no-result');
    const found = await page.$$eval('.search-result', (b) => b.map((x) => x.textContent.split(':')[0]));
    assert.deepEqual(found, ['3']);
    s = await state(page);
    assert.deepEqual([s.searchRead, s.searchPages, s.missing], [true, 8, []]);
    await page.close();
});

test('de_complete also arrives when data files or the whole book are missing', async () => {
    for (const [name, missing] of [
        ['bare', ['layout', 'buttoncfg', 'toc', 'about', 'bookcase']],
        ['empty', ['book.xml']],
    ]) {
        const page = await openBook(env, name);
        const s = await state(page);
        for (const file of missing) assert.ok(s.missing.includes(file), `${name}: ${file}`);
        assert.equal(await page.evaluate(() => window.pagewingViewer.sent.length), 1);
        assert.deepEqual(page.errors, []);
        await page.close();
    }
});

test('refreshTOC reads the contents file again', async () => {
    const page = await openBook(env, 'rtl');
    writeFileSync(
        join(outputFolder, 'rtl-book/files/data/toc.xml'),
        '<contents version="4.0" page="0" title=""><content page="2" title="Neu"/></contents>',
    );
    await call(page, request('refreshTOC'));
    await waitFor(page, () => window.pagewingViewer.state().toc[0]?.title === 'Neu');
    await page.close();
});

test('a right-to-left book opens on its front cover and turns leftwards', async () => {
    const page = await openBook(env, 'rtl');
    let s = await state(page);
    assert.deepEqual([s.onView, s.side, s.sideCount], [[0], 9, 10]);
    await page.click('[data-button="btn_next"]');
    await onView(page, [1, 2]);
    s = await state(page);
    assert.deepEqual(s.side < 9, true);
    await page.close();
});

test('a book on disk is read through file addresses, as in the program', async () => {
    const start = pathToFileURL(join(viewerFolder, 'index.html'));
    start.searchParams.set('book', pathToFileURL(book).href);
    const page = await openBook(env, start.href);
    await waitFor(page, () => window.pagewingViewer.state().firstShownMs !== null);
    await waitFor(page, () => window.pagewingViewer.state().searchRead);
    const s = await state(page);
    assert.deepEqual([s.missing, s.book.pageCount, s.toc.length, s.searchPages], [[], 8, 1, 8]);
    assert.equal(await page.$eval('.side[data-side="0"] img', (img) => img.naturalWidth > 0), true);
    await page.close();
});

test('requests reach the host through its sink function or its web channel object', async () => {
    const hosts = {
        sink: () => {
            window.received = [];
            window.pagewingHostSink = (text) => window.received.push(text);
        },
        // a channel that comes up only after the viewer has sent: the request is held, then delivered
        channel: () => {
            window.received = [];
            window.qt = { webChannelTransport: {} };
            window.QWebChannel = function (transport, ready) {
                setTimeout(
                    () => ready({ objects: { pagewingHost: { flashCall: (text) => window.received.push(text) } } }),
                    300,
                );
            };
        },
    };
    for (const [name, script] of Object.entries(hosts)) {
        const page = await env.browser.newPage();
        await page.addInitScript(script);
        await page.goto(`${env.server.origin}/js/index.html?book=/book/`);
        await waitFor(page, () => window.received.length > 0);
        assert.deepEqual(
            await page.evaluate(() => window.received),
            ['<invoke name="de_complete" returntype="xml"><arguments/></invoke>'],
            name,
        );
        await page.close();
    }
});

test('a host hears the page on view after each turn; a browser alone keeps it to itself', async () => {
    const hosted = await env.browser.newPage();
    await hosted.addInitScript(() => {
        window.received = [];
        window.pagewingHostSink = (text) => window.received.push(text);
    });
    await hosted.goto(`${env.server.origin}/js/index.html?book=/book/`);
    await waitFor(hosted, () => window.pagewingViewer?.state().firstShownMs != null);
    const report = (page) =>
        `<invoke name="de_pagechange" returntype="xml"><arguments><number>${page}</number></arguments></invoke>`;
    const turns = [
        ['the next button', () => hosted.click('[data-button="btn_next"]'), [1, 2], 1],
        ['the host going to page 6', () => call(hosted, request('gotopage', '<number>5</number>')), [4, 5], 4],
        ['the previous button, to a spread page alone', () => hosted.click('[data-button="btn_previous"]'), [3], 3],
    ];
    for (const [what, turn, pages, reported] of turns) {
        await turn();
        await onView(hosted, pages);
        await waitFor(hosted, (text) => window.received.includes(text), report(reported));
        assert.equal((await hosted.evaluate(() => window.received)).at(-1), report(reported), what);
    }
    await hosted.close();

    const alone = await openBook(env, 'book');
    await alone.click('[data-button="btn_next"]');
    await onView(alone, [1, 2]);
    assert.deepEqual(await alone.evaluate(() => [...window.pagewingViewer.sent]), [
        '<invoke name="de_complete" returntype="xml"><arguments/></invoke>',
    ]);
    await alone.close();
});

test('a page turned on its side keeps its shape in the upright page, fitted across it', async () => {
    const page = await openBook(env, 'turned');
    await waitFor(page, () => window.pagewingViewer.state().firstShownMs !== null);
    await page.click('[data-button="btn_next"]');
    await onView(page, [1, 2]);
    await drawn(page);
    const box = await page.$eval('.side[data-page="1"]', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    const shot = await page.screenshot({ clip: box });
    mkdirSync(outputFolder, { recursive: true });
    writeFileSync(join(outputFolder, 'turned-page.png'), shot);
    const pixels = pngPixels(shot);
    const width = shot.readUInt32BE(16);
    const height = pixels.length / width;
    const at = (fx, fy) => pixels[Math.floor(fy * (height - 1)) * width + Math.floor(fx * (width - 1))];
    const isPage = ([r, g, b]) => Math.abs(r - 180) < 12 && Math.abs(g - 220) < 12 && Math.abs(b - 250) < 12;
    // 130 x 100 across a 400 x 520 page: the picture is 308 high, centred, the page's own colour above and below
    assert.ok(isPage(at(0.1, 0.5)) && isPage(at(0.85, 0.3)), `the picture across the middle: ${at(0.1, 0.5)}`);
    assert.ok(!isPage(at(0.1, 0.08)) && !isPage(at(0.1, 0.92)), `nothing of it at the top or bottom: ${at(0.1, 0.08)}`);
    assert.deepEqual(page.errors, []);
    await page.close();
});
