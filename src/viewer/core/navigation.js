// Where the reader is and where each command leads, in book pages; DOM-free.
import { buildSides, sideOfPage, pageAtSide, pagesOnView, spreadOf } from './sides.js';

export class Navigation {
    constructor(pages, { rtl = false } = {}) {
        this.pages = pages;
        this.layout = buildSides(pages, { rtl });
        this.side = 0;
        this.single = false; // one side at a time, as on a narrow screen
    }

    get sideCount() {
        return this.layout.sides.length;
    }
    get rtl() {
        return this.layout.rtl;
    }
    get pageCount() {
        return this.pages.length;
    }

    // Book page (0-based) the reader is on and the pages on view.
    get page() {
        if (this.single) return this.onView[0] ?? pageAtSide(this.layout, this.side);
        return pageAtSide(this.layout, this.side);
    }
    get onView() {
        if (!this.single) return pagesOnView(this.layout, this.side);
        const page = this.layout.sides[this.side]?.page ?? -1;
        return page >= 0 ? [page] : [];
    }
    get spread() {
        return this.single ? [this.side] : spreadOf(this.sideCount, this.side);
    }

    sideFor(page) {
        return sideOfPage(this.layout, page);
    }

    // The side a reading-order step leads to; null when there is nowhere to go.
    step(direction) {
        if (this.single) return this.singleStep(direction);
        const spread = this.spread;
        const forwardOnScreen = this.rtl ? -direction : direction;
        const target = forwardOnScreen > 0 ? spread[spread.length - 1] + 1 : spread[0] - 1;
        return target >= 0 && target < this.sideCount ? target : null;
    }

    // One side on: blank sides are passed over.
    singleStep(direction) {
        const forwardOnScreen = this.rtl ? -direction : direction;
        for (let side = this.side + forwardOnScreen; side >= 0 && side < this.sideCount; side += forwardOnScreen)
            if (this.layout.sides[side].page >= 0) return side;
        return null;
    }

    first() {
        return this.sideFor(0);
    }
    last() {
        return this.sideFor(this.pageCount - 1);
    }

    // Reading-order position of the current spread, for "first"/"last" checks.
    isAtStart() {
        return this.step(-1) === null;
    }
    isAtEnd() {
        return this.step(1) === null;
    }
}

// Page-number entry: "7" -> page index 6; anything else -> null.
export function parsePageEntry(text, pageCount) {
    const m = /^\s*(\d+)/.exec(String(text));
    if (!m || !pageCount) return null;
    return Math.min(pageCount, Math.max(1, Number(m[1]))) - 1;
}

// "#page=12" in the address -> page index 11 (clamped to the book); null when the address names no page.
export function pageFromHash(hash, pageCount) {
    const m = /(?:^#|[#&])page=(\d+)(?:&|$)/i.exec(String(hash ?? ''));
    if (!m || !pageCount) return null;
    return Math.min(pageCount, Math.max(1, Number(m[1]))) - 1;
}

// The text of the page-number box: "3" or "2-3" (1-based), then " / count".
export function pageLabel(onView, pageCount) {
    if (!onView.length) return pageCount ? `- / ${pageCount}` : '';
    const numbers = [...onView].sort((a, b) => a - b).map((p) => p + 1);
    const shown = numbers.length > 1 ? `${numbers[0]}-${numbers[numbers.length - 1]}` : `${numbers[0]}`;
    return `${shown} / ${pageCount}`;
}

// Bookmark requests on a list of { page (1-based), title, color }; page 0 means the current page.
export function applyBookmarkAction(list, action, currentPage) {
    const out = [...list];
    const entry = () => ({
        page: action.page > 0 ? action.page : currentPage + 1,
        title: action.title,
        color: action.color,
    });
    switch (action.action) {
        case 'addBookmark':
            out.push(entry());
            break;
        case 'removeBookmark':
            if (action.index >= 0 && action.index < out.length) out.splice(action.index, 1);
            break;
        case 'updateBookmark':
            if (action.index >= 0 && action.index < out.length) out[action.index] = entry();
            break;
        case 'insertBookmark':
            out.splice(Math.min(out.length, Math.max(0, action.index + 1)), 0, entry());
            break;
        default:
            break;
    }
    return out;
}
