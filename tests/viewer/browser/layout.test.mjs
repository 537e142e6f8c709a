// The program's own template layout (float_normal.xml) on a book: the navigation bars in their anchored
// boxes with their nine-grid pictures, the toolbar's button size, the book and its inner background placed
// by the float anchors with and without a panel, the panel's and its items' pictures. Leaves layout-*.png
// here.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { writeBook, plainBook } from '../makebook.mjs';
import { pagePng } from '../pictures.mjs';
import { startBrowser, freshFolder, outputFolder, openBook, waitFor, viewerFolder, pngPixels } from './harness.mjs';

const guiArchive = process.env.PAGEWING_GUI_ARCHIVE ?? join(viewerFolder, '../Brindo.dll');
const cmake = process.env.PAGEWING_CMAKE ?? 'cmake';

const TEMPLATE_LAYOUT = new URL('../../../data/templates/data/layouts/float_normal.xml', import.meta.url);
// the pictures the template's layout names, each a colour of its own
const SKIN = {
    'skin/bar.png': [[20, 60, 120], 48, 24],
    'skin/panel.png': [[90, 40, 40], 64, 64],
    'buttons/item.png': [[60, 110, 60], 48, 24],
    'buttons/item_on.png': [[220, 180, 40], 48, 24],
    'buttons/up.png': [[200, 200, 200], 24, 12],
    'buttons/down.png': [[120, 120, 120], 24, 12],
};

const TITLE_COLOURS = { yellow: [255, 255, 0], red: [255, 0, 0] };

let env;
before(async () => {
    const book = freshFolder('layout-book');
    writeBook(book, plainBook(40));
    copyFileSync(TEMPLATE_LAYOUT, join(book, 'files', 'data', 'layout.xml'));
    for (const [file, [colour, width, height]] of Object.entries(SKIN)) {
        const path = join(book, 'files', 'assets', file);
        mkdirSync(join(path, '..'), { recursive: true });
        writeFileSync(path, pagePng(0, width, height, colour));
    }
    // the same book with the program's interface skin where publishing unpacks it
    const skinned = freshFolder('layout-skinned-book');
    writeBook(skinned, plainBook(4));
    mkdirSync(join(skinned, 'files', 'gui'), { recursive: true });
    execFileSync(cmake, ['-E', 'tar', 'xf', guiArchive], { cwd: join(skinned, 'files', 'gui') });
    // the title in the colours the program writes for a title font picked yellow and red (0xRRGGBB)
    const titled = {};
    for (const [name, colour] of Object.entries(TITLE_COLOURS)) {
        const folder = freshFolder(`layout-title-${name}`);
        writeBook(folder, { ...plainBook(2), title: 'A TITLE IN COLOUR' });
        const layout = join(folder, 'files', 'data', 'layout.xml');
        const text = readFileSync(layout, 'utf8').replace(
            /(<navigation><title color=")\d+(" font="Verdana" size=")\d+/,
            (_, before, between) => `${before}${colour[0] * 65536 + colour[1] * 256 + colour[2]}${between}30`,
        );
        writeFileSync(layout, text);
        titled[`title-${name}`] = folder;
    }
    env = await startBrowser({ book, skinned, ...titled });
});
after(() => env?.close());

const W = 1100;
const H = 700;
const rect = (page, selector) =>
    page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map(Math.round);
    });

