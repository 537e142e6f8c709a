// The toolbar: the buttons the book's button list makes visible, and the page-number box.

const RANGE = Symbol('range'); // a slider instead of a button

// [button name, command, label, symbol]; btn_play and btn_pause share one toggle.
const BUTTONS = [
    ['btn_first', 'first', 'First page', '⇤'],
    ['btn_previous', 'previous', 'Previous page', '◀'],
    ['goto_page', null, 'Page number', ''],
    ['btn_next', 'next', 'Next page', '▶'],
    ['btn_last', 'last', 'Last page', '⇥'],
    ['slider', 'slider', 'Page', RANGE],
    ['btn_zoomout', 'zoomOut', 'Zoom out', '−'],
    ['zoomslider', 'zoomslider', 'Zoom', RANGE],
    ['btn_zoomin', 'zoomIn', 'Zoom in', '+'],
    ['btn_thumbnails', 'thumbnails', 'Thumbnails', '▦'],
    ['btn_toc', 'toc', 'Table of contents', '☰'],
    ['btn_bookmarks', 'bookmarks', 'Bookmarks', '★'],
    ['btn_search', 'search', 'Search', '⚲'],
    ['btn_play', 'slideshow', 'Slide show', '▷'],
    ['btn_mute', 'mute', 'Sound on or off', '♪'],
    ['btn_fullscreen', 'fullscreen', 'Full screen', '⤢'],
    ['btn_about', 'about', 'About', 'ℹ'],
    ['btn_textselect', 'textSelect', 'Text', 'T'],
    ['btn_draw', 'draw', 'Draw', '✎'],
    ['btn_print', 'print', 'Print', '▣'],
    ['btn_download', 'download', 'Download', '⤓'],
    ['btn_share', 'share', 'Share', '⇪'],
    ['btn_bookcase', 'bookcase', 'Bookcase', '▤'],
    ['btn_lang', 'language', 'Language', '⚑'],
    ['btn_exit', 'exit', 'Exit', '⏻'],
];

// The interface text of each item's label.
const LABELS = {
    btn_first: 'LNG_FIRST_PAGE',
    btn_previous: 'LNG_PREVIOUS_PAGE',
    goto_page: 'LNG_PAGE_NUMBER',
    btn_next: 'LNG_NEXT_PAGE',
    btn_last: 'LNG_LAST_PAGE',
    slider: 'LNG_PAGE_SLIDER',
    btn_zoomout: 'LNG_ZOOM_OUT',
    zoomslider: 'LNG_ZOOM',
    btn_zoomin: 'LNG_ZOOM_IN',
    btn_thumbnails: 'LNG_THUMBNAILS',
    btn_toc: 'LNG_CONTENTS',
    btn_bookmarks: 'LNG_BOOKMARKS',
    btn_search: 'LNG_SEARCH',
    btn_play: 'LNG_SLIDESHOW',
    btn_mute: 'LNG_MUTE',
    btn_fullscreen: 'LNG_FULLSCREEN',
    btn_about: 'LNG_ABOUT',
    btn_textselect: 'LNG_TEXT_SELECT',
    btn_draw: 'LNG_DRAW',
    btn_print: 'LNG_PRINT',
    btn_download: 'LNG_DOWNLOAD',
    btn_share: 'LNG_SHARE',
    btn_bookcase: 'LNG_BOOKCASE',
    btn_lang: 'LNG_LANGUAGE',
    btn_exit: 'LNG_EXIT',
};

export const BUTTON_NAMES = BUTTONS.map(([name]) => name);

// Items kept on a narrow bar, most wanted first; the others go into the overflow menu.
const KEEP_ORDER = ['btn_previous', 'goto_page', 'btn_next', 'btn_first', 'btn_last', 'btn_zoomin', 'btn_zoomout'];
const ITEM_WIDTH = 38; // a button and its gap
const PAGE_BOX_WIDTH = 88;
const RANGE_WIDTH = 104;

// Which of the shown items stay on a bar `width` pixels wide (the overflow button needs a place too).
export function itemsOnBar(shown, width) {
    const cost = (name) =>
        ({ goto_page: PAGE_BOX_WIDTH, slider: RANGE_WIDTH, zoomslider: RANGE_WIDTH })[name] ?? ITEM_WIDTH;
    const all = shown.reduce((sum, name) => sum + cost(name), 0);
    if (all <= width) return new Set(shown);
    const rank = (name) => (KEEP_ORDER.includes(name) ? KEEP_ORDER.indexOf(name) : KEEP_ORDER.length);
    const kept = new Set();
    let used = ITEM_WIDTH;
    for (const name of [...shown].sort((a, b) => rank(a) - rank(b))) {
        if (used + cost(name) > width) break;
        kept.add(name);
        used += cost(name);
    }
    return kept;
}

export class Toolbar {
    constructor(element, commands) {
        this.element = element;
        this.commands = commands;
        this.buttons = new Map();
        this.symbols = new Map();
        this.iconed = null;
        this.fitFrame = 0;
        for (const [name, command, label, symbol] of BUTTONS) {
            let item = command ? null : this.makePageBox(label);
            item ??= symbol === RANGE ? this.makeRange(command, label) : this.makeButton(command, label, symbol);
            item.dataset.button = name;
            this.buttons.set(name, item);
            element.append(item);
        }
        this.more = this.makeButton(null, 'More', '⋯');
        this.more.className = 'more';
        this.more.hidden = true;
        this.more.setAttribute('aria-expanded', 'false');
        this.more.setAttribute('aria-haspopup', 'menu');
        this.menu = document.createElement('div');
        this.menu.className = 'toolbar-menu';
        this.menu.setAttribute('role', 'menu');
        this.menu.hidden = true;
        this.more.addEventListener('click', () => this.openMenu(this.menu.hidden));
        // a choice in the menu closes it
        this.menu.addEventListener('click', (event) => {
            if (event.target.closest('button')) this.openMenu(false);
        });
        element.append(this.more, this.menu);
    }

