// The busy gate: while a field run or a save is under way, the user's input
// is swallowed before any control sees it, as the desktop program handles
// none until the handler returns. data-state on <html> tells scripts and
// tests whether the page is idle.

const InputEvents = [
    'keydown', 'keyup', 'keypress', 'beforeinput', 'input', 'change',
    'pointerdown', 'pointerup', 'mousedown', 'mouseup', 'click', 'dblclick', 'auxclick', 'contextmenu',
    'touchstart', 'touchend', 'wheel',
];

export function setPageState(state) {
    document.documentElement.dataset.state = state;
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
