// Web analytics of a published book: the start page names the id only when the author gave one (the page's
// content policy lets the analytics script in; an inline call would not be).
const ALLOWED_ID = /^[A-Za-z0-9-]+$/;

export function startAnalytics(doc) {
    const id = doc.querySelector('meta[name="pagewing-analytics"]')?.content ?? '';
    if (!ALLOWED_ID.test(id) || id === 'UA-xxxx-yy') return false;
    const layer = (globalThis.dataLayer = globalThis.dataLayer ?? []);
    // the analytics script reads the arguments objects, as its own snippet pushes them
    function gtag() {
        layer.push(arguments);
    }
    gtag('js', new Date());
    gtag('config', id);
    return true;
}
