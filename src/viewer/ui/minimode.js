// Mini mode: a book embedded small shows alone, turned by click and swipe, with one button to full screen
// (a window of its own when the browser refuses full screen, as in a frame that does not allow it).
import { miniModeBox, isMini } from '../core/layout.js';

function fullButton(view) {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'mini-full';
    button.textContent = '⤢';
    button.title = view.text('LNG_FULLSCREEN');
    button.setAttribute('aria-label', button.title);
    button.addEventListener('click', async () => {
        try {
            if (!document.documentElement.requestFullscreen) throw new Error('no full screen');
            await document.documentElement.requestFullscreen();
        } catch {
            window.open(location.href, '_blank', 'noopener');
        }
    });
    return button;
}

// Puts the viewer in or out of mini mode for the window's size now; true when it is in.
export function applyMiniMode(view) {
    const box = miniModeBox(view.setting('minimode'), view.book.settings);
    const mini = !document.fullscreenElement && isMini(box, { width: window.innerWidth, height: window.innerHeight });
    document.body.classList.toggle('mini', mini);
    let button = document.querySelector('.mini-full');
    if (mini && !button) {
        button = fullButton(view);
        document.body.append(button);
    }
    if (!mini) button?.remove();
    if (mini) view.panels.close();
    return mini;
}
