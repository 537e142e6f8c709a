import { test } from 'node:test';
import assert from 'node:assert/strict';
import { parseXml } from '../../../src/viewer/core/xml.js';
import {
    readElements,
    pictureFile,
    pictureBox,
    boxStyle,
    pictureRecord,
    sourceFor,
} from '../../../src/viewer/core/elements.js';
import { styleLook, styleName, elementStyle, SHAPES } from '../../../src/viewer/core/styles.js';

const PAGE = `<page>
  <img left="0" top="0" alpha="1" rotation="0" caption="" event="0" mask="" filetype="0" id="" ytparam="">
    <action actionid="0"/><effmenter/><effenter/><effleave/><src lang="">files/p1.jpg</src><src lang="de">files/p1de.jpg</src></img>
  <img left="10" top="20" width="100" height="50" alpha="0.5" rotation="30" filetype="1" mask="elements/image/Mask/star.swf">
    <action actionid="1" page="3"/><effmenter id="2" Param1="1.2"/><effenter funname="fadeIn" delay="0.5" speed="1" stagger="0.1"/><effleave/>
    <src lang="">files/elements/movie.swf</src></img>
  <img filetype="2" yt="true"><action/><src>dQw4w9WgXcQ</src></img>
  <gif mask=""><src>files/elements/anim.gif</src></gif>
  <area src="elements/shape/Star.swf" color="16711680" borderside="2" bordercolor="255" borderalpha="0.5"><action/></area>
  <txt content="Hello" size="18" font="Georgia" bold="true" align="center" usehtmltext="true"><action/></txt>
  <dytxt content="Title" content2="Body" src="elements/DyText/Introduction.swf"><action/></dytxt>
  <butxt content="Hi" bubblecolor="16776960" src="elements/Bubbles/bubble_left.swf"><action/></butxt>
  <gal src="files/gal/" xml="files/gal/gallery.xml"/>
  <vid src="files/v.mp4" autoplay="false" guicolor="4278190080" preview="files/v.jpg" delay="500"/>
  <vim src="76979871"/>
  <snds src="files/data/page.xml" onlywhenactive="true"/>
  <snd src="old.mp3"/>
  <nav/>
</page>`;

test('every element kind of a page is read with its values and defaults; unknown names are skipped', () => {
    const records = readElements(parseXml(PAGE));
    assert.deepEqual(
        records.map((r) => [r.index, r.name, r.display]),
        [
            [0, 'img', 'picture'],
            [1, 'img', 'swf'],
            [2, 'img', 'online'],
            [3, 'gif', 'picture'],
            [4, 'area', 'shape'],
            [5, 'txt', 'text'],
            [6, 'dytxt', 'text'],
            [7, 'butxt', 'text'],
            [8, 'gal', 'gallery'],
            [9, 'vid', 'video'],
            [10, 'vim', 'online'],
            [11, 'snds', 'music'],
        ],
    );
    const [page, swf, , , area, txt, dytxt, butxt, , vid, , snds] = records;
    assert.equal(pictureRecord(records), 0);
    assert.deepEqual(
        [sourceFor(page, 'de'), sourceFor(page, 'fr'), pictureFile(swf, 'en')],
        ['files/p1de.jpg', 'files/p1.jpg', 'files/elements/movie.jpg'],
    );
    assert.deepEqual([swf.left, swf.top, swf.width, swf.alpha, swf.rotation, swf.scaleX], [10, 20, 100, 0.5, 30, 1]);
    assert.deepEqual(
        [swf.action.actionid, swf.action.page, swf.hover.id, swf.enter.funname, swf.enter.stagger],
        [1, 3, 2, 'fadeIn', 0.1],
    );
    assert.deepEqual([area.color, area.borderside, area.borderalpha], [16711680, 2, 0.5]);
    assert.deepEqual(
        [txt.size, txt.font, txt.bold, txt.align, txt.usehtmltext, txt.italic, txt.leading],
        [18, 'Georgia', true, 'center', true, false, 0],
    );
    assert.deepEqual([dytxt.content2, dytxt.font, butxt.bubblecolor], ['Body', 'tahoma', '16776960']);
    assert.deepEqual(
        [vid.autoplay, vid.loop, vid.fade, vid.delay, vid.guicolor, vid.action],
        [false, true, 2000, 500, 4278190080, undefined],
    );
    assert.deepEqual([snds.src, snds.onlywhenactive], ['files/data/page.xml', true]);
});

