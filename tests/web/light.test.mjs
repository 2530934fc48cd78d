// The light between the mirrors on the page: the traced ray over the picture
// (the field staying under it, gone with the next change), the spots of the
// chosen mode equal to feldvista-render's, the mode's choosers and the ray in
// the link, the words for no mode in place of the spots, the reset, keys,
// touch and the accessibility rules with all of it shown.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, openPage, waitReady, shownPixels, bmpPixels, pictureDifference, accessViolations, PageUrl, hashWhenReady,
} from './support.mjs';
import { fieldRuns, renderedWith } from './teaching_support.mjs';

async function pictureAgainst(page, setup, options) {
    return pictureDifference(await shownPixels(page), bmpPixels(renderedWith(setup, options)));
}

// Both spots' canvases against feldvista-render's --spot pictures.
async function spotsAgainst(page, setup, tem) {
    const differences = [];
    for (const side of ['left', 'right']) {
        const expected = bmpPixels(renderedWith(setup, ['--spot', side, '--tem', tem.join(',')]));
        const difference = pictureDifference(await shownPixels(page, `spot-${side}`), expected);
        if (difference !== '')
            differences.push(`${side}: ${difference}`);
    }
    return differences.join('; ');
}

const hashOf = hashWhenReady;

const lightState = (page) => page.evaluate(() => ({
    ray: document.getElementById('ray').checked,
    height: Number(document.getElementById('ray-height').value),
    heightDisabled: document.getElementById('ray-height').disabled,
    tem: [document.getElementById('tem-m').value, document.getElementById('tem-n').value].join(','),
    chart: !document.getElementById('RayChartBox').hidden,
    spots: !document.getElementById('Spots').hidden,
    noMode: document.getElementById('SpotsNoMode').hidden ? '' : document.getElementById('SpotsNoMode').textContent,
}));

async function choose(page, id, value) {
    await page.select(`#${id}`, value);
    await waitReady(page);
}

