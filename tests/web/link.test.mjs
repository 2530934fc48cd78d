// The link to the current setup: read from the address after "#", kept up to
// date as the controls change, a bad part ignored with a note, and the
// stability readout for the setup shown.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, openPage, waitReady, shownPixels, renderedBmp, renderedInfo, bmpPixels, pictureDifference, controlState, Defaults, hashWhenReady,
} from './support.mjs';

const formatLink = (setup) => '#' + Object.entries(setup).map(([key, value]) => ({
    left: `left=${value}`, right: `right=${value}`, shift: `shift=${value}`,
    leftFlat: 'left-flat', rightFlat: 'right-flat',
}[key])).join('&');

const hashOf = hashWhenReady;
const noteLines = (page) => page.$$eval('#LinkNote > div', (lines) => lines.map((l) => l.textContent));
const samePicture = async (page, setup) => pictureDifference(await shownPixels(page), bmpPixels(renderedBmp(setup)));
const controlsOf = (setup) => {
    const { field, ...controls } = { ...Defaults, ...setup };
    return controls;
};

const badLinks = [
    { name: 'words and numbers out of range', hash: '#left=abc&right=101&shift=-6', notes: 2, expect: { shift: -6 } },
    { name: 'unknown parts and values on flags', hash: '#colour=red&left-flat=yes&field=1&right=70', notes: 3, expect: { right: 70 } },
    { name: 'broken escapes and empty values', hash: '#left=%E0%A4%A&shift=&right=+05&%', notes: 3, expect: { right: 5 } },
    { name: 'fractions and exponents', hash: '#left=30.5&right=1e2&shift=-0x1&right-flat', notes: 3, expect: { rightFlat: true } },
    { name: 'nothing but separators', hash: '#&&&', notes: 0, expect: {} },
    { name: 'the teaching view\'s keys out of range', hash: '#phase=360&wave=1&beam=on&left=5', notes: 3, expect: { left: 5 } },
];

