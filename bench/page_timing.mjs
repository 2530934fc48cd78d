// Times the page in headless chromium: the file's size, the time from
// opening it to its first scene on screen, the default field run from the
// key press to the finished picture, and the waves in motion: the script's
// time per frame (the core's frame, its pixels and putImageData) at the
// picture's own size and in the enlarged view, and with the traced ray and
// the spots on. Run by hand, on an idle machine:
//
//   node bench/page_timing.mjs [build-web/feldvista.html] [loads] [runs]
//
// With --goals it measures the page against its goals instead, at 1x and 4x
// CPU throttling: the opening against a floor it builds from the page itself,
// a slider step and a move of a drag in the diagram to their painted frames:
//
//   node bench/page_timing.mjs --goals [build-web/feldvista.html] [loads] [steps]

import puppeteer from 'puppeteer-core';
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const comparing = process.argv[2] === '--open';
const goals = process.argv[2] === '--goals';
const [file = 'build-web/feldvista.html', loads = '10', runs = '20'] = process.argv.slice(comparing ? 4 : goals ? 3 : 2);
const url = pathToFileURL(file).href;
const profile = mkdtempSync(join(tmpdir(), 'feldvista-timing-'));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`],
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const ms = (value) => `${value.toFixed(2)} ms`;
const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { polling: 'mutation' });
const mark = (page, name) => page.evaluate((n) => performance.getEntriesByName(n).at(-1)?.startTime, name);

// Opens each page `loads` times, alternately, and prints the medians and
// the second page's share of the first's.
async function compareOpening(files, count) {
    const times = files.map(() => ({ scene: [], ready: [] }));
    for (let load = 0; load < count; ++load) {
        for (const [n, name] of files.entries()) {
            const page = await browser.newPage();
            // When the page first turns ready, seen from inside it.
            await page.evaluateOnNewDocument(() => {
                new MutationObserver((changes, observer) => {
                    if (document.documentElement.dataset.state === 'ready') {
                        window.firstReady = performance.now();
                        observer.disconnect();
                    }
                }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
            });
            await page.goto(pathToFileURL(name).href);
            await ready(page);
            await page.waitForFunction(() => performance.getEntriesByName('first-scene-shown').length > 0);
            times[n].scene.push(await mark(page, 'first-scene-shown'));
            times[n].ready.push(await page.evaluate(() => window.firstReady));
            await page.close();
        }
    }
    // The first press of "Welle bewegen" after a field, half a second after
    // the run: from the click to the first frame drawn.
    for (let load = 0; load < count; ++load) {
        for (const [n, name] of files.entries()) {
            const page = await browser.newPage();
            await page.goto(`${pathToFileURL(name).href}#field`);
            await ready(page);
            await new Promise((resolve) => setTimeout(resolve, 500));
            await page.evaluate(() => document.getElementById('wave').addEventListener('click', () => {
                window.waveClicked = performance.now();
            }, { capture: true, once: true }));
            await page.click('#wave');
            // A frame that waits for its sums is drawn once they are taken in.
            await page.waitForFunction(() => performance.getEntriesByName('wave-frame').length > 0
                && document.documentElement.dataset.state === 'ready', { polling: 'mutation' });
            (times[n].wave ??= []).push(await page.evaluate(() => {
                const taken = performance.getEntriesByName('frame-sums-taken')
                    .map((e) => e.startTime + e.duration).filter((end) => end > window.waveClicked);
                return Math.max(performance.getEntriesByName('wave-frame')[0].startTime, ...taken) - window.waveClicked;
            }));
            await page.close();
        }
    }
    for (const [n, name] of files.entries()) {
        console.log(`${name}: first frame of "Welle bewegen" after a field, median ${ms(median(times[n].wave))} `
            + `(longest ${ms(Math.max(...times[n].wave))})`);
    }
    for (const [n, name] of files.entries()) {
        console.log(`${name}: ${statSync(name).size} bytes; open to first scene median ${ms(median(times[n].scene))} `
            + `(fastest ${ms(Math.min(...times[n].scene))}), to ready median ${ms(median(times[n].ready))}, ${count} loads`);
    }
    console.log(`first scene: ${(median(times[1].scene) / median(times[0].scene)).toFixed(2)} times the first page's`);
}

// The floor of the opening: this page's own bytes with every script's text
// replaced by a comment of the same length, and the picture a white canvas of
// the designed size, 445 x 150, so that the browser reads, parses, styles and
// paints as much as for the page itself and runs nothing.
function floorPage(html) {
    const inert = html.replace(/(<script\b[^>]*>)([\s\S]*?)(<\/script>)/gi, (all, open, text, close) => {
        const comment = text.length >= 4 ? `/*${' '.repeat(text.length - 4)}*/` : ' '.repeat(text.length);
        return open.replace(/\s(type|src)="[^"]*"/g, '') + comment + close;
    });
    const canvas = '<canvas id="Image1" width="445" height="150" style="--picture-width: 445px; --picture-height: 150px; background: #ffffff"';
    return inert.replace(/<canvas id="Image1"/, canvas);
}

