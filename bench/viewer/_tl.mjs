import { pathToFileURL } from 'node:url';
import { launchChromium } from '../../tests/viewer/browser/harness.mjs';
const [folder, a, b] = process.argv.slice(2);
let start = pathToFileURL(folder).href + '/index.html';
const browser = await launchChromium({ fileAccess: true });
const page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
await page.addInitScript(() => { addEventListener('pagewing-request', (e) => { if (String(e.detail).includes('de_complete')) performance.mark('de_complete'); }); });
await browser.startTracing(page, { categories: ['devtools.timeline', 'blink.user_timing', 'disabled-by-default-devtools.timeline', 'loading', 'v8'] });
await page.goto(start);
await page.waitForFunction(() => performance.getEntriesByName('de_complete').length > 0, null, { timeout: 60000 });
const ev = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
const done = ev.find((e) => e.name === 'de_complete');
const from = ev.find((e) => e.name === 'navigationStart')?.ts ?? done.ts;
const main = ev.filter((e) => e.pid === done.pid && e.tid === done.tid && e.ph === 'X');
const ms = (t) => ((t - from) / 1000).toFixed(1);
for (const t of main.filter((e) => e.name === 'RunTask' && e.dur > 300 && e.ts >= from && e.ts <= done.ts)) {
  const inside = main.filter((e) => e !== t && e.ts >= t.ts && e.ts + e.dur <= t.ts + t.dur && e.dur > 300 && e.name !== 'RunTask').slice(0, 6);
  console.log(ms(t.ts).padStart(7), (t.dur / 1000).toFixed(1).padStart(6), inside.map((e) => `${e.name}${e.args?.data?.url ? '(' + e.args.data.url.split('/').pop() + ')' : ''} ${(e.dur / 1000).toFixed(1)}`).join(', '));
}
for (const e of ev.filter((e) => e.cat?.includes('user_timing'))) console.log('mark', ms(e.ts), e.name);
console.log('done', ms(done.ts));
await browser.close();
