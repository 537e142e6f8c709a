// Shapes: an SVG path by the style name (a plain rectangle for unknown names), filled and bordered.
import { styleLook, elementStyle, SHAPES, shapeBorderWidth, fitShapePath } from '../../core/styles.js';
import { rgb } from './dom.js';

const SVG = 'http://www.w3.org/2000/svg';

// The SVG draws in the element's own pixels, so that the border turns and scales with the element as on the
// editor's canvas. The border lies inside the box: the outline runs half a border in from it, and round
// joins keep a star's points from reaching past it.
export function buildShape(record) {
    const look = styleLook('shape', elementStyle(record));
    const d = look?.path ?? SHAPES.rectangle;
    if (!(record.width >= 0 && record.height >= 0)) return sizedByItsBox(record, d);
    const width = Math.max(0, record.width);
    const height = Math.max(0, record.height);
    const border = shapeBorderWidth(record.borderside, width, height);
    const { svg, path } = make(`0 0 ${width || 1} ${height || 1}`, record);
    const inner = { left: border / 2, top: border / 2, width: width - border, height: height - border };
    path.setAttribute('d', fitShapePath(d, inner));
    if (border > 0) {
        path.setAttribute('stroke-width', String(border));
        path.setAttribute('stroke-linejoin', 'round');
        path.setAttribute('stroke-linecap', 'round');
    }
    return { element: svg };
}

function make(viewBox, record) {
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('class', 'element-shape');
    svg.setAttribute('viewBox', viewBox);
    svg.setAttribute('preserveAspectRatio', 'none');
    const path = document.createElementNS(SVG, 'path');
    path.setAttribute('fill', rgb(record.color));
    if (record.borderside > 0) path.setAttribute('stroke', rgb(record.bordercolor, record.borderalpha));
    svg.append(path);
    return { svg, path };
}

// A shape without a size of its own (the mobile viewer's records fill their box): the path's 100 x 100 box
// stretched over it, the border as wide on the screen whatever the stretch.
function sizedByItsBox(record, d) {
    const { svg, path } = make('0 0 100 100', record);
    path.setAttribute('d', d);
    if (record.borderside > 0) {
        path.setAttribute('stroke-width', String(record.borderside));
        path.setAttribute('stroke-linejoin', 'round');
        path.setAttribute('vector-effect', 'non-scaling-stroke');
    }
    return { element: svg };
}
