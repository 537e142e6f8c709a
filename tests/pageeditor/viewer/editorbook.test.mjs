// The page the editor showed (editorbook_test.cpp), published by the program and opened in headless Chromium:
// every element sits in the box the editor's canvas gave it, within a pixel, and the shape is filled with the
// same colour. Leaves viewer-page.png in the build's tests/pageeditor.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { startBrowser, waitFor, onView } from '../../viewer/browser/harness.mjs';
import { viewerPlace, assertSamePlace } from '../viewerboxes.mjs';

const out = process.env.PAGEWING_EDITOR_BOOK_OUT;
const shots = process.env.PAGEWING_SCREENSHOT_FOLDER;

let env;
before(async () => {
    env = await startBrowser({ published: join(out, 'editorbook') });
});
after(() => env?.close());

test('the published page shows every element where the editor drew it', async () => {
    const canvas = JSON.parse(readFileSync(join(out, 'canvas-boxes.json'), 'utf8'));
    const page = await env.browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.goto(`${env.server.origin}/published/index.html`);
    await waitFor(page, () => window.pagewingViewer?.state().firstShownMs != null);
    await page.fill('.page-entry', String(canvas.page + 1));
    await page.press('.page-entry', 'Enter');
    await onView(page, [1, 2]);
    await waitFor(page, (p) => document.querySelector(`.element[data-page="${p}"]`), canvas.page);
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'), null, {
        timeout: 10000,
    });
    await page.screenshot({ path: join(shots, 'viewer-page.png') });
    const kinds = canvas.elements.map((e) => e.name).join(' ');
    for (const kind of ['txt', 'butxt', 'img', 'area', 'vid', 'gal']) assert.ok(kinds.includes(kind), kinds);
    for (const element of canvas.elements) {
        const viewer = await viewerPlace(page, canvas.page, element.index, canvas.pageWidth);
        assertSamePlace(element, viewer, `${element.name} ${element.index}`);
    }
    await page.close();
});
