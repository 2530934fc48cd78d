// "Info" opens the About box as a modal box: its texts, "OK" focused, Enter
// and "OK" close it, Escape does not, and the window takes no input meanwhile.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, waitReady, shownPixels, renderedBmp, bmpPixels, pictureDifference, focusedId } from './support.mjs';

const isOpen = (page) => page.$eval('#AboutBoxLayer', (layer) => !layer.hidden);

const closers = [
    { name: 'Enter', close: (page) => page.keyboard.press('Enter') },
    { name: 'Enter on the numeric keypad', close: (page) => page.keyboard.press('NumpadEnter') },
    { name: 'Space on "OK"', close: (page) => page.keyboard.press('Space') },
    { name: 'a click on "OK"', close: (page) => page.click('#OKButton') },
    { name: 'the caption\'s close button', close: (page) => page.click('#AboutBoxClose') },
];

describe('the About box', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('shows its caption and texts, centred on the window, with "OK" focused', async () => {
        const page = await openPage(browser);
        try {
            await page.click('#Info1');
            assert.equal(await isOpen(page), true);
            assert.equal(await focusedId(page), 'OKButton');
            const texts = await page.evaluate(() => ['AboutBoxTitle', 'ProductName', 'Version', 'AboutLabel1', 'Copyright', 'Comments', 'OKButton']
                .map((id) => document.getElementById(id).textContent));
            assert.deepEqual(texts, ['Info', 'Feldvista', 'zum Rumspielen und ohne Anspruch',
                'auf wissenschaftliche Korrektheit', 'Ein Programm der Feldvista-Macher', '', 'OK']);
            const name = await page.$eval('#ProductName', (e) => {
                const style = getComputedStyle(e);
                return [style.fontWeight, style.textDecorationLine];
            });
            assert.deepEqual(name, ['700', 'underline']);
            const [box, form] = await page.evaluate(() => ['AboutBox', 'Form1'].map((id) => {
                const r = document.getElementById(id).getBoundingClientRect();
                return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
            }));
            assert.ok(Math.abs(box.x - form.x) <= 1 && Math.abs(box.y - form.y) <= 1, JSON.stringify({ box, form }));
            assert.equal(await page.$eval('#AboutBox .dialog-client', (e) => `${e.clientWidth}x${e.clientHeight}`), '225x159');
        } finally {
            await page.close();
        }
    });

    it('leaves no menu item highlighted under the box, where the browser sends no pointerleave', async () => {
        const page = await openPage(browser);
        try {
            // As WebKit does: the box that opens under the pointer does not
            // end the pointer's stay on "Info".
            await page.evaluate(() => {
                window.addEventListener('pointerleave', (event) => event.stopImmediatePropagation(), true);
                window.addEventListener('pointerout', (event) => event.stopImmediatePropagation(), true);
            });
            const info = await (await page.$('#Info1')).boundingBox();
            await page.mouse.move(info.x + info.width / 2, info.y + info.height / 2);
            assert.equal(await page.$eval('#Info1', (e) => e.classList.contains('hot')), true, 'highlighted under the mouse');
            await page.mouse.down();
            await page.mouse.up();
            assert.equal(await isOpen(page), true);
            assert.deepEqual(await page.$$eval('.menu-item, .menu-entry', (items) => items.filter((e) => e.classList.contains('hot')).map((e) => e.id)), []);
        } finally {
            await page.close();
        }
    });

    it('stays open on Escape and takes every key and click from the window', async () => {
        const page = await openPage(browser);
        try {
            await page.click('#Info1');
            await page.keyboard.press('Escape');
            assert.equal(await isOpen(page), true);
            // Neither keys nor clicks reach the window while the box is open.
            await page.keyboard.press('Tab');
            assert.equal(await focusedId(page), 'OKButton');
            await page.keyboard.press('ArrowRight');
            await page.click('#Button1');
            await page.click('#CheckBox1');
            await page.click('#Info1');
            assert.equal(await isOpen(page), true);
            await page.keyboard.press('Enter');
            assert.equal(await isOpen(page), false);
            await waitReady(page);
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({}))), '');
            assert.equal(await page.$eval('#CheckBox1', (e) => e.checked), false);
            assert.equal(await focusedId(page), 'Button1');
        } finally {
            await page.close();
        }
    });

    for (const c of closers) {
        it(`closes on ${c.name} and opens again where it was`, async () => {
            const page = await openPage(browser);
            try {
                await page.click('#Info1');
                const centred = await page.$eval('#AboutBox', (e) => [e.offsetLeft, e.offsetTop]);
                // Moved by its caption; the next showing keeps the place.
                const caption = await (await page.$('#AboutBoxTitle')).boundingBox();
                await page.mouse.move(caption.x + 5, caption.y + 5);
                await page.mouse.down();
                await page.mouse.move(caption.x + 35, caption.y + 25);
                await page.mouse.up();
                const moved = await page.$eval('#AboutBox', (e) => [e.offsetLeft, e.offsetTop]);
                assert.deepEqual(moved, [centred[0] + 30, centred[1] + 20]);
                await c.close(page);
                assert.equal(await isOpen(page), false);
                assert.equal(await focusedId(page), 'Button1');
                await page.click('#Info1');
                assert.equal(await isOpen(page), true);
                assert.deepEqual(await page.$eval('#AboutBox', (e) => [e.offsetLeft, e.offsetTop]), moved);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }
});
