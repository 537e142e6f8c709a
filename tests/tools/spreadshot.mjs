// Headless Chromium's picture of a published book folder at a moment of its slide show: the start page opened
// from disk at the given size, the page's clock held from the start and run on, once the book shows, by the
// given time; the picture is taken when the book has come to rest. The video test holds its frames against it.
//   node spreadshot.mjs <book folder> <width>x<height> <milliseconds after the book shows> <picture.png>
// Prints the viewer's state at the moment of the picture as one line of JSON; exits 1 on any failure.
import { pathToFileURL } from 'node:url';
import { join } from 'node:path';
import { launchChromium } from '../viewer/browser/harness.mjs';

const [folder, size, after, picture] = process.argv.slice(2);
const [width, height] = (size ?? '').split('x').map(Number);
if (!folder || !(width > 0) || !(height > 0) || !(Number(after) >= 0) || !picture) {
    console.error('usage: spreadshot.mjs <book folder> <width>x<height> <milliseconds> <picture.png>');
    process.exit(2);
}

const browser = await launchChromium({ fileAccess: true });
try {
    const page = await browser.newPage({ viewport: { width, height } });
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    // The installed clock runs with real time until it is paused: paused well ahead, so that a busy machine
    // never lets it pass that moment first (no page is open yet, so nothing runs on the jump).
    await page.clock.install({ time: 0 });
    await page.clock.pauseAt(10000);
    await page.goto(pathToFileURL(join(folder, 'index.html')).href);
    // The book shows once its files are read, which takes real time, not the page's: the clock stands meanwhile,
    // as the recorder's does.
    const shown = () => page.evaluate(() => window.pagewingViewer?.state().firstShownMs != null);
    const waited = Date.now();
    while (!(await shown())) {
        if (Date.now() - waited > 60000) throw new Error('the book does not show within a minute');
        await page.clock.runFor(Date.now() - waited < 3000 ? 0 : 5);
        await new Promise((resolve) => setTimeout(resolve, 20));
    }
    await page.clock.runFor(Number(after));
    // Transitions and animations run on the browser's own time: the book is pictured once they are over.
    await page.waitForFunction(
        () => {
            const s = window.pagewingViewer.state();
            return s.flipState === 'read' && document.getAnimations().every((a) => a.playState !== 'running');
        },
        null,
        { timeout: 30000 },
    );
    await page.screenshot({ path: picture, animations: 'disabled' });
    const s = await page.evaluate(() => window.pagewingViewer.state());
    console.log(JSON.stringify({ onView: s.onView, slideshow: s.slideshow, mini: s.mini, errors }));
} catch (error) {
    console.error(error.message);
    process.exitCode = 1;
} finally {
    await browser.close();
}
