// The page for those who hear it: axe-core's WCAG 2.1 A and AA rules, the
// names and values a screen reader reads, the picture in words, and what
// the status region announces.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openPage, waitReady, renderedInfo, accessViolations } from './support.mjs';

// What the browser's accessibility tree says of an element: its role and name.
async function spoken(page, selector) {
    const node = await page.accessibility.snapshot({ root: await page.$(selector), interestingOnly: false });
    return { role: node.role, name: node.name };
}

// That tree leaves aria-valuetext out, so it is read from the attribute.
const valueText = (page, id) => page.$eval(`#${id}`, (e) => e.getAttribute('aria-valuetext'));

// Said once the page is idle: a step's readouts follow its frame.
const announced = async (page) => {
    await waitReady(page);
    return page.$eval('#Announcer', (e) => e.textContent);
};
const pictureText = (page) => page.$eval('#Image1', (e) => e.getAttribute('aria-label'));
const whole = (text) => String(Math.round(Number(text))).replace('-', '\u2212');
// A German number with two decimals, as the readout table shows lengths.
const hundredths = (text) => Number(text).toFixed(2).replace('.', ',').replace('-', '\u2212');

describe('the page for a screen reader', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    const states = [
        { name: 'at the start', hash: '' },
        { name: 'after a field run', hash: '#left=66&shift=-6&field' },
        { name: 'with the About box open', hash: '', then: (page) => page.click('#Info1') },
        { name: 'with the menu open from the keyboard', hash: '', then: (page) => page.keyboard.press('F10') },
        { name: 'with a bad link', hash: '#left=500&right=x&wave' },
    ];
    for (const s of states) {
        it(`breaks no WCAG 2.1 A or AA rule nor best practice ${s.name}`, async () => {
            const page = await openPage(browser, s.hash);
            try {
                await s.then?.(page);
                assert.deepEqual(await accessViolations(page), []);
            } finally {
                await page.close();
            }
        });
    }

    it('rings the focused control below the window 3 pixels wide, while the window keeps its dotted rectangle', async () => {
        const page = await openPage(browser);
        try {
            const ring = (id) => page.$eval(`#${id}`, (e) => {
                const style = getComputedStyle(e);
                return `${style.outlineStyle} ${style.outlineWidth}`;
            });
            // From "Zeichne Feld" by keyboard into the controls below the window.
            const seen = {};
            for (let n = 0; n < 24 && Object.keys(seen).length < 3; ++n) {
                await page.keyboard.press('Tab');
                const id = await page.evaluate(() => document.activeElement.id);
                if (['enlarge', 'beam', 'diagram'].includes(id))
                    seen[id] = await ring(id);
            }
            assert.deepEqual(seen, { enlarge: 'solid 3px', beam: 'solid 3px', diagram: 'solid 3px' });
            await page.focus('#Button1');
            assert.equal(await ring('Button1'), 'dotted 1px');
        } finally {
            await page.close();
        }
    });

    // The ring's blue (#1a56b8) counted in the screenshot: in the band 1 to
    // 4 pixels around the control, and on the control itself.
    const ringPixels = async (page, selector) => {
        const box = await page.$eval(selector, (e) => {
            const r = e.getBoundingClientRect();
            return { x: Math.round(r.x), y: Math.round(r.y), width: Math.round(r.width), height: Math.round(r.height) };
        });
        const clip = { x: box.x - 6, y: box.y - 6, width: box.width + 12, height: box.height + 12 };
        const png = await page.screenshot({ clip, encoding: 'base64' });
        return page.evaluate(async (data, inset) => {
            const image = new Image();
            image.src = `data:image/png;base64,${data}`;
            await image.decode();
            const canvas = document.createElement('canvas');
            canvas.width = image.width;
            canvas.height = image.height;
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            const { data: rgba, width, height } = context.getImageData(0, 0, image.width, image.height);
            const counts = { band: 0, bandSize: 0, inside: 0 };
            for (let y = 0; y < height; ++y) {
                for (let x = 0; x < width; ++x) {
                    const away = Math.max(inset - x, inset - y, x - (width - 1 - inset), y - (height - 1 - inset));
                    const at = (y * width + x) * 4;
                    const blue = Math.abs(rgba[at] - 0x1a) < 12 && Math.abs(rgba[at + 1] - 0x56) < 12 && Math.abs(rgba[at + 2] - 0xb8) < 12;
                    if (away <= 0)
                        counts.inside += blue ? 1 : 0;
                    else if (away >= 2 && away <= 4) {
                        ++counts.bandSize;
                        counts.band += blue ? 1 : 0;
                    }
                }
            }
            return counts;
        }, png, 6);
    };

    it('rings the window\'s focused controls too, outside their own pixels, beside their dotted rectangle', async () => {
        const page = await openPage(browser);
        try {
            await page.setViewport({ width: 1024, height: 768 });
            const frames = { CheckBox1: '#CheckBox1Frame', CheckBox2: '#CheckBox2Frame' };
            const seen = {};
            for (let n = 0; n < 8 && Object.keys(seen).length < 5; ++n) {
                const id = await page.evaluate(() => document.activeElement.id);
                if (['Button1', 'TrackBar1', 'TrackBar2', 'TrackBar3', 'CheckBox2'].includes(id))
                    seen[id] = await ringPixels(page, frames[id] ?? `#${id}`);
                await page.keyboard.press('Tab');
            }
            assert.deepEqual(Object.keys(seen).sort(), ['Button1', 'CheckBox2', 'TrackBar1', 'TrackBar2', 'TrackBar3']);
            for (const [id, counts] of Object.entries(seen)) {
                // All round, the window's right edge included (TrackBar2 ends 2 pixels before it).
                assert.ok(counts.band >= 0.9 * counts.bandSize, `${id}: ${JSON.stringify(counts)}`);
                assert.equal(counts.inside, 0, `${id} keeps its own pixels: ${JSON.stringify(counts)}`);
            }
            // The window's own dotted rectangle stays.
            assert.equal(await page.$eval('#TrackBar1', (e) => getComputedStyle(e, '::after').outlineStyle), 'none');
            await page.focus('#TrackBar1');
            assert.equal(await page.$eval('#TrackBar1', (e) => getComputedStyle(e, '::after').outlineStyle), 'dotted');
        } finally {
            await page.close();
        }
    });

    it('names every control apart, the progress bar too', async () => {
        const page = await openPage(browser);
        try {
            const names = {};
            for (const id of ['CheckBox1', 'CheckBox2', 'ProgressBar1', 'TrackBar1', 'TrackBar2', 'TrackBar3', 'Button1'])
                names[id] = (await spoken(page, `#${id}`)).name;
            assert.deepEqual(names, {
                CheckBox1: 'R = unendlich, linker Spiegel',
                CheckBox2: 'R = unendlich, rechter Spiegel',
                ProgressBar1: 'Fortschritt der Feldberechnung',
                TrackBar1: 'Radius linker Spiegel',
                TrackBar2: 'Radius rechter Spiegel',
                TrackBar3: 'Position des rechten Spiegels',
                Button1: 'Zeichne Feld',
            });
            // The captions seen stay as designed.
            assert.deepEqual(await page.$$eval('.checkbox', (l) => l.map((e) => e.textContent.trim())), ['R = unendlich', 'R = unendlich']);
        } finally {
            await page.close();
        }
    });

    const setups = [
        { hash: '#left=66&shift=-6', setup: { left: 66, shift: -6 } },
        { hash: '#left=0&right=100&shift=14&right-flat', setup: { left: 0, right: 100, shift: 14, rightFlat: true } },
    ];
    for (const c of setups) {
        it(`reads the sliders' values and the picture in words for ${c.hash}`, async () => {
            const page = await openPage(browser, c.hash);
            try {
                const info = renderedInfo(c.setup);
                const [r1, r2] = [whole(info['left radius']), whole(info['right radius'])];
                const shift = whole(c.setup.shift);
                assert.deepEqual(
                    [await valueText(page, 'TrackBar1'), await valueText(page, 'TrackBar2'), await valueText(page, 'TrackBar3')],
                    [`R1 = ${r1} Pixel`, `R2 = ${r2} Pixel`, `Verschiebung ${shift} Pixel`]);

                const verdict = { stable: 'stabil', marginal: 'ein Grenzfall', unstable: 'instabil' }[info.stability];
                const text = await pictureText(page);
                assert.equal((await spoken(page, '#Image1')).role, 'image');
                // The picture's lengths are read as the readout table shows them.
                const [l, r1Shown, r2Shown] = [info.L, info['left radius'], info['right radius']].map(hundredths);
                for (const part of [`L = ${l} Pixel`, `R1 = ${r1Shown} Pixel`, `verschoben um ${shift} Pixel`,
                    `Der Resonator ist ${verdict}`, 'Gezeigt: die Spiegel ohne Feld'])
                    assert.ok(text.includes(part), `"${part}" in "${text}"`);
                const right = c.setup.rightFlat ? 'Rechter Spiegel eben (R = unendlich)' : `R2 = ${r2Shown} Pixel`;
                assert.ok(text.includes(right), `"${right}" in "${text}"`);

                await page.click('#Button1');
                await waitReady(page);
                assert.match(await pictureText(page), /Gezeigt: das berechnete Feld zwischen den Spiegeln\.$/);
            } finally {
                await page.close();
            }
        });
    }

    it('announces the diagram\'s point once the arrow keys rest, and reads out its explanation of the regions', async () => {
        const page = await openPage(browser, '#left=50&right=50');
        try {
            await page.evaluate(() => {
                window.said = [];
                const announcer = document.getElementById('Announcer');
                new MutationObserver(() => window.said.push(announcer.textContent)).observe(announcer, { childList: true, subtree: true });
            });
            await page.focus('#diagram');
            for (const key of ['ArrowRight', 'ArrowRight', 'ArrowUp'])
                await page.keyboard.press(key);
            // The point's words follow once the last step's frame is on screen.
            await waitReady(page);
            const point = await page.$eval('#DiagramPoint', (e) => e.textContent);
            assert.match(point, /^Punkt g1 = .*linker Regler auf 52, rechter Regler auf 51\. Nächster markierter Punkt: /);
            await page.waitForFunction(() => window.said.length > 0, { timeout: 3000 });
            await new Promise((resolve) => setTimeout(resolve, 700));
            assert.deepEqual(await page.evaluate(() => window.said), [point], 'the last point, once');

            const node = await page.accessibility.snapshot({ root: await page.$('#diagram'), interestingOnly: false });
            const explanation = await page.$eval('#diagram svg desc', (e) => e.textContent);
            assert.match(explanation, /Stabil ist der Resonator zwischen den Achsen und der Hyperbel/);
            assert.equal(node.description, `${point} ${explanation}`);
            // Found by a screen reader's reading cursor too, not only as the diagram's description.
            const text = await page.accessibility.snapshot({ root: await page.$('#DiagramExplanation'), interestingOnly: false });
            assert.ok(text !== null && JSON.stringify(text).includes('Stabil ist der Resonator'), JSON.stringify(text));
        } finally {
            await page.close();
        }
    });

    // The step's readouts follow its frame, which a run in the page itself
    // (no worker) does not let come before its end.
    it('ends a field run started in a step\'s own frame with that step\'s verdict, with a worker and without', async () => {
        for (const worker of [true, false]) {
            const page = await openPage(browser, '#left=54&right=30', {
                beforeLoad: (p) => (worker ? null : p.evaluateOnNewDocument(() => {
                    delete window.Worker;
                })),
            });
            try {
                await page.evaluate(() => {
                    window.said = [];
                    const announcer = document.getElementById('Announcer');
                    new MutationObserver(() => window.said.push(announcer.textContent)).observe(announcer, { childList: true, subtree: true });
                    // left=55 is stable, left=54 is not.
                    document.getElementById('TrackBar1').dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
                    document.getElementById('Button1').click();
                });
                await waitReady(page, 60000);
                const said = await page.evaluate(() => window.said);
                assert.equal(said.at(-1), 'Das Feld ist berechnet. Der Resonator ist stabil.', `worker: ${worker}`);
                assert.ok(!said.some((text) => text.includes('instabil')), `worker: ${worker}: ${JSON.stringify(said)}`);
            } finally {
                await page.close();
            }
        }
    });

    it('announces a changed verdict and the end of a field run, politely', async () => {
        const page = await openPage(browser, '#left=100&right=100');
        try {
            assert.deepEqual(await page.$eval('#Announcer', (e) => [e.getAttribute('role'), e.getAttribute('aria-live')]), ['status', 'polite']);
            assert.equal(await announced(page), '');
            await page.focus('#TrackBar1');
            // One step keeps it stable: nothing new to say.
            await page.keyboard.press('ArrowLeft');
            assert.equal(await announced(page), '');
            await page.keyboard.press('Home');
            assert.equal(await announced(page), 'Der Resonator ist jetzt instabil.');
            await page.click('#Button1');
            await waitReady(page);
            assert.equal(await announced(page), 'Das Feld ist berechnet. Der Resonator ist instabil.');
            await page.click('#CheckBox1');
            await page.click('#CheckBox2');
            assert.equal(await announced(page), 'Der Resonator ist jetzt ein Grenzfall.');
        } finally {
            await page.close();
        }
    });
});
