// Every catalogue's words fit the page: the About box, the window's captions
// and the panels below the window, at the narrowest widths the page is laid
// out for, each text whole inside its box and clear of the other controls.
// A made-up language, German with every word 40 % longer, shows that the
// About box grows for long texts, and that this test finds a text that runs
// out of its place.

import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launch, waitReady, scratchFolder, CatalogueCodes, PageUrl } from './support.mjs';

// Every language's words as the core gives them to the page.
const PageWords = JSON.parse(readFileSync(process.env.FELDVISTA_PAGE_WORDS, 'utf8'));
const catalogue = (code) => PageWords[code];

// Every word of every text `by` longer (0.4: 40 %, rounded up), made of its own
// letters, so that lines break where they would; placeholders, access-key
// marks, the names that stay in every language and the entries that are no
// text stay as they are.
const NoText = new Set(['language.name', 'number.decimal_point', 'about.product_name', 'window.caption', 'window.program_title']);
function longer(words, by) {
    const lengthen = (word) => (/[{}&]/u.test(word) ? word : word.repeat(2).slice(0, Math.ceil(word.length * (1 + by))));
    return Object.fromEntries(Object.entries(words).map(([key, text]) =>
        [key, NoText.has(key) ? text : text.split(' ').map(lengthen).join(' ')]));
}

// The page built as usual into folder/name, with `words` as its default
// language's words.
function pageWith(words, folder, name) {
    const here = join(folder, name);
    mkdirSync(here);
    writeFileSync(join(here, 'words.json'), JSON.stringify({ ...PageWords, de: words }));
    const page = join(here, 'feldvista.html');
    const source = (relative) => fileURLToPath(new URL(relative, import.meta.url));
    execFileSync(process.execPath, [source('../../web/inline.mjs'), source('../../web/page'),
        process.env.FELDVISTA_CORE_JS, process.env.FELDVISTA_PAGE_FONT, join(here, 'words.json'), page]);
    return pathToFileURL(page).href;
}

// The narrowest phone, and the narrowest screen with the panels beside the window.
const Widths = [{ width: 360, height: 740 }, { width: 1000, height: 800 }];

