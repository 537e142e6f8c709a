// Music players of a playlist file: in order or shuffled, once, the list again or the track again;
// `startmini` shows a small button until the reader opens the player.
import { make, button, keepPointer } from './dom.js';
import { parsePlaylist, trackOrder, nextTrack } from '../../core/media.js';
import { styleLook } from '../../core/styles.js';

// playlistPath: the playlist file in the book; readText(path) -> its text or null; url(path) -> address.
export function musicPlayer({ playlistPath, skin, readText, url, onlywhenactive = false }) {
    const box = make('div', 'element-music');
    keepPointer(box);
    // The skin's colours: the one given, else the one the playlist names.
    const dress = (path) => {
        const look = styleLook('skin', path);
        if (!look) return false;
        box.style.setProperty('--player-bar', look.bar);
        box.style.setProperty('--player-accent', look.accent);
        return true;
    };
    const dressed = dress(skin);
    const audio = make('audio', '', box);
    audio.preload = 'none';
    const play = button('media-play', '▶', () => (audio.paused ? start() : audio.pause()), box);
    // A note tells music from a video at a glance, as on the editor's canvas.
    make('span', 'music-note', box).textContent = '♫';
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
        if (!dressed) dress(list.skin);
        order = trackOrder(list.tracks.length, list.playmode);
        // Small, it is a music button: the note until the reader opens the player.
        box.classList.toggle('mini', list.startmini);
        if (list.startmini) play.textContent = '♫';
        cue();
    });
    function cue() {
        const track = list.tracks[order[at]];
        title.textContent = track.name || track.src.split('/').pop();
        audio.src = url(track.src);
    }
    function start() {
        if (box.classList.contains('mini')) play.textContent = '▶';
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
