// Video players: a <video> with our own controls. Nothing is loaded until the page is on view; autoplay
// starts after `delay` ms and fades in over `fade` ms.
import { make, button, keepPointer } from './dom.js';
import { argbColor } from '../../core/layout.js';
import { styleLook } from '../../core/styles.js';

const timeText = (s) =>
    Number.isFinite(s) ? `${Math.floor(s / 60)}:${String(Math.floor(s % 60)).padStart(2, '0')}` : '0:00';

// options: { src, preview, autoplay, delay, fade, loop, restart, nopause, guicolor }, addresses resolved.
export function videoPlayer(options) {
    const box = make('div', 'element-video');
    const video = make('video', '', box);
    video.preload = 'none';
    video.playsInline = true;
    video.loop = options.loop;
    if (options.preview) video.poster = options.preview;
    // Until it first plays, a video shows its preview picture or, without one, a play mark over its first
    // frame: never an empty box.
    const poster = make('div', 'video-poster', box);
    poster.textContent = '▶';
    keepPointer(poster);
    poster.addEventListener('click', () => start());
    const bar = make('div', 'media-bar', box);
    bar.style.background = styleLook('skin', options.gui)?.bar ?? argbColor(options.guicolor ?? 2134061875);
    keepPointer(bar);
    keepPointer(video);
    const play = button('media-play', '▶', () => (video.paused ? start() : pause()), bar);
    const progress = make('input', 'media-progress', bar);
    progress.type = 'range';
    progress.min = '0';
    progress.max = '1000';
    progress.value = '0';
    progress.addEventListener('input', () => {
        if (video.duration) video.currentTime = (Number(progress.value) / 1000) * video.duration;
    });
    const time = make('span', 'media-time', bar);
    button(
        'media-mute',
        '🔊',
        (e) => {
            video.muted = !video.muted;
            e.target.textContent = video.muted ? '🔇' : '🔊';
        },
        bar,
    );
    video.addEventListener('timeupdate', () => {
        if (video.duration) progress.value = String(Math.round((video.currentTime / video.duration) * 1000));
        time.textContent = timeText(video.currentTime);
    });
    video.addEventListener('play', () => {
        poster.hidden = true;
        play.textContent = options.nopause ? '▶' : '❚❚';
    });
    video.addEventListener('pause', () => (play.textContent = '▶'));
    video.addEventListener('click', () => (video.paused ? start() : pause()));
    let timer = null;
    let loaded = false;
    const load = () => {
        if (loaded) return;
        loaded = true;
        video.preload = 'auto';
        video.src = options.src;
    };
    function start() {
        load();
        video.play().catch(() => {});
    }
    function pause() {
        if (!options.nopause) video.pause();
    }
    return {
        element: box,
        media: video,
        show() {
            load();
            if (options.restart) video.currentTime = 0;
            if (!options.autoplay) return;
            clearTimeout(timer);
            timer = setTimeout(
                () => {
                    if (options.fade > 0) video.animate([{ opacity: 0 }, { opacity: 1 }], { duration: options.fade });
                    start();
                },
                Math.max(0, options.delay),
            );
        },
        hide(stop) {
            clearTimeout(timer);
            if (stop) video.pause();
        },
        dispose() {
            clearTimeout(timer);
            video.pause();
            video.removeAttribute('src');
            video.load();
        },
    };
}

export function buildVideo(record, ctx) {
    const player = videoPlayer({
        ...record,
        // The editor's "Autoplay when enter the page" is `onlywhenactive`; `autoplay` alone is always set.
        autoplay: record.autoplay && record.onlywhenactive,
        src: ctx.url(record.src),
        preview: record.preview ? ctx.url(record.preview) : '',
    });
    const hide = player.hide;
    player.hide = () => hide(record.onlywhenactive);
    return player;
}