// The times from opening to the first contentful paint, to the first scene
// on screen and to the first `ready`, at a CPU slowed down `rate` times.
async function openAt(page, address, rate) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.evaluateOnNewDocument(() => {
        new MutationObserver((changes, observer) => {
            if (document.documentElement.dataset.state === 'ready') {
                window.firstReady = performance.now();
                observer.disconnect();
            }
        }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
    });
    await page.goto(address);
    const contentful = () => performance.getEntriesByName('first-contentful-paint')[0]?.startTime;
    await page.waitForFunction(contentful);
    return page.evaluate(contentful);
}

// Milliseconds from each of `count` inputs to the frame painted after it: the
// input's time stamp to a task that runs once the next frame is drawn.
async function inputToFrame(page, target, type, act, count) {
    await page.evaluate((id, name) => {
        window.inputTimes = [];
        document.getElementById(id).addEventListener(name, (event) => {
            const start = event.timeStamp;
            requestAnimationFrame(() => {
                const channel = new MessageChannel();
                channel.port1.onmessage = () => window.inputTimes.push(performance.now() - start);
                channel.port2.postMessage(null);
            });
        }, { capture: true });
    }, target, type);
    for (let n = 0; n < count; ++n) {
        await act(n);
        await page.waitForFunction((k) => window.inputTimes.length > k, { polling: 'raf' }, n);
        await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return page.evaluate(() => window.inputTimes);
}

async function measureGoals(count, steps) {
    const html = readFileSync(file, 'utf8');
    const floorFile = join(profile, 'floor.html');
    writeFileSync(floorFile, floorPage(html));
    const lit = '#left=75&right=75&ray=20&beam&tem=1,0';
    const rows = [];
    for (const rate of [1, 4]) {
        const times = { floor: [], contentful: [], scene: [], ready: [] };
        for (let load = 0; load < count; ++load) {
            const floor = await browser.newPage();
            times.floor.push(await openAt(floor, pathToFileURL(floorFile).href, rate));
            await floor.close();
            const page = await browser.newPage();
            times.contentful.push(await openAt(page, url, rate));
            await ready(page);
            await page.waitForFunction(() => performance.getEntriesByName('first-scene-shown').length > 0);
            times.scene.push(await mark(page, 'first-scene-shown'));
            times.ready.push(await page.evaluate(() => window.firstReady));
            await page.close();
        }
        const floor = median(times.floor);
        rows.push([`${rate}x`, 'floor: first contentful paint', ms(floor), '']);
        for (const [name, what, goal] of [['contentful', 'first contentful paint', 1.1], ['scene', 'first scene on screen', 1.3],
            ['ready', 'ready', 1.5]])
            rows.push([`${rate}x`, what, ms(median(times[name])), `${(median(times[name]) / floor).toFixed(2)} (goal ${goal})`]);

        for (const [hash, what] of [['#left=75&right=75', 'slider step'], [lit, 'slider step, ray, beam and spots on']]) {
            const page = await browser.newPage();
            await page.setViewport({ width: 1280, height: 900 });
            await openAt(page, `${url}${hash}`, rate);
            await ready(page);
            await new Promise((resolve) => setTimeout(resolve, 500));
            await page.focus('#TrackBar1');
            const t = await inputToFrame(page, 'TrackBar1', 'keydown',
                (n) => page.keyboard.press(n % 2 === 0 ? 'ArrowRight' : 'ArrowLeft'), steps);
            rows.push([`${rate}x`, `${what} to its painted frame`, ms(median(t)), `95th percentile ${ms(percentile(t, 0.95))}`]);
            await page.close();
        }
        for (const [hash, what] of [['#left=75&right=75', 'diagram drag move'], [lit, 'diagram drag move, ray, beam and spots on']]) {
            const page = await browser.newPage();
            await page.setViewport({ width: 1280, height: 900 });
            await openAt(page, `${url}${hash}`, rate);
            await ready(page);
            await new Promise((resolve) => setTimeout(resolve, 500));
            // Across the plane at g2 = 0.5, from g1 = -1.5 to 0.8 and back.
            const line = await page.evaluate(() => {
                const svg = document.querySelector('#diagram svg');
                svg.scrollIntoView({ block: 'center' });
                const toScreen = svg.getScreenCTM();
                // The plot's frame in the diagram's units: g from -5 to 1.5 over 520 units from (70, 50).
                const at = (g1, g2) => new DOMPoint(70 + ((g1 + 5) / 6.5) * 520, 50 + ((1.5 - g2) / 6.5) * 520).matrixTransform(toScreen);
                return [at(-1.5, 0.5), at(0.8, 0.5)].map((p) => ({ x: p.x, y: p.y }));
            });
            const [from, to] = line;
            await page.mouse.move(from.x, from.y);
            await page.mouse.down();
            const t = await inputToFrame(page, 'diagram', 'pointermove', (n) => {
                const along = (n % 20 < 10 ? n % 20 : 20 - n % 20) / 10;
                return page.mouse.move(from.x + along * (to.x - from.x), from.y + ((n % 2) - 0.5));
            }, steps);
            await page.mouse.up();
            rows.push([`${rate}x`, `${what} to its painted frame`, ms(median(t)), `95th percentile ${ms(percentile(t, 0.95))}`]);
            await page.close();
        }
    }
    console.log(`| CPU | what | median | |\n|---|---|---|---|\n${rows.map((row) => `| ${row.join(' | ')} |`).join('\n')}`);
    console.log(`${count} loads of each, ${steps} steps and moves each; ${statSync(file).size} bytes`);
}

if (goals) {
    await measureGoals(Number(loads), Number(runs));
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
    process.exit(0);
}

if (comparing) {
    await compareOpening(process.argv.slice(3, 5), Number(process.argv[5] ?? 10));
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
    process.exit(0);
}

const opened = [];
const firstRuns = [];
const laterRuns = [];
const firstRows = [];
for (let load = 0; load < Number(loads); ++load) {
    const page = await browser.newPage();
    await page.goto(url);
    await ready(page);
    await page.waitForFunction(() => performance.getEntriesByName('first-scene-shown').length > 0);
    opened.push(await mark(page, 'first-scene-shown'));
    // A user's first press comes later than this.
    await new Promise((resolve) => setTimeout(resolve, 500));
    for (let run = 0; run < (load === 0 ? Number(runs) + 1 : 1); ++run) {
        await page.keyboard.press('Enter');
        await ready(page);
        const [duration, firstRow] = await page.evaluate(() => ['field-run', 'field-until-first-row']
            .map((name) => performance.getEntriesByName(name).at(-1).duration));
        (run === 0 ? firstRuns : laterRuns).push(duration);
        if (run > 0)
            firstRows.push(firstRow);
    }
    await page.close();
}
// The motion for a few seconds, as drawn in the page at its own size and
// enlarged on a 1920 x 1080 screen; then a stable setting without and with
// the traced ray and the spots beside the picture, at its own size.
const motion = {};
const views = [
    { view: '445 x 150', hash: '#field' },
    { view: 'enlarged', hash: '#field', enlarged: true },
    { view: '445 x 150, 75/75', hash: '#left=75&right=75&field' },
    { view: '445 x 150, 75/75 with the ray and the spots of TEM 1,0', hash: '#left=75&right=75&field&ray=20&tem=1,0' },
];
for (const { view, hash, enlarged = false } of views) {
    const page = await browser.newPage();
    await page.setViewport(enlarged ? { width: 1920, height: 1080 } : { width: 800, height: 900 });
    await page.goto(`${url}${hash}`);
    await ready(page);
    if (enlarged)
        await page.keyboard.press('f');
    // The press asks for the frames' sums, which the worker then works out.
    await new Promise((resolve) => setTimeout(resolve, 500));
    await page.click('#wave');
    await new Promise((resolve) => setTimeout(resolve, 3000));
    await page.click('#wave');
    motion[view] = {
        frames: await page.evaluate(() => performance.getEntriesByName('wave-frame').map((e) => e.duration)),
        scale: await page.$eval('#Image1', (e) => e.getBoundingClientRect().width / e.width),
        sums: await page.evaluate(() => ['frame-sums-worker', 'frame-sums-taken', 'frame-sums']
            .map((name) => performance.getEntriesByName(name).map((e) => e.duration))),
    };
    await page.close();
}
await browser.close();
rmSync(profile, { recursive: true, force: true });

const size = statSync(file).size;
console.log(`file: ${size} bytes (${size < 1024 * 1024 ? 'under' : 'OVER'} 1 MB)`);
console.log(`open to first scene on screen: first ${ms(opened[0])}, median of ${opened.length} ${ms(median(opened))}`);
console.log(`default field run, key to finished picture: first of a page ${ms(median(firstRuns))} (median of ${firstRuns.length}), `
    + `then median ${ms(median(laterRuns))} of ${laterRuns.length}, fastest ${ms(Math.min(...laterRuns))}; `
    + `its first row shown after a median ${ms(median(firstRows))}`);
const [inWorker, taken, here] = [0, 1, 2].map((n) => Object.values(motion).flatMap((m) => m.sums[n]));
const summary = (values) => (values.length > 0 ? `median ${ms(median(values))} of ${values.length}` : 'none');
console.log(`the frames' sums S and C, at the first frame: in the worker ${summary(inWorker)}, taken over by the page `
    + `${summary(taken)}; worked out in the page ${summary(here)}`);
for (const [view, { frames, scale }] of Object.entries(motion)) {
    console.log(`motion, script time per frame, ${view} (shown ${scale}x): median ${ms(median(frames))}, `
        + `95th percentile ${ms(percentile(frames, 0.95))}, longest ${ms(Math.max(...frames))} over ${frames.length} frames (goal: under 4 ms)`);
}
