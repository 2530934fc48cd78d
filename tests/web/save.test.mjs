// "Bild" -> "speichern" writes the picture as the BMP file that
// feldvista-render writes for the same settings, byte for byte: through the
// browser's save dialog where it has one, else as a download. Cancelling
// changes nothing; a failed save says so and leaves the picture.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import {
    launch, openPage, waitReady, shownPixels, renderedBmp, bmpPixels, pictureDifference, scratchFolder,
} from './support.mjs';

// A stand-in for the browser's save dialog that chooses window.pickerName
// and keeps what is written in window.saved; window.pickerMode makes it
// cancel ('cancel'), refuse the file ('locked') or fail to write ('full').
function fakeSaveDialog() {
    window.saved = [];
    window.pickerCalls = [];
    window.aborted = 0;
    window.pickerMode = 'ok';
    window.pickerName = 'chosen.bmp';
    window.showSaveFilePicker = async (options) => {
        window.pickerCalls.push({
            suggestedName: options.suggestedName,
            startIn: options.startIn?.name ?? null,
            types: JSON.parse(JSON.stringify(options.types)),
        });
        if (window.pickerMode === 'cancel')
            throw new DOMException('The user aborted a request.', 'AbortError');
        if (window.pickerMode === 'hold')
            await new Promise((resolve) => { window.releasePicker = resolve; });
        const name = window.pickerName;
        return {
            kind: 'file',
            name,
            createWritable: async () => {
                if (window.pickerMode === 'locked')
                    throw new DOMException('No write access', 'NoModificationAllowedError');
                const chunks = [];
                return {
                    write: async (data) => {
                        if (window.pickerMode === 'full')
                            throw new DOMException('Disk full', 'QuotaExceededError');
                        for (const byte of data)
                            chunks.push(byte);
                    },
                    close: async () => window.saved.push({ name, bytes: chunks }),
                    abort: async () => ++window.aborted,
                };
            },
        };
    };
}

async function save(page) {
    await page.click('#Bild1');
    await page.click('#speichern1');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready'
        || !document.getElementById('MessageBoxLayer').hidden);
}

const savedFiles = (page) => page.evaluate(() => window.saved.map((s) => ({ name: s.name, bytes: s.bytes })));
const messageShown = (page) => page.evaluate(() => (document.getElementById('MessageBoxLayer').hidden ? null : {
    caption: document.getElementById('MessageBoxTitle').textContent,
    text: document.getElementById('MessageText').textContent,
}));

