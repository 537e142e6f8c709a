// The looks a publication of a saved and reopened project carries, in headless Chromium: every shape and
// bubble style the editor offers under the numbered name its copy gets, a white bubble on a white page, the
// dynamic text "reveal" running, and a video whose Autoplay is off standing still under a poster. Leaves
// element-looks.png and element-looks-reveal-<n>.png here.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { readFileSync, writeFileSync } from 'node:fs';
import { writeElementBook, acting, attrs, page } from '../elementbook.mjs';
import { SHAPES, fitShapePath } from '../../../src/viewer/core/styles.js';
import { startBrowser, freshFolder, outputFolder, openBook, waitFor } from './harness.mjs';

// The styles the shape and bubble pickers offer (data/elements), as a publication names them after a
// project package numbered its copies.
const OFFERED_SHAPES = ['rectangle', 'roundrect', 'ellipse', 'star', 'arrow', 'heart'];
const OFFERED_BUBBLES = { bubble_left: 'left', bubble_right: 'right', bubble_top: 'top', cloud: 'bottom' };

function looksPage() {
    const elements = [];
    OFFERED_SHAPES.forEach((name, i) =>
        elements.push(
            acting('area', {
                left: 20 + (i % 3) * 125,
                top: 20 + Math.floor(i / 3) * 90,
                width: 80,
                height: 70,
                src: `files/elements/Area_0_${i + 1}.swf`,
                style: `${name}_${i + 2}`,
                color: 0x2255cc,
                caption: name,
            }),
        ),
    );
    Object.keys(OFFERED_BUBBLES).forEach((name, i) =>
        elements.push(
            acting('butxt', {
                left: 25 + (i % 2) * 190,
                top: 215 + Math.floor(i / 2) * 75,
                width: 150,
                height: 45,
                src: `files/elements/Butxt_0_${i + 7}.swf`,
                style: `${name}_${i}`,
                content: `Bubble ${name}`,
                size: 14,
                caption: name,
            }),
        ),
    );
    elements.push(
        acting('dytxt', {
            left: 20,
            top: 370,
            width: 180,
            height: 40,
            src: 'files/elements/Dytxt_0_11.swf',
            style: 'reveal_0',
            content: 'Revealed words here',
            size: 18,
            caption: 'reveal',
        }),
    );
    elements.push(
        `<vid${attrs({ left: 220, top: 370, width: 160, height: 130, alpha: 1, rotation: 0, caption: 'video', autoplay: true, onlywhenactive: false, loop: true, stoptopreview: false, src: 'files/elements/clip.webm' })}/>`,
    );
    elements.push(
        `<snds${attrs({ left: 20, top: 430, width: 180, height: 40, alpha: 1, rotation: 0, caption: 'music', onlywhenactive: false, src: 'files/data/looks-music.xml' })}/>`,
    );
    return page(1, elements);
}

// A playlist as a publication leaves it: the editor's default music skin copied under the "Skin_" names, the
// player starting small.
const LOOKS_PLAYLIST =
    '<playlist version="4.0" skin="files/elements/Skin_dark.swf" miniskin="files/elements/MiniSkin_dark_mini.swf" startmini="true" onlywhenactive="false" playmode="1" loopmode="2"><music name="Tone" src="files/elements/tone.mp3"/></playlist>\n';

let env;
before(async () => {
    const book = freshFolder('element-looks-book');
    writeElementBook(book);
    const bookXml = join(book, 'book.xml');
    const xml = readFileSync(bookXml, 'utf8');
    const chapter = xml.indexOf('<page>');
    const end = xml.lastIndexOf('</chapter>');
    // The first page carries the looks; the next ones stay plain pages.
    const plain = [2, 3, 4].map((n) => page(n, []));
    writeFileSync(bookXml, xml.slice(0, chapter) + looksPage() + plain.join('') + xml.slice(end));
    writeFileSync(join(book, 'files', 'data', 'looks-music.xml'), LOOKS_PLAYLIST);
    env = await startBrowser({ looks: book });
});
after(() => env?.close());

