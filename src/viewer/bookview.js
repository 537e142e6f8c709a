// What the reader sees of the book: the turning pages, the frame, the toolbar and the panels.
import { Navigation, parsePageEntry, pageLabel, pageFromHash } from './core/navigation.js';
import { sidesNear } from './core/sides.js';
import { fitPage, zoomSteps, nextZoom, coverShift, flipTime, argbColor } from './core/layout.js';
import { wantsSinglePage } from './core/layout.js';
import { SlideShow } from './core/slideshow.js';
import { FlipBook } from './ui/flipbook.js';
import { Frame } from './ui/frame.js';
import { Toolbar } from './ui/toolbar.js';
import { Panels } from './ui/panels.js';
import { ElementLayers } from './ui/elements/layer.js';
import { Sounds } from './ui/sounds.js';
import { PasswordCovers } from './ui/password.js';
import { installPanning, decorateView, watchAddressPage, thumbnailItems } from './ui/reading.js';
import { Tools, inHost, toolCommands } from './ui/tools.js';
import { applyLanguage, showLanguages } from './ui/language.js';
import { applyMiniMode } from './ui/minimode.js';
import { applyLayoutLook } from './ui/layoutlook.js';
import { applyBookEffects, installDragArea } from './ui/effects.js';
import { reflectionLook, keptSides } from './core/bookeffects.js';
import { APPLY } from './ui/livesettings.js';

const NEAR_SPREADS = 2; // spreads on each side of the open one whose pictures are loaded

export class BookView {
    // url(path) -> address of a book file; setting(name) -> the value in force; search(query) -> found pages;
    // content(kind) -> the toc, bookmarks or about data as they are now (the host may reload or edit them).
    // readText(path) -> a book file's text or null (element playlists and galleries).
    // send(name, values): a request to the host; reportsPages: a host program hears "de_pagechange" with the
    // page on view (from 0) after each turn; text(name): an interface text in the reader's language;
    // languageChoices() -> [{ code, name, flag }]; chooseLanguage(code) switches.
    constructor(elements, { url, setting, search, content, readText, send = () => {}, reportsPages, ...language }) {
        this.elements = elements;
        Object.assign(this, { url, setting, content, readText, send });
        this.reportsPages = Boolean(reportsPages);
        this.text = language.text ?? ((name) => name);
        this.languageChoices = language.languageChoices ?? (async () => []);
        this.chooseLanguage = language.chooseLanguage ?? (() => {});
        this.language = 'en';
        this.tools = new Tools(this);
        this.disposed = false;
        this.zoom = 1;
        this.firstShownMs = null;
        this.picturesRequested = 0;
        this.frame = new Frame(elements, url);
        this.flip = new FlipBook(elements.book, {
            onTurned: (side) => this.turned(side),
            onState: (s) => {
                this.flipState = s;
                elements.book.classList.toggle('turning', s !== 'read');
            },
        });
        this.panels = new Panels(elements, {
            gotoPage: (page) => this.gotoPage(page),
            runSearch: search,
            onChange: () => this.panelChanged(),
            text: (name) => this.text(name),
        });
        this.toolbar = new Toolbar(elements.toolbar, this.commands());
        this.slides = new SlideShow({
            advance: () => this.step(1),
            atEnd: () => this.nav.isAtEnd(),
            restart: () => this.turnTo(this.nav.first()),
            onChange: (playing) => this.toolbar.setPlaying(playing),
        });
        this.onKey = (event) => this.key(event);
        this.onResize = () => {
            clearTimeout(this.resizeTimer);
            this.resizeTimer = setTimeout(() => this.rebuild(), 150);
        };
    }

    commands() {
        return {
            first: () => this.turnTo(this.nav.first()),
            previous: () => this.step(-1),
            next: () => this.step(1),
            last: () => this.turnTo(this.nav.last()),
            gotoEntry: (text) => {
                const page = parsePageEntry(text, this.nav.pageCount);
                if (page !== null) this.gotoPage(page);
            },
            zoomIn: () => this.setZoom(nextZoom(this.steps(), this.zoom, 1)),
            zoomOut: () => this.setZoom(nextZoom(this.steps(), this.zoom, -1)),
            fullscreen: () =>
                (document.fullscreenElement
                    ? document.exitFullscreen()
                    : document.documentElement.requestFullscreen?.()
                )?.catch?.(() => {}),
            thumbnails: () => this.panels.toggle('thumbnails', thumbnailItems(this)),
            toc: () => this.panels.toggle('toc', this.content('toc')),
            bookmarks: () => this.panels.toggle('bookmarks', this.content('bookmarks')),
            search: () =>
                this.panels.toggle('search', { direction: this.setting('searchorder') === 'rtl' ? 'rtl' : 'ltr' }),
            slideshow: () => (this.slides.playing ? this.slides.stop() : this.slides.play()),
            about: () => this.panels.showAbout(this.content('about')),
            mute: () => {
                this.sounds?.toggleMute();
                this.toolbar.setMuted(Boolean(this.sounds?.muted));
            },
            ...toolCommands(this),
            language: () => showLanguages(this),
        };
    }

