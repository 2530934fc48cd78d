// The stability diagram: a click, a drag or an arrow key in it lands on the
// nearest reachable sliders, as moving them would.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { launch, openPage, controlState, scratchFolder, RenderPath } from './support.mjs';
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
