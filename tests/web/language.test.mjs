// The page in English: by the link's lang=en and through the language
// switch, at once and without a new field run; the same pixels in both
// languages; a language without a catalogue named in the link's note.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { launch, openPage, waitReady, shownPixels, pictureDifference, PageUrl } from './support.mjs';
import { assertShows } from './teaching_support.mjs';

// Every catalogue's code and its language's own name, German first, as the
// page is to offer them.
const Catalogues = ['de.json', ...readdirSync(new URL('../../words/', import.meta.url))
    .filter((name) => name.endsWith('.json') && name !== 'de.json').sort()]
    .map((name) => [name.slice(0, -5), JSON.parse(readFileSync(new URL(`../../words/${name}`, import.meta.url), 'utf8'))['language.name']]);
const Codes = Catalogues.map(([code]) => code).join(', ');

// What the page says, in whatever language it shows.
const shown = (page) => page.evaluate(() => {
    const text = (selector) => document.querySelector(selector).textContent.trim();
    const cell = (name) => document.querySelector(`#Stability [data-value="${name}"]`).textContent;
    return {
        lang: document.documentElement.lang,
        title: document.title,
        button: text('#Button1'),
        menu: [text('#Bild1'), text('#speichern1'), text('#Info1')],
        labels: [text('#Label1'), text('#Label2'), text('#Label3')],
        flat: [...document.querySelectorAll('.checkbox')].map((label) => label.textContent.trim()),
        sliders: ['TrackBar1', 'TrackBar2', 'TrackBar3'].map((id) => document.getElementById(id).getAttribute('aria-label')),
        r1: cell('r1'),
        r2: cell('r2'),
        g1: cell('g1'),
        verdict: cell('verdict'),
        enlarge: text('#enlarge'),
        wave: text('#wave'),
        caption: text('#Stability caption'),
        select: document.getElementById('language').value,
        hash: location.hash,
        // The diagram's labels as drawn, and its point in words.
        diagram: [...document.querySelectorAll('#diagram svg text')].map((t) => t.textContent.trim()),
        point: text('#DiagramPoint'),
        picture: document.getElementById('Image1').getAttribute('aria-label'),
    };
});

// Every one of `labels` among the diagram's texts.
function assertLabels(state, labels) {
    for (const label of labels)
        assert.ok(state.diagram.includes(label), `${label} in ${JSON.stringify(state.diagram)}`);
}
const EnglishLabels = ['plane-parallel', 'confocal', 'concentric', 'stable', 'unstable', 'Current setting', 'Reachable', 'Stable'];
const GermanLabels = ['plan-parallel', 'konfokal', 'konzentrisch', 'stabil', 'instabil', 'aktuelle Einstellung', 'erreichbar'];

const choose = async (page, code) => {
    await page.select('#language', code);
    await waitReady(page);
};

const fieldRuns = (page) => page.evaluate(() => performance.getEntriesByName('field-run').length);

// left=0 gives the smallest radius, half the picture's height of 150: 75
// pixels; the right mirror is flat.
const English = {
    lang: 'en',
    title: 'Feldvista – "Lumora" Laser',
    button: 'Draw Field',
    menu: ['Picture', 'Save', 'About'],
    labels: ['Radius of the left mirror', 'Radius of the right mirror', 'Position of the right mirror'],
    flat: ['R = infinite', 'R = infinite'],
    sliders: ['Radius of the left mirror', 'Radius of the right mirror', 'Position of the right mirror'],
    r1: '75.00 pixels',
    r2: 'infinite (flat)',
    enlarge: 'Presentation view',
    wave: 'Play wave',
    caption: 'Stability of the resonator',
    select: 'en',
};
const German = {
    lang: 'de',
    title: 'Feldvista – "Lumora" Laser',
    button: 'Zeichne Feld',
    menu: ['Bild', 'speichern', 'Info'],
    labels: ['Radius linker Spiegel', 'Radius rechter Spiegel', 'Position des rechten Spiegels'],
    flat: ['R = unendlich', 'R = unendlich'],
    sliders: ['Radius linker Spiegel', 'Radius rechter Spiegel', 'Position des rechten Spiegels'],
    r1: '75,00 Pixel',
    r2: 'unendlich (eben)',
    enlarge: 'Großansicht',
    wave: 'Welle bewegen',
    caption: 'Stabilität des Resonators',
    select: 'de',
};

function assertIn(state, expected) {
    for (const [key, value] of Object.entries(expected))
        assert.deepEqual(state[key], value, key);
}

