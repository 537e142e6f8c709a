// Texts, dynamic texts and bubble texts. Author markup goes through the sanitiser; plain text stays text.
import { make, rgb, keepPointer } from './dom.js';
import { sanitizeHtml } from '../../core/sanitize.js';
import { styleLook, elementStyle } from '../../core/styles.js';

function fill(target, text, html) {
    if (html) target.innerHTML = sanitizeHtml(text);
    else target.textContent = text;
}

function typeface(target, record) {
    Object.assign(target.style, {
        fontFamily: `${JSON.stringify(record.font)}, sans-serif`,
        fontSize: `${record.size}px`,
        color: rgb(record.color),
        textAlign: ['left', 'right', 'center', 'justify'].includes(record.align) ? record.align : 'left',
        fontWeight: record.bold ? 'bold' : 'normal',
        fontStyle: record.italic ? 'italic' : 'normal',
        textDecoration: record.underline ? 'underline' : 'none',
        letterSpacing: `${record.letterspacing}px`,
        lineHeight: record.leading ? `${record.size * 1.2 + record.leading}px` : 'normal',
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
        } else if (mode && record.content2) {
            body.classList.add('text-title');
            const second = make('div', 'text-second', box);
            fill(second, record.content2, record.usehtmltext);
            box.classList.add(mode === 'both' ? 'dytxt-both' : 'dytxt-swap');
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
