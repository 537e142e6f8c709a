// Enter and leave animations of texts by their catalogue function name, as Web Animations plans
// (keyframes and timing) the element layer plays. The names are those of data/TextEffect.xml.

const from = (frame) => [frame, { opacity: 1, transform: 'none' }];
const to = (frame) => [{ opacity: 1, transform: 'none' }, frame];

// funname -> keyframes of the entrance; a leave plays the same motion the other way.
export const MOTIONS = {
    fadeIn: from({ opacity: 0 }),
    slideFromLeft: from({ opacity: 0, transform: 'translateX(-60%)' }),
    slideFromRight: from({ opacity: 0, transform: 'translateX(60%)' }),
    slideFromTop: from({ opacity: 0, transform: 'translateY(-60%)' }),
    slideFromBottom: from({ opacity: 0, transform: 'translateY(60%)' }),
    zoomIn: from({ opacity: 0, transform: 'scale(0.2)' }),
    zoomOut: from({ opacity: 0, transform: 'scale(2)' }),
    spin: from({ opacity: 0, transform: 'rotate(-180deg) scale(0.3)' }),
    flipX: from({ opacity: 0, transform: 'perspective(400px) rotateX(90deg)' }),
    flipY: from({ opacity: 0, transform: 'perspective(400px) rotateY(90deg)' }),
    drop: [
        { opacity: 0, transform: 'translateY(-80%)' },
        { opacity: 1, transform: 'translateY(8%)', offset: 0.7 },
        { opacity: 1, transform: 'none' },
    ],
    blink: [{ opacity: 0 }, { opacity: 1, offset: 0.25 }, { opacity: 0, offset: 0.5 }, { opacity: 1 }],
};

const DEFAULT_SECONDS = 0.8;

// motion: a text's effenter/effleave; leaving plays it backwards. order: the element's place among the
// page's animated elements, delayed by `stagger` seconds each. Null when there is nothing to play.
export function motionPlan(motion, { leaving = false, order = 0, reducedMotion = false } = {}) {
    if (!motion || !Object.hasOwn(MOTIONS, motion.funname)) return null;
    const seconds = motion.speed > 0 ? motion.speed : DEFAULT_SECONDS;
    const keyframes = leaving
        ? [...MOTIONS[motion.funname]].reverse().map((f) => ({ ...f, offset: undefined }))
        : MOTIONS[motion.funname];
    const repeats = Math.max(1, motion.loop || 1);
    const plan = {
        funname: motion.funname,
        keyframes: keyframes.map(({ offset, ...rest }) => (offset === undefined ? rest : { ...rest, offset })),
        duration: Math.round(seconds * 1000),
        delay: Math.round((Math.max(0, motion.delay) + Math.max(0, motion.stagger) * order) * 1000),
        endDelay: Math.round(Math.max(0, motion.loopdelay) * 1000),
        iterations: motion.rollback ? repeats * 2 : repeats,
        direction: motion.rollback ? 'alternate' : 'normal',
        fill: 'both',
    };
    // the element is shown at rest at once: no movement, nothing to wait for
    if (reducedMotion) Object.assign(plan, { duration: 0, delay: 0, endDelay: 0, iterations: 1 });
    return plan;
}
