// The mobile viewer's start on a generated 500-page mobile folder (the program folder's Tuvell.dll unpacked,
// a button picture on every page) at phone size in headless Chromium, beside its anchor: a bare page of the
// same folder showing the first page's picture alone. Prints the time to the first page shown and the
// pictures asked for before it.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pagePng } from '../../tests/viewer/pictures.mjs';
import { viewerFolder } from '../../tests/viewer/browser/harness.mjs';

export function writeMobileFolder(folder, pageCount) {
    mkdirSync(folder, { recursive: true });
    execFileSync(process.env.PAGEWING_CMAKE ?? 'cmake', ['-E', 'tar', 'xf', resolve(viewerFolder, '../Tuvell.dll')], {
        cwd: folder,
    });
    for (const sub of ['pages', 'medium', 'thumbs', 'images'])
        mkdirSync(join(folder, 'content', sub), { recursive: true });
    const pages = [];
    const buttons = [];
    for (let n = 1; n <= pageCount; n++) {
        for (const [sub, width] of [
            ['pages', 120],
            ['medium', 60],
            ['thumbs', 15],
        ])
            writeFileSync(
                join(folder, 'content', sub, `page${n}.png`),
                pagePng(n, width, (width * 4) / 3, [230, 220, 200]),
            );
        writeFileSync(join(folder, 'content', 'images', `Image_${n - 1}_1.png`), pagePng(n, 40, 20, [60, 90, 200]));
        pages.push(
            `<page id="${n}" shadow="true" source="content/pages/page${n}.png" medium="content/medium/page${n}.png" thumb="content/thumbs/page${n}.png"/>`,
        );
        buttons.push(
            `<button page="${n}" pagewidth="600" pageheight="800" x="60" y="80" width="240" height="120" rollover="none" popupHeight="0" image="content/images/Image_${n - 1}_1.png" rolloverText="" destination=""/>`,
        );
    }
    const data = join(folder, 'data');
    writeFileSync(
        join(data, 'bookinfo.xml'),
        '<bookinfo pageWidth="600" pageHeight="800" title="Bench"><bottommenu visible="true"/></bookinfo>',
    );
    writeFileSync(join(data, 'pages.xml'), `<pages preload="false" ab="">${pages.join('')}</pages>`);
    writeFileSync(join(data, 'buttons.xml'), `<buttons>${buttons.join('')}</buttons>`);
    for (const name of ['videos', 'texts']) writeFileSync(join(data, `${name}.xml`), `<${name}/>`);
    writeFileSync(join(folder, 'anchor.html'), '<!doctype html><img id="first" src="content/medium/page1.png">');
}

const PICTURE = /\/content\/(pages|medium|thumbs|images\/Image_)/;

// [ms to the first page's picture decoded, pictures asked for by then] of one start of `address`.
export async function timeStart(env, address, selector) {
    const page = await env.browser.newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    env.server.requests.length = 0;
    const started = Date.now();
    await page.goto(address);
    await page.waitForFunction(
        (s) => document.querySelector(s)?.complete && document.querySelector(s).naturalWidth > 0,
        selector,
        {
            timeout: 30000,
            polling: 'raf',
        },
    );
    const ms = Date.now() - started;
    const asked = env.server.requests.filter((p) => PICTURE.test(p)).length;
    await page.close();
    return [ms, asked];
}
