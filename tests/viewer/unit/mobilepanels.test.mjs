import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
    parseMobileSearch,
    parseMobileBookmarks,
    contentsList,
    currentEntry,
    rolloverOf,
} from '../../../src/viewer/core/mobilepanels.js';
import { parseMobileSounds } from '../../../src/viewer/core/mobilerecords.js';
import { searchPages } from '../../../src/viewer/core/datafiles.js';

test('search.xml: texts by page number, the first language where a page has more, holes left empty, pages outside the book dropped', () => {
    const texts = parseMobileSearch(
        '<eBook version="1"><page pageNumber="3"><text><![CDATA[Third <page> & text\r\nsecond line]]></text></page>' +
            '<page pageNumber="1"><text><![CDATA[The first]]></text></page>' +
            '<page pageNumber="1"><text><![CDATA[Die erste]]></text></page>' +
            '<page pageNumber="9"><text><![CDATA[beyond the book]]></text></page>' +
            '<page pageNumber="-2"><text>negative</text></page><page pageNumber="1.5"><text>half</text></page>' +
            '<page pageNumber="2"/></eBook>',
        4,
    );
    assert.deepEqual(texts, ['The first', '', 'Third <page> & text\r\nsecond line']);
    // the desktop viewer's search over them: excerpts start and end at word boundaries
    const found = searchPages(
        parseMobileSearch(
            '<eBook><page pageNumber="2"><text><![CDATA[A long manual: the decoded length value follows ' +
                'the header and its flags in every block]]></text></page></eBook>',
        ),
        'coded',
    );
    assert.deepEqual(found, [{ page: 1, excerpt: 'A long manual: the decoded length value follows the' }]);
    assert.throws(() => parseMobileSearch('<eBook><page>'));
});

test('bookmarks.xml: pages from 1 become indexes; bookmarks outside the book are left out', () => {
    const marks = parseMobileBookmarks(
        '<bookmarks version="4.0"><bookmark title="Start" page="1" color="255" content="Start"/>' +
            '<bookmark title="" page="5" color="0" content="Only content"/>' +
            '<bookmark title="Zero" page="0"/><bookmark title="Past" page="6"/><bookmark title="Odd" page="x"/></bookmarks>',
        5,
    );
    assert.deepEqual(marks, [
        { title: 'Start', page: 0, color: 255 },
        { title: 'Only content', page: 4, color: 0 },
    ]);
});

test('contents.xml: one list in reading order with depths; the entry the reader is at', () => {
    const list = contentsList(
        '<contents version="4.0" page="0" title=""><content page="2" title="Pictures">' +
            '<content page="3" title="Shapes"/><content page="40" title="Lost"/></content>' +
            '<content page="4" title="Media"/><content page="6" title="Actions"/></contents>',
        8,
    );
    assert.deepEqual(
        list.map((e) => [e.title, e.page, e.depth]),
        [
            ['Pictures', 1, 0],
            ['Shapes', 2, 1],
            ['Lost', -1, 1],
            ['Media', 3, 0],
            ['Actions', 5, 0],
        ],
    );
    const rows = [
        [[0], -1], // before the first entry
        [[1], 0],
        [[2], 1],
        [[3, 4], 3], // a spread: its first page counts
        [[7], 4],
        [[], -1],
    ];
    for (const [view, want] of rows) assert.equal(currentEntry(list, view), want, JSON.stringify(view));
    // two entries on one page: the later one, as it is read later
    assert.equal(
        currentEntry(
            contentsList('<contents><content page="1" title="a"/><content page="1" title="b"/></contents>'),
            [0],
        ),
        1,
    );
});

test('a rollover needs a kind other than none and a text; sounds.xml switches background sound', () => {
    const rows = [
        [
            { rollover: 'text', rolloverText: 'A photo', popupHeight: 0 },
            { text: 'A photo', height: 0 },
        ],
        [
            { rollover: 'popup', rolloverText: ' Tall ', popupHeight: 80 },
            { text: 'Tall', height: 80 },
        ],
        [{ rollover: 'none', rolloverText: 'hidden', popupHeight: 40 }, null],
        [{ rollover: 'NONE', rolloverText: 'hidden' }, null],
        [{ rollover: 'text', rolloverText: '  ' }, null],
        [{}, null],
    ];
    for (const [record, want] of rows) assert.deepEqual(rolloverOf(record), want, JSON.stringify(record));

    const switches = [
        ['<sounds><background enable="true"/></sounds>', true],
        ['<sounds><background enable="false"/></sounds>', false],
        ['<sounds/>', false],
    ];
    for (const [text, want] of switches) assert.equal(parseMobileSounds(text).background, want, text);
});
