// The fundamental mode's readout, in the page's language, for numbers the
// core worked out: each table shows the cells it has.

import { number, words } from './words.js';
import { showText } from './readout.js';

export function showMode(element, mode) {
    const state = mode === null ? 'none' : 'stable';
    if (element.dataset.mode !== state) {
        element.dataset.mode = state;
        element.querySelector('.no-mode').hidden = mode !== null;
        for (const row of element.querySelectorAll('tr[data-row]'))
            row.hidden = mode === null;
    }
    if (mode === null)
        return;
    const pixels = (value) => words('mode.pixels', { value: number(value, 2) });
    const cells = {
        wavelength: pixels(mode.wavelength),
        waist: pixels(mode.waistRadius),
        position: pixels(mode.waistPosition),
        rayleigh: pixels(mode.rayleighLength),
        left: pixels(mode.leftBeamRadius),
        right: pixels(mode.rightBeamRadius),
        gouy: words('mode.radians', { value: number(mode.gouyPhase, 4) }),
        spacing: number(mode.modeSpacing, 4),
    };
    for (const cell of element.querySelectorAll('[data-value]'))
        showText(cell, cells[cell.dataset.value]);
}
