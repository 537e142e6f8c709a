// The interface skin in the book's files/gui/ (the program's Brindo.dll unpacked there): a style sheet
// putting icons on the toolbar's buttons. Without it, or where it cannot be read, the built-in symbols stay.
// `settled(loaded)` is told once the sheet has loaded or failed.
export function installGuiSkin(url, settled = () => {}) {
    let link = document.getElementById('pagewing-gui-skin');
    if (link?.sheet) return settled(true);
    if (!link) {
        if (!url) return settled(false);
        link = document.createElement('link');
        link.id = 'pagewing-gui-skin';
        link.rel = 'stylesheet';
        link.href = url;
        document.head.append(link);
    }
    link.addEventListener('load', () => settled(true));
    link.addEventListener('error', () => {
        link.remove();
        settled(false);
    });
}
