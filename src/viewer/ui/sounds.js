// Page sounds and background music. Browsers refuse to play sound before the reader's first gesture, so
// the music starts with it. Mute silences every sound of the book; dispose stops them for good.
import { parsePlaylist, trackOrder, nextTrack } from '../core/media.js';

export const FLIP_SOUND = 'flip.mp3';

export class Sounds {
    // url(path) -> address; setting(name) -> value in force; readText(path) -> text or null;
    // playlistPath() -> the background playlist's book path or ''.
    constructor({ url, setting, readText, playlistPath }) {
        Object.assign(this, { url, setting, readText, playlistPath });
        this.muted = false;
        this.disposed = false;
        this.flips = 0;
        this.music = null;
        this.gestured = false;
        this.onGesture = () => {
            this.gestured = true;
            this.startMusic();
        };
        for (const type of ['pointerdown', 'keydown', 'touchstart'])
            document.addEventListener(type, this.onGesture, { once: true, capture: true });
    }

    pageTurned() {
        if (this.disposed || this.muted || this.setting('pagesounds') === false) return;
        this.flips += 1;
        const folder = this.setting('sndpath') || 'files/snd/';
        const audio = new Audio(this.url(folder.replace(/\/?$/, '/') + FLIP_SOUND));
        audio.play().catch(() => {});
    }

    async startMusic() {
        for (const type of ['pointerdown', 'keydown', 'touchstart'])
            document.removeEventListener(type, this.onGesture, { capture: true });
        const path = this.playlistPath();
        if (this.disposed || this.music || !path) return;
        const text = await this.readText(path);
        let list;
        try {
            list = text === null ? null : parsePlaylist(text);
        } catch {
            list = null;
        }
        if (!list?.tracks.length || this.disposed) return;
        const audio = new Audio();
        audio.muted = this.muted;
        const order = trackOrder(list.tracks.length, list.playmode);
        let at = 0;
        const play = () => {
            audio.src = this.url(list.tracks[order[at]].src);
            audio.play().catch(() => {});
        };
        audio.addEventListener('ended', () => {
            const next = nextTrack(at, order.length, list.loopmode);
            if (next === null) return;
            at = next;
            play();
        });
        this.music = audio;
        play();
    }

    // Another playlist from the host: the music changes at once when the reader has already been active.
    restartMusic() {
        this.music?.pause();
        this.music = null;
        if (this.gestured) this.startMusic();
    }

    toggleMute() {
        this.setMuted(!this.muted);
    }

    setMuted(muted) {
        this.muted = muted;
        if (this.music) this.music.muted = muted;
        document.querySelectorAll('audio, video').forEach((media) => {
            media.muted = muted;
        });
    }

    dispose() {
        this.disposed = true;
        for (const type of ['pointerdown', 'keydown', 'touchstart'])
            document.removeEventListener(type, this.onGesture, { capture: true });
        this.music?.pause();
        this.music = null;
    }

    snapshot() {
        return {
            muted: this.muted,
            flipSounds: this.flips,
            music: this.music ? { playing: !this.music.paused, src: this.music.currentSrc } : null,
        };
    }
}