test('a page without a usable picture element has no page-picture record', () => {
    const records = readElements(
        parseXml('<page><txt content="x"/><img filetype="2"><src>id</src></img><img filetype="0"/></page>'),
    );
    assert.equal(pictureRecord(records), -1);
});

test('the page picture is placed by its anchor, its own box when custom, the whole page otherwise', () => {
    const page = { width: 400, height: 600 };
    const record = (position, extra = {}) => ({
        position,
        left: 5,
        top: 7,
        width: 200,
        height: 100,
        scaleX: 1,
        scaleY: 1,
        ...extra,
    });
    const cases = [
        ['', record(''), { left: 0, top: 0, width: 400, height: 600 }],
        ['custom', record('custom'), { left: 5, top: 7, width: 200, height: 100 }],
        ['centre', record('center'), { left: 100, top: 250, width: 200, height: 100 }],
        ['bottom right', record('bottom-right'), { left: 200, top: 500, width: 200, height: 100 }],
        ['top, scaled', record('top', { scaleX: 0.5, scaleY: 2 }), { left: 150, top: 0, width: 100, height: 200 }],
        ['anchor without a size', record('center', { width: 0 }), { left: 0, top: 0, width: 400, height: 600 }],
        ['no record', null, { left: 0, top: 0, width: 400, height: 600 }],
    ];
    for (const [name, input, want] of cases) assert.deepEqual(pictureBox(input, page), want, name);
});

test('an element box turns about its centre and keeps alpha within 0..1', () => {
    const style = boxStyle({ left: 1, top: 2, width: 30, height: -4, rotation: 90, scaleX: 2, scaleY: 1, alpha: 3 });
    assert.deepEqual(style, {
        left: '1px',
        top: '2px',
        width: '30px',
        height: '0px',
        opacity: '1',
        transform: 'rotate(90deg) scale(2, 1)',
    });
});

test('style looks come by the style movie base name; unknown names look plain', () => {
    const cases = [
        ['shape', 'C:\\prog\\elements\\shape\\Star.swf', true],
        ['shape', 'elements/shape/teapot.swf', false],
        // old projects' link area and the default video skin
        ['shape', 'elements/Shape/Action Button/DZAN12.swf', true],
        ['skin', 'elements/Player/Basic/player01.swf', true],
        ['mask', 'elements/image/Mask/circle.swf', true],
        ['bubble', 'elements/Bubbles/bubble_left.swf', true],
        ['dytxt', 'elements/DyText/Introduction.swf', true],
        ['skin', 'elements/Player/dark.swf', true],
        ['skin', '', false],
        // a publication copies playlist skins under a prefix
        ['skin', 'files/elements/Skin_dark.swf', true],
        ['skin', 'files/elements/MiniSkin_blue.swf', true],
        // the numbered copies of the editor and of a project package, and a music skin's small player
        ['shape', 'files/elements/star_2.swf', true],
        ['bubble', 'PageEditor/bubble_top_1.swf', true],
        ['dytxt', 'files/elements/reveal_0.swf', true],
        ['skin', 'elements/snds/Basic/classic_mini.swf', true],
        ['skin', 'files/elements/MiniSkin_classic_mini_3.swf', true],
        ['shape', 'files/elements/teapot_2.swf', false],
        ['shape', 'files/elements/Area_2_1.swf', false],
    ];
    for (const [kind, path, known] of cases) assert.equal(styleLook(kind, path) !== null, known, `${kind} ${path}`);
    assert.deepEqual(styleLook('shape', 'files/elements/star_2.swf'), { path: SHAPES.star });
    assert.equal(styleName('a/b/Intro.Duction.swf'), 'intro.duction');
});

test("a published element shows the style it keeps beside the copy of its movie, not the copy's name", () => {
    const read = (xml) => readElements(parseXml(`<page>${xml}</page>`))[0];
    const star = { path: SHAPES.star };
    const cases = [
        // [element as written, kind, its look (null: plain)]
        ['<area src="elements/shape/star.swf"/>', 'shape', star],
        ['<area src="files/elements/Area_2_1.swf" style="star"/>', 'shape', star],
        ['<area src="files/elements/Area_2_1.swf"/>', 'shape', null],
        ['<area src="" style=""/>', 'shape', null],
        ['<dytxt src="files/elements/Dytxt_2_4.swf" style="Introduction"/>', 'dytxt', { mode: 'both' }],
        ['<butxt src="files/elements/Butxt_2_5.swf" style="bubble_left"/>', 'bubble', { tail: 'left' }],
    ];
    for (const [xml, kind, look] of cases) assert.deepEqual(styleLook(kind, elementStyle(read(xml))), look, xml);
});
