// A horizontal slider with a tick mark at every position, keyed and clicked
// as the desktop program's: arrows by 1, Page Up and Page Down by 2, a click
// in the channel by 2 towards the click (repeating while held), Home and End
// to the ends. Every use is one change notification, also one that leaves
// the position as it was. For a finger, − and + buttons step by one; the
// style sheet shows them where the pointer is coarse.

const LineSize = 1;
const PageSize = 2;
// The thumb's centre runs from Inset to width - Inset.
const Inset = 13;
const RepeatDelay = 500;
const RepeatInterval = 100;
const TickTop = 25;
const TickLength = 3;
const EndTickLength = 5;
// A finger takes the thumb within this width around its centre, wider than
// the thumb is drawn.
const TouchReach = 24;

export class TTrackBar {
    constructor(element, { min, max, position }) {
        this.element = element;
        this.min = min;
        this.max = max;
        this.position = position;
        this.enabled = true;
        // The state setEnabled last showed; none yet.
        this.shownEnabled = null;
        this.onChange = () => {};
        this.thumb = element.querySelector('.thumb');
        this.repeat = null;
        this.drag = null;
        this.steps = [];

        element.setAttribute('role', 'slider');
        element.setAttribute('aria-valuemin', String(min));
        element.setAttribute('aria-valuemax', String(max));
        element.setAttribute('aria-orientation', 'horizontal');
        element.tabIndex = 0;
        // The widths as laid out, once the page is: until then the thumb
        // waits where the style sheet puts it and no marks are drawn, so
        // that nothing lays the page out before its first frame.
        this.laidOut = null;
        this.element.setAttribute('aria-valuenow', String(this.position));
        // Drawn again for another resolution (zoom, a second screen) and in
        // or out of forced colours, whose text colour the marks take.
        this.watchResolution();
        // Drawn first once laid out, and again for another width, where a
        // narrow page lays the window out anew.
        const resized = new ResizeObserver(() => {
            this.laidOut = { width: element.clientWidth, thumb: this.thumb.offsetWidth };
            this.drawTicks();
            this.show();
        });
        resized.observe(element);
        resized.observe(this.thumb);
        matchMedia('(forced-colors: active)').addEventListener('change', () => this.drawTicks());

        element.addEventListener('keydown', (event) => this.keyDown(event));
        element.addEventListener('pointerdown', (event) => this.pointerDown(event));
        element.addEventListener('pointermove', (event) => this.pointerMove(event));
        element.addEventListener('pointerup', (event) => this.pointerUp(event));
        element.addEventListener('pointercancel', () => this.stop());
        element.addEventListener('lostpointercapture', () => this.stop());
    }

    get width() {
        return this.laidOut?.width ?? this.element.clientWidth;
    }

    // The thumb's centre at a position, in pixels from the slider's left edge.
    centreOf(position) {
        return Inset + Math.round(((position - this.min) * (this.width - 2 * Inset)) / (this.max - this.min));
    }

    positionAt(x) {
        const span = this.width - 2 * Inset;
        const position = this.min + Math.round(((x - Inset) * (this.max - this.min)) / span);
        return Math.min(this.max, Math.max(this.min, position));
    }

    setPosition(position) {
        this.position = Math.min(this.max, Math.max(this.min, position));
        this.show();
    }

    // Every change of a control sets both radius sliders so; their marks
    // are drawn anew only when it changes.
    setEnabled(enabled) {
        if (this.shownEnabled === enabled)
            return;
        this.shownEnabled = enabled;
        this.enabled = enabled;
        this.element.classList.toggle('disabled', !enabled);
        this.element.setAttribute('aria-disabled', String(!enabled));
        this.element.tabIndex = enabled ? 0 : -1;
        for (const button of this.steps)
            button.disabled = !enabled;
        this.drawTicks();
        if (!enabled) {
            this.stop();
            if (document.activeElement === this.element)
                this.element.blur();
        }
    }

    // The − and + buttons, made once: ids after the slider's, out of the
    // tab order (the arrow keys step by one there), named by label(step).
    stepButtons() {
        if (this.steps.length === 0) {
            this.steps = [[-LineSize, 'Less', '\u2212'], [LineSize, 'More', '+']].map(([step, name, text]) => {
                const button = document.createElement('button');
                button.type = 'button';
                button.id = `${this.element.id}${name}`;
                button.className = 'step';
                button.tabIndex = -1;
                button.textContent = text;
                button.disabled = !this.enabled;
                button.addEventListener('click', () => {
                    if (this.enabled)
                        this.move(this.position + step);
                });
                return button;
            });
        }
        return this.steps;
    }

