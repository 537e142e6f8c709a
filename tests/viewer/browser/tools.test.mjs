// The toolbar's reader tools on the fixture book with every button shown: the pages' text, the pen, print,
// download, share, bookcase, exit and the two sliders. Each test leaves its screenshot in the output folder.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { writeBook, FIXTURE } from '../makebook.mjs';
import { startBrowser, freshFolder, outputFolder, state, waitFor, onView } from './harness.mjs';

const BUTTONS = [
    'btn_first',
    'btn_previous',
    'goto_page',
    'btn_next',
    'btn_last',
    'slider',
    'btn_zoomout',
    'zoomslider',
    'btn_zoomin',
    'btn_textselect',
    'btn_draw',
    'btn_print',
    'btn_download',
    'btn_share',
    'btn_bookcase',
    'btn_exit',
];

let env;
before(async () => {
    const book = freshFolder('tools-book');
    writeBook(book, FIXTURE);
    const data = join(book, 'files', 'data');
    writeFileSync(
        join(data, 'buttoncfg.xml'),
        `<Tbuttoncfgs version="4.0">${BUTTONS.map((n) => `<buttoncfg name="${n}" visible="true"/>`).join('')}</Tbuttoncfgs>`,
    );
    const xml = readFileSync(join(book, 'book.xml'), 'utf8').replace('download=""', 'download="files/book.pdf"');
    writeFileSync(join(book, 'book.xml'), xml);
    writeFileSync(
        join(data, 'bookcase.xml'),
        '<bookcase version="4.0">' +
            '<item title="Harbour guide" url="../harbour/" target="Current Tab" thumbnail="files/pages/page2.png"/>' +
            '<item title="Lighthouse" url="../lighthouse/" target="New Tab" thumbnail=""/>' +
            '<item title="Bad" url="javascript:alert(1)" target="_blank" thumbnail=""/>' +
            // script addresses a browser would read through the characters these entities give
            '<item title="Tab" url="java&#9;script:alert(1)" target="_blank" thumbnail=""/>' +
            '<item title="Line feed" url="java&#10;script:alert(1)" target="_blank" thumbnail=""/>' +
            '<item title="Return" url="java&#13;script:alert(1)" target="_blank" thumbnail=""/>' +
            '<item title="Control" url="&#1;javascript:alert(1)" target="_blank" thumbnail=""/>' +
            // no address at all for the browser: the window opens all the same
            '<item title="Rootless" url="/\\x%" target="_blank" thumbnail=""/></bookcase>',
    );
    env = await startBrowser({ book });
});
after(() => env?.close());

// Opens the book; with host, as a host program would (its sink takes the viewer's requests).
async function open({ host = false, hash = '' } = {}) {
    const page = await env.browser.newPage({ viewport: { width: 1280, height: 800 } });
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.addInitScript((hosted) => {
        window.opened = [];
        window.open = (...args) => window.opened.push(args);
        window.printed = [];
        window.print = () =>
            window.printed.push(
                [...document.querySelectorAll('#print-sheets .print-sheet')].map((s) => s.dataset.page),
            );
        if (hosted) window.pagewingHostSink = () => {};
    }, host);
    await page.goto(`${env.server.origin}/js/index.html?book=/book/${hash}`);
    await page.waitForFunction(() => window.pagewingViewer?.state().completeSent === 1);
    return page;
}

const shot = (page, name) => page.screenshot({ path: join(outputFolder, name) });
const visible = (page) => state(page).then((s) => s.buttons);

test('exit is offered only in a host and sends de_quit; download only with an address', async () => {
    const alone = await open();
    assert.deepEqual(
        await visible(alone),
        BUTTONS.filter((b) => b !== 'btn_exit'),
    );
    await alone.click('[data-button="btn_download"]');
    assert.deepEqual(await alone.evaluate(() => window.opened), [
        [`${env.server.origin}/book/files/book.pdf`, '_blank', 'noopener'],
    ]);
    // the host takes the address away, and gives a web one
    const prop = (value) =>
        alone.evaluate(
            (v) =>
                window.pagewingViewer.call(
                    `<invoke name="as_bookprop" returntype="xml"><arguments><string>download</string><string>${v}</string></arguments></invoke>`,
                ),
            value,
        );
    await prop('');
    assert.equal((await visible(alone)).includes('btn_download'), false);
    await prop('javascript:alert(1)');
    await alone.click('[data-button="btn_download"]');
    assert.equal((await alone.evaluate(() => window.opened)).length, 1, 'a script address is not opened');
    await shot(alone, 'tools-toolbar.png');
    await alone.close();

    const hosted = await open({ host: true });
    assert.deepEqual(await visible(hosted), BUTTONS);
    await hosted.click('[data-button="btn_exit"]');
    assert.deepEqual(await hosted.evaluate(() => window.pagewingViewer.sent.slice(-1)), [
        '<invoke name="de_quit" returntype="xml"><arguments/></invoke>',
    ]);
    await hosted.close();
});

