// The waves in motion in headless chromium: frames drawn a second over five
// seconds, as the page draws them, and, for comparison, with the phase's
// slider and text also written in every frame (as the page did before).
// WebKitGTK's figures come from motion_fps_webkit.py. Run by hand, on an
// idle machine:
//
//   node bench/motion_fps.mjs [build-web/feldvista.html]

import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [file = 'build-web/feldvista.html'] = process.argv.slice(2);
const profile = mkdtempSync(join(tmpdir(), 'feldvista-fps-'));
const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--no-first-run', `--user-data-dir=${profile}`],
});

// The page's frames a second, with everyFrame() started beside the motion.
async function framesASecond(everyFrame) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1280, height: 900 });
    await page.goto(`${pathToFileURL(file).href}#left=70&right=50&field`);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { polling: 'mutation' });
    await page.click('#wave');
    await page.waitForFunction(() => performance.getEntriesByName('wave-frame').length > 0);
    const fps = await page.evaluate(async (extra) => {
        await new Promise((resolve) => setTimeout(resolve, 500));
        if (extra)
            new Function(extra)();
        performance.clearMeasures('wave-frame');
        const start = performance.now();
        await new Promise((resolve) => setTimeout(resolve, 5000));
        return performance.getEntriesByName('wave-frame').length / ((performance.now() - start) / 1000);
    }, everyFrame);
    await page.close();
    return Math.round(fps * 10) / 10;
}

const everyFrame = `
    const phase = document.getElementById('phase');
    const text = document.getElementById('PhaseValue');
    let n = 0;
    const touch = () => {
        n = (n + 1) % 360;
        phase.value = String(n);
        text.textContent = n + '\\u00b0';
        phase.setAttribute('aria-valuetext', String(n));
        requestAnimationFrame(touch);
    };
    requestAnimationFrame(touch);`;
try {
    console.log(JSON.stringify({ chromium: await browser.version(), 'as drawn': await framesASecond(''), 'phase written every frame': await framesASecond(everyFrame) }));
} finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
}
