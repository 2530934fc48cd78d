// The stability readout, in German, for numbers the core worked out.

import { word } from './words.js';

// The verdict's word wherever the page names it.
export const VerdictWords = Object.freeze({
    stable: 'stabil',
    marginal: 'Grenzfall',
    unstable: 'instabil',
});

// German decimal comma and a real minus sign; no thousands separators.
export function germanNumber(value, digits) {
    const text = Math.abs(value).toFixed(digits).replace('.', ',');
    const zero = /^[0,]*$/.test(text);
    return (value < 0 && !zero ? '\u2212' : '') + text;
}

// The verdict as the end of "Der Resonator ist …".
export function verdictWord(verdict) {
    return verdict === 'marginal' ? 'ein Grenzfall' : VerdictWords[verdict];
}

// What the sliders' values mean, for screen readers: the radius each radius
// slider gives (from the core), and the shift in pixels.
export function sliderValueTexts(s, shift) {
    return [
        `R1 = ${germanNumber(s.leftRadius, 0)} Pixel`,
        `R2 = ${germanNumber(s.rightRadius, 0)} Pixel`,
        `Verschiebung ${germanNumber(shift, 0)} Pixel`,
    ];
}

export function showStability(element, s) {
    const radius = (value, flat) => (flat ? 'unendlich (eben)' : `${germanNumber(value, 2)} Pixel`);
    const cells = {
        distance: `${germanNumber(s.distance, 2)} Pixel`,
        r1: radius(s.leftRadius, s.leftFlat),
        r2: radius(s.rightRadius, s.rightFlat),
        g1: germanNumber(s.g1, 4),
        g2: germanNumber(s.g2, 4),
        product: germanNumber(s.product, 4),
        verdict: word(`class.verdict_sentence_${s.verdict}`),
    };
    for (const [name, text] of Object.entries(cells))
        element.querySelector(`[data-value="${name}"]`).textContent = text;
    element.dataset.verdict = s.verdict;
}
