// The records of the mobile folder on a shown page: button pictures (a destination turns the page or opens
// an address), texts, videos (an online one stays a placeholder until tapped) and the page's sound. Shapes,
// masks, bubbles and dynamic texts are drawn by the book viewer's own element code and style table.
import { recordBox, destinationOf } from '../core/mobilerecords.js';
import { rolloverOf } from '../core/mobilepanels.js';
import { cssColor } from '../core/layout.js';
import { styleLook } from '../core/styles.js';
import { buildShape } from '../ui/elements/shape.js';
import { buildText } from '../ui/elements/text.js';
import { applyMask } from '../ui/elements/picture.js';
import { installElementStyles } from '../ui/elements/style.js';

function element(tag, className, parent) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    parent?.append(node);
    return node;
}

const ROLLOVER_LINGER_MS = 1500;

// While a finger or the pointer rests on a record, it lights up (when it leads somewhere) and shows its
// rollover text, under it or, without room there, over it.
function rollOver(box, pageElement, place, rollover, { scale, room }) {
    let tip = null;
    if (rollover) {
        tip = element('div', 'record-rollover', pageElement);
        tip.textContent = rollover.text;
        tip.hidden = true;
        const height = rollover.height * scale;
        const below = place.top + place.height;
        Object.assign(tip.style, {
            left: `${place.left}px`,
            width: `${Math.max(place.width, 80)}px`,
            height: height > 0 ? `${height}px` : '',
        });
        if (below + Math.max(height, 24) <= room) tip.style.top = `${below}px`;
        else tip.style.bottom = `${room - place.top}px`;
    }
    let timer = null;
    const show = () => {
        clearTimeout(timer);
        box.classList.add('record-over');
        if (tip) tip.hidden = false;
    };
    const hide = () => {
        box.classList.remove('record-over');
        if (tip) tip.hidden = true;
    };
    box.addEventListener('pointerenter', show);
    box.addEventListener('pointerdown', show);
    box.addEventListener('pointerleave', (event) => {
        if (event.pointerType === 'mouse') hide();
    });
    box.addEventListener('pointerup', () => {
        clearTimeout(timer);
        timer = setTimeout(hide, ROLLOVER_LINGER_MS);
    });
}

// A destination reached by a tap: another page, or an address handed to the browser.
function follow(target, { gotoPage }) {
    if (!target) return;
    if (target.page !== undefined) gotoPage(target.page);
    else window.open(target.url, '_blank', 'noopener');
}

function onTap(node, target, env) {
    if (!target) return;
    node.classList.add('record-link');
    node.addEventListener('click', (event) => {
        event.stopPropagation(); // not a tap that turns the page
        follow(target, env);
    });
}

// A shape of the style table in place of its style's picture, its border scaled with the page.
function drawShape(record, box, env) {
    installElementStyles();
    const { element: svg } = buildShape({
        style: record.shape,
        color: record.shapeColor,
        borderside: record.borderSide * env.scale,
        bordercolor: record.borderColor,
        borderalpha: record.borderAlpha,
    });
    box.classList.add('record-styled');
    box.append(svg);
}

// A bubble or a dynamic text as the book viewer draws it, in the record's font scaled with the page.
function drawStyledText(record, box, env) {
    installElementStyles();
    const { element: text } = buildText({
        name: record.bubble ? 'butxt' : 'dytxt',
        style: record.bubble || record.dynamic,
        content: record.content,
        content2: record.content2,
        bubblecolor: record.bubbleColor,
        font: record.fontName || 'sans-serif',
        size: Math.max(6, record.fontSize * env.scale),
        color: record.fontColor,
        align: 'left',
        letterspacing: 0,
        leading: 0,
    });
    text.classList.add('record-styled-text');
    box.classList.add('record-styled');
    box.append(text);
}

const BUILD = {
    button(record, box, env) {
        if (styleLook('shape', record.shape)) drawShape(record, box, env);
        else {
            const url = env.url(record.image);
            if (!url) return null;
            const img = element('img', 'record-picture', box);
            img.src = url;
            img.alt = '';
            img.draggable = false;
            applyMask(box, record.mask);
        }
        onTap(box, destinationOf(record.destination, env.pageCount), env);
        return box;
    },
    text(record, box, env) {
        box.classList.add('record-text');
        if (styleLook('bubble', record.bubble) || styleLook('dytxt', record.dynamic)) drawStyledText(record, box, env);
        else {
            box.textContent = record.content;
            Object.assign(box.style, {
                color: cssColor(record.fontColor),
                fontSize: `${Math.max(6, record.fontSize * env.scale)}px`,
                fontFamily: record.fontName ? `"${record.fontName}", sans-serif` : '',
            });
        }
        onTap(box, destinationOf(record.destination, env.pageCount), env);
        return box;
    },
    video(record, box, env) {
        if (record.youtubeId) {
            box.classList.add('record-online');
            box.textContent = '▶ YouTube';
            const address = `https://www.youtube.com/watch?v=${encodeURIComponent(record.youtubeId)}`;
            onTap(box, { url: address }, env);
            return box;
        }
        const url = env.url(record.url);
        if (!url) return null;
        const video = element('video', '', box);
        video.src = url;
        video.controls = true;
        video.playsInline = true;
        video.preload = 'metadata';
        video.loop = record.autoRepeat;
        video.muted = env.muted();
        // Until it first plays, a play mark over its first frame; a tap on it starts the video.
        const poster = element('div', 'record-video-poster', box);
        poster.textContent = '▶';
        poster.addEventListener('click', () => video.play().catch(() => {}));
        video.addEventListener('play', () => (poster.hidden = true));
        // Publishing always sets autoPlay; the editor's "Autoplay when enter the page" arrives as stopWhenFlip.
        if (record.autoPlay && record.stopWhenFlip) video.play().catch(() => {});
        box.addEventListener('click', (event) => event.stopPropagation());
        return box;
    },
};

// Puts the records of page `index` (from 0) on its page element, shown `size` big; env: { url(path),
// gotoPage(page), pageCount, book: { width, height }, muted() }.
export function placeRecords(pageElement, records, index, size, env) {
    for (const record of records) {
        if (record.page !== index + 1) continue;
        const place = recordBox(record, size, env.book);
        if (!place) continue;
        const box = element('div', `record record-${record.kind}`);
        Object.assign(box.style, {
            left: `${place.left}px`,
            top: `${place.top}px`,
            width: `${place.width}px`,
            height: `${place.height}px`,
        });
        const scale = size.width / (record.pagewidth > 0 ? record.pagewidth : env.book.width);
        if (!BUILD[record.kind](record, box, { ...env, scale })) continue;
        pageElement.append(box);
        const rollover = record.kind === 'button' ? rolloverOf(record) : null;
        if (rollover || box.classList.contains('record-link'))
            rollOver(box, pageElement, place, rollover, { scale, room: size.height });
    }
}
