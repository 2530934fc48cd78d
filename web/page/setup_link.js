// The link below the window and the page's address: both name the setup
// shown; a link typed into the address is handed to the window, and what
// in it was not taken is listed in the note.

import { parseSetup, formatSetup, noteLines } from './link.js';
import { languageCodes, onLanguageChange, words } from './words.js';

// Together at most 160 rewrites in 10 seconds.
const AddressWindow = 10000;
const AddressBudget = 80;
const AddressInterval = 125;

export class SetupLink {
    // table: the core's table of controls and the link's key order;
    // onLink(setup) sets the window as a link says.
    constructor({ link, note }, table, onLink) {
        this.link = link;
        this.note = note;
        this.table = table;
        this.onLink = onLink;
        this.notes = { lines: [], more: 0 };
        this.wantedHash = '';
        this.addressTimer = 0;
        this.addressWrites = [];
        this.reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
        window.addEventListener('hashchange', () => this.follow(location.hash));
        onLanguageChange(() => this.showNotes());
    }

    // The link's language is set before its notes are written.
    follow(hash) {
        const { setup, notes } = parseSetup(hash, this.table, { still: this.reducedMotion.matches, languages: languageCodes() });
        this.notes = notes;
        this.onLink(setup);
        this.showNotes();
    }

    showNotes() {
        const lines = noteLines(this.notes, words);
        this.note.hidden = lines.length === 0;
        this.note.replaceChildren(...lines.map((text) => Object.assign(document.createElement('div'), { textContent: text })));
    }

    show(setup) {
        const hash = formatSetup(setup, this.table, languageCodes());
        this.writeAddress(hash);
        this.link.href = hash;
        this.link.textContent = decodeURI(location.href.split('#')[0]) + hash;
    }

    // Browsers ignore an address rewritten too often (Chrome: more than 200
    // times in 10 seconds), as the phase control or a drag can: up to
    // AddressBudget rewrites in AddressWindow are made at once, beyond that
    // one per AddressInterval, the last setup always.
    writeAddress(hash) {
        this.wantedHash = hash;
        if (this.addressTimer !== 0)
            return;
        const now = performance.now();
        this.addressWrites = this.addressWrites.filter((time) => now - time < AddressWindow);
        if (this.addressWrites.length < AddressBudget) {
            this.rewriteAddress();
            return;
        }
        this.addressTimer = setTimeout(() => {
            this.addressTimer = 0;
            this.rewriteAddress();
        }, AddressInterval);
    }

    rewriteAddress() {
        if (location.hash === this.wantedHash)
            return;
        this.addressWrites.push(performance.now());
        try {
            history.replaceState(history.state, '', this.wantedHash);
        } catch {
            // Some browsers refuse to rewrite the address of a file opened
            // from disk; the link below still names the setup.
        }
    }
}
