// The word catalogue's keys in the page's code, checked when the page is
// built. The catalogue's keys are German's (words/de.json).
//
// The page's modules take every key from the module the build generates from
// the catalogue, wordkeys.js (keyModule): one constant a key, named after it,
// "page.note_reset" as pageNoteResetKey. A key misspelt there is a name the
// module does not export, which stops the build (web/inline.mjs), or a name
// never declared (ESLint's no-undef).
//
// The HTML names its keys in data-word="…": a key the catalogue lacks stops
// the build, naming its file and line. In a module a key written out as text
// stops it too, and so does a key put together at run time
// (`verdict.${name}`), which no check could follow. A key as text is any
// quoted text that reads like one — lower-case words joined by dots, the
// first a part of the catalogue ("page", "mode", …).
//
// Run as a program, it lists the keys no code uses:
//   node word_keys.mjs unused SOURCE_DIR
// and exits 1 where there are any.

import { readFileSync, readdirSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';

const KeyShape = /^[a-z0-9_]+(?:\.[a-z0-9_]+)+$/u;

// The expressions in a template literal's ${…}, each with its offset.
function substitutions(template) {
    const found = [];
    for (let at = template.indexOf('${'); at >= 0; at = template.indexOf('${', at + 1)) {
        let depth = 1;
        let end = at + 2;
        for (; end < template.length && depth > 0; ++end)
            depth += template[end] === '{' ? 1 : template[end] === '}' ? -1 : 0;
        found.push({ expression: template.slice(at + 2, end - 1), offset: at + 2 });
        at = end - 1;
    }
    return found;
}

// A script's or an HTML file's quoted texts, comments left out, each with its
// line: [{ text, line, composed }], composed where a template literal holds ${…}
// (whose expressions are searched as well).
function quotedTexts(source, { html = false } = {}) {
    const tokens = html
        ? /<!--[\s\S]*?-->|"([^"\n]*)"/gu
        : /\/\/[^\n]*|\/\*[\s\S]*?\*\/|'((?:[^'\\\n]|\\.)*)'|"((?:[^"\\\n]|\\.)*)"|`((?:[^`\\]|\\[\s\S])*)`/gu;
    const found = [];
    for (const match of source.matchAll(tokens)) {
        const text = match.slice(1).find((group) => group !== undefined);
        if (text === undefined)
            continue;
        const line = source.slice(0, match.index).split('\n').length;
        const composed = match[0].startsWith('`') && text.includes('${');
        found.push({ text, line, composed });
        if (composed) {
            for (const { expression, offset } of substitutions(text)) {
                const before = text.slice(0, offset).split('\n').length - 1;
                for (const inner of quotedTexts(expression))
                    found.push({ ...inner, line: line + before + inner.line - 1 });
            }
        }
    }
    return found;
}

// The name of a key in wordkeys.js: its words in camel case, then "Key"
// ("page.note_reset": pageNoteResetKey), so that it is no other module's name.
export function keyName(key) {
    return `${key.split(/[._]/u).map((word, n) => (n === 0 ? word : word[0].toUpperCase() + word.slice(1))).join('')}Key`;
}

// A text with plural forms ("ray.bounces_value_one", "…_other") is named by
// its name without the form's suffix, as counted(rayBouncesValueKey, …)
// names it: wordkeys.js has a constant of that name too.
const PluralForm = /_(?:zero|one|two|few|many|other)$/u;

function pluralNames(keys) {
    return [...keys].filter((key) => key.endsWith('_other')).map((key) => key.slice(0, -'_other'.length));
}

// The names a module may import keys by: every key, and each plural text's name.
export function namedKeys(keys) {
    return [...new Set([...keys, ...pluralNames(keys)])];
}

