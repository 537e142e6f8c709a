// The interface skin in the book's files/gui/ (the program's Brindo.dll unpacked there): a style sheet
// putting icons on the toolbar's buttons. Without it, or where it cannot be read, the built-in symbols stay.
export function installGuiSkin(url) {
    if (!url || document.getElementById('pagewing-gui-skin')) return;
    const link = document.createElement('link');
    link.id = 'pagewing-gui-skin';
    link.rel = 'stylesheet';
    link.href = url;
    link.addEventListener('error', () => link.remove());
    document.head.append(link);
}
