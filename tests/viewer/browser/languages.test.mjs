// The reader switches the interface language by its flag: labels, page pictures and search texts follow,
// Arabic turns the interface right to left. Uses the program's own language files and flags.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { writeBook, FIXTURE, showButtons } from '../makebook.mjs';
import { pagePng } from '../pictures.mjs';
import { startBrowser, freshFolder, outputFolder, state, waitFor, onView } from './harness.mjs';

const data = new URL('../../../data/', import.meta.url).pathname;
const CODES = ['en', 'de', 'ar'];

let env;
before(async () => {
    const book = freshFolder('languages-book');
    writeBook(book, FIXTURE);
    for (const code of CODES) {
        cpSync(join(data, 'langs', code), join(book, 'files', 'langs', code), { recursive: true });
        mkdirSync(join(book, 'files', 'flags'), { recursive: true });
        cpSync(join(data, 'flags', `${code}.png`), join(book, 'files', 'flags', `${code}.png`));
    }
    // German page pictures beside the English ones, and German search texts
    mkdirSync(join(book, 'files', 'pages', 'de'), { recursive: true });
    let xml = readFileSync(join(book, 'book.xml'), 'utf8').replace('<book ', `<book lang="${CODES.join(',')}" `);
    xml = xml.replace(/<src lang="">files\/pages\/(page\d+)\.png<\/src>/g, (_, name) => {
        writeFileSync(join(book, 'files', 'pages', 'de', `${name}.png`), pagePng(9, 100, 130, [250, 250, 120]));
        return `<src lang="en">files/pages/${name}.png</src><src lang="de">files/pages/de/${name}.png</src>`;
    });
    writeFileSync(join(book, 'book.xml'), xml);
    showButtons(book, ['btn_lang']);
    const german = FIXTURE.pages.map((_, i) => (i === 2 ? 'Wo der Leuchtturmwärter beginnt.' : `Seite ${i + 1}.`));
    writeFileSync(join(book, 'files', 'search_index', 'de.txt'), german.join('\f'));
    const arabic = FIXTURE.pages.map((_, i) => `صفحة ${i + 1}`);
    writeFileSync(join(book, 'files', 'search_index', 'ar.txt'), arabic.join('\f'));
    env = await startBrowser({ book });
});
after(() => env?.close());

const label = (page, name) => page.getAttribute(`[data-button="${name}"]`, 'title');
const search = async (page, query) => {
    await page.click('[data-button="btn_search"]');
    await page.fill('.search-input', query);
    await page.press('.search-input', 'Enter');
    await page.waitForSelector('.search-result, .no-result');
    const found = await page.$$eval('.search-result, .no-result', (b) => b.map((x) => x.textContent));
    await page.keyboard.press('Escape');
    return found;
};

test('the language menu lists the book languages by flag and name; choosing one relabels the viewer', async () => {
    const page = await env.browser.newPage({ viewport: { width: 1280, height: 800 } });
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(`${env.server.origin}/js/index.html?book=/book/#page=3`);
    await page.waitForFunction(() => window.pagewingViewer?.state().completeSent === 1);
    await onView(page, [1, 2]);
    assert.deepEqual([(await state(page)).language, await label(page, 'btn_next')], ['en', 'Next page']);

    await page.click('[data-button="btn_lang"]');
    await waitFor(page, () => {
        const flags = [...document.querySelectorAll('.language-choice img')];
        return flags.length === 3 && flags.every((img) => img.complete);
    });
    const choices = await page.$$eval('.language-choice', (bs) =>
        bs.map((b) => [b.dataset.lang, b.textContent, b.querySelector('img').naturalWidth]),
    );
    assert.deepEqual(choices, [
        ['en', 'English', 24],
        ['de', 'Deutsch', 24],
        ['ar', 'العربية', 24],
    ]);
    await page.screenshot({ path: join(outputFolder, 'language-menu.png') });

    await page.click('.language-choice[data-lang="de"]');
    await waitFor(page, () => window.pagewingViewer.state().language === 'de');
    await waitFor(page, () => document.querySelector('[data-button="btn_next"]').title === 'Nächste Seite');
    const cases = [
        // [button, German label]
        ['btn_previous', 'Vorherige Seite'],
        ['btn_search', 'Suche'],
        ['btn_thumbnails', 'Miniaturen'],
        ['btn_lang', 'Sprache'],
    ];
    for (const [name, text] of cases) assert.equal(await label(page, name), text, name);
    await waitFor(page, () => document.querySelector('.side[data-page="2"] img')?.complete === true);
    assert.equal(
        await page.$eval('.side[data-page="2"] img', (i) => new URL(i.src).pathname),
        '/book/files/pages/de/page3.png',
    );
    assert.deepEqual(await search(page, 'leuchtturm'), ['3: Wo der Leuchtturmwärter beginnt.']);
    assert.deepEqual(await search(page, 'lighthouse'), ['Keine Treffer']);
    assert.equal(await page.evaluate(() => document.documentElement.dir), 'ltr');
    await page.screenshot({ path: join(outputFolder, 'language-de.png') });

    await page.click('[data-button="btn_lang"]');
    await page.click('.language-choice[data-lang="ar"]');
    await waitFor(page, () => document.documentElement.dir === 'rtl');
    assert.equal(await label(page, 'btn_next'), 'الصفحة التالية');
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ar');
    assert.deepEqual(await search(page, 'صفحة 5'), ['5: صفحة 5']);
    await page.click('[data-button="btn_toc"]');
    assert.equal(await page.textContent('#panel h2'), 'جدول المحتويات');
    await page.screenshot({ path: join(outputFolder, 'language-ar.png') });

    // the host edits a text and lists fewer languages
    await page.evaluate(() => {
        const call = (name, value = '') =>
            window.pagewingViewer.call(
                `<invoke name="as_bookprop" returntype="xml"><arguments><string>${name}</string>${value}</arguments></invoke>`,
            );
        call('refreshFlag', '<string>en,de</string>');
        call('refreshLang');
    });
    await waitFor(page, () => JSON.stringify(window.pagewingViewer.state().languages) === '["en","de"]');
    assert.deepEqual(page.errors, []);
    await page.close();
});