describe('the light between the mirrors', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('draws the ray over the field, which stays under it, and takes it away with the next change', async () => {
        const setup = { left: 75, right: 75, field: true };
        const page = await openPage(browser, '#left=75&right=75&field');
        try {
            await page.click('#ray');
            assert.equal(await pictureAgainst(page, setup, ['--ray', '20']), '');
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&field&ray=20');
            // Another height: the ray drawn before is gone, the field stays.
            await page.focus('#ray-height');
            await page.keyboard.press('ArrowRight');
            assert.equal(await pictureAgainst(page, setup, ['--ray', '21']), '');
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&field&ray=21');
            await page.click('#ray');
            assert.equal(await pictureAgainst(page, setup, []), '');
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&field');
            assert.equal(await fieldRuns(page), 1, 'no new field run');
            // Back on, then a slider: the field goes, the ray is the new setting's.
            await page.click('#ray');
            await page.focus('#TrackBar1');
            await page.keyboard.press('ArrowRight');
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 76, right: 75 }, ['--ray', '21']), '');
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    const pictures = [
        { name: 'a stable ray over a frame with the beam', hash: '#left=60&right=64&shift=-9&field&phase=90&beam&ray=20',
            setup: { left: 60, right: 64, shift: -9, field: true }, options: ['--phase', '90', '--beam', '--ray', '20'] },
        { name: 'an unstable ray that leaves after 6 reflections', hash: '#left=50&right=80&ray=20',
            setup: { left: 50, right: 80 }, options: ['--ray', '20'] },
        { name: 'a ray near the edge of stability from the lowest height', hash: '#left=0&right=61&ray=1',
            setup: { left: 0, right: 61 }, options: ['--ray', '1'] },
        { name: 'a ray from the highest height between flat mirrors', hash: '#left-flat&right-flat&shift=14&ray=74',
            setup: { leftFlat: true, rightFlat: true, shift: 14 }, options: ['--ray', '74'] },
    ];
    for (const c of pictures) {
        it(`shows the renderer's picture for ${c.name}`, async () => {
            const page = await openPage(browser, c.hash);
            try {
                assert.equal(await pictureAgainst(page, c.setup, c.options), '');
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    it('shows the renderer\'s spots for the mode chosen, with every change of the settings', async () => {
        const page = await openPage(browser, '#left=75&right=75');
        try {
            assert.equal(await spotsAgainst(page, { left: 75, right: 75 }, [0, 0]), '');
            await choose(page, 'tem-m', '1');
            assert.equal(await spotsAgainst(page, { left: 75, right: 75 }, [1, 0]), '');
            await choose(page, 'tem-n', '3');
            assert.equal(await spotsAgainst(page, { left: 75, right: 75 }, [1, 3]), '');
            // Nearer the edge of stability the spots grow: a new setting redraws them.
            await page.focus('#TrackBar1');
            await page.keyboard.press('End');
            await waitReady(page);
            assert.equal(await spotsAgainst(page, { left: 100, right: 75 }, [1, 3]), '');
            assert.equal(await hashOf(page), '#left=100&right=75&shift=0&tem=1,3');
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
        for (const [hash, setup, tem] of [
            ['#left=60&right=64&shift=-9&tem=2,1', { left: 60, right: 64, shift: -9 }, [2, 1]],
            ['#left=0&right=61&tem=3,3', { left: 0, right: 61 }, [3, 3]],
            ['#left-flat&right=80&shift=5&tem=0,2', { leftFlat: true, right: 80, shift: 5 }, [0, 2]],
        ]) {
            const linked = await openPage(browser, hash);
            try {
                assert.equal(await spotsAgainst(linked, setup, tem), '', hash);
            } finally {
                await linked.close();
            }
        }
    });

    it('writes ray and tem into the link in their place, 0,0 not, and names a bad value', async () => {
        const page = await openPage(browser, '#more&tem=2,1&beam&left=75&ray=33&field&right=75&tem-x');
        try {
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&field&beam&ray=33&tem=2,1&more');
            assert.deepEqual(await lightState(page), {
                ray: true, height: 33, heightDisabled: false, tem: '2,1', chart: true, spots: true, noMode: '',
            });
            await choose(page, 'tem-m', '0');
            await choose(page, 'tem-n', '0');
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&field&beam&ray=33&more');
            await page.evaluate(() => {
                location.hash = '#tem=0,0&ray=20&ray=21&tem=4,0&left=9';
            });
            await page.waitForFunction(() => !document.getElementById('LinkNote').hidden);
            await waitReady(page);
            assert.equal(await hashOf(page), '#left=9&right=30&shift=0');
            const note = await page.$eval('#LinkNote', (e) => e.textContent);
            assert.match(note, /ray=20&ray=21/);
            assert.match(note, /tem=4,0/);
            assert.deepEqual(await lightState(page), {
                ray: false, height: 20, heightDisabled: true, tem: '0,0', chart: false, spots: false, noMode: 'keine stabile Mode',
            });
        } finally {
            await page.close();
        }
    });

    it('puts the words for no mode in place of the spots and never draws into their canvases', async () => {
        const page = await openPage(browser, '#left=50&right=80&tem=1,1');
        try {
            const state = await lightState(page);
            assert.equal(state.spots, false);
            assert.equal(state.noMode, 'keine stabile Mode');
            for (const id of ['spot-left', 'spot-right']) {
                const { colours } = await shownPixels(page, id);
                assert.ok(colours.every((c) => c === 0xff000000), `${id} untouched`);
            }
            // Back to a mode: the spots again, the words gone.
            await page.focus('#TrackBar1');
            await page.keyboard.press('End');
            await waitReady(page);
            assert.equal((await lightState(page)).noMode, '');
            assert.equal(await spotsAgainst(page, { left: 100, right: 80 }, [1, 1]), '');
        } finally {
            await page.close();
        }
    });

    it('gives the picture, the spots, the chart and the spectrum their words from the core', async () => {
        const page = await openPage(browser, '#left=50&right=80&ray=20');
        try {
            const label = (id) => page.$eval(`#${id}`, (e) => e.getAttribute('aria-label'));
            assert.match(await label('Image1'), /Orange: ein Strahl, der 20 Pixel über der Achse startet; er verlässt den Resonator nach 6 Reflexionen\.$/);
            assert.match(await label('ray-chart'), /verlässt den Resonator nach 6 Reflexionen/);
            assert.equal(await label('spectrum'), 'Frequenzen der Moden: keine stabile Mode, also keine Resonanzlinien.');
            await page.evaluate(() => {
                location.hash = '#left=75&right=75&ray=20&tem=1,0';
            });
            await page.waitForFunction(() => document.getElementById('spot-right').getAttribute('aria-label')?.includes('TEM1,0'));
            assert.match(await label('Image1'), /er bleibt alle 40 Reflexionen lang zwischen den Spiegeln\.$/);
            assert.match(await label('spot-right'), /^Fleck der Mode TEM1,0 auf dem rechten Spiegel, von vorn gesehen: Strahlradius 41,1 Pixel/);
            assert.match(await label('spectrum'), /Modenabstand θ\/π = 0,411080;/);
        } finally {
            await page.close();
        }
    });

    it('works by keyboard: the ray\'s box and height, the mode\'s choosers', async () => {
        const page = await openPage(browser, '#left=75&right=75');
        try {
            await page.focus('#ray');
            await page.keyboard.press('Space');
            await page.keyboard.press('Tab');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'ray-height');
            await page.keyboard.press('End');
            assert.equal(await page.$eval('#ray-height', (e) => e.getAttribute('aria-valuetext')), '74 Pixel über der Achse');
            assert.equal(await pictureAgainst(page, { left: 75, right: 75 }, ['--ray', '74']), '');
            await page.focus('#tem-n');
            await page.keyboard.press('ArrowDown');
            await page.keyboard.press('ArrowDown');
            await waitReady(page);
            assert.equal((await lightState(page)).tem, '0,2');
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&ray=74&tem=0,2');
            assert.equal(await spotsAgainst(page, { left: 75, right: 75 }, [0, 2]), '');
        } finally {
            await page.close();
        }
    });

    it('resets the ray and the mode to the start', async () => {
        const page = await openPage(browser, '#left=75&right=75&field&ray=50&tem=3,2');
        try {
            await page.click('#reset');
            await waitReady(page);
            // The start setting has no stable mode.
            assert.deepEqual(await lightState(page), {
                ray: false, height: 20, heightDisabled: true, tem: '0,0', chart: false, spots: false, noMode: 'keine stabile Mode',
            });
            assert.equal(await hashOf(page), '#left=30&right=30&shift=0');
            assert.equal(await pictureAgainst(page, {}, []), '');
        } finally {
            await page.close();
        }
    });

    it('takes a tap on a phone, with touch targets of 24 pixels', async () => {
        const page = await browser.newPage();
        try {
            await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
            await page.goto(`${PageUrl}#left=75&right=75`);
            await waitReady(page);
            const sizes = await page.evaluate(() => ['ray', 'ray-height', 'tem-m', 'tem-n'].map((id) => {
                const target = document.getElementById(id);
                const box = (target.closest('label') ?? target).getBoundingClientRect();
                return [id, box.width >= 24 && box.height >= 24];
            }));
            assert.deepEqual(sizes.filter(([, big]) => !big), []);
            await page.$eval('#ray', (e) => e.scrollIntoView({ block: 'center' }));
            const box = await (await page.$('#ray')).boundingBox();
            await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 75, right: 75 }, ['--ray', '20']), '');
            // Nothing wider than the phone's screen.
            assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
        } finally {
            await page.close();
        }
    });

    it('joins the right column from 1200 pixels, and keeps its controls at hand in the enlarged view', async () => {
        const page = await openPage(browser, '#left=75&right=75&field&ray=20&tem=1,0');
        try {
            await page.setViewport({ width: 1366, height: 768 });
            const boxes = await page.evaluate(() => Object.fromEntries(['Form1', 'Readouts', 'spot-left', 'ray-chart', 'spectrum']
                .map((id) => [id, document.getElementById(id).getBoundingClientRect().toJSON()])));
            for (const id of ['spot-left', 'ray-chart', 'spectrum'])
                assert.ok(boxes[id].left >= boxes.Form1.right && boxes[id].right <= boxes.Readouts.right + 1, `${id}: ${JSON.stringify(boxes)}`);
            await page.keyboard.press('f');
            await page.waitForFunction(() => document.documentElement.classList.contains('enlarged'));
            // Tab from the view's "Zeichne Feld" reaches every control of the
            // light, and nothing covered.
            const reached = new Set();
            for (let n = 0; n < 40; ++n) {
                await page.keyboard.press('Tab');
                const { id, covered } = await page.evaluate(() => ({
                    id: document.activeElement.id,
                    covered: document.activeElement.closest('[data-covered]') !== null,
                }));
                assert.equal(covered, false, id);
                reached.add(id);
            }
            for (const id of ['ray', 'ray-height', 'tem-m', 'tem-n'])
                assert.ok(reached.has(id), `${id} in ${[...reached].join(' ')}`);
            await page.focus('#tem-m');
            await page.keyboard.press('ArrowDown');
            await waitReady(page);
            assert.equal(await spotsAgainst(page, { left: 75, right: 75 }, [2, 0]), '');
        } finally {
            await page.close();
        }
    });

    it('prints the spots, the chart and the spectrum below the diagram, on the worksheet\'s second page', async () => {
        const page = await openPage(browser, '#left=60&field&beam&more&ray=20&tem=1,0');
        try {
            await page.emulateMediaType('print');
            const shown = await page.evaluate(() => ['diagram', 'spot-left', 'spot-right', 'ray-chart', 'spectrum']
                .map((id) => [id, document.getElementById(id).getBoundingClientRect()])
                .map(([id, box]) => [id, box.width > 0 && box.height > 0, box.top]));
            assert.ok(shown.every(([, seen]) => seen), JSON.stringify(shown));
            // Below the diagram.
            assert.ok(shown.slice(1).every(([, , top]) => top > shown[0][2]), JSON.stringify(shown));
            const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true }));
            assert.equal(pdf.toString('latin1').match(/\/Type\s*\/Page\b/g).length, 2, 'two pages');
        } finally {
            await page.close();
        }
    });

    // The language switch and lang=en come with the page's words in German
    // and English; until the page has them this is skipped.
    it('speaks English where the page does, with the same pixels', async (t) => {
        const page = await openPage(browser, '#left=75&right=75&field&ray=20&tem=1,0&lang=en');
        try {
            if (await page.$('#language') === null) {
                t.skip('no language switch on this page');
                return;
            }
            const label = (id) => page.$eval(`#${id}`, (e) => e.getAttribute('aria-label'));
            const text = (selector) => page.$eval(selector, (e) => e.textContent.trim());
            assert.equal(await text('label:has(#ray)'), 'Trace a ray');
            assert.equal(await text('.spots-box figcaption'), 'The mirrors seen face-on');
            assert.match(await label('Image1'), /it stays between the mirrors for all 40 reflections\.$/);
            assert.match(await label('spot-right'), /^Spot of the mode TEM1,0 on the right mirror, seen face-on: beam radius 41\.1 pixels/);
            assert.match(await label('spectrum'), /mode spacing θ\/π = 0\.411080;/);
            assert.equal(await text('#ray-chart svg text'), 'Ray height on the left mirror after each round trip');
            assert.equal(await page.$eval('#ray-height', (e) => e.getAttribute('aria-valuetext')), '20 pixels above the axis');
            const setup = { left: 75, right: 75, field: true };
            assert.equal(await pictureAgainst(page, setup, ['--ray', '20']), '');
            assert.equal(await spotsAgainst(page, { left: 75, right: 75 }, [1, 0]), '');
            await choose(page, 'language', 'de');
            assert.match(await label('spot-right'), /^Fleck der Mode TEM1,0 auf dem rechten Spiegel/);
            assert.equal(await text('#ray-chart svg text'), 'Strahlhöhe am linken Spiegel nach jedem Umlauf');
            assert.equal(await pictureAgainst(page, setup, ['--ray', '20']), '');
            assert.equal(await spotsAgainst(page, { left: 75, right: 75 }, [1, 0]), '');
            await page.evaluate(() => {
                location.hash = '#left=50&right=80&lang=en';
            });
            await page.waitForFunction(() => !document.getElementById('SpotsNoMode').hidden);
            await waitReady(page);
            assert.equal((await lightState(page)).noMode, 'No stable mode');
        } finally {
            await page.close();
        }
    });

    for (const [name, hash] of [
        ['with a ray, the spots of TEM 1,0 and the chart', '#left=75&right=75&field&beam&ray=20&tem=1,0'],
        ['without a mode', '#left=50&right=80&ray=30'],
    ]) {
        it(`breaks no WCAG 2.1 A or AA rule nor best practice ${name}`, async () => {
            const page = await openPage(browser, hash);
            try {
                assert.deepEqual(await accessViolations(page), []);
            } finally {
                await page.close();
            }
        });
    }
});
