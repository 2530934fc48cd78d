// Frames and the beam: frames through the link and the phase control, the
// beam, "speichern" and "Bild als PNG" (enlarged too) all equal
// feldvista-render's pictures.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { launch, openPage, waitReady, bmpPixels, pictureDifference, scratchFolder } from './support.mjs';
import { renderedPicture, assertShows, phaseState, fieldRuns } from './teaching_support.mjs';

// A picture with every pixel repeated factor times across and down.
function enlarged({ width, height, colours }, factor) {
    const out = new Uint32Array(width * factor * height * factor);
    for (let y = 0; y < height * factor; ++y) {
        for (let x = 0; x < width * factor; ++x)
            out[y * width * factor + x] = colours[Math.floor(y / factor) * width + Math.floor(x / factor)];
    }
    return { width: width * factor, height: height * factor, colours: out };
}

// The pixels of an 8-bit RGB or RGBA PNG as 0x00BBGGRR colours, top row first.
function pngPixels(bytes) {
    assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'PNG signature');
    let at = 8;
    let header = null;
    const data = [];
    while (at < bytes.length) {
        const length = bytes.readUInt32BE(at);
        const type = bytes.toString('latin1', at + 4, at + 8);
        const body = bytes.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR')
            header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colourType: body[9], interlace: body[12] };
        else if (type === 'IDAT')
            data.push(body);
        at += 12 + length;
    }
    assert.ok(header.depth === 8 && (header.colourType === 2 || header.colourType === 6) && header.interlace === 0,
        `an 8-bit RGB(A) PNG, not ${JSON.stringify(header)}`);
    const { width, height } = header;
    const channels = header.colourType === 6 ? 4 : 3;
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const rows = [];
    let previous = new Uint8Array(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Uint8Array.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? line[i - channels] : 0;
            const up = previous[i];
            const upLeft = i >= channels ? previous[i - channels] : 0;
            const paeth = () => {
                const p = left + up - upLeft;
                const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
                return a <= b && a <= c ? left : b <= c ? up : upLeft;
            };
            const add = [0, left, up, (left + up) >> 1, 0][filter] ?? Number.NaN;
            line[i] = (line[i] + (filter === 4 ? paeth() : add)) & 0xff;
        }
        rows.push(line);
        previous = line;
    }
    const colours = new Uint32Array(width * height);
    rows.forEach((line, y) => {
        for (let x = 0; x < width; ++x) {
            const p = x * channels;
            const opaque = channels === 3 || line[p + 3] === 255;
            colours[y * width + x] = opaque ? line[p] | (line[p + 1] << 8) | (line[p + 2] << 16) : 0xff000000;
        }
    });
    return { width, height, colours };
}