    // As soon as book.xml is read: the opening spread's pictures are asked for while the data files load.
    prepare(book) {
        this.book = book;
        this.nav = new Navigation(book.pages, { rtl: !book.settings.ltr });
        const named = pageFromHash(location.hash, book.pages.length);
        this.nav.side = this.nav.sideFor(named ?? Math.max(0, this.setting('startpage') - 1));
        this.early = this.nav.spread
            .map((i) => this.pictureOf(i))
            .filter(Boolean)
            .map((url) => {
                const img = new Image();
                img.src = url;
                return img;
            });
        this.picturesRequested += this.early.length;
        this.extras(book);
    }

    // Page elements, sounds and the password cover of a book.
    extras(book) {
        const language = () =>
            String(book.settings.lang || 'en')
                .split(',')[0]
                .trim();
        const bgsound = () => this.setting('bgsound') ?? book.chapters[0]?.bgsound ?? '';
        const ctx = { url: this.url, lang: language, readText: this.readText, bgPlaylist: bgsound };
        const commands = this.commands();
        this.layers = new ElementLayers(ctx, {
            gotoPage: (page) => this.gotoPage(page),
            commands,
            pageCount: () => book.pages.length,
        });
        this.sounds = new Sounds({
            url: this.url,
            setting: this.setting,
            readText: this.readText,
            playlistPath: bgsound,
        });
        this.password = new PasswordCovers(book.settings, () => this.setting('password'));
    }

    // Elements are built for the sides near the open spread, once the first page is shown.
    syncLayers() {
        if (!this.layers || !this.flip.engine || this.firstShownMs === null || this.disposed) return;
        this.layers.sync(this.flip, {
            sides: this.nav.layout.sides,
            pages: this.book.pages,
            near: sidesNear(this.nav.sideCount, this.nav.side, 1),
            shown: this.nav.spread,
            pageWidth: this.book.settings.pagewidth,
        });
        this.password.apply(this.flip.elements, (i) => this.nav.layout.sides[i]?.page ?? -1);
        if (this.sounds.muted) this.sounds.setMuted(true);
    }

    show() {
        this.toolbar.setDirection(this.nav.rtl);
        applyLanguage(this, { rebuild: false });
        this.updateAvailable();
        for (const name of ['background', 'booktitle', 'logo', 'refreshbuttonxml', 'slidedelay', 'spinecolor'])
            this.applyProperty(name, this.setting(name));
        this.rebuild();
        const firstSpread = [...this.nav.spread];
        this.flip.loadPictures(firstSpread).then(() => {
            this.firstShownMs = performance.now();
            this.picturesAtFirstShow = this.picturesRequested;
            this.loadNear();
            this.syncLayers();
        });
        document.addEventListener('keydown', this.onKey);
        window.addEventListener('resize', this.onResize);
        this.stopPanning = installPanning(this.elements.stage, () => this.zoom > 1);
        this.stopDragArea = installDragArea(this.elements.stage, this);
        this.stopAddress = watchAddressPage((hash) => {
            const page = pageFromHash(hash, this.nav.pageCount);
            if (page !== null) this.gotoPage(page);
        });
        if (this.setting('slidestart')) this.slides.play();
    }

    stageSize() {
        const stage = this.elements.stage;
        return { width: stage.clientWidth || window.innerWidth, height: stage.clientHeight || window.innerHeight };
    }

    // The logo is placed on the whole view, as the movie's stage was.
    windowSize() {
        return { width: window.innerWidth, height: window.innerHeight };
    }