test('print puts the chosen pages on sheets and opens the browser dialog', async () => {
    const page = await open({ hash: '#page=3' });
    await onView(page, [1, 2]);
    const print = async (choose) => {
        await page.click('[data-button="btn_print"]');
        await choose();
        await page.click('.print-go');
        await waitFor(page, () => window.printed.length > 0);
        const sheets = await page.evaluate(() => window.printed.pop());
        const pictures = await page.$$eval('#print-sheets img', (imgs) =>
            imgs.map((i) => i.complete && i.naturalWidth),
        );
        return [sheets, pictures.filter(Boolean).length];
    };
    assert.deepEqual(await print(async () => {}), [['1', '2'], 2]);
    assert.deepEqual(await print(() => page.check('input[value="all"]')), [
        ['0', '1', '2', '3', '4', '5', '6', '7'],
        7,
    ]); // page 6 has no picture
    await page.click('[data-button="btn_print"]');
    await page.fill('.print-range', '7-5, 1');
    await shot(page, 'tools-print.png');
    await page.click('.print-go');
    await waitFor(page, () => window.printed.length > 0);
    assert.deepEqual(await page.evaluate(() => window.printed.pop()), ['0', '4', '5', '6']);
    // the sheets are what a printer gets: the viewer itself is not printed
    await page.emulateMedia({ media: 'print' });
    assert.deepEqual(
        await page.evaluate(() => [
            getComputedStyle(document.getElementById('stage')).display,
            getComputedStyle(document.getElementById('print-sheets')).display,
        ]),
        ['none', 'block'],
    );
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('share gives the address of the page, which opens it; its links go nowhere before a click', async () => {
    const page = await open();
    const asked = [];
    page.on('request', (r) => asked.push(r.url()));
    await page.click('[data-button="btn_next"]');
    await onView(page, [1, 2]);
    await page.click('[data-button="btn_share"]');
    const address = await page.inputValue('.share-address');
    assert.equal(address, `${env.server.origin}/js/index.html?book=/book/#page=2`);
    const links = await page.$$eval('.share-links a', (as) => as.map((a) => [a.textContent, a.target, a.rel]));
    assert.equal(links.length, 4);
    assert.ok(links.every(([, target, rel]) => target === '_blank' && rel.includes('noopener')));
    await shot(page, 'tools-share.png');
    assert.deepEqual(
        asked.filter((u) => !u.startsWith(env.server.origin)),
        [],
    );
    await page.keyboard.press('Escape');
    assert.equal(await page.$('.tool-overlay'), null);
    await page.close();

    const shared = await env.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await shared.goto(address.replace('#page=2', '#page=5'));
    await shared.waitForFunction(() => window.pagewingViewer?.state().completeSent === 1);
    await onView(shared, [4, 5]);
    await shared.close();
});

test('a bookcase book set to "Current Tab" opens in the same tab', async () => {
    const page = await open();
    await page.route(`${env.server.origin}/harbour/`, (route) =>
        route.fulfill({ contentType: 'text/html', body: '<title>Harbour guide</title>' }),
    );
    const tabs = page.context().pages().length;
    await page.click('[data-button="btn_bookcase"]');
    await Promise.all([page.waitForURL(`${env.server.origin}/harbour/`), page.click('text=Harbour guide')]);
    assert.equal(page.context().pages().length, tabs, 'no new tab');
    await page.close();
});

test('the bookcase, the pages text, the pen and the sliders', async () => {
    const page = await open();
    await page.click('[data-button="btn_bookcase"]');
    const shelf = await page.$$eval('.bookcase-item', (items) =>
        items.map((a) => [a.textContent, a.getAttribute('href'), a.getAttribute('target')]),
    );
    assert.deepEqual(shelf, [
        ['Harbour guide', `${env.server.origin}/harbour/`, '_self'], // a neighbour of the book's folder
        ['Lighthouse', `${env.server.origin}/lighthouse/`, '_blank'],
        ['Bad', null, null],
        ['Tab', null, null],
        ['Line feed', null, null],
        ['Return', null, null],
        ['Control', null, null],
        ['Rootless', null, null],
    ]);
    await shot(page, 'tools-bookcase.png');
    await page.keyboard.press('Escape');

    await page.fill('.page-entry', '3');
    await page.press('.page-entry', 'Enter');
    await onView(page, [1, 2]);
    await page.click('[data-button="btn_textselect"]');
    await page.waitForSelector('.page-text p');
    const texts = await page.$$eval('.page-text p', (ps) => ps.map((p) => p.textContent));
    assert.deepEqual(texts, ['Text of page 2.', 'Where the lighthouse keeper begins.']);
    assert.equal(await page.$eval('.page-text', (e) => getComputedStyle(e).userSelect), 'text');
    await page.keyboard.press('Escape');

    await page.click('[data-button="btn_draw"]');
    const box = await page.$eval('canvas.drawing', (c) => c.getBoundingClientRect().toJSON());
    await page.mouse.move(box.left + 300, box.top + 200);
    await page.mouse.down();
    await page.mouse.move(box.left + 500, box.top + 300, { steps: 8 });
    await page.mouse.up();
    const inked = () =>
        page.$eval('canvas.drawing', (c) => {
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let count = 0;
            for (let i = 3; i < data.length; i += 4) if (data[i]) count++;
            return count;
        });
    assert.ok((await inked()) > 100);
    await shot(page, 'tools-draw.png');
    assert.deepEqual((await state(page)).onView, [1, 2], 'drawing turns no page');
    await page.click('[data-button="btn_draw"]');
    assert.equal(await page.$('canvas.drawing'), null);

    await page.$eval('[data-button="slider"]', (s) => {
        s.value = '7';
        s.dispatchEvent(new Event('change'));
    });
    await onView(page, [6]);
    assert.equal(await page.$eval('[data-button="slider"]', (s) => s.value), '7');
    await page.$eval('[data-button="zoomslider"]', (s) => {
        s.value = s.max;
        s.dispatchEvent(new Event('change'));
    });
    await waitFor(page, () => window.pagewingViewer.state().zoom === 2);
    assert.deepEqual(page.errors, []);
    await page.close();
});