test('offered shape and bubble styles, reveal and a video without Autoplay, as a reopened project publishes them', async () => {
    const page = await openBook(env, 'looks');
    await waitFor(page, () => document.querySelectorAll('.element-shape path').length >= 6);
    const shapes = await page.$$eval('.element-shape', (all) =>
        all.map((e) => ({ d: e.querySelector('path').getAttribute('d'), box: e.getBoundingClientRect().toJSON() })),
    );
    assert.deepEqual(
        shapes.map((s) => s.d),
        // drawn in the element's own pixels (80 x 70, no border)
        OFFERED_SHAPES.map((name) => fitShapePath(SHAPES[name], { left: 0, top: 0, width: 80, height: 70 })),
        'each shape draws its own style, not the plain rectangle',
    );
    const pictures = [];
    for (const handle of await page.$$('.element-shape')) pictures.push((await handle.screenshot()).toString('base64'));
    for (let i = 1; i < pictures.length; i++) assert.notEqual(pictures[i], pictures[0], OFFERED_SHAPES[i]);

    const bubbles = await page.$$eval('.element-butxt', (all) =>
        all.map((e) => ({
            tail: [...e.classList].find((c) => /^bubble-/.test(c)),
            filter: getComputedStyle(e).filter,
        })),
    );
    assert.deepEqual(
        bubbles.map((b) => b.tail),
        Object.values(OFFERED_BUBBLES).map((side) => `bubble-${side}`),
    );
    for (const b of bubbles) assert.match(b.filter, /drop-shadow/, 'a white bubble keeps an outline on a white page');

    // reveal: the words are uncovered over time, so pictures of it differ
    const reveal = await page.$('.dytxt-reveal');
    assert.ok(reveal, 'the reveal style runs its effect');
    // the effect repeats every 6 s: pictures over one round show it move, however late the first is taken
    const frames = [];
    for (let n = 0; n < 30 && new Set(frames).size < 2; n++) {
        const shot = await reveal.screenshot({ path: join(outputFolder, `element-looks-reveal-${n % 4}.png`) });
        frames.push(shot.toString('base64'));
        await page.waitForTimeout(250);
    }
    assert.ok(new Set(frames).size > 1, 'the reveal effect changes the text over time');

    // a video whose Autoplay is off: a poster shows, and it stays at its start for 3 s
    await waitFor(page, () => document.querySelector('.element-video video')?.readyState >= 1);
    const poster = await page.$eval('.video-poster', (p) => !p.hidden && p.offsetHeight > 0);
    assert.equal(poster, true, 'the video shows a poster before it plays');
    await page.waitForTimeout(3000);
    const video = await page.$eval('.element-video video', (v) => ({ time: v.currentTime, paused: v.paused }));
    assert.deepEqual(video, { time: 0, paused: true });
    await page.screenshot({ path: join(outputFolder, 'element-looks.png') });
    assert.deepEqual(page.errors, []);
    await page.close();
});

test('a music element is a player in its skin, starting as a small music button', async () => {
    const page = await openBook(env, 'looks');
    const music = '.element[data-kind="music"]';
    await waitFor(page, (music) => document.querySelector(music)?.classList.contains('mini'), music);
    const look = (music) =>
        page.$eval(music, (e) => ({
            size: [e.offsetWidth, e.offsetHeight],
            bar: getComputedStyle(e).backgroundColor,
            accent: getComputedStyle(e.querySelector('.media-play')).color,
            shown: [...e.querySelectorAll('button, span')]
                .filter((n) => n.getBoundingClientRect().right <= e.getBoundingClientRect().right)
                .map((n) => n.textContent),
            video: e.querySelectorAll('video').length,
        }));
    // the dark skin: a near-black bar with blue controls
    assert.deepEqual(await look(music), {
        size: [32, 28],
        bar: 'rgb(17, 17, 17)',
        accent: 'rgb(79, 195, 247)',
        shown: ['♫'],
        video: 0,
    });
    const element = await page.$(music);
    await element.screenshot({ path: join(outputFolder, 'element-looks-music-small.png') });
    await page.click(`${music} .media-play`);
    await waitFor(page, (music) => !document.querySelector(music).classList.contains('mini'), music);
    const open = await look(music);
    assert.deepEqual(open.size, [180, 40], 'the open player takes its box');
    assert.equal(open.bar, 'rgb(17, 17, 17)');
    assert.deepEqual(open.shown.slice(1), ['♫', 'Tone', '⏭'], 'play, the note, the track and next');
    await element.screenshot({ path: join(outputFolder, 'element-looks-music.png') });
    assert.deepEqual(page.errors, []);
    await page.close();
});
