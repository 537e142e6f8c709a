import { pathToFileURL } from 'node:url';
import { launchChromium } from '../../tests/viewer/browser/harness.mjs';
const [folder, runArg] = process.argv.slice(2);
let start = pathToFileURL(folder).href + '/index.html';
const browser = await launchChromium({ fileAccess: true });
const self = new Map(); const total = new Map();
const runs = Number(runArg ?? 5);
for (let r = 0; r < runs; r++) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
  await page.addInitScript(() => { addEventListener('pagewing-request', (e) => { if (String(e.detail).includes('de_complete')) window.__done = performance.now(); }); });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Profiler.enable'); await cdp.send('Profiler.setSamplingInterval', { interval: 50 });
  await cdp.send('Profiler.start');
  await page.goto(start);
  await page.waitForFunction(() => window.__done, null, { timeout: 60000 });
  const { profile } = await cdp.send('Profiler.stop');
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const dt = profile.timeDeltas; const counts = new Map();
  profile.samples.forEach((id, i) => counts.set(id, (counts.get(id) ?? 0) + (dt[i] ?? 0)));
  const parent = new Map(); for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
  for (const [id, us] of counts) {
    const n = byId.get(id); const key = `${n.callFrame.functionName || '(anon)'} ${n.callFrame.url.split('/').pop()}:${n.callFrame.lineNumber}`;
    self.set(key, (self.get(key) ?? 0) + us);
    const seen = new Set(); let p = id;
    while (p !== undefined) { const m = byId.get(p); const k = `${m.callFrame.functionName || '(anon)'} ${m.callFrame.url.split('/').pop()}:${m.callFrame.lineNumber}`; if (!seen.has(k)) { seen.add(k); total.set(k, (total.get(k) ?? 0) + us); } p = parent.get(p); }
  }
  console.log('done at', await page.evaluate(() => window.__done));
  await page.close();
}
await browser.close();
const show = (m, t) => { console.log(t); [...m].sort((a, b) => b[1] - a[1]).slice(0, 40).forEach(([k, v]) => console.log((v / runs / 1000).toFixed(1).padStart(7), k)); };
show(self, 'SELF ms'); show(total, 'TOTAL ms');