describe('the page\'s languages', () => {
    let browser;
    before(async () => {
        browser = await launch();
    });
    after(async () => {
        await browser?.close();
    });

    it('opens in English with lang=en: captions, readouts with a decimal point, the link', async () => {
        const page = await openPage(browser, '#left=0&right=30&shift=0&right-flat&lang=en');
        try {
            const state = await shown(page);
            assertIn(state, English);
            assertLabels(state, EnglishLabels);
            assert.match(state.point, /^Point g1 = −?\d\.\d{4}, g2 = /u);
            assert.match(state.g1, /^−?\d\.\d{4}$/u);
            assert.match(state.verdict, /^The resonator is (stable|unstable|marginally stable)\.$/u);
            assert.equal(state.hash, '#left=0&right=30&shift=0&right-flat&lang=en');
            assert.deepEqual(await page.$$eval('#language option', (options) => options.map((o) => [o.value, o.textContent])),
                Catalogues);
            assert.equal(await page.$eval('#LinkNote', (note) => note.hidden), true);
        } finally {
            await page.close();
        }
    });

    it('switches at once without a new field run, the same pixels, and back to German exactly', async () => {
        const page = await openPage(browser, '#left=0&right=30&shift=0&right-flat&field&phase=90&beam');
        try {
            const german = await shown(page);
            assertIn(german, German);
            assertLabels(german, GermanLabels);
            const pixels = await shownPixels(page);
            const runs = await fieldRuns(page);
            const announced = () => page.$eval('#Announcer', (region) => region.textContent);
            await page.waitForFunction(() => document.getElementById('Announcer').textContent !== '');
            assert.match(await announced(), /^Das Feld ist berechnet\./u);

            await choose(page, 'en');
            // The live region keeps nothing of the German words.
            assert.doesNotMatch(await announced(), /Das Feld|Resonator ist/u);
            const english = await shown(page);
            assertIn(english, English);
            assertLabels(english, EnglishLabels);
            assert.doesNotMatch(english.point, /Regler|Spiegel/u);
            assert.match(english.picture, /mirror/u);
            assert.match(german.picture, /Spiegel/u);
            assert.equal(english.g1, german.g1.replace(',', '.'));
            assert.equal(english.hash, '#left=0&right=30&shift=0&right-flat&field&phase=90&beam&lang=en');
            assert.equal(pictureDifference(await shownPixels(page), pixels), '');
            assert.equal(await fieldRuns(page), runs);
            await assertShows(page, { left: 0, rightFlat: true, field: true }, { phase: 90, beam: true });

            await choose(page, 'de');
            assert.deepEqual(await shown(page), german);
            assert.equal(await fieldRuns(page), runs);
        } finally {
            await page.close();
        }
    });

    it('draws the same pixels opened in either language', async () => {
        const setup = '#left=64&right=12&shift=-5&field&phase=200&beam';
        const pages = [await openPage(browser, setup), await openPage(browser, `${setup}&lang=en`)];
        try {
            const [german, english] = await Promise.all(pages.map((page) => shownPixels(page)));
            assert.equal(pictureDifference(english, german), '');
        } finally {
            await Promise.all(pages.map((page) => page.close()));
        }
    });

    it('names a language without a catalogue in the note and stays German; takes lang=de silently', async () => {
        const cases = [
            // A code ISO 639 gives no language, so no catalogue will have it.
            { hash: '#lang=qx', notes: [`„lang=qx“ übergangen: lang ist einer der Codes ${Codes}.`] },
            { hash: '#lang=de&left=12', notes: [] },
        ];
        for (const { hash, notes } of cases) {
            const page = await openPage(browser, hash);
            try {
                assert.equal(await page.evaluate(() => document.documentElement.lang), 'de', hash);
                assert.equal(await page.$eval('#Button1', (b) => b.textContent), 'Zeichne Feld', hash);
                assert.deepEqual(await page.$$eval('#LinkNote > div', (lines) => lines.map((l) => l.textContent)), notes, hash);
                assert.doesNotMatch(await page.evaluate(() => location.hash), /lang/u, hash);
            } finally {
                await page.close();
            }
        }
    });

    it('writes the note of a bad link part anew in the language chosen', async () => {
        const page = await openPage(browser, '#left=500');
        try {
            const note = () => page.$$eval('#LinkNote > div', (lines) => lines.map((l) => l.textContent));
            assert.deepEqual(await note(), ['„left=500“ übergangen: left ist eine ganze Zahl von 0 bis 100.']);
            await choose(page, 'en');
            assert.deepEqual(await note(), ['“left=500” passed over: left is a whole number from 0 to 100.']);
        } finally {
            await page.close();
        }
    });

    // A browser without WebAssembly SIMD or without WebAssembly's exception
    // handling, as the page's probe finds it, each in both languages.
    const oldBrowsers = [
        {
            hash: '',
            lang: 'de',
            text: 'Dieser Browser ist zu alt für Feldvista: Ihm fehlt WebAssembly SIMD oder die Ausnahmebehandlung von WebAssembly. Feldvista läuft ab Safari 16.4, Chrome 95 und Firefox 100.',
        },
        {
            hash: '#left=75&lang=en',
            lang: 'en',
            text: 'This browser is too old for Feldvista: it lacks WebAssembly SIMD or exception handling. Feldvista runs in Safari 16.4, Chrome 95 and Firefox 100 or later.',
        },
    ];
    for (const lack of ['SIMD', 'exception handling']) {
        for (const c of oldBrowsers) {
            it(`says in place of the window that a browser without WebAssembly ${lack} is too old, ${c.lang}`, async () => {
                const page = await browser.newPage();
                try {
                    const errors = [];
                    page.on('pageerror', (error) => errors.push(error));
                    await page.evaluateOnNewDocument((lacking) => {
                        window.compiled = 0;
                        window.probed = [];
                        // The ids of a module's sections.
                        const sections = (bytes) => {
                            const ids = [];
                            for (let at = 8; at < bytes.length;) {
                                ids.push(bytes[at++]);
                                let size = 0;
                                for (let shift = 0; ; shift += 7) {
                                    const byte = bytes[at++];
                                    size += (byte & 0x7f) * 2 ** shift;
                                    if (byte < 0x80)
                                        break;
                                }
                                at += size;
                            }
                            return ids;
                        };
                        // What such a browser says of a module with SIMD
                        // instructions (all behind the prefix 0xfd), or with
                        // a tag section (13), which it does not know.
                        const rejects = lacking === 'SIMD' ? (bytes) => bytes.includes(0xfd) : (bytes) => sections(bytes).includes(13);
                        const validate = WebAssembly.validate;
                        WebAssembly.validate = (bytes) => {
                            window.probed.push(bytes.length);
                            return rejects(bytes) ? false : validate(bytes);
                        };
                        for (const name of ['compile', 'compileStreaming', 'instantiate', 'instantiateStreaming']) {
                            const original = WebAssembly[name];
                            WebAssembly[name] = (...args) => {
                                ++window.compiled;
                                return original(...args);
                            };
                        }
                    }, lack);
                    await page.goto(PageUrl + c.hash);
                    await page.waitForFunction(() => document.documentElement.dataset.state === 'too-old', { timeout: 10000 });
                    // What is heard only (the page's heading) left out.
                    await page.addStyleTag({ content: '.visually-hidden { display: none !important; }' });
                    const state = await page.evaluate(() => ({
                        lang: document.documentElement.lang,
                        // All the page shows, as a user sees it.
                        shown: document.body.innerText.trim(),
                        canvases: [...document.querySelectorAll('canvas')].filter((e) => e.getClientRects().length > 0).length,
                        focusable: [...document.querySelectorAll('button, input, select, a[href], [tabindex]')]
                            .filter((e) => e.getClientRects().length > 0).length,
                        probed: window.probed.length,
                        compiled: window.compiled,
                    }));
                    assert.deepEqual(state, { lang: c.lang, shown: c.text, canvases: 0, focusable: 0, probed: 1, compiled: 0 });
                    assert.deepEqual(errors, []);
                } finally {
                    await page.close();
                }
            });
        }
    }

    it('takes the menu\'s access keys from the captions: Alt+P and Alt+A in English', async () => {
        const page = await openPage(browser, '#lang=en');
        try {
            const open = () => page.evaluate(() => ({
                dropDown: !document.getElementById('BildMenu').hidden,
                about: !document.getElementById('AboutBoxLayer').hidden,
            }));
            const alt = async (key) => {
                await page.keyboard.down('Alt');
                await page.keyboard.press(key);
                await page.keyboard.up('Alt');
            };
            await alt('KeyB');
            assert.deepEqual(await open(), { dropDown: false, about: false });
            await alt('KeyP');
            assert.deepEqual(await open(), { dropDown: true, about: false });
            await page.keyboard.press('Escape');
            await page.keyboard.press('Escape');
            await alt('KeyA');
            assert.deepEqual(await open(), { dropDown: false, about: true });
            assert.deepEqual(await page.evaluate(() => ['AboutBoxTitle', 'Version', 'AboutLabel1', 'OKButton']
                .map((id) => document.getElementById(id).textContent)),
            ['About', 'for playing around, with no claim', 'to scientific correctness', 'OK']);
        } finally {
            await page.close();
        }
    });
});
