// The mobile reader's menus as bookinfo.xml asks for them: the bottom menu (a bar at the top or the bottom of
// the screen) and the left menu (a list opened from a button). Buttons this viewer has nothing behind are
// left out rather than shown dead.
export const MENU_HEIGHT = 44;

// Bottom-menu button -> [symbol, label, command name].
const BOTTOM = {
    back: ['◀', 'Previous page', 'back'],
    next: ['▶', 'Next page', 'next'],
    zoom: ['⊕', 'Zoom', 'zoom'],
    autoflip: ['▷', 'Turn pages by themselves', 'autoflip'],
    fullscreen: ['⤢', 'Full screen', 'fullscreen'],
    sound: ['♪', 'Sound on or off', 'sound'],
    info: ['ℹ', 'Information', 'info'],
    help: ['?', 'Help', 'help'],
    search: ['⌕', 'Search', 'search'],
    highlight: ['▣', 'Mark the links and texts of the page', 'highlight'],
    bookmark: ['★', 'Bookmarks', 'bookmark'],
    notes: ['✎', 'Notes', 'notes'],
    txt: ['T', 'Text of the page', 'txt'],
};
const LEFT = {
    issues: 'Other issues',
    toc: 'Contents',
    thumbs: 'Pages',
    sns: 'Share',
    print: 'Print',
    pdf: 'PDF',
    download: 'Download',
    setting: 'Settings',
    about: 'About',
    close: 'Close',
};
// Buttons that only lead to their address: without one they are left out.
const NEEDS_ADDRESS = new Set(['info', 'issues', 'pdf', 'download', 'about']);

function button(symbol, label, onClick, parent) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = symbol;
    b.title = label;
    b.setAttribute('aria-label', label);
    b.addEventListener('click', (event) => {
        event.stopPropagation(); // a menu tap is not a tap that turns the page
        onClick();
    });
    parent.append(b);
    return b;
}

// menus: parseMobileMenus's; commands: a function per button name (those with an address get it), and
// address(url): where a button's url leads, or null. Returns { top, bottom }: the pixels the bars take at
// each edge.
export function buildMenus(root, menus, commands) {
    const taken = { top: 0, bottom: 0 };
    const bottom = menus.bottom;
    const usable = (b) => commands[b.name] && (!NEEDS_ADDRESS.has(b.name) || commands.address?.(b.url));
    const shown = bottom.buttons.filter((b) => BOTTOM[b.name] && usable(b));
    const leftShown = menus.left.visible ? menus.left.buttons.filter((b) => LEFT[b.name] && usable(b)) : [];
    if ((bottom.visible && shown.length) || leftShown.length) {
        const bar = document.createElement('nav');
        bar.className = `menu menu-${bottom.position}`;
        bar.dataset.menu = 'bottom';
        bar.classList.toggle('menu-same-size', bottom.iconSameSize === true);
        if (bottom.autoHideOnFullScreen) bar.dataset.fullScreenHides = '';
        if (leftShown.length) {
            const list = document.createElement('div');
            list.className = `left-menu left-menu-${bottom.position}`;
            list.hidden = true;
            list.dataset.menu = 'left';
            list.classList.toggle('left-menu-tabs', menus.left.tabBackground === true);
            const open = button('☰', 'Menu', () => (list.hidden = !list.hidden), bar);
            open.dataset.button = 'leftmenu';
            if (menus.left.hideAfterZoom) open.dataset.zoomHides = '';
            for (const b of leftShown) {
                const item = button(
                    LEFT[b.name],
                    LEFT[b.name],
                    () => {
                        list.hidden = true;
                        commands[b.name](b.url);
                    },
                    list,
                );
                item.dataset.button = b.name;
            }
            root.append(list);
        }
        if (bottom.visible)
            for (const b of shown) {
                const [symbol, label, command] = BOTTOM[b.name];
                const item = button(symbol, label, () => commands[command](b.url), bar);
                item.dataset.button = b.name;
                if (bottom.hideAfterZoom) item.dataset.zoomHides = '';
            }
        root.append(bar);
        taken[bottom.position] = MENU_HEIGHT;
    }
    return taken;
}

// While zoomed, the buttons whose menu asks for it step aside (the left list closes with its button), and in
// full screen the bar that asks for it unless `shown` (see FullScreenMenu); a bar left with no button goes
// too, so the page shows there.
export function hideMenus(root, { zoomed, fullScreen, shown = false }) {
    const bar = root.querySelector('.menu');
    if (!bar) return;
    const buttons = [...bar.querySelectorAll(':scope > button')];
    for (const b of buttons) b.hidden = zoomed && b.dataset.zoomHides !== undefined;
    bar.hidden = (fullScreen && !shown && bar.dataset.fullScreenHides !== undefined) || buttons.every((b) => b.hidden);
    const list = root.querySelector('.left-menu');
    if (list && (bar.hidden || bar.querySelector('[data-button="leftmenu"]')?.hidden)) list.hidden = true;
}

// How long a bar that hides in full screen stays once shown there, and after each use.
export const FULL_SCREEN_MENU_MS = 3000;

// The moment a bar that hides in full screen is shown: on entering full screen and when the reader calls it
// back, it stays FULL_SCREEN_MENU_MS (counted again from each use), then steps aside.
export class FullScreenMenu {
    constructor(onChange, delay = FULL_SCREEN_MENU_MS) {
        this.onChange = onChange;
        this.delay = delay;
        this.shown = false;
        this.timer = null;
    }

    show() {
        clearTimeout(this.timer);
        this.shown = true;
        this.timer = setTimeout(() => this.hide(), this.delay);
        this.onChange();
    }

    hide() {
        clearTimeout(this.timer);
        this.timer = null;
        this.shown = false;
        this.onChange();
    }
}

// The thumbnails of every page in a sheet over the reader; a tap turns to that page.
export function showThumbnails(root, pictures, gotoPage) {
    root.querySelectorAll('.sheet, .thumb-sheet').forEach((s) => s.remove());
    const sheet = document.createElement('div');
    sheet.className = 'thumb-sheet';
    sheet.dataset.sheet = 'thumbs';
    const close = button('×', 'Close', () => sheet.remove(), sheet);
    close.className = 'thumb-close';
    pictures.forEach((url, index) => {
        const item = button(
            '',
            `Page ${index + 1}`,
            () => {
                sheet.remove();
                gotoPage(index);
            },
            sheet,
        );
        item.className = 'thumb';
        item.dataset.page = String(index);
        if (url) {
            const img = document.createElement('img');
            img.loading = 'lazy';
            img.alt = '';
            img.src = url;
            item.append(img);
        }
        const number = document.createElement('span');
        number.textContent = String(index + 1);
        item.append(number);
    });
    root.append(sheet);
    return sheet;
}
