// The classroom words the page writes from script, in German as the
// catalogue (words/de.json) has them, until the page reads the catalogue
// itself; the HTML names the same keys in data-word.

const German = {
    'class.reset': 'Zurücksetzen',
    'class.setup_copied': 'Einstellung kopiert.',
    'class.copy_failed': 'Kopieren ging nicht; die Einstellung ist markiert, Strg+C kopiert sie.',
    'class.note_reset': 'Alles auf den Anfang zurücksetzen',
    'class.png_factor': '{factor}-fach',
};

export function classWord(key) {
    return German[key];
}

export function classWords(key, values) {
    return German[key].replace(/\{(\w+)\}/g, (_, name) => String(values[name]));
}