describe('frames and the beam', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    const press = (key, times = 1) => async (page) => {
        await page.focus('#phase');
        for (let n = 0; n < times; ++n)
            await page.keyboard.press(key);
    };
    const cases = [
        { name: 'a link with a phase', hash: '#left=66&shift=-6&field&phase=90', setup: { left: 66, shift: -6 }, phase: 90 },
        { name: 'a link with a phase and the beam', hash: '#left=75&right=75&field&phase=180&beam', setup: { left: 75, right: 75 }, phase: 180, beam: true },
        { name: 'the phase control: End, then Left twice', hash: '#left=40&right=80&shift=5&field', setup: { left: 40, right: 80, shift: 5 },
            act: async (page) => { await press('End')(page); await press('ArrowLeft', 2)(page); }, phase: 357 },
        { name: 'the phase control back at 0 shows the field itself', hash: '#left=20&right=90&field&beam', setup: { left: 20, right: 90 },
            act: async (page) => { await press('ArrowRight', 3)(page); await press('Home')(page); }, phase: null, beam: true },
        { name: 'flat mirrors: a frame, and no mode for the beam', hash: '#left-flat&right-flat&shift=14&field&phase=45&beam',
            setup: { leftFlat: true, rightFlat: true, shift: 14 }, phase: 45, beam: true },
        { name: 'the beam over the bare scene', hash: '#left=75&right=75&beam', setup: { left: 75, right: 75 }, field: false, beam: true },
        { name: 'a concentric-side setting with the beam', hash: '#left=5&right=8&shift=-10&field&phase=300&beam',
            setup: { left: 5, right: 8, shift: -10 }, phase: 300, beam: true },
    ];
    for (const c of cases) {
        it(`shows the renderer's picture for ${c.name}`, async () => {
            const page = await openPage(browser, c.hash);
            try {
                await waitReady(page);
                await c.act?.(page);
                await waitReady(page);
                await assertShows(page, { ...c.setup, field: c.field ?? true }, { phase: c.phase, beam: c.beam });
                assert.equal((await phaseState(page)).phase, c.phase ?? 0);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    it('shows the same frames where the browser gives the page no worker', async () => {
        const page = await openPage(browser, '#left=55&right=85&shift=-3&field&phase=135&beam', {
            beforeLoad: (p) => p.evaluateOnNewDocument(() => {
                window.Worker = undefined;
            }),
        });
        try {
            await waitReady(page);
            await assertShows(page, { left: 55, right: 85, shift: -3, field: true }, { phase: 135, beam: true });
            await page.focus('#phase');
            await page.keyboard.press('ArrowRight');
            await assertShows(page, { left: 55, right: 85, shift: -3, field: true }, { phase: 136, beam: true });
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    it('takes the beam away and brings it back without a new field run', async () => {
        const page = await openPage(browser, '#left=75&right=75&field&phase=120');
        try {
            await waitReady(page);
            const setup = { left: 75, right: 75, field: true };
            await page.click('#beam');
            await assertShows(page, setup, { phase: 120, beam: true });
            assert.match(await page.evaluate(() => location.hash), /&phase=120&beam$/);
            await page.click('#beam');
            await assertShows(page, setup, { phase: 120 });
            assert.equal(await fieldRuns(page), 1);
            assert.doesNotMatch(await page.evaluate(() => location.hash), /beam/);
        } finally {
            await page.close();
        }
    });

    it('saves the frame shown, beam included, as the renderer\'s BMP and as a PNG of the same pixels', async () => {
        const folder = scratchFolder('feldvista-download-');
        const page = await openPage(browser, '#left=60&right=45&shift=3&field&phase=200&beam', {
            beforeLoad: (p) => p.evaluateOnNewDocument(() => {
                delete Window.prototype.showSaveFilePicker;
                delete window.showSaveFilePicker;
            }),
        });
        const cdp = await browser.target().createCDPSession();
        try {
            await waitReady(page);
            await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
            const downloaded = () => new Promise((resolve, reject) => {
                const listener = (e) => {
                    if (e.state === 'completed' || e.state === 'canceled') {
                        cdp.off('Browser.downloadProgress', listener);
                        (e.state === 'completed' ? resolve : reject)();
                    }
                };
                cdp.on('Browser.downloadProgress', listener);
            });
            const expected = renderedPicture({ left: 60, right: 45, shift: 3, field: true }, { phase: 200, beam: true });
            let done = downloaded();
            await page.click('#Bild1');
            await page.click('#speichern1');
            await done;
            done = downloaded();
            await page.click('#SavePng');
            await done;
            assert.deepEqual(readdirSync(folder).sort(), ['Bild.bmp', 'Bild.png']);
            assert.deepEqual(readFileSync(join(folder, 'Bild.bmp')), expected);
            assert.equal(pictureDifference(pngPixels(readFileSync(join(folder, 'Bild.png'))), bmpPixels(expected)), '');
            // Enlarged for slides: each pixel a 4 x 4 square of its colour.
            await page.select('#png-scale', '4');
            done = downloaded();
            await page.click('#SavePng');
            await done;
            // Written over the first, or beside it under a new name.
            const [latest] = readdirSync(folder).filter((name) => name.endsWith('.png'))
                .sort((a, b) => statSync(join(folder, b)).mtimeMs - statSync(join(folder, a)).mtimeMs);
            assert.equal(pictureDifference(pngPixels(readFileSync(join(folder, latest))), enlarged(bmpPixels(expected), 4)), '');
        } finally {
            await cdp.detach();
            await page.close();
            rmSync(folder, { recursive: true, force: true });
        }
    });

    it('says so and offers the BMP where the browser\'s PNG holds other pixels, saving no PNG', async () => {
        const folder = scratchFolder('feldvista-download-');
        const page = await openPage(browser, '#left=60&right=45&field', {
            beforeLoad: (p) => p.evaluateOnNewDocument(() => {
                delete Window.prototype.showSaveFilePicker;
                delete window.showSaveFilePicker;
            }),
        });
        const cdp = await browser.target().createCDPSession();
        try {
            await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
            // As a browser that resists fingerprinting encodes: a few pixels
            // a little off, on a copy, so the canvas itself stays.
            await page.evaluate(() => {
                const noisy = (canvas) => {
                    const copy = document.createElement('canvas');
                    copy.width = canvas.width;
                    copy.height = canvas.height;
                    const context = copy.getContext('2d');
                    context.drawImage(canvas, 0, 0);
                    const pixels = context.getImageData(0, 0, copy.width, copy.height);
                    for (let n = 0; n < 7; ++n)
                        pixels.data[(n * 9973 * 4) % pixels.data.length] ^= 1;
                    context.putImageData(pixels, 0, 0);
                    return copy;
                };
                const toBlob = HTMLCanvasElement.prototype.toBlob;
                const toDataURL = HTMLCanvasElement.prototype.toDataURL;
                HTMLCanvasElement.prototype.toBlob = function (...args) {
                    return toBlob.apply(noisy(this), args);
                };
                HTMLCanvasElement.prototype.toDataURL = function (...args) {
                    return toDataURL.apply(noisy(this), args);
                };
            });
            await page.click('#SavePng');
            await page.waitForFunction(() => !document.getElementById('PngNote').hidden);
            assert.equal(await page.$eval('#PngNoteText', (e) => e.textContent),
                'Der Browser hat das PNG verändert: 7 Pixel weichen vom Bild ab, wie es ein Schutz vor Fingerprinting tut. '
                + 'Das PNG ist nicht gespeichert; die BMP-Datei hält das Bild unverändert.');
            const done = new Promise((resolve, reject) => {
                const listener = (e) => {
                    if (e.state === 'completed' || e.state === 'canceled') {
                        cdp.off('Browser.downloadProgress', listener);
                        (e.state === 'completed' ? resolve : reject)();
                    }
                };
                cdp.on('Browser.downloadProgress', listener);
            });
            await page.click('#png-save-bmp');
            await done;
            assert.deepEqual(readdirSync(folder), ['Bild.bmp']);
            assert.deepEqual(readFileSync(join(folder, 'Bild.bmp')), renderedPicture({ left: 60, right: 45, field: true }));
            // In English too.
            await page.select('#language', 'en');
            assert.match(await page.$eval('#PngNoteText', (e) => e.textContent), /^The browser changed the PNG: 7 pixels differ/u);
            assert.deepEqual(page.errors, []);
        } finally {
            await cdp.detach();
            await page.close();
            rmSync(folder, { recursive: true, force: true });
        }
    });

    it('says so when the browser cannot encode the PNG', async () => {
        const page = await openPage(browser, '#left=60');
        try {
            await waitReady(page);
            await page.evaluate(() => {
                HTMLCanvasElement.prototype.toBlob = (callback) => setTimeout(() => callback(null), 0);
            });
            await page.click('#SavePng');
            await page.waitForFunction(() => !document.getElementById('MessageBoxLayer').hidden);
            assert.equal(await page.$eval('#MessageText', (e) => e.textContent), 'PNG konnte nicht erzeugt werden.');
            await page.keyboard.press('Enter');
            assert.equal(await page.$eval('#MessageBoxLayer', (e) => e.hidden), true);
        } finally {
            await page.close();
        }
    });
});
