// The viewer's interface skin, packed as the program folder's Brindo.dll and unpacked by publishing into a
// book's files/gui/: an icon per toolbar button (a view of icons/toolbar.svg) and skin.css, which puts them on
// the buttons. A book without them keeps the built-in symbols.
//
//   node src/viewer/gui/skin.mjs <folder>
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

// Button name -> the drawing on a 24 x 24 grid (stroked paths; "F:" marks a filled one).
export const ICONS = {
    btn_first: ['M6 5V19', 'F:M18 5L8 12L18 19Z'],
    btn_previous: ['F:M16 5L6 12L16 19Z'],
    btn_next: ['F:M8 5L18 12L8 19Z'],
    btn_last: ['M18 5V19', 'F:M6 5L16 12L6 19Z'],
    btn_zoomout: ['M10.5 4A6.5 6.5 0 1 1 10.5 17A6.5 6.5 0 1 1 10.5 4Z', 'M15.5 15.5L20 20', 'M7.5 10.5H13.5'],
    btn_zoomin: [
        'M10.5 4A6.5 6.5 0 1 1 10.5 17A6.5 6.5 0 1 1 10.5 4Z',
        'M15.5 15.5L20 20',
        'M7.5 10.5H13.5M10.5 7.5V13.5',
    ],
    btn_thumbnails: ['M4 4H10V10H4ZM14 4H20V10H14ZM4 14H10V20H4ZM14 14H20V20H14Z'],
    btn_toc: ['M4 6H20M4 12H20M4 18H20'],
    btn_bookmarks: ['M7 3H17V21L12 16L7 21Z'],
    btn_search: ['M10 4A6 6 0 1 1 10 16A6 6 0 1 1 10 4Z', 'M14.5 14.5L20 20'],
    btn_play: ['F:M8 5L19 12L8 19Z'],
    btn_pause: ['F:M7 5H10V19H7ZM14 5H17V19H14Z'],
    btn_mute: ['F:M4 9H8L13 5V19L8 15H4Z', 'M16 9Q18 12 16 15M18.5 7Q22 12 18.5 17'],
    btn_muted: ['F:M4 9H8L13 5V19L8 15H4Z', 'M16 9L21 15M21 9L16 15'],
    btn_fullscreen: ['M4 9V4H9M15 4H20V9M20 15V20H15M9 20H4V15'],
    btn_about: ['M12 3A9 9 0 1 1 12 21A9 9 0 1 1 12 3Z', 'M12 11V17', 'F:M11 7H13V9H11Z'],
    btn_textselect: ['M6 5H18M12 5V19M9 19H15'],
    btn_draw: ['M4 20L5 15L16 4L20 8L9 19Z', 'M14 6L18 10'],
    btn_print: ['M7 9V3H17V9', 'M5 9H19V17H5Z', 'M7 14H17V21H7Z'],
    btn_download: ['M12 4V15', 'M7 10L12 15L17 10', 'M5 20H19'],
    btn_share: [
        'M18 5A2.5 2.5 0 1 1 18 10A2.5 2.5 0 1 1 18 5Z',
        'M6 9.5A2.5 2.5 0 1 1 6 14.5A2.5 2.5 0 1 1 6 9.5Z',
        'M18 14A2.5 2.5 0 1 1 18 19A2.5 2.5 0 1 1 18 14Z',
        'M8.2 10.8L15.8 8.2M8.2 13.2L15.8 15.8',
    ],
    btn_bookcase: ['M4 3H20V21H4Z', 'M4 9H20M4 15H20', 'M8 5V9M11 5V9M8 11V15M14 17V21'],
    btn_lang: ['M5 21V4', 'F:M5 4H18L15 8L18 12H5Z'],
    btn_exit: ['M12 3V12', 'M7 6.5A7.5 7.5 0 1 0 17 6.5'],
    more: ['F:M5 11H7V13H5ZM11 11H13V13H11ZM17 11H19V13H17Z'],
};

function iconPaths(paths) {
    return paths.map((d) =>
        d.startsWith('F:')
            ? `<path d="${d.slice(2)}" fill="#fff"/>`
            : `<path d="${d}" fill="none" stroke="#fff" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>`,
    );
}

// Each icon's place in the sheet of icons, with room between them for the strokes.
const ICON_STEP = 32;

// Every icon in one picture, each shown through a view named after it (icons/toolbar.svg#btn_next): one file
// for the browser to read and one picture to make, where a file per icon cost a page's first moments two
// milliseconds an icon.
export function toolbarSvg() {
    const names = Object.keys(ICONS);
    const views = names.map((name, i) => `<view id="${name}" viewBox="${i * ICON_STEP} 0 24 24"/>`);
    const icons = names.map(
        (name, i) => `<g transform="translate(${i * ICON_STEP} 0)">${iconPaths(ICONS[name]).join('')}</g>`,
    );
    const width = names.length * ICON_STEP;
    return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} 24" width="${width}" height="24">\n${views.join('\n')}\n${icons.join('\n')}\n</svg>\n`;
}

// The icon that stands for a button's state: the slide show playing, the sound off.
const STATES = [
    ["[data-button='btn_play'].active", 'btn_pause'],
    ["[data-button='btn_mute'][aria-pressed='true']", 'btn_muted'],
];

const iconUrl = (name) => `url('icons/toolbar.svg#${name}')`;

export function skinCss() {
    const rules = Object.keys(ICONS)
        .filter((name) => name.startsWith('btn_') && name !== 'btn_pause' && name !== 'btn_muted')
        .map((name) => `#toolbar button[data-button='${name}'] { background-image: ${iconUrl(name)}; }`);
    return [
        '/* The toolbar icons of files/gui/ in place of the built-in symbols (the labels stay for screen readers). */',
        '#toolbar button[data-button], #toolbar button.more {',
        '    background-position: center;',
        '    background-size: 22px 22px;',
        '    background-repeat: no-repeat;',
        '}',
        '/* in the overflow menu the icon stands before its label */',
        '#toolbar .toolbar-menu button[data-button] {',
        '    background-position: 6px center;',
        '    padding-inline-start: 24px;',
        '}',
        `#toolbar button.more { background-image: ${iconUrl('more')}; }`,
        ...rules,
        ...STATES.map(([selector, name]) => `#toolbar button${selector} { background-image: ${iconUrl(name)}; }`),
        '/* a book read from right to left turns the arrows round */',
        "#toolbar.reversed [data-button='btn_first'], #toolbar.reversed [data-button='btn_previous'],",
        "#toolbar.reversed [data-button='btn_next'], #toolbar.reversed [data-button='btn_last'] { transform: scaleX(-1); }",
        '',
    ].join('\n');
}

export function writeSkin(folder) {
    mkdirSync(join(folder, 'icons'), { recursive: true });
    writeFileSync(join(folder, 'icons', 'toolbar.svg'), toolbarSvg());
    writeFileSync(join(folder, 'skin.css'), skinCss());
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) writeSkin(process.argv[2]);
