// What a user pasted, cut down to its setup, under Node. The link itself is
// read and written by the core (tests/link_test.cpp and the page's tests).

import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { pastedSetup } from '../../web/page/link.js';

describe('a pasted link or setup', () => {
    const pasted = [
        ['file:///C:/Users/lehrer/Desktop/feldvista.html#left=60&field', '#left=60&field'],
        ['https://schule.example/physik/feldvista.html#right-flat&more', '#right-flat&more'],
        ['  #left=12&shift=-3\n', '#left=12&shift=-3'],
        ['left=12&beam', '#left=12&beam'],
        // A link without a setup names the start settings.
        ['file:///home/schueler/feldvista.html', ''],
        ['', ''],
        ['#', '#'],
    ];
    for (const [text, setup] of pasted) {
        it(`takes ${JSON.stringify(text)} as ${JSON.stringify(setup)}`, () => {
            assert.equal(pastedSetup(text), setup);
        });
    }
});
