// The light the mirrors hold in the page's picture: the mode's and the
// flash's pictures equal to feldvista-render's --light byte for byte, the
// beam over them, a slider's change showing the new mirrors' light, the
// round trips and Play, the link keys light and trips, the core's words in
// both languages, the picture and the charts in words and the
// accessibility rules with the light shown.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, openPage, waitReady, shownPixels, bmpPixels, pictureDifference, accessViolations, PageUrl, hashWhenReady,
} from './support.mjs';
import { renderedWith } from './teaching_support.mjs';

async function pictureAgainst(page, setup, options) {
    return pictureDifference(await shownPixels(page), bmpPixels(renderedWith(setup, options)));
}

const hashOf = hashWhenReady;
const textOf = (page, id) => page.evaluate((id) => document.getElementById(id).textContent, id);
const tripsOf = (page) => page.evaluate(() => ({
    value: Number(document.getElementById('trips').value),
    text: document.getElementById('TripsValue').textContent,
}));

describe('the light in the resonator', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('shows the mode as the renderer draws it, the new mirrors at once, and the flash after some round trips', async () => {
        const page = await openPage(browser, '#left=75&right=75');
        try {
            await page.click('#light');
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 75, right: 75 }, ['--light']), '');
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&light');
            assert.deepEqual(await tripsOf(page), { value: 41, text: 'Grundmode' });
            await page.click('#beam');
            assert.equal(await pictureAgainst(page, { left: 75, right: 75 }, ['--light', '--beam']), '');
            await page.click('#beam');
            await page.focus('#TrackBar1');
            await page.keyboard.press('ArrowRight');
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 76, right: 75 }, ['--light']), '');
            // From the mode down to round trip 40, then to the fifth.
            await page.focus('#trips');
            await page.keyboard.press('ArrowLeft');
            await waitReady(page);
            assert.deepEqual(await tripsOf(page), { value: 40, text: '40' });
            assert.equal(await pictureAgainst(page, { left: 76, right: 75 }, ['--light', '--trips', '40']), '');
            await page.$eval('#trips', (slider) => {
                slider.value = '5';
                slider.dispatchEvent(new Event('input'));
            });
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 76, right: 75 }, ['--light', '--trips', '5']), '');
            assert.equal(await hashOf(page), '#left=76&right=75&shift=0&light&trips=5');
            // Off: the scene alone, the slider and Play out of use.
            await page.click('#light');
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 76, right: 75 }, []), '');
            assert.equal(await hashOf(page), '#left=76&right=75&shift=0');
            assert.equal(await page.$eval('#light-play', (button) => button.disabled), true);
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    it('takes light and trips from the link and writes them back', async () => {
        const cases = [
            { hash: '#left=0&right=0&shift=0&left-flat&right-flat&light&trips=5', setup: { leftFlat: true, rightFlat: true, left: 0, right: 0 }, options: ['--light', '--trips', '5'] },
            { hash: '#left=30&right=30&shift=0&light&trips=0', setup: { left: 30, right: 30 }, options: ['--light', '--trips', '0'] },
            { hash: '#left=60&right=64&shift=-9&light', setup: { left: 60, right: 64, shift: -9 }, options: ['--light'] },
        ];
        for (const { hash, setup, options } of cases) {
            const page = await openPage(browser, hash);
            try {
                assert.equal(await pictureAgainst(page, setup, options), '', hash);
                assert.equal(await hashOf(page), hash);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        }
    });

    // The check values: loss per round trip, P20 and the mode's width,
    // beside the Gaussian beam radius w1 = sqrt(lambda L / pi) (g2 / (g1 (1 -
    // g1 g2)))^(1/4) with lambda = 4 pi (41.05 at 75/75, 72.79 at 46/46).
    const sentences = [
        {
            hash: '#left=75&right=75&light',
            de: 'Je Umlauf gehen 0,14 % des Lichts über die Spiegelränder verloren. '
                + 'Nach 20 Umläufen ist von einem Lichtblitz noch 68 % im Resonator. '
                + 'Die Grundmode ist auf dem linken Spiegel 41,0 Pixel breit und auf dem rechten 41,0 Pixel; '
                + 'der Strahlradius der Gaußschen Grundmode ist dort 41,1 Pixel und 41,1 Pixel.',
            en: "Each round trip 0.14% of the light is lost over the mirrors' edges. "
                + 'After 20 round trips 68% of a flash of light is still in the resonator. '
                + 'The lowest-loss mode is 41.0 pixels wide on the left mirror and 41.0 pixels on the right; '
                + "the Gaussian mode's beam radius there is 41.1 pixels and 41.1 pixels.",
        },
        {
            hash: '#left=46&right=46&light&lang=en',
            en: "Each round trip 8.8% of the light is lost over the mirrors' edges. "
                + 'After 20 round trips 14% of a flash of light is still in the resonator. '
                + 'The lowest-loss mode is 60.1 pixels wide on the left mirror and 60.1 pixels on the right; '
                + "the Gaussian mode's beam radius there is 72.8 pixels and 72.8 pixels.",
        },
        {
            hash: '#left=30&right=30&light',
            de: 'Je Umlauf gehen 96 % des Lichts über die Spiegelränder verloren. '
                + 'Nach 20 Umläufen ist von einem Lichtblitz noch unter 0,01 % im Resonator. '
                + 'Die Grundmode ist auf dem linken Spiegel 91,7 Pixel breit und auf dem rechten 91,7 Pixel; '
                + 'eine stabile Gaußsche Grundmode haben diese Spiegel nicht.',
        },
    ];

    it('says what is lost and how wide the mode is, in either language, through the one number format', async () => {
        for (const { hash, de, en } of sentences) {
            const page = await openPage(browser, hash);
            try {
                for (const [language, sentence] of [['de', de], ['en', en]]) {
                    if (sentence === undefined)
                        continue;
                    if ((await page.$eval('#language', (select) => select.value)) !== language) {
                        await page.select('#language', language);
                        await waitReady(page);
                    }
                    assert.equal(await textOf(page, 'LightSentence'), sentence, `${hash} ${language}`);
                    // The picture's text alternative says what it shows, then the same words.
                    const label = await page.$eval('#Image1', (picture) => picture.getAttribute('aria-label'));
                    assert.ok(label.includes(sentence), label);
                    assert.match(label, language === 'de' ? /zeigt das Bild das Licht der Grundmode/ : /shows the light of the lowest-loss mode/);
                }
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        }
    });

    it('names the round trips shown in the picture and both charts in words, and passes the accessibility rules', async () => {
        const page = await openPage(browser, '#left=75&right=75&light&trips=5');
        try {
            assert.deepEqual(await tripsOf(page), { value: 5, text: '5' });
            assert.match(await page.$eval('#Image1', (picture) => picture.getAttribute('aria-label')),
                /einen Lichtblitz nach 5 Umläufen, von dem noch 82 % zwischen den Spiegeln ist/);
            await page.select('#language', 'en');
            await waitReady(page);
            assert.match(await page.$eval('#Image1', (picture) => picture.getAttribute('aria-label')),
                /a flash of light after 5 round trips, 82% of it still between the mirrors/);
            // The charts beside the spots, each with its words.
            const charts = await page.evaluate(() => ['light-chart', 'light-profile'].map((id) => ({
                svg: document.querySelector(`#${id} svg`) !== null,
                role: document.getElementById(id).getAttribute('role'),
                label: document.getElementById(id).getAttribute('aria-label'),
            })));
            assert.deepEqual(charts.map(({ svg, role }) => [svg, role]), [[true, 'img'], [true, 'img']]);
            assert.match(charts[0].label, /^Share of a flash of light still in the resonator after each of 40 round trips: 92% after one, 68% after 20, 64% after 40/);
            assert.match(charts[1].label, /after 5 round trips, with 82% of its light/);
            assert.deepEqual(await accessViolations(page), []);
            await page.select('#language', 'de');
            await waitReady(page);
            assert.deepEqual(await accessViolations(page), []);
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    it('plays the flash round trip by round trip and ends on the mode; under reduced motion a press moves five on', async () => {
        const page = await openPage(browser, '#left=0&right=0&left-flat&right-flat&light');
        try {
            await page.click('#light-play');
            await page.waitForFunction(() => document.getElementById('TripsValue').textContent === '20', { timeout: 20000 });
            await page.waitForFunction(() => Number(document.getElementById('trips').value) === 41, { timeout: 20000 });
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { leftFlat: true, rightFlat: true, left: 0, right: 0 }, ['--light']), '');
            await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
            for (const expected of [0, 5, 10]) {
                await page.click('#light-play');
                await waitReady(page);
                assert.equal((await tripsOf(page)).value, expected);
            }
            assert.equal(await pictureAgainst(page, { leftFlat: true, rightFlat: true, left: 0, right: 0 }, ['--light', '--trips', '10']), '');
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    it('works by keyboard alone and under a finger on a phone, its controls touch targets of 24 pixels', async () => {
        const page = await browser.newPage();
        try {
            await page.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
            await page.goto(`${PageUrl}#left=75&right=75`);
            await waitReady(page);
            // Space ticks the box; Tab leads on to the round trips, then Play.
            await page.focus('#light');
            await page.keyboard.press('Space');
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 75, right: 75 }, ['--light']), '');
            await page.keyboard.press('Tab');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'trips');
            await page.keyboard.press('Home');
            await waitReady(page);
            assert.deepEqual(await tripsOf(page), { value: 0, text: '0' });
            await page.keyboard.press('ArrowRight');
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 75, right: 75 }, ['--light', '--trips', '1']), '');
            await page.keyboard.press('Tab');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'light-play');
            // Each of the light's controls a target a finger finds, its words no smaller than 11 pixels.
            const sizes = await page.evaluate(() => ['light', 'trips', 'light-play'].map((id) => {
                const element = document.getElementById(id);
                element.scrollIntoView({ block: 'center' });
                const box = (element.closest('label') ?? element).getBoundingClientRect();
                return { id, width: box.width, height: box.height, right: box.right };
            }).concat(['LightSentence', 'TripsValue'].map((id) => ({
                id, font: parseFloat(getComputedStyle(document.getElementById(id)).fontSize),
                right: document.getElementById(id).getBoundingClientRect().right,
            }))));
            for (const { id, width, height, font, right } of sizes) {
                if (font === undefined)
                    assert.ok(width >= 24 && height >= 24, `${id}: ${width} x ${height}`);
                else
                    assert.ok(font >= 11, `${id}: ${font}px`);
                assert.ok(right <= 390, `${id} within the phone's width: ${right}`);
            }
            // A tap clears the box again: the scene alone.
            await page.tap('#light');
            await waitReady(page);
            assert.equal(await pictureAgainst(page, { left: 75, right: 75 }, []), '');
            assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390);
        } finally {
            await page.close();
        }
    });

    it('keeps the round trips shown while a modal box holds the page', async () => {
        const page = await openPage(browser, '#left=75&right=75&light&trips=5');
        try {
            await page.click('#Info1');
            await page.waitForFunction(() => !document.getElementById('AboutBoxLayer').hidden);
            // A step of the slider underneath, as a stray key or pointer would make it.
            await page.$eval('#trips', (trips) => {
                trips.value = '20';
                trips.dispatchEvent(new Event('input', { bubbles: true }));
            });
            assert.deepEqual(await tripsOf(page), { value: 5, text: '5' });
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&light&trips=5');
            assert.equal(await pictureAgainst(page, { left: 75, right: 75 }, ['--light', '--trips', '5']), '');
        } finally {
            await page.close();
        }
    });

    // The power after n round trips from the table of check values (75/75:
    // P1 0.9210770, P5 0.8154081; 30/30: P5 2·10⁻⁷), the mode's (1 − loss)ⁿ
    // (75/75 loses 0.138 % a round trip, 30/30 96 %); the flash starts with
    // the same amplitude 1 all across the mirror, and the mirrors' light is
    // the same on either side of the axis.
    const readingCases = [
        { name: 'the power chart under a mouse', hash: '#left=75&right=75&light&trips=5', chart: 'light-chart', point: 5,
            by: 'mouse', words: /^Nach 5 Umläufen: Lichtblitz 82 %, Grundmode 99 %$/ },
        { name: 'the power chart by keys', hash: '#left=75&right=75&light&lang=en', chart: 'light-chart',
            by: ['Home', 'ArrowRight'], words: /^After 1 round trip: flash of light 92%, lowest-loss mode 100%$/ },
        { name: 'the power chart by a tap, below its floor', hash: '#left=30&right=30&light', chart: 'light-chart', point: 5,
            by: 'tap', words: /^Nach 5 Umläufen: Lichtblitz unter 0,01 %, Grundmode unter 0,01 %$/ },
        { name: 'the profile by keys, at both edges', hash: '#left=75&right=75&light&trips=0&lang=en', chart: 'light-profile',
            by: ['Home'], words: /^Height −75 pixels: flash of light 1\.000, lowest-loss mode \d\.\d{3}, Gaussian mode \d\.\d{3}$/,
            then: { keys: ['End'], same: (first) => first.replace('−75', '75') } },
        { name: 'the profile by a tap, without a Gaussian mode', hash: '#left=50&right=50&left-flat&right-flat&light&trips=20',
            chart: 'light-profile', point: 16, by: 'tap', words: /^Höhe 5 Pixel: Lichtblitz \d,\d{3}, Grundmode \d,\d{3}$/,
            then: { keys: ['ArrowLeft', 'ArrowLeft'], same: (first) => first.replace('Höhe 5 Pixel', 'Höhe −5 Pixel') } },
    ];
    for (const c of readingCases) {
        it(`shows and says a reading on ${c.name}`, async () => {
            const touch = c.by === 'tap';
            const page = await openPage(browser, c.hash, touch
                ? { beforeLoad: (p) => p.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true }) }
                : {});
            try {
                const readingId = c.chart === 'light-chart' ? 'LightChartReading' : 'LightProfileReading';
                const reading = () => page.$eval(`#${readingId}`, (e) => ({ hidden: e.hidden, text: e.textContent, box: e.getBoundingClientRect().toJSON() }));
                const said = (text) => page.waitForFunction((text) => document.getElementById('Announcer').textContent === text, {}, text);
                await page.$eval(`#${c.chart}`, (e) => e.scrollIntoView({ block: 'center' }));
                const target = await page.evaluate((id, n) => {
                    const item = document.querySelectorAll(`#${id} svg g[id$="-readings"] circle`)[n];
                    const p = new DOMPoint(item.cx.baseVal.value, item.cy.baseVal.value).matrixTransform(item.ownerSVGElement.getScreenCTM());
                    return { x: p.x, y: p.y };
                }, c.chart, c.point ?? 0);
                if (c.by === 'mouse')
                    await page.mouse.move(target.x + 3, target.y + 30);
                else if (touch)
                    await page.touchscreen.tap(target.x + 2, target.y);
                else {
                    await page.focus(`#${c.chart}`);
                    for (const key of c.by)
                        await page.keyboard.press(key);
                }
                const shown = await reading();
                assert.equal(shown.hidden, false);
                assert.match(shown.text, c.words);
                if (!Array.isArray(c.by))
                    assert.ok(Math.abs(shown.box.left - target.x) < 300 && Math.abs(shown.box.bottom - target.y) < 40, JSON.stringify(shown.box));
                // A pointer passing by says nothing; a tap or a key does.
                if (c.by !== 'mouse')
                    await said(shown.text);
                if (c.then) {
                    await page.focus(`#${c.chart}`);
                    for (const key of c.then.keys)
                        await page.keyboard.press(key);
                    const next = (await reading()).text;
                    assert.equal(next, c.then.same(shown.text));
                    await said(next);
                }
                assert.deepEqual(await accessViolations(page), []);
                // Leaving the chart takes the reading away.
                if (c.by === 'mouse')
                    await page.mouse.move(1, 1);
                else
                    await page.focus('#light');
                assert.equal((await reading()).hidden, true);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    it('gives the light up for a field run', async () => {
        const page = await openPage(browser, '#left=75&right=75&light');
        try {
            await page.click('#Button1');
            await waitReady(page, 120000);
            assert.equal(await pictureAgainst(page, { left: 75, right: 75, field: true }, []), '');
            assert.equal(await hashOf(page), '#left=75&right=75&shift=0&field');
            assert.equal(await page.$eval('#light', (box) => box.checked), false);
        } finally {
            await page.close();
        }
    });
});
