// The enlarged view: the picture at a whole number of device pixels per
// picture pixel, at least 3 times on 1920 x 1080, crisp, never smaller than
// in the normal view and filling a narrow screen's width, with the controls
// at hand; what it covers takes neither focus nor keys, its own "Zeichne
// Feld" has the focus; axe-core's rules in it and after a field with the beam.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, waitReady, controlState, accessViolations, focusedId, PageUrl } from './support.mjs';
import { pause, assertShows } from './teaching_support.mjs';

describe('the enlarged view', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    const pictureBox = (page) => page.$eval('#Image1', (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    // Whether the element is on the screen and not covered at its centre.
    const atHand = (page, id) => page.$eval(`#${id}`, (e) => {
        const r = e.getBoundingClientRect();
        const x = r.x + r.width / 2;
        const y = r.y + r.height / 2;
        return x >= 0 && y >= 0 && x < innerWidth && y < innerHeight && e.contains(document.elementFromPoint(x, y));
    });

    it('shows the picture at least 3 times its size on 1920 x 1080, whole and crisp, with the controls at hand', async () => {
        const page = await openPage(browser, '#left=75&right=75&field&beam');
        try {
            await page.setViewport({ width: 1920, height: 1080 });
            await page.focus('#TrackBar1');
            await page.keyboard.press('f');
            await pause(200);
            const box = await pictureBox(page);
            const scale = box.width / 445;
            assert.ok(Number.isInteger(scale) && scale >= 3, `scale ${scale}`);
            assert.equal(box.height, 150 * scale);
            assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 1920 && box.y + box.height <= 1080, JSON.stringify(box));
            assert.equal(await page.$eval('#Image1', (e) => getComputedStyle(e).imageRendering), 'pixelated');
            for (const id of ['draw-field', 'enlarge', 'wave', 'phase', 'beam', 'Stability', 'Mode', 'diagram'])
                assert.ok(await atHand(page, id), `${id} at hand`);
            // The focus went from the covered slider to the view's own button;
            // the slider takes no key.
            assert.equal(await focusedId(page), 'draw-field');
            await page.keyboard.press('ArrowRight');
            assert.equal((await controlState(page)).left, 75);
            await assertShows(page, { left: 75, right: 75, field: true }, { beam: true });
            assert.deepEqual(await accessViolations(page), []);
            await page.keyboard.press('Escape');
            const left = await pictureBox(page);
            assert.deepEqual([left.width, left.height], [445, 150]);
            assert.equal(await page.$eval('html', (e) => e.classList.contains('enlarged')), false);
            assert.equal(await focusedId(page), 'TrackBar1', 'the focus back where it was');
        } finally {
            await page.close();
        }
    });

    it('holds the window\'s own sliders and check boxes in its panel, which shows them whole on 1920 x 1080', async () => {
        const page = await openPage(browser, '#left=67&right=67&shift=4&more');
        try {
            await page.setViewport({ width: 1920, height: 1080 });
            const ids = ['Label3', 'TrackBar3', 'Label1', 'TrackBar1', 'CheckBox1', 'Label2', 'TrackBar2', 'CheckBox2'];
            const placed = () => page.evaluate((list) => list.map((id) => {
                const element = document.getElementById(id);
                return [id, element.closest('#Teaching') !== null ? 'panel' : element.closest('#Form1') !== null ? 'window' : 'elsewhere',
                    document.querySelectorAll(`#${id}`).length];
            }), ids);
            const before = await page.evaluate(() => [...document.querySelectorAll('#Form1 .client > *')].map((e) => e.id));
            // Every control of the window that holds a value, in its tab order.
            const held = (within) => page.evaluate((root) => [...document.querySelectorAll(`${root} [data-control]:not(button)`)].map((e) => e.id), within);
            const windowHeld = await held('#Form1');
            await page.click('#enlarge');
            await pause(200);
            assert.deepEqual(await placed(), ids.map((id) => [id, 'panel', 1]));
            assert.deepEqual([await held('#ViewControls'), await held('#Form1')], [windowHeld, []]);
            for (const id of ['TrackBar3', 'TrackBar1', 'TrackBar2', 'CheckBox1Frame', 'CheckBox2Frame', 'draw-field'])
                assert.ok(await atHand(page, id), `${id} at hand`);
            const scale = (await pictureBox(page)).width / 445;
            assert.ok(Number.isInteger(scale) && scale >= 3, `scale ${scale}`);
            // The panel with the controls shows all it holds, without a scroll bar of its own.
            const teaching = await page.$eval('#Teaching', (e) => [e.scrollHeight, e.clientHeight]);
            assert.ok(teaching[0] <= teaching[1] + 1, `${teaching[0]} in ${teaching[1]}`);
            // The lesson's "set the position back to 0", by the keys and by a click.
            await page.focus('#TrackBar3');
            for (let n = 0; n < 4; ++n)
                await page.keyboard.press('ArrowLeft');
            await page.click('#CheckBox1');
            assert.deepEqual(await controlState(page), { left: 67, right: 67, shift: 0, leftFlat: true, rightFlat: false });
            assert.equal(await page.$eval('#TrackBar1', (e) => e.getAttribute('aria-disabled')), 'true');
            await assertShows(page, { left: 67, right: 67, shift: 0, leftFlat: true });
            assert.equal(await page.evaluate(() => location.hash), '#left=67&right=67&shift=0&left-flat&more');
            await page.keyboard.press('Escape');
            // Back in the window, in their places and tab order.
            assert.deepEqual(await placed(), ids.map((id) => [id, 'window', 1]));
            assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#Form1 .client > *')].map((e) => e.id)), before);
            const box = await page.$eval('#TrackBar3', (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth]);
            assert.deepEqual(box, [16, 24, 553]);
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    // The view's panels with everything shown (the mode's further numbers,
    // the ray and its chart, a mode's spots, the spectrum): on a projector
    // each shows all it holds without a scroll of its own, beside or below
    // the picture at 3 times its size; on a small laptop they may scroll,
    // but nothing is cut at a side or lies off the screen or over another.
    const panelsShown = (page) => page.evaluate(() => ['Image1', 'Teaching', 'Readouts', 'Light'].map((id) => {
        const element = document.getElementById(id);
        const box = element.getBoundingClientRect();
        const style = getComputedStyle(element);
        return {
            id,
            box: { left: box.left, top: box.top, right: box.right, bottom: box.bottom },
            scrolls: element.scrollHeight > element.clientHeight + 1,
            scrollable: ['auto', 'scroll'].includes(style.overflowY),
            sideways: element.scrollWidth > element.clientWidth + 1,
            // A panel of its own, or a part of the readouts' panel.
            own: style.position === 'fixed',
        };
    }));
    const fits = [
        { width: 1920, height: 1080, scroll: false, lang: 'de' },
        { width: 1920, height: 1080, scroll: false, lang: 'en' },
        { width: 1920, height: 1200, scroll: false, lang: 'en' },
        { width: 2560, height: 1440, scroll: false, lang: 'de' },
        { width: 1280, height: 720, scroll: true, lang: 'de' },
        { width: 1280, height: 720, scroll: true, lang: 'en' },
        // The light between the mirrors, its controls and its charts besides:
        // more than the room beside and below the picture at 3 times its
        // size holds with every text 11 pixels or more, so the panels scroll.
        { width: 1920, height: 1080, scroll: true, lang: 'de', light: true },
        { width: 1920, height: 1080, scroll: true, lang: 'en', light: true },
    ];
    for (const f of fits) {
        it(`shows its panels with everything${f.light ? ' and the light' : ''} ${f.scroll ? 'reachable' : 'in view, without a scroll of their own,'} on ${f.width} x ${f.height} (${f.lang})`, async () => {
            const page = await openPage(browser, `#left=60&right=60&${f.light ? 'light' : 'field'}&more&ray=20&tem=1,0&lang=${f.lang}`,
                { beforeLoad: (p) => p.setViewport({ width: f.width, height: f.height }) });
            try {
                await page.click('#enlarge');
                await pause(300);
                const shown = (await panelsShown(page)).filter((panel) => panel.own);
                assert.ok(shown.length >= 3, JSON.stringify(shown));
                const inside = ({ box }) => box.left >= 0 && box.top >= 0 && box.right <= f.width && box.bottom <= f.height;
                const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                for (const panel of shown) {
                    assert.ok(inside(panel), `${panel.id} on the screen: ${JSON.stringify(panel.box)}`);
                    assert.equal(panel.sideways, false, `${panel.id} cut at a side`);
                    if (f.scroll)
                        assert.ok(!panel.scrolls || panel.scrollable, `${panel.id} reachable`);
                    else
                        assert.equal(panel.scrolls, false, `${panel.id} without a scroll`);
                    for (const other of shown.filter((o) => o !== panel))
                        assert.ok(apart(panel.box, other.box), `${panel.id} and ${other.id} apart: ${JSON.stringify([panel.box, other.box])}`);
                }
                if (f.light) {
                    // The charts beside the picture whole in their column, their text legible.
                    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#Light > *, #Light > * > div')]
                        .filter((e) => e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
                        .map((e) => `${e.id || e.className}: ${e.scrollWidth} x ${e.scrollHeight} in ${e.clientWidth} x ${e.clientHeight}`)), []);
                    const small = await page.evaluate(() => [...document.querySelectorAll('#LightCharts svg text')]
                        .filter((text) => text.textContent.trim() !== '')
                        .map((text) => {
                            const m = text.getScreenCTM();
                            return parseFloat(getComputedStyle(text).fontSize) * Math.sqrt(Math.abs(m.a * m.d - m.b * m.c));
                        })
                        .filter((size) => size < 10.95));
                    assert.deepEqual(small, []);
                }
                if (!f.scroll) {
                    // Nor does any part of them scroll on its own (a chart's box).
                    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#Teaching *, #Readouts *')]
                        .filter((e) => ['auto', 'scroll'].includes(getComputedStyle(e).overflowY) && e.scrollHeight > e.clientHeight + 1)
                        .map((e) => `${e.id || e.className}: ${e.scrollHeight} in ${e.clientHeight}`)), []);
                    const scale = (await pictureBox(page)).width / 445;
                    assert.ok(Number.isInteger(scale) && scale >= 3, `scale ${scale}`);
                    for (const id of ['TrackBar1', 'draw-field', 'Stability', 'ModeMore', 'diagram', 'spot-left', 'ray-chart', 'spectrum'])
                        assert.ok(await atHand(page, id), `${id} at hand`);
                }
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    it('uses whole device pixels at a device pixel ratio of 1.5, and the button leaves as it came', async () => {
        const page = await openPage(browser);
        try {
            await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1.5 });
            await page.click('#enlarge');
            await pause(200);
            const box = await pictureBox(page);
            // Layout keeps sizes in 64ths of a CSS pixel: whole device pixels within that.
            const whole = (cssPixels) => Math.abs(cssPixels * 1.5 - Math.round(cssPixels * 1.5)) < 0.05;
            const devicePixels = Math.round((box.width * 1.5) / 445);
            assert.ok(devicePixels >= 3 && whole(box.width) && Math.abs(box.width * 1.5 - 445 * devicePixels) < 0.05,
                `${box.width} CSS pixels wide`);
            assert.ok(whole(box.x) && whole(box.y) && whole(box.height), JSON.stringify(box));
            assert.equal(await page.$eval('#enlarge', (e) => e.textContent), 'Großansicht verlassen');
            await page.click('#enlarge');
            assert.deepEqual([(await pictureBox(page)).width, await page.$eval('#enlarge', (e) => e.textContent)], [445, 'Großansicht']);
        } finally {
            await page.close();
        }
    });

    it('leaves full screen again where the browser grants it only after the view was left', async () => {
        const page = await openPage(browser);
        try {
            // The browser grants full screen a while after the request.
            assert.equal(await page.evaluate(() => {
                const root = document.documentElement;
                const grant = Element.prototype.requestFullscreen;
                root.requestFullscreen = (options) => new Promise((resolve) => setTimeout(resolve, 150))
                    .then(() => grant.call(root, options));
                return document.fullscreenEnabled;
            }), true);
            await page.click('#enlarge');
            await page.click('#enlarge');
            await pause(600);
            assert.deepEqual(await page.evaluate(() => [document.fullscreenElement, document.documentElement.classList.contains('enlarged')]), [null, false]);
            await page.click('#enlarge');
            await pause(600);
            assert.equal(await page.evaluate(() => document.fullscreenElement === document.documentElement), true, 'full screen where it stays');
        } finally {
            await page.close();
        }
    });

    // Where the focus is and what it is in: never outside the panels the
    // stage leaves uncovered.
    const focusState = (page) => page.evaluate(() => {
        const focused = document.activeElement;
        const shown = ['Teaching', 'Readouts'].map((id) => document.getElementById(id));
        return {
            id: focused?.id ?? '',
            covered: focused !== null && focused !== document.body && !shown.some((panel) => panel.contains(focused)),
            menu: !document.getElementById('BildMenu').hidden || document.querySelector('.menu-item:focus') !== null,
            about: !document.getElementById('AboutBoxLayer').hidden,
        };
    });

    // Keys a keyboard user might press in the view; none reaches what it covers.
    const keys = [
        ...Array(14).fill(['Tab']),
        ...Array(14).fill(['Shift', 'Tab']),
        ['F10'], ['Alt', 'KeyB'], ['Alt', 'KeyI'], ['Alt', 'KeyP'], ['Alt', 'KeyA'], ['ArrowRight'], ['PageUp'], ['Home'],
    ];
    const press = async (page, chord) => {
        for (const key of chord)
            await page.keyboard.down(key);
        for (const key of [...chord].reverse())
            await page.keyboard.up(key);
    };
    const browsers = [
        { name: 'with inert', withoutInert: false },
        { name: 'where the browser lacks inert', withoutInert: true },
    ];
    for (const b of browsers) {
        it(`keeps the focus and every key off the covered controls, ${b.name}`, async () => {
            const page = await browser.newPage();
            try {
                page.errors = [];
                page.on('pageerror', (error) => page.errors.push(error));
                await page.setViewport({ width: 1366, height: 768 });
                if (b.withoutInert)
                    await page.evaluateOnNewDocument(() => delete HTMLElement.prototype.inert);
                await page.goto(`${PageUrl}#left=60&right=60&shift=0&field&beam`);
                await waitReady(page);
                const hash = await page.evaluate(() => location.hash);
                await page.focus('#Button1');
                await page.keyboard.press('f');
                assert.equal(await focusedId(page), 'draw-field');
                const seen = new Set();
                for (const chord of keys) {
                    await press(page, chord);
                    const state = await focusState(page);
                    seen.add(state.id);
                    assert.deepEqual({ ...state, id: undefined }, { id: undefined, covered: false, menu: false, about: false }, `${chord.join('+')} to ${state.id}`);
                }
                // Tab went round the view's controls and no further.
                for (const id of ['draw-field', 'enlarge', 'diagram'])
                    assert.ok(seen.has(id), `${id} among ${[...seen]}`);
                assert.deepEqual(await controlState(page), { left: 60, right: 60, shift: 0, leftFlat: false, rightFlat: false });
                assert.equal(await page.evaluate(() => location.hash), hash, 'the field stays');

                // The view's "Zeichne Feld" brings back the field an arrow key in the diagram erased.
                await page.focus('#diagram');
                await page.keyboard.press('ArrowRight');
                await waitReady(page);
                const moved = await controlState(page);
                assert.equal(moved.left, 61);
                await page.focus('#draw-field');
                await page.keyboard.press('Space');
                await waitReady(page);
                await assertShows(page, { ...moved, field: true }, { beam: true });
                await page.keyboard.press('Escape');
                assert.equal(await focusedId(page), 'Button1', 'the focus back where it was');
                assert.equal(await page.evaluate(() => document.querySelector('[data-covered], [inert]')), null);
                // Everything takes keys again.
                await page.keyboard.press('Tab');
                assert.equal(await focusedId(page), 'TrackBar1');
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    // The picture in the view against the normal view's on the same screen.
    const screens = [
        { width: 390, height: 844, ratio: 2 },
        { width: 390, height: 844, ratio: 3 },
        { width: 360, height: 740, ratio: 4 },
        { width: 430, height: 932, ratio: 3 },
        { width: 600, height: 960, ratio: 2 },
        { width: 844, height: 390, ratio: 3 },
        { width: 800, height: 600, ratio: 1.5 },
        { width: 1366, height: 768, ratio: 1 },
    ];
    for (const s of screens) {
        it(`is never smaller than the normal picture and fills a narrow screen, ${s.width} x ${s.height} at ${s.ratio}`, async () => {
            const page = await browser.newPage();
            try {
                await page.setViewport({ width: s.width, height: s.height, deviceScaleFactor: s.ratio, isMobile: s.ratio > 1.5, hasTouch: s.ratio > 1.5 });
                await page.goto(`${PageUrl}#left=60&right=60&field`);
                await waitReady(page);
                const normal = await pictureBox(page);
                const fits = (page) => page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth);
                assert.ok(await fits(page), 'no sideways scrolling in the normal view');
                await page.click('#enlarge');
                await pause(200);
                const box = await pictureBox(page);
                assert.ok(box.width >= normal.width - 0.01, `${box.width} against ${normal.width}`);
                assert.ok(Math.abs(box.height - (box.width * 150) / 445) < 0.05, `the picture's proportions: ${box.width} x ${box.height}`);
                const least = Math.min(445, s.width);
                if (box.width > least + 0.5)
                    assert.ok(Number.isInteger(Math.round(box.width * s.ratio * 64) / 64 / 445), `whole device pixels: ${box.width}`);
                if (s.width < 445)
                    assert.ok(box.width >= s.width - 1, `${box.width} fills ${s.width}`);
                assert.ok(box.x >= -0.5 && box.x + box.width <= s.width + 0.5, JSON.stringify(box));
                assert.equal(await page.$eval('#Image1', (e) => getComputedStyle(e).imageRendering), 'pixelated');
                assert.ok(await fits(page), 'no sideways scrolling in the view');
                // Every number and line of the panels whole: nothing wider than its box.
                const cut = await page.evaluate(() => {
                    const found = [];
                    for (const panel of [document.getElementById('Teaching'), document.getElementById('Readouts')]) {
                        const edge = panel.getBoundingClientRect();
                        for (const element of [panel, ...panel.querySelectorAll('p, td, th, caption, button, label, output, figcaption')]) {
                            const r = element.getBoundingClientRect();
                            if (element.getClientRects().length === 0 || element.classList.contains('visually-hidden'))
                                continue;
                            if (element.scrollWidth > element.clientWidth + 1 || r.right > edge.right + 0.5 || r.left < edge.left - 0.5)
                                found.push(`${element.id || element.tagName}: ${element.textContent.slice(0, 30)}`);
                        }
                    }
                    return found;
                });
                assert.deepEqual(cut, []);
            } finally {
                await page.close();
            }
        });
    }

    it('breaks no WCAG 2.1 A or AA rule after a field with the beam', async () => {
        const page = await openPage(browser, '#left=75&right=75&field&beam&phase=30');
        try {
            await waitReady(page);
            assert.deepEqual(await accessViolations(page), []);
        } finally {
            await page.close();
        }
    });
});
