// The page's typed boundary to the core: the controls go across by name, so
// an object that lacks one, or names it otherwise, fails the call instead of
// setting something else; the readouts come back by name.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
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

    // A second core in the page, as the worker starts one: from the module
    // the page compiled.
    const withCore = (body, argument) => page.evaluate(async (text, value) => {
        const wasm = await globalThis.feldvistaWasm;
        // eslint-disable-next-line no-undef
        const m = await createFeldvistaCore({
            instantiateWasm(imports, done) {
                WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
                return {};
            },
        });
        const window = m._fv_create();
        try {
            return await new Function('m', 'window', 'value', text)(m, window, value);
        } finally {
            m._fv_destroy(window);
        }
    }, body, argument);

    const set = `
        try {
            m.setControls(window, value);
            return 'taken';
        } catch (error) {
            return String(error.message ?? error);
        }`;

    it('refuses controls that lack one or name one otherwise', async () => {
        const full = { left: 66, right: 30, shift: -6, leftFlat: false, rightFlat: true };
        assert.equal(await withCore(set, full), 'taken');
        const cases = [
            { name: 'shift missing', controls: { left: 66, right: 30, leftFlat: false, rightFlat: true }, field: 'shift' },
            { name: 'left-flat in the link\'s spelling', controls: { ...full, leftFlat: undefined, 'left-flat': true }, field: 'leftFlat' },
            { name: 'right renamed', controls: { left: 66, rightRadius: 30, shift: 0, leftFlat: false, rightFlat: false }, field: 'right' },
        ];
        for (const { name, controls, field } of cases) {
            const json = JSON.parse(JSON.stringify(controls));
            assert.match(await withCore(set, json), new RegExp(field), name);
        }
    });

    it('hands back what was set, by name, in the readouts', async () => {
        // A flat right mirror reads back as flat; radius 0 on the left is the
        // smallest radius, half the picture's height (150 / 2 = 75 pixels).
        const cells = await withCore(`
            m.setControls(window, value);
            m._fv_redraw(window);
            const list = m.readouts(window, 'en');
            const cells = {};
            for (let n = 0; n < list.size(); ++n)
                cells[list.get(n).key] = list.get(n);
            list.delete();
            return cells;`, { left: 0, right: 30, shift: 0, leftFlat: false, rightFlat: true });
        assert.equal(cells.r2.text, 'infinite (flat)');
        assert.equal(cells.r1.number, 75);
        assert.equal(cells.r1.text, '75.00 pixels');
        assert.ok(['stable', 'marginal', 'unstable'].includes(cells.verdict.name), cells.verdict.name);
    });

    it('names the controls with the keys of the link\'s order', async () => {
        const { controls, linkOrder } = await withCore('return JSON.parse(m.controls());');
        assert.deepEqual(linkOrder, ['left', 'right', 'shift', 'left-flat', 'right-flat', 'field', 'phase', 'wave', 'beam', 'ray', 'tem', 'more', 'light', 'trips', 'lang']);
        const left = controls.find((control) => control.key === 'left');
        assert.deepEqual([left.min, left.max, left.start, left.linkKey], [0, 100, 30, 'left']);
    });

    it('writes the diagram and the picture in words in the language asked for', async () => {
        const read = await withCore(`
            m.setControls(window, value);
            m._fv_redraw(window);
            const said = (language) => ({
                diagram: m.diagram(window, language).svg,
                picture: m.describe(window, { field: false, beam: false }, language),
                frame: m.describeFrame(window, 90, false, language),
            });
            let unknown = 'taken';
            try {
                said('qx'); // no catalogue will ever have it: ISO 639 gives no code beginning with q
            } catch {
                unknown = 'refused';
            }
            return { german: said('de'), english: said('en'), unknown };`,
        { left: 75, right: 75, shift: 0, leftFlat: false, rightFlat: false });
        assert.match(read.german.diagram, /Stabilitätsdiagramm des Resonators/);
        assert.match(read.german.diagram, /g1 = 0,28, g2 = 0,28: stabil/);
        assert.match(read.german.picture, /^Resonator aus zwei Spiegeln/);
        assert.equal(read.german.frame, ' Die Welle steht bei der Phase 90 Grad.');
        assert.match(read.english.diagram, /Stability diagram of the resonator/);
        assert.match(read.english.diagram, /g1 = 0\.28, g2 = 0\.28: stable/);
        assert.match(read.english.picture, /^A resonator of two mirrors/);
        assert.match(read.english.picture, /The resonator is stable, g1 · g2 = 0\.0760\./);
        assert.equal(read.english.frame, ' The wave is paused at a phase of 90 degrees.');
        assert.equal(read.unknown, 'refused');
    });
});
