import { pathToFileURL } from 'node:url';
import { launchChromium } from '../../tests/viewer/browser/harness.mjs';
const [folder, runArg] = process.argv.slice(2);
let start = pathToFileURL(folder).href + '/index.html';
const browser = await launchChromium({ fileAccess: true });
const runs = Number(runArg ?? 3); const sums = new Map(); const marks=[];
for (let r = 0; r < runs; r++) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
  await page.addInitScript(() => { addEventListener('pagewing-request', (e) => { performance.mark('req ' + String(e.detail).slice(0,40)); if (String(e.detail).includes('de_complete')) performance.mark('de_complete'); }); });
  await browser.startTracing(page, { categories: ['devtools.timeline', 'blink.user_timing', 'disabled-by-default-devtools.timeline', 'v8', 'blink', 'loading', 'disabled-by-default-v8.compile', 'disabled-by-default-v8.runtime_stats'] });
  await page.goto(start);
  await page.waitForFunction(() => performance.getEntriesByName('de_complete').length > 0, null, { timeout: 60000 });
  const ev = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
  const done = ev.find((e) => e.name === 'de_complete');
  const from = ev.find((e) => e.name === 'navigationStart')?.ts ?? done.ts;
  const main = ev.filter((e) => e.pid === done.pid && e.tid === done.tid && e.ph === 'X' && e.ts >= from && e.ts <= done.ts);
  // exclusive time per event name (nesting by containment)
  main.sort((a,b)=>a.ts-b.ts || b.dur-a.dur);
  const stack=[];
  for (const e of main) {
    while (stack.length && stack.at(-1).ts + stack.at(-1).dur <= e.ts) stack.pop();
    if (stack.length) stack.at(-1).child = (stack.at(-1).child??0) + e.dur;
    stack.push(e);
  }
  for (const e of main) sums.set(e.name, (sums.get(e.name)??0) + (e.dur - (e.child??0)));
  if (r===runs-1) for (const e of ev.filter(e=>e.cat?.includes('user_timing') || e.name.startsWith('req'))) marks.push(`${((e.ts-from)/1000).toFixed(1)} ${e.name}`);
  console.log('total', ((done.ts-from)/1000).toFixed(1));
  await page.close();
}
await browser.close();
[...sums].sort((a,b)=>b[1]-a[1]).slice(0,30).forEach(([k,v])=>console.log((v/runs/1000).toFixed(1).padStart(7),k));
marks.forEach(m=>console.log(m));
