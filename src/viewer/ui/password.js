// Pages from the password's start page on stay covered until the reader gives it. This keeps casual readers
// out of a page's view; the files themselves are not protected.
import { passwordRule, isCovered } from '../core/media.js';

export class PasswordCovers {
    // hostValue() -> the host's "secret###start" text or undefined; settings: the book's.
    constructor(settings, hostValue) {
        this.settings = settings;
        this.hostValue = hostValue;
        this.unlocked = false;
        this.covers = new Set();
    }

    rule() {
        return passwordRule(this.settings, this.hostValue());
    }

    covered(page) {
        return isCovered(this.rule(), page, this.unlocked);
    }

    // Covers the side element of a page when it must be; removes covers no longer needed.
    apply(sideElements, pageOf) {
        sideElements.forEach((host, i) => {
            const page = pageOf(i);
            const cover = host.querySelector(':scope > .password-cover');
            const want = page >= 0 && this.covered(page);
            if (want && !cover) host.append(this.makeCover());
            if (!want && cover) cover.remove();
        });
    }

    makeCover() {
        const cover = document.createElement('form');
        cover.className = 'password-cover';
        for (const type of ['mousedown', 'touchstart', 'pointerdown'])
            cover.addEventListener(type, (event) => event.stopPropagation(), { passive: true });
        const label = document.createElement('label');
        label.textContent = 'Password';
        const input = document.createElement('input');
        input.type = 'password';
        input.className = 'password-input';
        input.autocomplete = 'off';
        label.append(document.createElement('br'), input);
        const go = document.createElement('button');
        go.type = 'submit';
        go.textContent = 'OK';
        cover.append(label, go);
        cover.addEventListener('submit', (event) => {
            event.preventDefault();
            if (input.value === this.rule()?.password) {
                this.unlocked = true;
                document.querySelectorAll('.password-cover').forEach((c) => c.remove());
            } else {
                input.value = '';
                cover.classList.add('wrong');
            }
        });
        return cover;
    }
}
