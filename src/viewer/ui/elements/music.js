// Music players of a playlist file: in order or shuffled, once, the list again or the track again;
// `startmini` shows a small button until the reader opens the player.
import { make, button, keepPointer } from './dom.js';
import { parsePlaylist, trackOrder, nextTrack } from '../../core/media.js';
import { styleLook } from '../../core/styles.js';

// playlistPath: the playlist file in the book; readText(path) -> its text or null; url(path) -> address.
export function musicPlayer({ playlistPath, skin, readText, url, onlywhenactive = false }) {
    const box = make('div', 'element-music');
    keepPointer(box);
    const look = styleLook('skin', skin);
    if (look) box.style.setProperty('--player-bar', look.bar);
    const audio = make('audio', '', box);
    audio.preload = 'none';
    const play = button('media-play', '▶', () => (audio.paused ? start() : audio.pause()), box);
    const title = make('span', 'music-title', box);
    button('media-next', '⏭', () => advance(true), box);
    let list = null;
    let order = [];
    let at = 0;
    const ready = readText(playlistPath).then((text) => {
        try {
            list = text === null ? null : parsePlaylist(text);
        } catch {
            list = null;
        }
        if (!list || !list.tracks.length) {
            title.textContent = '—';
            return;
        }
        order = trackOrder(list.tracks.length, list.playmode);
        box.classList.toggle('mini', list.startmini);
        cue();
    });
    function cue() {
        const track = list.tracks[order[at]];
        title.textContent = track.name || track.src.split('/').pop();
        audio.src = url(track.src);
    }
    function start() {
        box.classList.remove('mini');
        ready.then(() => list?.tracks.length && audio.play().catch(() => {}));
    }
    function advance(byHand) {
        if (!list?.tracks.length) return;
        const next = byHand ? (at + 1) % order.length : nextTrack(at, order.length, list.loopmode);
        if (next === null) return;
        at = next;
        cue();
        audio.play().catch(() => {});
    }
    audio.addEventListener('ended', () => advance(false));
    audio.addEventListener('play', () => (play.textContent = '❚❚'));
    audio.addEventListener('pause', () => (play.textContent = '▶'));
    return {
        element: box,
        media: audio,
        ready,
        start,
        hide() {
            if (onlywhenactive || list?.onlywhenactive) audio.pause();
        },
        dispose() {
            audio.pause();
            audio.removeAttribute('src');
        },
    };
}

export function buildMusic(record, ctx) {
    return musicPlayer({
        playlistPath: record.src,
        skin: '',
        readText: ctx.readText,
        url: ctx.url,
        onlywhenactive: record.onlywhenactive,
    });
}
