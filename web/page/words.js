// The page's words, in the language chosen: every text the page shows comes
// from the word catalogue through here. In the HTML an element with
// data-word="key" gets the text of key as its text content; data-word-aria-label,
// data-word-title and data-word-placeholder set those attributes. The German
// words are written into the HTML when the page is built, and its catalogue
// beside them (#DefaultWords), so the first paint has its words and the page
// opens without asking the core for them; another language's catalogue comes
// from the core when it is chosen.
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
let formatOf = null;
let pluralOf = null;
let names = new Map();
let current = document.documentElement.lang;
let table = null;

// The default language's catalogue as the page was built with it; where the
// page's files lie apart it comes from the core.
(() => {
    const element = document.getElementById('DefaultWords');
    const json = element?.textContent.trim() ?? '';
    element?.remove();
    if (json !== '')
        table = JSON.parse(json);
})();

function text(key) {
    if (table === null)
        throw new Error(`the page's words are not loaded yet (asked for "${key}")`);
    const found = table[key];
    if (typeof found !== 'string')
        throw new Error(`no word "${key}" in the catalogue "${current}"`);
    return found;
}

// The text of `key` in the current language, as plain text: the core hands
// the page its catalogues so.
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

// A number as the current language writes it, with `decimals` decimals:
// the core's one number format.
export function number(value, decimals) {
    if (formatOf === null)
        throw new Error('the page\'s number format is not loaded yet');
    return formatOf(value, decimals, current);
}

// The text of the plural `key` ("ray.bounces_value") in the form `count`
// takes in the current language, as the core's rule for it chooses, with
// {name} the count written with `decimals` decimals: counted('k', 'n', 1, 0)
// gives "1 Reflexion", with 2 "2 Reflexionen".
export function counted(key, name, count, decimals, values = {}) {
    if (pluralOf === null)
        throw new Error('the page\'s plural rules are not loaded yet');
    return words(pluralOf(key, count, decimals, current), { ...values, [name]: number(count, decimals) });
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
    return [...names.keys()];
}

// The words of the marked elements in and below root.
export function applyWords(root = document) {
    const marked = (name) => {
        const selector = `[data-${name.replace(/[A-Z]/gu, (c) => `-${c.toLowerCase()}`)}]`;
        const found = [...root.querySelectorAll(selector)];
        return root instanceof Element && root.matches(selector) ? [root, ...found] : found;
    };
    // Only what changes is written: the words written into the page when it
    // was built stay untouched, and the page is not laid out anew for them.
    for (const element of marked('word')) {
        const shown = word(element.dataset.word);
        if (element.textContent !== shown)
            element.textContent = shown;
    }
    for (const [data, attribute] of Attributes) {
        for (const element of marked(data)) {
            const shown = word(element.dataset[data]);
            if (element.getAttribute(attribute) !== shown)
                element.setAttribute(attribute, shown);
        }
    }
}

// Where the words come from: catalogue(code) gives a language's catalogue
// as an object of key to text (null for a language without one); languages
// are [{ code, name }]; formatNumber(value, decimals, code) writes a number;
// pluralKey(key, count, decimals, code) names the form a count takes.
export function useCatalogues(catalogue, languages, formatNumber, pluralKey) {
    // Asked of the core at each change of language, which is rare: kept, the
    // catalogues would be a second copy of the core's words.
    catalogueOf = catalogue;
    names = new Map(languages.map(({ code, name }) => [code, name]));
    formatOf = formatNumber;
    pluralOf = pluralKey;
}

// The name of a language in its own words ("Deutsch", "English").
export function languageName(language) {
    return names.get(language) ?? language;
}

// Switches the page's words to `language`; false, changing nothing, where
// there is no catalogue for it.
export function setLanguage(language) {
    if (language === current && table !== null)
        return true;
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
