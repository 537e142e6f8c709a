// The look of the element layer, the players and the lightbox, put in once as a style element (the start
// pages allow inline styles; this keeps the published folders' file list as it is).
const CSS = `
.element-layer { position: absolute; left: 0; top: 0; transform-origin: 0 0; pointer-events: none; z-index: 1; }
.element { position: absolute; box-sizing: border-box; pointer-events: auto; transform-origin: 50% 50%; }
.element-action { cursor: pointer; }
.element-picture img { width: 100%; height: 100%; display: block; object-fit: fill; }
.element-shape { overflow: visible; }
.element-text { overflow: hidden; white-space: pre-wrap; word-wrap: break-word; }
.element-text[data-selectable] { cursor: text; }
.dytxt-both .text-title { font-weight: bold; margin-bottom: 0.3em; }
.dytxt-swap .text-second { display: none; }
.dytxt-swap:hover .text-second { display: block; }
.dytxt-swap:hover .text-title { display: none; }
.dytxt-rollover .text-body { transition: transform 0.2s ease-out; transform-origin: 50% 50%; }
.dytxt-rollover:hover .text-body { transform: scale(1.1); text-decoration: underline; }
.dytxt-reveal .text-body { animation: dytxt-reveal 6s ease-out infinite; }
@keyframes dytxt-reveal {
  0% { clip-path: inset(0 100% 0 0); }
  30%, 100% { clip-path: inset(0 0 0 0); }
}
/* The outline keeps a white bubble visible on a white page, its tail included. */
.bubble { background: var(--bubble-colour); border-radius: 12px; padding: 6px 10px; overflow: visible;
  filter: drop-shadow(0 0 1px rgba(0, 0, 0, 0.7)); }
.bubble::after { content: ''; position: absolute; border: 10px solid transparent; }
/* The box shows its tail, but the words stay inside it as on the editor's canvas. */
.bubble .text-body { height: 100%; overflow: hidden; }
.bubble-bottom::after { top: 100%; left: 20px; border-top-color: var(--bubble-colour); }
.bubble-top::after { bottom: 100%; left: 20px; border-bottom-color: var(--bubble-colour); }
.bubble-left::after { right: 100%; top: 12px; border-right-color: var(--bubble-colour); }
.bubble-right::after { left: 100%; top: 12px; border-left-color: var(--bubble-colour); }
.element-video { background: #000; }
.video-poster { position: absolute; left: 0; top: 0; right: 0; bottom: 28px; display: flex;
  align-items: center; justify-content: center; font-size: 32px; color: rgba(255, 255, 255, 0.85);
  cursor: pointer; }
.video-poster[hidden] { display: none; }
.element-video video { width: 100%; height: calc(100% - 28px); display: block; object-fit: contain; }
.media-bar, .element-music { display: flex; align-items: center; gap: 4px; height: 28px; padding: 0 4px;
    color: #fff; font: 12px sans-serif; box-sizing: border-box; }
.media-bar button, .element-music button, .lightbox button { border: 0; background: transparent; color: inherit;
    cursor: pointer; font-size: 14px; min-width: 24px; }
.media-progress { flex: 1; min-width: 20px; }
.element-music { background: var(--player-bar, rgba(40, 40, 40, 0.85)); color: var(--player-accent, #fff);
    border-radius: 14px; height: 100%; min-height: 28px; }
.element-music.mini { width: 32px !important; height: 28px !important; min-height: 0; overflow: hidden; }
.music-note { font-size: 16px; }
.music-title { flex: 1; overflow: hidden; white-space: nowrap; text-overflow: ellipsis; }
.element-gallery { background: #222; overflow: hidden; cursor: zoom-in; }
.element-gallery img { width: 100%; height: 100%; object-fit: cover; display: block; }
.gallery-caption { position: absolute; left: 0; right: 0; bottom: 0; padding: 2px 6px; background: rgba(0, 0, 0, 0.5);
    color: #fff; font: 12px sans-serif; }
.element-placeholder { display: flex; align-items: center; justify-content: center; background: #202020;
    color: #fff; font: bold 16px sans-serif; cursor: pointer; border: 2px dashed #888; }
.online-frame { width: 100%; height: 100%; border: 0; }
.hover-border:hover { outline: var(--hover-width) solid var(--hover-colour); }
.hover-zoom:hover { scale: var(--hover-zoom); }
.hover-shake:hover { animation: pw-shake 0.3s linear 2; }
.hover-glow:hover { filter: drop-shadow(0 0 var(--hover-width) var(--hover-colour)); }
.hover-brighten:hover { filter: brightness(1.3); }
.hover-shadow:hover { filter: drop-shadow(4px 4px 4px rgba(0, 0, 0, 0.6)); }
@keyframes pw-shake { 25% { translate: -3px 0; } 75% { translate: 3px 0; } }
@media (prefers-reduced-motion: reduce) { .hover-shake:hover { animation: none; } }
.lightbox { position: fixed; inset: 0; z-index: 20; display: flex; align-items: center; justify-content: center;
    background: rgba(0, 0, 0, 0.7); }
.lightbox-window { position: relative; background: #fff; color: #222; padding: 28px 16px 16px; border-radius: 6px;
    max-width: 92vw; max-height: 88vh; overflow: auto; box-sizing: border-box; min-width: 240px; }
.lightbox-video, .lightbox-music, .lightbox-picture, .lightbox-gallery { background: #111; color: #fff; }
.lightbox-video .element-video { width: min(80vw, 720px); height: min(60vh, 440px); position: relative; }
.lightbox-music .element-music { width: 320px; height: 36px; }
.lightbox-image { max-width: 86vw; max-height: 70vh; display: block; margin: 0 auto; }
.lightbox-close { position: absolute; top: 2px; right: 4px; font-size: 20px !important; }
.lightbox-title { font-size: 16px; margin: 4px 0; }
.lightbox-nav { display: flex; justify-content: space-between; }
.password-cover { position: absolute; inset: 0; z-index: 3; display: flex; flex-direction: column; gap: 8px;
    align-items: center; justify-content: center; background: #d8d8d8; color: #222; font: 14px sans-serif; }
.password-cover input { width: 60%; max-width: 200px; }
`;

export function installElementStyles() {
    if (document.getElementById('pagewing-element-styles')) return;
    const style = document.createElement('style');
    style.id = 'pagewing-element-styles';
    style.textContent = CSS;
    document.head.append(style);
}
