// The same texts and shapes on the page editor's canvas (pageeditor_canvas_probe) and in the viewer in headless
// Chromium at 1280 x 800: each text breaks into as many lines, an "Introduction" shows its title above its
// text, what fits its box on the canvas fits it in the book, and a shape's border stays inside its box in both.
// Leaves elementlayout-{texts,shapes}.png and canvas-elementlayout-{texts,shapes}.png in the build's
// tests/pageeditor.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { writeBook, plainBook } from '../../viewer/makebook.mjs';
import { acting } from '../../viewer/elementbook.mjs';
import { startBrowser, freshFolder, waitFor, onView, pngPixels } from '../../viewer/browser/harness.mjs';

const probe = process.env.PAGEWING_CANVAS_PROBE;
const out = process.env.PAGEWING_SCREENSHOT_FOLDER;

const SENTENCE = 'The lighthouse keeper climbs the stairs every evening';
// [what, element name, attributes]: each in its own place on page 2 (index 1) of a 400 x 520 page
const TEXTS = [
    ['a short line', 'txt', { left: 10, top: 10, width: 180, height: 30, size: 12, content: 'A short line' }],
    [
        'a bold sentence',
        'txt',
        { left: 210, top: 10, width: 180, height: 130, size: 20, bold: true, content: SENTENCE },
    ],
    [
        'two paragraphs with leading',
        'txt',
        {
            left: 10,
            top: 50,
            width: 160,
            height: 140,
            size: 16,
            leading: 6,
            content: 'First paragraph here\nAnd a second one that wraps',
        },
    ],
    [
        'letter spacing, italic, right',
        'txt',
        {
            left: 210,
            top: 150,
            width: 150,
            height: 110,
            size: 14,
            letterspacing: 2,
            italic: true,
            align: 'right',
            content: SENTENCE,
        },
    ],
    [
        'a word wider than its box',
        'txt',
        { left: 10, top: 200, width: 120, height: 80, size: 20, content: 'Supercalifragilisticexpialidocious' },
    ],
    [
        'a bubble',
        'butxt',
        {
            left: 150,
            top: 280,
            width: 160,
            height: 90,
            size: 18,
            bold: true,
            align: 'center',
            src: 'files/elements/bubble.swf',
            content: 'Welcome aboard, mind the gap',
        },
    ],
    [
        'an Introduction',
        'dytxt',
        {
            left: 10,
            top: 380,
            width: 220,
            height: 130,
            size: 16,
            bold: true,
            src: 'files/elements/Introduction.swf',
            content: 'Where the lighthouse keeper begins his round',
            content2: 'Chapter one',
        },
    ],
];

// Thick borders (the 20 px that new shapes had), in colours no page picture of the book has; page 3 (index 2).
const FILL = [0, 0, 255];
const BORDER = [255, 0, 0];
// [what, attributes, a point of the fill as a share of the box, or null]
const SHAPES = [
    ['a star', { left: 40, top: 40, width: 120, height: 120, src: 'files/elements/Star.swf' }, [0.5, 0.55]],
    ['an arrow', { left: 40, top: 220, width: 200, height: 80, src: 'files/elements/arrow.swf' }, [0.75, 0.5]],
    ['a small heart', { left: 260, top: 60, width: 60, height: 50, src: 'files/elements/heart.swf' }, null],
];

let env;
let book;
before(async () => {
    book = freshFolder('elementlayout');
    writeBook(book, plainBook(4));
    const path = join(book, 'book.xml');
    // a line break in an attribute is written as a character reference, as the program writes it
    const texts = TEXTS.map(([, name, fields]) =>
        acting(name, { color: 0, onlywhenactive: 'false', ...fields, bold: fields.bold ? 'true' : 'false' }).replace(
            /\n/g,
            '&#10;',
        ),
    );
    const rgb = ([r, g, b]) => (r << 16) | (g << 8) | b;
    const shapes = SHAPES.map(([, fields]) =>
        acting('area', { ...fields, color: rgb(FILL), borderside: 20, bordercolor: rgb(BORDER), borderalpha: 1 }),
    );
    let at = 0;
    const onPage = { 1: texts, 2: shapes };
    writeFileSync(
        path,
        readFileSync(path, 'utf8').replace(/<\/page>/g, (end) => (onPage[at++] ?? []).join('') + end),
    );
    env = await startBrowser({ elementlayout: book });
});
after(() => env?.close());

// The canvas's elements of a page (and its frame as [r, g, b] pixels, page pixels), as the probe gives them.
function onCanvas(pageIndex, name) {
    const png = join(out, `canvas-elementlayout-${name}.png`);
    const { elements } = JSON.parse(execFileSync(probe, [book, String(pageIndex), png], { encoding: 'utf8' }));
    return { elements, frame: pngPixels(readFileSync(png)) };
}

