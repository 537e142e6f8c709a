// The looks the settings panel tunes on the book itself: page shading towards the spine, the fold's highlight
// while a page turns, the mirrored book on the floor, pages bending into the spine and the drag area at the
// outer corners. A setting that is off adds nothing, so the book looks as it does without it.
import { reflectionLook, dragCorner } from '../core/bookeffects.js';

// Classes and variables on #book for the side overlays (viewer.css draws them).
export function applyBookEffects(view) {
    const book = view.elements.book;
    const shading = view.setting('bggradient') === true;
    const curve = Number(view.setting('spinecurvature')) || 0;
    book.classList.toggle('shading', shading);
    book.classList.toggle('curved', curve !== 0);
    // the bend keeps to the inner part of the page, as the shading does: at most 30 % of its width
    book.style.setProperty('--curve-width', `${Math.round(Math.min(1, Math.abs(curve)) * 30)}%`);
    book.style.setProperty('--curve-strength', String(Math.min(1, Math.abs(curve) * 1.6)));
    book.classList.toggle('curve-up', curve > 0);
    applyReflection(view);
    watchFold(view);
}

// The reflection below the block (Chromium's box reflection; the room for it is kept in #book's padding).
function applyReflection(view) {
    const block = view.flip.block;
    const look = reflectionLook(view.reflection());
    view.elements.book.style.paddingBottom = look ? `${Math.round(look.room * (view.flip.size?.height ?? 0))}px` : '';
    if (!block) return;
    block.classList.toggle('reflecting', Boolean(look));
    if (!look) return;
    block.style.setProperty('--reflect-gap', `${Math.round(look.gap * view.flip.size.height)}px`);
    block.style.setProperty(
        '--reflect-mask',
        `linear-gradient(to bottom, transparent ${Math.round((1 - look.fade) * 100)}%, rgba(0, 0, 0, ${look.alpha}))`,
    );
}

// The fold line follows the engine's inner shadow, which lies along the fold of a turning soft page: the same
// box and clip, a bright line at its fold edge instead of the shadow.
function watchFold(view) {
    view.foldWatch?.disconnect();
    view.foldWatch = null;
    const strength = Math.min(1, Math.max(0, Number(view.setting('foldfx')) || 0));
    const block = view.flip.block;
    const shadow = block?.querySelector('.stf__innerShadow');
    block?.querySelector('.fold-line')?.remove();
    if (!strength || !shadow) return;
    const line = document.createElement('div');
    line.className = 'fold-line';
    shadow.after(line);
    const follow = () => {
        const css = shadow.style.cssText;
        if (!css || shadow.style.display === 'none') {
            line.style.cssText = 'display: none';
            return;
        }
        const towards = /to left/.test(shadow.style.background) ? 'to left' : 'to right';
        line.style.cssText = css;
        line.style.background = `linear-gradient(${towards}, rgba(255, 255, 255, ${strength}) 0px, rgba(255, 255, 255, ${strength * 0.45}) 3px, rgba(255, 255, 255, 0) 12px)`;
        line.style.zIndex = String(Number(shadow.style.zIndex || 10) + 1);
    };
    view.foldWatch = new MutationObserver(follow);
    view.foldWatch.observe(shadow, { attributes: true, attributeFilter: ['style'] });
    follow();
}

// A mouse drag starts only in the outer corners when the drag area is a size; touch swipes are left alone.
export function installDragArea(stage, view) {
    const down = (event) => {
        const block = view.flip.block;
        if (event.button !== 0 || !block || !block.contains(event.target) || view.zoom > 1) return;
        const size = dragCorner(view.setting('dragarea'));
        if (size === null) return;
        const r = block.getBoundingClientRect();
        const x = event.clientX - r.left;
        const y = event.clientY - r.top;
        const nearX = x <= size || x >= r.width - size;
        const nearY = y <= size || y >= r.height - size;
        if (!(nearX && nearY)) event.stopPropagation();
    };
    stage.addEventListener('mousedown', down, true);
    return () => stage.removeEventListener('mousedown', down, true);
}
