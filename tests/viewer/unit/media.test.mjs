import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    parsePlaylist,
    parseGallery,
    parseTextEffects,
    trackOrder,
    nextTrack,
    passwordRule,
    isCovered,
} from '../../../src/viewer/core/media.js';

test('playlists and galleries keep their entries with a file, in order', () => {
    const list = parsePlaylist(
        '<playlist version="4" skin="s.swf" startmini="true" playmode="2" loopmode="0"><music name="A" src="a.mp3"/><music name="none"/><music src=" b.mp3 "/></playlist>',
    );
    assert.deepEqual([list.startmini, list.playmode, list.loopmode, list.onlywhenactive], [true, 2, 0, false]);
    assert.deepEqual(list.tracks, [
        { name: 'A', src: 'a.mp3' },
        { name: '', src: 'b.mp3' },
    ]);
    assert.deepEqual(parsePlaylist('<playlist/>'), {
        skin: '',
        startmini: false,
        onlywhenactive: false,
        playmode: 1,
        loopmode: 1,
        tracks: [],
    });
    const photos = parseGallery(
        '<gallery><photo filename="1.jpg" title="One" description="d"/><photo title="no file"/><photo filename="2.jpg"/></gallery>',
    );
    assert.deepEqual(
        photos.map((p) => [p.src, p.title]),
        [
            ['1.jpg', 'One'],
            ['2.jpg', ''],
        ],
    );
});

test('tracks play in order or shuffled, once, the list again or the track again', () => {
    assert.deepEqual(trackOrder(4, 1), [0, 1, 2, 3]);
    const shuffled = trackOrder(5, 2, () => 0);
    assert.deepEqual([...shuffled].sort(), [0, 1, 2, 3, 4]);
    assert.notDeepEqual(shuffled, [0, 1, 2, 3, 4]);
    const cases = [
        [0, 3, 0, 1],
        [2, 3, 0, null],
        [2, 3, 1, 0],
        [1, 3, 2, 1],
        [0, 0, 1, null],
    ];
    for (const [at, count, loopmode, want] of cases)
        assert.equal(nextTrack(at, count, loopmode), want, `${at} ${count} ${loopmode}`);
});

test('the password covers pages from its start page on until given; the host value wins', () => {
    const book = { password: 'open', pwstart: 3 };
    const rule = passwordRule(book);
    assert.deepEqual(rule, { password: 'open', start: 3 });
    assert.deepEqual(
        [0, 1, 2, 5].map((p) => isCovered(rule, p, false)),
        [false, false, true, true],
    );
    assert.equal(isCovered(rule, 5, true), false);
    assert.deepEqual(passwordRule(book, { password: 'new', start: 1 }), { password: 'new', start: 1 });
    assert.equal(passwordRule(book, { password: '', start: 4 }), null);
    assert.deepEqual(passwordRule({ password: 'x', pwstart: 0 }), { password: 'x', start: 1 });
    assert.deepEqual(passwordRule(book, { password: 'x', start: NaN }), { password: 'x', start: 1 });
});

test('the text-effect catalogue lists enters and leaves with their speeds', () => {
    const catalogue = parseTextEffects(
        '<texteffect><enters><effect value="None" funname=""/><effect value="Fade" funname="fadeIn"><speeditem speed="2" stagger="0"/><speeditem speed="1" stagger="0"/></effect></enters><leaves/></texteffect>',
    );
    assert.deepEqual(
        catalogue.enters.map((e) => [e.value, e.speeds.length]),
        [
            ['None', 0],
            ['Fade', 2],
        ],
    );
    assert.deepEqual(catalogue.leaves, []);
});
