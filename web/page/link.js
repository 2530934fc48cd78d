// The page's address after "#" holds the setup in the renderer's words:
// left=66&right=30&shift=-6&left-flat&right-flat&field&phase=90&wave&beam&ray=20&tem=1,0&more
// (any subset, each key at most once).
//
// parseSetup(hash, ranges, { still }) gives { setup, notes }: setup has
// every key of defaultSetup(ranges), an invalid or repeated part leaving its
// key at the default; notes are the lines that name what was passed over.
// The teaching view's keys: phase (a whole number of degrees in the phase
// slider's range, or null where the link names no frame), wave and beam (true where the link
// has them); phase and wave only with field, and wave not where the user
// asks for reduced motion (still). more (true where the link has it) opens
// the mode's further numbers. ray is the traced ray's start height, null
// where the link draws none; tem the spots' mode as [m, n].
// formatSetup(setup, order) writes them back in the core's key order,
// phase only where it is not null.

// ranges: the radius and shift sliders', the ray's and the mode's
// { min, max, start } and the phase slider's { min, max }, as the core has them.
export function defaultSetup({ radius, shift, tem }) {
    return {
        left: radius.start,
        right: radius.start,
        shift: shift.start,
        leftFlat: false,
        rightFlat: false,
        field: false,
        phase: null,
        wave: false,
        beam: false,
        ray: null,
        tem: [tem.start, tem.start],
        more: false,
    };
}

function numbersOf({ radius, shift, phase, ray }) {
    return {
        left: { low: radius.min, high: radius.max },
        right: { low: radius.min, high: radius.max },
        shift: { low: shift.min, high: shift.max },
        phase: { low: phase.min, high: phase.max },
        ray: { low: ray.min, high: ray.max },
    };
}

// Keys whose value is two whole numbers "M,N".
function pairsOf({ tem }) {
    return { tem: { low: tem.min, high: tem.max } };
}

const Flags = {
    'left-flat': 'leftFlat',
    'right-flat': 'rightFlat',
    field: 'field',
    wave: 'wave',
    beam: 'beam',
    more: 'more',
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

function take(setup, notes, { numbers, pairs }, key, value, part) {
    if (has(pairs, key)) {
        const { low, high } = pairs[key];
        const pair = value === null ? null : /^([^,]*),([^,]*)$/.exec(value);
        const both = pair === null ? [] : [wholeNumber(pair[1]), wholeNumber(pair[2])];
        if (both.length !== 2 || both.some((n) => n === null || n < low || n > high)) {
            notes.add(part, `${key} sind zwei ganze Zahlen M,N von ${low} bis ${high}`);
            return false;
        }
        setup[key] = both;
    } else if (has(numbers, key)) {
        const { low, high } = numbers[key];
        const number = value === null ? null : wholeNumber(value);
        if (number === null || number < low || number > high) {
            notes.add(part, `${key} ist eine ganze Zahl von ${low} bis ${high}`);
            return false;
        }
        setup[key] = number;
    } else if (value !== null) {
        notes.add(part, `${key} steht ohne Wert`);
        return false;
    } else {
        setup[Flags[key]] = true;
    }
    return true;
}

// A frame and the motion need a field; the motion is not started where the
// user asks for reduced motion (still). Either is then named in the notes.
function passOverUnshown(setup, notes, parts, still) {
    for (const key of ['phase', 'wave']) {
        if (!has(parts, key))
            continue;
        if (!setup.field)
            notes.add(parts[key], 'gilt nur zusammen mit field');
        else if (key === 'wave' && still)
            notes.add(parts[key], 'das Gerät bittet um reduzierte Bewegung; die Welle bewegt sich per Knopfdruck');
        else
            continue;
        setup[key] = key === 'phase' ? null : false;
    }
}

export function parseSetup(hash, ranges, { still = false } = {}) {
    const setup = defaultSetup(ranges);
    const numbers = numbersOf(ranges);
    const pairs = pairsOf(ranges);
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
        if (!has(numbers, key) && !has(pairs, key) && !has(Flags, key)) {
            order.push({ part });
        } else if (given.has(key)) {
            given.get(key).push(part);
        } else {
            given.set(key, [part]);
            order.push({ key, value, part });
        }
    }
    const notes = new Notes();
    // The parts of phase and wave that were taken.
    const taken = {};
    for (const { key, value, part } of order) {
        if (key === undefined)
            notes.add(part, 'unbekannte Angabe');
        else if (given.get(key).length > 1)
            // The renderer refuses an option given twice; the page takes neither.
            notes.add(given.get(key).join('&'), `${key} steht mehr als einmal im Link`);
        else if (take(setup, notes, { numbers, pairs }, key, value, part))
            taken[key] = part;
    }
    passOverUnshown(setup, notes, taken, still);
    return { setup, notes: notes.all() };
}

// The setup part of what a user pasted: a whole link (from "#" on; a link
// without "#" names the start settings) or a setup alone, "#" or not.
export function pastedSetup(text) {
    const trimmed = text.trim();
    const hash = trimmed.indexOf('#');
    if (hash >= 0)
        return trimmed.slice(hash);
    if (/^[a-z][a-z0-9+.-]*:/i.test(trimmed))
        return '';
    return trimmed === '' ? '' : `#${trimmed}`;
}

// The link part for a setup, its keys in `order` (the core's one list of
// the link's keys): the three numbers always, the rest when set; the mode
// where it is not the start's (0,0), which tem holds as `start`.
export function formatSetup(setup, order, { tem: { start } = { start: 0 } } = {}) {
    const tem = setup.tem ?? [start, start];
    const parts = {
        left: `left=${setup.left}`,
        right: `right=${setup.right}`,
        shift: `shift=${setup.shift}`,
        'left-flat': setup.leftFlat && 'left-flat',
        'right-flat': setup.rightFlat && 'right-flat',
        field: setup.field && 'field',
        phase: setup.phase !== null && setup.phase !== undefined && `phase=${setup.phase}`,
        wave: setup.wave && 'wave',
        beam: setup.beam && 'beam',
        ray: setup.ray !== null && setup.ray !== undefined && `ray=${setup.ray}`,
        tem: (tem[0] !== start || tem[1] !== start) && `tem=${tem[0]},${tem[1]}`,
        more: setup.more && 'more',
    };
    const missing = Object.keys(parts).filter((key) => !order.includes(key));
    if (missing.length > 0)
        throw new Error(`the link's key order lacks ${missing.join(', ')}`);
    return `#${order.map((key) => parts[key]).filter((part) => typeof part === 'string').join('&')}`;
}
