// Writes a small test book folder: book.xml, its data files, search texts and page pictures.
// Run as a program: node makebook.mjs <folder> [pages] makes a plain book of that many pages.
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { pagePng, greyJpeg } from './pictures.mjs';

const PAGE_W = 400;
const PAGE_H = 520;

const esc = (t) => String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');
const colour = (i) =>
    [
        [250, 220, 160],
        [180, 220, 250],
        [200, 250, 190],
        [250, 190, 210],
    ][i % 4];

function img(src, filetype) {
    return (
        `<img alpha="1" rotation="0" caption="" event="0" mask="" filetype="${filetype}" id="" ytparam="autoplay=0&amp;loop=0">` +
        '<action/><effmenter/><effenter/><effleave/>' +
        `<src lang="">${esc(src)}</src></img>`
    );
}

// pages: [{ kind: 'png'|'swf'|'missing'|'spread', stiff?, text?, wide? }]. published: page pictures where a
// publication puts them (files/pages/en/high/page0001.png) with their small pictures in files/pages/en/low/.
export function writeBook(
    folder,
    { pages, rtl = false, title = 'Fixture book', bookmarks = [], toc = [], published = false },
) {
    const dir = (...parts) => {
        const p = join(folder, ...parts);
        mkdirSync(p, { recursive: true });
        return p;
    };
    const pagesDir = dir('files', 'pages');
    const data = dir('files', 'data');
    const elements = pages.map((page, i) => {
        const name = `page${i + 1}`;
        const stiff = page.stiff ? ' stiff="true"' : '';
        if (page.kind === 'spread') {
            writeFileSync(join(pagesDir, `${name}.png`), pagePng(i + 1, 200, 130, colour(i)));
            return `<spreadpage${stiff} landscape="true" width="${PAGE_W * 2}" height="${PAGE_H}">${img(`files/pages/${name}.png`, 0)}</spreadpage>`;
        }
        if (page.kind === 'swf') {
            writeFileSync(join(pagesDir, `${name}.swf`), Buffer.from('FWS'));
            writeFileSync(join(pagesDir, `${name}.jpg`), greyJpeg());
            return `<page${stiff}>${img(`files/pages/${name}.swf`, 1)}</page>`;
        }
        if (published && page.kind === 'png') {
            const file = `page${String(i + 1).padStart(4, '0')}`;
            writeFileSync(
                join(dir('files', 'pages', 'en', 'high'), `${file}.png`),
                pagePng(i + 1, 100, 130, colour(i)),
            );
            writeFileSync(join(dir('files', 'pages', 'en', 'low'), `${file}.jpg`), greyJpeg());
            return `<page${stiff}>${img(`files/pages/en/high/${file}.png`, 0)}</page>`;
        }
        // wide: a page turned on its side, its picture landscape in the portrait page
        if (page.kind === 'png')
            writeFileSync(
                join(pagesDir, `${name}.png`),
                page.wide ? pagePng(i + 1, 130, 100, colour(i)) : pagePng(i + 1, 100, 130, colour(i)),
            );
        // an element picture of its own on the page, placed in page pixels
        const element = page.element
            ? img(`files/pages/${name}-element.png`, 0).replace(
                  '<img ',
                  '<img left="40" top="40" width="120" height="90" ',
              )
            : '';
        if (page.element) writeFileSync(join(pagesDir, `${name}-element.png`), pagePng(i + 1, 60, 45, colour(i + 1)));
        return `<page${stiff}>${img(`files/pages/${name}.png`, 0)}${element}</page>`;
    });
    const marks = bookmarks.map(
        (b) => `<bookmark title="${esc(b.title)}" page="${b.page}" color="${b.color}" content="${esc(b.title)}"/>`,
    );
    writeFileSync(
        join(folder, 'book.xml'),
        '<?xml version="1.0" encoding="UTF-8"?>\n' +
            `<book version="4.0" title="${esc(title)}" plugins="" pagewidth="${PAGE_W}" pageheight="${PAGE_H}" stiffskew="1"` +
            ` guipath="files/gui/" asulextension="xml" langpath="files/langs/" flagpath="files/flags/"${rtl ? ' ltr="false"' : ''}` +
            ' pluginpath="files/plugins/" sndpath="files/snd/" password="" pwstart="0" zoommaxscale="2" zoomminscale="0.1"' +
            ' zoomsnap="0.5, 1, 1.5, 2" zoomstep="" slidestart="false" slidedelay="3" sliderepeat="false" toc="files/data/toc.xml"' +
            ' bookcase="files/data/bookcase.xml" download="" minimode="true" miniwidth="400" miniheight="300"' +
            ' layout="files/data/layout.xml" buttoncfg="files/data/buttoncfg.xml" about="files/data/about.xml" abc=""' +
            // as the program writes a book whose page shading is off
            ' bggradient="false">' +
            '<background><box name="" anchors="0,0,ph,pw"/></background>' +
            `<bookmarks>${marks.join('')}</bookmarks><chapter>${elements.join('')}</chapter></book>\n`,
    );
    writeFileSync(
        join(data, 'layout.xml'),
        '<layout version="4.0" name="float" category="">' +
            '<megazine><title color="16777215" font="Verdana" size="12" bold="true" underline="false" italic="false" url=""/>' +
            '<megazinebg background="gradient(linear-vertical,3355443,1118481)"/></megazine>' +
            '<navigation><title color="16777215" font="Verdana" size="14" bold="true" underline="false" italic="false" url=""/></navigation>' +
            '<brand alpha="1" background="image()" anchors="pw-20-w, ph-20-h, pw-20, ph-20" url="" target="" width="100" height="100"/>' +
            '</layout>\n',
    );
    const buttons = [
        'btn_first',
        'btn_previous',
        'btn_next',
        'btn_last',
        'goto_page',
        'btn_zoomin',
        'btn_zoomout',
        'btn_fullscreen',
        'btn_thumbnails',
        'btn_toc',
        'btn_bookmarks',
        'btn_search',
        'btn_about',
        'btn_play',
        'btn_pause',
    ];
    writeFileSync(
        join(data, 'buttoncfg.xml'),
        `<Tbuttoncfgs version="4.0">${buttons.map((n) => `<buttoncfg name="${n}" visible="true"/>`).join('')}` +
            '<buttoncfg name="btn_print" visible="false"/></Tbuttoncfgs>\n',
    );
    const entry = (e) =>
        `<content page="${e.page}" title="${esc(e.title)}">${(e.children ?? []).map(entry).join('')}</content>`;
    writeFileSync(
        join(data, 'toc.xml'),
        `<contents version="4.0" page="0" title="">${toc.map(entry).join('')}</contents>\n`,
    );
    writeFileSync(
        join(data, 'about.xml'),
        '<TKwindow version="4.0" height="200" width="360" title="About this book">' +
            '<wincontents><![CDATA[<p>Made for the viewer tests.</p>]]></wincontents></TKwindow>\n',
    );
    writeFileSync(
        join(data, 'bookcase.xml'),
        '<bookcase version="4.0"><item title="Another book" url="../other/" target="_self" thumbnail=""/></bookcase>\n',
    );
    writeFileSync(
        join(dir('files', 'search_index'), 'en.txt'),
        pages.map((p, i) => p.text ?? `Text of page ${i + 1}.`).join('\f'),
    );
}

