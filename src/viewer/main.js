// Start of the viewer: index.html?book=<address of the book folder> (default: the folder holding js/).
import { Viewer } from './viewer.js';
import { createOutbox, installBridge } from './bridge.js';

function bookFolder() {
    const given = new URLSearchParams(location.search).get('book') ?? '../';
    const url = new URL(given, location.href);
    if (!url.pathname.endsWith('/')) url.pathname += '/';
    url.search = '';
    url.hash = '';
    return url.href;
}

const byId = (id) => document.getElementById(id);
const outbox = createOutbox();
const viewer = new Viewer({
    bookUrl: bookFolder(),
    outbox,
    elements: {
        stage: byId('stage'),
        book: byId('book'),
        background: byId('background'),
        title: byId('title'),
        logo: byId('logo'),
        toolbar: byId('toolbar'),
        panel: byId('panel'),
        about: byId('about'),
    },
});
installBridge(viewer, outbox);
viewer.load().catch((error) => {
    console.error('the book could not be shown', error);
    viewer.send('de_complete');
});
