// The reader's language in the page: labels, writing direction, and the language menu with its flags.
import { isRightToLeft } from '../core/langtexts.js';

// Relabels the viewer in the view's language; a right-to-left language turns the interface around.
export function applyLanguage(view, { rebuild = true } = {}) {
    const root = document.documentElement;
    root.lang = view.language === 'jp' ? 'ja' : view.language;
    root.dir = isRightToLeft(view.language) ? 'rtl' : 'ltr';
    view.toolbar.relabel(view.text);
    view.panels.relabel();
    if (rebuild) view.rebuild(); // the pages' pictures in this language
}

// The language menu: each of the book's languages by its flag and its own name.
export async function showLanguages(view) {
    const list = document.createElement('ul');
    list.className = 'language-list';
    for (const { code, name, flag } of await view.languageChoices()) {
        const item = document.createElement('li');
        const choice = document.createElement('button');
        choice.type = 'button';
        choice.className = 'language-choice';
        choice.dataset.lang = code;
        if (code === view.language) choice.setAttribute('aria-current', 'true');
        if (flag) {
            const img = document.createElement('img');
            Object.assign(img, { src: flag, alt: '', width: 24, height: 16 });
            img.onerror = () => img.remove();
            choice.append(img);
        }
        const label = document.createElement('span');
        label.textContent = name;
        label.lang = code === 'jp' ? 'ja' : code;
        choice.append(label);
        choice.addEventListener('click', () => {
            view.tools.closeWindow();
            view.chooseLanguage(code);
        });
        item.append(choice);
        list.append(item);
    }
    view.tools.openWindow('language', view.text('LNG_LANGUAGE'), list);
}
