// ESLint for the page's modules, its browser tests, the page benchmark and
// the inliner (scripts/lint-web runs it).

import js from '@eslint/js';
import globals from 'globals';

const rules = {
    'no-unused-vars': ['error', { argsIgnorePattern: '^_', ignoreRestSiblings: true }],
    'prefer-const': 'error',
    'no-var': 'error',
    eqeqeq: ['error', 'always'],
    'no-implicit-globals': 'error',
    'no-throw-literal': 'error',
    'no-unmodified-loop-condition': 'error',
    'no-unreachable-loop': 'error',
    'no-constructor-return': 'error',
    'no-self-compare': 'error',
    'no-template-curly-in-string': 'error',
    'require-atomic-updates': 'off',
};

export default [
    { ignores: ['build*/**', 'node_modules/**'] },
    js.configs.recommended,
    {
        linterOptions: { reportUnusedDisableDirectives: 'error' },
    },
    {
        files: ['web/page/**/*.js'],
        languageOptions: { ecmaVersion: 2022, sourceType: 'module', globals: { ...globals.browser } },
        rules: { ...rules, 'no-shadow': 'error' },
    },
    {
        // Emscripten's --js-library: a script in the compiled core's scope.
        files: ['web/page_library.js'],
        languageOptions: {
            ecmaVersion: 2022,
            sourceType: 'script',
            globals: { mergeInto: 'readonly', LibraryManager: 'readonly', Module: 'readonly' },
        },
        rules,
    },
    {
        // Node scripts whose page.evaluate callbacks run in the browser.
        files: ['tests/web/**/*.mjs', 'bench/*.mjs', 'web/inline.mjs', 'web/bundle.mjs', 'web/word_keys.mjs'],
        languageOptions: { ecmaVersion: 2024, sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
        rules,
    },
];
