import { pathToFileURL } from 'node:url';
import { launchChromium } from '../../tests/viewer/browser/harness.mjs';
const [folder] = process.argv.slice(2);
const browser = await launchChromium({ fileAccess: true });
const page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
await page.addInitScript(() => { addEventListener('pagewing-request', (e) => { if (String(e.detail).includes('de_complete')) performance.mark('de_complete'); }); });
await browser.startTracing(page, { categories: ['devtools.timeline', 'blink.user_timing', 'disabled-by-default-devtools.timeline', 'loading', 'blink', 'v8', 'blink.resource', 'disabled-by-default-network', 'netlog', 'mojom', 'toplevel'] });
await page.goto(pathToFileURL(folder).href + '/index.html');
await page.waitForFunction(() => performance.getEntriesByName('de_complete').length > 0, null, { timeout: 60000 });
const ev = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
const done = ev.find((e) => e.name === 'de_complete');
const from = ev.find((e) => e.name === 'navigationStart')?.ts ?? done.ts;
const main = ev.filter((e) => e.pid === done.pid && e.tid === done.tid && e.ph === 'X');
for (const r of main.filter((e) => e.name === 'ResourceFetcher::requestResource' && e.ts < done.ts)) {
  const inside = main.filter((e) => e !== r && e.ts >= r.ts && e.ts + e.dur <= r.ts + r.dur).map(e => `${e.name} ${(e.dur/1000).toFixed(2)}`).slice(0,8);
  console.log(((r.ts - from)/1000).toFixed(1), (r.dur/1000).toFixed(2), JSON.stringify(r.args).slice(0,120), inside.join(' | '));
}
await browser.close();
