// Times the light the mirrors hold on the page, in headless chromium, at 1x
// and 4x CPU throttling: the click on "Licht im Resonator" to its painted
// frame (the mode's picture, its sentence and its charts), for three
// settings, and "Abspielen" from the press to the mode at the end: round
// trips a second from round trip 0 shown to the mode shown, and each round
// trip's step to its painted frame. Run by hand:
//
//   node bench/light_timing.mjs [build-web/feldvista.html ...] [--clicks N]
//
// Several pages are timed alternately, to compare builds side by side.

import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const args = process.argv.slice(2);
const clicksAt = args.indexOf('--clicks');
const clicks = clicksAt >= 0 ? Number(args.splice(clicksAt, 2)[1]) : 10;
const files = args.length > 0 ? args : ['build-web/feldvista.html'];
const profile = mkdtempSync(join(tmpdir(), 'feldvista-light-timing-'));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`],
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const longest = (values) => Math.max(...values);
const ms = (value) => `${value.toFixed(1)} ms`;
const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

async function open(file, hash, rate) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.goto(`${pathToFileURL(file).href}${hash}`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { polling: 'mutation' });
    await pause(500);
    return page;
}

// Each click's time stamp to a task that runs once the next frame is drawn,
// for the clicks that tick the box (each is followed by one that clears it).
async function clickToFrame(page, count) {
    await page.evaluate(() => {
        window.lightTimes = [];
        document.getElementById('light').addEventListener('click', (event) => {
            if (!event.target.checked)
                return;
            const start = event.timeStamp;
            requestAnimationFrame(() => {
                const channel = new MessageChannel();
                channel.port1.onmessage = () => window.lightTimes.push(performance.now() - start);
                channel.port2.postMessage(null);
            });
        });
    });
    for (let n = 0; n < count; ++n) {
        await page.click('#light');
        await page.waitForFunction((k) => window.lightTimes.length > k, { polling: 'raf' }, n);
        await pause(100);
        await page.click('#light');
        await pause(100);
    }
    return page.evaluate(() => window.lightTimes);
}

// Play from the press to the mode at its end: each round trip shown (the
// slider's words changing) to its painted frame, and the whole run.
async function play(page) {
    await page.click('#light');
    await pause(300);
    await page.evaluate(() => {
        window.playSteps = [];
        window.playDone = null;
        const text = document.getElementById('TripsValue');
        new MutationObserver(() => {
            const start = performance.now();
            const shown = text.textContent;
            requestAnimationFrame(() => {
                const channel = new MessageChannel();
                channel.port1.onmessage = () => {
                    window.playSteps.push({ shown, at: start, painted: performance.now() - start });
                    if (document.getElementById('trips').value === document.getElementById('trips').max)
                        window.playDone ??= performance.now();
                };
                channel.port2.postMessage(null);
            });
        }).observe(text, { childList: true, characterData: true, subtree: true });
        document.getElementById('light-play').addEventListener('click', (event) => {
            window.playPressed = event.timeStamp;
        }, { capture: true, once: true });
    });
    await page.click('#light-play');
    await page.waitForFunction(() => window.playDone !== null && window.playSteps.length > 40, { timeout: 120000, polling: 200 });
    return page.evaluate(() => ({
        steps: window.playSteps.length,
        duration: window.playDone - window.playPressed,
        // From round trip 0 shown to the mode shown.
        shown: window.playSteps.at(-1).at - window.playSteps[0].at,
        painted: window.playSteps.map((s) => s.painted),
    }));
}

const settings = [['#left=75&right=75', '75/75'], ['#left-flat&right-flat', 'both flat'], ['#left=30&right=30', '30/30']];
const rows = [];
for (const rate of [1, 4]) {
    for (const [hash, what] of settings) {
        const times = files.map(() => []);
        for (let round = 0; round < 2; ++round) {
            for (const [n, file] of files.entries()) {
                const page = await open(file, hash, rate);
                times[n].push(...await clickToFrame(page, clicks / 2));
                await page.close();
            }
        }
        for (const [n, file] of files.entries())
            rows.push([`${rate}x`, file, `click on the box to its painted frame, ${what}`, ms(median(times[n])), `longest ${ms(longest(times[n]))}`]);
    }
    for (const file of files) {
        const page = await open(file, '#left=75&right=75', rate);
        const run = await play(page);
        await page.close();
        const perSecond = (run.steps - 1) / (run.shown / 1000);
        rows.push([`${rate}x`, file, 'Play, 75/75: round trips a second', perSecond.toFixed(2),
            `${run.steps} shown over ${ms(run.shown)}, ${ms(run.duration)} from the press to the mode painted; `
            + `step to painted frame median ${ms(median(run.painted))}, longest ${ms(longest(run.painted))}`]);
    }
}
await browser.close();
rmSync(profile, { recursive: true, force: true });

console.log(`| CPU | page | what | median | |\n|---|---|---|---|---|\n${rows.map((row) => `| ${row.join(' | ')} |`).join('\n')}`);
for (const file of files)
    console.log(`${file}: ${statSync(file).size} bytes`);
console.log(`${clicks} clicks each`);
