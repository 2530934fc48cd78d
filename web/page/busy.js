// The busy gate: while a field run or a save is under way, the user's input
// is swallowed before any control sees it, as the desktop program handles
// none until the handler returns. data-state on <html> tells scripts and
// tests whether the page is idle.

import { sceneOnScreen } from './timing.js';

const InputEvents = [
    'keydown', 'keyup', 'keypress', 'beforeinput', 'input', 'change',
    'pointerdown', 'pointerup', 'mousedown', 'mouseup', 'click', 'dblclick', 'auxclick', 'contextmenu',
    'touchstart', 'touchend', 'wheel',
];

// What waits for the frame in hand to be on screen: the views that a step of
// the controls changes besides the window, drawn once however many steps
// came meanwhile, so that the step's own frame is not held up by them. The
// page is not idle ("drawing") until they are done.
const afterFrame = new Set();

export function setPageState(state) {
    document.documentElement.dataset.state = state === 'ready' && afterFrame.size > 0 ? 'drawing' : state;
}

// The frame waited for, while any work waits; a new one once that is done.
let awaited = null;

// Whether that work is being done: work it asks for meanwhile is done with it.
let drawing = false;

// Does what waits for the frame in hand, at once.
export function drawAfterFrameNow() {
    awaited = null;
    drawing = true;
    try {
        while (afterFrame.size > 0) {
            const works = [...afterFrame];
            afterFrame.clear();
            for (const w of works)
                w();
        }
    } finally {
        drawing = false;
    }
    if (document.documentElement.dataset.state === 'drawing')
        setPageState('ready');
}

export function whenFrameShown(work) {
    if (afterFrame.size === 0 && !drawing) {
        const frame = sceneOnScreen();
        awaited = frame;
        frame.then(() => {
            if (awaited === frame)
                drawAfterFrameNow();
        });
    }
    afterFrame.add(work);
    if (document.documentElement.dataset.state === 'ready')
        setPageState('ready');
}

export class BusyGate {
    // onIdle runs each time the page becomes idle again.
    constructor(onIdle = () => {}) {
        this.busy = false;
        this.onIdle = onIdle;
        for (const type of InputEvents)
            window.addEventListener(type, (event) => this.swallow(event), true);
    }

    set(busy, state = 'busy') {
        this.busy = busy;
        setPageState(busy ? state : 'ready');
        if (!busy)
            this.onIdle();
    }

    // The user's input only: the page's own clicks (as on a download link) go through.
    swallow(event) {
        if (!this.busy || !event.isTrusted)
            return;
        event.preventDefault();
        event.stopImmediatePropagation();
    }
}