test('the template layout places the bars, the book and the panel, with their pictures', async () => {
    const page = await openBook(env, 'book', { width: W, height: H });
    // [part, its box from the template's anchors at 1100 x 700]
    const boxes = [
        ['#title', [0, 0, W, 36]],
        ['#topbar-skin', [0, 0, W, 36]],
        ['#toolbar', [0, H - 44, W, 44]],
        ['#bottombar-skin', [0, H - 44, W, 44]],
        ['#stage', [20, 46, W - 40, H - 100]],
        ['#background', [0, 36, W, H - 80]], // the inner background, between the bars
    ];
    for (const [selector, box] of boxes) assert.deepEqual(await rect(page, selector), box, selector);
    const skin = await page.$eval('#bottombar-skin', (e) => {
        const s = getComputedStyle(e);
        return [e.hidden, s.borderImageSource.includes('/files/assets/skin/bar.png'), s.borderImageSlice, s.opacity];
    });
    assert.deepEqual(skin, [false, true, '8 fill', '0.9']);
    assert.equal(await page.$eval('#toolbar', (e) => getComputedStyle(e).backgroundColor), 'rgba(0, 0, 0, 0)');
    assert.equal((await rect(page, '[data-button="btn_next"]'))[3], 32); // navbutton height
    await page.screenshot({ path: join(outputFolder, 'layout-bars.png') });

    // a panel open: the book moves to the "left" anchors, the panel and its items show their pictures
    await page.click('[data-button="btn_thumbnails"]');
    await waitFor(page, () => document.querySelector('#panel .thumb[aria-current]'));
    assert.deepEqual(await rect(page, '#stage'), [220, 46, W - 240, H - 100]);
    assert.deepEqual(await rect(page, '#background'), [200, 36, W - 200, H - 80]);
    const pictures = await page.evaluate(() => {
        const image = (selector) => getComputedStyle(document.querySelector(selector)).backgroundImage;
        return {
            panel: image('#panel'),
            item: image('#panel .thumb:not([aria-current])'),
            current: image('#panel .thumb[aria-current]'),
            up: image('#panel .panel-scroll-up'),
            down: image('#panel .panel-scroll-down'),
        };
    });
    const want = {
        panel: 'skin/panel.png',
        item: 'buttons/item.png',
        current: 'buttons/item_on.png',
        up: 'buttons/up.png',
        down: 'buttons/down.png',
    };
    for (const [part, file] of Object.entries(want))
        assert.ok(pictures[part].includes(`/files/assets/${file}`), `${part}: ${pictures[part]}`);
    // a page number stands on its own dark backing: a white page reaching under it left white digits unread
    const [digits, backing] = await page.$eval('#panel .thumb-number', (e) =>
        [getComputedStyle(e).color, getComputedStyle(e).backgroundColor].map((c) => c.match(/[\d.]+/g).map(Number)),
    );
    assert.ok(
        digits.slice(0, 3).every((v) => v > 200),
        `light digits: ${digits}`,
    );
    assert.ok(backing.slice(0, 3).every((v) => v < 64) && (backing[3] ?? 1) >= 0.5, `dark backing: ${backing}`);
    await page.click('#panel .panel-scroll-down');
    await waitFor(page, () => document.querySelector('#panel').scrollTop > 0);
    await page.screenshot({ path: join(outputFolder, 'layout-panel.png') });
    for (const file of Object.keys(SKIN))
        assert.ok(env.server.requests.includes(`/book/files/assets/${file}`), `${file} was asked for`);

    // closed again: back to "normal"
    await page.keyboard.press('Escape');
    await waitFor(page, () => document.querySelector('#panel').hidden);
    assert.deepEqual(await rect(page, '#stage'), [20, 46, W - 40, H - 100]);
    assert.deepEqual(await rect(page, '#background'), [0, 36, W, H - 80]);
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('the interface skin in files/gui/ puts an icon on every toolbar button; without it the symbols stay', async () => {
    const icons = (page) =>
        page.$$eval('#toolbar button[data-button]:not([hidden])', (buttons) =>
            buttons.map((b) => {
                const style = getComputedStyle(b);
                return [
                    b.dataset.button,
                    style.backgroundImage.match(/icons\/toolbar\.svg#(\w+)/)?.[1] ?? null,
                    style.color,
                    b.textContent,
                ];
            }),
        );
    const plain = await openBook(env, 'book', { width: W, height: H });
    // the symbols come once the missing skin is known
    await waitFor(plain, () => document.querySelector('[data-button="btn_next"]').textContent !== '');
    for (const [name, icon, colour, symbol] of await icons(plain)) {
        assert.deepEqual([icon, colour], [null, 'rgb(255, 255, 255)'], name);
        assert.ok(symbol.length > 0, `${name} shows its symbol`);
    }
    await plain.close();

    const page = await openBook(env, 'skinned', { width: W, height: H });
    await waitFor(page, () => document.getElementById('pagewing-gui-skin')?.sheet);
    const shown = await icons(page);
    assert.ok(shown.length >= 10, `${shown.length} buttons`);
    for (const [name, icon, colour, symbol] of shown) {
        assert.equal(icon, name, name);
        // no symbol under an icon: its shaping would only slow the first layout
        assert.equal(symbol, '', `${name} draws no symbol`);
        assert.equal(colour, 'rgb(255, 255, 255)', `${name}: its label in the overflow menu is readable`);
    }
    await page.waitForTimeout(300);
    // one file holds every icon
    assert.deepEqual(
        env.server.requests.filter((r) => r.includes('/files/gui/icons/')),
        ['/skinned/files/gui/icons/toolbar.svg'],
    );
    // the icons are pictures a browser draws
    const drawn = await page.$$eval('#toolbar button[data-button]:not([hidden])', (buttons) =>
        Promise.all(
            buttons.map(async (b) => {
                const img = new Image();
                img.src = getComputedStyle(b).backgroundImage.slice(5, -2);
                return img.decode().then(
                    () => img.naturalWidth,
                    () => 0,
                );
            }),
        ),
    );
    assert.ok(
        drawn.every((w) => w > 0),
        `icon widths ${drawn}`,
    );
    // the slide show playing shows the pause icon
    await page.click('[data-button="btn_play"]');
    assert.match(
        await page.$eval('[data-button="btn_play"]', (b) => getComputedStyle(b).backgroundImage),
        /toolbar\.svg#btn_pause/,
    );
    await page.click('[data-button="btn_play"]');
    await page.screenshot({ path: join(outputFolder, 'layout-gui-skin.png') });
    assert.deepEqual(page.errors, []);
    await page.close();

    // on a phone the buttons that do not fit go into the overflow menu: each shows its icon, then its label
    const phone = await openBook(env, 'skinned', { width: 390, height: 844 });
    await waitFor(phone, () => document.getElementById('pagewing-gui-skin')?.sheet);
    await waitFor(phone, () => !document.querySelector('#toolbar button.more').hidden);
    await phone.click('#toolbar button.more');
    const entries = await phone.$$eval('#toolbar .toolbar-menu button[data-button]', (buttons) =>
        buttons.map((b) => {
            const label = getComputedStyle(b, '::after');
            const box = b.getBoundingClientRect();
            return {
                name: b.dataset.button,
                icon: /toolbar\.svg#/.test(getComputedStyle(b).backgroundImage),
                iconAt: parseFloat(getComputedStyle(b).backgroundPositionX),
                label: label.content,
                labelColour: label.color,
                width: box.width,
            };
        }),
    );
    assert.ok(entries.length >= 3, `${entries.length} entries in the menu`);
    for (const entry of entries) {
        assert.ok(entry.icon, entry.name);
        assert.ok(entry.iconAt + 22 <= 34, `${entry.name}: the icon at ${entry.iconAt} px stays clear of the label`);
        assert.notEqual(entry.label, 'none', entry.name);
        assert.equal(entry.labelColour, 'rgb(255, 255, 255)', entry.name);
    }
    await phone.screenshot({ path: join(outputFolder, 'layout-gui-skin-menu.png') });
    assert.deepEqual(phone.errors, []);
    await phone.close();
});

test('the title shows in the colour picked for it', async () => {
    for (const [name, colour] of Object.entries(TITLE_COLOURS)) {
        const page = await openBook(env, `title-${name}`, { width: W, height: H });
        assert.equal(await page.$eval('#title', (e) => getComputedStyle(e).color), `rgb(${colour.join(', ')})`, name);
        const [x, y, width, height] = await rect(page, '#title');
        const shot = await page.screenshot({ clip: { x, y, width, height } });
        // the letters' own pixels: close to the colour picked, and none of the swapped colour
        const near = (p, want) => p.every((v, i) => Math.abs(v - want[i]) < 40);
        const pixels = pngPixels(shot);
        const swapped = [colour[2], colour[1], colour[0]];
        assert.ok(pixels.filter((p) => near(p, colour)).length > 20, `${name}: the letters are drawn in it`);
        assert.equal(pixels.filter((p) => near(p, swapped)).length, 0, `${name}: nothing in the swapped colour`);
        await page.screenshot({ path: join(outputFolder, `layout-title-${name}.png`) });
        await page.close();
    }
});
