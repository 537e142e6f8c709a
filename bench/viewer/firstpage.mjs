// The viewer's own first-page time on a book folder, in headless Chromium from disk (file: addresses, as the
// program's web view opens it): the median of `runs` loads, each in a fresh page of one browser.
// Prints one line: "first page <median> ms (min <min>, max <max>)".
// Usage: node bench/viewer/firstpage.mjs <viewer folder> <book folder> [runs] [width] [height]
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { launchChromium } from '../../tests/viewer/browser/harness.mjs';

const [viewer, book] = process.argv.slice(2, 4);
const runs = Number(process.argv[4] ?? 5);
const viewport = { width: Number(process.argv[5] ?? 1100), height: Number(process.argv[6] ?? 700) };
if (!viewer || !book) {
    console.error('usage: node bench/viewer/firstpage.mjs <viewer folder> <book folder> [runs] [width] [height]');
    process.exit(2);
}
let bookUrl = pathToFileURL(book).href;
if (!bookUrl.endsWith('/')) bookUrl += '/';
const start = `${pathToFileURL(join(viewer, 'index.html')).href}?book=${encodeURIComponent(bookUrl)}`;
const browser = await launchChromium({ fileAccess: true });
const times = [];
try {
    // one load first and not counted: the files come from the disk cache after it, as in the program's run
    for (let run = 0; run <= runs; run++) {
        const page = await browser.newPage({ viewport });
        await page.goto(start);
        await page.waitForFunction(() => window.pagewingViewer?.state().firstShownMs != null, null, {
            timeout: 60000,
        });
        const ms = await page.evaluate(() => window.pagewingViewer.state().firstShownMs);
        if (run > 0) times.push(ms);
        await page.close();
    }
} finally {
    await browser.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`first page ${median.toFixed(1)} ms (min ${times[0].toFixed(1)}, max ${times.at(-1).toFixed(1)})`);
