// Starts the loopback server and headless Chromium for the browser tests and the benchmark.
import { mkdirSync, rmSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';
import { startServer } from '../server.mjs';

const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../../..');
export const viewerFolder = process.env.PAGEWING_VIEWER_JS ?? join(repo, 'build/bin/js');
export const outputFolder = process.env.PAGEWING_VIEWER_OUT ?? join(repo, 'build/tests/viewer');

export function freshFolder(name) {
    const folder = join(outputFolder, name);
    rmSync(folder, { recursive: true, force: true });
    mkdirSync(folder, { recursive: true });
    return folder;
}

// Headless Chromium; nothing may reach out of the machine: no background services, updates or sync.
// fileAccess lets file: pages read other files, as the program's web view does (browsers do not).
export function launchChromium({ fileAccess }) {
    return chromium.launch({
        executablePath: process.env.PAGEWING_CHROMIUM ?? '/usr/bin/chromium',
        args: [
            '--no-sandbox',
            '--disable-gpu',
            '--no-proxy-server',
            '--disable-quic',
            '--no-first-run',
            ...(fileAccess ? ['--allow-file-access-from-files'] : []),
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
        ],
    });
}

// books: { mountName: folder }; each is served under /<mountName>/.
export async function startBrowser(books) {
    const mounts = { '/js/': viewerFolder };
    for (const [name, folder] of Object.entries(books)) mounts[`/${name}/`] = folder;
    const server = await startServer(mounts);
    // file access as the program's web view allows it, for books opened from disk
    const browser = await launchChromium({ fileAccess: true });
    return {
        server,
        browser,
        close: async () => {
            await browser.close();
            await server.close();
        },
    };
}

// Opens the viewer on a book and waits until its first spread is shown.
// name: a served book, or a file: address of the start page with its book.
export async function openBook(env, name, viewport = { width: 1100, height: 700 }) {
    const page = await env.browser.newPage({ viewport });
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(name.startsWith('file:') ? name : `${env.server.origin}/js/index.html?book=/${name}/`);
    await page.waitForFunction(() => window.pagewingViewer?.state().completeSent === 1);
    return page;
}

export const state = (page) => page.evaluate(() => window.pagewingViewer.state());

export async function waitFor(page, predicate, arg) {
    await page.waitForFunction(predicate, arg, { timeout: 10000 });
}

// Waits until the page-flip engine has drawn the book: it draws its sides on a frame after the book is built
// (after de_complete, and again after a zoom builds it anew).
export const drawn = (page) =>
    waitFor(page, () => [...document.querySelectorAll('.side')].some((e) => e.getBoundingClientRect().width > 0));

// Waits until the given pages are on view and the book has come to rest (no turn, no sideways move).
export const onView = (page, pages) =>
    waitFor(
        page,
        (want) => {
            const s = window.pagewingViewer.state();
            const block = document.querySelector('.flip-block');
            return (
                JSON.stringify(s.onView) === JSON.stringify(want) &&
                s.flipState === 'read' &&
                !block?.getAnimations().length
            );
        },
        pages,
    );

// The pixels of a screenshot (8-bit RGBA or RGB, not interlaced), as [r, g, b] triples.
export function pngPixels(png) {
    const width = png.readUInt32BE(16);
    const channels = png[25] === 6 ? 4 : 3;
    const chunks = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(chunks));
    const stride = width * channels;
    const out = Buffer.alloc((raw.length / (stride + 1)) * stride);
    for (let y = 0, src = 0; src < raw.length; y++, src += stride + 1) {
        const filter = raw[src];
        for (let x = 0; x < stride; x++) {
            const a = x >= channels ? out[y * stride + x - channels] : 0;
            const b = y > 0 ? out[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? out[(y - 1) * stride + x - channels] : 0;
            const p = a + b - c;
            const paeth =
                Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c)
                    ? a
                    : Math.abs(p - b) <= Math.abs(p - c)
                      ? b
                      : c;
            const predictor = [0, a, b, (a + b) >> 1, paeth][filter];
            out[y * stride + x] = (raw[src + 1 + x] + predictor) & 255;
        }
    }
    const pixels = [];
    for (let i = 0; i < out.length; i += channels) pixels.push([out[i], out[i + 1], out[i + 2]]);
    return pixels;
}
