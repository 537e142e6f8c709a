import { test } from 'node:test';
import assert from 'node:assert/strict';
import { planAction, safeLink, viewerCommand, functionName, hoverLook } from '../../../src/viewer/core/actions.js';
import { sanitizeHtml } from '../../../src/viewer/core/sanitize.js';
import { motionPlan } from '../../../src/viewer/core/effects.js';

const action = (fields) => ({
    actionid: 0,
    page: 0,
    url: '',
    target: '',
    email: '',
    wintitle: '',
    wincontents: '',
    fscommand: '',
    jsfunction: '',
    src: '',
    gui: '',
    widthpop: 400,
    heightpop: 300,
    galxml: '',
    ...fields,
});

test('click actions 1 to 10 become plans; unsafe or empty ones do nothing', () => {
    const cases = [
        [{ actionid: 0 }, null],
        [
            { actionid: 1, page: 3 },
            { type: 'page', page: 2 },
        ],
        [{ actionid: 1, page: 99 }, null],
        [{ actionid: 1, page: 0 }, null],
        [
            { actionid: 2, url: 'https://example.org/a', target: 'self_' },
            { type: 'link', url: 'https://example.org/a', target: '_self' },
        ],
        [
            { actionid: 2, url: 'files/doc.pdf', target: '' },
            { type: 'link', url: 'files/doc.pdf', target: '_blank' },
        ],
        [{ actionid: 2, url: 'javascript:alert(1)' }, null],
        [{ actionid: 2, url: ' JaVaScRiPt:alert(1)' }, null],
        [{ actionid: 2, url: 'file:///etc/passwd' }, null],
        [{ actionid: 2, url: '//evil.example/x' }, null],
        [{ actionid: 2, url: '../../outside.html' }, null],
        [
            { actionid: 3, email: 'reader@example.org' },
            { type: 'link', url: 'mailto:reader@example.org', target: '_self' },
        ],
        [{ actionid: 3, email: 'a@b"onclick' }, null],
        [
            { actionid: 4, wintitle: 'T', wincontents: '<b>x</b>', widthpop: 0 },
            { type: 'popup', title: 'T', html: '<b>x</b>', width: 400, height: 300 },
        ],
        [
            { actionid: 5, fscommand: 'go_thumbnails()' },
            { type: 'command', command: 'thumbnails' },
        ],
        [{ actionid: 5, fscommand: 'format_disk()' }, null],
        [
            { actionid: 6, jsfunction: 'hostHello' },
            { type: 'call', name: 'hostHello' },
        ],
        [{ actionid: 6, jsfunction: 'alert(document.cookie)' }, null],
        [
            { actionid: 7, src: 'files/v.mp4', gui: 'dark' },
            { type: 'lightbox', media: 'video', src: 'files/v.mp4', gui: 'dark' },
        ],
        [{ actionid: 7 }, null],
        [
            { actionid: 8, src: 'files/data/music.xml' },
            { type: 'lightbox', media: 'music', src: 'files/data/music.xml', gui: '' },
        ],
        [
            { actionid: 9, src: 'files/a.SWF' },
            { type: 'lightbox', media: 'swf', src: 'files/a.jpg' },
        ],
        [
            { actionid: 10, src: 'files/gal/', galxml: 'files/gal/g.xml' },
            { type: 'lightbox', media: 'gallery', src: 'files/gal/', xml: 'files/gal/g.xml' },
        ],
        [{ actionid: 11 }, null],
    ];
    for (const [fields, want] of cases)
        assert.deepEqual(planAction(action(fields), { pageCount: 10 }), want, JSON.stringify(fields));
});

test('links, viewer commands and host function names are checked, never evaluated', () => {
    assert.deepEqual(
        ['mailto:x@y.z', 'HTTP://a.b', 'data:text/html,x', 'a/b?c=..', 'a\\..\\b', '/etc/passwd', ''].map(safeLink),
        ['mailto:x@y.z', 'HTTP://a.b', null, 'a/b?c=..', null, null, null],
    );
    assert.deepEqual(
        ['java\tscript:alert(1)', 'java\nscript:alert(1)', '\u0001javascript:alert(1)', ' https://a.b\n'].map(safeLink),
        [null, null, null, 'https://a.b'],
    );
    assert.deepEqual(
        ['go_next()', ' GO_TOC ', 'go_page(3)', 'go_next();alert(1)', 'constructor', '__proto__'].map(viewerCommand),
        ['next', 'toc', null, null, null, null],
    );
    assert.deepEqual(['f()', 'a.b', '$x_1', 'x;y'].map(functionName), ['f', null, '$x_1', null]);
});

