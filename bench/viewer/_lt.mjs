import { launchChromium } from '../../tests/viewer/browser/harness.mjs';
const browser = await launchChromium({ fileAccess: true });
for (let i = 0; i < 5; i++) { const page = await browser.newPage(); await page.goto('file:///tmp/lt/index.html'); console.log(await page.evaluate(() => window.__r)); await page.close(); }
await browser.close();
