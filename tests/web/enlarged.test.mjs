// The enlarged view: the picture at a whole number of device pixels per
// picture pixel, at least 3 times on 1920 x 1080, crisp, with the controls
// at hand and the focused control's keys working; axe-core's WCAG rules in
// it and after a field with the beam.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, waitReady, controlState, accessViolations } from './support.mjs';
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
            for (const id of ['enlarge', 'wave', 'phase', 'beam', 'Stability', 'Mode', 'diagram'])
                assert.ok(await atHand(page, id), `${id} at hand`);
            // The slider that had the focus still takes its keys.
            await page.keyboard.press('ArrowRight');
            assert.equal((await controlState(page)).left, 76);
            await assertShows(page, { left: 76, right: 75 }, { beam: true });
            assert.deepEqual(await accessViolations(page), []);
            await page.keyboard.press('Escape');
            const left = await pictureBox(page);
            assert.deepEqual([left.width, left.height], [445, 150]);
            assert.equal(await page.$eval('html', (e) => e.classList.contains('enlarged')), false);
        } finally {
            await page.close();
        }
    });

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
