// The page's words, in the language chosen: every text the page shows comes
// from the core's word catalogue through here. In the HTML an element with
// data-word="key" gets the text of key as its text content; data-word-aria-label,
// data-word-title and data-word-placeholder set those attributes. The German
// texts are written into the HTML when the page is built, so the first paint
// has its words before the core is running; the core's catalogue takes over
// once it has loaded, and again whenever the language changes.
//
// A caption marks its access key with "&" before the letter ("&Bild"); the
// texts handed out here are without the mark, and "&&" stands for "&".

const Attributes = [
    ['wordAriaLabel', 'aria-label'],
    ['wordTitle', 'title'],
    ['wordPlaceholder', 'placeholder'],
];

const listeners = [];
let catalogueOf = null;
let codes = [];
let current = document.documentElement.lang;
let table = null;

function text(key) {
    if (table === null)
        throw new Error(`the page's words are not loaded yet (asked for "${key}")`);
    const found = table[key];
    if (typeof found !== 'string')
        throw new Error(`no word "${key}" in the catalogue "${current}"`);
    return found;
}

// The text of `key` in the current language.
export function word(key) {
    return text(key).replace(/&(.)/gu, '$1');
}

// The text of `key` with its named placeholders filled: words('k', { n: '3' })
// turns "{n} Punkte" into "3 Punkte". A placeholder without a value is an error.
export function words(key, values = {}) {
    return word(key).replace(/\{(\w+)\}/gu, (all, name) => {
        if (!Object.hasOwn(values, name))
            throw new Error(`no value for {${name}} in "${key}"`);
        return String(values[name]);
    });
}

// The access key a caption marks with "&", upper-case; null where it has none.
export function accessKey(key) {
    const match = /&([^&])/u.exec(text(key).replaceAll('&&', ''));
    return match ? match[1].toLocaleUpperCase(current) : null;
}

// fn(language) is called after every change of language, once the elements
// marked in the HTML have their new words: to redraw the texts made in JS.
export function onLanguageChange(fn) {
    listeners.push(fn);
}

// The current language's code ("de", "en").
export function currentLanguage() {
    return current;
}

// The codes of the languages with a catalogue, German first.
export function languageCodes() {
    return [...codes];
}

// The words of the marked elements in and below root.
export function applyWords(root = document) {
    const marked = (name) => {
        const selector = `[data-${name.replace(/[A-Z]/gu, (c) => `-${c.toLowerCase()}`)}]`;
        const found = [...root.querySelectorAll(selector)];
        return root instanceof Element && root.matches(selector) ? [root, ...found] : found;
    };
    for (const element of marked('word'))
        element.textContent = word(element.dataset.word);
    for (const [data, attribute] of Attributes) {
        for (const element of marked(data))
            element.setAttribute(attribute, word(element.dataset[data]));
    }
}

// Where the catalogues come from: catalogue(code) gives one as an object of
// key to text (null for a language without one); languages are the codes.
export function useCatalogues(catalogue, languages) {
    catalogueOf = catalogue;
    codes = [...languages];
}

// Switches the page's words to `language`; false, changing nothing, where
// there is no catalogue for it.
export function setLanguage(language) {
    const catalogue = catalogueOf?.(language) ?? null;
    if (catalogue === null)
        return false;
    current = language;
    table = catalogue;
    document.documentElement.lang = language;
    applyWords(document);
    for (const fn of listeners)
        fn(language);
    return true;
}
