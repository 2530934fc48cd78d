// The core's g1-g2 stability diagram beside the readout. A click or a drag
// in it, and the arrow keys while it has the focus, set the mirrors to the
// reachable point nearest to the pointer, as the sliders and the "flat"
// check boxes would; a flat mirror is the arrow's step beyond the slider's
// end. A finger that moves up or down scrolls the page (touch-action: pan-y),
// so a touch picks only once it is a tap or a sideways drag. On a
// landmark's name or dot the pointer means the landmark itself.

import { svgFromText } from './svgtext.js';

const Steps = {
    ArrowLeft: [-1, 0],
    ArrowRight: [1, 0],
    ArrowUp: [0, -1],
    ArrowDown: [0, 1],
};

// CSS pixels a finger moves sideways before it drags rather than taps.
const TouchSlop = 8;
// A landmark's dot is a target this many CSS pixels across.
const LandmarkTarget = 24;
// The point reached by keys is announced once the keys rest this long, so
// that a run of presses is heard as its end.
const AnnounceDelay = 500;

// The point's group as the core writes it: its title, then shapes with
// attributes only, each on a line of its own; null for anything else (an
// entity, another shape), which is parsed instead.
const PointGroup = /^<g id="fv-diagram-current">\n<title>([^<&]*)<\/title>\n((?:<[a-z]+(?: [a-z-]+="[^"&<]*")*\/>\n)*)<\/g>\n?$/;
const PointShape = /<([a-z]+)((?: [a-z-]+="[^"]*")*)\/>/g;
const ShapeAttribute = / ([a-z-]+)="([^"]*)"/g;

// The point's text without its title and with its first circle's centre
// left out, and that centre: two points with the same shape are one moved.
const PointCentre = /<circle cx="([^"]*)" cy="([^"]*)"/;

function shapeOf(text) {
    const centre = PointCentre.exec(text);
    if (centre === null)
        return null;
    return {
        key: text.replace(/<title>[^<]*<\/title>/, '').replace(PointCentre, '<circle'),
        x: Number(centre[1]),
        y: Number(centre[2]),
    };
}

// Moves the point's group shown to what the core's text says, changing
// only the title's text and the attributes whose values differ, where the
// shapes and their attributes are the same as shown (the point moved
// within the plot, or stayed beyond its edge); false where they are not.
function movedInPlace(group, text) {
    const parts = PointGroup.exec(text);
    if (parts === null)
        return false;
    const [, title, shapes] = parts;
    const wanted = [...shapes.matchAll(PointShape)].map(([, tag, attributes]) => ({
        tag, attributes: [...attributes.matchAll(ShapeAttribute)].map(([, name, value]) => [name, value]),
    }));
    const [titleElement, ...shown] = group.children;
    if (titleElement?.tagName !== 'title' || shown.length !== wanted.length)
        return false;
    const same = shown.every((element, n) => element.tagName === wanted[n].tag
        && element.attributes.length === wanted[n].attributes.length
        && wanted[n].attributes.every(([name], k) => element.attributes[k].name === name));
    if (!same)
        return false;
    if (titleElement.textContent !== title)
        titleElement.textContent = title;
    shown.forEach((element, n) => {
        for (const [name, value] of wanted[n].attributes) {
            if (element.getAttribute(name) !== value)
                element.setAttribute(name, value);
        }
    });
    return true;
}

export class StabilityDiagram {
    // pick(x, y): the setting nearest to a point in the diagram's units, the
    // slider positions and the flat mirrors; current(): the setup's point in
    // those units; setSliders(setting, always):
    // sets the mirrors so; announce(text): says it to a screen reader.
    // explanation: where the SVG's own account of the regions is exposed.
    constructor(element, { description, explanation }, { pick, current, setSliders, canAct, announce }) {
        this.element = element;
        this.description = description;
        this.explanation = explanation;
        this.announce = announce;
        this.announceTimer = 0;
        this.pick = pick;
        this.current = current;
        this.setSliders = setSliders;
        this.canAct = canAct;
        // The backdrop key and the point's group shown.
        this.backdrop = null;
        this.pointSvg = '';
        // The shape of the point its layer's attributes draw, and the
        // layer's size in the diagram's units.
        this.layerShape = null;
        this.layerSize = null;
        this.dragging = null;
        // A touch that has not yet shown whether it scrolls.
        this.touching = null;

        element.addEventListener('pointerdown', (event) => this.pointerDown(event));
        element.addEventListener('pointermove', (event) => this.pointerMove(event));
        element.addEventListener('pointerup', (event) => this.pointerUp(event));
        element.addEventListener('pointercancel', (event) => this.pointerCancel(event));
        element.addEventListener('keydown', (event) => this.key(event));
    }

    // The diagram for the current setting, and its point in words. The
    // diagram is parsed once per backdrop (wholeSvg() gives its text); while
    // that stays, only the point and the description are replaced.
    show(readout, wholeSvg) {
        const { backdrop, words, description } = readout;
        const svg = this.element.firstElementChild;
        if (backdrop !== this.backdrop || svg === null) {
            this.backdrop = backdrop;
            this.pointSvg = readout.point;
            const parsed = svgFromText(wholeSvg());
            parsed.removeAttribute('width');
            parsed.removeAttribute('height');
            parsed.setAttribute('aria-hidden', 'true');
            parsed.setAttribute('focusable', 'false');
            this.element.replaceChildren(parsed, this.pointLayer(parsed));
        } else {
            this.movePoint(readout);
            const desc = svg.querySelector('desc');
            if (desc.textContent !== description)
                desc.textContent = description;
        }
        // Hidden with its picture, the SVG's description is read from here.
        if (this.explanation.textContent !== description)
            this.explanation.textContent = description;
        if (this.description.textContent !== words)
            this.description.textContent = words;
    }

    // The point in an SVG of its own over the rest (which draws nothing
    // over it but the legend, below the plot), on a layer of its own: a
    // step repaints the point alone, not the whole diagram.
    pointLayer(parsed) {
        const layer = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
        layer.setAttribute('viewBox', parsed.getAttribute('viewBox'));
        layer.setAttribute('class', 'diagram-point');
        layer.setAttribute('aria-hidden', 'true');
        layer.setAttribute('focusable', 'false');
        const point = parsed.querySelector('#fv-diagram-current');
        if (point !== null)
            layer.append(point);
        this.layerShape = shapeOf(this.pointSvg);
        this.layerSize = parsed.viewBox.baseVal;
        return layer;
    }

    // In the step's own frame, where only the point's place changed: its
    // layer moved by a transform, which the browser does without painting
    // anything anew; its attributes and title follow with the words, the
    // transform then gone.
    followPoint({ backdrop, point }) {
        const layer = this.element.querySelector('svg.diagram-point');
        const shape = shapeOf(point);
        const shown = this.layerShape;
        if (backdrop !== this.backdrop || layer === null || shape === null || shown === null || shape.key !== shown.key)
            return;
        const { width, height } = this.layerSize;
        layer.style.transform = `translate(${(100 * (shape.x - shown.x)) / width}%, ${(100 * (shape.y - shown.y)) / height}%)`;
    }

    // The point alone, where the diagram behind it stays: in the step's
    // own frame, the words with the rest after it.
    movePoint({ backdrop, point }) {
        const layer = this.element.querySelector('svg.diagram-point');
        if (backdrop !== this.backdrop || layer === null)
            return;
        // Drawn where its attributes say again, as a new page draws it. The
        // attribute is read first: the browser writes a style set by script
        // into it only when asked, and would write it back empty.
        if (layer.getAttribute('style') !== null)
            layer.removeAttribute('style');
        if (point === this.pointSvg)
            return;
        this.pointSvg = point;
        this.layerShape = shapeOf(point);
        const shown = layer.querySelector('#fv-diagram-current');
        if (!movedInPlace(shown, point)) {
            // Parsed in the point's layer, which costs far less than a
            // document of its own.
            const range = document.createRange();
            range.selectNodeContents(layer);
            shown.replaceWith(range.createContextualFragment(point).firstElementChild);
        }
    }

    // A client point in the SVG's own units.
    unitsAt(event) {
        const svg = this.element.querySelector('svg');
        const matrix = svg?.getScreenCTM();
        if (!matrix)
            return null;
        const point = new DOMPoint(event.clientX, event.clientY).matrixTransform(matrix.inverse());
        return { x: point.x, y: point.y };
    }

    pointerDown(event) {
        if (event.button !== 0 || !this.canAct() || this.unitsAt(event) === null)
            return;
        if (event.pointerType === 'touch') {
            this.touching = { id: event.pointerId, x: event.clientX, y: event.clientY };
            return;
        }
        event.preventDefault();
        this.startDrag(event);
    }

    startDrag(event) {
        this.element.focus();
        this.element.setPointerCapture(event.pointerId);
        this.dragging = event.pointerId;
        this.pickAt(event, true);
    }

    pickAt(event, always) {
        const at = this.landmarkAt(event) ?? this.unitsAt(event);
        if (at !== null)
            this.setSliders(this.pick(at.x, at.y), always);
    }

    // A landmark's dot in the SVG's units where the pointer is on its name
    // or within the dot's target: the landmark is meant, not the reachable
    // point under the word. The diagram draws each dot before its name.
    landmarkAt(event) {
        const marks = this.element.querySelectorAll('#fv-diagram-landmarks circle');
        for (const dot of marks) {
            const name = dot.nextElementSibling?.tagName === 'line' ? dot.nextElementSibling.nextElementSibling
                : dot.nextElementSibling;
            const box = dot.getBoundingClientRect();
            const inTarget = Math.hypot(event.clientX - (box.left + box.right) / 2,
                event.clientY - (box.top + box.bottom) / 2) <= LandmarkTarget / 2;
            const label = name?.getBoundingClientRect();
            const onName = label !== undefined && event.clientX >= label.left && event.clientX <= label.right
                && event.clientY >= label.top && event.clientY <= label.bottom;
            if (inTarget || onName)
                return { x: dot.cx.baseVal.value, y: dot.cy.baseVal.value };
        }
        return null;
    }

    pointerMove(event) {
        const touch = this.touching;
        if (touch?.id === event.pointerId) {
            // Sideways, the page does not scroll: the finger drags the point.
            const across = Math.abs(event.clientX - touch.x);
            if (across < TouchSlop || across < Math.abs(event.clientY - touch.y))
                return;
            this.touching = null;
            if (this.canAct())
                this.startDrag(event);
        } else if (this.dragging === event.pointerId) {
            this.pickAt(event, false);
        }
    }

    // A tap picks where it was.
    pointerUp(event) {
        if (this.touching?.id === event.pointerId && this.canAct()) {
            this.element.focus();
            this.pickAt(event, true);
        }
        this.pointerCancel(event);
    }

    // The browser took the touch to scroll, or the pointer was lost.
    pointerCancel(event) {
        if (this.touching?.id === event.pointerId)
            this.touching = null;
        if (this.dragging === event.pointerId)
            this.dragging = null;
    }

    // The nearest reachable point in the arrow's direction: the pointer goes
    // out from the current point until the nearest sliders change.
    key(event) {
        const step = Steps[event.key];
        if (step === undefined || event.altKey || event.ctrlKey || event.metaKey || !this.canAct())
            return;
        event.preventDefault();
        // From the setup, which the point shown follows a frame later.
        const { x, y } = this.current();
        const here = this.pick(x, y);
        const viewBox = this.element.querySelector('svg')?.viewBox.baseVal;
        const reach = viewBox ? Math.max(viewBox.width, viewBox.height) : 1000;
        for (let distance = reach / 2000; distance <= reach; distance *= 1.25) {
            const there = this.pick(x + step[0] * distance, y + step[1] * distance);
            if (['left', 'right', 'leftFlat', 'rightFlat'].some((name) => there[name] !== here[name])) {
                this.setSliders(there, true);
                clearTimeout(this.announceTimer);
                this.announceTimer = setTimeout(() => this.announce(this.description.textContent), AnnounceDelay);
                return;
            }
        }
    }
}
