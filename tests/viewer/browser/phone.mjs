// A phone-sized touch screen for the mobile viewer's browser tests: opening a book, its state, and touch
// gestures sent through the DevTools protocol.
import { waitFor } from './harness.mjs';

export const PHONE = { width: 390, height: 844 };

// The page at `address` on a new phone of `env.browser`, once the book is shown; page.errors collects its
// page errors, page.cdp sends touches.
export async function openPhone(env, address) {
    const context = await env.browser.newContext({ viewport: PHONE, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(address);
    await page.waitForFunction(() => window.pagewingMobile?.state().loaded);
    page.cdp = await context.newCDPSession(page);
    return page;
}

export const mobileState = (page) => page.evaluate(() => window.pagewingMobile.state());
export const onView = (page, pages) =>
    waitFor(page, (want) => JSON.stringify(window.pagewingMobile.state().view) === JSON.stringify(want), pages);

// A touch gesture: points(value) gives the touch points as value moves from `from` to `to` in `steps`.
export async function gesture(page, points, from, to, steps) {
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
    for (let k = 1; k <= steps; k++)
        await page.cdp.send('Input.dispatchTouchEvent', {
            type: 'touchMove',
            touchPoints: points(from + ((to - from) * k) / steps),
        });
    await page.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

export const swipe = (page, fromX, toX, y = 400) => gesture(page, (x) => [{ x, y }], fromX, toX, 4);

// A tap, its two touches sent at once: awaited one by one, a loaded machine can stretch it into a long press.
export async function tap(page, x, y) {
    const touch = (type, touchPoints) => page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await Promise.all([touch('touchStart', [{ x, y }]), touch('touchEnd', [])]);
}

// A double tap, its four touches sent at once: awaited one by one, a loaded machine can stretch the pause
// between the taps past the viewer's double-tap time.
export async function doubleTap(page, x, y) {
    const touch = (type, touchPoints) => page.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    await Promise.all([
        touch('touchStart', [{ x, y }]),
        touch('touchEnd', []),
        touch('touchStart', [{ x, y }]),
        touch('touchEnd', []),
    ]);
}
