// Writes the page as one self-contained HTML file: the style sheet with its
// font, the core's WebAssembly (base64, in the head, where a small script
// starts compiling it at once), the compiled core's script and the page's
// modules, all inlined, so that the file opens from disk with no server and
// no network.
//
// node inline.mjs PAGE_DIR CORE_JS FONT_WOFF2 WORDS_JSON OUTPUT_HTML
//
// WORDS_JSON holds every language's words as the core gives them to the page
// (feldvista-page-words writes it), the default language first. The elements
// marked with data-word (and data-word-aria-label, -title, -placeholder) get
// their words from the default language's, so that the first paint has them
// before the core runs; words.js puts in another language's words from the
// core. The default language's words go whole into #DefaultWords, for the
// words the page writes itself.
//
// Every word key of the page's HTML must be a key of that catalogue, and the
// modules take theirs from wordkeys.js, which is made here from it (see
// word_keys.mjs); the build stops at a key that is not the catalogue's and at
// a name a module imports that the other does not export.
//
// The WebAssembly is CORE_JS's sibling ending in .wasm.
//
// The modules are joined into one module script (bundle.mjs).

import { readFileSync, readdirSync, writeFileSync, renameSync } from 'node:fs';
import { join, basename } from 'node:path';
import { bundle, importedNames } from './bundle.mjs';
import { keyModule, keyName, keyProblems, namedKeys } from './word_keys.mjs';

const [pageDir, coreJs, fontFile, wordsFile, output] = process.argv.slice(2);
if (!output) {
    console.error('usage: node inline.mjs PAGE_DIR CORE_JS FONT_WOFF2 WORDS_JSON OUTPUT_HTML');
    process.exit(2);
}

function fail(message) {
    console.error(`inline.mjs: ${message}`);
    process.exit(1);
}

// Text placed inside <script> or <style> must not end the element early.
function inert(text, tag) {
    return text.replace(new RegExp(`</(${tag})`, 'gi'), '<\\/$1');
}

function replaceOnce(html, find, by) {
    const at = html.indexOf(find);
    if (at < 0 || html.indexOf(find, at + 1) >= 0)
        fail(`expected exactly one ${find} in index.html`);
    return html.slice(0, at) + by + html.slice(at + find.length);
}

function escapeHtml(text) {
    return text.replace(/&/gu, '&amp;').replace(/</gu, '&lt;').replace(/>/gu, '&gt;').replace(/"/gu, '&quot;');
}

// The catalogue's words in the marked elements; as words.js shows them: an
// access key's "&" dropped, "&&" as "&".
function withWords(page, catalogue) {
    const wordOf = (key) => {
        if (typeof catalogue[key] !== 'string')
            fail(`index.html asks for the word "${key}", which the default language (${defaultCode}) lacks`);
        return escapeHtml(catalogue[key].replace(/&(.)/gu, '$1'));
    };
    const attributes = { 'data-word-aria-label': 'aria-label', 'data-word-title': 'title', 'data-word-placeholder': 'placeholder' };
    return page.replace(/<([a-z][\w-]*)(\s[^>]*?\bdata-word[^>]*)>/gu, (tag, name, attributeText) => {
        let start = `<${name}${attributeText}>`;
        for (const [marker, attribute] of Object.entries(attributes)) {
            const found = new RegExp(`\\s${marker}="([^"]+)"`, 'u').exec(attributeText);
            if (!found)
                continue;
            if (new RegExp(`\\s${attribute}=`, 'u').test(attributeText))
                fail(`<${name} ${marker}="${found[1]}"> also has ${attribute} written out`);
            start = start.replace(/>$/u, ` ${attribute}="${wordOf(found[1])}">`);
        }
        const text = /\sdata-word="([^"]+)"/u.exec(attributeText);
        // The element's text follows: marked with \uFFFF to be filled below.
        return text ? `${start}\uFFFF${text[1]}\uFFFF` : start;
    }).replace(/\uFFFF([^\uFFFF]*)\uFFFF\s*<\//gu, (all, key) => `${wordOf(key)}</`);
}

