// The page's elements of the core's table of controls: each carries
// data-control="key" and is ranged, wired, read and set here by the table, so
// a control the table gains needs no list in the page's code. A slider of
// the window (class "trackbar") becomes a TTrackBar; a range input takes the
// range, a select one option per number it offers. A button is an action of
// its own (the field's run, the motion) and holds no value here.

import { TTrackBar } from './trackbar.js';

// The numbers a control offers: its choices, or every one of its range.
function offered({ min, max, choices }) {
    if (choices.length > 0)
        return choices;
    return Array.from({ length: max - min + 1 }, (_, n) => min + n);
}

function ranged(element, control) {
    if (element.classList.contains('trackbar'))
        return new TTrackBar(element, { min: control.min, max: control.max, position: control.start });
    if (element instanceof HTMLInputElement && element.type === 'range') {
        Object.assign(element, { min: String(control.min), max: String(control.max), step: '1' });
        element.value = String(control.start);
    } else if (element instanceof HTMLSelectElement) {
        element.replaceChildren(...offered(control).map((n) => new Option(String(n), String(n))));
        element.value = String(control.start);
    }
    return element;
}

// Every control's elements, ranged, by the control's key: { key: [element
// or TTrackBar, …] } (none for a control the page does not show yet).
export function rangeControls(controls, root = document) {
    const elements = {};
    for (const control of controls)
        elements[control.key] = [...root.querySelectorAll(`[data-control="${control.key}"]`)].map((element) => ranged(element, control));
    return elements;
}

// Every control of the table at its start, by its key: a switch off, an
// unset number null, a pair both at the start.
export function startSetup(controls) {
    const start = (control) => {
        if (control.kind === 'switch')
            return false;
        if (control.kind === 'pair')
            return [control.start, control.start];
        return control.unset ? null : control.start;
    };
    return Object.freeze(Object.fromEntries(controls.map((control) => [control.key, start(control)])));
}

const isBox = (element) => element instanceof HTMLInputElement && element.type === 'checkbox';
// An element whose state is a number: a slider, a range input, a select.
const isNumber = (element) => element instanceof TTrackBar
    || (element instanceof HTMLInputElement && element.type === 'range') || element instanceof HTMLSelectElement;

function numberOf(element) {
    return element instanceof TTrackBar ? element.position : Number(element.value);
}

function setNumber(element, n) {
    if (element instanceof TTrackBar)
        element.setPosition(n);
    else
        element.value = String(n);
}

// Calls changed() whenever the user changes the element's value.
function wire(element, changed) {
    if (element instanceof TTrackBar)
        element.onChange = changed;
    else if (element instanceof HTMLDetailsElement)
        element.addEventListener('toggle', changed);
    else if (isBox(element) || element instanceof HTMLSelectElement)
        element.addEventListener('change', changed);
    else if (element instanceof HTMLInputElement)
        element.addEventListener('input', changed);
}

// The page's controls as the table has them: their elements ranged, and
// oninput(control) told of every change the user makes to one of them.
export class PageControls {
    constructor(controls, oninput, root = document) {
        this.table = controls;
        this.elements = rangeControls(controls, root);
        this.start = startSetup(controls);
        // The elements that hold each control's value, sorted once: the
        // setup is read at every step.
        this.holders = Object.fromEntries(controls.map((control) => {
            const elements = this.elements[control.key];
            return [control.key, {
                boxes: elements.filter(isBox),
                numbers: elements.filter(isNumber),
                held: elements.find((e) => isBox(e) || e instanceof HTMLDetailsElement),
            }];
        }));
        for (const control of controls) {
            for (const element of this.elements[control.key])
                wire(element, () => oninput(control));
        }
    }

    // The first element of the control's, or undefined.
    element(key) {
        return this.elements[key]?.[0];
    }

    // The controls that hold a value in an element inside root (a button,
    // an action, holds none), with those elements, in the table's order:
    // [{ control, elements }].
    within(root) {
        const holds = (element) => isBox(element) || isNumber(element) || element instanceof HTMLDetailsElement;
        return this.table
            .map((control) => ({
                control,
                elements: this.elements[control.key].filter((element) => holds(element) && root.contains(element.element ?? element)),
            }))
            .filter(({ elements }) => elements.length > 0);
    }

    // The value the control's elements hold, as the setup names it, or
    // undefined where none holds one (a button, no element). A number
    // that may be unset is null where its check box is off or, without
    // one, at its start; a control whose switch is off is at its start.
    value(control, setup) {
        const { boxes, numbers, held } = this.holders[control.key];
        if (control.needs in setup && (setup[control.needs] === false || setup[control.needs] === null))
            return this.start[control.key];
        if (control.kind === 'switch') {
            return held === undefined ? undefined : (isBox(held) ? held.checked : held.open);
        }
        if (numbers.length === 0)
            return undefined;
        if (control.kind === 'pair')
            return [numberOf(numbers[0]), numberOf(numbers[numbers.length - 1])];
        const n = numberOf(numbers[0]);
        if (control.unset && (boxes.length > 0 ? !boxes[0].checked : n === control.start))
            return null;
        return n;
    }

    // The setup the elements hold, over `setup` (every control at its
    // start, and what only the page's code knows, such as a field shown),
    // in the table's order, so that a control's switch is read before it.
    setup(setup = this.start) {
        const read = { ...setup };
        for (const control of this.table) {
            const value = this.value(control, read);
            if (value !== undefined)
                read[control.key] = value;
        }
        return read;
    }

    // Sets the elements of every control `setup` names (a number null: its
    // check box off, its number at the start).
    show(setup) {
        for (const control of this.table) {
            if (!(control.key in setup))
                continue;
            const value = setup[control.key];
            const elements = this.elements[control.key];
            const numbers = elements.filter(isNumber);
            for (const element of elements) {
                if (isBox(element))
                    element.checked = control.kind === 'switch' ? value === true : value !== null;
                else if (element instanceof HTMLDetailsElement)
                    element.open = value === true;
            }
            if (control.kind === 'pair')
                numbers.forEach((element, n) => setNumber(element, value[Math.min(n, 1)]));
            else if (control.kind === 'number')
                numbers.forEach((element) => setNumber(element, value ?? control.start));
        }
    }
}
