// What the page's browser tests share: Debian's chromium started headless
// through puppeteer-core, the page opened from disk, its canvas read back,
// and the native renderer's BMP for the same settings.

import puppeteer from 'puppeteer-core';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

export const PagePath = process.env.FELDVISTA_PAGE ?? 'build-web/feldvista.html';
export const RenderPath = process.env.FELDVISTA_RENDER ?? 'build/tools/feldvista-render';
export const PageUrl = pathToFileURL(PagePath).href;

// Every catalogue's language code (words/<code>.json), German first, then by code.
export const CatalogueCodes = Object.freeze(['de', ...readdirSync(new URL('../../words/', import.meta.url))
    .filter((name) => name.endsWith('.json') && name !== 'de.json').map((name) => name.slice(0, -5)).sort()]);

export const Defaults = Object.freeze({ left: 30, right: 30, shift: 0, leftFlat: false, rightFlat: false, field: false });

export function scratchFolder(prefix) {
    return mkdtempSync(join(tmpdir(), prefix));
}

export async function launch() {
    const profile = scratchFolder('feldvista-chromium-');
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        headless: true,
        // A page that hangs fails its test within a minute.
        protocolTimeout: 60000,
        args: [
            '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
            '--disable-sync', '--no-first-run', '--disable-quic', `--user-data-dir=${profile}`,
        ],
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    };
    return browser;
}

export async function waitReady(page, timeout = 20000) {
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready', { timeout, polling: 'mutation' });
}

// The page's address once it is idle: the link follows a step's frame.
export async function hashWhenReady(page) {
    await waitReady(page);
    return page.evaluate(() => location.hash);
}

// A new tab with the page opened from disk at the given link part, ready.
export async function openPage(browser, hash = '', { beforeLoad } = {}) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error));
    page.errors = errors;
    await page.setViewport({ width: 700, height: 800 });
    if (beforeLoad)
        await beforeLoad(page);
    await page.goto(PageUrl + hash);
    await waitReady(page);
    return page;
}

// A canvas (Image1, the picture, unless another id is given) as 0x00BBGGRR
// colours, top row first.
export async function shownPixels(page, id = 'Image1') {
    const rgba = await page.evaluate((canvasId) => {
        const canvas = document.getElementById(canvasId);
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
        return { width: data.width, height: data.height, bytes: Array.from(data.data) };
    }, id);
    const colours = new Uint32Array(rgba.width * rgba.height);
    for (let n = 0; n < colours.length; ++n) {
        const [r, g, b, a] = rgba.bytes.slice(n * 4, n * 4 + 4);
        colours[n] = a === 255 ? r | (g << 8) | (b << 16) : 0xff000000;
    }
    return { width: rgba.width, height: rgba.height, colours };
}

export function renderArguments(setup) {
    const args = [`--left=${setup.left}`, `--right=${setup.right}`, `--shift=${setup.shift}`];
    if (setup.leftFlat)
        args.push('--left-flat');
    if (setup.rightFlat)
        args.push('--right-flat');
    if (setup.field)
        args.push('--field');
    return args;
}

const rendered = new Map();

// The BMP that feldvista-render writes for a setup (any subset of Defaults).
export function renderedBmp(partial) {
    const setup = { ...Defaults, ...partial };
    const key = JSON.stringify(setup);
    if (!rendered.has(key)) {
        const folder = scratchFolder('feldvista-render-');
        const file = join(folder, 'picture.bmp');
        execFileSync(RenderPath, [...renderArguments(setup), '-o', file]);
        rendered.set(key, readFileSync(file));
        rmSync(folder, { recursive: true, force: true });
    }
    return rendered.get(key);
}

// The progress values feldvista-render reports for a field run.
export function renderedProgress(partial) {
    const setup = { ...Defaults, ...partial, field: true };
    const folder = scratchFolder('feldvista-render-');
    const out = execFileSync(RenderPath, [...renderArguments(setup), '--progress', '-o', join(folder, 'p.bmp')], { encoding: 'utf8' });
    rmSync(folder, { recursive: true, force: true });
    return out.trim().split('\n').map(Number);
}

