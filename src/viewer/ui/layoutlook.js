// layout.xml on the frame: the navigation bars' boxes and pictures (nine-grid, alpha), the toolbar's button
// size, the open panel's and its items' pictures with its scroll buttons, and the float anchors placing the
// book and its inner background beside or without a panel. What the file leaves out keeps the built-in look (viewer.css).
import { anchorBox, floatAnchors, layoutPicture, nineGrid } from '../core/layoutparts.js';
import { cssColor } from '../core/layout.js';
import { installLayoutStyles } from './layoutstyle.js';

// Below this width an open panel covers the window, so nothing moves aside for it.
const NARROW = 600;
const BOX = ['left', 'top', 'width', 'height', 'right', 'bottom'];

function place(element, box) {
    for (const name of BOX) element.style[name] = '';
    if (!box) return;
    Object.assign(element.style, {
        left: `${box.left}px`,
        top: `${box.top}px`,
        width: `${box.width}px`,
        height: `${box.height}px`,
        right: 'auto',
        bottom: 'auto',
    });
}

const cssUrl = (url) => `url("${String(url).replace(/"/g, '%22')}")`;

// A bar's picture as CSS on its skin layer: a nine-grid image keeps its edges and stretches the middle.
function paintSkin(skin, bar, resolve) {
    const look = layoutPicture(bar?.background);
    skin.removeAttribute('style');
    skin.hidden = !look;
    if (!look) return false;
    skin.style.opacity = String(Math.min(1, Math.max(0, bar.alpha)));
    if (look.color !== undefined) {
        skin.style.backgroundColor = cssColor(look.color);
        return true;
    }
    const url = resolve(look.image);
    const grid = nineGrid(bar.scale9grid);
    if (grid) {
        skin.style.borderStyle = 'solid';
        skin.style.borderWidth = grid.map((n) => `${n}px`).join(' ');
        skin.style.borderImage = `${cssUrl(url)} ${grid.join(' ')} fill / ${grid.map((n) => `${n}px`).join(' ')} ${bar.repeat ? 'repeat' : 'stretch'}`;
    } else {
        skin.style.backgroundImage = cssUrl(url);
        skin.style.backgroundSize = bar.repeat ? 'auto' : '100% 100%';
        skin.style.backgroundRepeat = bar.repeat ? 'repeat' : 'no-repeat';
    }
    return true;
}

function skinLayer(id) {
    let skin = document.getElementById(id);
    if (!skin) {
        skin = document.createElement('div');
        skin.id = id;
        skin.className = 'bar-skin';
        skin.hidden = true;
        document.body.append(skin);
    }
    return skin;
}

// A navigation bar: its box from the float anchors, else its own anchors; its picture under it.
function applyBar(element, skin, bar, floating, context) {
    const expression = floatAnchors(floating, context) || (bar ? bar.anchors : '');
    const box = expression ? anchorBox(expression, context.window) : null;
    const painted = paintSkin(skin, bar, context.resolve);
    place(element, box);
    // a bar at its own edge carries its picture there too
    const skinBox = box ?? ownBox(element);
    place(skin, skinBox);
    element.classList.toggle('skinned', painted);
    if (painted && !skinBox) skin.hidden = true; // a picture without a box has nowhere to go
}

function ownBox(element) {
    const r = element.getBoundingClientRect();
    return r.width > 0 && r.height > 0 ? { left: r.left, top: r.top, width: r.width, height: r.height } : null;
}

function applyPanel(panelElement, kind, panel, resolve) {
    const style = panelElement.style;
    const picture = (text) => {
        const look = layoutPicture(text);
        if (!look) return '';
        return look.color !== undefined
            ? `linear-gradient(${cssColor(look.color)}, ${cssColor(look.color)})`
            : cssUrl(resolve(look.image));
    };
    const values = {
        '--panel-picture': picture(panel?.contents),
        '--item-up': picture(panel?.items.up),
        '--item-over': picture(panel?.items.over ?? panel?.items.up),
        '--item-down': picture(panel?.items.down ?? panel?.items.over),
        '--item-toggle': picture(panel?.items.toggle ?? panel?.items.down),
    };
    for (const [name, value] of Object.entries(values))
        if (value) style.setProperty(name, value);
        else style.removeProperty(name);
    panelElement.toggleAttribute('data-skinned', Boolean(panel));
    panelElement.querySelectorAll(':scope > .panel-scroll').forEach((b) => b.remove());
    if (!kind || !panel) return;
    // the panel's own scroll buttons, when the layout gives them pictures
    for (const [which, direction] of [
        ['up', -1],
        ['down', 1],
    ]) {
        const url = picture(panel[which]);
        if (!url) continue;
        const button = document.createElement('button');
        button.type = 'button';
        button.className = `panel-scroll panel-scroll-${which}`;
        button.setAttribute('aria-label', which === 'up' ? 'Scroll up' : 'Scroll down');
        button.style.backgroundImage = url;
        button.addEventListener('click', () =>
            panelElement.scrollBy({ top: direction * panelElement.clientHeight * 0.8, behavior: 'smooth' }),
        );
        if (which === 'up') panelElement.prepend(button);
        else panelElement.append(button);
    }
}

// view: the book view (elements, setting, url, panels, mini).
export function applyLayoutLook(view) {
    installLayoutStyles();
    const parts = view.setting('layoutparts');
    const { title, toolbar, stage, panel } = view.elements;
    const window_ = { width: window.innerWidth, height: window.innerHeight };
    const context = {
        window: window_,
        panelOpen: Boolean(view.panels?.kind),
        narrow: window_.width < NARROW,
        resolve: (path) => view.url(path),
    };
    const floats = parts?.floats ?? {};
    applyBar(title, skinLayer('topbar-skin'), parts?.topbar, floats.topbar, context);
    title.style.lineHeight = title.style.height;
    applyBar(toolbar, skinLayer('bottombar-skin'), parts?.bottombar, floats.bottombar, context);
    // the book: placed by the magazine's anchors, except in mini mode (the book alone fills the window) and
    // where an open panel covers a narrow window
    const bookAnchors =
        view.mini || (context.panelOpen && context.narrow) ? '' : floatAnchors(floats.magazine, context);
    place(stage, bookAnchors ? anchorBox(bookAnchors, window_) : null);
    // the book's background fills the inner area the layout gives it (between the bars), beside a panel too
    const innerAnchors = view.mini ? '' : floatAnchors(floats.innerbg, context);
    place(view.elements.background, innerAnchors ? anchorBox(innerAnchors, window_) : null);
    const size = parts?.button;
    toolbar.style.setProperty('--button-width', size?.width > 0 ? `${size.width}px` : '');
    toolbar.style.setProperty('--button-height', size?.height > 0 ? `${size.height}px` : '');
    const kind = view.panels?.kind ?? null;
    applyPanel(panel, kind, kind ? parts?.panels[kind] : null, context.resolve);
}
