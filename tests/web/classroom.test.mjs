// The page in class: the setup alone, which opens in any copy of the page,
// the field that opens a pasted link or setup, the reset, the mode's further
// numbers behind "more", the worksheet in print and the laptop's two columns.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, openPage, waitReady, shownPixels, renderedBmp, bmpPixels, pictureDifference, controlState, Defaults, CatalogueCodes, hashWhenReady,
} from './support.mjs';

const hashOf = hashWhenReady;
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

    // A step's link follows its frame; the copy button, pressed before that
    // frame, copies the setup the sliders stand at, not the one before:
    // into the clipboard, or selected where the browser refuses it.
    it('copies the setup as the sliders stand, even pressed before a step\'s frame', async () => {
        for (const clipboard of ['lends', 'refuses']) {
            const page = await openPage(browser, '#left=40&right=60');
            try {
                const copied = await page.evaluate(async (refused) => {
                    let text = null;
                    navigator.clipboard.writeText = async (written) => {
                        if (refused)
                            throw new Error('not allowed');
                        text = written;
                    };
                    const slider = document.getElementById('TrackBar1');
                    for (let n = 0; n < 2; ++n)
                        slider.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
                    document.getElementById('copy-setup').click();
                    await new Promise((resolve) => setTimeout(resolve, 0));
                    return refused ? getSelection().toString() : text;
                }, clipboard === 'refuses');
                await waitReady(page);
                assert.equal(copied, '#left=42&right=60&shift=0', clipboard);
                assert.equal(await page.evaluate(() => getSelection().toString()), clipboard === 'refuses' ? copied : '', clipboard);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        }
    });

    // Printed before a step's frame, the worksheet names that step's setup
    // and readouts, not the ones before.
    it('prints the worksheet as the sliders stand, even before a step\'s frame', async () => {
        const page = await openPage(browser, '#left=40&right=60');
        try {
            const printed = await page.evaluate(() => {
                const slider = document.getElementById('TrackBar1');
                for (let n = 0; n < 2; ++n)
                    slider.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
                window.dispatchEvent(new Event('beforeprint'));
                return { setup: document.getElementById('WorksheetSetup').textContent,
                    readouts: document.getElementById('Readouts').textContent, state: document.documentElement.dataset.state };
            });
            assert.equal(printed.setup, '#left=42&right=60&shift=0');
            assert.equal(printed.state, 'ready');
            await waitReady(page);
            assert.equal(await page.$eval('#Readouts', (e) => e.textContent), printed.readouts);
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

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

    // The ruler's line as shown over the picture, and its words.
    const ruler = (page) => page.evaluate(() => {
        const overlay = document.getElementById('Ruler');
        const line = overlay.querySelector('.ruler-line');
        const picture = document.getElementById('Image1').getBoundingClientRect();
        const box = overlay.getBoundingClientRect();
        return {
            shown: getComputedStyle(overlay).display !== 'none' && line.getAttribute('visibility') === 'visible',
            label: overlay.querySelector('.ruler-label').textContent,
            value: document.getElementById('RulerValue').textContent,
            // Laid exactly over the picture.
            over: ['left', 'top', 'width', 'height'].every((side) => Math.abs(box[side] - picture[side]) < 0.5),
            // The line from the centre of one end pixel to the other's, in picture pixels.
            ends: ['x1', 'y1', 'x2', 'y2'].map((a) => Number(line.getAttribute(a)) / (a.startsWith('x') ? picture.width / 445 : picture.height / 150) - 0.5),
        };
    });
    // A point within a picture pixel on the screen: its centre, or nearer
    // its top left corner for a touch, whose point is rounded to the pixel.
    const pixelPoint = async (page, x, y, within = 0.5) => {
        const box = await (await page.$('#Image1')).boundingBox();
        return { x: box.x + ((x + within) * box.width) / 445, y: box.y + ((y + within) * box.height) / 150 };
    };

    it('measures on the picture by a drag, two taps or the keys, over the picture but never in its pixels', async () => {
        const page = await openPage(browser, '#left=75&right=75&field', { beforeLoad: (p) => p.setViewport({ width: 1024, height: 768, hasTouch: true }) });
        try {
            const setup = { left: 75, right: 75, field: true };
            await page.click('#measure');
            assert.equal(await page.$eval('#measure', (e) => e.getAttribute('aria-pressed')), 'true');
            // A drag along the axis from column 10 to column 390.
            const from = await pixelPoint(page, 10, 75);
            const to = await pixelPoint(page, 390, 75);
            await page.mouse.move(from.x, from.y);
            await page.mouse.down();
            await page.mouse.move((from.x + to.x) / 2, from.y, { steps: 4 });
            await page.mouse.move(to.x, to.y, { steps: 4 });
            await page.mouse.up();
            let shown = await ruler(page);
            assert.deepEqual({ ...shown, ends: shown.ends.map(Math.round) }, {
                shown: true, over: true, label: '380,0 Pixel', value: 'Länge 380,0 Pixel, von (10 | 75) bis (390 | 75)', ends: [10, 75, 390, 75],
            });
            assert.match(await page.$eval('#Announcer', (e) => e.textContent), /^Länge 380,0 Pixel/u);
            // The picture's pixels stay the renderer's, and so does the saved BMP.
            assert.equal(await samePicture(page, setup), '');
            await page.evaluate(() => {
                window.savedBmp = null;
                window.showSaveFilePicker = async () => ({
                    name: 'b.bmp',
                    createWritable: async () => ({
                        write: async (bytes) => {
                            window.savedBmp = Array.from(bytes);
                        },
                        close: async () => {},
                        abort: async () => {},
                    }),
                });
            });
            await page.click('#Bild1');
            await page.click('#speichern1');
            await page.waitForFunction(() => window.savedBmp !== null);
            const bmp = await page.evaluate(() => window.savedBmp);
            assert.deepEqual(Buffer.from(bmp), renderedBmp(setup));

            // Two taps: a slanted line, 3 across and 4 down, 5 long.
            await page.click('#measure');
            assert.equal((await ruler(page)).shown, false, 'the button again takes the line away');
            await page.click('#measure');
            for (const [x, y] of [[100, 20], [103, 24]]) {
                const point = await pixelPoint(page, x, y, 0.25);
                await page.touchscreen.tap(point.x, point.y);
            }
            shown = await ruler(page);
            assert.deepEqual([shown.label, shown.value], ['5,0 Pixel', 'Länge 5,0 Pixel, von (100 | 20) bis (103 | 24)']);

            // The keys: the picture has the focus; from the centre (222, 75)
            // one end 10 to the right, the other 1 up and 2 to the left of it.
            await page.keyboard.press('Escape');
            assert.deepEqual([(await ruler(page)).shown, await page.$eval('#RulerValue', (e) => e.textContent)], [false, '']);
            assert.equal(await page.evaluate(() => document.documentElement.classList.contains('enlarged')), false);
            await page.focus('#measure');
            await page.keyboard.press('Enter');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'Image1');
            await page.keyboard.down('Shift');
            await page.keyboard.press('ArrowRight');
            await page.keyboard.up('Shift');
            await page.keyboard.press('Enter');
            await page.keyboard.press('ArrowUp');
            await page.keyboard.press('ArrowLeft');
            await page.keyboard.press('ArrowLeft');
            await page.keyboard.press('Enter');
            shown = await ruler(page);
            assert.equal(shown.value, 'Länge 2,2 Pixel, von (232 | 75) bis (230 | 74)');
            // In English, with a decimal point; on the enlarged picture too.
            await page.select('#language', 'en');
            assert.equal((await ruler(page)).value, 'Length 2.2 pixels, from (232, 75) to (230, 74)');
            // (A viewport without touch would load the page anew.)
            await page.setViewport({ width: 1920, height: 1080, hasTouch: true });
            await page.click('#enlarge');
            await page.waitForFunction(() => document.documentElement.classList.contains('enlarged'));
            await new Promise((resolve) => setTimeout(resolve, 200));
            assert.equal((await ruler(page)).over, true, 'over the enlarged picture');
            // Escape takes the line away first, then leaves the view.
            await page.keyboard.press('Escape');
            assert.deepEqual([(await ruler(page)).shown, await page.evaluate(() => document.documentElement.classList.contains('enlarged'))], [false, true]);
            await page.keyboard.press('Escape');
            assert.equal(await page.evaluate(() => document.documentElement.classList.contains('enlarged')), false);
            assert.equal(await samePicture(page, setup), '');
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    // Escape closes only what lies on top: the menu or a modal box first,
    // the ruler's line once nothing else is open.
    const onTop = [
        { name: 'the bar entered by F10', open: ['F10'], escapes: 1, focus: 'Image1' },
        { name: '"Bild" opened by Alt+B', open: ['Alt+KeyB'], escapes: 2, focus: 'Image1' },
        { name: '"Bild" opened by the mouse', click: '#Bild1', escapes: 2, focus: 'Image1' },
        { name: 'the About box', open: ['Alt+KeyI'], escapes: 2, close: 'Enter', focus: 'Image1' },
    ];
    it(`keeps the ruler's line while Escape closes what lies over it: ${onTop.map((c) => c.name).join(', ')}`, async () => {
        const page = await openPage(browser, '#left=75&right=75');
        try {
            // Each key pressed in turn; "Alt+KeyB" with Alt held.
            const chord = async (keys) => {
                for (const key of keys) {
                    const [held, pressed] = key.includes('+') ? key.split('+') : [null, key];
                    if (held !== null)
                        await page.keyboard.down(held);
                    await page.keyboard.press(pressed);
                    if (held !== null)
                        await page.keyboard.up(held);
                }
            };
            await page.focus('#measure');
            await page.keyboard.press('Enter');
            await page.keyboard.press('Enter');
            for (let n = 0; n < 3; ++n)
                await page.keyboard.press('ArrowRight');
            await page.keyboard.press('Enter');
            const line = 'Länge 3,0 Pixel, von (222 | 75) bis (225 | 75)';
            assert.equal((await ruler(page)).value, line);
            const state = () => page.evaluate(() => ({
                menu: !document.getElementById('BildMenu').hidden || document.activeElement?.closest('[role="menubar"]') !== null,
                about: !document.getElementById('AboutBoxLayer').hidden,
            }));
            for (const c of onTop) {
                if (c.click)
                    await page.click(c.click);
                await chord(c.open ?? []);
                assert.notDeepEqual(await state(), { menu: false, about: false }, `${c.name} open`);
                for (let n = 0; n < c.escapes; ++n) {
                    await page.keyboard.press('Escape');
                    const shown = await ruler(page);
                    assert.deepEqual([shown.shown, shown.value], [true, line], `${c.name}, Escape ${n + 1}`);
                }
                if (c.close)
                    await page.keyboard.press(c.close);
                assert.deepEqual(await state(), { menu: false, about: false }, `${c.name} closed`);
                assert.equal(await page.evaluate(() => document.activeElement.id), c.focus, c.name);
            }
            // Nothing else open: now Escape takes the line away.
            await page.keyboard.press('Escape');
            assert.deepEqual([(await ruler(page)).shown, await page.$eval('#RulerValue', (e) => e.textContent)], [false, '']);
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    it('prints a worksheet: title, name and date, the setup, then picture, readouts and diagram; the light\'s charts on a second page', async () => {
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
            assert.equal(pdf.toString('latin1').match(/\/Type\s*\/Page\b/g).length, 2, 'two pages');
        } finally {
            await page.close();
        }
    });

    // In print, at the width of A4 within its margins (186 mm): how tall
    // the worksheet's first page is in millimetres, what it shows, and the
    // smallest text printed, HTML and SVG alike, in points.
    const printed = (page) => page.evaluate(() => {
        const mm = 96 / 25.4;
        const light = document.getElementById('Light');
        const seen = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'
            && e.closest('.visually-hidden, .announcer') === null;
        const sizes = [];
        for (const e of document.querySelectorAll('body *')) {
            if (!seen(e) || ![...e.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== ''))
                continue;
            const m = e.closest('svg') === null ? { a: 1, b: 0 } : e.getScreenCTM();
            sizes.push({ pt: parseFloat(getComputedStyle(e).fontSize) * Math.hypot(m.a, m.b) * 0.75, text: e.textContent.trim().slice(0, 24) });
        }
        sizes.sort((a, b) => a.pt - b.pt);
        const lightShown = [...light.querySelectorAll('svg, canvas')].some(seen);
        // Where the light's charts go on the second page, what it shows.
        const second = lightShown ? ['spot-left', 'ray-chart', 'spectrum'].filter((id) => seen(document.getElementById(id))) : [];
        // Without what goes on the second page and the boxes around it.
        const firstPage = [...document.body.querySelectorAll('main *')]
            .filter((e) => seen(e) && !(lightShown && (light.contains(e) || e.contains(light))))
            .reduce((bottom, e) => Math.max(bottom, e.getBoundingClientRect().bottom), 0);
        return {
            firstPage: firstPage / mm,
            shown: ['Worksheet', 'Image1', 'Stability', 'Mode', 'ModeMore', 'diagram'].filter((id) => seen(document.getElementById(id))),
            smallest: sizes[0],
            second,
            // Without a mode: its line once, not once more for the further numbers.
            noMode: [...document.querySelectorAll('#Readouts .no-mode')].filter(seen).length,
            // The light's words, printed with its picture, and its charts.
            light: ['LightSentence', 'light-chart', 'light-profile'].filter((id) => seen(document.getElementById(id))),
        };
    });

    const worksheets = [
        // The tallest, in every catalogue's words: the further numbers, a ray, the beam and a mode's spots.
        ...CatalogueCodes.map((lang) => ({
            hash: `#left=75&right=75&field&beam&ray=20&tem=1,0&more&lang=${lang}`, pages: 2, second: ['spot-left', 'ray-chart', 'spectrum'],
        })),
        { hash: '#left=60&right=60&more&lang=en', pages: 2, second: ['spot-left', 'spectrum'] },
        // The light in place of the field, its words on the first page, its
        // two charts on a third.
        ...CatalogueCodes.map((lang) => ({
            hash: `#left=75&right=75&beam&ray=20&tem=1,0&more&light&trips=5&lang=${lang}`,
            pages: 3,
            second: ['spot-left', 'ray-chart', 'spectrum'],
            light: true,
        })),
        // Without a mode and without a ray: no charts, one page.
        { hash: '#left=30&right=30&more&lang=en', pages: 1, second: [], noMode: true },
        { hash: '#left=30&right=30&field&more', pages: 1, second: [], noMode: true },
    ];
    for (const w of worksheets) {
        it(`prints ${w.hash} on ${w.pages} A4 pages, the worksheet on the first, no text below 8 pt`, async () => {
            const page = await openPage(browser, w.hash);
            try {
                await page.setViewport({ width: 703, height: 1000 });
                await page.emulateMediaType('print');
                const sheet = await printed(page);
                // A4 is 297 mm tall, 273 mm within its margins.
                assert.ok(sheet.firstPage <= 273, `${sheet.firstPage} mm`);
                assert.deepEqual(sheet.shown, ['Worksheet', 'Image1', 'Stability', 'Mode', 'ModeMore', 'diagram']);
                assert.ok(sheet.smallest.pt >= 8, JSON.stringify(sheet.smallest));
                assert.deepEqual(sheet.second, w.second);
                assert.equal(sheet.noMode, w.noMode ? 1 : 0);
                assert.deepEqual(sheet.light, w.light ? ['LightSentence', 'light-chart', 'light-profile'] : []);
                const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true }));
                assert.equal(pdf.toString('latin1').match(/\/Type\s*\/Page\b/g).length, w.pages);
            } finally {
                await page.close();
            }
        });
    }

    it('lays the readouts and the diagram beside the window from 1000 pixels, the verdict in the first screen', async () => {
        const page = await openPage(browser, '#left=60&field&more');
        try {
            const boxes = () => page.evaluate(() => Object.fromEntries(['Form1', 'Image1', 'Stability', 'diagram']
                .map((id) => [id, document.getElementById(id).getBoundingClientRect().toJSON()])
                .concat([['verdict', document.querySelector('#Stability [data-value="verdict"]').getBoundingClientRect().toJSON()]])));
            const screens = [
                { width: 1024, height: 768 },
                { width: 1000, height: 700 },
                { width: 1280, height: 800 },
                { width: 1366, height: 768 },
            ];
            for (const s of screens) {
                await page.setViewport({ width: s.width, height: s.height });
                await page.evaluate(() => window.scrollTo(0, 0));
                const box = await boxes();
                const where = `${s.width} x ${s.height}: ${JSON.stringify(box)}`;
                for (const id of ['Stability', 'diagram'])
                    assert.ok(box[id].left >= box.Form1.right, `${id} beside the window, ${where}`);
                assert.ok(box.verdict.bottom <= s.height, `the verdict in the first screen, ${where}`);
                assert.ok(box.Image1.bottom <= s.height, where);
                // Where both fit, the picture and the diagram are seen together.
                if (s.width === 1024 || s.width >= 1300)
                    assert.ok(box.diagram.bottom <= s.height, `the diagram in the first screen, ${where}`);
                assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), `no sideways scrolling, ${where}`);
            }
            await page.setViewport({ width: 999, height: 768 });
            const box = await boxes();
            assert.ok(box.Stability.top >= box.Form1.bottom, JSON.stringify(box));
        } finally {
            await page.close();
        }
    });
});
