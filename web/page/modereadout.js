// The fundamental mode's readout, in German, for numbers the core worked out:
// each table shows the cells it has.

import { germanNumber } from './readout.js';

export function showMode(element, mode) {
    element.dataset.mode = mode === null ? 'none' : 'stable';
    const none = element.querySelector('.no-mode');
    none.hidden = mode !== null;
    for (const row of element.querySelectorAll('tr[data-row]'))
        row.hidden = mode === null;
    if (mode === null)
        return;
    const pixels = (value) => `${germanNumber(value, 2)} Pixel`;
    const cells = {
        wavelength: pixels(mode.wavelength),
        waist: pixels(mode.waistRadius),
        position: pixels(mode.waistPosition),
        rayleigh: pixels(mode.rayleighLength),
        left: pixels(mode.leftBeamRadius),
        right: pixels(mode.rightBeamRadius),
        gouy: `${germanNumber(mode.gouyPhase, 4)} rad`,
        spacing: germanNumber(mode.modeSpacing, 4),
    };
    for (const cell of element.querySelectorAll('[data-value]'))
        cell.textContent = cells[cell.dataset.value];
}