    // What the value means, read out in place of the bare number.
    setValueText(text) {
        this.element.setAttribute('aria-valuetext', text);
    }

    show() {
        this.element.setAttribute('aria-valuenow', String(this.position));
        // Moved by a transform, on its layer: a step lays nothing out anew.
        if (this.laidOut !== null)
            this.thumb.style.transform = `translateX(${this.centreOf(this.position) - this.laidOut.thumb / 2}px)`;
    }

    // One mark a CSS pixel wide under every position, drawn in device
    // pixels so that it stays sharp at any device pixel ratio, in the
    // colour the style sheet gives the marks.
    drawTicks() {
        if (this.laidOut === null)
            return;
        const canvas = this.element.querySelector('canvas.ticks');
        const ratio = window.devicePixelRatio || 1;
        const device = (css) => Math.round(css * ratio);
        canvas.width = device(this.width);
        canvas.height = device(EndTickLength);
        canvas.style.width = `${this.width}px`;
        canvas.style.height = `${EndTickLength}px`;
        canvas.style.top = `${TickTop}px`;
        const context = canvas.getContext('2d');
        context.fillStyle = getComputedStyle(canvas).color;
        for (let p = this.min; p <= this.max; ++p) {
            const end = p === this.min || p === this.max;
            const x = device(this.centreOf(p));
            context.fillRect(x, 0, device(this.centreOf(p) + 1) - x, device(end ? EndTickLength : TickLength));
        }
    }

    watchResolution() {
        const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
        query.addEventListener('change', () => {
            this.drawTicks();
            this.watchResolution();
        }, { once: true });
    }

    move(to) {
        this.setPosition(to);
        this.onChange(this);
    }

    keyDown(event) {
        if (!this.enabled || event.altKey || event.ctrlKey || event.metaKey)
            return;
        const steps = {
            ArrowRight: LineSize,
            ArrowUp: LineSize,
            ArrowLeft: -LineSize,
            ArrowDown: -LineSize,
            PageUp: PageSize,
            PageDown: -PageSize,
        };
        if (Object.prototype.hasOwnProperty.call(steps, event.key))
            this.move(this.position + steps[event.key]);
        else if (event.key === 'Home')
            this.move(this.min);
        else if (event.key === 'End')
            this.move(this.max);
        else
            return;
        event.preventDefault();
    }

    localX(event) {
        return event.clientX - this.element.getBoundingClientRect().left;
    }

    // On the thumb as drawn; a finger also just beside it.
    onThumb(x, pointerType = 'mouse') {
        const centre = this.centreOf(this.position);
        const thumb = this.laidOut?.thumb ?? this.thumb.offsetWidth;
        const reach = pointerType === 'mouse' ? thumb : Math.max(thumb, TouchReach);
        return Math.abs(x - centre) <= reach / 2;
    }

    pointerDown(event) {
        if (!this.enabled || event.button !== 0)
            return;
        event.preventDefault();
        this.element.focus();
        this.element.setPointerCapture(event.pointerId);
        const x = this.localX(event);
        if (this.onThumb(x, event.pointerType)) {
            this.drag = { offset: x - this.centreOf(this.position) };
            return;
        }
        // Towards the click by a page, again and again while the button is held,
        // until the thumb reaches the pointer.
        const direction = x > this.centreOf(this.position) ? 1 : -1;
        this.repeat = { direction, x, timer: 0 };
        const step = () => {
            if (this.repeat === null)
                return;
            const ahead = direction > 0 ? this.repeat.x > this.centreOf(this.position) : this.repeat.x < this.centreOf(this.position);
            if (!ahead || this.onThumb(this.repeat.x)) {
                this.repeat.timer = 0;
                return;
            }
            this.move(this.position + direction * PageSize);
            this.repeat.timer = setTimeout(step, RepeatInterval);
        };
        this.move(this.position + direction * PageSize);
        this.repeat.timer = setTimeout(step, RepeatDelay);
    }

    pointerMove(event) {
        if (this.repeat !== null)
            this.repeat.x = this.localX(event);
        if (this.drag === null)
            return;
        const position = this.positionAt(this.localX(event) - this.drag.offset);
        if (position !== this.position)
            this.move(position);
    }

    pointerUp(event) {
        const dragged = this.drag !== null;
        this.stop();
        if (this.element.hasPointerCapture(event.pointerId))
            this.element.releasePointerCapture(event.pointerId);
        // The end of a drag, or of a click on the thumb, is a notification too.
        if (dragged)
            this.onChange(this);
    }

    stop() {
        if (this.repeat !== null)
            clearTimeout(this.repeat.timer);
        this.repeat = null;
        this.drag = null;
    }
}