describe('saving the picture', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    const withDialog = (hash) => openPage(browser, hash, { beforeLoad: (p) => p.evaluateOnNewDocument(fakeSaveDialog) });

    it('writes the renderer\'s bytes through the save dialog, and offers the last name again', async () => {
        const page = await withDialog('#left=66&right=30&shift=-6&field');
        try {
            await save(page);
            await save(page);
            await page.keyboard.press('Tab');
            await page.keyboard.press('ArrowLeft');
            await save(page);
            const files = await savedFiles(page);
            assert.equal(files.length, 3);
            assert.deepEqual(Buffer.from(files[0].bytes), renderedBmp({ left: 66, shift: -6, field: true }));
            assert.deepEqual(files[1].bytes, files[0].bytes);
            // After a slider's use the bare scene is saved.
            assert.deepEqual(Buffer.from(files[2].bytes), renderedBmp({ left: 65, shift: -6 }));
            const calls = await page.evaluate(() => window.pickerCalls);
            assert.deepEqual(calls.map((c) => [c.suggestedName, c.startIn]),
                [['Bild.bmp', null], ['chosen.bmp', 'chosen.bmp'], ['chosen.bmp', 'chosen.bmp']]);
            assert.deepEqual(calls[0].types, [{ description: 'Windows Bitmap (*.BMP)', accept: { 'image/bmp': ['.bmp'] } }]);
            assert.equal(await messageShown(page), null);
            assert.deepEqual(page.errors, []);
        } finally {
            await page.close();
        }
    });

    it('takes no input while the dialog is open', async () => {
        const page = await withDialog('');
        try {
            await page.evaluate(() => {
                window.pickerMode = 'hold';
            });
            await page.click('#Bild1');
            await page.click('#speichern1');
            await page.waitForFunction(() => typeof window.releasePicker === 'function');
            assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'saving');
            await page.keyboard.press('Enter');
            await page.click('#CheckBox1');
            await page.click('#TrackBar3');
            await page.click('#Info1');
            await page.evaluate(() => window.releasePicker());
            await waitReady(page);
            assert.equal(await page.$eval('#AboutBoxLayer', (e) => e.hidden), true);
            assert.equal(await page.$eval('#ProgressBar1', (e) => e.getAttribute('aria-valuenow')), '0');
            assert.deepEqual(Buffer.from((await savedFiles(page))[0].bytes), renderedBmp({}));
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({}))), '');
        } finally {
            await page.close();
        }
    });

    it('changes nothing when the dialog is cancelled', async () => {
        const page = await withDialog('#field');
        try {
            await page.evaluate(() => {
                window.pickerMode = 'cancel';
            });
            await save(page);
            assert.deepEqual(await savedFiles(page), []);
            assert.equal(await messageShown(page), null);
            assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({ field: true }))), '');
        } finally {
            await page.close();
        }
    });

    const failures = [
        { mode: 'locked', text: 'Cannot create file chosen.bmp.', aborted: 0 },
        { mode: 'full', text: 'Stream write error.', aborted: 1 },
    ];
    for (const f of failures) {
        it(`says "${f.text}" and keeps the picture when the file is ${f.mode}`, async () => {
            const page = await withDialog('#right=70&field');
            try {
                await page.evaluate((mode) => {
                    window.pickerMode = mode;
                }, f.mode);
                await save(page);
                assert.deepEqual(await messageShown(page), { caption: 'Resonator Zelvaro ', text: f.text });
                assert.equal(await page.evaluate(() => document.activeElement.id), 'MessageBoxOK');
                assert.equal(await page.evaluate(() => window.aborted), f.aborted);
                await page.keyboard.press('Escape');
                assert.notEqual(await messageShown(page), null);
                await page.keyboard.press('Enter');
                assert.equal(await messageShown(page), null);
                await waitReady(page);
                assert.deepEqual(await savedFiles(page), []);
                assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({ right: 70, field: true }))), '');
                // And the next save works.
                await page.evaluate(() => {
                    window.pickerMode = 'ok';
                });
                await save(page);
                assert.deepEqual(Buffer.from((await savedFiles(page))[0].bytes), renderedBmp({ right: 70, field: true }));
            } finally {
                await page.close();
            }
        });
    }

    it('downloads the renderer\'s bytes where the browser has no save dialog', async () => {
        const folder = scratchFolder('feldvista-download-');
        const page = await openPage(browser, '#left-flat&shift=9&field', {
            beforeLoad: (p) => p.evaluateOnNewDocument(() => {
                delete Window.prototype.showSaveFilePicker;
                delete window.showSaveFilePicker;
            }),
        });
        const cdp = await browser.target().createCDPSession();
        try {
            await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
            const done = new Promise((resolve, reject) => {
                cdp.on('Browser.downloadProgress', (e) => {
                    if (e.state === 'completed')
                        resolve();
                    else if (e.state === 'canceled')
                        reject(new Error('download cancelled'));
                });
            });
            await save(page);
            await done;
            assert.deepEqual(readdirSync(folder), ['Bild.bmp']);
            assert.deepEqual(readFileSync(join(folder, 'Bild.bmp')), renderedBmp({ leftFlat: true, shift: 9, field: true }));
            assert.equal(await messageShown(page), null);
        } finally {
            await cdp.detach();
            await page.close();
            rmSync(folder, { recursive: true, force: true });
        }
    });
});
