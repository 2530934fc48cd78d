// The page's address after "#" holds the setup in the renderer's words:
// left=66&right=30&shift=-6&left-flat&right-flat&field&phase=90&wave&beam
// (any subset, each key at most once).
//
// parseSetup(hash) gives { setup, notes }: setup has every key of
// DefaultSetup, an invalid or repeated part leaving its key at the default;
// notes are the lines that name what was passed over. The teaching view's
// keys: phase (a whole number of degrees 0 to 359, or null where the link
// names no frame), wave and beam (true where the link has them).
// formatSetup(setup) writes them back, phase only where it is not null.

export const DefaultSetup = Object.freeze({
    left: 30,
    right: 30,
    shift: 0,
    leftFlat: false,
    rightFlat: false,
    field: false,
    phase: null,
    wave: false,
    beam: false,
});

const Numbers = {
    left: { key: 'left', low: 0, high: 100 },
    right: { key: 'right', low: 0, high: 100 },
    shift: { key: 'shift', low: -14, high: 14 },
    phase: { key: 'phase', low: 0, high: 359 },
};

const Flags = {
    'left-flat': 'leftFlat',
    'right-flat': 'rightFlat',
    field: 'field',
    wave: 'wave',
    beam: 'beam',
};

// Lines named in full; beyond them the note only counts.
const NamedNotes = 3;
// A part is quoted up to this many characters, so that a long one cannot
// widen the page.
const QuotedLength = 40;

// Object.hasOwn is younger than the iPads in some schools.
const has = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

// A whole decimal number, optionally signed, as the renderer reads it.
function wholeNumber(text) {
    if (!/^[+-]?[0-9]{1,9}$/.test(text))
        return null;
    return Number.parseInt(text, 10);
}

function decoded(text) {
    if (!text.includes('%'))
        return text;
    try {
        return decodeURIComponent(text);
    } catch {
        return text;
    }
}

function quoted(part) {
    // Enough of the part for the quote, even if every character was escaped.
    const text = decoded(part.slice(0, QuotedLength * 12));
    if (text.length <= QuotedLength)
        return `„${text}“`;
    // Whole characters only: a surrogate pair is not cut in two.
    const kept = Array.from(text.slice(0, 2 * QuotedLength)).slice(0, QuotedLength - 1).join('');
    return `„${kept}…“`;
}

// German thousands: 199.997.
function counted(n) {
    return String(n).replace(/\B(?=(\d{3})+$)/g, '.');
}

// The first few lines in full, the rest counted; a line is only written
// out when it is shown, so that a link of many bad parts stays quick.
class Notes {
    constructor() {
        this.lines = [];
        this.more = 0;
    }

    add(part, reason) {
        if (this.lines.length < NamedNotes)
            this.lines.push(`${quoted(part)} übergangen: ${reason}.`);
        else
            ++this.more;
    }

    all() {
        return this.more === 0 ? this.lines : [...this.lines, `… und ${counted(this.more)} weitere übergangen.`];
    }
}

function take(setup, notes, key, value, part) {
    if (has(Numbers, key)) {
        const { low, high } = Numbers[key];
        const number = value === null ? null : wholeNumber(value);
        if (number === null || number < low || number > high)
            notes.add(part, `${key} ist eine ganze Zahl von ${low} bis ${high}`);
        else
            setup[Numbers[key].key] = number;
    } else if (value !== null) {
        notes.add(part, `${key} steht ohne Wert`);
    } else {
        setup[Flags[key]] = true;
    }
}

export function parseSetup(hash) {
    const setup = { ...DefaultSetup };
    const text = hash.startsWith('#') ? hash.slice(1) : hash;
    // The known keys with their parts, and everything in the link's order.
    const given = new Map();
    const order = [];
    for (const part of text.split('&')) {
        if (part === '')
            continue;
        const equals = part.indexOf('=');
        const key = decoded(equals < 0 ? part : part.slice(0, equals));
        const value = equals < 0 ? null : decoded(part.slice(equals + 1));
        if (!has(Numbers, key) && !has(Flags, key)) {
            order.push({ part });
        } else if (given.has(key)) {
            given.get(key).push(part);
        } else {
            given.set(key, [part]);
            order.push({ key, value, part });
        }
    }
    const notes = new Notes();
    for (const { key, value, part } of order) {
        if (key === undefined)
            notes.add(part, 'unbekannte Angabe');
        else if (given.get(key).length > 1)
            // The renderer refuses an option given twice; the page takes neither.
            notes.add(given.get(key).join('&'), `${key} steht mehr als einmal im Link`);
        else
            take(setup, notes, key, value, part);
    }
    return { setup, notes: notes.all() };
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
    if (setup.phase !== null && setup.phase !== undefined)
        parts.push(`phase=${setup.phase}`);
    if (setup.wave)
        parts.push('wave');
    if (setup.beam)
        parts.push('beam');
    return `#${parts.join('&')}`;
}
