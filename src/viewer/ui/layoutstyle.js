// The look of layout.xml's parts and of the mute switch, put in once as a style element (the start pages
// allow inline styles; this keeps the published folders' file list as it is).
const CSS = `
/* layout.xml's navigation bars: their pictures lie on layers of their own under the bars */
.bar-skin {
    position: fixed;
    z-index: 1;
    box-sizing: border-box;
    pointer-events: none;
}
#bottombar-skin {
    z-index: 3;
}
#title {
    box-sizing: border-box;
}
#title.skinned,
#toolbar.skinned {
    background: transparent;
}
#toolbar button {
    min-width: var(--button-width, 34px);
    height: var(--button-height, 34px);
}
/* layout.xml's panel and item pictures */
#panel[data-skinned] {
    background-image: var(--panel-picture, none);
    background-size: 100% 100%;
}
/* over the built-in item look, which insists on its own */
#panel[data-skinned] button[data-page] {
    background-image: var(--item-up, none) !important;
    background-size: 100% 100% !important;
}
#panel[data-skinned] button[data-page]:hover {
    background-image: var(--item-over, var(--item-up, none)) !important;
}
#panel[data-skinned] button[data-page]:active {
    background-image: var(--item-down, var(--item-up, none)) !important;
}
#panel[data-skinned] button[data-page][aria-current] {
    background-image: var(--item-toggle, var(--item-up, none)) !important;
}
#panel .panel-scroll {
    position: sticky;
    display: block;
    width: 100%;
    height: 22px;
    border: 0;
    background: center / contain no-repeat;
    z-index: 1;
}
#panel .panel-scroll-up {
    top: -8px;
}
#panel .panel-scroll-down {
    bottom: -8px;
}
body.mini .bar-skin {
    display: none;
}
#toolbar button[aria-pressed='true'] {
    text-decoration: line-through;
}
`;

export function installLayoutStyles() {
    if (document.getElementById('pagewing-layout-styles')) return;
    const style = document.createElement('style');
    style.id = 'pagewing-layout-styles';
    style.textContent = CSS;
    document.head.append(style); // after viewer.css, whose toolbar buttons these resize
}
