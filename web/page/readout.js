// The stability readout, in the page's language, for numbers the core
// worked out.

import { number, word, words } from './words.js';

// Each verdict's words, written out so that the page's build finds every key.
const VerdictKeys = {
    stable: { word: 'verdict.stable', sentence: 'verdict.sentence_stable' },
    marginal: { word: 'describe.marginal', sentence: 'verdict.sentence_marginal' },
    unstable: { word: 'verdict.unstable', sentence: 'verdict.sentence_unstable' },
};

// The verdict as the end of "Der Resonator ist …".
export function verdictWord(verdict) {
    return word(VerdictKeys[verdict].word);
}

// What the sliders' values mean, for screen readers: the radius each radius
// slider gives (from the core), and the shift in pixels.
export function sliderValueTexts(s, shift) {
    return [
        words('page.slider_left', { value: number(s.leftRadius, 0) }),
        words('page.slider_right', { value: number(s.rightRadius, 0) }),
        words('page.slider_shift', { value: number(shift, 0) }),
    ];
}

export function showStability(element, s) {
    const pixels = (value) => words('mode.pixels', { value: number(value, 2) });
    const radius = (value, flat) => (flat ? word('page.flat_radius') : pixels(value));
    const cells = {
        distance: pixels(s.distance),
        r1: radius(s.leftRadius, s.leftFlat),
        r2: radius(s.rightRadius, s.rightFlat),
        g1: number(s.g1, 4),
        g2: number(s.g2, 4),
        product: number(s.product, 4),
        verdict: word(VerdictKeys[s.verdict].sentence),
    };
    for (const [name, text] of Object.entries(cells))
        element.querySelector(`[data-value="${name}"]`).textContent = text;
    element.dataset.verdict = s.verdict;
}
