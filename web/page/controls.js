// The page's elements of the core's table of controls: each carries
// data-control="key" and takes its range from the table here, so a control
// the table gains is ranged without a list in the page's code. A slider of
// the window (class "trackbar") becomes a TTrackBar; a range input takes the
// range, a select one option per number it offers.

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