    openMenu(open) {
        this.menu.hidden = !open;
        this.more.setAttribute('aria-expanded', String(open));
    }

    // Reading the bar's width forces a layout: the fit is made once a frame, however often it is asked for.
    fit() {
        if (this.fitFrame) return;
        this.fitFrame = requestAnimationFrame(() => {
            this.fitFrame = 0;
            this.fitNow();
        });
    }

    // Puts what does not fit the bar's width into the overflow menu, in the bar's order.
    fitNow(width = this.element.clientWidth || window.innerWidth) {
        const shown = this.visibleNames();
        const kept = itemsOnBar(shown, width - 16);
        const inMenu = shown.filter((name) => !kept.has(name));
        for (const [name, item] of this.buttons) {
            const toMenu = inMenu.includes(name);
            if (toMenu) this.menu.append(item);
            else this.element.insertBefore(item, this.more);
            item.classList.toggle('in-menu', toMenu);
        }
        this.more.hidden = !inMenu.length;
        if (!inMenu.length) this.openMenu(false);
    }

    makeButton(command, label, symbol) {
        const button = document.createElement('button');
        button.type = 'button';
        button.title = label;
        button.setAttribute('aria-label', label);
        this.setSymbol(button, symbol);
        if (command) button.addEventListener('click', () => this.commands[command]());
        return button;
    }

    // A symbol is drawn only on a button the interface skin gives no icon, and only once the skin is settled:
    // shaping symbols the page's font lacks made the first layout several milliseconds longer.
    setSymbol(button, symbol) {
        this.symbols.set(button, symbol);
        if (this.iconed) button.textContent = this.iconed.has(button) ? '' : symbol;
    }

    // Called once the skin has loaded (`skinned`) or is known to be missing.
    showSymbols(skinned) {
        const buttons = [...this.symbols.keys()];
        this.iconed = new Set(skinned ? buttons.filter((b) => getComputedStyle(b).backgroundImage !== 'none') : []);
        for (const button of buttons) this.setSymbol(button, this.symbols.get(button));
    }

    makeRange(command, label) {
        const input = document.createElement('input');
        Object.assign(input, { type: 'range', className: 'toolbar-range', title: label, min: 0, max: 0, step: 1 });
        input.setAttribute('aria-label', label);
        input.addEventListener('keydown', (event) => event.stopPropagation());
        input.addEventListener('change', () => this.commands[command](Number(input.value)));
        return input;
    }

    setRange(name, { min, max, value }) {
        const input = this.buttons.get(name);
        if (input && document.activeElement !== input) Object.assign(input, { min, max, value });
    }

    // Buttons with nothing to do here (no download address, no host to leave to) stay hidden.
    setUnavailable(names) {
        this.unavailable = new Set(names);
        this.setVisible(this.lastVisible ?? null);
    }

    // text(name) -> the interface text in the reader's language.
    relabel(text) {
        for (const [name, item] of this.buttons) {
            const label = text(LABELS[name]);
            item.title = label;
            item.setAttribute('aria-label', label);
        }
        this.more.title = text('LNG_MORE');
        this.more.setAttribute('aria-label', this.more.title);
    }

    setActive(name, active) {
        this.buttons.get(name)?.classList.toggle('active', Boolean(active));
    }

    makePageBox(label) {
        const input = document.createElement('input');
        input.type = 'text';
        input.className = 'page-entry';
        input.dir = 'ltr'; // "2-3 / 8" reads the same in every language
        input.title = label;
        input.setAttribute('aria-label', label);
        input.addEventListener('keydown', (event) => {
            event.stopPropagation(); // arrow keys edit the number here instead of turning pages
            if (event.key === 'Enter') this.commands.gotoEntry(input.value);
        });
        input.addEventListener('focus', () => input.select());
        this.pageBox = input;
        return input;
    }

    // visible: Map or object name -> bool, or null when the book has no button list (all shown).
    setVisible(visible) {
        this.lastVisible = visible;
        const lookup = visible instanceof Map ? (n) => visible.get(n) : (n) => visible?.[n];
        for (const [name, item] of this.buttons) {
            let shown = visible ? lookup(name) === true : true;
            if (name === 'btn_play')
                shown = visible ? lookup('btn_play') === true || lookup('btn_pause') === true : true;
            item.hidden = !shown || Boolean(this.unavailable?.has(name));
        }
        this.fit();
    }

    visibleNames() {
        return [...this.buttons].filter(([, item]) => !item.hidden).map(([name]) => name);
    }

    // In a right-to-left book the next page lies to the left: the arrows point that way.
    setDirection(rtl) {
        const arrows = rtl ? ['⇥', '▶', '◀', '⇤'] : ['⇤', '◀', '▶', '⇥'];
        this.element.classList.toggle('reversed', Boolean(rtl)); // for a skin's icons
        ['btn_first', 'btn_previous', 'btn_next', 'btn_last'].forEach((name, i) => {
            this.setSymbol(this.buttons.get(name), arrows[i]);
        });
    }

    setPageText(text) {
        if (this.pageBox && document.activeElement !== this.pageBox) this.pageBox.value = text;
    }

    setMuted(muted) {
        const button = this.buttons.get('btn_mute');
        button.classList.toggle('active', muted);
        button.setAttribute('aria-pressed', String(muted));
    }

    setPlaying(playing) {
        const button = this.buttons.get('btn_play');
        this.setSymbol(button, playing ? '❚❚' : '▷');
        button.classList.toggle('active', playing);
    }
}
