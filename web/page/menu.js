// The menu bar: "Bild" drops down "speichern"; "Info" is a command on the bar.
// With the mouse, using the menu leaves the keyboard focus where it was.
// From the keyboard, as on the desktop: F10 enters the bar at "Bild", Alt
// with the caption's access key (Alt+B, Alt+I in German; Alt+P, Alt+A in
// English) opens "Bild" or chooses "Info", and in the drop-down the entry's
// first letter saves; the arrows move, Enter or Space chooses, Escape steps
// back and the focus returns where it was. While the menu is in use no key
// reaches the controls behind it.

import { accessKey, word } from './words.js';
import { windowMenuAboutKey, windowMenuPictureKey, windowMenuSaveKey } from './wordkeys.js';

// The key (as KeyboardEvent.code) that a caption's access key or, lacking
// one, its first letter is on.
function keyCode(caption) {
    return `Key${accessKey(caption) ?? word(caption).charAt(0).toLocaleUpperCase()}`;
}

// The bar's items by the keys of their captions, in the current language.
function mnemonics() {
    return { [keyCode(windowMenuPictureKey)]: 'Bild1', [keyCode(windowMenuAboutKey)]: 'Info1' };
}

export class TMainMenu {
    constructor({ Bild1, speichern1, Info1, dropDown }, { onSave, onInfo }) {
        this.Bild1 = Bild1;
        this.speichern1 = speichern1;
        this.Info1 = Info1;
        this.dropDown = dropDown;
        this.bar = Bild1.closest('[role="menubar"]');
        this.items = [Bild1, Info1];
        this.onSave = onSave;
        this.onInfo = onInfo;
        // In use: where the focus was before, to go back to.
        this.active = false;
        this.returnFocus = null;

        for (const item of [Bild1, speichern1, Info1]) {
            item.addEventListener('mousedown', (event) => event.preventDefault());
            // Highlighted under the mouse only: a touch leaves no highlight
            // behind once the finger is lifted, as :hover would.
            item.addEventListener('pointerenter', (event) => item.classList.toggle('hot', event.pointerType === 'mouse'));
            item.addEventListener('pointerleave', () => item.classList.remove('hot'));
            item.addEventListener('pointerup', (event) => {
                if (event.pointerType !== 'mouse')
                    item.classList.remove('hot');
            });
        }
        Bild1.addEventListener('click', () => (this.isOpen() ? this.leave() : this.open()));
        speichern1.addEventListener('click', () => this.choose(onSave));
        Info1.addEventListener('click', () => this.choose(onInfo));
        // Open, the drop-down follows the pointer from "Bild" to "Info".
        Info1.addEventListener('pointerenter', () => this.close());
        document.addEventListener('pointerdown', (event) => {
            if (this.isOpen() && !Bild1.parentElement.contains(event.target))
                this.leave();
        }, true);
        document.addEventListener('keydown', (event) => this.keyDown(event), true);
    }

    // No item stays highlighted under a box that opens over the bar: some
    // browsers send no pointerleave to what an overlay covers.
    clearHighlight() {
        for (const item of [this.Bild1, this.speichern1, this.Info1])
            item.classList.remove('hot');
    }

    isOpen() {
        return !this.dropDown.hidden;
    }

    // Under a modal box or the enlarged view's stage the bar is inert (or,
    // where a browser lacks inert, marked covered) and takes no keys either.
    blocked() {
        return this.bar.closest('[inert], [data-covered]') !== null;
    }

    enter() {
        if (!this.active) {
            this.active = true;
            this.returnFocus = document.activeElement;
        }
    }

    // Leaves the menu: closed, nothing highlighted, the focus back.
    leave() {
        this.close();
        if (!this.active)
            return;
        this.active = false;
        const back = this.returnFocus;
        this.returnFocus = null;
        if (back instanceof HTMLElement && back !== document.body)
            back.focus();
        else if (this.bar.contains(document.activeElement))
            document.activeElement.blur();
    }

    choose(action) {
        this.leave();
        action();
    }

    open() {
        this.enter();
        this.dropDown.hidden = false;
        this.Bild1.setAttribute('aria-expanded', 'true');
        this.Bild1.classList.add('open');
    }

    close() {
        this.dropDown.hidden = true;
        this.Bild1.setAttribute('aria-expanded', 'false');
        this.Bild1.classList.remove('open');
    }

    // The highlighted item of the bar, or the drop-down's entry.
    highlight(item) {
        this.enter();
        item.focus();
    }

    keyDown(event) {
        if (this.blocked())
            return;
        const alt = event.altKey && !event.ctrlKey && !event.metaKey;
        if (!this.active) {
            if (event.key === 'F10' && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey)
                this.highlight(this.Bild1);
            else if (alt && Object.prototype.hasOwnProperty.call(mnemonics(), event.code))
                this.mnemonic(mnemonics()[event.code]);
            else
                return;
            event.preventDefault();
            event.stopPropagation();
            return;
        }
        // In the menu: every key stays here.
        event.preventDefault();
        event.stopPropagation();
        this.menuKey(event);
    }

    mnemonic(id) {
        if (id === 'Info1') {
            this.enter();
            this.choose(this.onInfo);
        } else {
            this.open();
            this.highlight(this.speichern1);
        }
    }

    menuKey(event) {
        const focused = document.activeElement;
        const inDropDown = this.isOpen();
        switch (event.key) {
        case 'Escape':
            if (inDropDown) {
                this.close();
                this.highlight(this.Bild1);
            } else {
                this.leave();
            }
            break;
        case 'F10':
        case 'Alt':
            this.leave();
            break;
        case 'ArrowLeft':
        case 'ArrowRight': {
            const at = this.items.indexOf(inDropDown ? this.Bild1 : focused);
            const step = event.key === 'ArrowRight' ? 1 : -1;
            const next = this.items[(Math.max(0, at) + step + this.items.length) % this.items.length];
            // "Bild" stays open as it is passed, as on the desktop.
            if (inDropDown && next === this.Bild1) {
                this.highlight(this.speichern1);
            } else {
                this.close();
                this.highlight(next);
            }
            break;
        }
        case 'ArrowDown':
        case 'ArrowUp':
            if (inDropDown || focused === this.Bild1) {
                this.open();
                this.highlight(this.speichern1);
            }
            break;
        case 'Enter':
        case ' ':
            if (focused === this.Info1)
                this.choose(this.onInfo);
            else if (inDropDown)
                this.choose(this.onSave);
            else
                this.mnemonic('Bild1');
            break;
        default:
            if (Object.prototype.hasOwnProperty.call(mnemonics(), event.code) && !event.ctrlKey && !event.metaKey)
                this.mnemonic(mnemonics()[event.code]);
            else if (event.code === keyCode(windowMenuSaveKey) && inDropDown)
                this.choose(this.onSave);
        }
    }
}
