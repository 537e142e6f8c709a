// The page editor's canvas held against the viewer: where the viewer shows an element, measured in page pixels
// like the canvas's boxes, and the check that both agree within a pixel with the same shape fill.
import assert from 'node:assert/strict';

// An element's box on its page (after rotation, as the canvas reports it) and its shape fill in the viewer.
export async function viewerPlace(page, pageIndex, index, pageWidth) {
    return page.$eval(
        `.element[data-page="${pageIndex}"][data-index="${index}"]`,
        (e, width) => {
            const side = e.closest('.side').getBoundingClientRect();
            const r = e.getBoundingClientRect();
            const scale = side.width / width;
            const fill = e.querySelector('path')?.getAttribute('fill') ?? '';
            return {
                box: [r.left - side.left, r.top - side.top, r.width, r.height].map((v) => v / scale),
                fill: (fill.match(/\d+/g) ?? []).slice(0, 3).map(Number),
            };
        },
        pageWidth,
    );
}

// element: { name, index, box, fill? } as the canvas gave it.
export function assertSamePlace(element, viewer, what) {
    element.box.forEach((v, i) =>
        assert.ok(Math.abs(v - viewer.box[i]) <= 1, `${what}: canvas ${element.box} viewer ${viewer.box}`),
    );
    if (element.fill) assert.deepEqual(element.fill, viewer.fill, `${what}: fill`);
}
