// Galleries: a slideshow of the gallery file's photos while the page is on view; a click opens them
// in the lightbox with their titles and descriptions.
import { make, keepPointer } from './dom.js';
import { parseGallery } from '../../core/media.js';

const SLIDE_MS = 3000;

// A photo's file: a bare name lies in the gallery's folder, a path is a book path.
export function photoPath(folder, file) {
    if (file.includes('/') || !folder) return file;
    return folder.endsWith('/') ? folder + file : `${folder}/${file}`;
}

export async function readPhotos(ctx, folder, xml) {
    const text = xml ? await ctx.readText(xml) : null;
    try {
        return text === null ? [] : parseGallery(text).map((p) => ({ ...p, src: ctx.url(photoPath(folder, p.src)) }));
    } catch {
        return [];
    }
}

export function buildGallery(record, ctx) {
    const box = make('div', 'element-gallery');
    keepPointer(box);
    const img = make('img', '', box);
    img.alt = '';
    img.draggable = false;
    const caption = make('div', 'gallery-caption', box);
    let photos = [];
    let at = 0;
    let timer = null;
    const show = (i) => {
        if (!photos.length) return;
        at = (i + photos.length) % photos.length;
        img.src = photos[at].src;
        caption.textContent = photos[at].title;
    };
    const ready = readPhotos(ctx, record.src, record.xml).then((list) => {
        photos = list;
        box.dataset.photos = String(list.length);
    });
    box.addEventListener('click', (event) => {
        event.stopPropagation();
        if (photos.length) ctx.lightbox.gallery(photos, at);
    });
    return {
        element: box,
        show() {
            ready.then(() => {
                show(at);
                clearInterval(timer);
                if (photos.length > 1) timer = setInterval(() => show(at + 1), SLIDE_MS);
            });
        },
        hide() {
            clearInterval(timer);
        },
        dispose() {
            clearInterval(timer);
        },
    };
}
