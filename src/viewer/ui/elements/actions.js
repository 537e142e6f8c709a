// Carries out a click action's plan (core/actions.js decides what it is).
import { readPhotos } from './gallery.js';

// True for the browser's own functions (and bound ones), whose source the page never wrote.
function isBuiltIn(fn) {
    return /\{\s*\[native code\]\s*\}\s*$/.test(Function.prototype.toString.call(fn));
}

// env: { gotoPage(page), commands: toolbar commands, lightbox, ctx, log(entry) }
export function runPlan(plan, env) {
    if (!plan) return;
    env.log?.(plan);
    switch (plan.type) {
        case 'page':
            env.gotoPage(plan.page);
            break;
        case 'link': {
            const address = /^(https?|mailto):/i.test(plan.url) ? plan.url : env.ctx.url(plan.url);
            window.open(address, plan.target, plan.target === '_blank' ? 'noopener' : '');
            break;
        }
        case 'popup':
            env.lightbox.popup(plan.title, plan.html, plan.width, plan.height);
            break;
        case 'command':
            env.commands[plan.command]?.();
            break;
        case 'call': {
            // A function the embedding page's own script defined; the browser's own (close, print, open...)
            // are out of reach, and so is a page of another origin.
            for (const host of [window, window.parent]) {
                try {
                    const fn = Object.hasOwn(host, plan.name) ? host[plan.name] : undefined;
                    if (typeof fn === 'function' && !isBuiltIn(fn)) {
                        fn.call(host);
                        break;
                    }
                } catch {
                    /* another origin */
                }
            }
            break;
        }
        case 'lightbox':
            if (plan.media === 'video') env.lightbox.video(plan.src, plan.gui);
            else if (plan.media === 'music') env.lightbox.music(plan.src, plan.gui);
            else if (plan.media === 'swf') env.lightbox.picture(plan.src);
            else readPhotos(env.ctx, plan.src, plan.xml).then((photos) => env.lightbox.gallery(photos));
            break;
        default:
            break;
    }
}
