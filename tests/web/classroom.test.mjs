// The page in class: the setup alone, which opens in any copy of the page,
// the field that opens a pasted link or setup, the reset, the mode's further
// numbers behind "more", the worksheet in print and the laptop's two columns.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, openPage, waitReady, shownPixels, renderedBmp, bmpPixels, pictureDifference, controlState, Defaults,
} from './support.mjs';

const hashOf = (page) => page.evaluate(() => location.hash);
const samePicture = async (page, setup) => pictureDifference(await shownPixels(page), bmpPixels(renderedBmp(setup)));
const controlsOf = (setup) => {
    const { field, ...controls } = { ...Defaults, ...setup };
    return controls;
};

// Puts text into the field as a paste would, then presses Enter.
async function openPasted(page, text) {
    await page.$eval('#open-setup', (field, value) => {
        field.value = value;
    }, text);
    await page.focus('#open-setup');
    await page.keyboard.press('Enter');
    await waitReady(page);
}

// The teaching view's state besides the window's controls.
const teachingState = (page) => page.evaluate(() => ({
    beam: document.getElementById('beam').checked,
    more: document.getElementById('more').open,
    phase: document.getElementById('phase').value,
    waveDisabled: document.getElementById('wave').disabled,
    progress: document.getElementById('ProgressBar1').getAttribute('aria-valuenow'),
    note: !document.getElementById('LinkNote').hidden,
}));