describe('the link to the setup', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    for (const c of badLinks) {
        it(`ignores what is not valid, with a note: ${c.name}`, async () => {
            const page = await openPage(browser, c.hash);
            try {
                assert.equal((await noteLines(page)).length, c.notes, (await noteLines(page)).join(' | '));
                assert.deepEqual(await controlState(page), controlsOf(c.expect));
                assert.equal(await samePicture(page, c.expect), '');
                // The page goes on working.
                await page.click('#Button1');
                await waitReady(page);
                assert.equal(await samePicture(page, { ...c.expect, field: true }), '');
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    it('keeps the page its width under a long bad value, and names a repeated key', async () => {
        const page = await openPage(browser, `#left=${'7'.repeat(20000)}&shift=1&shift=2&right=4`);
        try {
            assert.deepEqual(await noteLines(page), [
                `„left=${'7'.repeat(34)}…“ übergangen: left ist eine ganze Zahl von 0 bis 100.`,
                '„shift=1&shift=2“ übergangen: shift steht mehr als einmal im Link.',
            ]);
            const widths = await page.evaluate(() => [document.documentElement.scrollWidth, window.innerWidth]);
            assert.ok(widths[0] <= widths[1], `page ${widths[0]} px wide in a ${widths[1]} px window`);
            assert.deepEqual(await controlState(page), controlsOf({ right: 4 }));
        } finally {
            await page.close();
        }
    });

    it('takes a link of 200,000 bad parts without freezing, naming three and counting the rest', async () => {
        const page = await openPage(browser);
        try {
            // Typed into the address of the open page: the parts are read while the page runs.
            await page.evaluate(() => {
                location.hash = `#left=12&${Array.from({ length: 200000 }, (_, n) => `x=${n}`).join('&')}`;
            });
            await page.waitForFunction(() => !document.getElementById('LinkNote').hidden, { timeout: 10000 });
            assert.deepEqual(await noteLines(page), [
                '„x=0“ übergangen: unbekannte Angabe.',
                '„x=1“ übergangen: unbekannte Angabe.',
                '„x=2“ übergangen: unbekannte Angabe.',
                '… und 199.997 weitere übergangen.',
            ]);
            assert.equal(await hashOf(page), '#left=12&right=30&shift=0');
            assert.equal(await samePicture(page, { left: 12 }), '');
        } finally {
            await page.close();
        }
    });

    it('follows the controls, and opened elsewhere shows the same picture', async () => {
        const page = await openPage(browser);
        let copy;
        try {
            assert.equal(await hashOf(page), '#left=30&right=30&shift=0');
            await page.keyboard.press('Tab');
            await page.keyboard.press('PageDown');
            assert.equal(await hashOf(page), '#left=28&right=30&shift=0');
            await page.click('#CheckBox2');
            assert.equal(await hashOf(page), '#left=28&right=30&shift=0&right-flat');
            await page.click('#Button1');
            await waitReady(page);
            assert.equal(await hashOf(page), '#left=28&right=30&shift=0&right-flat&field');
            assert.equal(await page.$eval('#SetupLink', (a) => a.href), page.url());

            copy = await browser.newPage();
            await copy.goto(page.url());
            await waitReady(copy);
            assert.deepEqual(await controlState(copy), await controlState(page));
            assert.equal(pictureDifference(await shownPixels(copy), await shownPixels(page)), '');
            assert.equal(await samePicture(copy, { left: 28, rightFlat: true, field: true }), '');

            // Any change afterwards drops "field" from the link again.
            await page.bringToFront();
            await page.click('#CheckBox2');
            assert.equal(await hashOf(page), '#left=28&right=30&shift=0');
        } finally {
            await copy?.close();
            await page.close();
        }
    });

    it('takes a new link typed into the address', async () => {
        const page = await openPage(browser, '#left=0&right-flat');
        try {
            await page.evaluate(() => {
                location.hash = '#left=66&right=30&shift=-6&field';
            });
            await page.waitForFunction(() => location.hash.endsWith('&field') && document.documentElement.dataset.state === 'ready');
            assert.deepEqual(await controlState(page), controlsOf({ left: 66, shift: -6 }));
            assert.equal(await samePicture(page, { left: 66, shift: -6, field: true }), '');
            assert.equal(await page.$eval('#TrackBar2', (e) => e.getAttribute('aria-disabled')), 'false');

            await page.evaluate(() => {
                location.hash = '#shift=99';
            });
            await page.waitForFunction(() => !document.getElementById('LinkNote').hidden);
            await waitReady(page);
            assert.deepEqual(await controlState(page), controlsOf({}));
            assert.equal(await samePicture(page, {}), '');
        } finally {
            await page.close();
        }
    });

    // The address the page rewrites as a run ends may come between a link
    // typed in and its hashchange event: the event's own address counts.
    it('takes a link typed in while a field runs, whatever the address says by then', async () => {
        const page = await openPage(browser);
        try {
            const state = await page.evaluate(() => {
                // The run starts at once, before the link comes.
                document.getElementById('Button1').click();
                const busy = document.documentElement.dataset.state;
                location.hash = '#left=40&right=20&shift=3';
                history.replaceState(history.state, '', '#left=30&right=30&shift=0&field');
                return busy;
            });
            assert.notEqual(state, 'ready');
            await page.waitForFunction(() => location.hash === '#left=40&right=20&shift=3'
                && document.documentElement.dataset.state === 'ready', { timeout: 20000 });
            assert.deepEqual(await controlState(page), controlsOf({ left: 40, right: 20, shift: 3 }));
            assert.equal(await samePicture(page, { left: 40, right: 20, shift: 3 }), '');
        } finally {
            await page.close();
        }
    });

    it('shows a part that would turn the note backwards or break it escaped', async () => {
        const page = await openPage(browser, '#x%E2%80%AEabc&y%E2%80%A8z&left=5');
        try {
            assert.deepEqual(await noteLines(page), [
                '„x\\u202eabc“ übergangen: unbekannte Angabe.',
                '„y\\u2028z“ übergangen: unbekannte Angabe.',
            ]);
            assert.deepEqual(await controlState(page), controlsOf({ left: 5 }));
        } finally {
            await page.close();
        }
    });
});

// Every control of the core's table stands on the page, found by its
// data-control, unless its row says it has no element there (and then it has
// none), and every control found is ranged as the table says.
describe('the table of controls on the page', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('has an element for every control whose row does not say otherwise, each with the range of the table', async () => {
        const page = await openPage(browser);
        try {
            const found = await page.evaluate(async () => {
                const wasm = await globalThis.feldvistaWasm;
                // eslint-disable-next-line no-undef
                const core = await createFeldvistaCore({
                    instantiateWasm(imports, done) {
                        WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
                        return {};
                    },
                });
                const { controls } = new core.Core().controls();
                return controls.map((control) => {
                    const elements = [...document.querySelectorAll(`[data-control="${control.key}"]`)];
                    return {
                        control,
                        elements: elements.map((e) => ({
                            tag: e.tagName,
                            type: e.type ?? null,
                            min: e.getAttribute('aria-valuemin') ?? e.min ?? null,
                            max: e.getAttribute('aria-valuemax') ?? e.max ?? null,
                            options: e.tagName === 'SELECT' ? [...e.options].map((o) => Number(o.value)) : null,
                        })),
                    };
                });
            });
            assert.ok(found.length > 0);
            for (const { control, elements } of found) {
                assert.equal(elements.length > 0, control.element,
                    control.element ? `no element for ${control.key}` : `${control.key} has an element, though its row says it has none`);
                for (const e of elements) {
                    if (e.tag === 'SELECT') {
                        const offered = control.choices.length > 0 ? control.choices
                            : Array.from({ length: control.max - control.min + 1 }, (_, n) => control.min + n);
                        assert.deepEqual(e.options, offered, control.key);
                    } else if (e.type === 'range' || e.tag === 'DIV') {
                        assert.deepEqual([Number(e.min), Number(e.max)], [control.min, control.max], control.key);
                    }
                }
            }
        } finally {
            await page.close();
        }
    });
});

// The readout shows the numbers of the renderer's --info, which come from the
// same core function, with a decimal comma.
const german = (text, digits) => {
    const value = Number(text);
    const shown = Math.abs(value).toFixed(digits).replace('.', ',');
    return (value < 0 && /[1-9]/.test(shown) ? '\u2212' : '') + shown;
};
// The verdict row is a sentence for every verdict.
const Verdicts = {
    stable: 'Der Resonator ist stabil.',
    marginal: 'Der Resonator ist grenzstabil.',
    unstable: 'Der Resonator ist instabil.',
};

const readouts = [
    { name: 'at the start', setup: {}, verdict: 'unstable' },
    { name: 'with both mirrors flat', setup: { leftFlat: true, rightFlat: true }, verdict: 'marginal' },
    { name: 'with long radii', setup: { left: 100, right: 100 }, verdict: 'stable' },
    { name: 'with one mirror flat and a long radius', setup: { leftFlat: true, right: 100, shift: -14 }, verdict: 'stable' },
    { name: 'with one flat mirror and a short radius', setup: { left: 66, shift: -6, rightFlat: true }, verdict: 'unstable' },
];

describe('the stability readout', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    for (const c of readouts) {
        it(`says "${Verdicts[c.verdict]}" ${c.name}, with the renderer's numbers`, async () => {
            const page = await openPage(browser, formatLink(c.setup));
            try {
                const cells = await page.$$eval('#Stability [data-value]', (tds) => Object.fromEntries(tds.map((td) => [td.dataset.value, td.textContent])));
                const info = renderedInfo(c.setup);
                const radius = (flat, value) => (flat ? 'unendlich (eben)' : `${german(value, 2)} Pixel`);
                assert.deepEqual(cells, {
                    distance: `${german(info.L, 2)} Pixel`,
                    r1: radius(c.setup.leftFlat, info['left radius']),
                    r2: radius(c.setup.rightFlat, info['right radius']),
                    g1: german(info.g1, 4),
                    g2: german(info.g2, 4),
                    product: german(info['g1*g2'], 4),
                    verdict: Verdicts[info.stability],
                });
                assert.equal(info.stability, c.verdict);
            } finally {
                await page.close();
            }
        });
    }

    it('follows the controls', async () => {
        const page = await openPage(browser, '#left=100&right=100');
        try {
            // Shown once the page is ready: a step's readouts follow its frame.
            const verdict = async () => {
                await waitReady(page);
                return page.$eval('#Stability [data-value="verdict"]', (td) => td.textContent);
            };
            assert.equal(await verdict(), Verdicts.stable);
            await page.keyboard.press('Tab');
            await page.keyboard.press('Home');
            assert.equal(await verdict(), Verdicts.unstable);
        } finally {
            await page.close();
        }
    });
});
