// A publication's mobile/ folder for the mobile viewer's browser tests: the program folder's Tuvell.dll
// unpacked, with data files and page pictures of its own.
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pagePng } from '../pictures.mjs';
import { viewerFolder } from './harness.mjs';

const archive = process.env.PAGEWING_MOBILE_ARCHIVE ?? join(viewerFolder, '../Tuvell.dll');
const cmake = process.env.PAGEWING_CMAKE ?? 'cmake';
export const PAGES = 5;
const COLOURS = [
    [250, 220, 160],
    [180, 220, 250],
    [200, 250, 190],
    [250, 190, 210],
];

// [page from 1, box in page pixels] of the records
const RECORDS = {
    button: { page: 1, x: 60, y: 80, w: 240, h: 120 },
    text: { page: 1, x: 60, y: 400, w: 300, h: 60 },
    video: { page: 2, x: 100, y: 100, w: 400, h: 240 },
};

const esc = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');

export function archiveEntries() {
    return execFileSync(cmake, ['-E', 'tar', 'tf', archive], { encoding: 'utf8' }).split('\n').filter(Boolean);
}

// A publication's mobile/ folder: the archive unpacked, then the data files and pictures publishing writes
// over it (with their script twins, named by their path in the publication). Page 3 has no medium picture.
// `looks` turns on every menu look flag (the bar's background picture included) and the highlight button.
// `localVideos` puts two videos of the book on page 2 instead of the online one, as publishing writes them
// (autoPlay always set, the editor's Autoplay as stopWhenFlip): Autoplay off above, on below.
export function writeMobileBook(
    publication,
    { password = '', pages = PAGES, looks = false, localVideos = false } = {},
) {
    const mobile = join(publication, 'mobile');
    mkdirSync(mobile, { recursive: true });
    execFileSync(cmake, ['-E', 'tar', 'xf', archive], { cwd: mobile });
    const write = (path, text) => {
        writeFileSync(join(mobile, path), text);
        if (path.endsWith('.xml'))
            writeFileSync(
                join(mobile, `${path}.js`),
                `pagewingFile(${JSON.stringify(`mobile/${path}`)}, ${JSON.stringify(text)});\n`,
            );
    };
    write(
        'data/bookinfo.xml',
        `<?xml version="1.0" encoding="UTF-8"?>\n<bookinfo version="1" pageWidth="600" pageHeight="800" ` +
            `title="Phone book" rightToLeft="false" bgColor="4539717" password="${esc(password)}">` +
            `<leftmenu visible="true"${looks ? ' showTabBackground="true" hideAfterZoom="true"' : ''}>` +
            '<toc visible="false"/><thumbs visible="true"/></leftmenu>' +
            '<bottommenu background="content/images/menuBackground.png" visible="true" position="bottom"' +
            `${looks ? ' iconSameSize="true" hideAfterZoom="true" autoHideOnFullScreen="true" showBackground="true"' : ''}>` +
            `<highlight visible="${looks}"/>` +
            '<help visible="false"/><info visible="false"/><search visible="false"/><bookmark visible="false"/>' +
            '<notes visible="false"/><fullscreen visible="false"/></bottommenu></bookinfo>',
    );
    // records placed in the book's 600 x 800 page pixels
    const box = (r) =>
        `page="${r.page}" pagewidth="600" pageheight="800" x="${r.x}" y="${r.y}" width="${r.w}" height="${r.h}"`;
    mkdirSync(join(mobile, 'content', 'images'), { recursive: true });
    writeFileSync(join(mobile, 'content', 'images', 'Image_0_1.png'), pagePng(7, 120, 60, [40, 90, 200]));
    write(
        'data/buttons.xml',
        `<buttons ${box(RECORDS.button)} rollover="none" popupHeight="0" image="" rolloverText="" destination="">` +
            `<button ${box(RECORDS.button)} rollover="none" popupHeight="0" image="content/images/Image_0_1.png" ` +
            'rolloverText="" destination="4"/></buttons>',
    );
    write(
        'data/texts.xml',
        `<texts ${box(RECORDS.text)} content="" target="" color="0" fontColor="0" fontSize="0" fontName="" destination="">` +
            `<text ${box(RECORDS.text)} content="Hello phone" target="" color="0" fontColor="16711680" fontSize="20" ` +
            'fontName="Verdana" destination=""/></texts>',
    );
    if (localVideos) {
        mkdirSync(join(mobile, 'content', 'videos'), { recursive: true });
        const clip = join(mobile, 'content', 'videos', 'clip.webm');
        execFileSync(
            'ffmpeg',
            ['-hide_banner', '-loglevel', 'error', '-y', '-f', 'lavfi', '-i'].concat([
                'testsrc=size=160x120:rate=10',
                '-t',
                '6',
                '-c:v',
                'libvpx',
                '-b:v',
                '200k',
                clip,
            ]),
        );
        const local = (y, autoplay) =>
            `<video ${box({ page: 2, x: 50, y, w: 500, h: 300 })} url="content/videos/clip.webm" autoPlay="true" ` +
            `autoRepeat="false" showControl="true" stopWhenFlip="${autoplay}"/>`;
        write('data/videos.xml', `<videos>${local(60, false)}${local(420, true)}</videos>`);
    } else
        write(
            'data/videos.xml',
            `<videos ${box(RECORDS.video)} autoPlay="false" autoRepeat="false" showControl="false" stopWhenFlip="false">` +
                `<video ${box(RECORDS.video)} youtubeId="dQw4w9WgXcQ" autoPlay="false" autoRepeat="false" showControl="true" ` +
                'stopWhenFlip="true"/></videos>',
        );
    write('data/sounds.xml', readFileSync(join(mobile, 'data', 'sounds.xml'), 'utf8'));
    write('data/search.xml', '<eBook version="1"/>');
    write('data/bookmarks.xml', '<bookmarks version="1"/>');
    const records = [];
    for (let n = 1; n <= pages; n++) {
        const name = `page${n}.png`;
        for (const [folder, width] of [
            ['pages', 600],
            ['medium', 300],
            ['thumbs', 75],
        ]) {
            if (folder === 'medium' && n === 3) continue;
            mkdirSync(join(mobile, 'content', folder), { recursive: true });
            const png = pagePng(n, pages > PAGES ? 30 : width, pages > PAGES ? 40 : (width * 4) / 3, COLOURS[n % 4]);
            writeFileSync(join(mobile, 'content', folder, name), png);
        }
        records.push(
            `<page id="${n}" shadow="true" source="content/pages/${name}" medium="content/medium/${name}" ` +
                `thumb="content/thumbs/${name}"/>`,
        );
    }
    write('data/pages.xml', `<pages version="1" preload="false" ab="">${records.join('')}</pages>`);
    return mobile;
}
