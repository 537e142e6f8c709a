// The viewer's elements. The script makes them, so that every start page (the program's and a published
// book's) has the same ones without repeating their markup.
const PARTS = [
    { id: 'background', tag: 'div' },
    { id: 'title', tag: 'header', hidden: true },
    { id: 'stage', tag: 'main', child: 'book' },
    { id: 'logo', tag: 'div', hidden: true },
    { id: 'toolbar', tag: 'nav', label: 'Book' },
    { id: 'panel', tag: 'aside', hidden: true },
    { id: 'about', tag: 'div', hidden: true },
];

export function buildSkeleton(body) {
    const elements = {};
    for (const { id, tag, hidden, child, label } of PARTS) {
        const element = document.createElement(tag);
        element.id = id;
        element.hidden = Boolean(hidden);
        if (label) element.setAttribute('aria-label', label);
        body.append(element);
        elements[id] = element;
        if (child) {
            elements[child] = document.createElement('div');
            elements[child].id = child;
            element.append(elements[child]);
        }
    }
    return elements;
}
