// One box over the whole viewer for what a click opens: pop-up windows, videos, music, an SWF's picture
// and galleries. Escape, the close button or a click beside the box closes it.
import { make, button } from './dom.js';
import { sanitizeHtml } from '../../core/sanitize.js';
import { videoPlayer } from './video.js';
import { musicPlayer } from './music.js';
import { installElementStyles } from './style.js';

export class Lightbox {
    constructor(ctx) {
        this.ctx = ctx;
        this.kind = null;
        this.onKey = (event) => {
            if (event.key === 'Escape') this.close();
        };
    }

    open(kind, fill, size) {
        installElementStyles();
        this.close();
        this.kind = kind;
        const shade = make('div', 'lightbox', document.body);
        shade.addEventListener('click', (event) => {
            if (event.target === shade) this.close();
        });
        const frame = make('div', `lightbox-window lightbox-${kind}`, shade);
        if (size) Object.assign(frame.style, { width: `${size.width}px`, height: `${size.height}px` });
        button('lightbox-close', '×', () => this.close(), frame);
        this.shade = shade;
        this.player = fill(frame) ?? null;
        document.addEventListener('keydown', this.onKey);
    }

    popup(title, html, width, height) {
        this.open(
            'popup',
            (frame) => {
                make('h2', 'lightbox-title', frame).textContent = title;
                make('div', 'lightbox-body', frame).innerHTML = sanitizeHtml(html);
            },
            { width, height },
        );
    }

    video(src, gui) {
        this.open('video', (frame) => {
            const player = videoPlayer({ src: this.ctx.url(src), gui, autoplay: true, delay: 0, fade: 0, loop: false });
            frame.append(player.element);
            player.show();
            return player;
        });
    }

    music(playlistPath, gui) {
        this.open('music', (frame) => {
            const player = musicPlayer({
                playlistPath: playlistPath || this.ctx.bgPlaylist(),
                skin: gui,
                readText: this.ctx.readText,
                url: this.ctx.url,
            });
            frame.append(player.element);
            player.start();
            return player;
        });
    }

    picture(src) {
        this.open('picture', (frame) => {
            const img = make('img', 'lightbox-image', frame);
            img.alt = '';
            img.src = this.ctx.url(src);
        });
    }

    gallery(photos, start = 0) {
        if (!photos.length) return;
        this.open('gallery', (frame) => {
            const img = make('img', 'lightbox-image', frame);
            img.alt = '';
            const title = make('h2', 'lightbox-title', frame);
            const text = make('p', 'lightbox-text', frame);
            let at = start;
            const show = (i) => {
                at = (i + photos.length) % photos.length;
                img.src = photos[at].src;
                title.textContent = photos[at].title;
                text.textContent = photos[at].description;
            };
            const nav = make('div', 'lightbox-nav', frame);
            button('lightbox-previous', '‹', () => show(at - 1), nav);
            button('lightbox-next', '›', () => show(at + 1), nav);
            show(at);
        });
    }

    close() {
        document.removeEventListener('keydown', this.onKey);
        this.player?.dispose?.();
        this.player = null;
        this.shade?.remove();
        this.shade = null;
        this.kind = null;
    }
}
