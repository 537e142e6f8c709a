import { test } from 'node:test';
import assert from 'node:assert/strict';
import { interpretBookprop, parseBackground } from '../../../src/viewer/core/bookprops.js';
import { parseRequest } from '../../../src/viewer/core/request.js';

// The value part of a request as the host writes it.
const prop = (name, value = '') =>
    interpretBookprop(
        parseRequest(
            `<invoke name="as_bookprop" returntype="xml"><arguments><string>${name}</string>${value}</arguments></invoke>`,
        ).args,
    );

test('each kind of property value is read as the host sends it', () => {
    const cases = [
        ['booktitle', '<string>Mein Buch &amp; 本</string>', 'Mein Buch & 本'],
        ['booktitle', '<string/>', ''],
        ['hardcover', '<true/>', true],
        ['hardpage', '<false/>', false],
        ['backgroundalpha', '<number>0.7</number>', 0.7],
        ['backgroundalpha', '<number>0,7</number>', 0.7],
        ['backgroundfilltype', '<string>Tile</string>', 'Tile'],
        ['startpage', '<number>2</number>', 2],
        ['slidedelay', '<number>4</number>', 4],
        ['dragarea', '<number>top,middle,bottom</number>', 'top,middle,bottom'],
        ['dragspeed', '<number>0</number>', 0.25],
        ['spinecolor', '<number>16711680</number>', 16711680],
        ['refreshpagebg', '<number>4291611852</number>', 4291611852],
        ['zoomsnap', '<string>0.5,1,2,3,5</string>', '0.5,1,2,3,5'],
        ['searchorder', '<string>rtl</string>', 'rtl'],
        ['minimode', '<string>true###400###300</string>', { on: true, width: 400, height: 300 }],
        ['password', '<string>pw###3</string>', { password: 'pw', start: 3 }],
        ['password', '<string>###0</string>', { password: '', start: 0 }],
        [
            'background',
            '<string>gradient(radial,255,65280)</string>',
            { kind: 'gradient', style: 'radial', color1: 255, color2: 65280 },
        ],
        [
            'refreshbuttonxml',
            '<string>&lt;Tbuttoncfgs&gt;&lt;buttoncfg name="btn_toc" visible="false"/&gt;&lt;/Tbuttoncfgs&gt;</string>',
            { btn_toc: false },
        ],
    ];
    for (const [name, value, expected] of cases)
        assert.deepEqual(prop(name, value), { property: name, value: expected }, `${name} ${value}`);
    const title = prop(
        'title',
        '<string>&lt;title color="255" font="Arial" size="20" bold="false" underline="true" italic="false" url=""/&gt;</string>',
    );
    assert.deepEqual(
        [title.value.color, title.value.font, title.value.size, title.value.underline],
        [255, 'Arial', 20, true],
    );
    const logo = prop(
        'logo',
        '<string>&lt;brand alpha="0.5" background="image(/w/logo.png)" anchors="0,0,w,h" url="" target="" width="64" height="32"/&gt;</string>',
    );
    assert.deepEqual([logo.value.background, logo.value.width, logo.value.alpha], ['image(/w/logo.png)', 64, 0.5]);
});

test('unknown names, missing and unreadable values are ignored', () => {
    const ignored = [
        ['nosuchprop', '<string>x</string>'],
        ['hardcover', ''],
        ['hardcover', '<string>maybe</string>'],
        ['backgroundalpha', '<number>abc</number>'],
        ['backgroundalpha', '<string/>'],
        ['minimode', '<string>true</string>'],
        ['title', '<string>&lt;title</string>'],
        ['backgroundfilltype', '<string>Spread</string>'],
        ['removeBookmark', ''],
        ['updateBookmark', '<string>1###t###0</string>'],
        ['gotopage', '<number>x</number>'],
    ];
    for (const [name, value] of ignored) assert.equal(prop(name, value), null, `${name} ${value}`);
    assert.equal(interpretBookprop([]), null);
    assert.equal(
        interpretBookprop([
            { kind: 'number', value: '1' },
            { kind: 'boolean', value: true },
        ]),
        null,
    );
});

test('actions carry what they need', () => {
    assert.deepEqual(prop('refreshTOC'), { action: 'refreshTOC' });
    assert.deepEqual(prop('refreshLang'), { action: 'refreshLang' });
    assert.deepEqual(prop('gotopage', '<number>4</number>'), { action: 'gotopage', page: 4 });
    assert.deepEqual(prop('addBookmark', '<string>0###Start###255</string>'), {
        action: 'addBookmark',
        page: 0,
        title: 'Start',
        color: 255,
        index: 0,
    });
    assert.deepEqual(prop('updateBookmark', '<string>5###A###16711680###1</string>'), {
        action: 'updateBookmark',
        page: 5,
        title: 'A',
        color: 16711680,
        index: 1,
    });
    assert.deepEqual(prop('removeBookmark', '<number>2</number>'), { action: 'removeBookmark', index: 2 });
});

test('background texts', () => {
    assert.deepEqual(parseBackground('image(C:\\b g.jpg)'), { kind: 'image', path: 'C:\\b g.jpg' });
    assert.deepEqual(parseBackground('color(13421772)'), { kind: 'color', color: 13421772 });
    assert.deepEqual(parseBackground('image()'), { kind: 'none' });
    assert.deepEqual(parseBackground('plaid'), { kind: 'none' });
});