describe('the page in class', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    const pasted = [
        {
            name: 'a link to a copy elsewhere',
            text: 'file:///C:/Users/lehrer/Desktop/feldvista.html#left=60&right=45&shift=3&field',
            setup: { left: 60, right: 45, shift: 3, field: true },
            hash: '#left=60&right=45&shift=3&field',
        },
        {
            name: 'a link from a web server',
            text: 'https://schule.example/feldvista.html#left-flat&right=80',
            setup: { leftFlat: true, right: 80 },
            hash: '#left=30&right=80&shift=0&left-flat',
        },
        { name: 'a setup', text: '#right-flat&shift=-7', setup: { rightFlat: true, shift: -7 }, hash: '#left=30&right=30&shift=-7&right-flat' },
        { name: 'a setup without "#"', text: 'left=5&right=95', setup: { left: 5, right: 95 }, hash: '#left=5&right=95&shift=0' },
    ];
    for (const c of pasted) {
        it(`opens ${c.name} pasted into the field, and shows the setup alone beside the link`, async () => {
            const page = await openPage(browser, '#left=70&right=70');
            try {
                await openPasted(page, c.text);
                assert.deepEqual(await controlState(page), controlsOf(c.setup));
                assert.equal(await samePicture(page, c.setup), '');
                assert.equal(await hashOf(page), c.hash);
                assert.equal(await page.$eval('#setup', (e) => e.textContent), c.hash);
                assert.equal((await teachingState(page)).note, false);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    it('names what a pasted setup has wrong, and its note resets the page', async () => {
        const page = await openPage(browser, '#left=70&right-flat&field&beam');
        try {
            await openPasted(page, '#left=700&right=12');
            assert.deepEqual(await controlState(page), controlsOf({ right: 12 }));
            assert.deepEqual(await page.$$eval('#LinkNote > div', (lines) => lines.map((l) => l.textContent)),
                ['„left=700“ übergangen: left ist eine ganze Zahl von 0 bis 100.']);
            await page.click('#LinkNote .note-reset');
            await waitReady(page);
            assert.deepEqual(await controlState(page), controlsOf({}));
            assert.equal(await hashOf(page), '#left=30&right=30&shift=0');
            assert.equal((await teachingState(page)).note, false);
        } finally {
            await page.close();
        }
    });

    it('resets sliders, check boxes, field, phase, beam and the folded rows to the start', async () => {
        for (const hash of ['#left=60&right=45&shift=3&right-flat&field&phase=90&beam&more', '#left-flat&field&wave']) {
            const page = await openPage(browser, hash);
            try {
                await page.click('#reset');
                await waitReady(page);
                assert.deepEqual(await controlState(page), controlsOf({}), hash);
                assert.equal(await samePicture(page, {}), '', hash);
                assert.equal(await hashOf(page), '#left=30&right=30&shift=0');
                assert.deepEqual(await teachingState(page), {
                    beam: false, more: false, phase: '0', waveDisabled: true, progress: '0', note: false,
                }, hash);
                assert.equal(await page.$eval('#wave', (e) => e.textContent), 'Welle bewegen');
                // The sliders work again after a flat mirror.
                await page.focus('#TrackBar2');
                await page.keyboard.press('ArrowRight');
                assert.equal((await controlState(page)).right, 31);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        }
    });

    it('folds the further numbers away unless the link has more; opening them by hand writes more', async () => {
        const page = await openPage(browser, '#left=75&right=75');
        try {
            assert.equal(await page.$eval('#more', (e) => e.open), false);
            await page.click('#more summary');
            await page.waitForFunction(() => location.hash.endsWith('&more'));
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&more');
            assert.match(await page.$eval('#ModeMore [data-value="gouy"]', (e) => e.textContent), /^1,\d{4} rad$/);
            await page.click('#more summary');
            await page.waitForFunction(() => !location.hash.includes('more'));
            await page.evaluate(() => {
                location.hash = '#left=75&right=75&field&more';
            });
            await page.waitForFunction(() => document.getElementById('more').open);
            await waitReady(page);
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&field&more');
        } finally {
            await page.close();
        }
    });

    it('prints a worksheet: title, name and date, the setup, then picture, readouts and diagram on one A4 page', async () => {
        const page = await openPage(browser, '#left=60&field&beam&more');
        try {
            const header = () => page.$eval('#Worksheet', (e) => ({
                shown: getComputedStyle(e).display !== 'none',
                text: e.textContent.replace(/\s+/g, ' ').trim(),
            }));
            assert.equal((await header()).shown, false, 'on screen');
            await page.emulateMediaType('print');
            assert.deepEqual(await header(), {
                shown: true,
                text: 'Feldvista – Arbeitsblatt Name:Datum: Einstellung: #left=60&right=30&shift=0&field&beam&more',
            });
            const order = await page.evaluate(() => ['Worksheet', 'Image1', 'Stability', 'diagram']
                .map((id) => document.getElementById(id).getBoundingClientRect())
                .map((box) => ({ top: box.top, bottom: box.bottom, height: box.height })));
            assert.ok(order[0].bottom <= order[1].top && order[1].bottom <= order[2].top, JSON.stringify(order));
            assert.ok(order.every((box) => box.height > 0));
            const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true }));
            assert.equal(pdf.toString('latin1').match(/\/Type\s*\/Page\b/g).length, 1, 'one page');
        } finally {
            await page.close();
        }
    });

    it('lays the readouts and the diagram beside the window from 1200 pixels, below it on narrower screens', async () => {
        const page = await openPage(browser, '#left=60&field');
        try {
            const boxes = () => page.evaluate(() => Object.fromEntries(['Form1', 'Image1', 'Stability', 'diagram']
                .map((id) => [id, document.getElementById(id).getBoundingClientRect().toJSON()])));
            await page.setViewport({ width: 1366, height: 768 });
            let box = await boxes();
            for (const id of ['Stability', 'diagram'])
                assert.ok(box[id].left >= box.Form1.right, `${id} beside the window: ${JSON.stringify(box)}`);
            // Picture and diagram seen together, without scrolling.
            assert.ok(box.Image1.bottom <= 768 && box.diagram.bottom <= 768, JSON.stringify(box));
            await page.setViewport({ width: 1000, height: 768 });
            box = await boxes();
            assert.ok(box.Stability.top >= box.Form1.bottom, JSON.stringify(box));
        } finally {
            await page.close();
        }
    });
});
