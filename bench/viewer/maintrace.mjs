// The viewer's main thread on a publication opened from disk, until it says de_complete: each task of over
// 2 ms (from the start of navigation, with the script, style, layout and event work inside it), and how much
// of the wait was work and how much was waiting for files. Each load is a cold one in a page of its own.
// Usage: node bench/viewer/maintrace.mjs <published folder> [runs]
import { pathToFileURL } from 'node:url';
import { launchChromium } from '../../tests/viewer/browser/harness.mjs';

const [folder, runArg] = process.argv.slice(2);
if (!folder) {
    console.error('usage: node bench/viewer/maintrace.mjs <published folder> [runs]');
    process.exit(2);
}
let start = pathToFileURL(folder).href;
if (!start.endsWith('/')) start += '/';
start += 'index.html';
const runs = Number(runArg ?? 3);
const parts = new Set(['EvaluateScript', 'ParseHTML', 'UpdateLayoutTree', 'Layout', 'EventDispatch', 'Paint']);
const ms = (us) => (us / 1000).toFixed(1);

// The trace's tasks on the thread that marked de_complete, from navigation to that mark.
function mainTasks(events) {
    const done = events.find((e) => e.name === 'de_complete');
    const from = events.find((e) => e.name === 'navigationStart')?.ts ?? done.ts;
    const onMain = events.filter((e) => e.pid === done.pid && e.tid === done.tid && e.ph === 'X');
    const tasks = onMain.filter((e) => e.name === 'RunTask' && e.ts >= from && e.ts <= done.ts);
    return {
        total: done.ts - from,
        busy: tasks.reduce((sum, t) => sum + t.dur, 0),
        rows: tasks
            .filter((t) => t.dur > 2000)
            .map((t) => {
                const inside = onMain.filter(
                    (e) => parts.has(e.name) && e.ts >= t.ts && e.ts + e.dur <= t.ts + t.dur && e.dur > 1000,
                );
                const what = inside.map((e) => `${e.name} ${ms(e.dur)}`).join(', ');
                return `${ms(t.ts - from).padStart(7)} ms  ${ms(t.dur).padStart(6)} ms  ${what}`;
            }),
    };
}

const browser = await launchChromium({ fileAccess: true });
const results = [];
try {
    for (let run = 0; run < runs; run++) {
        const page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
        await page.addInitScript(() => {
            addEventListener('pagewing-request', (e) => {
                if (String(e.detail).includes('de_complete')) performance.mark('de_complete');
            });
        });
        await browser.startTracing(page, {
            categories: ['devtools.timeline', 'blink.user_timing', 'disabled-by-default-devtools.timeline'],
        });
        await page.goto(start);
        await page.waitForFunction(() => performance.getEntriesByName('de_complete').length > 0, null, {
            timeout: 60000,
        });
        results.push(mainTasks(JSON.parse((await browser.stopTracing()).toString()).traceEvents));
        await page.close();
    }
} finally {
    await browser.close();
}
results.sort((a, b) => a.total - b.total);
const middle = results[Math.floor(results.length / 2)];
middle.rows.forEach((row) => console.log(row));
for (const r of results)
    console.log(`de_complete ${ms(r.total)} ms: main thread busy ${ms(r.busy)} ms, waiting ${ms(r.total - r.busy)} ms`);