// The text of wordkeys.js for the catalogue's keys; two keys of one name
// throw.
export function keyModule(keys) {
    const named = new Map();
    for (const key of namedKeys(keys)) {
        const name = keyName(key);
        if (named.has(name))
            throw new Error(`the keys "${named.get(name)}" and "${key}" have one name in wordkeys.js, ${name}`);
        named.set(name, key);
    }
    const lines = [...named].map(([name, key]) => `export const ${name} = '${key}';`);
    return `// Made from words/de.json when the page is built (web/word_keys.mjs).\n${lines.join('\n')}\n`;
}

// The parts of the catalogue: the first words of its keys.
function partsOf(keys) {
    return new Set([...keys].map((key) => key.split('.')[0]));
}

// The problems with the keys in one file: a list of "file:line: message".
export function keyProblems(keys, file, source) {
    const known = new Set([...keys, ...pluralNames(keys)]);
    const parts = partsOf(known);
    const problems = [];
    for (const { text, line, composed } of quotedTexts(source, { html: file.endsWith('.html') })) {
        const part = /^([a-z0-9_]+)\./u.exec(text)?.[1];
        if (part === undefined || !parts.has(part))
            continue;
        if (composed)
            problems.push(`${file}:${line}: the key \`${text}\` is put together at run time; write each key out`);
        else if (KeyShape.test(text) && !known.has(text))
            problems.push(`${file}:${line}: "${text}" is no key of the word catalogue`);
        else if (KeyShape.test(text) && !file.endsWith('.html'))
            problems.push(`${file}:${line}: "${text}" is written out; import ${keyName(text)} from './wordkeys.js'`);
    }
    return problems;
}

// The keys that none of the sources names, in the catalogue's order. A key is
// named where it stands quoted, as a key of the C++ code and the HTML is, or
// by its name in wordkeys.js, as the page's modules name it.
export function unusedKeys(keys, sources) {
    const named = new Set();
    for (const source of sources) {
        for (const match of source.matchAll(/["'`]([a-z0-9_]+(?:\.[a-z0-9_]+)+)["'`]/gu))
            named.add(match[1]);
        for (const match of source.matchAll(/\b[a-z][A-Za-z0-9]*Key\b/gu))
            named.add(match[0]);
    }
    const plurals = new Set(pluralNames(keys));
    const used = (key) => named.has(key) || named.has(keyName(key));
    return [...keys].filter((key) => {
        const name = key.replace(PluralForm, '');
        return !used(key) && !(name !== key && plurals.has(name) && used(name));
    });
}

// The program's own sources, those that show words, and the build files that
// write words into the package (the desktop entry): not the tests, whose use
// of a key proves no need for it.
function programSources(sourceDir) {
    const sources = [];
    const walk = (dir) => {
        for (const entry of readdirSync(dir, { withFileTypes: true })) {
            const path = join(dir, entry.name);
            if (entry.isDirectory())
                walk(path);
            else if (/\.(?:cpp|h|js|mjs|html)$|^CMakeLists\.txt$/u.test(entry.name) && entry.name !== 'word_keys.mjs')
                sources.push(readFileSync(path, 'utf8'));
        }
    };
    for (const dir of ['model', 'picture', 'words', 'web', 'tools', 'ui', 'packaging'])
        walk(join(sourceDir, dir));
    return sources;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [command, sourceDir] = process.argv.slice(2);
    if (command !== 'unused' || !sourceDir) {
        console.error('usage: node word_keys.mjs unused SOURCE_DIR');
        process.exit(2);
    }
    const catalogue = join(sourceDir, 'words', 'de.json');
    const keys = Object.keys(JSON.parse(readFileSync(catalogue, 'utf8')));
    // Every key has a name of its own in wordkeys.js, whether the page names it yet or not.
    try {
        keyModule(keys);
    } catch (error) {
        console.error(`${relative(process.cwd(), catalogue)}: ${error.message}`);
        process.exit(1);
    }
    const unused = unusedKeys(keys, programSources(sourceDir));
    for (const key of unused)
        console.error(`${relative(process.cwd(), catalogue)}: no code uses the key "${key}"`);
    process.exit(unused.length === 0 ? 0 : 1);
}
