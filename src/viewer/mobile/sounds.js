// The mobile reader's sounds (sounds.xml): the flip sound as a page turns, a page's own sound while the page
// is on view (with the background switch on, until another page's sound starts), and one switch for all of
// them. Turns are the reader's gestures, so browsers let them play.
export class MobileSounds {
    // sounds: { background, flipping: url or '', pages: [{ page (from 1), url, repeat }] }; url(path) -> address
    // or null.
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
        const starting = this.sounds.pages.filter(
            (s) => wanted.has(s.page) && !this.playing.has(s.page) && this.url(s.url),
        );
        // with the background switch on, a page's sound plays on after its page until another one starts
        const keep = (page) => wanted.has(page) || (this.sounds.background && !starting.length);
        for (const [page, audio] of this.playing)
            if (!keep(page)) {
                audio.pause();
                this.playing.delete(page);
            }
        for (const sound of starting) {
            const address = this.url(sound.url);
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
        return {
            muted: this.muted,
            background: Boolean(this.sounds.background),
            flips: this.flips,
            pages: [...this.playing.keys()],
        };
    }
}
