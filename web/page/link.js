// The page's address after "#" holds the setup in the renderer's words:
// left=66&right=30&shift=-6&left-flat&right-flat&field (any subset).

export const DefaultSetup = Object.freeze({
    left: 30,
    right: 30,
    shift: 0,
    leftFlat: false,
    rightFlat: false,
    field: false,
});

const Numbers = {
    left: { key: 'left', low: 0, high: 100 },
    right: { key: 'right', low: 0, high: 100 },
    shift: { key: 'shift', low: -14, high: 14 },
};

const Flags = {
    'left-flat': 'leftFlat',
    'right-flat': 'rightFlat',
    field: 'field',
};

// Object.hasOwn is younger than the iPads in some schools.
const has = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

// A whole decimal number, optionally signed, as the renderer reads it.
function wholeNumber(text) {
    if (!/^[+-]?[0-9]{1,9}$/.test(text))
        return null;
    return Number.parseInt(text, 10);
}

function decoded(text) {
    try {
        return decodeURIComponent(text);
    } catch {
        return text;
    }
}

// Reads a link's setup. Whatever is not valid is left at its default and
// named in notes, one short line each; the rest is taken.
export function parseSetup(hash) {
    const setup = { ...DefaultSetup };
    const notes = [];
    const text = hash.startsWith('#') ? hash.slice(1) : hash;
    for (const part of text.split('&')) {
        if (part === '')
            continue;
        const equals = part.indexOf('=');
        const key = decoded(equals < 0 ? part : part.slice(0, equals));
        const value = equals < 0 ? null : decoded(part.slice(equals + 1));
        const shown = decoded(part);
        if (has(Numbers, key)) {
            const { low, high } = Numbers[key];
            const number = value === null ? null : wholeNumber(value);
            if (number === null || number < low || number > high)
                notes.push(`„${shown}“ übergangen: ${key} ist eine ganze Zahl von ${low} bis ${high}.`);
            else
                setup[key] = number;
        } else if (has(Flags, key)) {
            if (value !== null)
                notes.push(`„${shown}“ übergangen: ${key} steht ohne Wert.`);
            else
                setup[Flags[key]] = true;
        } else {
            notes.push(`„${shown}“ übergangen: unbekannte Angabe.`);
        }
    }
    return { setup, notes };
}

// The link part for a setup; the three numbers always, the rest when set.
export function formatSetup(setup) {
    const parts = [`left=${setup.left}`, `right=${setup.right}`, `shift=${setup.shift}`];
    if (setup.leftFlat)
        parts.push('left-flat');
    if (setup.rightFlat)
        parts.push('right-flat');
    if (setup.field)
        parts.push('field');
    return `#${parts.join('&')}`;
}
