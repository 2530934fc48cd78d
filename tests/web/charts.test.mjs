// The page's SVGs as a class reads them: every text at least 11 pixels on a
// phone, a tablet's enlarged view and a desktop; every text's colour at
// least 4.5 : 1 against the white; the spectrum's labels crossed by no other
// line; the diagram's names clear of the g2 axis; a point's or a line's
// value shown beside it on pointing, tapping and keys, and said; the ray's
// reflections as a control of their own, in the link and in the renderer's
// picture.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { launch, openPage, waitReady, accessViolations, shownPixels, bmpPixels, pictureDifference, CatalogueCodes, PageUrl } from './support.mjs';
import { renderedWith } from './teaching_support.mjs';

async function openAt(browser, hash, viewport) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    await page.goto(PageUrl + hash);
    await waitReady(page);
    return page;
}

const Phone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };
const Tablet = { width: 1024, height: 768, hasTouch: true, isMobile: true };
const Desktop = { width: 1366, height: 900 };

// Every text of every SVG shown, its font size as drawn: its size in the
// SVG's units times the scale from them to CSS pixels.
const svgTextSizes = (page) => page.evaluate(() => [...document.querySelectorAll('svg')]
    .filter((svg) => svg.getClientRects().length > 0)
    .flatMap((svg) => [...svg.querySelectorAll('text, tspan')]
        .filter((text) => text.textContent.trim() !== '' && getComputedStyle(text).visibility !== 'hidden')
        .map((text) => {
            const m = text.getScreenCTM();
            const size = parseFloat(getComputedStyle(text).fontSize) * Math.sqrt(Math.abs(m.a * m.d - m.b * m.c));
            return { where: svg.parentElement.id, text: text.textContent, size };
        })));

// WCAG's contrast of a computed colour "rgb(r, g, b)" against white.
function contrast(colour) {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
        const v = Number(c) / 255;
        return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 1.05 / (0.2126 * r + 0.7152 * g + 0.0722 * b + 0.05);
}

const Everything = '#left=75&right=75&ray=20&more&light&trips=5';

