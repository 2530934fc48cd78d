// The page's build check of word keys, on small made-up sources: a misspelt
// key stops it, naming file and line, wherever the key stands; a key that no
// code names is found.

import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { keyProblems, unusedKeys } from '../../web/word_keys.mjs';

const keys = ['page.reset', 'page.setup', 'mode.none', 'verdict.stable', 'verdict.sentence_stable'];

describe('the word keys of the page', () => {
    it('stops at a key the catalogue lacks, wherever it stands, and names file and line', () => {
        // The sources hold template literals as text: their ${…} is meant.
        /* eslint-disable no-template-curly-in-string */
        const cases = [
            ['a.js', "word('page.reset');\nword('page.rest');", ['a.js:2: "page.rest" is no key of the word catalogue']],
            ['a.js', 'const Keys = { ok: "mode.none", bad: "mode.nne" };', ['a.js:1: "mode.nne" is no key of the word catalogue']],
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
            "const text = 'page'; const sentence = 'page.reset is the key.';",
        ].join('\n');
        assert.deepEqual(keyProblems(keys, 'a.js', source), []);
        assert.deepEqual(keyProblems(keys, 'i.html', '<!-- data-word="page.old" --><p data-word="page.setup"></p>'), []);
    });

    it('knows a text with plural forms by its name without the form\'s suffix', () => {
        const plural = [...keys, 'ray.value_one', 'ray.value_other', 'ray.value_few', 'ray.gone_one', 'ray.gone_other'];
        const source = "counted('ray.value', 'n', 1, 0);\ncounted('ray.valu', 'n', 1, 0); word('ray.value_');";
        assert.deepEqual(keyProblems(plural, 'a.js', source), [
            'a.js:2: "ray.valu" is no key of the word catalogue',
            'a.js:2: "ray.value_" is no key of the word catalogue',
        ]);
        const named = keys.map((key) => `'${key}'`).join(' ');
        assert.deepEqual(unusedKeys(plural, [source, named]), ['ray.gone_one', 'ray.gone_other']);
    });

    it('finds the keys no source names', () => {
        const sources = [
            'Word(language, "page.reset"); // mode.none is not named here',
            "word('verdict.stable'); const k = { s: 'verdict.sentence_stable' };",
        ];
        assert.deepEqual(unusedKeys(keys, sources), ['page.setup', 'mode.none']);
        assert.deepEqual(unusedKeys(keys, [...sources, '<p data-word="page.setup"></p> `mode.none`']), []);
    });
});
