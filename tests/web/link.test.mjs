// The link to the current setup: read from the address after "#", kept up to
// date as the controls change, a bad part ignored with a note, and the
// stability readout for the setup shown.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, openPage, waitReady, shownPixels, renderedBmp, bmpPixels, pictureDifference, controlState, Defaults,
} from './support.mjs';

const hashOf = (page) => page.evaluate(() => location.hash);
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
});

const readouts = [
    { name: 'at the start', hash: '', verdict: 'instabil', cells: { distance: '405,00 Pixel', r1: '137,02 Pixel', g1: '\u22121,9557', product: '3,8247' } },
    { name: 'with both mirrors flat', hash: '#left-flat&right-flat', verdict: 'Grenzfall', cells: { r1: 'unendlich (eben)', g1: '1,0000', g2: '1,0000', product: '1,0000' } },
    { name: 'with long radii', hash: '#left=100&right=100', verdict: 'stabil', cells: { r2: '2000,00 Pixel', g2: '0,7975', product: '0,6360' } },
    { name: 'with one mirror flat and a long radius', hash: '#left-flat&right=100&shift=-14', verdict: 'stabil', cells: { distance: '391,00 Pixel', g1: '1,0000', g2: '0,8045' } },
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
        it(`says "${c.verdict}" ${c.name}`, async () => {
            const page = await openPage(browser, c.hash);
            try {
                const cells = await page.$$eval('#Stability [data-value]', (tds) => Object.fromEntries(tds.map((td) => [td.dataset.value, td.textContent])));
                assert.equal(cells.verdict, c.verdict);
                for (const [name, text] of Object.entries(c.cells))
                    assert.equal(cells[name], text, name);
            } finally {
                await page.close();
            }
        });
    }

    it('follows the controls', async () => {
        const page = await openPage(browser, '#left=100&right=100');
        try {
            const verdict = () => page.$eval('#Stability [data-value="verdict"]', (td) => td.textContent);
            assert.equal(await verdict(), 'stabil');
            await page.keyboard.press('Tab');
            await page.keyboard.press('Home');
            assert.equal(await verdict(), 'instabil');
        } finally {
            await page.close();
        }
    });
});