describe('the page\'s charts and diagram', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    const views = [
        { name: 'a phone 390 pixels wide', viewport: Phone },
        { name: 'a tablet\'s enlarged view', viewport: Tablet, enlarge: true },
        { name: 'a desktop', viewport: Desktop },
        { name: 'a projector\'s presentation view', viewport: { width: 1920, height: 1080 }, enlarge: true },
    ];
    for (const view of views) {
        for (const lang of CatalogueCodes) {
            it(`draws every SVG's text 11 pixels or larger on ${view.name} (${lang})`, async () => {
                const page = await openAt(browser, `${Everything}&lang=${lang}`, view.viewport);
                try {
                    if (view.enlarge) {
                        await page.click('#enlarge');
                        await page.waitForFunction(() => document.documentElement.classList.contains('enlarged'));
                    }
                    const sizes = await svgTextSizes(page);
                    const where = new Set(sizes.map((s) => s.where));
                    assert.deepEqual([...where].sort(), ['diagram', 'light-chart', 'light-profile', 'ray-chart', 'spectrum']);
                    const small = sizes.filter((s) => s.size < 10.95).map((s) => `${s.where} "${s.text}": ${s.size.toFixed(1)}px`);
                    assert.deepEqual(small, []);
                    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), view.viewport.width);
                } finally {
                    await page.close();
                }
            });
        }
    }

    // A chart that scrolls sideways in its box fades out at the edges with
    // more beyond, so that its title reads as going on; one seen whole does not.
    const hints = (page) => page.evaluate(() => ['RayChartBox', 'SpectrumBox'].map((id) => {
        const box = id === 'SpectrumBox' ? document.querySelector('.spectrum-box') : document.getElementById(id);
        return [box.dataset.more ?? '', getComputedStyle(box).maskImage !== 'none', box.scrollWidth > box.clientWidth + 1];
    }));
    // The boxes' scroll events come after the scrolling: the hints once they
    // are as expected, or as they are after a while.
    const hintsOnceShown = async (page, expected) => {
        const deadline = Date.now() + 5000;
        let shown = await hints(page);
        while (!isDeepStrictEqual(shown, expected) && Date.now() < deadline) {
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
            shown = await hints(page);
        }
        return shown;
    };
    const sideways = [
        { name: 'a phone 390 pixels wide', viewport: Phone, at: 'start', shown: [['end', true, true], ['end', true, true]] },
        { name: 'a phone 390 pixels wide', viewport: Phone, at: 'middle', shown: [['start end', true, true], ['start end', true, true]] },
        { name: 'a phone 390 pixels wide', viewport: Phone, at: 'end', shown: [['start', true, true], ['start', true, true]] },
        { name: 'a desktop', viewport: Desktop, at: 'start', shown: [['', false, false], ['', false, false]] },
    ];
    for (const s of sideways) {
        it(`shows where a chart goes on beyond its box on ${s.name}, scrolled to the ${s.at}`, async () => {
            const page = await openAt(browser, Everything, s.viewport);
            try {
                await page.evaluate((at) => {
                    for (const box of [document.getElementById('RayChartBox'), document.querySelector('.spectrum-box')])
                        box.scrollLeft = { start: 0, middle: (box.scrollWidth - box.clientWidth) / 2, end: box.scrollWidth }[at];
                }, s.at);
                assert.deepEqual(await hintsOnceShown(page, s.shown), s.shown);
                assert.deepEqual(await accessViolations(page), []);
            } finally {
                await page.close();
            }
        });
    }

    it('writes every SVG text in a colour of 4.5 : 1 or more against the white', async () => {
        for (const hash of [Everything, '#left=67&right=67&shift=4&ray=30', '#left=0&right=63&shift=-9']) {
            const page = await openPage(browser, hash);
            try {
                const colours = await page.evaluate(() => [...document.querySelectorAll('svg text, svg tspan')]
                    .filter((text) => text.textContent.trim() !== '')
                    .map((text) => ({ text: text.textContent, fill: getComputedStyle(text).fill })));
                const faint = colours.filter((c) => contrast(c.fill) < 4.5).map((c) => `"${c.text}" ${c.fill}`);
                assert.deepEqual(faint, [], hash);
            } finally {
                await page.close();
            }
        }
    });

    it('crosses no spectrum label with another line, and writes the position where there is room', async () => {
        for (const hash of ['#left=75&right=75', '#left=67&right=67&shift=4', '#left=0&right=63&shift=-9', '#left=60&right=64&shift=-9']) {
            const page = await openPage(browser, hash);
            try {
                const found = await page.evaluate(() => {
                    const crossings = [];
                    const lines = [...document.querySelectorAll('#fv-spectrum-lines line')].map((line) => line.getBoundingClientRect());
                    const labels = [...document.querySelectorAll('#fv-spectrum-labels text')];
                    for (const label of labels) {
                        const box = label.getBoundingClientRect();
                        for (const line of lines) {
                            const x = (line.left + line.right) / 2;
                            // Its own line stands beside it.
                            if (x > box.left && x < box.right && line.top < box.bottom && line.bottom > box.top)
                                crossings.push(`"${label.textContent}" at ${box.left.toFixed(0)}..${box.right.toFixed(0)} crossed at ${x.toFixed(1)}`);
                        }
                    }
                    return { crossings, positions: labels.filter((l) => l.hasAttribute('data-position-text')).length };
                });
                assert.deepEqual(found.crossings, [], hash);
                assert.ok(found.positions >= 2, `${hash}: ${found.positions} positions written`);
            } finally {
                await page.close();
            }
        }
    });

    it('keeps the diagram\'s names and region words off the g2 axis', async () => {
        for (const lang of CatalogueCodes) {
            const page = await openPage(browser, `#lang=${lang}`);
            try {
                const across = await page.evaluate(() => {
                    const svg = document.querySelector('#diagram svg');
                    // The confocal dot is on the g2 axis; the axis runs from the plot's bottom to above its top.
                    const axis = svg.querySelectorAll('#fv-diagram-landmarks circle')[1].getBoundingClientRect();
                    const x = (axis.left + axis.right) / 2;
                    const frame = svg.querySelector('rect[stroke="#808080"]').getBoundingClientRect();
                    return [...svg.querySelectorAll('#fv-diagram-landmarks text, .fv-diagram-halo text, text.fv-diagram-halo')]
                        .filter((text) => {
                            const box = text.getBoundingClientRect();
                            return box.left < x && box.right > x && box.bottom > frame.top - 20 && box.top < frame.bottom;
                        })
                        .map((text) => text.textContent);
                });
                assert.deepEqual(across, [], lang);
            } finally {
                await page.close();
            }
        }
    });

    it('shows a round trip\'s heights beside it on pointing and with the keys, and says them', async () => {
        const page = await openPage(browser, '#left=75&right=75&ray=20');
        try {
            await page.$eval('#ray-chart', (e) => e.scrollIntoView({ block: 'center' }));
            const target = await page.evaluate(() => {
                const item = document.querySelectorAll('#fv-chart-readings circle')[5];
                const p = new DOMPoint(item.cx.baseVal.value, item.cy.baseVal.value).matrixTransform(item.ownerSVGElement.getScreenCTM());
                return { x: p.x, y: p.y, words: item.dataset.words };
            });
            // Round trip 5 of 75/75: traced 23.78, paraxial 23.94 (python3 from the round-trip matrix).
            assert.match(target.words, /^Umlauf 5: verfolgt 2\d,\d\d Pixel, paraxial 23,94 Pixel$/);
            await page.mouse.move(target.x + 3, target.y + 40);
            const reading = () => page.$eval('#RayChartReading', (e) => ({ hidden: e.hidden, text: e.textContent, box: e.getBoundingClientRect().toJSON() }));
            let shown = await reading();
            assert.equal(shown.hidden, false);
            assert.equal(shown.text, target.words);
            assert.ok(Math.abs(shown.box.left - target.x) < 300 && Math.abs(shown.box.bottom - target.y) < 40, JSON.stringify(shown.box));

            await page.focus('#ray-chart');
            await page.keyboard.press('Home');
            await page.keyboard.press('ArrowRight');
            shown = await reading();
            assert.match(shown.text, /^Umlauf 1: verfolgt −9,00 Pixel, paraxial −8,97 Pixel$/);
            await page.waitForFunction((text) => document.getElementById('Announcer').textContent === text, {}, shown.text);
            await page.keyboard.press('End');
            assert.match((await reading()).text, /^Umlauf 20: /);
        } finally {
            await page.close();
        }
    });

    it('shows a spectrum line\'s family and position beside it on a tap and with the keys', async () => {
        const page = await openAt(browser, '#left=75&right=75', Phone);
        try {
            await page.$eval('#spectrum', (e) => e.scrollIntoView({ block: 'center' }));
            const line = await page.evaluate(() => {
                const item = [...document.querySelectorAll('#fv-spectrum-lines line')].find((l) => l.dataset.position === '0.411080');
                const box = item.getBoundingClientRect();
                return { x: (box.left + box.right) / 2, y: box.bottom - 10 };
            });
            await page.touchscreen.tap(line.x, line.y);
            const reading = () => page.$eval('#SpectrumReading', (e) => (e.hidden ? null : e.textContent));
            assert.equal(await reading(), 'TEM00 bei 0,411080');
            await page.waitForFunction(() => document.getElementById('Announcer').textContent === 'TEM00 bei 0,411080');
            await page.focus('#spectrum');
            await page.keyboard.press('ArrowLeft');
            // The next line to the left: family 2 at 0.233241.
            assert.equal(await reading(), 'm + n = 2 bei 0,233241');
        } finally {
            await page.close();
        }
    });

    it('takes the reflections from their control and the link, draws and tells them as the renderer does', async () => {
        const page = await openPage(browser, '#left=0&right=0&ray=20&bounces=1000');
        try {
            const state = () => page.evaluate(() => ({
                value: document.getElementById('ray-bounces').value,
                min: document.getElementById('ray-bounces').min,
                max: document.getElementById('ray-bounces').max,
                disabled: document.getElementById('ray-bounces').disabled,
                hash: location.hash,
            }));
            assert.deepEqual(await state(), { value: '1000', min: '1', max: '1000', disabled: false, hash: '#left=0&right=0&shift=0&ray=20&bounces=1000' });
            assert.match(await page.$eval('#ray-chart', (e) => e.getAttribute('aria-label')), /Spiegelrand hinaus/);
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedWith({ left: 0, right: 0 }, ['--ray', '20', '--bounces', '1000']))), '');

            // 75/75 keeps a ray 20 pixels up for any number of reflections: three of them.
            await page.goto(`${PageUrl}#left=75&right=75&ray=20`);
            await waitReady(page);
            assert.equal((await state()).value, '40');
            await page.focus('#ray-bounces');
            await page.keyboard.press('Home');
            // One reflection, in the singular as the catalogue's plural forms give it.
            assert.equal(await page.$eval('#ray-bounces', (e) => e.getAttribute('aria-valuetext')), '1 Reflexion');
            await page.waitForFunction(() => /bleibt 1 Reflexion lang/.test(document.getElementById('ray-chart').getAttribute('aria-label')));
            for (let n = 0; n < 2; ++n)
                await page.keyboard.press('ArrowRight');
            assert.equal((await state()).hash, '#left=75&right=75&shift=0&ray=20&bounces=3');
            assert.match(await page.$eval('#ray-chart', (e) => e.getAttribute('aria-label')), /bleibt alle 3 Reflexionen/);
            assert.equal(await page.$eval('#ray-bounces', (e) => e.getAttribute('aria-valuetext')), '3 Reflexionen');
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedWith({ left: 75, right: 75 }, ['--ray', '20', '--bounces', '3']))), '');
            // Without a ray the count is greyed and not in the link.
            await page.click('#ray');
            assert.deepEqual(await state(), { value: '3', min: '1', max: '1000', disabled: true, hash: '#left=75&right=75&shift=0' });
        } finally {
            await page.close();
        }
    });
});
