// The page's one boundary to the core, the class Core, held against what the
// page expects of it (web/page/coretypes.js) and against the core's own
// table of controls: the setup goes in by the table's keys, so a control
// missing, misnamed, of the wrong kind or out of range fails naming it, and
// every control set comes back; every object the core hands out has the
// fields coretypes.js names, no more and no fewer, of their types; the
// pictures are views of the size they stand for.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { CoreMethods } from '../../web/page/coretypes.js';
import { launch, openPage } from './support.mjs';

describe('the boundary between the page and the core', () => {
    let browser;
    let page;
    before(async () => {
        browser = await launch();
        page = await openPage(browser);
    });
    after(async () => {
        await browser?.close();
    });

    // A second core in the page, as the worker makes one: from the module
    // the page compiled. body runs with core (a new Core) and value.
    const withCore = (body, argument) => page.evaluate(async (text, value) => {
        const wasm = await globalThis.feldvistaWasm;
        // eslint-disable-next-line no-undef
        const m = await createFeldvistaCore({
            instantiateWasm(imports, done) {
                WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
                return {};
            },
        });
        const core = new m.Core();
        // Each control at its start, and each at another value of its kind:
        // built from the core's own table.
        const setups = () => {
            const start = {};
            const other = {};
            for (const { key, kind, min, max, start: first, unset } of core.controls().controls) {
                const away = first === max ? min : max;
                if (kind === 'switch') {
                    start[key] = false;
                    other[key] = true;
                } else if (kind === 'pair') {
                    start[key] = [first, first];
                    other[key] = [away, first];
                } else {
                    start[key] = unset ? null : first;
                    other[key] = away;
                }
            }
            return { start, other };
        };
        const refusal = (setup) => {
            try {
                core.setSetup(setup);
                return null;
            } catch (error) {
                return `${error.name}: ${error.message}`;
            }
        };
        try {
            return await new Function('core', 'value', 'setups', 'refusal', text)(core, value, setups, refusal);
        } finally {
            core.delete();
        }
    }, body, argument);

    it('has every method the page calls', async () => {
        const names = Object.keys(CoreMethods);
        const missing = await withCore('return value.filter((name) => typeof core[name] !== "function");', names);
        assert.deepEqual(missing, []);
    });

    it('takes every control of the table by its key and hands it back', async () => {
        const read = await withCore(`
            const { start, other } = setups();
            const taken = [refusal(start)];
            const first = core.setup();
            taken.push(refusal({ ...other, lang: 'en' }));
            return { start, other, taken, first, second: core.setup() };`);
        assert.deepEqual(read.taken, [null, null]);
        assert.deepEqual(read.first, read.start);
        // Every control moved from its start comes back moved: one the core
        // drops or puts elsewhere does not.
        assert.deepEqual(read.second, read.other);
    });

    it('refuses a setup whose control is missing, misnamed, of the wrong kind or out of range, and keeps the last', async () => {
        const read = await withCore(`
            const { start, other } = setups();
            core.setSetup(other);
            const faults = [];
            for (const { key, kind, min, max, linkKey, choices } of core.controls().controls) {
                const without = { ...other };
                delete without[key];
                const renamed = { ...without, [linkKey !== '' && linkKey !== key ? linkKey : key + 's']: other[key] };
                const wrong = kind === 'switch' ? 1 : kind === 'pair' ? min : String(min);
                const beyond = kind === 'pair' ? [min, max + 1] : kind === 'number' ? min - 1 : null;
                const cases = { missing: without, misnamed: renamed, wrong: { ...other, [key]: wrong } };
                if (beyond !== null)
                    cases.beyond = { ...other, [key]: beyond };
                // In the range, but not one of the numbers offered.
                const gap = choices.findIndex((n, at) => n !== min + at);
                if (gap > 0)
                    cases.notOffered = { ...other, [key]: min + gap };
                for (const [name, setup] of Object.entries(cases))
                    faults.push({ key, name, refusal: refusal(setup) });
            }
            return { faults, kept: core.setup(), other, start: refusal(start) };`);
        assert.ok(read.faults.some(({ name }) => name === 'notOffered'), 'a number the control does not offer');
        for (const { key, name, refusal } of read.faults) {
            const kind = name === 'beyond' || name === 'notOffered' ? 'RangeError' : 'TypeError';
            assert.match(refusal ?? 'taken', new RegExp(`^${kind}: .*\\b${key}\\b`), `${key} ${name}`);
        }
        assert.deepEqual(read.kept, read.other, 'a refused setup changes nothing');
        assert.equal(read.start, null);
    });

    // Each method with its arguments, in a setting with a stable mode and a
    // ray and in one without a mode; the typed views' lengths in bytes.
    const calls = `
        const width = core.width();
        const height = core.height();
        const { start } = setups();
        const call = {
            setup: [], controls: [], width: [], height: [], picture: [], basePicture: [], bmp: [],
            prepareFrames: [], sums: [], frame: [90], enlarged: [2], spot: ['left'],
            readouts: ['de'], readoutNumber: ['r1'], diagram: ['de'], diagramPoint: ['en'], pick: [0.3, 0.4], describe: ['en'], light: ['de'],
            catalogue: ['en'], languages: [], formatNumber: [1234.5, 2, 'de'], wavePeriodMilliseconds: [],
            readLink: ['#left=40&beam&x', false], linkNotes: ['#left=40&beam&x', false, 'en'], writeLink: [start, 'en'],
        };
        const sizes = { picture: width * height * 4, basePicture: width * height * 4, enlarged: width * height * 16, spot: height * height * 4 };
        const read = {};
        for (const [name, setup] of [['stable', { ...start, left: 75, right: 75, beam: true, ray: 20 }], ['none', start]]) {
            core.setSetup(setup);
            core.redraw();
            read[name] = {};
            for (const [method, args] of Object.entries(call)) {
                const result = core[method](...args);
                read[name][method] = shape(result);
                if (result instanceof Uint8Array && method in sizes && result.length !== sizes[method])
                    read[name][method] = 'Uint8Array of ' + result.length + ' bytes, not ' + sizes[method];
            }
            read[name].unknownCatalogue = shape(core.catalogue('qx'));
            read[name].enlargedBy3 = shape(core.enlarged(3));
        }
        return read;`;

    // What a value is, as coretypes.js writes it.
    const shape = `
        const shape = (value) => {
            if (value === null)
                return null;
            if (ArrayBuffer.isView(value))
                return value.constructor.name;
            if (Array.isArray(value))
                return { listOf: value.length === 0 ? 'nothing' : shape(value[0]) };
            if (typeof value === 'object')
                return Object.fromEntries(Object.entries(value).map(([key, field]) => [key, shape(field)]));
            return typeof value;
        };`;

    // What coretypes.js says a method gives, for one call's result: 'object'
    // stands for any object (the setup, a catalogue, both keyed by tables);
    // an empty list is a list of anything.
    const expected = (type, got) => {
        if (type === 'object')
            return got !== null && typeof got === 'object' && !('listOf' in got) ? got : 'an object';
        if (typeof type === 'object' && 'orNull' in type)
            return got === null ? null : expected(type.orNull, got);
        if (typeof type === 'object' && 'listOf' in type)
            return got?.listOf === 'nothing' ? got : { listOf: expected(type.listOf, got?.listOf) };
        if (typeof type === 'object')
            return Object.fromEntries(Object.entries(type).map(([key, field]) => [key, expected(field, got?.[key])]));
        return type;
    };

    it('hands out the objects and views coretypes.js names, field for field', async () => {
        const read = await withCore(`${shape}${calls}`);
        for (const [setting, results] of Object.entries(read)) {
            const { unknownCatalogue, enlargedBy3, ...methods } = results;
            assert.deepEqual([unknownCatalogue, enlargedBy3], [null, null], `${setting}: no catalogue, no factor 3`);
            for (const [method, got] of Object.entries(methods))
                assert.deepEqual(got, expected(CoreMethods[method], got), `${setting}: ${method}`);
        }
        // Where there is no mode there are no spots.
        assert.equal(read.none.spot, null);
        assert.notEqual(read.stable.spot, null);
    });

    // The link crosses as the setup does: every control the link names, by
    // its key, moved from its start and back again through the link.
    it('reads back from a link every linked control it wrote, and refuses a setup it cannot write', async () => {
        const read = await withCore(`
            const { start, other } = setups();
            const linked = core.controls().controls.filter((control) => control.linkKey !== '').map((control) => control.key);
            const only = (setup) => Object.fromEntries(linked.map((key) => [key, setup[key]]));
            const hash = core.writeLink(other, 'en');
            const back = core.readLink(hash, false);
            const without = { ...other };
            delete without[linked[0]];
            return {
                linked, back, other: only(other), notes: core.linkNotes(hash, false, 'en'),
                start: core.readLink('', false), startSetup: only(start), missing: refusal(without),
                note: core.linkNotes('#left=40&nothing', false, 'en'),
            };`);
        assert.deepEqual(Object.keys(read.back.setup).sort(), [...read.linked].sort());
        assert.deepEqual(read.back, { setup: read.other, lang: 'en' });
        assert.deepEqual(read.notes, []);
        assert.deepEqual(read.start, { setup: read.startSetup, lang: 'de' });
        assert.match(read.missing, new RegExp(`^TypeError: .*\\b${read.linked[0]}\\b`));
        assert.deepEqual(read.note, ['“nothing” passed over: unknown part.']);
    });

    it('hands back the readouts for the setup, by name', async () => {
        // A flat right mirror reads back as flat; radius 0 on the left is the
        // smallest radius, half the picture's height (150 / 2 = 75 pixels).
        const cells = await withCore(`
            core.setSetup({ ...setups().start, left: 0, right: 30, rightFlat: true });
            return { ...Object.fromEntries(core.readouts('en').map((cell) => [cell.key, cell])),
                numbers: { r1: core.readoutNumber('r1'), r2: core.readoutNumber('r2') } };`);
        assert.equal(cells.r2.text, 'infinite (flat)');
        assert.equal(cells.r1.number, 75);
        // One row's number alone, as the sliders' value words take it: the
        // row's own (a flat mirror's row keeps its slider's radius).
        assert.deepEqual(cells.numbers, { r1: 75, r2: cells.r2.number });
        assert.equal(cells.r1.text, '75.00 pixels');
        assert.ok(['stable', 'marginal', 'unstable'].includes(cells.verdict.name), cells.verdict.name);
    });

    it('hands each step of a field run over as views of its rows, the crosses last', async () => {
        const steps = await withCore(`
            core.setSetup({ ...setups().start, left: 75, right: 75 });
            core.redraw();
            const width = core.width();
            const steps = [];
            core.runField((progress, rows, rgba) => steps.push({
                progress,
                rows: rows.constructor.name + ' ' + rows.length,
                rgba: rgba.constructor.name + ' ' + rgba.length / (4 * width),
                inside: Array.from(rows).every((y) => y >= 0 && y < core.height()),
            }));
            return steps;`);
        assert.ok(steps.length > 2, `${steps.length} steps`);
        for (const step of steps) {
            const [, count] = step.rows.split(' ');
            assert.deepEqual([step.rows, step.rgba, step.inside], [`Int32Array ${count}`, `Uint8Array ${count}`, true]);
        }
        const progress = steps.map((step) => step.progress);
        assert.equal(progress.pop(), -1);
        assert.ok(progress.every((value, n) => value >= 0 && value <= 100 && value >= (progress[n - 1] ?? 0)), String(progress));
    });

    it('writes the diagram and the picture in words in the language asked for', async () => {
        const read = await withCore(`
            core.setSetup({ ...setups().start, left: 75, right: 75, field: true, phase: 90 });
            core.redraw();
            const said = (language) => ({ diagram: core.diagram(language).svg, picture: core.describe(language) });
            let unknown = 'taken';
            try {
                said('qx'); // a code ISO 639 gives no language
            } catch {
                unknown = 'refused';
            }
            return { german: said('de'), english: said('en'), unknown };`);
        assert.match(read.german.diagram, /Stabilitätsdiagramm des Resonators/);
        assert.match(read.german.diagram, /g1 = 0,28, g2 = 0,28: stabil/);
        assert.match(read.german.picture, /^Resonator aus zwei Spiegeln/);
        assert.match(read.german.picture, /Gezeigt: das berechnete Feld zwischen den Spiegeln\. Die Welle steht bei der Phase 90 Grad\.$/);
        assert.match(read.english.diagram, /Stability diagram of the resonator/);
        assert.match(read.english.diagram, /g1 = 0\.28, g2 = 0\.28: stable/);
        assert.match(read.english.picture, /^A resonator of two mirrors/);
        assert.match(read.english.picture, /The resonator is stable, g1 · g2 = 0\.0760\./);
        assert.match(read.english.picture, / The wave is paused at a phase of 90 degrees\.$/);
        assert.equal(read.unknown, 'refused');
    });
});
