// Book pages -> the sides the flip engine turns, in left-to-right screen order.
// The front cover stands alone on the right (a closed book); after it sides pair as (left, right).
// A landscape page fills a whole spread: its halves are two sides; a blank side is put before it
// when its first half would land on the wrong side. The count is kept even so that the back cover
// also stands alone, which a right-to-left book needs for its reversed order to pair the same way.

export function buildSides(pages, { rtl = false } = {}) {
    const reading = [];
    const blank = () => ({ page: -1, part: 'blank' });
    pages.forEach((page, index) => {
        if (!page.landscape) {
            reading.push({ page: index, part: 'full' });
            return;
        }
        // a spread starts at an odd reading position (after the cover)
        if (reading.length % 2 === 0) reading.push(blank());
        const halves = rtl ? ['right', 'left'] : ['left', 'right'];
        halves.forEach((part) => reading.push({ page: index, part }));
    });
    if (reading.length % 2 === 1) {
        if (reading.length > 1 && reading[reading.length - 1].part === 'full')
            reading.splice(reading.length - 1, 0, blank());
        else reading.push(blank());
    }
    const sides = rtl ? reading.reverse() : reading;
    const firstSide = new Array(pages.length).fill(-1);
    sides.forEach((side, i) => {
        if (side.page >= 0 && firstSide[side.page] < 0) firstSide[side.page] = i;
    });
    return { sides, firstSide, rtl };
}

// The sides shown together with side i: [i] for a lone cover, else the (left, right) pair.
export function spreadOf(sideCount, i) {
    if (i <= 0) return [0];
    if (i >= sideCount - 1 && sideCount % 2 === 0) return [sideCount - 1];
    const left = i % 2 === 1 ? i : i - 1;
    return left + 1 < sideCount ? [left, left + 1] : [left];
}

// Book pages on view at side i, in reading order (blank sides left out, a spread counted once).
export function pagesOnView(layout, i) {
    const shown = spreadOf(layout.sides.length, i)
        .map((s) => layout.sides[s]?.page ?? -1)
        .filter((p) => p >= 0);
    const unique = [...new Set(shown)];
    return layout.rtl ? unique.reverse() : unique;
}

// The side to open for a book page (0-based); out-of-range pages are clamped.
export function sideOfPage(layout, page) {
    const count = layout.firstSide.length;
    if (!count) return 0;
    return Math.max(0, layout.firstSide[Math.min(Math.max(0, page), count - 1)]);
}

// The book page a reader is on at side i: the first page of the spread in reading order.
export function pageAtSide(layout, i) {
    const shown = pagesOnView(layout, i);
    return shown.length ? shown[0] : 0;
}

// Sides within `spreads` spreads of side i, nearest first: these get their pictures.
export function sidesNear(sideCount, i, spreads) {
    const result = [];
    const seen = new Set();
    const add = (s) => {
        for (const side of spreadOf(sideCount, s)) {
            if (side >= 0 && side < sideCount && !seen.has(side)) {
                seen.add(side);
                result.push(side);
            }
        }
    };
    add(i);
    const here = spreadOf(sideCount, i);
    for (let d = 1; d <= spreads; d++) {
        add(here[here.length - 1] + 1 + 2 * (d - 1));
        add(here[0] - 1 - 2 * (d - 1));
    }
    return result;
}
