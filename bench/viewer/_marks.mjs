import { pathToFileURL } from 'node:url';
import { launchChromium } from '../../tests/viewer/browser/harness.mjs';
const [folder, runArg] = process.argv.slice(2);
let start = pathToFileURL(folder).href + '/index.html';
const browser = await launchChromium({ fileAccess: true });
const rows = new Map();
for (let r = 0; r < Number(runArg ?? 7); r++) {
  const page = await browser.newPage({ viewport: { width: 1100, height: 700 } });
  await page.addInitScript(() => { addEventListener('pagewing-request', (e) => { if (String(e.detail).includes('de_complete')) performance.mark('de_complete'); }); });
  await page.goto(start);
  await page.waitForFunction(() => performance.getEntriesByName('de_complete').length > 0, null, { timeout: 60000 });
  const marks = await page.evaluate(() => [...performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]), ...performance.getEntriesByType('resource').filter(r=>/page0001|skin.css|book.xml.js|pagewing.js|select.xml/.test(r.name)).map(r=>[r.name.split('/').pop()+' start/end', r.startTime, r.responseEnd])]);
  for (const [n, t, e] of marks) { if (!rows.has(n)) rows.set(n, []); rows.get(n).push(e ? `${t.toFixed(0)}-${e.toFixed(0)}` : t.toFixed(0)); }
  await page.close();
}
await browser.close();
for (const [n, v] of rows) console.log(n.padEnd(30), v.join(' '));
