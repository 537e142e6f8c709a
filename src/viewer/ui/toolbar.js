// The toolbar: the buttons the book's button list makes visible, and the page-number box.

// [button name, command, label, symbol]; btn_play and btn_pause share one toggle.
const BUTTONS = [
    ['btn_first', 'first', 'First page', '⇤'],
    ['btn_previous', 'previous', 'Previous page', '◀'],
    ['goto_page', null, 'Page number', ''],
    ['btn_next', 'next', 'Next page', '▶'],
    ['btn_last', 'last', 'Last page', '⇥'],
    ['btn_zoomout', 'zoomOut', 'Zoom out', '−'],
    ['btn_zoomin', 'zoomIn', 'Zoom in', '+'],
    ['btn_thumbnails', 'thumbnails', 'Thumbnails', '▦'],
    ['btn_toc', 'toc', 'Table of contents', '☰'],
    ['btn_bookmarks', 'bookmarks', 'Bookmarks', '★'],
    ['btn_search', 'search', 'Search', '⚲'],
    ['btn_play', 'slideshow', 'Slide show', '▷'],
    ['btn_fullscreen', 'fullscreen', 'Full screen', '⤢'],
    ['btn_about', 'about', 'About', 'ℹ'],
];

export class Toolbar {
    constructor(element, commands) {
        this.element = element;
        this.commands = commands;
        this.buttons = new Map();
        for (const [name, command, label, symbol] of BUTTONS) {
            const item = command ? this.makeButton(command, label, symbol) : this.makePageBox(label);
            item.dataset.button = name;
            this.buttons.set(name, item);
            element.append(item);
        }
    }

    makeButton(command, label, symbol) {
        const button = document.createElement('button');
        button.type = 'button';
        button.title = label;
        button.setAttribute('aria-label', label);
        button.textContent = symbol;
        button.addEventListener('click', () => this.commands[command]());
        return button;
    }

    makePageBox(label) {
        const input = document.createElement('input');
        input.type = 'text';
        input.className = 'page-entry';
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
        const lookup = visible instanceof Map ? (n) => visible.get(n) : (n) => visible?.[n];
        for (const [name, item] of this.buttons) {
            let shown = visible ? lookup(name) === true : true;
            if (name === 'btn_play')
                shown = visible ? lookup('btn_play') === true || lookup('btn_pause') === true : true;
            item.hidden = !shown;
        }
    }

    visibleNames() {
        return [...this.buttons].filter(([, item]) => !item.hidden).map(([name]) => name);
    }

    // In a right-to-left book the next page lies to the left: the arrows point that way.
    setDirection(rtl) {
        const arrows = rtl ? ['⇥', '▶', '◀', '⇤'] : ['⇤', '◀', '▶', '⇥'];
        ['btn_first', 'btn_previous', 'btn_next', 'btn_last'].forEach((name, i) => {
            this.buttons.get(name).textContent = arrows[i];
        });
    }

    setPageText(text) {
        if (this.pageBox && document.activeElement !== this.pageBox) this.pageBox.value = text;
    }

    setPlaying(playing) {
        const button = this.buttons.get('btn_play');
        button.textContent = playing ? '❚❚' : '▷';
        button.classList.toggle('active', playing);
    }
}
