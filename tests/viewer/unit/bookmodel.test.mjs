import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseBook, bookLanguages } from '../../../src/viewer/core/bookmodel.js';
import { fitPage } from '../../../src/viewer/core/layout.js';

const BOOK = `<?xml version="1.0" encoding="UTF-8"?>
<book version="4.0" title="Ä &amp; B" pagewidth="400" pageheight="500" ltr="false" dragspeed="-1" lang="de,en" startpage="2">
  <background><box name="" anchors="0,0,ph,pw"/></background>
  <bookmarks><bookmark title="One" page="3" color="255" content="One"/></bookmarks>
  <chapter pagewidth="300">
    <page stiff="true"><img filetype="0"><action/><src lang="">files/p1.jpg</src><src lang="de">files/p1de.jpg</src></img></page>
    <spreadpage landscape="true"><img filetype="1"><src>files/movie.swf</src></img></spreadpage>
  </chapter>
  <chapter>
    <page height="600" bgcolor="4278190335"><txt content="no picture"/><img filetype="2"><src>abc</src></img></page>
    <page><gif><src>files/anim.gif</src></gif></page>
  </chapter>
</book>`;

test('book.xml gives pages with their picture, size and kind', () => {
    const book = parseBook(BOOK);
    assert.equal(book.settings.title, 'Ä & B');
    assert.equal(book.settings.ltr, false);
    assert.equal(book.settings.startpage, 2);
    assert.deepEqual(bookLanguages(book.settings), ['de', 'en']);
    assert.deepEqual(
        book.pages.map((p) => [p.landscape, p.stiff, p.width, p.height, p.picture]),
        [
            [false, true, 300, 500, 'files/p1.jpg'],
            [true, false, 300, 500, 'files/movie.jpg'], // an SWF page is shown through its snapshot
            [false, false, 400, 600, ''], // online video: no picture, an empty page
            [false, false, 400, 500, 'files/anim.gif'],
        ],
    );
    assert.equal(book.pages[2].bgcolor, 4278190335);
    assert.deepEqual(
        book.pages.map((p) => p.index),
        [0, 1, 2, 3],
    );
    // a page's content (elements and pictures) is read when it is first drawn, not for every page of a long
    // book at its start
    for (const name of ['elements', 'picture', 'pictures'])
        assert.equal(typeof Object.getOwnPropertyDescriptor(book.pages[2], name).get, 'function', name);
    assert.deepEqual(book.pages[0].pictures, { de: 'files/p1de.jpg' });
    assert.deepEqual(
        book.pages[2].elements.map((e) => e.name),
        ['txt', 'img'],
    );
    assert.deepEqual(
        book.chapters.map((c) => [c.firstPage, c.pageCount]),
        [
            [0, 2],
            [2, 2],
        ],
    );
    assert.deepEqual(book.bookmarks, [{ title: 'One', page: 3, color: 255 }]);
});

test('missing attributes take the book file defaults; a non-positive drag speed is replaced', () => {
    const book = parseBook('<book><chapter><page/></chapter></book>');
    const s = book.settings;
    assert.deepEqual(
        [s.centercovers, s.cornerhint, s.ltr, s.startpage, s.zoomsnap, s.slidedelay, s.searchorder],
        [true, true, true, 1, '0.25, 0.5, 1, 2, 4, 8', 3, 'ltr'],
    );
    assert.deepEqual(
        [s.toc, s.layout, s.buttoncfg, s.about, s.bookcase],
        [
            'files/data/toc.xml',
            'files/data/layout.xml',
            'files/data/buttoncfg.xml',
            'files/data/about.xml',
            'files/data/bookcase.xml',
        ],
    );
    assert.equal(s.bgcolor, 4291611852);
    assert.equal(parseBook(BOOK).settings.dragspeed, 0.25);
    assert.equal(book.pages[0].picture, '');
    // a book without a page size: its pages' elements are placed on the page the book's box is fitted to
    assert.deepEqual([book.pages[0].width, book.pages[0].height], [600, 800]);
    assert.deepEqual(fitPage({ width: 1248, height: 848 }, { width: s.pagewidth, height: s.pageheight }), {
        width: 600,
        height: 800,
    });
});
