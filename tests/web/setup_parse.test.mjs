// The link's reader and writer on their own, under Node: the teaching view's
// keys, repeated keys, long values and links of very many parts.

import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { parseSetup as parseWith, formatSetup as formatWith, defaultSetup, noteLines, pastedSetup } from '../../web/page/link.js';

// The page takes the table of controls from the core; these are the desktop
// program's ranges and the page's teaching keys, the ray's heights below half
// the picture's 150 pixels and the spots' mode indices.
const number = (key, min, max, start, inEveryLink) => ({ key, kind: 'number', min, max, start, linkKey: key, inEveryLink });
const flag = (key, linkKey) => ({ key, kind: 'switch', min: 0, max: 1, start: 0, linkKey, inEveryLink: false });
const pair = (key, min, max, start) => ({ key, kind: 'pair', min, max, start, linkKey: key, inEveryLink: false });
const tableWith = (radius, shift, phase = [0, 359, 0], ray = [1, 74, 20], tem = [0, 3, 0]) => ({
    controls: [
        number('left', ...radius, true), number('right', ...radius, true), number('shift', ...shift, true),
        flag('leftFlat', 'left-flat'), flag('rightFlat', 'right-flat'), flag('field', 'field'),
        number('phase', ...phase, false), flag('wave', 'wave'), flag('beam', 'beam'),
        number('ray', ...ray, false), pair('tem', ...tem), flag('more', 'more'),
    ],
    linkOrder: ['left', 'right', 'shift', 'left-flat', 'right-flat', 'field', 'phase', 'wave', 'beam', 'ray', 'tem', 'more', 'lang'],
});
const table = tableWith([0, 100, 30], [-14, 14, 0]);
// Every language with a catalogue, German first, as the core lists them.
const languages = ['de', ...readdirSync(new URL('../../words/', import.meta.url))
    .filter((name) => name.endsWith('.json') && name !== 'de.json').map((name) => name.slice(0, -5)).sort()];
const codes = languages.join(', ');
const DefaultSetup = defaultSetup(table, languages);

// The notes in the catalogue's words, filled in as the page fills them.
const catalogues = Object.fromEntries(languages.map((code) => [code, JSON.parse(readFileSync(new URL(`../../words/${code}.json`, import.meta.url), 'utf8'))]));
const wordsIn = (code) => (key, values = {}) => catalogues[code][key].replace(/\{(\w+)\}/gu, (all, name) => String(values[name]));
const parseIn = (code, hash, options, tableUsed = table) => {
    const { setup, notes } = parseWith(hash, tableUsed, { languages, ...options });
    return { setup, notes: noteLines(notes, wordsIn(code)) };
};
const parseSetup = (hash, options) => parseIn('de', hash, options);
const formatSetup = (setup) => formatWith(setup, table, languages);

const cases = [
    { hash: '#phase=90&wave&beam&field', setup: { phase: 90, wave: true, beam: true, field: true }, notes: [] },
    { hash: '#phase=0&field', setup: { phase: 0, field: true }, notes: [] },
    { hash: '#phase=359&left=3&field', setup: { phase: 359, left: 3, field: true }, notes: [] },
    // A frame and the motion need a field.
    { hash: '#wave&phase=90&left=3', setup: { left: 3 }, notes: [
        '„phase=90“ übergangen: gilt nur zusammen mit field.', '„wave“ übergangen: gilt nur zusammen mit field.'] },
    { hash: '#phase=360', setup: {}, notes: ['„phase=360“ übergangen: phase ist eine ganze Zahl von 0 bis 359.'] },
    { hash: '#phase=-1&phase', setup: {}, notes: ['„phase=-1&phase“ übergangen: phase steht mehr als einmal im Link.'] },
    { hash: '#phase=12.5', setup: {}, notes: ['„phase=12.5“ übergangen: phase ist eine ganze Zahl von 0 bis 359.'] },
    { hash: '#wave=1&beam=ja', setup: {}, notes: ['„wave=1“ übergangen: wave steht ohne Wert.', '„beam=ja“ übergangen: beam steht ohne Wert.'] },
    // A key given twice is taken neither time, as the renderer refuses it.
    { hash: '#left=1&right=7&left=2', setup: { right: 7 }, notes: ['„left=1&left=2“ übergangen: left steht mehr als einmal im Link.'] },
    { hash: '#beam&beam&left-flat', setup: { leftFlat: true }, notes: ['„beam&beam“ übergangen: beam steht mehr als einmal im Link.'] },
    { hash: '#%6Ceft=4&left=5', setup: {}, notes: ['„left=4&left=5“ übergangen: left steht mehr als einmal im Link.'] },
    { hash: '#more&left=4', setup: { more: true, left: 4 }, notes: [] },
    { hash: '#more=1', setup: {}, notes: ['„more=1“ übergangen: more steht ohne Wert.'] },
    // The ray from its start height, without a field too; the spots' mode.
    { hash: '#ray=1&tem=3,0', setup: { ray: 1, tem: [3, 0] }, notes: [] },
    { hash: '#tem=0,0&ray=74', setup: { ray: 74 }, notes: [] },
    { hash: '#ray=0&ray', setup: {}, notes: ['„ray=0&ray“ übergangen: ray steht mehr als einmal im Link.'] },
    { hash: '#ray=75', setup: {}, notes: ['„ray=75“ übergangen: ray ist eine ganze Zahl von 1 bis 74.'] },
    { hash: '#ray', setup: {}, notes: ['„ray“ übergangen: ray ist eine ganze Zahl von 1 bis 74.'] },
    ...['tem=4,0', 'tem=1', 'tem=1,2,3', 'tem=-1,0', 'tem=1,', 'tem= 1,2', 'tem'].map((part) => (
        { hash: `#${part}`, setup: {}, notes: [`„${part}“ übergangen: tem sind zwei ganze Zahlen M,N von 0 bis 3.`] })),
];

