// The mobile reader's sounds (sounds.xml): the flip sound as a page turns, a page's own sound while the page
// is on view, and one switch for all of them. Turns are the reader's gestures, so browsers let them play.
export class MobileSounds {
    // sounds: { flipping: url or '', pages: [{ page (from 1), url, repeat }] }; url(path) -> address or null.
    constructor(sounds, url) {
        Object.assign(this, { sounds, url });
        this.muted = false;
        this.flips = 0;
        this.playing = new Map(); // page -> its audio
    }

    // The view (page indexes from 0) after a turn.
    turned(view) {
        const flip = this.url(this.sounds.flipping);
        if (flip && !this.muted) {
            this.flips += 1;
            new Audio(flip).play().catch(() => {});
        }
        const wanted = new Set(view.map((i) => i + 1));
        for (const [page, audio] of this.playing)
            if (!wanted.has(page)) {
                audio.pause();
                this.playing.delete(page);
            }
        for (const sound of this.sounds.pages) {
            const address = this.url(sound.url);
            if (!wanted.has(sound.page) || this.playing.has(sound.page) || !address) continue;
            const audio = new Audio(address);
            audio.loop = sound.repeat;
            audio.muted = this.muted;
            audio.play().catch(() => {});
            this.playing.set(sound.page, audio);
        }
    }

    setMuted(muted) {
        this.muted = muted;
        for (const audio of this.playing.values()) audio.muted = muted;
        for (const media of document.querySelectorAll('video')) media.muted = muted;
    }

    snapshot() {
        return { muted: this.muted, flips: this.flips, pages: [...this.playing.keys()] };
    }
}
