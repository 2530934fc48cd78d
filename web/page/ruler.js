// A ruler on the picture. "Messen" arms it; then a drag on the picture, two
// taps, or the arrow keys and Enter (twice) on the picture set the line's
// two ends on picture pixels. The line, its ends and its length are drawn
// over the picture in an overlay of their own and never into the picture's
// pixels, so the picture saved stays the picture. Escape, or the button
// once more, takes the line away.

import { counted, number, onLanguageChange } from './words.js';
import { pageRulerLengthKey, pageRulerValueKey } from './wordkeys.js';

const Svg = 'http://www.w3.org/2000/svg';
// A pointer moved less than this (in CSS pixels) between down and up taps.
const TapSlop = 4;

function svg(name, attributes = {}) {
    const element = document.createElementNS(Svg, name);
    for (const [key, value] of Object.entries(attributes))
        element.setAttribute(key, String(value));
    return element;
}

export class Ruler {
    // button: arms and disarms; picture: the canvas; overlay: an <svg> laid
    // over it; readout: where the length and the ends stand in words; hint:
    // what to do, shown while armed. canAct(): no modal box, no field run.
    constructor({ button, picture, overlay, readout, hint }, { canAct, announce }) {
        this.button = button;
        this.picture = picture;
        this.overlay = overlay;
        this.readout = readout;
        this.hint = hint;
        this.canAct = canAct;
        this.announce = announce;
        this.armed = false;
        // The line's ends as picture pixels { x, y }; end is null until set.
        this.start = null;
        this.end = null;
        // The keyboard's cursor, and a first tap waiting for its second.
        this.cursor = null;
        this.tapped = null;
        this.drag = null;
        this.line = svg('line', { class: 'ruler-line' });
        this.dots = [svg('circle', { class: 'ruler-end', r: 4 }), svg('circle', { class: 'ruler-end', r: 4 })];
        this.cursorMark = svg('rect', { class: 'ruler-cursor', width: 9, height: 9 });
        this.label = svg('text', { class: 'ruler-label' });
        this.overlay.append(this.line, ...this.dots, this.cursorMark, this.label);

        button.setAttribute('aria-pressed', 'false');
        button.addEventListener('click', () => (this.armed ? this.clear() : this.arm()));
        picture.addEventListener('pointerdown', (event) => this.pointerDown(event));
        picture.addEventListener('pointermove', (event) => this.pointerMove(event));
        picture.addEventListener('pointerup', (event) => this.pointerUp(event));
        picture.addEventListener('pointercancel', () => {
            this.drag = null;
        });
        picture.addEventListener('keydown', (event) => this.keyDown(event));
        // Escape closes only what lies on top. A modal box and the menu take
        // their keys on the document on the way down and stop them there; the
        // line is taken away on the way back up, before the enlarged view's
        // Escape (on the document), which leaves the view.
        document.body.addEventListener('keydown', (event) => {
            if (event.key === 'Escape' && !event.defaultPrevented && (this.armed || this.start !== null) && this.canAct()
                && !event.altKey && !event.ctrlKey && !event.metaKey) {
                event.preventDefault();
                this.clear();
            }
        });
        const place = () => this.draw();
        new ResizeObserver(place).observe(picture);
        window.addEventListener('resize', place);
        // The enlarged view places the picture by its style.
        new MutationObserver(place).observe(picture, { attributes: true, attributeFilter: ['style'] });
        onLanguageChange(() => this.draw());
        this.draw();
    }

    arm() {
        this.armed = true;
        this.start = null;
        this.end = null;
        this.tapped = null;
        this.cursor = null;
        this.button.setAttribute('aria-pressed', 'true');
        this.picture.classList.add('measuring');
        this.picture.tabIndex = 0;
        this.hint.hidden = false;
        this.picture.setAttribute('aria-describedby', this.hint.id);
        this.picture.focus({ preventScroll: true });
        this.draw();
    }

    // The line taken away and the ruler put down.
    clear() {
        const hadFocus = document.activeElement === this.picture;
        this.armed = false;
        this.start = null;
        this.end = null;
        this.tapped = null;
        this.cursor = null;
        this.drag = null;
        this.button.setAttribute('aria-pressed', 'false');
        this.picture.classList.remove('measuring');
        this.picture.removeAttribute('tabindex');
        this.picture.removeAttribute('aria-describedby');
        this.hint.hidden = true;
        this.draw();
        if (hadFocus)
            this.button.focus();
    }

    // The picture pixel under a pointer, within the picture.
    pixelAt(event) {
        const box = this.picture.getBoundingClientRect();
        const clamp = (value, size) => Math.min(size - 1, Math.max(0, Math.floor(value)));
        return {
            x: clamp(((event.clientX - box.left) * this.picture.width) / box.width, this.picture.width),
            y: clamp(((event.clientY - box.top) * this.picture.height) / box.height, this.picture.height),
        };
    }

    pointerDown(event) {
        if (!this.armed || event.button !== 0 || !this.canAct())
            return;
        event.preventDefault();
        this.picture.setPointerCapture(event.pointerId);
        this.drag = { x: event.clientX, y: event.clientY, moved: false, at: this.pixelAt(event) };
    }

    pointerMove(event) {
        if (this.drag === null)
            return;
        if (!this.drag.moved && Math.hypot(event.clientX - this.drag.x, event.clientY - this.drag.y) < TapSlop)
            return;
        this.drag.moved = true;
        this.tapped = null;
        this.start = this.drag.at;
        this.end = this.pixelAt(event);
        this.draw();
    }

