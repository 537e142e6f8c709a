// Small helpers shared by the element kinds.
import { cssColor } from '../../core/layout.js';

export function make(tag, className, parent) {
    const element = document.createElement(tag);
    if (className) element.className = className;
    parent?.append(element);
    return element;
}

export function button(className, label, onClick, parent) {
    const b = make('button', className, parent);
    b.type = 'button';
    b.textContent = label;
    b.setAttribute('aria-label', label);
    b.addEventListener('click', (event) => {
        event.stopPropagation();
        onClick(event);
    });
    return b;
}

// RGB as a decimal number (the model's colours) -> CSS.
export const rgb = (value, alpha = 1) => cssColor(Number(value) & 0xffffff, alpha);

// Presses on controls must not start a page turn: the flip engine listens on the book.
export function keepPointer(element) {
    for (const type of ['mousedown', 'touchstart', 'pointerdown'])
        element.addEventListener(type, (event) => event.stopPropagation(), { passive: true });
}

// How online media open after a click: in the page over http(s) ('embed'), in a new window from a
// publication on disk ('window'), not at all in the design preview ('none').
export function onlineMode() {
    if (document.querySelector('meta[name="pagewing-publication"]') === null) return 'none';
    return /^https?:$/.test(location.protocol) ? 'embed' : 'window';
}
