// The frame around the book: background, title and logo.
import { brandBox, cssColor } from '../core/layout.js';

const GRADIENTS = {
    radial: (a, b) => `radial-gradient(circle at center, ${a}, ${b})`,
    'linear-horizontal': (a, b) => `linear-gradient(to right, ${a}, ${b})`,
    'linear-vertical': (a, b) => `linear-gradient(to bottom, ${a}, ${b})`,
};

export class Frame {
    constructor({ background, title, logo }, resolve) {
        Object.assign(this, { backgroundElement: background, titleElement: title, logoElement: logo, resolve });
    }

    // look: { kind: 'image'|'color'|'gradient'|'none', ... }; fill: Tile, Stretch, Center; alpha 0..1.
    setBackground(look, fill, alpha) {
        const style = this.backgroundElement.style;
        style.background = '';
        style.opacity = String(Number.isFinite(alpha) ? Math.min(1, Math.max(0, alpha)) : 1);
        this.backgroundElement.dataset.kind = look.kind;
        if (look.kind === 'color') {
            style.backgroundColor = cssColor(look.color);
        } else if (look.kind === 'gradient') {
            const make = GRADIENTS[look.style] ?? GRADIENTS['linear-vertical'];
            style.backgroundImage = make(cssColor(look.color1), cssColor(look.color2));
        } else if (look.kind === 'image') {
            const url = this.resolve(look.path);
            if (url) style.backgroundImage = `url("${url.replace(/"/g, '%22')}")`;
            style.backgroundRepeat = fill === 'Tile' ? 'repeat' : 'no-repeat';
            style.backgroundPosition = fill === 'Tile' ? 'left top' : 'center';
            style.backgroundSize = fill === 'Stretch' ? '100% 100%' : 'auto';
        }
        this.backgroundElement.dataset.fill = fill;
    }

    setTitle(text, font) {
        const element = this.titleElement;
        element.textContent = text ?? '';
        element.hidden = !text;
        if (!font) return;
        Object.assign(element.style, {
            color: cssColor(font.color),
            fontFamily: `"${font.font}", sans-serif`,
            fontSize: `${Math.max(6, font.size)}px`,
            fontWeight: font.bold ? 'bold' : 'normal',
            fontStyle: font.italic ? 'italic' : 'normal',
            textDecoration: font.underline ? 'underline' : 'none',
        });
        element.dataset.url = font.url ?? '';
    }

    // The brand logo: "image(path)" background, placed by its anchors on the stage.
    setLogo(brand, stage) {
        const element = this.logoElement;
        const m = /^\s*image\((.*)\)\s*$/i.exec(brand?.background ?? '');
        const url = m && m[1].trim() ? this.resolve(m[1].trim()) : null;
        element.replaceChildren();
        element.hidden = !url;
        if (!url) return;
        const box = brandBox(brand, stage);
        Object.assign(element.style, {
            left: `${box.left}px`,
            top: `${box.top}px`,
            width: `${box.width}px`,
            height: `${box.height}px`,
            opacity: String(Math.min(1, Math.max(0, brand.alpha))),
        });
        const img = document.createElement('img');
        img.src = url;
        img.alt = '';
        if (/^https?:\/\//i.test(brand.url)) {
            const link = document.createElement('a');
            link.href = brand.url;
            link.target = brand.target || '_blank';
            link.rel = 'noopener noreferrer';
            link.append(img);
            element.append(link);
        } else {
            element.append(img);
        }
    }
}