// The book the viewer tests use: covers, a spread, an SWF page, a page whose picture is missing.
export const FIXTURE = {
    pages: [
        { kind: 'png', stiff: true, text: 'Front cover' },
        { kind: 'png' },
        { kind: 'png', text: 'Where the lighthouse keeper begins.' },
        { kind: 'spread', text: 'A wide harbour view' },
        { kind: 'swf' },
        { kind: 'missing', text: 'The zebra crossing' },
        { kind: 'png' },
        { kind: 'png', stiff: true, text: 'Back cover' },
    ],
    bookmarks: [{ title: 'Harbour', page: 4, color: 16711680 }],
    toc: [{ page: 3, title: 'Lighthouse', children: [{ page: 7, title: 'Last chapter' }] }],
};

// Sets attributes of a written book's root element (book settings as the program writes them).
export function setBookAttributes(folder, attributes) {
    const path = join(folder, 'book.xml');
    let xml = readFileSync(path, 'utf8');
    for (const [name, value] of Object.entries(attributes)) {
        const attribute = ` ${name}="${esc(value)}"`;
        const existing = new RegExp(` ${name}="[^"]*"`);
        xml = existing.test(xml) ? xml.replace(existing, attribute) : xml.replace('<book ', `<book${attribute} `);
    }
    writeFileSync(path, xml);
}

// Shows more toolbar buttons in a written book's button list.
export function showButtons(folder, names) {
    const path = join(folder, 'files', 'data', 'buttoncfg.xml');
    const items = names.map((n) => `<buttoncfg name="${n}" visible="true"/>`).join('');
    writeFileSync(path, readFileSync(path, 'utf8').replace('</Tbuttoncfgs>', `${items}</Tbuttoncfgs>`));
}

// elements: every page also holds an element picture.
export function plainBook(count, { elements = false } = {}) {
    return {
        pages: Array.from({ length: count }, (_, i) => ({
            kind: 'png',
            stiff: i === 0 || i === count - 1,
            element: elements,
        })),
    };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [folder, count] = process.argv.slice(2);
    writeBook(folder, count ? plainBook(Number(count)) : FIXTURE);
}
