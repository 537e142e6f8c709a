// What makes the book comfortable to read: panning a zoomed book by dragging, the page edges and spine
// shadow at rest, and the page named in the address.
import { argbColor, edgeWidths } from '../core/layout.js';
import { smallPicturePath } from '../core/paths.js';

// While zoomed, a drag on the stage scrolls it instead of turning a page (the stage scrolls edge to edge).
export function installPanning(stage, isZoomed) {
    let from = null;
    const down = (event) => {
        if (!isZoomed() || event.button !== 0) return;
        event.stopPropagation();
        event.preventDefault();
        from = { x: event.clientX, y: event.clientY, left: stage.scrollLeft, top: stage.scrollTop };
        stage.classList.add('panning');
    };
    const move = (event) => {
        if (!from) return;
        event.stopPropagation();
        stage.scrollLeft = from.left - (event.clientX - from.x);
        stage.scrollTop = from.top - (event.clientY - from.y);
    };
    const up = () => {
        from = null;
        stage.classList.remove('panning');
    };
    // a touch scrolls the stage natively once the flip engine does not take it
    const touch = (event) => {
        if (isZoomed()) event.stopPropagation();
    };
    stage.addEventListener('mousedown', down, true);
    window.addEventListener('mousemove', move, true);
    window.addEventListener('mouseup', up, true);
    stage.addEventListener('touchstart', touch, true);
    return () => {
        stage.removeEventListener('mousedown', down, true);
        window.removeEventListener('mousemove', move, true);
        window.removeEventListener('mouseup', up, true);
        stage.removeEventListener('touchstart', touch, true);
    };
}

// Page edges left and right of the block and the shadow in the spine. `lone` names the half of a two-page
// block where a cover shows alone ('left' or 'right'), so that the stack lies under that page only.
export function decorateBook(block, { edges, edgeColor, spineColor, shadow, spine, perspective = 0, lone = null }) {
    if (!block) return;
    block
        .querySelectorAll(':scope > .page-edge, :scope > .spine-shadow, :scope > .page-stack')
        .forEach((e) => e.remove());
    const edge = (side, width) => {
        if (!width) return;
        const element = document.createElement('div');
        element.className = `page-edge page-edge-${side}`;
        element.style.width = `${width}px`;
        element.style.setProperty('--edge-color', argbColor(edgeColor));
        block.append(element);
    };
    edge('left', edges.left);
    edge('right', edges.right);
    // edge perspective: the stack's thickness seen from above the book, narrowing away from the reader
    const depth = stackDepth(perspective);
    if (depth) {
        const stack = document.createElement('div');
        stack.className = 'page-stack';
        stack.style.height = `${depth}px`;
        stack.style.left = lone === 'right' ? '50%' : `${-edges.left}px`;
        stack.style.right = lone === 'left' ? '50%' : `${-edges.right}px`;
        stack.style.setProperty('--edge-color', argbColor(edgeColor));
        stack.style.setProperty('--stack-depth', `${depth}px`);
        block.append(stack);
        block.querySelectorAll(':scope > .page-edge').forEach((e) => e.classList.add('perspective'));
    }
    if (spine && shadow > 0) {
        const element = document.createElement('div');
        element.className = 'spine-shadow';
        element.style.setProperty('--spine-shadow', String(Math.min(1, shadow)));
        element.style.setProperty('--spine-color', argbColor(spineColor));
        block.append(element);
    }
}

// Pixels of the stack drawn below the pages for an edge perspective of 0 (none) to 1.
export function stackDepth(perspective) {
    const p = Math.min(1, Math.max(0, Number(perspective) || 0));
    return p ? Math.round(2 + 8 * p) : 0;
}

// Page edges by the book's thickness and a spine shadow between two pages, as a book at rest has.
export function decorateView(view) {
    if (!view.nav || !view.flip.block) return;
    const spread = view.nav.spread;
    decorateBook(view.flip.block, {
        edges: edgeWidths({
            thickness: view.setting('pagethickness'),
            sideCount: view.nav.sideCount,
            before: spread[0],
            shown: spread.length,
        }),
        edgeColor: view.setting('edgecolor'),
        spineColor: view.setting('spinecolor'),
        shadow: view.book.pages[view.nav.page]?.shadows ?? 0.5,
        spine: !view.nav.single && spread.length === 2,
        perspective: view.setting('edgeperspective'),
        // the flip engine shows the first side alone on the right of the block and the last on the left
        lone: view.nav.single || spread.length !== 1 ? null : spread[0] === 0 ? 'right' : 'left',
    });
}

// The page named by the address ("#page=12"), and again whenever the reader changes it.
export function watchAddressPage(onPage) {
    const changed = () => onPage(location.hash);
    window.addEventListener('hashchange', changed);
    return () => window.removeEventListener('hashchange', changed);
}

// The thumbnail panel's items: each page's small picture in the reader's language, the page picture behind.
export function thumbnailItems(view) {
    return view.book.pages.map((page, index) => {
        const picture = page.pictures?.[view.language] ?? page.picture;
        return {
            page: index,
            url: view.url(smallPicturePath(picture) ?? picture),
            fallback: view.url(picture),
        };
    });
}
