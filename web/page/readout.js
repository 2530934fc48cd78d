// The readout tables, in the page's language, from the core's rows: each
// readout's row is put into its table (data-readouts) the first time it
// comes, its caption a word of the catalogue; each call writes the texts.

import { counted, word, applyWords } from './words.js';
import { describeMarginalKey, pageSliderLeftKey, pageSliderRightKey, pageSliderShiftKey, verdictStableKey, verdictUnstableKey } from './wordkeys.js';

// Each verdict's word, written out so that the page's build finds every key.
const VerdictKeys = { stable: verdictStableKey, marginal: describeMarginalKey, unstable: verdictUnstableKey };

// The verdict as the end of "Der Resonator ist …".
export function verdictWord(verdict) {
    return word(VerdictKeys[verdict]);
}

// What the sliders' values mean, for screen readers: the radius each radius
// slider gives (the core's readout rows' numbers), and the shift in
// pixels. The numbers, in the sliders' order, then the words of one of them.
const SliderValueKeys = [pageSliderLeftKey, pageSliderRightKey, pageSliderShiftKey];

export function sliderValueNumbers(core, shift) {
    return [core.readoutNumber('r1'), core.readoutNumber('r2'), shift];
}

export function sliderValueText(slider, number) {
    return counted(SliderValueKeys[slider], 'value', number, 0);
}

// A row for the readout: its caption and its cell, or one cell across the
// row for a readout without a caption (a sentence).
function addRow(table, { key, caption }) {
    const row = document.createElement('tr');
    row.dataset.row = key;
    const cell = document.createElement('td');
    cell.dataset.value = key;
    if (caption === '') {
        row.className = 'sentence';
        cell.colSpan = 2;
    } else {
        const th = document.createElement('th');
        th.dataset.word = caption;
        row.append(th);
    }
    row.append(cell);
    table.append(row);
    applyWords(row);
    return cell;
}

// The readout tables below root, which show the core's rows
// ([{ key, table, caption, text, name, number }]). A readout without text
// for this setting is hidden; a table where all are hidden shows its
// .no-mode line instead. A reading's name ("stable") is its table's
// data-<key>, for the style sheet. Only what changed is written; each
// readout's cell is found once, as a step of the controls writes a dozen.
export class ReadoutTables {
    constructor(root) {
        this.root = root;
        this.cells = new Map();
    }

    // Shows the rows and hands them back by key.
    show(cells) {
        return showReadouts(this.root, this.cells, cells);
    }
}

function showReadouts(root, found, cells) {
    const byKey = {};
    let rowsShown = false;
    for (const cell of cells) {
        byKey[cell.key] = cell;
        let td = found.get(cell.key);
        if (td === undefined) {
            const table = root.querySelector(`table[data-readouts="${cell.table}"]`);
            td = table.querySelector(`td[data-value="${cell.key}"]`) ?? addRow(table, cell);
            found.set(cell.key, td);
            rowsShown = true;
        }
        if (td.textContent !== cell.text)
            td.textContent = cell.text;
        const hidden = cell.text === '';
        if (td.parentElement.hidden !== hidden) {
            td.parentElement.hidden = hidden;
            rowsShown = true;
        }
        if (cell.name !== '') {
            const table = td.closest('table');
            if (table.dataset[cell.key] !== cell.name)
                table.dataset[cell.key] = cell.name;
        }
    }
    if (!rowsShown)
        return byKey;
    for (const table of root.querySelectorAll('table[data-readouts]')) {
        const none = table.querySelector('.no-mode');
        if (none === null)
            continue;
        const shown = [...table.querySelectorAll('tr[data-row]')].some((row) => !row.hidden);
        none.hidden = shown;
        table.dataset.mode = shown ? 'stable' : 'none';
    }
    return byKey;
}