    rebuild() {
        if (!this.nav || this.disposed) return;
        if (!this.nav.sideCount) {
            this.flip.destroy(); // no book here: the frame alone
            return;
        }
        const settings = this.book.settings;
        this.mini = applyMiniMode(this);
        applyLayoutLook(this);
        const stage = this.stageSize();
        const single = wantsSinglePage(stage);
        if (single !== this.nav.single) {
            const page = this.nav.page;
            this.nav.single = single;
            this.nav.side = this.nav.sideFor(page);
        }
        const across = single ? 1 : 2;
        const margin = this.mini ? 4 : 24;
        // a reflection takes its room below the book
        const room = reflectionLook(this.reflection())?.room ?? 0;
        const fitted = room ? { ...stage, height: (stage.height - 2 * margin) / (1 + room) + 2 * margin } : stage;
        const base = fitPage(fitted, { width: settings.pagewidth, height: settings.pageheight }, margin, across);
        const size = { width: Math.round(base.width * this.zoom), height: Math.round(base.height * this.zoom) };
        this.flip.build({
            sides: this.nav.layout.sides,
            size,
            startSide: this.nav.side,
            flippingTime: flipTime(this.setting('dragspeed')),
            showCorners: this.setting('cornerhint') !== false,
            picture: (i) => this.pictureOf(i),
            background: (i) => this.sideColour(i),
            hard: (i) => this.isHard(i),
            single,
            // page shading also deepens the shadow of the turning page
            shadowOpacity: this.setting('bggradient') === true ? 1 : 0.5,
        });
        applyBookEffects(this);
        this.elements.book.classList.toggle('zoomed', this.zoom > 1);
        this.elements.stage.classList.toggle('zoomed', this.zoom > 1);
        const steps = this.steps();
        this.toolbar.setRange('zoomslider', { min: 0, max: steps.length - 1, value: steps.indexOf(this.zoom) });
        this.toolbar.fit();
        this.flip.loadPictures(
            sidesNear(this.nav.sideCount, this.nav.side, this.firstShownMs === null ? 0 : NEAR_SPREADS),
        );
        this.frame.setLogo(this.setting('logo'), this.windowSize());
        this.updateAfterTurn();
        this.syncLayers();
    }

    reflection() {
        return {
            on: this.setting('reflection') === true,
            alpha: this.setting('reflectionalpha'),
            offset: this.setting('reflectionoffset'),
        };
    }

    pictureOf(i) {
        const side = this.nav.layout.sides[i];
        if (!side || side.page < 0) return null;
        const page = this.book.pages[side.page];
        return this.url(page.pictures?.[this.language] ?? page.picture);
    }

    sideColour(i) {
        const side = this.nav.layout.sides[i];
        const override = this.setting('refreshpagebg');
        if (override !== null && override !== undefined) return argbColor(override);
        return argbColor(side.page >= 0 ? this.book.pages[side.page].bgcolor : this.book.settings.bgcolor);
    }

    isHard(i) {
        const side = this.nav.layout.sides[i];
        if (this.setting('hardpage')) return true;
        if (side.page < 0) return false;
        const isCover = side.page === 0 || side.page === this.book.pages.length - 1;
        return this.book.pages[side.page].stiff || (isCover && this.setting('hardcover') === true);
    }

    // The pictures near the open spread, at most "Loaded pages" of them; those further away are let go.
    loadNear() {
        const limit = this.setting('maxloaded');
        const near = keptSides(sidesNear(this.nav.sideCount, this.nav.side, NEAR_SPREADS), limit);
        if (Number(limit) > 0) {
            const keep = new Set(keptSides(sidesNear(this.nav.sideCount, this.nav.side, this.nav.sideCount), limit));
            this.flip.releasePictures((i) => !keep.has(i));
        }
        this.picturesRequested += near.filter((i) => !this.flip.loaded.has(i) && this.pictureOf(i)).length;
        this.flip.loadPictures(near);
    }

    turned(side) {
        this.nav.side = side;
        this.updateAfterTurn(true);
        if (this.firstShownMs !== null) this.loadNear();
        this.syncLayers();
        this.sounds?.pageTurned();
        // what a bookmark added in the host now marks
        if (this.reportsPages && inHost()) this.send('de_pagechange', [this.nav.page]);
    }

    updateAfterTurn(animate = false) {
        const spread = this.nav.spread;
        const lone = spread[0] === 0 ? 1 : -1;
        const centre = this.setting('centercovers') !== false && !this.nav.single;
        this.flip.setShift(coverShift(spread.length, lone, this.flip.size?.width ?? 0, centre), animate);
        this.toolbar.setPageText(pageLabel(this.nav.onView, this.nav.pageCount));
        this.toolbar.setRange('slider', { min: 1, max: this.nav.pageCount, value: this.nav.page + 1 });
        this.panels.markCurrent(this.nav.page);
        this.decorate();
    }

    decorate() {
        decorateView(this);
    }

    languageChanged() {
        if (this.nav && !this.disposed) applyLanguage(this);
    }

