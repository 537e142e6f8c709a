// Start of the viewer. The program's start page (js/index.html) takes index.html?book=<address of the book
// folder> (default: the folder holding js/); a published book's start page names itself a publication and
// shows the folder it lies in. Opened from disk, a publication's data files are read through the script
// twins beside them, as browsers refuse to read files from a file: page.
import { Viewer } from './viewer.js';
import { createOutbox, installBridge } from './bridge.js';
import { buildSkeleton } from './ui/skeleton.js';
import { startAnalytics } from './analytics.js';

const publication = document.querySelector('meta[name="pagewing-publication"]') !== null;
// the look of the book's preloader: the published start page names it, the program's web view passes it
const preloader = publication
    ? document.querySelector('meta[name="pagewing-preloader"]')?.content
    : new URLSearchParams(location.search).get('preloader');

function bookFolder() {
    const given = publication ? './' : (new URLSearchParams(location.search).get('book') ?? '../');
    const url = new URL(given, location.href);
    if (!url.pathname.endsWith('/')) url.pathname += '/';
    url.search = '';
    url.hash = '';
    return url.href;
}

if (publication) startAnalytics(document);
const outbox = createOutbox();
const viewer = new Viewer({
    bookUrl: bookFolder(),
    outbox,
    elements: buildSkeleton(document.body),
    twins: publication && location.protocol === 'file:',
    preloader,
    played: !publication && Boolean(preloader),
    reportsPages: !publication,
});
installBridge(viewer, outbox);
viewer.load().catch((error) => {
    console.error('the book could not be shown', error);
    viewer.preloader.remove();
    viewer.send('de_complete');
});
