// Times the core's own work for a step of the left mirror's slider, inside
// the page in headless chromium at 1x and 4x CPU throttling, with the ray,
// the beam and the spots on: a second core made from the page's compiled
// module, as the worker makes one, set one step right and back again, and
// every call the page makes of it for a step (the picture, the readouts, the
// diagram's point, the description, the light, the spots, the link), with
// no layout or painting. Run by hand:
//
//   node bench/core_step_timing.mjs [build-web/feldvista.html ...] [--steps N]
//
// Several pages are timed alternately, to compare builds side by side.

import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const args = process.argv.slice(2);
const stepsAt = args.indexOf('--steps');
const steps = stepsAt >= 0 ? Number(args.splice(stepsAt, 2)[1]) : 40;
const files = args.length > 0 ? args : ['build-web/feldvista.html'];
const rounds = 3;
const profile = mkdtempSync(join(tmpdir(), 'feldvista-core-step-'));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`],
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const lit = 'left=75&right=75&ray=20&beam&tem=1,0';

// Milliseconds of each of `count` steps in the page at `file`.
async function stepTimes(file, rate, count) {
    const page = await browser.newPage();
    await page.goto(`${pathToFileURL(file).href}#${lit}`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { polling: 'mutation' });
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    const times = await page.evaluate(async (link, n) => {
        const wasm = await globalThis.feldvistaWasm;
        // eslint-disable-next-line no-undef
        const m = await createFeldvistaCore({
            instantiateWasm(imports, done) {
                WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm));
                return {};
            },
        });
        const core = new m.Core();
        const setup = core.setup();
        for (const [key, value] of Object.entries(core.readLink(link, false).setup)) {
            if (value !== undefined && key in setup)
                setup[key] = value;
        }
        const result = [];
        // One step more, the first, which fills what the core keeps.
        for (let k = 0; k <= n; ++k) {
            const start = performance.now();
            core.setSetup({ ...setup, left: setup.left + (k % 2) });
            core.redraw();
            core.picture();
            core.readouts('de');
            core.diagramPoint('de');
            core.describe('de');
            core.light('de');
            core.spot('left');
            core.spot('right');
            core.writeLink(core.setup(), 'de');
            result.push(performance.now() - start);
        }
        core.delete();
        return result.slice(1);
    }, lit, count);
    await page.close();
    return times;
}

const rows = [];
for (const rate of [1, 4]) {
    const times = files.map(() => []);
    for (let round = 0; round < rounds; ++round) {
        for (const [n, file] of files.entries())
            times[n].push(...await stepTimes(file, rate, steps));
    }
    for (const [n, file] of files.entries())
        rows.push([`${rate}x`, file, `${median(times[n]).toFixed(1)} ms`, `fastest ${Math.min(...times[n]).toFixed(1)} ms`]);
}
console.log(`| CPU | page | the core's work of a slider step, median | |\n|---|---|---|---|\n${rows.map((row) => `| ${row.join(' | ')} |`).join('\n')}`);
for (const file of files)
    console.log(`${file}: ${statSync(file).size} bytes`);
console.log(`${rounds} loads of each, ${steps} steps each`);
await browser.close();
rmSync(profile, { recursive: true, force: true });
