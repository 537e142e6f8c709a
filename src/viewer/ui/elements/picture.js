// Pictures: image files, GIFs, an SWF's JPEG, Flickr pictures; cut to a mask shape by its style name.
import { make } from './dom.js';
import { pictureFile, FILETYPE } from '../../core/elements.js';
import { styleLook } from '../../core/styles.js';
import { onlineMode } from './dom.js';

let maskCount = 0;

export function applyMask(box, maskPath) {
    const look = styleLook('mask', maskPath);
    if (!look) return;
    // a clip path in the element's own units, so it follows the box whatever its size
    const id = `pw-mask-${++maskCount}`;
    const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
    svg.setAttribute('width', '0');
    svg.setAttribute('height', '0');
    svg.style.position = 'absolute';
    svg.innerHTML = `<clipPath id="${id}" clipPathUnits="objectBoundingBox"><path transform="scale(0.01)" d="${look.path}"/></clipPath>`;
    box.append(svg);
    box.style.clipPath = `url(#${id})`;
    box.dataset.mask = look.path;
}

function placeholder(box, text) {
    box.classList.add('element-placeholder');
    box.textContent = text;
}

export function buildPicture(record, ctx) {
    const box = make('div', 'element-picture');
    const flickr = record.filetype === FILETYPE.flickr && record.name === 'img';
    const file = pictureFile(record, ctx.lang());
    if (flickr && (onlineMode() === 'none' || !/^https:\/\//i.test(file))) {
        placeholder(box, 'Flickr');
        return { element: box };
    }
    if (!file) return { element: box };
    const img = make('img', '', box);
    img.alt = record.caption;
    img.draggable = false;
    img.decoding = 'async';
    img.onerror = () => {
        img.remove();
        if (flickr) placeholder(box, 'Flickr');
    };
    img.src = flickr ? file : ctx.url(file);
    applyMask(box, record.mask);
    return { element: box };
}
