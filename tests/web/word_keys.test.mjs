// The page's build check of word keys, on small made-up sources: a misspelt
// key stops it, naming file and line, wherever the key stands; a module
// takes its keys from the module made of the catalogue, where a misspelt
// name stops the bundle; a key that no code names is found.

import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { keyModule, keyName, keyProblems, unusedKeys } from '../../web/word_keys.mjs';
import { bundle } from '../../web/bundle.mjs';

const keys = ['page.reset', 'page.setup', 'mode.none', 'verdict.stable', 'verdict.sentence_stable'];

describe('the word keys of the page', () => {
    it('stops at a key the catalogue lacks, wherever it stands, and names file and line', () => {
        // The sources hold template literals as text: their ${…} is meant.
        /* eslint-disable no-template-curly-in-string */
        const cases = [
            ['a.js', "word(pageResetKey);\nword('page.rest');", ['a.js:2: "page.rest" is no key of the word catalogue']],
            ['a.js', "word('page.reset');", ['a.js:1: "page.reset" is written out; import pageResetKey from \'./wordkeys.js\'']],
            ['a.js', 'const Keys = { ok: modeNoneKey, bad: "mode.nne" };', ['a.js:1: "mode.nne" is no key of the word catalogue']],
            ['a.js', 'const name = `${word(\'page.setp\')}.bmp`;', ['a.js:1: "page.setp" is no key of the word catalogue']],
            ['a.js', 'word(`verdict.${name}`);',
                ['a.js:1: the key `verdict.${name}` is put together at run time; write each key out']],
            ['i.html', '<p>\n<button data-word="page.reset"></button><b data-word-title="page.resett"></b>',
                ['i.html:2: "page.resett" is no key of the word catalogue']],
        ];
        /* eslint-enable no-template-curly-in-string */
        for (const [file, source, problems] of cases)
            assert.deepEqual(keyProblems(keys, file, source), problems, source);
    });

    it('takes what only looks like a key outside the catalogue\'s parts, and comments', () => {
        const source = [
            "const file = 'feldvista.html'; // 'page.nothing' in a comment",
            '/* "mode.gone" */ const selector = "input.flat";',
            "const text = 'page'; const sentence = 'page.reset is the key.'; const k = pageResetKey;",
        ].join('\n');
        assert.deepEqual(keyProblems(keys, 'a.js', source), []);
        assert.deepEqual(keyProblems(keys, 'i.html', '<!-- data-word="page.old" --><p data-word="page.setup"></p>'), []);
    });

    it('knows a text with plural forms by its name without the form\'s suffix', () => {
        const plural = [...keys, 'ray.value_one', 'ray.value_other', 'ray.value_few', 'ray.gone_one', 'ray.gone_other'];
        const source = "counted('ray.value', 'n', 1, 0);\ncounted('ray.valu', 'n', 1, 0); word('ray.value_');";
        assert.deepEqual(keyProblems(plural, 'a.js', source), [
            'a.js:1: "ray.value" is written out; import rayValueKey from \'./wordkeys.js\'',
            'a.js:2: "ray.valu" is no key of the word catalogue',
            'a.js:2: "ray.value_" is no key of the word catalogue',
        ]);
        assert.match(keyModule(plural), /^export const rayValueKey = 'ray\.value';$/mu);
        const named = keys.map((key) => `'${key}'`).join(' ');
        assert.deepEqual(unusedKeys(plural, ["counted(rayValueKey, 'n', 1, 0);", named]), ['ray.gone_one', 'ray.gone_other']);
    });

    it('finds the keys no source names', () => {
        const sources = [
            'Word(language, "page.reset"); // mode.none is not named here',
            "word('verdict.stable'); const k = { s: 'verdict.sentence_stable' };",
        ];
        assert.deepEqual(unusedKeys(keys, sources), ['page.setup', 'mode.none']);
        assert.deepEqual(unusedKeys(keys, [...sources, '<p data-word="page.setup"></p> `mode.none`']), []);
        // A module names a key by its name in wordkeys.js; a longer name is another key's.
        assert.deepEqual(unusedKeys(keys, [...sources, 'word(pageSetupKeys); word(modeNoneKey);']), ['page.setup']);
    });

    it('makes the module of keys, one constant a key named after it, and refuses two keys of one name', () => {
        assert.deepEqual(keys.map(keyName),
            ['pageResetKey', 'pageSetupKey', 'modeNoneKey', 'verdictStableKey', 'verdictSentenceStableKey']);
        const source = keyModule(keys);
        assert.match(source, /^export const pageResetKey = 'page\.reset';$/mu);
        assert.match(source, /^export const verdictSentenceStableKey = 'verdict\.sentence_stable';$/mu);
        assert.throws(() => keyModule(['page.note_reset', 'page_note.reset']),
            /"page\.note_reset" and "page_note\.reset" have one name in wordkeys\.js, pageNoteResetKey/u);
    });

    // The page's modules, bundled as the build bundles them, with the
    // module of keys made from the catalogue.
    const bundled = (main) => bundle('main.js', (name) => ({
        'main.js': main,
        'wordkeys.js': keyModule(keys),
        'words.js': 'export function word(key) {\n    return key;\n}',
    })[name]);

    it('stops the bundle at a key misspelt in an import from the module of keys, naming file and line', () => {
        const main = "import { word } from './words.js';\nimport { pageResetKey, pageRestKey } from './wordkeys.js';\nword(pageResetKey);";
        assert.throws(() => bundled(main), /^Error: main\.js:2: wordkeys\.js exports no pageRestKey$/u);
        const good = "import { word } from './words.js';\nimport { pageResetKey } from './wordkeys.js';\nword(pageResetKey);";
        const script = bundled(good);
        assert.equal(new Function(`${script}\nreturn word(pageResetKey);`)(), 'page.reset');
    });
});
