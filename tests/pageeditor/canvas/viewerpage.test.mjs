// The page editor's canvas against the viewer: pages of the sample book as the program published it, opened on
// the canvas (pageeditor_canvas_probe) and in headless Chromium. Every element's box agrees within 1 px and each
// shape is filled with the same colour. Leaves viewer-elementbook.png and canvas-page*.png in the build's
// tests/pageeditor.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { PAGE_W } from '../../viewer/elementbook.mjs';
import { startBrowser, waitFor, onView } from '../../viewer/browser/harness.mjs';
import { viewerPlace, assertSamePlace } from '../viewerboxes.mjs';

const published = process.env.PAGEWING_PUBLISHED_ELEMENTS;
const probe = process.env.PAGEWING_CANVAS_PROBE;
const out = process.env.PAGEWING_SCREENSHOT_FOLDER;

let env;
before(async () => {
    env = await startBrowser({ published });
});
after(() => env?.close());

// page index (0-based) -> the spread that shows it; pages with a picture, shape, texts, bubble, video, gallery
const SPREADS = { 1: [1, 2], 2: [1, 2], 3: [3, 4] };

test('every element sits in the same box on the canvas and in the viewer', async () => {
    const page = await env.browser.newPage({ viewport: { width: 1100, height: 760 } });
    await page.goto(`${env.server.origin}/published/index.html`);
    await waitFor(page, () => window.pagewingViewer?.state().firstShownMs != null);
    for (const [pageIndex, spread] of Object.entries(SPREADS).map(([p, s]) => [Number(p), s])) {
        const canvas = JSON.parse(
            execFileSync(probe, [published, String(pageIndex), join(out, `canvas-page${pageIndex + 1}.png`)], {
                encoding: 'utf8',
            }),
        );
        await page.fill('.page-entry', String(pageIndex + 1));
        await page.press('.page-entry', 'Enter');
        await onView(page, spread);
        await waitFor(page, (p) => document.querySelector(`.element[data-page="${p}"]`), pageIndex);
        // entrance effects move and fade elements: measure them at rest
        await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'), null, {
            timeout: 10000,
        });
        if (pageIndex === 2) await page.screenshot({ path: join(out, 'viewer-elementbook.png') });
        assert.ok(canvas.elements.length >= 3, `page ${pageIndex + 1} has elements`);
        for (const element of canvas.elements) {
            const viewer = await viewerPlace(page, pageIndex, element.index, PAGE_W);
            assertSamePlace(element, viewer, `page ${pageIndex + 1}, ${element.name} ${element.index}`);
        }
    }
    await page.close();
});
