// The readouts beside the window: the mode's numbers as feldvista-render
// --info gives them, in German; and the stability diagram: a click, a drag or
// an arrow key in it lands on the nearest reachable sliders, as moving them
// would.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { launch, openPage, waitReady, controlState, scratchFolder, RenderPath, renderedInfo } from './support.mjs';
import { assertShows } from './teaching_support.mjs';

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
        const [parallel, , concentric] = [...svg.querySelectorAll('#fv-diagram-landmarks circle')]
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

const focusedDiagram = (page) => page.evaluate(() => document.activeElement?.id === 'diagram');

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

    it('follows a drag, keeps a flat mirror flat along g2 = 1, takes it curved below, and steps with the arrow keys', async () => {
        const page = await openPage(browser, '#right-flat');
        try {
            // Aimed once, before the drag: nothing moves the diagram under the pointer.
            const from = await aim(page, -2.5, 1);
            const halfway = await aim(page, -2, 1);
            const to = await aim(page, 0.4, 0.3);
            await page.mouse.move(from.x, from.y);
            await page.mouse.down();
            await page.mouse.move(halfway.x, halfway.y, { steps: 4 });
            // Along g2 = 1 the right mirror stays flat, its slider where it was.
            const along = nearestSliders(0, halfway.g1, 1).left;
            assert.deepEqual(await controlState(page), { left: along, right: 30, shift: 0, leftFlat: false, rightFlat: true });
            await waitReady(page);
            assert.match(await page.$eval('#DiagramPoint', (e) => e.textContent), /rechter Spiegel eben/);
            // Into the stable region, where the mode's rows come.
            await page.mouse.move(to.x, to.y, { steps: 8 });
            await page.mouse.up();
            // At g2 = 0.3 a curved right mirror lies nearer: its box is cleared.
            const dragged = nearestSliders(0, to.g1, to.g2);
            await waitReady(page);
            assert.equal(await page.$eval('#Stability', (e) => e.dataset.verdict), 'stable');
            assert.deepEqual(await controlState(page), { ...dragged, shift: 0, leftFlat: false, rightFlat: false });
            assert.equal(await page.$eval('#TrackBar2', (e) => e.getAttribute('aria-disabled')), 'false');
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press('ArrowRight');
            await page.keyboard.press('ArrowLeft');
            assert.deepEqual(await controlState(page), { left: dragged.left + 1, right: dragged.right, shift: 0, leftFlat: false, rightFlat: false });
            await assertShows(page, { left: dragged.left + 1, right: dragged.right });
        } finally {
            await page.close();
        }
    });

    // A drag across stable, unstable and flat settings changes the readouts,
    // the mode's rows and the page's address; none of it moves the diagram
    // under the pointer, on a phone, a laptop, a tablet either way, a
    // projector, or in the presentation view.
    const screens = [
        { width: 390, height: 844, hash: '' },
        { width: 700, height: 800, hash: '#lang=en&more' },
        { width: 768, height: 1024, hash: '#more&ray' },
        { width: 1024, height: 768, hash: '#more' },
        { width: 1280, height: 800, hash: '#lang=en&more' },
        { width: 1920, height: 1080, hash: '#more&ray' },
        { width: 1920, height: 1080, hash: '#more&ray', view: true },
        { width: 1280, height: 720, hash: '#lang=en&more', view: true },
    ];
    for (const s of screens) {
        it(`stays where it is under a dragging pointer, ${s.width} x ${s.height} ${s.hash}${s.view ? ' in the presentation view' : ''}`, async () => {
            const page = await openPage(browser, s.hash, { beforeLoad: (p) => p.setViewport({ width: s.width, height: s.height }) });
            try {
                if (s.view) {
                    await page.click('#enlarge');
                    await page.waitForFunction(() => document.documentElement.classList.contains('enlarged'));
                }
                await page.evaluate(() => document.querySelector('#diagram svg').scrollIntoView({ block: 'center' }));
                const place = () => page.evaluate(() => {
                    const box = document.querySelector('#diagram svg').getBoundingClientRect();
                    return [box.x, box.y, box.width, box.height];
                });
                const start = await place();
                // From the top left across to the right and down, to and fro.
                const path = [[-4.5, 1], [-2, 1], [0.5, 1], [0.5, 0.5], [-1, 0.5], [-1, -1], [0.9, 0.9], [1, -3], [-3, -3], [0.3, 0.2]];
                const points = [];
                for (const [g1, g2] of path)
                    points.push(await aim(page, g1, g2));
                const verdicts = new Set();
                const moved = [];
                await page.mouse.move(points[0].x, points[0].y);
                await page.mouse.down();
                for (const point of points.slice(1)) {
                    await page.mouse.move(point.x, point.y, { steps: 3 });
                    await waitReady(page);
                    verdicts.add(await page.$eval('#Stability', (e) => e.dataset.verdict));
                    const now = await place();
                    if (now.some((value, n) => Math.abs(value - start[n]) > 0.01))
                        moved.push(`${now} after ${point.g1.toFixed(2)}, ${point.g2.toFixed(2)}`);
                }
                await page.mouse.up();
                assert.deepEqual(moved, [], `from ${start}`);
                assert.deepEqual([...verdicts].sort(), ['marginal', 'stable', 'unstable']);
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    it('takes the flat setting as the arrow\'s step beyond position 100, the slider greyed where it stands', async () => {
        const page = await openPage(browser, '#left=99&right=100&shift=14');
        try {
            await page.focus('#diagram');
            const steps = [
                ['ArrowRight', { left: 100, leftFlat: false }],
                ['ArrowRight', { left: 100, leftFlat: true }],
                ['ArrowRight', { left: 100, leftFlat: true }],
                ['ArrowLeft', { left: 100, leftFlat: false }],
                ['ArrowLeft', { left: 99, leftFlat: false }],
            ];
            for (const [key, expected] of steps) {
                await page.keyboard.press(key);
                assert.deepEqual(await controlState(page), { ...expected, right: 100, shift: 14, rightFlat: false }, key);
                assert.equal(await page.$eval('#TrackBar1', (e) => e.getAttribute('aria-disabled')), String(expected.leftFlat), key);
            }
            await page.keyboard.press('ArrowUp');
            assert.deepEqual(await controlState(page), { left: 99, right: 100, shift: 14, leftFlat: false, rightFlat: true });
            await assertShows(page, { left: 99, right: 100, shift: 14, rightFlat: true });
            assert.equal(await page.evaluate(() => location.hash), '#left=99&right=100&shift=14&right-flat');
        } finally {
            await page.close();
        }
    });

    // A click on a landmark's dot, within its 24-pixel target, or on its
    // name gives the setting nearest to the landmark, flat mirrors included,
    // never the reachable point under the word; the point's text says how
    // far that lies from it (the renderer's g values, to four decimals).
    const landmarks = [
        { name: 'plan-parallel', index: 0, flat: true },
        { name: 'konfokal', index: 1, flat: false },
        { name: 'konzentrisch', index: 2, flat: false },
    ];
    const aims = [
        { on: 'its dot', at: (dot) => dot },
        // 11 of the target's 12 pixels from the dot's centre.
        { on: 'the rim of its dot\'s target', at: (dot) => ({ x: dot.x + 7.7, y: dot.y - 7.8 }) },
        { on: 'its name', at: (dot, name) => name },
        { on: 'the start of its name', at: (dot, name) => ({ x: name.left + 3, y: name.y }) },
    ];
    for (const c of landmarks) {
        for (const aim of aims) {
            it(`lands a click on ${aim.on}, "${c.name}", on the setting nearest to it and says how near`, async () => {
                const page = await openPage(browser, '#left=60&right=60&left-flat');
                try {
                    const { dot, name } = await page.evaluate((index) => {
                        const circle = document.querySelectorAll('#fv-diagram-landmarks circle')[index];
                        circle.scrollIntoView({ block: 'center' });
                        const centre = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2, left: r.left });
                        const text = document.querySelectorAll('#fv-diagram-landmarks text')[index];
                        return { dot: centre(circle.getBoundingClientRect()), name: centre(text.getBoundingClientRect()) };
                    }, c.index);
                    const point = aim.at(dot, name);
                    await page.mouse.click(point.x, point.y);
                    await waitReady(page);
                    const target = [1, 0, -1][c.index];
                    const state = await controlState(page);
                    if (c.flat) {
                        // Both boxes ticked, as a click on them would; the sliders stay, greyed.
                        assert.deepEqual(state, { left: 60, right: 60, shift: 0, leftFlat: true, rightFlat: true });
                        assert.deepEqual(await page.$$eval('#TrackBar1, #TrackBar2', (l) => l.map((e) => e.getAttribute('aria-disabled'))), ['true', 'true']);
                        assert.match(await page.$eval('#DiagramPoint', (e) => e.textContent), /Grenzfall/);
                    } else {
                        assert.deepEqual(state, { ...nearestSliders(0, target, target), shift: 0, leftFlat: false, rightFlat: false });
                    }
                    const info = renderedInfo(state);
                    const distance = Math.hypot(Number(info.g1) - target, Number(info.g2) - target);
                    const text = await page.$eval('#DiagramPoint', (e) => e.textContent);
                    const expected = `Nächster markierter Punkt: ${c.name}, Abstand ${distance.toFixed(4).replace('.', ',')}.`;
                    assert.ok(text.endsWith(expected), `"${expected}" ending "${text}"`);
                    await assertShows(page, state);
                } finally {
                    await page.close();
                }
            });
        }
    }

    // Just outside a dot's target the pointer picks the reachable point
    // under it, as anywhere else: 14 pixels above the confocal dot.
    it('picks the reachable point beside a dot, outside its target', async () => {
        const page = await openPage(browser, '#left=60&right=60');
        try {
            const at = await aim(page, 0, 0);
            const point = await page.evaluate((x, y) => {
                const svg = document.querySelector('#diagram svg');
                const [parallel, , concentric] = [...svg.querySelectorAll('#fv-diagram-landmarks circle')]
                    .map((c) => ({ x: c.cx.baseVal.value, y: c.cy.baseVal.value }));
                const units = new DOMPoint(x, y).matrixTransform(svg.getScreenCTM().inverse());
                return {
                    g1: -1 + (2 * (units.x - concentric.x)) / (parallel.x - concentric.x),
                    g2: -1 + (2 * (units.y - concentric.y)) / (parallel.y - concentric.y),
                };
            }, at.x, at.y - 14);
            await page.mouse.click(at.x, at.y - 14);
            const expected = nearestSliders(0, point.g1, point.g2);
            assert.notDeepEqual(expected, nearestSliders(0, 0, 0));
            assert.deepEqual(await controlState(page), { ...expected, shift: 0, leftFlat: false, rightFlat: false });
        } finally {
            await page.close();
        }
    });

    // The diagram is parsed once per shift and language; a step of the
    // mirrors replaces only its point and description, and leaves the page
    // showing what a page opened at the new setting shows.
    it('moves only its point while the shift and the language stay, and shows what a new page would', async () => {
        const shown = (page) => page.evaluate(() => ({
            diagram: document.getElementById('diagram').innerHTML,
            point: document.getElementById('DiagramPoint').textContent,
            explanation: document.getElementById('DiagramExplanation').textContent,
        }));
        // Whether the reachable points are still the element parsed first.
        const kept = (page) => page.evaluate(() => document.getElementById('fv-diagram-reachable').kept === true);
        const page = await openPage(browser, '#left=60&right=64&shift=-9');
        try {
            const steps = [
                { act: () => page.focus('#TrackBar1').then(() => page.keyboard.press('ArrowRight')), kept: true },
                { act: () => page.click('#CheckBox2'), kept: true },
                { act: () => page.focus('#diagram').then(() => page.keyboard.press('ArrowDown')), kept: true },
                { act: () => page.focus('#TrackBar3').then(() => page.keyboard.press('PageUp')), kept: false },
                { act: () => page.select('#language', 'en'), kept: false },
                { act: () => page.focus('#TrackBar2').then(() => page.keyboard.press('Home')), kept: true },
            ];
            for (const [n, step] of steps.entries()) {
                await page.evaluate(() => {
                    document.getElementById('fv-diagram-reachable').kept = true;
                });
                const before = await shown(page);
                await step.act();
                await waitReady(page);
                const now = await shown(page);
                assert.notEqual(now.point, before.point, `step ${n}`);
                assert.equal(await kept(page), step.kept, `step ${n}`);
                const fresh = await openPage(browser, await page.evaluate(() => location.hash));
                try {
                    assert.deepEqual(now, await shown(fresh), `step ${n} to ${fresh.url()}`);
                } finally {
                    await fresh.close();
                }
            }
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
    // The words follow a step's frame; the point moves in it, where it
    // stands once they follow.
    it('moves its point with a step of a slider before the words follow, to where they put it', async () => {
        const page = await openPage(browser, '#left=60&right=64');
        try {
            const centre = () => page.evaluate(() => {
                const box = document.querySelector('#fv-diagram-current circle').getBoundingClientRect();
                return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
            });
            const before = await centre();
            const during = await page.evaluate(() => {
                const slider = document.getElementById('TrackBar1');
                const words = document.getElementById('DiagramPoint').textContent;
                slider.dispatchEvent(new KeyboardEvent('keydown', { key: 'PageUp', bubbles: true, cancelable: true }));
                const box = document.querySelector('#fv-diagram-current circle').getBoundingClientRect();
                return {
                    x: box.left + box.width / 2, y: box.top + box.height / 2, state: document.documentElement.dataset.state,
                    wordsKept: document.getElementById('DiagramPoint').textContent === words,
                };
            });
            assert.equal(during.state, 'drawing');
            assert.equal(during.wordsKept, true);
            await waitReady(page);
            const after = await centre();
            assert.ok(Math.hypot(after.x - before.x, after.y - before.y) > 2, `moved from ${JSON.stringify(before)} to ${JSON.stringify(after)}`);
            assert.ok(Math.hypot(during.x - after.x, during.y - after.y) < 0.5, `shown at ${JSON.stringify(during)}, then at ${JSON.stringify(after)}`);
        } finally {
            await page.close();
        }
    });

    // The point shown follows a step's frame; the keys step from the setup.
    it('steps each arrow key from the setup, also keys that come before the point is shown', async () => {
        const page = await openPage(browser, '#left=50&right=50');
        try {
            await page.focus('#diagram');
            // In one task: no frame shows the point between them.
            await page.evaluate(() => {
                const diagram = document.getElementById('diagram');
                for (const key of ['ArrowUp', 'ArrowUp', 'ArrowRight'])
                    diagram.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
            });
            await waitReady(page);
            assert.deepEqual(await controlState(page), { left: 51, right: 52, shift: 0, leftFlat: false, rightFlat: false });
            await assertShows(page, { left: 51, right: 52 });
            assert.equal(await page.evaluate(() => location.hash), '#left=51&right=52&shift=0');
        } finally {
            await page.close();
        }
    });
});

describe('the mode readout', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    // Both tables: the mode's first numbers and the further ones folded away.
    // Once the page is ready: a step's readouts follow its frame.
    const shown = async (page) => {
        await waitReady(page);
        return page.$$eval('#Mode, #ModeMore', (tables) => ({
            none: tables.every((table) => !table.querySelector('.no-mode').hidden),
            cells: Object.fromEntries(tables.flatMap((table) => [...table.querySelectorAll('tr[data-row]')])
                .filter((row) => !row.hidden)
                .map((row) => [row.querySelector('td').dataset.value, row.querySelector('td').textContent])),
        }));
    };
    const german = (value, digits) => Number(value).toFixed(digits).replace('.', ',').replace('-', '\u2212');

    const stable = [
        // Both sliders at 75: w0 = 32.7874, z0 = 202.5, zR = 268.754, w1 = w2 = 41.0528, theta = 1.29145, 0.411080.
        { hash: '#left=75&right=75', setup: { left: 75, right: 75 }, waist: '32,79 Pixel', position: '202,50 Pixel' },
        // Left flat, right at 80: the waist on the flat mirror, w0 = 36.9655.
        { hash: '#left-flat&right=80', setup: { leftFlat: true, right: 80 }, waist: '36,97 Pixel', position: '0,00 Pixel' },
        { hash: '#left=66&shift=-6', setup: { left: 66, shift: -6 } },
    ];
    for (const c of stable) {
        it(`shows the mode of ${c.hash} as the renderer works it out`, async () => {
            const page = await openPage(browser, c.hash);
            try {
                const info = renderedInfo(c.setup);
                const pixels = (name) => `${german(info[name], 2)} Pixel`;
                assert.deepEqual(await shown(page), {
                    none: false,
                    cells: {
                        wavelength: `${german(4 * Math.PI, 2)} Pixel`,
                        waist: pixels('waist radius'),
                        position: pixels('waist position'),
                        rayleigh: pixels('Rayleigh length'),
                        left: pixels('left beam radius'),
                        right: pixels('right beam radius'),
                        gouy: `${german(info['Gouy phase'], 4)} rad`,
                        spacing: german(info['mode spacing'], 4),
                    },
                });
                if (c.waist)
                    assert.deepEqual([(await shown(page)).cells.waist, (await shown(page)).cells.position], [c.waist, c.position]);
            } finally {
                await page.close();
            }
        });
    }

    it('says "keine stabile Mode" where there is none, and comes back with one', async () => {
        const page = await openPage(browser, '#left=30&right=30');
        try {
            assert.equal(renderedInfo({})['mode'], 'none');
            assert.deepEqual(await shown(page), { none: true, cells: {} });
            assert.equal(await page.$eval('#Mode .no-mode', (e) => e.textContent), 'keine stabile Mode');
            await page.click('#CheckBox1');
            await page.click('#CheckBox2');
            assert.deepEqual(await shown(page), { none: true, cells: {} }, 'two flat mirrors: marginal, no mode');
            await page.evaluate(() => {
                location.hash = '#left=75&right=75';
            });
            await page.waitForFunction(() => document.getElementById('Mode').dataset.mode === 'stable');
            assert.equal((await shown(page)).cells.waist, '32,79 Pixel');
        } finally {
            await page.close();
        }
    });
});
