// Texts, dynamic texts and bubble texts. Author markup goes through the sanitiser; plain text stays text.
import { make, rgb, keepPointer } from './dom.js';
import { sanitizeHtml } from '../../core/sanitize.js';
import { styleLook, elementStyle } from '../../core/styles.js';

function fill(target, text, html) {
    if (html) target.innerHTML = sanitizeHtml(text);
    else target.textContent = text;
}

// The editor's canvas lays a text out by the same rules (canvastext.cpp): the font size in pixels (whole ones
// from the editor), lines 1.2 times the size apart plus the leading, words broken only when a word is wider
// than the line, a bubble's padding (style.js). What fits on the canvas fits here.
function textMetrics(record) {
    const size = Math.min(1000, Math.max(1, Number(record.size) || 12));
    const leading = Math.min(1000, Math.max(-1000, Number(record.leading) || 0));
    return { size, lineHeight: Math.max(1, size * 1.2 + leading) };
}

function typeface(target, record) {
    const { size, lineHeight } = textMetrics(record);
    Object.assign(target.style, {
        fontFamily: `${JSON.stringify(record.font)}, sans-serif`,
        fontSize: `${size}px`,
        color: rgb(record.color),
        textAlign: ['left', 'right', 'center', 'justify'].includes(record.align) ? record.align : 'left',
        fontWeight: record.bold ? 'bold' : 'normal',
        fontStyle: record.italic ? 'italic' : 'normal',
        textDecoration: record.underline ? 'underline' : 'none',
        letterSpacing: `${record.letterspacing}px`,
        lineHeight: `${lineHeight}px`,
        userSelect: record.selectable ? 'text' : 'none',
    });
}

export function buildText(record) {
    const box = make('div', `element-text element-${record.name}`);
    typeface(box, record);
    const body = make('div', 'text-body', box);
    fill(body, record.content, record.usehtmltext);
    if (record.name === 'dytxt') {
        const mode = styleLook('dytxt', elementStyle(record))?.mode;
        if (mode === 'reveal') {
            box.classList.add('dytxt-reveal');
        } else if (mode === 'both' && record.content2) {
            // "Introduction": the second text (the dialog's "Intro") is the title above the text, as the
            // editor shows it
            const title = make('div', 'text-title');
            fill(title, record.content2, record.usehtmltext);
            box.insertBefore(title, body);
            body.classList.add('text-second');
            box.classList.add('dytxt-both');
        } else if (mode && record.content2) {
            body.classList.add('text-title');
            const second = make('div', 'text-second', box);
            fill(second, record.content2, record.usehtmltext);
            box.classList.add('dytxt-swap');
        } else if (mode === 'swap') {
            // The editor gives a rollover text no second text: its own words answer the pointer.
            box.classList.add('dytxt-rollover');
        }
    }
    if (record.name === 'butxt') {
        const tail = styleLook('bubble', elementStyle(record))?.tail;
        const colour = record.bubblecolor === '' ? '#ffffff' : rgb(record.bubblecolor);
        box.classList.add('bubble');
        if (tail) box.classList.add(`bubble-${tail}`);
        box.style.setProperty('--bubble-colour', colour);
    }
    if (record.selectable) {
        box.dataset.selectable = 'true';
        keepPointer(box); // selecting the text must not turn the page
    }
    return { element: box };
}
