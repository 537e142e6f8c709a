// Viewer start-up on a generated 500-page book with an element picture on every page, in headless Chromium:
// time from the start of loading to the first page shown, how many page pictures were asked for before it,
// and how many element pictures a second later (they are built only near the open spread).
// Then the mobile viewer on a mobile folder of as many pages, beside a bare page showing its first picture.
// The same book with every book effect on (shading, fold line, reflection, spine curvature, edge
// perspective) beside all off: the first page, and the frame times of page turns (requestAnimationFrame).
// Run after a build: node bench/viewer/viewerbench.mjs [pages] [runs]
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { writeBook, plainBook, setBookAttributes } from '../../tests/viewer/makebook.mjs';
import { startBrowser } from '../../tests/viewer/browser/harness.mjs';
import { writeMobileFolder, timeStart } from './mobilebench.mjs';

const pageCount = Number(process.argv[2] ?? 500);
const runs = Number(process.argv[3] ?? 5);
const folder = mkdtempSync(join(tmpdir(), 'viewerbench-'));
writeBook(folder, plainBook(pageCount, { elements: true }));
const OFF = { bggradient: 'false', foldfx: '0', spinecurvature: '0', edgeperspective: '0', reflection: 'false' };
const EFFECTS = {
    off: OFF,
    on: {
        bggradient: 'true',
        foldfx: '1',
        spinecurvature: '-0.5',
        edgeperspective: '1',
        reflection: 'true',
        reflectionalpha: '0.5',
        reflectionoffset: '0.5',
    },
};
const effectBooks = {};
for (const [name, attributes] of Object.entries(EFFECTS)) {
    const book = join(folder, `effects-${name}`);
    writeBook(book, plainBook(pageCount));
    setBookAttributes(book, attributes);
    effectBooks[`effects-${name}`] = book;
}
const mobileFolder = join(folder, 'mobile');
writeMobileFolder(mobileFolder, pageCount);
const env = await startBrowser({ book: folder, mobile: mobileFolder, ...effectBooks });
const results = [];
const effects = { off: [], on: [] };
const mobile = [];

// First page shown, then ten turns with the gaps between animation frames recorded while each runs.
async function timeEffects(name) {
    const page = await env.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(`${env.server.origin}/js/index.html?book=/${name}/`);
    await page.waitForFunction(() => window.pagewingViewer?.state().firstShownMs != null, null, { timeout: 30000 });
    const first = await page.evaluate(() => window.pagewingViewer.state().firstShownMs);
    await page.waitForTimeout(500);
    const frames = await page.evaluate(async () => {
        const gaps = [];
        for (let turn = 0; turn < 10; turn++) {
            const side = window.pagewingViewer.state().side;
            document.querySelector('[data-button="btn_next"]').click();
            let last = performance.now();
            await new Promise((resolve) => {
                const tick = (now) => {
                    gaps.push(now - last);
                    last = now;
                    const s = window.pagewingViewer.state();
                    if (s.side !== side && s.flipState === 'read') resolve();
                    else requestAnimationFrame(tick);
                };
                requestAnimationFrame(tick);
            });
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return gaps;
    });
    await page.close();
    return { first, frames };
}
const anchor = [];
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
        for (const name of ['off', 'on']) effects[name].push(await timeEffects(`effects-${name}`));
        mobile.push(await timeStart(env, `${env.server.origin}/mobile/index.html`, '.page > img'));
        anchor.push(await timeStart(env, `${env.server.origin}/mobile/anchor.html`, '#first'));
    }
} finally {
    await env.close();
    rmSync(folder, { recursive: true, force: true });
}
const sorted = [...results].sort((a, b) => a.ms - b.ms);
const median = sorted[Math.floor(sorted.length / 2)];
console.log(`book of ${pageCount} pages, ${runs} runs`);
console.log(
    `first page shown after: median ${median.ms.toFixed(0)} ms (min ${sorted[0].ms.toFixed(0)}, max ${sorted.at(-1).ms.toFixed(0)})`,
);
console.log(`page pictures requested before it: ${median.before}; after a second: ${median.settled} of ${pageCount}`);
console.log(`element pictures requested after a second: ${median.elements} of ${pageCount}`);
const middle = (list) => [...list].sort((a, b) => a[0] - b[0])[Math.floor(list.length / 2)];
const [mobileMs, mobileAsked] = middle(mobile);
const [anchorMs] = middle(anchor);
console.log(
    `mobile viewer, phone size: first page shown after a median of ${mobileMs} ms, ${mobileAsked} pictures asked for by then`,
);
console.log(`  beside a bare page showing that picture alone: ${anchorMs} ms`);
const percentile = (list, p) => [...list].sort((a, b) => a - b)[Math.min(list.length - 1, Math.floor(list.length * p))];
for (const name of ['off', 'on']) {
    const firsts = effects[name].map((r) => r.first);
    const frames = effects[name].flatMap((r) => r.frames);
    console.log(
        `effects ${name}: first page median ${percentile(firsts, 0.5).toFixed(0)} ms; turn frames median ${percentile(frames, 0.5).toFixed(1)} ms, 95th percentile ${percentile(frames, 0.95).toFixed(1)} ms (${frames.length} frames)`,
    );
}
