// The page's address after "#" holds the setup in the renderer's words:
// left=66&right=30&shift=-6&left-flat&right-flat&field&phase=90&wave&beam&ray=20&tem=1,0&more&lang=en
// (any subset, each key at most once), written in the core's one order of
// the link's keys.
//
// parseSetup(hash, table, { still, languages }) gives { setup, notes }:
// setup has every key of defaultSetup(table, languages), an invalid or
// repeated part leaving its key at the default; notes name what was passed
// over, for noteLines to put into words. table is the core's table of
// controls: { controls: [{ key, kind, min, max, start, linkKey, inEveryLink }],
// linkOrder }. A number that is not in every link (phase, ray) is null where
// the link names none; a pair (tem) is [m, n], at the start [start, start]
// and then not written; phase and wave only with field, and wave not where the
// user asks for reduced motion (still). lang is one of languages, the first
// (German) by default. more (true where the link has it) opens the mode's
// further numbers.
// formatSetup(setup, table, languages) writes them back.

const LanguageKey = 'lang';

// Lines named in full; beyond them the note only counts.
const NamedNotes = 3;
// A part is quoted up to this many characters, so that a long one cannot
// widen the page.
const QuotedLength = 40;

// Object.hasOwn is younger than the iPads in some schools.
const has = (object, key) => Object.prototype.hasOwnProperty.call(object, key);

// The controls the link names.
const linked = (controls) => controls.filter((control) => control.linkKey !== '');

function byLinkKey({ controls }) {
    return Object.fromEntries(linked(controls).map((control) => [control.linkKey, control]));
}

export function defaultSetup({ controls }, languages) {
    const setup = {};
    for (const control of linked(controls)) {
        if (control.kind === 'switch')
            setup[control.key] = false;
        else if (control.kind === 'pair')
            setup[control.key] = [control.start, control.start];
        else
            setup[control.key] = control.inEveryLink ? control.start : null;
    }
    setup.lang = languages[0];
    return setup;
}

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
        return text;
    // Whole characters only: a surrogate pair is not cut in two.
    const kept = Array.from(text.slice(0, 2 * QuotedLength)).slice(0, QuotedLength - 1).join('');
    return `${kept}…`;
}

// The first few notes kept, the rest counted; a part is only quoted when it
// is shown, so that a link of many bad parts stays quick. A note is the
// part and its reason: a catalogue key with the values it names.
class Notes {
    constructor() {
        this.lines = [];
        this.more = 0;
    }

    add(part, reason, values = {}) {
        if (this.lines.length < NamedNotes)
            this.lines.push({ part: quoted(part), reason, values });
        else
            ++this.more;
    }

    all() {
        return { lines: this.lines, more: this.more };
    }
}

// The notes in words: words(key, values) as words.js gives them.
export function noteLines({ lines, more }, words) {
    const texts = lines.map(({ part, reason, values }) => words('page.note_passed_over', { part, reason: words(reason, values) }));
    if (more === 0)
        return texts;
    // Thousands grouped as the language writes them: 199.997.
    const count = String(more).replace(/\B(?=(\d{3})+$)/g, words('page.thousands_separator'));
    return [...texts, words('page.note_more', { count })];
}

function take(setup, notes, context, key, value, part) {
    const control = context.controls[key];
    if (key === LanguageKey) {
        if (value === null || !context.languages.includes(value)) {
            notes.add(part, 'page.note_language', { key, codes: context.languages.join(', ') });
            return false;
        }
        setup.lang = value;
    } else if (control.kind === 'pair') {
        const pair = value === null ? null : /^([^,]*),([^,]*)$/.exec(value);
        const both = pair === null ? [] : [wholeNumber(pair[1]), wholeNumber(pair[2])];
        if (both.length !== 2 || both.some((n) => n === null || n < control.min || n > control.max)) {
            notes.add(part, 'page.note_pair', { key, low: control.min, high: control.max });
            return false;
        }
        setup[control.key] = both;
    } else if (control.kind === 'number') {
        const number = value === null ? null : wholeNumber(value);
        if (number === null || number < control.min || number > control.max) {
            notes.add(part, 'page.note_range', { key, low: control.min, high: control.max });
            return false;
        }
        setup[control.key] = number;
    } else if (value !== null) {
        notes.add(part, 'page.note_no_value', { key });
        return false;
    } else {
        setup[control.key] = true;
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
            notes.add(parts[key], 'page.note_needs_field');
        else if (key === 'wave' && still)
            notes.add(parts[key], 'page.note_reduced_motion');
        else
            continue;
        setup[key] = key === 'phase' ? null : false;
    }
}

export function parseSetup(hash, table, { still = false, languages } = {}) {
    const setup = defaultSetup(table, languages);
    const context = { controls: byLinkKey(table), languages };
    const known = (key) => has(context.controls, key) || key === LanguageKey;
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
        if (!known(key)) {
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
            notes.add(part, 'page.note_unknown');
        else if (given.get(key).length > 1)
            // The renderer refuses an option given twice; the page takes neither.
            notes.add(given.get(key).join('&'), 'page.note_twice', { key });
        else if (take(setup, notes, context, key, value, part))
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

// The link part for a setup, its keys in the link's order: those in every
// link always, the rest where they differ from the start.
export function formatSetup(setup, table, languages) {
    const controls = byLinkKey(table);
    const missing = Object.keys(controls).filter((key) => !table.linkOrder.includes(key));
    if (missing.length > 0)
        throw new Error(`the link's key order lacks ${missing.join(', ')}`);
    const parts = [];
    for (const key of table.linkOrder) {
        const control = controls[key];
        if (key === LanguageKey) {
            if (setup.lang !== undefined && setup.lang !== languages[0])
                parts.push(`${key}=${setup.lang}`);
        } else if (control === undefined) {
            continue;
        } else if (control.kind === 'switch') {
            if (setup[control.key])
                parts.push(key);
        } else if (control.kind === 'pair') {
            const pair = setup[control.key] ?? [control.start, control.start];
            if (pair[0] !== control.start || pair[1] !== control.start)
                parts.push(`${key}=${pair[0]},${pair[1]}`);
        } else if (control.inEveryLink || (setup[control.key] !== null && setup[control.key] !== undefined)) {
            parts.push(`${key}=${setup[control.key]}`);
        }
    }
    return `#${parts.join('&')}`;
}