// Runs in the page: every text that does not fit, as "where: text".
function misfits() {
    const found = [];
    const shown = (e) => e.getClientRects().length > 0 && !e.closest('.visually-hidden, [hidden]');
    const name = (e) => e.id || e.dataset.word || e.className || e.tagName.toLowerCase();
    // The rectangles of an element's own text.
    const textRects = (e) => [...e.childNodes].filter((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== '')
        .flatMap((n) => {
            const range = document.createRange();
            range.selectNodeContents(n);
            return [...range.getClientRects()];
        });
    const inside = (r, edge, inset = 0) => r.left >= edge.left + inset - 0.5 && r.right <= edge.right - inset + 0.5
        && r.top >= edge.top + inset - 0.5 && r.bottom <= edge.bottom - inset + 0.5;
    const meets = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
    // Inside its border and padding.
    const contentBox = (e, style) => {
        const r = e.getBoundingClientRect();
        const px = (side) => parseFloat(style[`border${side}Width`]) + parseFloat(style[`padding${side}`]);
        return { left: r.left + px('Left'), right: r.right - px('Right'), top: r.top + px('Top'), bottom: r.bottom - px('Bottom') };
    };
    // Nothing of the text outside `container` (less `inset`), and no box
    // narrower than the text it holds.
    const check = (container, where, inset = 0) => {
        const edge = container.getBoundingClientRect();
        for (const e of [container, ...container.querySelectorAll('*')].filter(shown)) {
            if (e.closest('svg, canvas, select'))
                continue;
            const text = e.textContent.trim().slice(0, 40);
            const own = textRects(e);
            // A box's text inside the box: a button centres a caption too
            // wide for it over its padding and border, with no scrolling
            // width to show it.
            const style = getComputedStyle(e);
            if (style.display !== 'inline' && own.some((r) => !inside(r, contentBox(e, style))))
                found.push(`${where} ${name(e)} is too narrow for "${text}"`);
            for (const r of own) {
                if (!inside(r, edge, inset))
                    found.push(`${where} ${name(e)} runs out of ${name(container)}: "${text}"`);
            }
        }
    };

    // The window: each caption inside the window and clear of every other control.
    const client = document.querySelector('#Form1 .client');
    check(document.getElementById('MainMenu1'), 'window');
    check(client, 'window');
    const controls = [...client.children].filter(shown);
    for (const caption of client.querySelectorAll('.label, .checkbox span, #Button1')) {
        for (const r of textRects(caption)) {
            for (const other of controls.filter((c) => !c.contains(caption)))
                if (meets(r, other.getBoundingClientRect()))
                    found.push(`window ${name(caption)} runs into ${name(other)}: "${caption.textContent.trim()}"`);
        }
    }
    // The panels below or beside it.
    for (const id of ['Teaching', 'Extras'])
        check(document.getElementById(id), 'panel');
    if (document.documentElement.scrollWidth > innerWidth)
        found.push(`the page is ${document.documentElement.scrollWidth - innerWidth} px wider than the screen`);
    return found;
}

// The same in the open About box: its texts inside the panel's bevels, the
// panel and "OK" inside the box, one below the other.
function aboutMisfits() {
    const found = [];
    const panel = document.getElementById('Panel1');
    const client = document.querySelector('#AboutBox .dialog-client');
    const ok = document.getElementById('OKButton');
    const edge = panel.getBoundingClientRect();
    for (const label of panel.querySelectorAll('.label')) {
        const range = document.createRange();
        range.selectNodeContents(label);
        for (const r of range.getClientRects()) {
            if (r.left < edge.left + 2 || r.right > edge.right - 2 || r.top < edge.top + 2 || r.bottom > edge.bottom - 2)
                found.push(`${label.id} runs out of the panel: "${label.textContent}"`);
        }
    }
    const box = client.getBoundingClientRect();
    for (const part of [panel, ok]) {
        const r = part.getBoundingClientRect();
        if (r.left < box.left || r.right > box.right || r.top < box.top || r.bottom > box.bottom)
            found.push(`${part.id} runs out of the box`);
    }
    if (ok.getBoundingClientRect().top < edge.bottom)
        found.push('OKButton overlaps the panel');
    if (ok.scrollWidth > ok.clientWidth)
        found.push(`OKButton is too narrow for "${ok.textContent}"`);
    return found;
}

describe('every catalogue\'s words in their places', () => {
    let browser;
    let folder;
    let longPage;
    let twiceAsLongPage;
    before(async () => {
        browser = await launch();
        folder = scratchFolder('feldvista-fits-');
        longPage = pageWith(longer(catalogue('de'), 0.4), folder, 'long');
        twiceAsLongPage = pageWith(longer(catalogue('de'), 1), folder, 'twice');
    });
    after(async () => {
        await browser?.close();
        if (folder)
            rmSync(folder, { recursive: true, force: true });
    });

    // What does not fit on the page opened at `url`, at each width.
    async function misfitsAt(url) {
        const found = [];
        for (const viewport of Widths) {
            const page = await browser.newPage();
            try {
                await page.setViewport(viewport);
                await page.goto(url);
                await waitReady(page);
                const where = `${viewport.width} px:`;
                found.push(...(await page.evaluate(misfits)).map((m) => `${where} ${m}`));
                await page.click('#Info1');
                found.push(...(await page.evaluate(aboutMisfits)).map((m) => `${where} About box: ${m}`));
            } finally {
                await page.close();
            }
        }
        return found;
    }

    for (const code of CatalogueCodes) {
        it(`fits ${code}.json's words`, async () => {
            assert.deepEqual(await misfitsAt(`${PageUrl}#lang=${code}`), []);
        });
    }

    it('holds texts 40 % longer than German everywhere, the About box grown for them', async () => {
        assert.deepEqual(await misfitsAt(longPage), []);
    });

    it('names the window\'s captions that texts twice as long push out, and grows the About box for them too', async () => {
        const found = await misfitsAt(twiceAsLongPage);
        assert.deepEqual(found.filter((m) => m.includes('About box')), []);
        assert.ok(found.some((m) => /window \S+ runs out of client/u.test(m)), found.join('\n'));
    });
});
