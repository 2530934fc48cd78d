// The teaching view: frames through the link and the phase control, the
// beam, "speichern" and "Bild als PNG" all equal feldvista-render's
// pictures; the motion runs and stops, and holds still for reduced motion;
// a click, a drag or an arrow key in the stability diagram lands on the
// nearest reachable sliders; the enlarged view's size; axe-core's rules.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import {
    launch, openPage, waitReady, shownPixels, bmpPixels, pictureDifference, controlState, renderArguments,
    scratchFolder, RenderPath, Defaults, accessViolations,
} from './support.mjs';

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// feldvista-render's BMP for a setup with --phase and --beam where asked.
const rendered = new Map();
function renderedPicture(partial, { phase = null, beam = false } = {}) {
    const setup = { ...Defaults, ...partial };
    const args = [...renderArguments(setup)];
    if (phase !== null)
        args.push(`--phase=${phase}`);
    if (beam)
        args.push('--beam');
    const key = args.join(' ');
    if (!rendered.has(key)) {
        const folder = scratchFolder('feldvista-render-');
        const file = join(folder, 'picture.bmp');
        execFileSync(RenderPath, [...args, '-o', file]);
        rendered.set(key, readFileSync(file));
        rmSync(folder, { recursive: true, force: true });
    }
    return rendered.get(key);
}

async function assertShows(page, partial, options) {
    assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedPicture(partial, options))), '');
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

const phaseState = (page) => page.evaluate(() => ({
    phase: Number(document.getElementById('phase').value),
    wave: document.getElementById('wave').textContent,
    waveDisabled: document.getElementById('wave').disabled,
    hash: location.hash,
}));

const fieldRuns = (page) => page.evaluate(() => performance.getEntriesByName('field-run').length);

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
                await assertShows(page, { ...c.setup, field: c.field ?? true }, { phase: c.phase, beam: c.beam });
                assert.equal((await phaseState(page)).phase, c.phase ?? 0);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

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
        } finally {
            await cdp.detach();
            await page.close();
            rmSync(folder, { recursive: true, force: true });
        }
    });
});

describe('the waves in motion', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('waits for a field, runs, shows the frame where it stops, and names it in the link', async () => {
        const page = await openPage(browser, '#left=70&right=50&shift=-4');
        try {
            assert.deepEqual(await page.$$eval('#wave, #phase', (l) => l.map((e) => e.disabled)), [true, true]);
            await page.click('#Button1');
            await waitReady(page);
            await page.click('#wave');
            const first = await phaseState(page);
            assert.equal(first.wave, 'Anhalten');
            assert.match(first.hash, /&field&wave$/);
            await pause(400);
            const later = await phaseState(page);
            assert.notEqual(later.phase, first.phase, 'the phase advances by itself');
            await page.click('#wave');
            const stopped = await phaseState(page);
            await pause(200);
            assert.deepEqual(await phaseState(page), stopped, 'nothing moves once stopped');
            assert.equal(stopped.wave, 'Welle bewegen');
            assert.match(stopped.hash, new RegExp(`&field&phase=${stopped.phase}$`));
            await assertShows(page, { left: 70, right: 50, shift: -4, field: true }, { phase: stopped.phase });
            assert.equal(await fieldRuns(page), 1);
        } finally {
            await page.close();
        }
    });

    const enders = [
        { name: 'a slider key', act: async (page) => { await page.focus('#TrackBar1'); await page.keyboard.press('ArrowRight'); }, setup: { left: 71 } },
        { name: 'a check box', act: (page) => page.click('#CheckBox2'), setup: { left: 70, rightFlat: true } },
        { name: 'the phase control', act: async (page) => { await page.focus('#phase'); await page.keyboard.press('Home'); }, setup: { left: 70, field: true }, waveEnabled: true },
    ];
    for (const e of enders) {
        it(`ends at ${e.name}`, async () => {
            const page = await openPage(browser, '#left=70&field&wave');
            try {
                await waitReady(page);
                assert.equal((await phaseState(page)).wave, 'Anhalten');
                await e.act(page);
                const state = await phaseState(page);
                assert.equal(state.wave, 'Welle bewegen');
                assert.equal(state.waveDisabled, !e.waveEnabled);
                assert.equal(state.phase, 0);
                await pause(150);
                await assertShows(page, e.setup);
                assert.doesNotMatch(state.hash, /wave|phase/);
            } finally {
                await page.close();
            }
        });
    }

    it('holds still for reduced motion: the button moves the waves on a step per press', async () => {
        const page = await openPage(browser, '#left=70&field&wave', {
            beforeLoad: (p) => p.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]),
        });
        try {
            await waitReady(page);
            await pause(300);
            const still = await phaseState(page);
            assert.equal(still.phase, 0);
            assert.equal(still.wave, 'Welle bewegen');
            assert.equal(await page.$eval('#MotionNote', (e) => e.hidden), false);
            await page.click('#wave');
            await page.click('#wave');
            await pause(300);
            const stepped = await phaseState(page);
            assert.equal(stepped.phase, 60);
            assert.equal(stepped.wave, 'Welle bewegen');
            await assertShows(page, { left: 70, field: true }, { phase: 60 });
        } finally {
            await page.close();
        }
    });
});

// g1 of a left slider position and g2 of a right one at a shift, by
// feldvista-render --info (both sliders at the position).
const gValues = new Map();
function gAt(position, shift) {
    const key = `${position} ${shift}`;
    if (!gValues.has(key)) {
        const folder = scratchFolder('feldvista-render-');
        const info = execFileSync(RenderPath, [`--left=${position}`, `--right=${position}`, `--shift=${shift}`, '--info', '-o', join(folder, 'i.bmp')],
            { encoding: 'utf8' });
        rmSync(folder, { recursive: true, force: true });
        const lines = Object.fromEntries(info.trim().split('\n').map((line) => line.split(': ')));
        gValues.set(key, { g1: Number(lines.g1), g2: Number(lines.g2) });
    }
    return gValues.get(key);
}

