// How the open book takes a setting the host changes while it shows.
import { argbColor } from '../core/layout.js';
import { showLanguages } from './language.js';
import { applyBookEffects } from './effects.js';

const setBackground = (view) =>
    view.frame.setBackground(
        view.setting('background'),
        view.setting('backgroundfilltype'),
        view.setting('backgroundalpha'),
    );
const setTitle = (view) => view.frame.setTitle(view.setting('booktitle'), view.setting('title'));
const setHard = (view) => view.flip.setHard((i) => view.isHard(i));
const rebuild = (view) => view.rebuild();
const effects = (view) => applyBookEffects(view);
const configureSlides = (view) =>
    view.slides.configure({ delay: view.setting('slidedelay'), repeat: view.setting('sliderepeat') });

// name -> how the view takes a new value (view, value). Names without a handler are only kept, for the parts
// of the viewer that read them when they need them.
export const APPLY = {
    background: setBackground,
    backgroundalpha: setBackground,
    backgroundfilltype: setBackground,
    booktitle: setTitle,
    title: setTitle,
    logo: (view, brand) => view.frame.setLogo(brand, view.windowSize()),
    refreshbuttonxml: (view, visible) => view.toolbar.setVisible(visible),
    hardcover: setHard,
    hardpage: setHard,
    refreshpagebg: (view) => view.flip.setBackground((i) => view.sideColour(i)),
    startpage: (view, startpage) => view.gotoPage(Math.max(0, startpage - 1)),
    centercovers: (view) => view.updateAfterTurn(),
    cornerhint: rebuild,
    dragspeed: rebuild,
    zoomsnap: (view) => {
        if (!view.steps().includes(view.zoom)) view.setZoom(1);
    },
    slidedelay: configureSlides,
    sliderepeat: configureSlides,
    slidestart: (view, start) => {
        if (start) view.slides.play();
    },
    spinecolor: (view, colour) => {
        view.elements.book.style.setProperty('--spine-color', argbColor(colour));
        view.decorate();
    },
    pagethickness: (view) => view.decorate(),
    download: (view) => view.updateAvailable(),
    minimode: rebuild,
    refreshFlag: (view) => view.tools.window?.dataset.kind === 'language' && showLanguages(view),
    edgecolor: (view) => view.decorate(),
    password: (view) => view.syncLayers(),
    bgsound: (view) => view.sounds?.restartMusic(),
    bggradient: rebuild,
    foldfx: effects,
    spinecurvature: effects,
    reflection: rebuild,
    reflectionalpha: effects,
    reflectionoffset: rebuild,
    edgeperspective: (view) => view.decorate(),
    maxloaded: (view) => view.firstShownMs !== null && view.loadNear(),
};
