// Shapes: an SVG path by the style name (a plain rectangle for unknown names), filled and bordered.
import { styleLook, elementStyle, SHAPES } from '../../core/styles.js';
import { rgb } from './dom.js';

const SVG = 'http://www.w3.org/2000/svg';

export function buildShape(record) {
    const look = styleLook('shape', elementStyle(record));
    const svg = document.createElementNS(SVG, 'svg');
    svg.setAttribute('class', 'element-shape');
    svg.setAttribute('viewBox', '0 0 100 100');
    svg.setAttribute('preserveAspectRatio', 'none');
    const path = document.createElementNS(SVG, 'path');
    path.setAttribute('d', look?.path ?? SHAPES.rectangle);
    path.setAttribute('fill', rgb(record.color));
    if (record.borderside > 0) {
        path.setAttribute('stroke', rgb(record.bordercolor, record.borderalpha));
        path.setAttribute('stroke-width', String(record.borderside));
        // Round corners, as the editor's canvas draws them: a mitred star's points reach far out of its box.
        path.setAttribute('stroke-linejoin', 'round');
        path.setAttribute('vector-effect', 'non-scaling-stroke');
    }
    svg.append(path);
    return { element: svg };
}