// The slider position whose g lies nearest to the target: g grows with the
// position (a larger radius), so a bisection finds the first one at or past
// it, and the one before may be nearer.
function nearestPosition(name, target, shift) {
    let low = 0;
    let high = 100;
    while (low < high) {
        const middle = (low + high) >> 1;
        if (gAt(middle, shift)[name] < target)
            low = middle + 1;
        else
            high = middle;
    }
    if (low > 0 && Math.abs(gAt(low - 1, shift)[name] - target) <= Math.abs(gAt(low, shift)[name] - target))
        return low - 1;
    return low;
}

function nearestSliders(shift, g1, g2) {
    return { left: nearestPosition('g1', g1, shift), right: nearestPosition('g2', g2, shift) };
}

// Where to point for (g1, g2): the whole client pixel nearest to it, through
// the diagram's landmarks (1, 1) and (-1, -1) as drawn and the SVG's own
// placement on the screen, and the point of the plane that pixel is.
function aim(page, g1, g2) {
    return page.evaluate((g1, g2) => {
        const svg = document.querySelector('#diagram svg');
        svg.scrollIntoView({ block: 'center' });
        const [parallel, , concentric] = [...svg.querySelectorAll('#landmarks circle')]
            .map((c) => ({ x: c.cx.baseVal.value, y: c.cy.baseVal.value }));
        const toScreen = svg.getScreenCTM();
        const screen = new DOMPoint(concentric.x + ((g1 + 1) / 2) * (parallel.x - concentric.x),
            concentric.y + ((g2 + 1) / 2) * (parallel.y - concentric.y)).matrixTransform(toScreen);
        const x = Math.round(screen.x);
        const y = Math.round(screen.y);
        const units = new DOMPoint(x, y).matrixTransform(toScreen.inverse());
        return {
            x,
            y,
            g1: -1 + (2 * (units.x - concentric.x)) / (parallel.x - concentric.x),
            g2: -1 + (2 * (units.y - concentric.y)) / (parallel.y - concentric.y),
        };
    }, g1, g2);
}

describe('the stability diagram', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    // Points well inside one reachable point's neighbourhood.
    const clicks = [
        { name: 'in the stable region', shift: 0, g1: 0.5, g2: 0.2 },
        { name: 'beyond the concentric point', shift: -8, g1: -2.3, g2: -0.7 },
        { name: 'where both mirrors are nearly flat', shift: 6, g1: 0.72, g2: 0.61 },
    ];
    for (const c of clicks) {
        it(`lands a click ${c.name} on the nearest reachable sliders, as moving them would`, async () => {
            const page = await openPage(browser, `#shift=${c.shift}&field`);
            try {
                const at = await aim(page, c.g1, c.g2);
                const expected = nearestSliders(c.shift, at.g1, at.g2);
                await page.mouse.click(at.x, at.y);
                assert.deepEqual(await controlState(page), { ...expected, shift: c.shift, leftFlat: false, rightFlat: false });
                await assertShows(page, { ...expected, shift: c.shift });
                assert.equal(await page.evaluate(() => location.hash), `#left=${expected.left}&right=${expected.right}&shift=${c.shift}`);
                assert.equal(await focusedDiagram(page), true);
            } finally {
                await page.close();
            }
        });
    }

    it('follows a drag, keeps a flat mirror flat, and steps with the arrow keys', async () => {
        const page = await openPage(browser, '#right-flat');
        try {
            const from = await aim(page, -1.5, 1);
            const to = await aim(page, 0.4, 0.3);
            await page.mouse.move(from.x, from.y);
            await page.mouse.down();
            await page.mouse.move((from.x + to.x) / 2, from.y, { steps: 4 });
            await page.mouse.move(to.x, to.y, { steps: 4 });
            await page.mouse.up();
            const dragged = nearestSliders(0, to.g1, 1).left;
            assert.deepEqual(await controlState(page), { left: dragged, right: 30, shift: 0, leftFlat: false, rightFlat: true });
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press('ArrowLeft');
            assert.deepEqual(await controlState(page), { left: dragged + 1, right: 30, shift: 0, leftFlat: false, rightFlat: true });
            await assertShows(page, { left: dragged + 1, rightFlat: true });
            assert.match(await page.$eval('#DiagramPoint', (e) => e.textContent), /rechter Regler eben/);
        } finally {
            await page.close();
        }
    });

    it('moves the right slider with Up and Down, and the picture with it', async () => {
        const page = await openPage(browser, '#left=50&right=50&field');
        try {
            await page.focus('#diagram');
            await page.keyboard.press('ArrowUp');
            await page.keyboard.press('ArrowUp');
            await page.keyboard.press('ArrowDown');
            assert.deepEqual(await controlState(page), { left: 50, right: 51, shift: 0, leftFlat: false, rightFlat: false });
            await assertShows(page, { left: 50, right: 51 });
        } finally {
            await page.close();
        }
    });
});

const focusedDiagram = (page) => page.evaluate(() => document.activeElement?.id === 'diagram');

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
            assert.equal(await page.$eval('#enlarge', (e) => e.getAttribute('aria-pressed')), 'true');
            await page.click('#enlarge');
            assert.deepEqual([(await pictureBox(page)).width, await page.$eval('#enlarge', (e) => e.getAttribute('aria-pressed'))], [445, 'false']);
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