async function openSpread() {
    const page = await env.browser.newPage({ viewport: { width: 1280, height: 800 } });
    await page.goto(`${env.server.origin}/js/index.html?book=/elementlayout/`);
    await waitFor(page, () => window.pagewingViewer?.state().firstShownMs != null);
    await page.click('[data-button="btn_next"]');
    await onView(page, [1, 2]);
    await waitFor(page, () => document.querySelectorAll('.element[data-page="2"]').length >= 3);
    return page;
}

// The lines of a block as the viewer laid them out: its text's line boxes, told apart by their tops.
function viewerLines(block) {
    if (!block) return null;
    const range = document.createRange();
    range.selectNodeContents(block);
    const tops = [];
    for (const r of range.getClientRects())
        if (r.height > 0 && !tops.some((t) => Math.abs(t - r.top) < 3)) tops.push(r.top);
    return tops.length;
}

test('a text breaks into the same lines on the canvas and in the viewer, and fits where the canvas says it fits', async () => {
    const canvas = onCanvas(1, 'texts').elements;
    assert.equal(canvas.length, TEXTS.length);
    const page = await openSpread();
    await page.screenshot({ path: join(out, 'elementlayout-texts.png') });
    for (const [i, [what]] of TEXTS.entries()) {
        const drawn = canvas[i];
        const shown = await page.$eval(
            `.element[data-page="1"][data-index="${drawn.index}"]`,
            (e, lines) => {
                const count = new Function(`return (${lines})`)();
                const title = e.querySelector('.dytxt-both .text-title');
                const body = title ? e.querySelector('.text-second') : e.querySelector('.text-body');
                const clipper = e.classList.contains('bubble') ? body : e;
                return {
                    lines: count(body),
                    titleLines: count(title),
                    title: title?.textContent ?? null,
                    titleAbove: title ? title.getBoundingClientRect().bottom <= body.getBoundingClientRect().top : null,
                    overflows: clipper.scrollHeight > clipper.clientHeight,
                };
            },
            viewerLines.toString(),
        );
        const message = `${what}: canvas ${JSON.stringify(drawn.text)}, viewer ${JSON.stringify(shown)}`;
        assert.equal(shown.lines, drawn.text.lines, message);
        const fits = drawn.text.height + (drawn.text.titleHeight ?? 0) <= drawn.text.area[1];
        if (drawn.text.titleLines !== undefined) {
            assert.equal(shown.titleLines, drawn.text.titleLines, message);
            assert.equal(shown.title, TEXTS[i][2].content2, message);
            assert.ok(shown.titleAbove, message);
        }
        assert.equal(shown.overflows, !fits, message);
    }
    await page.close();
});

const near = (p, colour) => p.every((v, i) => Math.abs(v - colour[i]) < 40);
// Pixels in a shape's colours within `margin` outside a box [left, top, width, height] of an image `width` wide.
function paintedOutside(pixels, width, [left, top, w, h], margin) {
    let count = 0;
    for (let y = Math.floor(top - margin); y < top + h + margin; y++) {
        for (let x = Math.floor(left - margin); x < left + w + margin; x++) {
            const inside =
                x >= Math.floor(left) && x < Math.ceil(left + w) && y >= Math.floor(top) && y < Math.ceil(top + h);
            const p = pixels[y * width + x];
            if (!inside && p && (near(p, FILL) || near(p, BORDER))) count++;
        }
    }
    return count;
}

test('a shape with a thick border keeps inside its box and shows its fill, on the canvas and in the viewer', async () => {
    const canvas = onCanvas(2, 'shapes');
    const page = await openSpread();
    await page.screenshot({ path: join(out, 'elementlayout-shapes.png') });
    const shot = pngPixels(await page.screenshot());
    const at = (pixels, width, [left, top, w, h], [fx, fy]) =>
        pixels[Math.round(top + h * fy) * width + Math.round(left + w * fx)];
    for (const [i, [what, , fill]] of SHAPES.entries()) {
        const drawn = canvas.elements[i];
        const shown = await page.$eval(`.element[data-page="2"][data-index="${drawn.index}"]`, (e) => {
            const b = e.getBoundingClientRect();
            return [b.left, b.top, b.width, b.height];
        });
        assert.equal(paintedOutside(canvas.frame, 400, drawn.box, 12), 0, `${what} on the canvas`);
        assert.equal(paintedOutside(shot, 1280, shown, 12), 0, `${what} in the viewer`);
        if (!fill) continue;
        assert.ok(near(at(canvas.frame, 400, drawn.box, fill), FILL), `${what}: its fill on the canvas`);
        assert.ok(near(at(shot, 1280, shown, fill), FILL), `${what}: its fill in the viewer`);
    }
    await page.close();
});
