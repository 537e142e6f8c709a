// The sample book with one element of every kind, click actions 1 to 10 and text effects, written as a
// publication writes it; its video, music and GIF are made by ffmpeg here.
import { mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { pagePng, greyJpeg } from './pictures.mjs';
import { writeBook, plainBook, showButtons } from './makebook.mjs';

export const PAGE_W = 400;
export const PAGE_H = 520;
const esc = (t) => String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
export const attrs = (o) =>
    Object.entries(o)
        .map(([k, v]) => ` ${k}="${esc(v)}"`)
        .join('');

const ACTION_DEFAULTS = { actionid: 0, gui: '', widthpop: 400, heightpop: 300, galxml: '' };
export function acting(name, fields, { action = {}, popup = '', hover = {}, enter = {}, leave = {}, inner = '' } = {}) {
    return (
        `<${name}${attrs({ alpha: 1, rotation: 0, caption: '', event: 0, ...fields })}>` +
        `<action${attrs({ ...ACTION_DEFAULTS, ...action })}><wincontents><![CDATA[${popup}]]></wincontents></action>` +
        `<effmenter${attrs({ Param1: '', Param2: '', ...hover })}/>` +
        `<effenter${attrs({ value: '', funname: '', delay: 0, loop: 0, rollback: false, loopdelay: 0, speed: 0, stagger: 0, ...enter })}/>` +
        `<effleave${attrs({ value: '', funname: '', delay: 0, loop: 0, rollback: false, loopdelay: 0, speed: 0, stagger: 0, ...leave })}/>` +
        `${inner}</${name}>`
    );
}
const img = (fields, src, extra) =>
    acting(
        'img',
        { mask: '', filetype: 0, id: '', ytparam: 'autoplay=0&loop=0', ...fields },
        { ...extra, inner: `<src lang="">${esc(src)}</src>` },
    );
const box = (left, top, width, height) => ({ left, top, width, height });
// a page's own picture carries its language, as imported pages do
export const page = (n, elements) =>
    `<page>${img({}, `files/pages/page${n}.png`).replace('<src lang="">', '<src lang="en">')}${elements.join('')}</page>`;

// Where each element is, by kind, for the tests: [page (0-based), index in the page, box].
export const PLACES = {
    picture: [1, 1, box(20, 20, 160, 120)],
    swf: [1, 2, box(220, 20, 160, 120)],
    gif: [1, 3, box(20, 200, 64, 64)],
    mask: [1, 4, box(220, 200, 160, 160)],
    shape: [2, 1, box(20, 20, 120, 120)],
    text: [2, 2, box(160, 20, 220, 60)],
    html: [2, 3, box(160, 100, 220, 80)],
    dytxt: [2, 4, box(20, 200, 180, 100)],
    butxt: [2, 5, box(220, 200, 160, 60)],
    // its style movie is not in the project: a publication draws it plain
    unstyled: [2, 6, box(20, 340, 120, 80)],
    video: [3, 1, box(20, 20, 320, 240)],
    music: [3, 2, box(20, 300, 300, 32)],
    gallery: [3, 3, box(20, 360, 200, 140)],
    youtube: [4, 1, box(20, 20, 320, 180)],
    vimeo: [4, 2, box(20, 240, 320, 180)],
};

// Actions 1 to 10 on page 6 (0-based 5): one labelled square each, in a grid.
export const ACTIONS = [
    { actionid: 1, page: 8 },
    { actionid: 2, url: 'https://example.org/docs', target: 'blank_' },
    { actionid: 3, email: 'reader@example.org' },
    { actionid: 4, wintitle: 'A pop-up', widthpop: 320, heightpop: 200 },
    { actionid: 5, fscommand: 'go_thumbnails()' },
    { actionid: 6, jsfunction: 'bookHostHello' },
    { actionid: 7, src: 'files/elements/clip.webm' },
    { actionid: 8, src: 'files/data/music.xml' },
    { actionid: 9, src: 'files/elements/movie.swf' },
    { actionid: 10, src: 'files/elements/gal/', galxml: 'files/elements/gal/gallery.xml' },
];
// A sound switch on page 7 (0-based 6), element 2.
export const MUTE_BOX = box(40, 200, 80, 80);
export const actionBox = (i) => box(20 + (i % 3) * 125, 20 + Math.floor(i / 3) * 110, 110, 90);
export const POPUP_HTML = '<b>Bold</b> words<script>window.pwned = 1</script><img src="x" onerror="window.pwned = 2">';

function ffmpeg(args) {
    execFileSync('ffmpeg', ['-hide_banner', '-loglevel', 'error', '-y', ...args]);
}

function media(folder) {
    const el = join(folder, 'files', 'elements');
    mkdirSync(join(el, 'gal'), { recursive: true });
    mkdirSync(join(folder, 'files', 'snd'), { recursive: true });
    ffmpeg([
        '-f',
        'lavfi',
        '-i',
        'testsrc=size=160x120:rate=10',
        '-t',
        '2',
        '-c:v',
        'libvpx',
        '-b:v',
        '200k',
        join(el, 'clip.webm'),
    ]);
    ffmpeg(['-f', 'lavfi', '-i', 'testsrc=size=64x64:rate=5', '-t', '1', join(el, 'anim.gif')]);
    ffmpeg([
        '-f',
        'lavfi',
        '-i',
        'sine=frequency=440:duration=1.5',
        '-c:a',
        'libmp3lame',
        '-b:a',
        '64k',
        join(el, 'tone.mp3'),
    ]);
    ffmpeg([
        '-f',
        'lavfi',
        '-i',
        'sine=frequency=660:duration=0.3',
        '-c:a',
        'libmp3lame',
        '-b:a',
        '64k',
        join(folder, 'files', 'snd', 'flip.mp3'),
    ]);
    ffmpeg([
        '-f',
        'lavfi',
        '-i',
        'sine=frequency=330:duration=3',
        '-c:a',
        'libmp3lame',
        '-b:a',
        '64k',
        join(folder, 'files', 'snd', 'bs0.mp3'),
    ]);
    writeFileSync(join(el, 'clip.png'), pagePng(7, 160, 120, [40, 40, 90]));
    writeFileSync(join(el, 'photo.png'), pagePng(1, 120, 90, [200, 120, 60]));
    writeFileSync(join(el, 'movie.swf'), Buffer.from('FWS'));
    writeFileSync(join(el, 'movie.jpg'), greyJpeg());
    writeFileSync(join(el, 'gal', 'one.png'), pagePng(1, 120, 90, [90, 160, 220]));
    writeFileSync(join(el, 'gal', 'two.png'), pagePng(2, 120, 90, [220, 160, 90]));
}

function pages() {
    const p = PLACES;
    const at = (kind) => p[kind][2];
    const motion = (funname, delay) => ({ value: funname, funname, delay, speed: 0.6, stagger: 0.1 });
    const effect = (funname, delay = 0) => ({ enter: motion(funname, delay), leave: motion(funname, 0) });
    const shapes = (i, fields) =>
        acting(
            'area',
            {
                ...actionBox(i),
                src: 'elements/shape/roundrect.swf',
                color: 0x3366cc,
                borderside: 2,
                bordercolor: 0x112244,
                ...fields,
            },
            { action: ACTIONS[i], popup: ACTIONS[i].actionid === 4 ? POPUP_HTML : '' },
        );
    return [
        page(1, []),
        page(2, [
            img(at('picture'), 'files/elements/photo.png', { hover: { id: 2, Param1: '1.1' } }),
            img({ ...at('swf'), filetype: 1 }, 'files/elements/movie.swf'),
            img({ ...at('gif'), filetype: 4 }, 'files/elements/anim.gif'),
            img({ ...at('mask'), mask: 'elements/image/Mask/star.swf' }, 'files/elements/photo.png'),
        ]),
        page(3, [
            acting('area', {
                ...at('shape'),
                src: 'elements/shape/star.swf',
                color: 0xdd3311,
                borderside: 3,
                bordercolor: 0x000000,
            }),
            acting(
                'txt',
                {
                    ...at('text'),
                    content: 'Plain text element',
                    size: 20,
                    font: 'Georgia',
                    color: 0x203040,
                    bold: true,
                    align: 'center',
                },
                effect('fadeIn'),
            ),
            acting(
                'txt',
                { ...at('html'), content: POPUP_HTML, usehtmltext: true, size: 16 },
                effect('slideFromLeft', 0.2),
            ),
            acting('dytxt', {
                ...at('dytxt'),
                content: 'Introduction',
                content2: 'Both texts show in this style.',
                src: 'elements/DyText/Introduction.swf',
            }),
            acting('butxt', {
                ...at('butxt'),
                content: 'A bubble',
                bubblecolor: 16776960,
                src: 'elements/Bubbles/bubble_left.swf',
                size: 16,
            }),
            acting('area', { ...at('unstyled'), src: 'elements/shape/hexagon.swf', color: 0x22aa44 }),
        ]),
        page(4, [
            `<vid${attrs({ ...at('video'), alpha: 1, rotation: 0, caption: '', autoplay: true, delay: 200, fade: 300, loop: true, onlywhenactive: true, preview: 'files/elements/clip.png', stoptopreview: false, src: 'files/elements/clip.webm' })}/>`,
            `<snds${attrs({ ...at('music'), alpha: 1, rotation: 0, caption: '', src: 'files/data/music.xml', onlywhenactive: true })}/>`,
            `<gal${attrs({ ...at('gallery'), alpha: 1, rotation: 0, caption: '', src: 'files/elements/gal/', xml: 'files/elements/gal/gallery.xml' })}/>`,
        ]),
        page(5, [
            img({ ...at('youtube'), filetype: 2, yt: true }, 'dQw4w9WgXcQ'),
            `<vim${attrs({ ...at('vimeo'), alpha: 1, rotation: 0, caption: '', src: '76979871' })}/>`,
        ]),
        page(
            6,
            ACTIONS.map((_, i) => shapes(i, {})),
        ),
        page(7, [
            acting(
                'txt',
                { ...box(40, 40, 300, 60), content: 'Zooming in', size: 24, alpha: 0.8, rotation: 10 },
                effect('zoomIn'),
            ),
            acting(
                'area',
                { ...MUTE_BOX, src: 'elements/shape/ellipse.swf', color: 0x333333 },
                { action: { actionid: 5, fscommand: 'go_mute()' } },
            ),
        ]),
        page(8, []),
    ];
}

// extra: book attributes (password, pwstart, ...)
export function writeElementBook(folder, extra = {}) {
    writeBook(folder, plainBook(8)); // the data files; book.xml is written again below
    showButtons(folder, ['btn_mute']);
    mkdirSync(join(folder, 'files', 'pages'), { recursive: true });
    mkdirSync(join(folder, 'files', 'data'), { recursive: true });
    for (let n = 1; n <= 8; n++)
        writeFileSync(join(folder, 'files', 'pages', `page${n}.png`), pagePng(n, 100, 130, [245, 240, 225]));
    media(folder);
    writeFileSync(
        join(folder, 'files', 'data', 'music.xml'),
        '<playlist version="4.0" skin="" miniskin="" startmini="false" onlywhenactive="true" playmode="1" loopmode="1"><music name="Tone" src="files/elements/tone.mp3"/></playlist>\n',
    );
    writeFileSync(
        join(folder, 'files', 'data', 'sounds.xml'),
        '<playlist version="4.0" skin="" miniskin="" startmini="false" onlywhenactive="false" playmode="1" loopmode="1"><music name="Background" src="files/snd/bs0.mp3"/></playlist>\n',
    );
    writeFileSync(
        join(folder, 'files', 'elements', 'gal', 'gallery.xml'),
        '<gallery version="4.0"><photo filename="files/elements/gal/one.png" title="First photo" description="The first one"/><photo filename="files/elements/gal/two.png" title="Second photo" description="The second one"/></gallery>\n',
    );
    writeFileSync(
        join(folder, 'book.xml'),
        '<?xml version="1.0" encoding="UTF-8"?>\n' +
            `<book${attrs({ version: '4.0', title: 'Elements', plugins: '', pagewidth: PAGE_W, pageheight: PAGE_H, password: '', pwstart: 0, zoommaxscale: 2, zoomminscale: 0.1, zoomsnap: '0.5, 1, 2', toc: 'files/data/toc.xml', layout: 'files/data/layout.xml', buttoncfg: 'files/data/buttoncfg.xml', about: 'files/data/about.xml', bookcase: 'files/data/bookcase.xml', ...extra })}>` +
            '<background><box name="" anchors="0,0,ph,pw"/></background><bookmarks/>' +
            `<chapter bgsound="files/data/sounds.xml">${pages().join('')}</chapter></book>\n`,
    );
}

// Run as a program: node elementbook.mjs <folder> writes the sample book there (the publishing fixture's).
if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    rmSync(process.argv[2], { recursive: true, force: true });
    writeElementBook(process.argv[2]);
}
