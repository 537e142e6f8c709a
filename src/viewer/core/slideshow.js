// The automatic slide show: turns a page every `delay` seconds; at the end it stops or starts again.
// Timers are passed in so that the show can be driven without a browser.
export class SlideShow {
    constructor({
        advance,
        atEnd,
        restart,
        onChange = () => {},
        setTimer = (fn, ms) => setTimeout(fn, ms),
        clearTimer = (id) => clearTimeout(id),
    }) {
        Object.assign(this, { advance, atEnd, restart, setTimer, clearTimer, onChange });
        this.delay = 3;
        this.repeat = false;
        this.timer = null;
    }

    get playing() {
        return this.timer !== null;
    }

    configure({ delay, repeat }) {
        if (Number.isFinite(delay) && delay > 0) this.delay = delay;
        if (typeof repeat === 'boolean') this.repeat = repeat;
        if (this.playing) this.schedule();
    }

    play() {
        this.schedule();
        this.onChange(true);
    }

    stop() {
        if (this.timer !== null) this.clearTimer(this.timer);
        const was = this.playing;
        this.timer = null;
        if (was) this.onChange(false);
    }

    schedule() {
        if (this.timer !== null) this.clearTimer(this.timer);
        this.timer = this.setTimer(() => this.tick(), Math.round(this.delay * 1000));
    }

    tick() {
        this.timer = null;
        if (this.atEnd()) {
            if (!this.repeat) {
                this.onChange(false);
                return;
            }
            this.restart();
        } else {
            this.advance();
        }
        this.schedule();
    }
}
