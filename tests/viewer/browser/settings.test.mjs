// A layout.xml as the layout writer leaves a new layout (the bars' default anchors left out), the zoom
// opening on the page looked at, and every book setting the settings panel changes, drawn off and on in
// headless Chromium: by book.xml, by the live request and in a published book. Leaves settings-*.png here.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { writeBook, plainBook } from '../makebook.mjs';
import { startBrowser, freshFolder, outputFolder, waitFor, onView } from './harness.mjs';
import { PHONE } from './phone.mjs';

// the layout writer's own file for a new layout (the core tests keep it as their golden file)
const NEW_LAYOUT = new URL('../../core/data/layout.xml', import.meta.url);

let env;
before(async () => {
    const fresh = freshFolder('settings-new-layout');
    writeBook(fresh, plainBook(12));
    writeFileSync(
        join(fresh, 'files', 'data', 'layout.xml'),
        readFileSync(NEW_LAYOUT, 'utf8').replace('VERSION', '4.0.0'),
    );
    env = await startBrowser({ fresh });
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
            const cdp = await page.context().newCDPSession(page);
            const y = viewport.height / 2;
            const touch = (type, x) =>
                cdp.send('Input.dispatchTouchEvent', { type, touchPoints: x === null ? [] : [{ x, y }] });
            await touch('touchStart', 330);
            for (const x of [300, 250, 200, 150]) await touch('touchMove', x);
            await touch('touchEnd', null);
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