// feldvista-render --info for a setup: its lines "name: value" as an object.
export function renderedInfo(partial) {
    const setup = { ...Defaults, ...partial, field: false };
    const folder = scratchFolder('feldvista-render-');
    const out = execFileSync(RenderPath, [...renderArguments(setup), '--info', '-o', join(folder, 'i.bmp')], { encoding: 'utf8' });
    rmSync(folder, { recursive: true, force: true });
    return Object.fromEntries(out.trim().split('\n').map((line) => line.split(': ')));
}

// A 32-bit bottom-up BMP's pixels as 0x00BBGGRR colours, top row first.
export function bmpPixels(bytes) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const offset = view.getUint32(10, true);
    const width = view.getInt32(18, true);
    const height = view.getInt32(22, true);
    if (bytes[0] !== 0x42 || bytes[1] !== 0x4d || view.getUint16(28, true) !== 32 || height <= 0)
        throw new Error('not a bottom-up 32-bit BMP');
    const colours = new Uint32Array(width * height);
    for (let y = 0; y < height; ++y) {
        const row = offset + (height - 1 - y) * width * 4;
        for (let x = 0; x < width; ++x) {
            const at = row + x * 4;
            colours[y * width + x] = bytes[at + 2] | (bytes[at + 1] << 8) | (bytes[at] << 16);
        }
    }
    return { width, height, colours };
}

// Empty where the pictures agree; else the size or the first differing pixels.
export function pictureDifference(shown, expected) {
    if (shown.width !== expected.width || shown.height !== expected.height)
        return `size ${shown.width}x${shown.height}, expected ${expected.width}x${expected.height}`;
    const hex = (c) => `0x${c.toString(16).padStart(6, '0')}`;
    const wrong = [];
    let count = 0;
    for (let n = 0; n < shown.colours.length; ++n) {
        if (shown.colours[n] !== expected.colours[n]) {
            if (++count <= 5)
                wrong.push(`(${n % shown.width}, ${Math.trunc(n / shown.width)}) ${hex(shown.colours[n])} instead of ${hex(expected.colours[n])}`);
        }
    }
    return count === 0 ? '' : `${count} pixels differ: ${wrong.join('; ')}`;
}

// The controls' state as the page shows it.
export async function controlState(page) {
    return page.evaluate(() => {
        const position = (id) => Number(document.getElementById(id).getAttribute('aria-valuenow'));
        return {
            left: position('TrackBar1'),
            right: position('TrackBar2'),
            shift: position('TrackBar3'),
            leftFlat: document.getElementById('CheckBox1').checked,
            rightFlat: document.getElementById('CheckBox2').checked,
        };
    });
}

// Clicks at a point of an element, in its own pixels from its top-left corner.
export async function clickAt(page, selector, x, y) {
    const box = await (await page.$(selector)).boundingBox();
    await page.mouse.click(box.x + x, box.y + y);
}

// The centre of a slider's thumb, in the slider's own pixels.
export async function thumbCentre(page, id) {
    return page.evaluate((id) => {
        const slider = document.getElementById(id).getBoundingClientRect();
        const thumb = document.querySelector(`#${id} .thumb`).getBoundingClientRect();
        return { x: thumb.left + thumb.width / 2 - slider.left, y: thumb.top + thumb.height / 2 - slider.top };
    }, id);
}

export async function focusedId(page) {
    return page.evaluate(() => document.activeElement?.id ?? '');
}

const AxeSource = readFileSync(join(dirname(fileURLToPath(import.meta.url)), '../../node_modules/axe-core/axe.min.js'), 'utf8');

// axe-core's WCAG 2.1 A and AA rules and its best practices on the page as
// it is now: one line per violation and element, empty where there is none.
export async function accessViolations(page) {
    if (!(await page.evaluate(() => typeof window.axe === 'object')))
        await page.evaluate(AxeSource);
    const violations = await page.evaluate(async () => {
        const result = await window.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
        });
        return result.violations.map((v) => ({ id: v.id, help: v.help, targets: v.nodes.map((n) => n.target.join(' ')) }));
    });
    return violations.flatMap((v) => v.targets.map((target) => `${v.id} (${v.help}): ${target}`));
}
