// The link below the window and the page's address: both name the setup
// shown; a link typed into the address is handed to the window, and what
// in it was not taken is listed in the note, which offers the reset. Beside
// the link the setup alone, which works with any copy of the page, a button
// that copies it and a field that opens a pasted link or setup.

import { pastedSetup } from './link.js';
import { drawAfterFrameNow } from './busy.js';
import { currentLanguage, onLanguageChange, word } from './words.js';
import { pageCopyFailedKey, pageNoteResetKey, pageSetupCopiedKey } from './wordkeys.js';

// Together at most 160 rewrites in 10 seconds.
const AddressWindow = 10000;
const AddressBudget = 80;
const AddressInterval = 125;

// The setup a link gives, { …setup, lang }, as the core reads it; a reader
// who asks for reduced motion gets no motion from it.
export function readLink(core, hash) {
    const { setup, lang } = core.readLink(hash, stillMotion());
    return { ...setup, lang };
}

const stillMotion = () => window.matchMedia('(prefers-reduced-motion: reduce)').matches;

export class SetupLink {
    // core: the core's class Core, which reads and writes links (readLink,
    // linkNotes, writeLink);
    // onLink(setup) sets the window as a link says; onReset() puts
    // everything back to the start.
    constructor({ link, note, setup, copy, copied, open }, core, { onLink, onReset }) {
        this.link = link;
        this.note = note;
        // The setup alone, beside the link and in the worksheet's header.
        this.setupTexts = setup;
        this.core = core;
        // The link whose notes are shown: { hash, still }, or null.
        this.noted = null;
        this.onLink = onLink;
        this.onReset = onReset;
        this.copied = copied;
        this.wantedHash = '';
        this.addressTimer = 0;
        this.addressWrites = [];
        // The event's own address: the page may have rewritten location's
        // since, as a field run that ends does.
        window.addEventListener('hashchange', (event) => this.follow(new URL(event.newURL).hash));
        copy.addEventListener('click', () => this.copySetup());
        open.addEventListener('keydown', (event) => {
            if (event.key !== 'Enter' || event.isComposing)
                return;
            event.preventDefault();
            this.follow(pastedSetup(open.value));
        });
        onLanguageChange(() => this.showNotes());
    }

    follow(hash) {
        this.onLink(this.read(hash));
    }

    // The setup a link gives; what was passed over is shown in the note,
    // written once the link's language is set (and anew when it changes).
    read(hash) {
        const setup = readLink(this.core, hash);
        this.noted = { hash, still: stillMotion() };
        this.showNotes(setup.lang);
        return setup;
    }

    clearNotes() {
        this.noted = null;
        this.showNotes();
    }

    // In the link's language while it is being set, else the page's.
    showNotes(language = currentLanguage()) {
        const notes = this.noted === null ? [] : this.core.linkNotes(this.noted.hash, this.noted.still, language);
        this.note.hidden = notes.length === 0;
        const lines = notes.map((text) => Object.assign(document.createElement('div'), { textContent: text }));
        if (notes.length > 0) {
            const reset = Object.assign(document.createElement('button'), {
                type: 'button', className: 'note-reset', textContent: word(pageNoteResetKey),
            });
            reset.dataset.word = pageNoteResetKey;
            reset.addEventListener('click', () => this.onReset());
            lines.push(reset);
        }
        this.note.replaceChildren(...lines);
    }

    show(setup) {
        const hash = this.core.writeLink(setup, setup.lang);
        this.writeAddress(hash);
        this.link.href = hash;
        this.link.textContent = decodeURI(location.href.split('#')[0]) + hash;
        for (const element of this.setupTexts)
            element.textContent = hash;
    }

    // The clipboard where the browser lends it; else the setup is selected
    // for the user's own Ctrl+C. A step's setup is written a frame after the
    // step: written now, so that a press meanwhile copies the sliders' setup.
    async copySetup() {
        drawAfterFrameNow();
        this.copied.textContent = '';
        delete this.copied.dataset.word;
        const [shown] = this.setupTexts;
        const text = shown.textContent;
        try {
            await navigator.clipboard.writeText(text);
            this.showCopied(pageSetupCopiedKey);
        } catch {
            const range = document.createRange();
            range.selectNodeContents(shown);
            getSelection().removeAllRanges();
            getSelection().addRange(range);
            this.showCopied(pageCopyFailedKey);
        }
    }

    // Marked, so that a change of language words it anew.
    showCopied(key) {
        this.copied.dataset.word = key;
        this.copied.textContent = word(key);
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
