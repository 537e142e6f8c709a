// The loading screen of the book's preloader, over the whole window until the book is shown. Each preloader
// movie names its look (bookcase, classic, midnight); the screen shows how much of the book has loaded.
export const PRELOADER_LOOKS = ['bookcase', 'classic', 'midnight'];

// An unknown or missing name gets the program's fallback preloader.
export function preloaderLook(name) {
    const look = String(name ?? '')
        .trim()
        .toLowerCase();
    return PRELOADER_LOOKS.includes(look) ? look : 'bookcase';
}

const PARTS = {
    bookcase: ['shelf', 'track', 'percent'],
    classic: ['pages', 'percent', 'track'],
    midnight: ['ring', 'percent'],
};

export class Preloader {
    constructor(body, name) {
        this.look = preloaderLook(name);
        this.element = document.createElement('div');
        this.element.id = 'preloader';
        this.element.className = `preloader preloader-${this.look}`;
        this.element.setAttribute('role', 'progressbar');
        this.element.setAttribute('aria-valuemin', '0');
        this.element.setAttribute('aria-valuemax', '100');
        this.element.setAttribute('aria-label', 'Loading');
        for (const part of PARTS[this.look]) {
            const child = document.createElement('div');
            child.className = `preloader-${part}`;
            if (part === 'track')
                child.append(Object.assign(document.createElement('div'), { className: 'preloader-fill' }));
            if (part === 'ring')
                child.append(Object.assign(document.createElement('div'), { className: 'preloader-hole' }));
            this.element.append(child);
        }
        this.percent = this.element.querySelector('.preloader-percent');
        body.append(this.element);
        this.progress(0);
    }

    // fraction: 0..1 of the book loaded.
    progress(fraction) {
        const value = Math.round(Math.min(1, Math.max(0, Number(fraction) || 0)) * 100);
        this.value = value;
        this.element.style.setProperty('--progress', String(value / 100));
        this.element.setAttribute('aria-valuenow', String(value));
        this.percent.textContent = `${value}%`;
    }

    // Nothing to load (the preloader alone, as its dialog plays it): the progress runs round for ever.
    demonstrate() {
        const started = performance.now();
        const step = () => {
            if (!this.element.isConnected) return;
            this.progress(((performance.now() - started) % 4000) / 4000);
            this.timer = setTimeout(step, 80);
        };
        step();
    }

    remove() {
        clearTimeout(this.timer);
        this.element.remove();
    }
}
