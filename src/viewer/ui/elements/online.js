// Online videos (YouTube, Vimeo): a placeholder that asks for nothing outside the book until the reader
// clicks it; then, over http(s), the service's player replaces it, and from disk the address opens in a
// new window. The design preview keeps the placeholder.
import { make, keepPointer, onlineMode } from './dom.js';
import { sourceFor } from '../../core/elements.js';

export function youtubeId(text) {
    const s = String(text ?? '').trim();
    const m = s.match(/(?:v=|youtu\.be\/|embed\/|shorts\/)([A-Za-z0-9_-]{11})/) ?? s.match(/^([A-Za-z0-9_-]{11})$/);
    return m ? m[1] : null;
}

export function vimeoId(text) {
    return (
        String(text ?? '')
            .trim()
            .match(/(?:^|vimeo\.com\/(?:video\/)?)(\d{4,12})(?:$|[/?#])/)?.[1] ?? null
    );
}

// { embed, page } addresses of the service, or null when the source names no video.
export function onlineAddresses(record) {
    if (record.name === 'vim') {
        const id = vimeoId(record.src);
        return (
            id && {
                service: 'Vimeo',
                embed: `https://player.vimeo.com/video/${id}?autoplay=1`,
                page: `https://vimeo.com/${id}`,
            }
        );
    }
    const id = youtubeId(sourceFor(record, ''));
    return (
        id && {
            service: 'YouTube',
            embed: `https://www.youtube-nocookie.com/embed/${id}?autoplay=1`,
            page: `https://www.youtube.com/watch?v=${id}`,
        }
    );
}

export function buildOnline(record) {
    const box = make('div', 'element-online element-placeholder');
    keepPointer(box);
    const where = onlineAddresses(record);
    box.textContent = `▶ ${where?.service ?? 'Online video'}`;
    box.dataset.service = where?.service ?? '';
    box.addEventListener('click', (event) => {
        event.stopPropagation();
        const mode = onlineMode();
        if (!where || mode === 'none') return;
        if (mode === 'window') {
            window.open(where.page, '_blank', 'noopener');
            return;
        }
        const frame = make('iframe', 'online-frame');
        frame.src = where.embed;
        frame.allow = 'autoplay; fullscreen; picture-in-picture';
        frame.referrerPolicy = 'strict-origin-when-cross-origin';
        box.replaceChildren(frame);
        box.classList.remove('element-placeholder');
    });
    return { element: box };
}
