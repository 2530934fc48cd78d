// The menu from the keyboard, as on the desktop: F10, Alt+B and Alt+I, the
// arrows, Enter and Escape, the focus back where it was; and no key reaches
// the controls behind the menu while it is in use.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
    launch, openPage, waitReady, shownPixels, renderedBmp, bmpPixels, pictureDifference, controlState, focusedId,
} from './support.mjs';

// A save dialog that counts its calls and is cancelled.
function countingSaveDialog() {
    window.saveAsked = 0;
    window.showSaveFilePicker = async () => {
        ++window.saveAsked;
        throw new DOMException('The user aborted a request.', 'AbortError');
    };
}

async function press(page, keys) {
    for (const key of keys) {
        const [modifier, name] = key.includes('+') ? key.split('+') : [null, key];
        if (modifier)
            await page.keyboard.down(modifier);
        await page.keyboard.press(name);
        if (modifier)
            await page.keyboard.up(modifier);
    }
}

const menuState = (page) => page.evaluate(() => ({
    focus: document.activeElement?.id ?? '',
    dropDown: !document.getElementById('BildMenu').hidden,
    about: !document.getElementById('AboutBoxLayer').hidden,
    saveAsked: window.saveAsked,
}));

// From the focus on TrackBar3: keys, then what is open and focused.
const walks = [
    { keys: ['F10'], focus: 'Bild1' },
    { keys: ['F10', 'ArrowDown'], focus: 'speichern1', dropDown: true },
    { keys: ['F10', 'Enter'], focus: 'speichern1', dropDown: true },
    { keys: ['F10', 'ArrowDown', 'Escape'], focus: 'Bild1' },
    { keys: ['F10', 'ArrowDown', 'Escape', 'Escape'], focus: 'TrackBar3' },
    { keys: ['F10', 'F10'], focus: 'TrackBar3' },
    { keys: ['F10', 'ArrowRight'], focus: 'Info1' },
    { keys: ['F10', 'ArrowLeft'], focus: 'Info1' },
    { keys: ['F10', 'ArrowRight', 'ArrowRight'], focus: 'Bild1' },
    { keys: ['F10', 'ArrowDown', 'ArrowRight'], focus: 'Info1' },
    { keys: ['Alt+KeyB'], focus: 'speichern1', dropDown: true },
    { keys: ['Alt+KeyB', 'Enter'], focus: 'TrackBar3', saveAsked: 1 },
    { keys: ['F10', 'ArrowDown', 'Space'], focus: 'TrackBar3', saveAsked: 1 },
    { keys: ['Alt+KeyI'], focus: 'OKButton', about: true },
    { keys: ['F10', 'ArrowRight', 'Enter'], focus: 'OKButton', about: true },
    { keys: ['Alt+KeyI', 'Enter'], focus: 'TrackBar3' },
];

describe('the menu from the keyboard', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    const open = async (hash = '') => {
        const page = await openPage(browser, hash, { beforeLoad: (p) => p.evaluateOnNewDocument(countingSaveDialog) });
        await page.focus('#TrackBar3');
        return page;
    };

    for (const w of walks) {
        it(`${w.keys.join(', ')}: ${w.focus} focused${w.dropDown ? ', "Bild" open' : ''}${w.about ? ', About box open' : ''}${w.saveAsked ? ', saving' : ''}`, async () => {
            const page = await open();
            try {
                await press(page, w.keys);
                await waitReady(page);
                assert.deepEqual(await menuState(page), {
                    focus: w.focus, dropDown: w.dropDown ?? false, about: w.about ?? false, saveAsked: w.saveAsked ?? 0,
                });
                assert.deepEqual(page.errors, []);
            } finally {
                await page.close();
            }
        });
    }

    const openings = [
        { name: 'by F10', keys: ['F10'] },
        { name: 'by Alt+B', keys: ['Alt+KeyB'] },
        { name: 'by the mouse', click: '#Bild1' },
    ];
    for (const o of openings) {
        it(`lets no key reach the slider behind the menu opened ${o.name}, and the field stays`, async () => {
            const page = await open('#shift=-6&field');
            try {
                await page.focus('#TrackBar3');
                if (o.click)
                    await page.click(o.click);
                await press(page, o.keys ?? []);
                await press(page, ['ArrowDown', 'ArrowUp', 'Home', 'End', 'PageUp', 'PageDown', 'Tab', 'Shift+Tab', 'Delete', 'KeyA']);
                await press(page, ['Escape', 'Escape']);
                await waitReady(page);
                assert.equal(await focusedId(page), 'TrackBar3');
                assert.equal((await controlState(page)).shift, -6);
                assert.equal(pictureDifference(await shownPixels(page), bmpPixels(renderedBmp({ shift: -6, field: true }))), '');
                // The slider takes its keys again.
                await press(page, ['ArrowDown']);
                assert.equal((await controlState(page)).shift, -7);
            } finally {
                await page.close();
            }
        });
    }
});