    pointerUp(event) {
        const drag = this.drag;
        this.drag = null;
        if (drag === null)
            return;
        if (drag.moved) {
            this.end = this.pixelAt(event);
            this.measured();
        } else if (this.tapped === null) {
            // The first of two taps: one end, the line to come.
            this.tapped = drag.at;
            this.start = drag.at;
            this.end = null;
            this.draw();
        } else {
            this.start = this.tapped;
            this.end = drag.at;
            this.tapped = null;
            this.measured();
        }
    }

    keyDown(event) {
        if (!this.armed || event.altKey || event.ctrlKey || event.metaKey || !this.canAct())
            return;
        const steps = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
        if (Object.hasOwn(steps, event.key)) {
            const [dx, dy] = steps[event.key];
            const by = event.shiftKey ? 10 : 1;
            const from = this.cursor ?? this.end ?? this.start
                ?? { x: Math.floor(this.picture.width / 2), y: Math.floor(this.picture.height / 2) };
            this.cursor = {
                x: Math.min(this.picture.width - 1, Math.max(0, from.x + dx * by)),
                y: Math.min(this.picture.height - 1, Math.max(0, from.y + dy * by)),
            };
            this.draw();
        } else if (event.key === 'Enter' || event.key === ' ') {
            const at = this.cursor ?? { x: Math.floor(this.picture.width / 2), y: Math.floor(this.picture.height / 2) };
            if (this.start === null || this.end !== null) {
                this.start = at;
                this.end = null;
                this.draw();
            } else {
                this.end = at;
                this.measured();
            }
        } else {
            return;
        }
        event.preventDefault();
    }

    measured() {
        this.draw();
        this.announce(this.words());
    }

    length() {
        return Math.hypot(this.end.x - this.start.x, this.end.y - this.start.y);
    }

    // The line in words: its length with one decimal and its ends.
    words() {
        if (this.start === null || this.end === null)
            return '';
        const whole = (value) => number(value, 0);
        return counted(pageRulerValueKey, 'length', this.length(), 1, {
            x1: whole(this.start.x),
            y1: whole(this.start.y),
            x2: whole(this.end.x),
            y2: whole(this.end.y),
        });
    }

    // The overlay laid exactly over the picture, in the page's coordinates,
    // and the line drawn through the centres of its end pixels.
    draw() {
        // Laid out only while in use: the page opens without a layout for it.
        const box = this.armed || this.start !== null ? this.picture.getBoundingClientRect() : null;
        const shown = box !== null && box.width > 0;
        this.overlay.style.display = shown ? '' : 'none';
        this.readout.textContent = this.words();
        if (!shown)
            return;
        const fixed = getComputedStyle(this.picture).position === 'fixed';
        Object.assign(this.overlay.style, {
            position: fixed ? 'fixed' : 'absolute',
            left: `${box.left + (fixed ? 0 : window.scrollX)}px`,
            top: `${box.top + (fixed ? 0 : window.scrollY)}px`,
            width: `${box.width}px`,
            height: `${box.height}px`,
        });
        this.overlay.setAttribute('viewBox', `0 0 ${box.width} ${box.height}`);
        const sx = box.width / this.picture.width;
        const sy = box.height / this.picture.height;
        const centre = (p) => ({ x: (p.x + 0.5) * sx, y: (p.y + 0.5) * sy });
        const end = this.end ?? this.cursor ?? this.start;
        const a = this.start === null ? null : centre(this.start);
        const b = end === null ? null : centre(end);
        const show = (element, visible) => element.setAttribute('visibility', visible ? 'visible' : 'hidden');
        show(this.line, a !== null && b !== null);
        show(this.dots[0], a !== null);
        show(this.dots[1], this.end !== null);
        if (a !== null && b !== null) {
            this.line.setAttribute('x1', a.x);
            this.line.setAttribute('y1', a.y);
            this.line.setAttribute('x2', b.x);
            this.line.setAttribute('y2', b.y);
            this.dots[0].setAttribute('cx', a.x);
            this.dots[0].setAttribute('cy', a.y);
            this.dots[1].setAttribute('cx', b.x);
            this.dots[1].setAttribute('cy', b.y);
        }
        const cursor = this.armed ? this.cursor : null;
        show(this.cursorMark, cursor !== null);
        if (cursor !== null) {
            const c = centre(cursor);
            this.cursorMark.setAttribute('x', c.x - 4.5);
            this.cursorMark.setAttribute('y', c.y - 4.5);
        }
        const measured = this.start !== null && (this.end !== null || this.cursor !== null);
        show(this.label, measured);
        if (measured) {
            const to = this.end ?? this.cursor;
            const length = Math.hypot(to.x - this.start.x, to.y - this.start.y);
            this.label.textContent = counted(pageRulerLengthKey, 'length', length, 1);
            // Beside the line's middle, above it, kept within the picture.
            const middle = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
            this.label.setAttribute('x', Math.min(box.width - 4, Math.max(4, middle.x)));
            this.label.setAttribute('y', Math.max(16, middle.y - 8));
            this.label.setAttribute('text-anchor', middle.x < box.width / 4 ? 'start' : middle.x > (box.width * 3) / 4 ? 'end' : 'middle');
        }
    }
}
