// The viewer's load on a published book opened from disk, as the stand-alone program opens it: when each file
// was asked for and answered, relative to the start of navigation, and when the viewer said it was complete.
// Usage: node bench/viewer/waterfall.mjs <viewer folder> <book folder> [runs]
//        node bench/viewer/waterfall.mjs --publication <published folder> [runs]
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { launchChromium } from '../../tests/viewer/browser/harness.mjs';

// A publication's folder alone is opened by its own start page.
const args = process.argv.slice(2);
const publication = args[0] === '--publication';
const [viewer, book] = publication ? [args[1], args[1]] : args.slice(0, 2);
const runs = Number(args[publication ? 2 : 2] ?? 5);
if (!viewer || !book) {
    console.error(
        'usage: node bench/viewer/waterfall.mjs (<viewer folder> <book folder> | --publication <folder>) [runs]',
    );
    process.exit(2);
}
let bookUrl = pathToFileURL(book).href;
if (!bookUrl.endsWith('/')) bookUrl += '/';
const start = publication
    ? `${bookUrl}index.html`
    : `${pathToFileURL(join(viewer, 'index.html')).href}?book=${encodeURIComponent(bookUrl)}`;
const browser = await launchChromium({ fileAccess: true });
const marks = () => {
    window.pagewingMarks ||= [];
    addEventListener('pagewing-request', (e) => {
        if (String(e.detail).includes('de_complete')) window.pagewingMarks.push(['de_complete', performance.now()]);
    });
    // file: reads leave no resource timing entries: each XMLHttpRequest notes its own
    const open = XMLHttpRequest.prototype.open;
    XMLHttpRequest.prototype.open = function (method, url, ...rest) {
        const from = performance.now();
        this.addEventListener('loadend', () => window.pagewingFiles.push([String(url), from, performance.now()]));
        return open.call(this, method, url, ...rest);
    };
    window.pagewingFiles = [];
    // a publication opened from disk reads its files through script twins added to the head
    new MutationObserver((changes) => {
        for (const change of changes)
            for (const node of change.addedNodes) {
                if (node.tagName !== 'SCRIPT' || !node.src) continue;
                const from = performance.now();
                const done = () => window.pagewingFiles.push([node.src, from, performance.now()]);
                node.addEventListener('load', done);
                node.addEventListener('error', done);
            }
    }).observe(document, { childList: true, subtree: true });
    addEventListener('DOMContentLoaded', () => window.pagewingMarks.push(['DOMContentLoaded', performance.now()]));
};
const rows = [];
try {
    for (let run = 0; run <= runs; run++) {
        const page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
        await page.addInitScript(marks);
        await page.goto(start);
        await page.waitForFunction(() => window.pagewingViewer?.state().firstShownMs != null, null, {
            timeout: 60000,
        });
        const row = await page.evaluate(() => ({
            marks: window.pagewingMarks,
            first: window.pagewingViewer.state().firstShownMs,
            files: [
                ...window.pagewingFiles,
                ...performance.getEntriesByType('resource').map((e) => [e.name, e.startTime, e.responseEnd]),
            ]
                .map(([name, from, to]) => [name.split('/').slice(-2).join('/'), from, to])
                .sort((a, b) => a[1] - b[1]),
        }));
        if (run > 0) rows.push(row);
        await page.close();
    }
} finally {
    await browser.close();
}
const last = rows[Math.floor(rows.length / 2)];
for (const [name, at] of last.marks) console.log(`${name.padEnd(40)} ${at.toFixed(1)}`);
console.log(`${'first page shown'.padEnd(40)} ${last.first.toFixed(1)}`);
for (const [name, from, to] of last.files.filter(([n]) => !n.startsWith('en/') || n.endsWith('.png')))
    console.log(`${name.slice(-40).padEnd(40)} ${from.toFixed(1)} -> ${to.toFixed(1)}`);
const median = (key) => {
    const v = rows.map(key).sort((a, b) => a - b);
    return v[Math.floor(v.length / 2)].toFixed(1);
};
const at = (r, n) => r.marks.find((m) => m[0] === n)?.[1] ?? NaN;
console.log(
    `median of ${runs}: DOMContentLoaded ${median((r) => at(r, 'DOMContentLoaded'))} ms, de_complete ${median((r) => at(r, 'de_complete'))} ms, first page ${median((r) => r.first)} ms`,
);
