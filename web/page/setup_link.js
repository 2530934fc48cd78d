// The link below the window and the page's address: both name the setup
// shown; a link typed into the address is handed to the window, and what
// in it was not taken is listed in the note.

import { parseSetup, formatSetup } from './link.js';

export class SetupLink {
    // ranges: the sliders' { radius, shift } as the core has them;
    // onLink(setup) sets the window as a link says.
    constructor({ link, note }, ranges, onLink) {
        this.link = link;
        this.note = note;
        this.ranges = ranges;
        this.onLink = onLink;
        this.reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
        window.addEventListener('hashchange', () => this.follow(location.hash));
    }

    follow(hash) {
        const { setup, notes } = parseSetup(hash, this.ranges, { still: this.reducedMotion.matches });
        this.showNotes(notes);
        this.onLink(setup);
    }

    showNotes(notes) {
        this.note.hidden = notes.length === 0;
        this.note.replaceChildren(...notes.map((text) => Object.assign(document.createElement('div'), { textContent: text })));
    }

    show(setup) {
        const hash = formatSetup(setup);
        if (location.hash !== hash) {
            try {
                history.replaceState(history.state, '', hash);
            } catch {
                // Some browsers refuse to rewrite the address of a file opened
                // from disk; the link below still names the setup.
            }
        }
        this.link.href = hash;
        this.link.textContent = decodeURI(location.href.split('#')[0]) + hash;
    }
}