test('mouse-over effects 1 to 6 have a look; colours are decimal RGB', () => {
    const looks = [0, 1, 2, 3, 4, 5, 6, 7].map(
        (id) => hoverLook({ id, time: 0, param1: '3', param2: '16711680' })?.className ?? null,
    );
    assert.deepEqual(looks, [
        null,
        'hover-border',
        'hover-zoom',
        'hover-shake',
        'hover-glow',
        'hover-brighten',
        'hover-shadow',
        null,
    ]);
    assert.deepEqual(hoverLook({ id: 1, param1: '3', param2: '16711680' }).vars, {
        '--hover-width': '3px',
        '--hover-colour': '#ff0000',
    });
    assert.equal(hoverLook({ id: 2, param1: 'big', param2: '' }).vars['--hover-zoom'], '1.1');
});

test('author markup keeps the harmless tags and loses scripts, handlers and unsafe addresses', () => {
    const cases = [
        ['<b>bold</b> & <i>it</i>', '<b>bold</b> &amp; <i>it</i>'],
        ['<script>alert(1)</script>after', 'after'],
        ['<img src=x onerror="alert(1)">x', 'x'],
        ['<b onclick="alert(1)" style="x">b</b>', '<b>b</b>'],
        ['<a href="javascript:alert(1)">a</a>', '<a>a</a>'],
        // a browser drops tabs, line breaks and leading control characters before it reads the scheme
        ['<a href="java&#9;script:alert(1)">a</a>', '<a>a</a>'],
        ['<a href="java&#10;script:alert(1)">a</a>', '<a>a</a>'],
        ['<a href="&#1;javascript:alert(1)">a</a>', '<a>a</a>'],
        ['<a href="\\\\evil.example/x">a</a>', '<a>a</a>'],
        ['<a href="page 2.html">a</a>', '<a href="page 2.html" rel="noopener noreferrer">a</a>'],
        [
            '<a href="https://e.org" target="evil">a</a>',
            '<a href="https://e.org" target="_blank" rel="noopener noreferrer">a</a>',
        ],
        [
            '<font color="#ff0000" size="14" face="Arial">f</font>',
            '<font color="#ff0000" size="14" face="Arial">f</font>',
        ],
        ['<font color="red;background:url(x)">f</font>', '<font>f</font>'],
        ['<p align="center">unclosed <b>bold', '<p align="center">unclosed <b>bold</b></p>'],
        ['</b>stray<br/>line', 'stray<br>line'],
        ['a < b &lt;script&gt;', 'a &lt; b &lt;script&gt;'],
        ['<svg><script>x</script></svg>y<!-- c -->', 'y'],
        ['<TEXTFORMAT LEADING="2"><P>t</P></TEXTFORMAT>', '<p>t</p>'],
    ];
    for (const [input, want] of cases) assert.equal(sanitizeHtml(input), want, input);
});

test('enter and leave animations by name, with delay, stagger, loops and rollback; reduced motion rests at once', () => {
    const motion = {
        funname: 'slideFromLeft',
        delay: 0.5,
        loop: 2,
        rollback: true,
        loopdelay: 0.25,
        speed: 1.5,
        stagger: 0.2,
        value: '',
    };
    const plan = motionPlan(motion, { order: 2 });
    assert.deepEqual(
        [plan.duration, plan.delay, plan.endDelay, plan.iterations, plan.direction, plan.keyframes[0].opacity],
        [1500, 900, 250, 4, 'alternate', 0],
    );
    const leave = motionPlan(motion, { leaving: true });
    assert.equal(leave.keyframes.at(-1).opacity, 0);
    assert.deepEqual(motionPlan(motion, { reducedMotion: true, order: 3 }), {
        ...plan,
        duration: 0,
        delay: 0,
        endDelay: 0,
        iterations: 1,
    });
    assert.equal(motionPlan({ ...motion, funname: '' }), null);
    assert.equal(motionPlan({ ...motion, funname: 'constructor' }), null);
    assert.equal(motionPlan({ ...motion, speed: 0, loop: 0, rollback: false }).duration, 800);
});
