// The page under a finger, on a phone, at a device pixel ratio of 2 and in
// forced colours: touch targets of 24 pixels, a drag that starts beside the
// thumb, the About box dragged by its caption, no text below 11 pixels, tick
// marks at the device's resolution, and nothing that forced colours hide.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, waitReady, shownPixels, renderedBmp, bmpPixels, pictureDifference, controlState, PageUrl,
} from './support.mjs';

async function openAt(browser, hash, viewport) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    page.errors = errors;
    await page.setViewport(viewport);
    await page.goto(PageUrl + hash);
    await waitReady(page);
    return page;
}

const Tablet = { width: 800, height: 700, hasTouch: true, isMobile: true };
const Phone = { width: 390, height: 844, hasTouch: true, isMobile: true, deviceScaleFactor: 3 };

// The extent, through an element's centre, over which a touch lands on it
// (on a label, on the control the label is for).
function hitExtent(selector) {
    const element = document.querySelector(selector);
    // Measured where a finger reaches it, on screen.
    element.scrollIntoView({ block: 'center' });
    const lands = (x, y) => {
        const hit = document.elementFromPoint(x, y);
        // A tap anywhere in a label, its words' own element too, reaches its control.
        return hit !== null && (element.contains(hit) || hit.closest('label')?.control === element);
    };
    const r = element.getBoundingClientRect();
    const cx = r.left + r.width / 2;
    const cy = r.top + r.height / 2;
    const run = (dx, dy) => {
        let n = 0;
        while (n < 40 && lands(cx + dx * (n + 1), cy + dy * (n + 1)))
            ++n;
        return n;
    };
    return { width: 1 + run(-1, 0) + run(1, 0), height: 1 + run(0, -1) + run(0, 1) };
}