// Every language's text of the keys marked data-word-every, by code.
function withEveryLanguage(page) {
    const catalogues = Object.entries(languages).sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0));
    return page.replace(/\sdata-word-every="([^"]+)"/gu, (all, key) => {
        const texts = Object.fromEntries(catalogues.map(([code, words]) => {
            if (typeof words[key] !== 'string')
                fail(`index.html asks for the word "${key}" in every language, which ${code} lacks`);
            return [code, words[key]];
        }));
        return `${all} data-every-language="${escapeHtml(JSON.stringify(texts))}"`;
    });
}

// The page's modules from main.js on, with wordkeys.js made from the
// catalogue rather than read: of the keys a module imports, so that the page
// carries no more than it names (a name that is no key's stays missing).
function bundled() {
    const read = (name) => readFileSync(join(pageDir, name), 'utf8');
    const imported = new Set(readdirSync(pageDir).filter((name) => name.endsWith('.js'))
        .flatMap((name) => importedNames(read(name), 'wordkeys.js')));
    const keys = namedKeys(Object.keys(catalogue)).filter((key) => imported.has(keyName(key)));
    const generated = { 'wordkeys.js': () => keyModule(keys) };
    try {
        return bundle('main.js', (name) => generated[name]?.() ?? read(name));
    } catch (error) {
        return fail(error.message);
    }
}

let html = readFileSync(join(pageDir, 'index.html'), 'utf8');
if (html.includes('\uFFFF'))
    fail('index.html holds the noncharacter U+FFFF');
const languages = JSON.parse(readFileSync(wordsFile, 'utf8'));
const [defaultCode] = Object.keys(languages);
const catalogue = languages[defaultCode];
const keyFaults = readdirSync(pageDir).filter((name) => /\.(?:js|html)$/u.test(name))
    .flatMap((name) => keyProblems(Object.keys(catalogue), name, readFileSync(join(pageDir, name), 'utf8')));
if (keyFaults.length > 0)
    fail(`word keys that the default language (${defaultCode}) lacks:\n${keyFaults.join('\n')}`);
html = withEveryLanguage(withWords(html, catalogue));
html = replaceOnce(html, '<script id="DefaultWords" type="application/json"></script>',
    `<script id="DefaultWords" type="application/json">${inert(JSON.stringify(catalogue), 'script')}</script>`);
if (html.includes('\uFFFF'))
    fail('an element with data-word is to be empty in index.html');
const font = readFileSync(fontFile).toString('base64');
const css = readFileSync(join(pageDir, 'style.css'), 'utf8')
    .replace(`url("${basename(fontFile)}")`, `url("data:font/woff2;base64,${font}")`);
if (!css.includes('data:font/woff2'))
    fail(`style.css does not refer to url("${basename(fontFile)}")`);

html = replaceOnce(html, '<link rel="stylesheet" href="style.css">', `<style>\n${inert(css, 'style')}</style>`);
const wasm = readFileSync(coreJs.replace(/\.js$/, '.wasm')).toString('base64');
html = replaceOnce(html, '<script id="FeldvistaWasm" type="application/octet-stream" src="feldvista-core.wasm"></script>',
    `<script id="FeldvistaWasm" type="application/octet-stream">${wasm}</script>`);
html = replaceOnce(html, '<script src="startcore.js"></script>',
    `<script>\n${inert(readFileSync(join(pageDir, 'startcore.js'), 'utf8'), 'script')}</script>`);
html = replaceOnce(html, '<script id="FeldvistaCore" src="feldvista-core.js"></script>',
    `<script id="FeldvistaCore">\n${inert(readFileSync(coreJs, 'utf8'), 'script')}</script>`);
html = replaceOnce(html, '<script type="module" src="main.js"></script>',
    `<script type="module">\n${inert(bundled(), 'script')}</script>`);

// Written beside the target and moved into place, so that a reader never sees half a file.
writeFileSync(`${output}.part`, html);
renameSync(`${output}.part`, output);
