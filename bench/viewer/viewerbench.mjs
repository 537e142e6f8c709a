// Viewer start-up on a generated 500-page book with an element picture on every page, in headless Chromium:
// time from the start of loading to the first page shown, how many page pictures were asked for before it,
// and how many element pictures a second later (they are built only near the open spread).
// Run after a build: node bench/viewer/viewerbench.mjs [pages] [runs]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { writeBook, plainBook } from '../../tests/viewer/makebook.mjs';
import { startBrowser } from '../../tests/viewer/browser/harness.mjs';

const pageCount = Number(process.argv[2] ?? 500);
const runs = Number(process.argv[3] ?? 5);
const folder = mkdtempSync(join(tmpdir(), 'viewerbench-'));
writeBook(folder, plainBook(pageCount, { elements: true }));
const env = await startBrowser({ book: folder });
const results = [];
try {
    for (let run = 0; run < runs; run++) {
        const page = await env.browser.newPage({ viewport: { width: 1280, height: 800 } });
        env.server.requests.length = 0;
        await page.goto(`${env.server.origin}/js/index.html?book=/book/`);
        await page.waitForFunction(() => window.pagewingViewer?.state().firstShownMs != null, null, { timeout: 30000 });
        const s = await page.evaluate(() => window.pagewingViewer.state());
        await page.waitForTimeout(1000);
        const asked = env.server.requests.filter((p) => p.startsWith('/book/files/pages/'));
        const elements = asked.filter((p) => p.endsWith('-element.png')).length;
        results.push({ ms: s.firstShownMs, before: s.picturesAtFirstShow, settled: asked.length - elements, elements });
        await page.close();
    }
} finally {
    await env.close();
    rmSync(folder, { recursive: true, force: true });
}
const sorted = [...results].sort((a, b) => a.ms - b.ms);
const median = sorted[Math.floor(sorted.length / 2)];
console.log(`book of ${pageCount} pages, ${runs} runs`);
console.log(`first page shown after: median ${median.ms.toFixed(0)} ms (min ${sorted[0].ms.toFixed(0)}, max ${sorted.at(-1).ms.toFixed(0)})`);
console.log(`page pictures requested before it: ${median.before}; after a second: ${median.settled} of ${pageCount}`);
console.log(`element pictures requested after a second: ${median.elements} of ${pageCount}`);