describe('the page by touch, on a phone and in forced colours', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('gives check boxes, menu entries and the About box\'s buttons touch targets of 24 pixels', async () => {
        const page = await openAt(browser, '', Tablet);
        try {
            const extents = {};
            for (const id of ['CheckBox1', 'CheckBox2', 'Bild1', 'Info1'])
                extents[id] = await page.evaluate(hitExtent, `#${id}`);
            await page.click('#Bild1');
            extents.speichern1 = await page.evaluate(hitExtent, '#speichern1');
            await page.keyboard.press('Escape');
            await page.keyboard.press('Escape');
            await page.click('#Info1');
            for (const id of ['AboutBoxClose', 'OKButton'])
                extents[id] = await page.evaluate(hitExtent, `#${id}`);
            for (const [id, { width, height }] of Object.entries(extents))
                assert.ok(width >= 24 && height >= 24, `${id}: ${width} x ${height}`);
            // The check box itself is drawn as before.
            assert.deepEqual(await page.$eval('#CheckBox1', (e) => [e.offsetWidth, e.offsetHeight]), [13, 13]);
        } finally {
            await page.close();
        }
    });

    it('gives each slider − and + for a finger, 24 pixels each, stepping by one, and none for a mouse', async () => {
        const page = await openAt(browser, '#left=30&right=50', Tablet);
        try {
            assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true);
            const ids = ['TrackBar1Less', 'TrackBar1More', 'TrackBar2Less', 'TrackBar2More', 'TrackBar3Less', 'TrackBar3More'];
            for (const id of ids) {
                const { width, height } = await page.evaluate(hitExtent, `#${id}`);
                assert.ok(width >= 24 && height >= 24, `${id}: ${width} x ${height}`);
            }
            // Named after their slider, and out of the window's tab order.
            assert.deepEqual(await page.$$eval('#TrackBar1Less, #TrackBar3More', (l) => l.map((e) => [e.getAttribute('aria-label'), e.tabIndex])),
                [['Radius linker Spiegel: eins weniger', -1], ['Position des rechten Spiegels: eins mehr', -1]]);
            const tap = async (id, times = 1) => {
                for (let n = 0; n < times; ++n) {
                    const box = await (await page.$(`#${id}`)).boundingBox();
                    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
                }
            };
            // 45, which a tap in the channel (by 2 from 30) never reaches.
            await tap('TrackBar1More', 15);
            await tap('TrackBar2Less');
            await tap('TrackBar3Less', 2);
            assert.deepEqual(await controlState(page), { left: 45, right: 49, shift: -2, leftFlat: false, rightFlat: false });
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({ left: 45, right: 49, shift: -2 }))), '');
            // A flat mirror's slider is greyed, its buttons too.
            await page.click('#CheckBox1');
            await tap('TrackBar1Less');
            assert.equal((await controlState(page)).left, 45);
            assert.equal(await page.$eval('#TrackBar1Less', (e) => e.disabled), true);
            // The channel keeps its rule: a page of 2 towards the tap.
            const slider = await (await page.$('#TrackBar2')).boundingBox();
            await page.touchscreen.tap(slider.x + slider.width - 20, slider.y + 10);
            assert.equal((await controlState(page)).right, 51);
            // In English, named anew.
            await page.select('#language', 'en');
            assert.equal(await page.$eval('#TrackBar2More', (e) => e.getAttribute('aria-label')), 'Radius of the right mirror: one more');
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
        // With a mouse, as designed: no buttons.
        const desk = await openAt(browser, '', { width: 800, height: 700 });
        try {
            assert.equal(await desk.evaluate(() => matchMedia('(pointer: coarse)').matches), false);
            assert.deepEqual(await desk.$$eval('.window .step', (l) => l.map((e) => e.getClientRects().length)), [0, 0, 0, 0, 0, 0]);
        } finally {
            await desk.close();
        }
        // On a phone, in the row of their slider's caption, clear of it.
        const phone = await openAt(browser, '', Phone);
        try {
            const overlaps = await phone.evaluate(() => {
                const box = (id) => document.getElementById(id).getBoundingClientRect();
                const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                const found = [];
                for (const [slider, label] of [['TrackBar1', 'Label1'], ['TrackBar2', 'Label2'], ['TrackBar3', 'Label3']]) {
                    for (const side of ['Less', 'More']) {
                        const button = box(`${slider}${side}`);
                        if (button.width < 24 || !apart(button, box(label)) || !apart(button, box(slider)))
                            found.push(`${slider}${side}`);
                    }
                }
                return found;
            });
            assert.deepEqual(overlaps, []);
            assert.ok(await phone.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
        } finally {
            await phone.close();
        }
    });

    it('starts a drag at a touch beside the thumb, where a click pages by 2', async () => {
        const page = await openAt(browser, '', Tablet);
        try {
            const slider = await (await page.$('#TrackBar1')).boundingBox();
            // Position 30 has its thumb centred 13 + round(30 * 191 / 100) = 70 pixels in; 10 pixels
            // right of it is beside the 11-pixel thumb.
            const y = slider.y + 10;
            await page.touchscreen.touchStart(slider.x + 80, y);
            await page.touchscreen.touchMove(slider.x + 100, y);
            await page.touchscreen.touchMove(slider.x + 120, y);
            await page.touchscreen.touchEnd();
            // The thumb's centre followed the finger 40 pixels: 13 + (70 + 40 - 13) * 100 / 191 = 50.8.
            assert.equal((await controlState(page)).left, 51);

            await page.mouse.click(slider.x + 121, y);
            // The thumb is now centred at 13 + round(51 * 1.91) = 110; a click 11 pixels right of it pages.
            assert.equal((await controlState(page)).left, 53);
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    it('leaves "Info" unhighlighted after a tap, and lets a finger drag the About box by its caption', async () => {
        const page = await openAt(browser, '', Tablet);
        try {
            const looks = (id) => page.$eval(`#${id}`, (e) => [getComputedStyle(e).backgroundColor, getComputedStyle(e).color]);
            const info = await (await page.$('#Info1')).boundingBox();
            const tapInfo = async () => {
                await page.touchscreen.tap(info.x + info.width / 2, info.y + info.height / 2);
                await page.waitForFunction(() => !document.getElementById('AboutBoxLayer').hidden);
            };
            await tapInfo();
            await page.keyboard.press('Enter');
            assert.deepEqual(await looks('Info1'), await looks('Bild1'));

            await tapInfo();
            const placed = await page.$eval('#AboutBox', (e) => [e.offsetLeft, e.offsetTop]);
            const caption = await (await page.$('#AboutBoxTitle')).boundingBox();
            await page.touchscreen.touchStart(caption.x + 5, caption.y + 5);
            await page.touchscreen.touchMove(caption.x + 20, caption.y + 15);
            await page.touchscreen.touchMove(caption.x + 35, caption.y + 25);
            await page.touchscreen.touchEnd();
            assert.deepEqual(await page.$eval('#AboutBox', (e) => [e.offsetLeft, e.offsetTop]), [placed[0] + 30, placed[1] + 20]);
            await page.keyboard.press('Enter');
            assert.equal(await page.$eval('#AboutBoxLayer', (e) => e.hidden), true);
        } finally {
            await page.close();
        }
    });

    it('fits a phone 390 pixels wide with no text below 11 pixels and touch targets of 24, and the window works there', async () => {
        const page = await openAt(browser, '', Phone);
        try {
            const fit = await page.evaluate(() => ({
                width: document.documentElement.scrollWidth,
                scale: window.visualViewport.scale,
            }));
            assert.deepEqual(fit, { width: 390, scale: 1 });
            const small = await page.evaluate(() => {
                const found = [];
                const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
                for (let node = walker.nextNode(); node; node = walker.nextNode()) {
                    const element = node.parentElement;
                    const size = parseFloat(getComputedStyle(element).fontSize);
                    // The SVG's font sizes are in its own units; it is measured as drawn below.
                    if (element.closest('svg') === null && node.textContent.trim() !== '' && size < 11
                        && element.getClientRects().length > 0)
                        found.push(`${element.id || element.className}: ${size}px`);
                }
                // The diagram's text as drawn, against the height of 11-pixel text in its font.
                const svg = document.querySelector('#diagram svg');
                const probe = Object.assign(document.createElement('span'), { textContent: 'Hg' });
                probe.style.font = `11px ${svg.getAttribute('font-family')}`;
                document.body.append(probe);
                const least = probe.getBoundingClientRect().height;
                probe.remove();
                for (const text of svg.querySelectorAll('text, tspan')) {
                    const { height } = text.getBoundingClientRect();
                    if (height < least - 0.5)
                        found.push(`diagram "${text.textContent}": ${height.toFixed(1)}px high, 11px text is ${least.toFixed(1)}px`);
                }
                return found;
            });
            assert.deepEqual(small, []);
            // The window's controls wrap below its picture, each a target a finger finds.
            const extents = {};
            for (const id of ['Bild1', 'Info1', 'CheckBox1', 'CheckBox2', 'Button1', 'enlarge', 'wave', 'beam', 'SavePng'])
                extents[id] = await page.evaluate(hitExtent, `#${id}`);
            for (const [id, { width, height }] of Object.entries(extents))
                assert.ok(width >= 24 && height >= 24, `${id}: ${width} x ${height}`);
            const picture = await page.$eval('#Image1', (e) => e.getBoundingClientRect().toJSON());
            assert.ok(picture.left >= 0 && picture.right <= 390, JSON.stringify(picture));
            await page.tap('#CheckBox2');
            await page.tap('#Button1');
            await waitReady(page);
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({ rightFlat: true, field: true }))), '');
            assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390);
        } finally {
            await page.close();
        }
    });

    it('scrolls the page under a finger moved down over the diagram, and a tap there sets the sliders', async () => {
        const page = await openAt(browser, '', Phone);
        const state = () => page.evaluate(() => ({ scroll: scrollY, hash: location.hash }));
        try {
            await page.$eval('#diagram', (e) => e.scrollIntoView({ block: 'center' }));
            const box = await (await page.$('#diagram')).boundingBox();
            const before = await state();
            const x = box.x + box.width / 2;
            const y = box.y + box.height / 3;
            await page.touchscreen.touchStart(x, y);
            for (let step = 1; step <= 6; ++step)
                await page.touchscreen.touchMove(x, y + 20 * step);
            // The finger rests before it lifts, so the page does not glide on
            // by however fast a loaded machine happened to send the moves.
            await new Promise((resolve) => setTimeout(resolve, 200));
            await page.touchscreen.touchEnd();
            // A tap while the page still glides only stops the glide, as in
            // any browser: wait until the scroll has come to rest.
            let scrolled = await state();
            for (let last = null; last !== scrolled.scroll;) {
                last = scrolled.scroll;
                await new Promise((resolve) => setTimeout(resolve, 300));
                scrolled = await state();
            }
            assert.ok(scrolled.scroll < before.scroll - 50, `${before.scroll} to ${scrolled.scroll}`);
            assert.equal(scrolled.hash, before.hash);
            // Should the page glide all the same, the diagram may end partly
            // below the screen: tap in the middle of what is seen of it.
            const now = await (await page.$('#diagram')).boundingBox();
            const top = Math.max(now.y, 0);
            const bottom = Math.min(now.y + now.height, Phone.height);
            assert.ok(bottom - top > 40, `diagram seen from ${top} to ${bottom}`);
            await page.touchscreen.tap(now.x + now.width * 0.3, (top + bottom) / 2);
            await waitReady(page);
            assert.notEqual((await state()).hash, before.hash);
        } finally {
            await page.close();
        }
    });

    it('draws the tick marks at a device pixel ratio of 2 sharp, two device pixels to a mark', async () => {
        const page = await openAt(browser, '', { width: 700, height: 600, deviceScaleFactor: 2 });
        try {
            for (const [id, marks] of [['TrackBar1', 101], ['TrackBar3', 29]]) {
                const ticks = await page.$eval(`#${id} canvas.ticks`, (canvas) => {
                    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
                    const alpha = Array.from({ length: canvas.width * canvas.height }, (_, n) => data[n * 4 + 3]);
                    return { size: [canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight], alpha, width: canvas.width };
                });
                assert.deepEqual(ticks.size, [ticks.size[2] * 2, 10, ticks.size[2], 5], id);
                assert.ok(ticks.alpha.every((a) => a === 0 || a === 255), `${id}: no half-covered device pixels`);
                // Along the top row, two device pixels for the CSS pixel of each mark: the
                // thumb's centre at every position, 13 pixels in from either end.
                const css = ticks.size[2];
                const expected = Array(ticks.width).fill('.');
                for (let p = 0; p < marks; ++p) {
                    const x = 13 + Math.round((p * (css - 26)) / (marks - 1));
                    expected[2 * x] = expected[2 * x + 1] = '#';
                }
                const top = ticks.alpha.slice(0, ticks.width).map((a) => (a ? '#' : '.')).join('');
                assert.equal(top, expected.join(''), id);
            }
        } finally {
            await page.close();
        }
    });

    it('keeps the progress fill, the tick marks and a greyed slider visible in forced colours', async () => {
        const page = await openAt(browser, '#left-flat', { width: 700, height: 600 });
        try {
            const cdp = await page.createCDPSession();
            await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
            await page.click('#Button1');
            await waitReady(page);
            const seen = await page.evaluate(() => {
                const style = (selector) => getComputedStyle(document.querySelector(selector));
                const tickColour = (id) => {
                    const canvas = document.querySelector(`#${id} canvas.ticks`);
                    const [r, g, b, a] = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data
                        .reduce((found, v, n, all) => (found || (n % 4 === 3 && v === 255 ? Array.from(all.slice(n - 3, n + 1)) : null)), null);
                    return `rgba(${r}, ${g}, ${b}, ${a / 255})`.replace(', 1)', ')').replace('rgba', 'rgb');
                };
                return {
                    forced: matchMedia('(forced-colors: active)').matches,
                    fill: style('#ProgressBar1 .bar').backgroundColor,
                    behindFill: style('#ProgressBar1').backgroundColor,
                    ticks: tickColour('TrackBar2'),
                    text: style('#Label2').color,
                    greyedTicks: tickColour('TrackBar1'),
                    greyedOpacity: style('#TrackBar1 .ticks').opacity,
                    thumb: style('#TrackBar2 .thumb').backgroundColor,
                    greyedThumb: [style('#TrackBar1 .thumb').backgroundColor, style('#TrackBar1 .thumb').borderTopStyle],
                    face: style('#Form1').backgroundColor,
                };
            });
            assert.equal(seen.forced, true);
            assert.notEqual(seen.fill, seen.behindFill, 'the progress fill stands out');
            assert.equal(seen.ticks, seen.text, 'tick marks in the text colour');
            assert.notEqual(seen.greyedTicks, seen.ticks, 'a greyed slider\'s marks look greyed');
            assert.equal(seen.greyedOpacity, '1');
            assert.notEqual(seen.thumb, seen.face, 'the thumb stands out');
            assert.deepEqual(seen.greyedThumb, [seen.face, 'dashed']);
        } finally {
            await page.close();
        }
    });
});