describe('reading a link', () => {
    for (const c of cases) {
        it(`reads ${c.hash}`, () => {
            const { setup, notes } = parseSetup(c.hash);
            assert.deepEqual(setup, { ...DefaultSetup, ...c.setup });
            assert.deepEqual(notes, c.notes);
        });
    }

    it('quotes a long value shortened, whole characters only', () => {
        const { notes } = parseSetup(`#left=${'9'.repeat(30)}${'😀'.repeat(50000)}`);
        assert.equal(notes.length, 1);
        const [, quote] = /^„(.*)“ übergangen/u.exec(notes[0]);
        assert.equal(Array.from(quote).length, 40);
        assert.ok(quote.endsWith('😀…'), quote);
    });

    it('names the first three of many bad parts and counts the rest', () => {
        const parts = Array.from({ length: 200000 }, (_, n) => `x${n}=1`);
        const { setup, notes } = parseSetup(`#right=9&${parts.join('&')}&shift=2`);
        assert.deepEqual(notes, [
            '„x0=1“ übergangen: unbekannte Angabe.',
            '„x1=1“ übergangen: unbekannte Angabe.',
            '„x2=1“ übergangen: unbekannte Angabe.',
            '… und 199.997 weitere übergangen.',
        ]);
        assert.deepEqual(setup, { ...DefaultSetup, right: 9, shift: 2 });
    });

    it('counts a fourth bad part rather than naming it, a part that needs a field too', () => {
        assert.deepEqual(parseSetup('#a&b&c&d').notes.at(-1), '… und 1 weitere übergangen.');
        assert.deepEqual(parseSetup('#a&b&c&phase=4&wave').notes.at(-1), '… und 2 weitere übergangen.');
    });

    it('names the motion it does not start where the user asks for reduced motion', () => {
        const { setup, notes } = parseSetup('#field&phase=30&wave', { still: true });
        assert.deepEqual(setup, { ...DefaultSetup, field: true, phase: 30 });
        assert.deepEqual(notes, ['„wave“ übergangen: das Gerät bittet um reduzierte Bewegung; die Welle bewegt sich per Knopfdruck.']);
        assert.deepEqual(parseSetup('#field&wave').setup, { ...DefaultSetup, field: true, wave: true });
    });

    it('takes the ranges and start values it is given', () => {
        const narrow = tableWith([5, 50, 10], [-3, 3, 1], [0, 89, 0], [2, 9, 4], [0, 1, 0]);
        const { setup, notes } = parseIn('de', '#left=4&right=50&shift=-4&field&phase=90&ray=10&tem=2,0', {}, narrow);
        assert.deepEqual(setup, { ...defaultSetup(narrow, languages), left: 10, right: 50, shift: 1, field: true });
        assert.deepEqual(notes, [
            '„left=4“ übergangen: left ist eine ganze Zahl von 5 bis 50.',
            '„shift=-4“ übergangen: shift ist eine ganze Zahl von -3 bis 3.',
            '„phase=90“ übergangen: phase ist eine ganze Zahl von 0 bis 89.',
            '… und 2 weitere übergangen.',
        ]);
        assert.deepEqual(parseIn('de', '#field&phase=89&ray=9&tem=1,1', {}, narrow).setup,
            { ...defaultSetup(narrow, languages), field: true, phase: 89, ray: 9, tem: [1, 1] });
        assert.deepEqual(parseIn('de', '#ray=10&tem=2,0', {}, narrow).notes, [
            '„ray=10“ übergangen: ray ist eine ganze Zahl von 2 bis 9.',
            '„tem=2,0“ übergangen: tem sind zwei ganze Zahlen M,N von 0 bis 1.',
        ]);
    });
});

