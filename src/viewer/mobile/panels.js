// The mobile reader's sheets over the page: search (search.xml), contents (contents.xml) and bookmarks
// (bookmarks.xml). One sheet at a time; its close button and Escape close it; choosing a page closes it.
import { searchPages } from '../core/datafiles.js';
import { currentEntry } from '../core/mobilepanels.js';
import { cssColor } from '../core/layout.js';

export function element(tag, className, parent, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    parent?.append(node);
    return node;
}

// A sheet named `kind` with its title and close button; returns { sheet, body, close }.
export function openSheet(root, kind, title) {
    root.querySelectorAll('.sheet, .thumb-sheet').forEach((s) => s.remove());
    const sheet = element('section', 'sheet');
    sheet.dataset.sheet = kind;
    sheet.setAttribute('aria-label', title);
    const head = element('header', 'sheet-head', sheet);
    element('h2', '', head, title);
    const closeButton = element('button', 'sheet-close', head, '×');
    closeButton.type = 'button';
    closeButton.setAttribute('aria-label', 'Close');
    const body = element('div', 'sheet-body', sheet);
    const onKey = (event) => {
        if (event.key === 'Escape') close();
    };
    const close = () => {
        window.removeEventListener('keydown', onKey);
        sheet.remove();
    };
    closeButton.addEventListener('click', close);
    window.addEventListener('keydown', onKey);
    // taps on a sheet are the sheet's, never a turn of the page under it
    for (const type of ['click', 'touchend']) sheet.addEventListener(type, (event) => event.stopPropagation());
    root.append(sheet);
    return { sheet, body, close };
}

// One row of a list: a button leading to `page` (from 0), its number at the end.
function pageRow(list, { title, page, className = '' }, go) {
    const row = element('button', `sheet-row ${className}`.trim(), list);
    row.type = 'button';
    row.dataset.page = String(page);
    element('span', 'sheet-row-title', row, title);
    element('span', 'sheet-row-page', row, String(page + 1));
    row.addEventListener('click', () => go(page));
    return row;
}

// texts: one per page (search.xml); gotoPage(index).
export function showSearch(root, { texts, gotoPage }) {
    const { body, close } = openSheet(root, 'search', 'Search');
    const form = element('form', 'sheet-search', body);
    const input = element('input', '', form);
    input.type = 'search';
    input.placeholder = 'Words to find';
    input.setAttribute('aria-label', 'Words to find');
    const go = element('button', '', form, 'Find');
    go.type = 'submit';
    const message = element('p', 'sheet-message', body);
    const results = element('div', 'sheet-list', body);
    const leadTo = (page) => {
        close();
        gotoPage(page);
    };
    form.addEventListener('submit', (event) => {
        event.preventDefault();
        const query = input.value.trim();
        const found = query ? searchPages(texts, query) : [];
        results.replaceChildren();
        if (!texts.some(Boolean)) message.textContent = 'This book has no text to search.';
        else if (!query) message.textContent = '';
        else message.textContent = found.length ? '' : `No page holds “${query}”.`;
        for (const hit of found) pageRow(results, { title: hit.excerpt, page: hit.page }, leadTo);
    });
    input.focus();
    return body;
}

// list: contentsList's entries; view: the pages on view, so that the reader sees where they are.
export function showContents(root, { list, view, gotoPage }) {
    const { body, close } = openSheet(root, 'contents', 'Contents');
    if (!list.length) element('p', 'sheet-message', body, 'This book has no table of contents.');
    const rows = element('div', 'sheet-list', body);
    const at = currentEntry(list, view);
    list.forEach((entry, index) => {
        const className = index === at ? 'current' : '';
        const row =
            entry.page >= 0
                ? pageRow(rows, { ...entry, className }, (page) => {
                      close();
                      gotoPage(page);
                  })
                : element('div', 'sheet-row sheet-row-plain', rows, entry.title);
        row.style.paddingLeft = `${12 + 16 * Math.min(entry.depth, 6)}px`;
        if (index === at) row.setAttribute('aria-current', 'true');
    });
    return body;
}

// marks: parseMobileBookmarks's, each with its colour.
export function showBookmarks(root, { marks, gotoPage }) {
    const { body, close } = openSheet(root, 'bookmarks', 'Bookmarks');
    if (!marks.length) element('p', 'sheet-message', body, 'This book has no bookmarks.');
    const rows = element('div', 'sheet-list', body);
    for (const mark of marks) {
        const row = pageRow(rows, mark, (page) => {
            close();
            gotoPage(page);
        });
        const swatch = element('span', 'sheet-swatch');
        swatch.style.backgroundColor = cssColor(mark.color);
        row.prepend(swatch);
    }
    return body;
}
