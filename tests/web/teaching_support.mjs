// What the teaching view's browser tests share: feldvista-render's pictures
// with a phase and the beam, and the check that the canvas shows one.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import {
    shownPixels, bmpPixels, pictureDifference, renderArguments, scratchFolder, RenderPath, Defaults,
} from './support.mjs';

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// feldvista-render's BMP for a setup and further options, made once.
const rendered = new Map();
export function renderedWith(partial, options = []) {
    const args = [...renderArguments({ ...Defaults, ...partial }), ...options];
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

// feldvista-render's BMP for a setup with --phase and --beam where asked.
export function renderedPicture(partial, { phase = null, beam = false } = {}) {
    const options = [];
    if (phase !== null)
        options.push(`--phase=${phase}`);
    if (beam)
        options.push('--beam');
    return renderedWith(partial, options);
}

export async function assertShows(page, partial, options) {
    assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedPicture(partial, options))), '');
}

// The phase control, the motion button and the address.
export const phaseState = (page) => page.evaluate(() => ({
    phase: Number(document.getElementById('phase').value),
    wave: document.getElementById('wave').textContent,
    waveDisabled: document.getElementById('wave').disabled,
    hash: location.hash,
}));

export const fieldRuns = (page) => page.evaluate(() => performance.getEntriesByName('field-run').length);