    // Exit only means something in a host program, download only with an address, sharing only for a book
    // on the web (a file address names a folder of this machine that no one else can open).
    updateAvailable() {
        const missing = [];
        if (!inHost()) missing.push('btn_exit');
        if (!/^https?:$/.test(location.protocol)) missing.push('btn_share');
        if (!this.setting('download')) missing.push('btn_download');
        this.toolbar.setUnavailable(missing);
    }

    // An open panel takes the side of the stage: the book is fitted to what is left.
    panelChanged() {
        document.body.classList.toggle('panel-open', this.panels.kind !== null);
        if (this.panels.kind) this.panels.markCurrent(this.nav?.page ?? 0);
        this.rebuild();
    }

    turnTo(side) {
        if (side !== null && side !== undefined && this.nav && side !== this.nav.side) this.flip.turnTo(side, true);
    }

    step(direction) {
        this.turnTo(this.nav?.step(direction));
    }

    gotoPage(page) {
        if (this.nav && this.nav.pageCount) this.turnTo(this.nav.sideFor(page));
    }

    currentPage() {
        return this.nav?.page ?? 0;
    }

    steps() {
        const s = this.book.settings;
        return zoomSteps(this.setting('zoomsnap'), s.zoomminscale, Math.max(1, s.zoommaxscale));
    }

    setZoom(zoom) {
        if (zoom === this.zoom) return;
        this.zoom = zoom;
        this.rebuild();
        this.centreOnView();
    }

    // A zoomed book opens on the page the reader looks at: a cover alone fills only one half of the block.
    centreOnView() {
        const { stage } = this.elements;
        const block = this.flip.block;
        if (!block || !this.flip.size) return;
        const width = this.flip.size.width;
        const spread = this.nav.spread;
        let centre = block.offsetWidth / 2;
        if (!this.nav.single && spread.length === 1) centre = spread[0] === 0 ? 1.5 * width : 0.5 * width;
        const blockBox = block.getBoundingClientRect();
        const stageBox = stage.getBoundingClientRect();
        stage.scrollLeft = stage.scrollLeft + blockBox.left - stageBox.left + centre - stage.clientWidth / 2;
        stage.scrollTop = stage.scrollTop + blockBox.top - stageBox.top + blockBox.height / 2 - stage.clientHeight / 2;
    }

    key(event) {
        if (event.key === 'Escape' && this.panels.kind) {
            this.panels.close();
            return;
        }
        if (event.target instanceof HTMLInputElement || !this.nav) return;
        const actions = {
            ArrowRight: () => this.flip.nextOnScreen(),
            ArrowLeft: () => this.flip.previousOnScreen(),
            PageDown: () => this.step(1),
            PageUp: () => this.step(-1),
            Home: () => this.turnTo(this.nav.first()),
            End: () => this.turnTo(this.nav.last()),
        };
        if (actions[event.key]) {
            event.preventDefault();
            actions[event.key]();
        }
    }

    // A property the host sent (or the book's own value at start), applied without reloading.
    applyProperty(name, value) {
        if (this.nav && Object.hasOwn(APPLY, name)) APPLY[name](this, value);
    }

    refreshPanel(kind) {
        this.panels.refresh(kind, this.content(kind));
    }

    dispose() {
        this.disposed = true;
        this.slides.stop();
        clearTimeout(this.resizeTimer);
        document.removeEventListener('keydown', this.onKey);
        window.removeEventListener('resize', this.onResize);
        this.stopPanning?.();
        this.stopDragArea?.();
        this.foldWatch?.disconnect();
        this.stopAddress?.();
        this.tools.dispose();
        this.flip.destroy();
        this.panels.close();
        this.layers?.dispose();
        this.sounds?.dispose();
    }

    snapshot() {
        if (!this.nav) return {};
        return {
            page: this.nav.page,
            onView: this.nav.onView,
            side: this.nav.side,
            sideCount: this.nav.sideCount,
            flipState: this.flipState ?? 'read',
            hardSides: this.nav.layout.sides.map((_, i) => i).filter((i) => this.isHard(i)),
            zoom: this.zoom,
            slideshow: this.slides.playing,
            panel: this.panels.kind,
            buttons: this.toolbar.visibleNames(),
            mini: Boolean(this.mini),
            firstShownMs: this.firstShownMs,
            picturesRequested: this.picturesRequested,
            picturesAtFirstShow: this.picturesAtFirstShow ?? null,
            ...this.layers?.snapshot(),
            sounds: this.sounds?.snapshot() ?? null,
            passwordCovered: this.flip.elements.filter((e) => e.querySelector(':scope > .password-cover')).length,
        };
    }
}