describe('the link\'s language', () => {
    const cases = [
        { hash: '#lang=en', setup: { lang: 'en' }, de: [], en: [] },
        // German has no key, but is taken silently.
        { hash: '#lang=de&left=7', setup: { left: 7 }, de: [], en: [] },
        // A code no catalogue will ever have: ISO 639 gives none beginning with q.
        { hash: '#lang=qx', setup: {},
            de: [`„lang=qx“ übergangen: lang ist einer der Codes ${codes}.`],
            en: [`“lang=qx” passed over: lang is one of the codes ${codes}.`] },
        { hash: '#lang', setup: {}, de: [`„lang“ übergangen: lang ist einer der Codes ${codes}.`], en: [`“lang” passed over: lang is one of the codes ${codes}.`] },
        { hash: '#lang=en&lang=en', setup: {}, de: ['„lang=en&lang=en“ übergangen: lang steht mehr als einmal im Link.'], en: ['“lang=en&lang=en” passed over: lang is in the link more than once.'] },
        { hash: '#q&r&s&t&u', setup: {}, de: 2, en: 2 },
    ];
    for (const c of cases) {
        it(`reads ${c.hash} in both languages`, () => {
            for (const code of languages) {
                const { setup, notes } = parseIn(code, c.hash);
                assert.deepEqual(setup, { ...DefaultSetup, ...c.setup });
                if (typeof c[code] === 'number')
                    assert.equal(notes.at(-1), code === 'de' ? '… und 2 weitere übergangen.' : '… and 2 more passed over.');
                else
                    assert.deepEqual(notes, c[code]);
            }
        });
    }

    it('groups thousands as the language writes them', () => {
        const parts = Array.from({ length: 1003 }, (_, n) => `x${n}`).join('&');
        assert.equal(parseIn('de', `#${parts}`).notes.at(-1), '… und 1.000 weitere übergangen.');
        assert.equal(parseIn('en', `#${parts}`).notes.at(-1), '… and 1,000 more passed over.');
    });
});

describe('writing a link', () => {
    const setups = [
        [{}, '#left=30&right=30&shift=0'],
        [{ field: true, phase: 0 }, '#left=30&right=30&shift=0&field&phase=0'],
        [{ leftFlat: true, rightFlat: true, field: true, phase: 271, wave: true, beam: true },
            '#left=30&right=30&shift=0&left-flat&right-flat&field&phase=271&wave&beam'],
        [{ left: 0, right: 100, shift: -14, beam: true }, '#left=0&right=100&shift=-14&beam'],
        [{ field: true, beam: true, more: true }, '#left=30&right=30&shift=0&field&beam&more'],
        [{ field: true, phase: 90, beam: true, ray: 20, tem: [1, 0], more: true },
            '#left=30&right=30&shift=0&field&phase=90&beam&ray=20&tem=1,0&more'],
        [{ ray: 5, tem: [0, 0] }, '#left=30&right=30&shift=0&ray=5'],
        [{ tem: [0, 3] }, '#left=30&right=30&shift=0&tem=0,3'],
        // Written in the one order, whatever order the setup has; German not written.
        [{ lang: 'en', more: true, beam: true, phase: 5, field: true, rightFlat: true }, '#left=30&right=30&shift=0&right-flat&field&phase=5&beam&more&lang=en'],
        [{ lang: 'de', wave: true, field: true }, '#left=30&right=30&shift=0&field&wave'],
    ];
    it('refuses an order that lacks one of its keys', () => {
        const order = table.linkOrder.filter((key) => key !== 'more');
        assert.throws(() => formatWith({ ...DefaultSetup, more: true }, { ...table, linkOrder: order }, languages), /lacks more/);
    });

    for (const [partial, hash] of setups) {
        it(`writes ${hash} and reads it back`, () => {
            const setup = { ...DefaultSetup, ...partial };
            assert.equal(formatSetup(setup), hash);
            assert.deepEqual(parseSetup(hash), { setup, notes: [] });
        });
    }
});

describe('a pasted link or setup', () => {
    const pasted = [
        ['file:///C:/Users/lehrer/Desktop/feldvista.html#left=60&field', '#left=60&field'],
        ['https://schule.example/physik/feldvista.html#right-flat&more', '#right-flat&more'],
        ['  #left=12&shift=-3\n', '#left=12&shift=-3'],
        ['left=12&beam', '#left=12&beam'],
        // A link without a setup names the start settings.
        ['file:///home/schueler/feldvista.html', ''],
        ['', ''],
        ['#', '#'],
    ];
    for (const [text, setup] of pasted) {
        it(`takes ${JSON.stringify(text)} as ${JSON.stringify(setup)}`, () => {
            assert.equal(pastedSetup(text), setup);
        });
    }
});
