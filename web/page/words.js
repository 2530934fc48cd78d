// Stand-in for the page's word lookup while the catalogue is not yet handed
// to the page: the German texts of the keys this page's code asks for, as
// words/de.json has them, under the lookup's own names.

const German = {
    'window.draw_field': 'Zeichne Feld',
    'class.phase_stopped': 'Die Welle steht bei der Phase {phase} Grad.',
    'class.verdict_sentence_stable': 'Der Resonator ist stabil.',
    'class.verdict_sentence_marginal': 'Der Resonator ist ein Grenzfall.',
    'class.verdict_sentence_unstable': 'Der Resonator ist instabil.',
};

export function word(key) {
    const found = German[key];
    if (typeof found !== 'string')
        throw new Error(`no word "${key}"`);
    return found.replace(/&(.)/gu, '$1');
}

export function words(key, values = {}) {
    return word(key).replace(/\{(\w+)\}/gu, (all, name) => String(values[name]));
}

export function onLanguageChange() {}
