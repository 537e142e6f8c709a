// Playlists, galleries, the text-effect catalogue and the password cover: reading and deciding, no page.
import { parseXml, childrenNamed, firstChild, attrText, attrNumber, attrBool } from './xml.js';

export function parsePlaylist(text) {
    const root = parseXml(text);
    return {
        skin: attrText(root, 'skin'),
        startmini: attrBool(root, 'startmini', false),
        onlywhenactive: attrBool(root, 'onlywhenactive', false),
        playmode: attrNumber(root, 'playmode', 1),
        loopmode: attrNumber(root, 'loopmode', 1),
        tracks: childrenNamed(root, 'music')
            .map((m) => ({ name: attrText(m, 'name'), src: attrText(m, 'src').trim() }))
            .filter((t) => t.src),
    };
}

export function parseGallery(text) {
    return childrenNamed(parseXml(text), 'photo')
        .map((p) => ({
            src: attrText(p, 'filename').trim(),
            title: attrText(p, 'title'),
            description: attrText(p, 'description'),
        }))
        .filter((p) => p.src);
}

const readEffects = (list) =>
    childrenNamed(list, 'effect').map((e) => ({
        value: attrText(e, 'value'),
        funname: attrText(e, 'funname'),
        speeds: childrenNamed(e, 'speeditem').map((s) => ({
            speed: attrNumber(s, 'speed', 0),
            stagger: attrNumber(s, 'stagger', 0),
        })),
    }));

export function parseTextEffects(text) {
    const root = parseXml(text);
    return { enters: readEffects(firstChild(root, 'enters')), leaves: readEffects(firstChild(root, 'leaves')) };
}

// The order tracks play in: playmode 2 shuffles (random() in [0, 1)), anything else keeps the list's order.
export function trackOrder(count, playmode, random = Math.random) {
    const order = Array.from({ length: count }, (_, i) => i);
    if (playmode !== 2) return order;
    for (let i = count - 1; i > 0; i--) {
        const j = Math.floor(random() * (i + 1));
        [order[i], order[j]] = [order[j], order[i]];
    }
    return order;
}

// After position `at` of the order ends: the next position, or null to stop.
// loopmode 0 plays the list once, 1 repeats the list, 2 repeats the track.
export function nextTrack(at, count, loopmode) {
    if (!count) return null;
    if (loopmode === 2) return at;
    if (at + 1 < count) return at + 1;
    return loopmode === 1 ? 0 : null;
}

// The password in force: what the host sent ({ password, start }) wins over the book's own settings.
// Returns null when no page is covered; start is the 1-based first covered page.
export function passwordRule(settings, hostValue) {
    let password = settings.password ?? '';
    let start = settings.pwstart ?? 0;
    if (hostValue && typeof hostValue === 'object') {
        password = hostValue.password ?? '';
        start = Number(hostValue.start);
    }
    if (!password) return null;
    return { password, start: Number.isFinite(start) && start > 0 ? Math.round(start) : 1 };
}

// Whether the 0-based page stays covered.
export function isCovered(rule, page, unlocked) {
    return Boolean(rule) && !unlocked && page + 1 >= rule.start;
}
