// A modal box over the page: the rest of the page takes no input while it is
// open. Enter presses its default button; Escape does nothing, since the
// box has no cancel button. It can be moved by its caption and comes back
// where it was last closed.

export class ModalBox {
    // onShow(): called as the box opens, before it takes the focus.
    constructor(layer, { defaultButton, closeButton, caption, blocked, centreOn, onShow = () => {} }) {
        this.layer = layer;
        this.onShow = onShow;
        this.box = layer.firstElementChild;
        this.defaultButton = defaultButton;
        this.blocked = blocked;
        this.centreOn = centreOn;
        this.placed = false;
        this.resolve = null;
        this.returnFocus = null;

        defaultButton.addEventListener('click', () => this.close());
        closeButton.addEventListener('click', () => this.close());
        closeButton.addEventListener('mousedown', (event) => event.preventDefault());
        // On the document, so that keys reach the box wherever the focus is.
        document.addEventListener('keydown', (event) => {
            if (this.open)
                this.keyDown(event);
        }, true);
        this.movable(caption);
    }

    get open() {
        return this.resolve !== null;
    }

    // Resolves when the box has been closed.
    show() {
        if (this.open)
            return Promise.resolve();
        this.returnFocus = document.activeElement;
        this.onShow();
        for (const element of this.blocked)
            element.inert = true;
        this.layer.hidden = false;
        if (!this.placed)
            this.centre();
        this.defaultButton.focus();
        return new Promise((resolve) => {
            this.resolve = resolve;
        });
    }

    close() {
        if (!this.open)
            return;
        this.layer.hidden = true;
        for (const element of this.blocked)
            element.inert = false;
        if (this.returnFocus instanceof HTMLElement)
            this.returnFocus.focus();
        const resolve = this.resolve;
        this.resolve = null;
        resolve();
    }

    // First showing: centred on the window, never above or left of the page.
    centre() {
        const window = this.centreOn.getBoundingClientRect();
        const left = window.left + window.width / 2 - this.box.offsetWidth / 2;
        const top = window.top + window.height / 2 - this.box.offsetHeight / 2;
        this.box.style.left = `${Math.max(0, Math.trunc(left))}px`;
        this.box.style.top = `${Math.max(0, Math.trunc(top))}px`;
        this.placed = true;
    }

    keyDown(event) {
        if (event.key === 'Enter') {
            event.preventDefault();
            this.defaultButton.click();
        } else if (event.key === 'Escape') {
            event.preventDefault();
        } else if (event.key === 'Tab') {
            // The default button is the box's only control that takes the focus.
            event.preventDefault();
            this.defaultButton.focus();
        }
        event.stopPropagation();
    }

    movable(caption) {
        let from = null;
        caption.addEventListener('pointerdown', (event) => {
            if (event.button !== 0 || event.target.closest('button'))
                return;
            event.preventDefault();
            caption.setPointerCapture(event.pointerId);
            from = { x: event.clientX - this.box.offsetLeft, y: event.clientY - this.box.offsetTop };
        });
        caption.addEventListener('pointermove', (event) => {
            if (from === null)
                return;
            this.box.style.left = `${Math.max(0, event.clientX - from.x)}px`;
            this.box.style.top = `${Math.max(0, event.clientY - from.y)}px`;
        });
        const end = () => {
            from = null;
        };
        caption.addEventListener('pointerup', end);
        caption.addEventListener('pointercancel', end);
    }
}
