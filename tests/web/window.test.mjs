// The page as a file: one self-contained file under 1 MB that opens from disk
// with no network, the window's layout and controls, focus and tab order,
// the progress bar and the rows during a run, and no input acting meanwhile.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import {
    launch, openPage, waitReady, shownPixels, renderedBmp, renderedProgress, bmpPixels, pictureDifference,
    controlState, focusedId, PagePath, PageUrl, Defaults,
} from './support.mjs';

// Left, top, width, height in the client area below the menu bar.
const Layout = {
    Label3: [224, 0, null, 13],
    TrackBar3: [16, 24, 553, 45],
    Label1: [72, 80, null, 13],
    Label2: [416, 80, null, 13],
    Button1: [248, 96, 105, 33],
    TrackBar1: [16, 104, 217, 33],
    TrackBar2: [360, 104, 217, 33],
    ProgressBar1: [248, 136, 105, 17],
    CheckBox1Frame: [88, 144, 97, 17],
    CheckBox2Frame: [432, 144, 97, 17],
    Image1: [64, 184, 445, 150],
};

describe('the page file', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('is one file under 1 MB that loads nothing but itself', async () => {
        assert.ok(statSync(PagePath).size < 1024 * 1024, `${statSync(PagePath).size} bytes`);
        const requests = [];
        const page = await openPage(browser, '', {
            beforeLoad: async (p) => {
                p.on('request', (request) => requests.push(request.url()));
            },
        });
        try {
            const others = requests.filter((url) => url !== PageUrl && !url.startsWith('data:') && !url.startsWith('blob:'));
            assert.deepEqual(others, []);
            assert.ok(PageUrl.startsWith('file://'));
            assert.equal(await page.title(), 'Feldvista – "Lumora" Laser');
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    it('has the window\'s controls under their names, at their designed places', async () => {
        const page = await openPage(browser);
        try {
            const ids = ['Image1', 'TrackBar1', 'TrackBar2', 'TrackBar3', 'CheckBox1', 'CheckBox2', 'Button1',
                'ProgressBar1', 'Bild1', 'speichern1', 'Info1', 'AboutBox', 'OKButton'];
            const missing = await page.evaluate((ids) => ids.filter((id) => !document.getElementById(id)), ids);
            assert.deepEqual(missing, []);

            const boxes = await page.evaluate((names) => {
                const client = document.querySelector('.client').getBoundingClientRect();
                return Object.fromEntries(names.map((id) => {
                    const r = document.getElementById(id).getBoundingClientRect();
                    return [id, [r.left - client.left, r.top - client.top, r.width, r.height]];
                }));
            }, Object.keys(Layout));
            for (const [id, designed] of Object.entries(Layout)) {
                const expected = designed.map((v, n) => v ?? boxes[id][n]);
                assert.deepEqual(boxes[id], expected, id);
            }

            const texts = await page.evaluate(() => ['Label1', 'Label2', 'Label3', 'Button1', 'CheckBox1Frame', 'CheckBox2Frame', 'Bild1', 'speichern1', 'Info1']
                .map((id) => document.getElementById(id).textContent.trim()));
            assert.deepEqual(texts, ['Radius linker Spiegel', 'Radius rechter Spiegel', 'Position des rechten Spiegels',
                'Zeichne Feld', 'R = unendlich', 'R = unendlich', 'Bild', 'speichern', 'Info']);

            const sliders = await page.evaluate(() => ['TrackBar1', 'TrackBar2', 'TrackBar3'].map((id) => {
                const e = document.getElementById(id);
                return [e.getAttribute('aria-valuemin'), e.getAttribute('aria-valuemax'), e.getAttribute('aria-valuenow')].map(Number);
            }));
            assert.deepEqual(sliders, [[0, 100, 30], [0, 100, 30], [-14, 14, 0]]);

            // The picture's pixels, unscaled, and the draw button's font.
            const canvas = await page.evaluate(() => {
                const c = document.getElementById('Image1');
                return [c.width, c.height, c.clientWidth, c.clientHeight];
            });
            assert.deepEqual(canvas, [445, 150, 445, 150]);
            // Comic Sans MS where the system has it, else the Comic Neue the page carries.
            const font = await page.evaluate(async () => {
                await document.fonts.ready;
                const style = getComputedStyle(document.getElementById('Button1'));
                return [style.fontWeight, style.fontSize];
            });
            assert.deepEqual(font, ['700', '13px']);
            const cdp = await page.createCDPSession();
            await cdp.send('DOM.enable');
            await cdp.send('CSS.enable');
            const { root } = await cdp.send('DOM.getDocument');
            const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#Button1' });
            const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
            assert.match(fonts.map((f) => f.familyName).join(', '), /^Comic (Sans MS|Neue)( Bold)?$/);
        } finally {
            await page.close();
        }
    });

    it('starts with the focus on "Zeichne Feld", tabs in the desktop program\'s order and on past the window', async () => {
        const page = await openPage(browser, '#right-flat');
        try {
            assert.equal(await focusedId(page), 'Button1');
            const inWindow = () => page.evaluate(() => document.getElementById('Form1').contains(document.activeElement));
            const visited = [];
            for (let n = 0; n < 4; ++n) {
                await page.keyboard.press('Tab');
                visited.push(await focusedId(page));
            }
            // The greyed-out right radius slider is no tab stop.
            assert.deepEqual(visited, ['TrackBar1', 'TrackBar3', 'CheckBox1', 'CheckBox2']);
            await page.keyboard.press('Tab');
            assert.equal(await inWindow(), false, 'Tab leads on to the controls below the window');
            // The first control below the window: "Großansicht".
            assert.equal(await focusedId(page), 'enlarge');
            await page.keyboard.down('Shift');
            await page.keyboard.press('Tab');
            assert.equal(await focusedId(page), 'CheckBox2');
            for (let n = 0; n < 4; ++n)
                await page.keyboard.press('Tab');
            await page.keyboard.up('Shift');
            assert.equal(await focusedId(page), 'Button1');
        } finally {
            await page.close();
        }
    });

    it('shows each progress value of the run and keeps the last', async () => {
        const page = await openPage(browser);
        try {
            await page.evaluate(() => {
                // Each value set is a record whose old value is the one before it.
                window.progressSeen = [];
                new MutationObserver((records) => window.progressSeen.push(...records.map((r) => Number(r.oldValue))))
                    .observe(document.getElementById('ProgressBar1'), { attributes: true, attributeFilter: ['aria-valuenow'], attributeOldValue: true });
            });
            await page.evaluate(() => {
                window.statesSeen = [];
                new MutationObserver((records) => window.statesSeen.push(...records.map((r) => r.oldValue)))
                    .observe(document.documentElement, { attributes: true, attributeFilter: ['data-state'], attributeOldValue: true });
            });
            await page.keyboard.press('Enter');
            await waitReady(page);
            assert.deepEqual(await page.evaluate(() => [...window.statesSeen, document.documentElement.dataset.state]),
                ['ready', 'busy', 'ready']);
            const seen = await page.evaluate(() => [...window.progressSeen,
                Number(document.getElementById('ProgressBar1').getAttribute('aria-valuenow'))]);
            assert.deepEqual(seen, [0, ...renderedProgress({})]);
            assert.equal(seen.at(-1), 98);
            // A redraw leaves the bar as it is.
            await page.click('#CheckBox1');
            await waitReady(page);
            assert.equal(await page.$eval('#ProgressBar1', (e) => e.getAttribute('aria-valuenow')), '98');
        } finally {
            await page.close();
        }
    });

    it('shows the rows as the core finishes them, and takes no input meanwhile', async () => {
        // The field worker's messages wait at the page until released.
        const page = await openPage(browser, '', {
            beforeLoad: (p) => p.evaluateOnNewDocument(() => {
                window.held = [];
                const add = Worker.prototype.addEventListener;
                Worker.prototype.addEventListener = function (type, listener, ...rest) {
                    if (type !== 'message')
                        return add.call(this, type, listener, ...rest);
                    return add.call(this, type, (event) => window.held.push(() => listener.call(this, event)), ...rest);
                };
                window.release = (count) => window.held.splice(0, count ?? window.held.length).forEach((deliver) => deliver());
            }),
        });
        try {
            await page.keyboard.press('Enter');
            // The worker has sent all its steps (74 rows, the crosses) and the end.
            await page.waitForFunction(() => window.held.length === 76);
            await page.evaluate(() => window.release(10));
            const expected = bmpPixels(renderedBmp({ field: true }));
            const scene = bmpPixels(renderedBmp({}));
            const shown = await shownPixels(page);
            const row = (picture, y) => picture.colours.slice(y * picture.width, (y + 1) * picture.width).join();
            for (const y of [1, 10, 139, 148])
                assert.equal(row(shown, y), row(expected, y), `row ${y} is done`);
            for (const y of [11, 74, 75, 138])
                assert.equal(row(shown, y), row(scene, y), `row ${y} is still to come`);
            assert.equal(await page.$eval('#ProgressBar1', (e) => e.getAttribute('aria-valuenow')), String(renderedProgress({})[9]));
            assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'busy');

            // Nothing acts meanwhile.
            await page.keyboard.press('Tab');
            await page.keyboard.press('ArrowRight');
            await page.click('#CheckBox1');
            await page.click('#TrackBar3');
            await page.click('#Info1');
            await page.click('#Bild1');
            await page.evaluate(() => window.release());
            await waitReady(page);
            const { field, ...controls } = Defaults;
            assert.deepEqual(await controlState(page), controls);
            assert.equal(await focusedId(page), 'Button1');
            assert.equal(await page.$eval('#AboutBoxLayer', (e) => e.hidden), true);
            assert.equal(await page.$eval('#BildMenu', (e) => e.hidden), true);
            assert.equal(pictureDifference(await shownPixels(page), expected), '');
        } finally {
            await page.close();
        }
    });

    it('runs the field in the page itself where the browser gives it no worker', async () => {
        const page = await openPage(browser, '#left=12&right=88&shift=3', {
            beforeLoad: (p) => p.evaluateOnNewDocument(() => {
                delete window.Worker;
            }),
        });
        try {
            await page.keyboard.press('Enter');
            await waitReady(page);
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({ left: 12, right: 88, shift: 3, field: true }))), '');
            assert.equal(await page.$eval('#ProgressBar1', (e) => e.getAttribute('aria-valuenow')), '98');
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    // The first scene is drawn from the link before the window is built;
    // the window keeps it, and draws the setup its controls hold after a
    // step of the shift there and back, which must be the same picture: the light's round trips, the ray and the spots, a flat
    // mirror; a link's field is run once the page is filled, over its scene;
    // a link's language is shown with the first scene.
    it('paints a link\'s scene first as the window shows it once ready', async () => {
        const pictureNow = () => {
            const canvas = document.getElementById('Image1');
            return [...canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data].join();
        };
        const cases = [
            ['#left=75&right=75&ray=20&beam&tem=1,0'], ['#left=60&right=64&shift=-9&light&trips=5'], ['#left=75&right=75&light'],
            ['#left-flat&right=40&bounces=3&ray=-30'], ['#left=12&right=88&shift=3&field&phase=90', '#left=12&right=88&shift=3'],
            ['#left=70&right=50&lang=en'],
        ];
        for (const [hash, sameAs = hash] of cases) {
            const page = await openPage(browser, hash, {
                beforeLoad: (tab) => tab.evaluateOnNewDocument((read) => {
                    const picture = new Function(`return (${read})()`);
                    const mark = performance.mark.bind(performance);
                    performance.mark = (name, ...rest) => {
                        if (name === 'first-scene' && window.firstScene === undefined) {
                            window.firstScene = picture();
                            window.firstSceneWords = [document.documentElement.lang, document.getElementById('Button1').textContent];
                        }
                        return mark(name, ...rest);
                    };
                }, pictureNow.toString()),
            });
            const scene = sameAs === hash ? page : await openPage(browser, sameAs);
            try {
                const first = await page.evaluate(() => window.firstScene);
                assert.ok(first !== undefined, `${hash}: no first scene`);
                assert.ok(first === await scene.evaluate(pictureNow), `${hash}: the first scene is not the scene of ${sameAs} once ready`);
                await scene.focus('#TrackBar3');
                for (const key of ['ArrowRight', 'ArrowLeft']) {
                    await scene.keyboard.press(key);
                    await waitReady(scene);
                }
                assert.ok(first === await scene.evaluate(pictureNow), `${hash}: the window draws another scene than the first from its controls`);
                // The page's words are the link's from the first scene on.
                assert.deepEqual(await page.evaluate(() => window.firstSceneWords),
                    await page.evaluate(() => [document.documentElement.lang, document.getElementById('Button1').textContent]));
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
                if (scene !== page)
                    await scene.close();
            }
        }
    });

    it('shows the picture crisp and unscaled in size at a device pixel ratio of 2', async () => {
        const page = await browser.newPage();
        try {
            await page.setViewport({ width: 700, height: 800, deviceScaleFactor: 2 });
            await page.goto(PageUrl);
            await waitReady(page);
            const shown = await page.$eval('#Image1', (c) => [c.width, c.clientWidth, getComputedStyle(c).imageRendering]);
            assert.deepEqual(shown, [445, 445, 'pixelated']);
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({}))), '');
        } finally {
            await page.close();
        }
    });
});
