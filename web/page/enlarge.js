// The enlarged view: the picture as large as the screen allows, scaled by the
// largest whole number of device pixels per picture pixel that fits, with
// no smoothing, and the teaching controls and readouts beside it. Full screen
// where the browser grants it, the whole viewport otherwise. Nothing is
// moved in the page: the focus stays on its control, whose keys keep working.

import { applyWords } from './words.js';

const Margin = 16;
const PanelShare = 0.4;

function inTextField(element) {
    if (element === null)
        return false;
    if (element.isContentEditable || element.tagName === 'TEXTAREA' || element.tagName === 'SELECT')
        return true;
    return element.tagName === 'INPUT'
        && !['button', 'checkbox', 'radio', 'range', 'reset', 'submit', 'color', 'file', 'image'].includes(element.type);
}

export class EnlargedView {
    // picture: the canvas; panels: what stays at hand below it.
    constructor({ button, picture, panels }, { canAct }) {
        this.button = button;
        this.picture = picture;
        this.panels = panels;
        this.canAct = canAct;
        this.active = false;

        this.button.addEventListener('click', () => this.toggle());
        document.addEventListener('keydown', (event) => this.key(event));
        document.addEventListener('fullscreenchange', () => {
            if (document.fullscreenElement === null && this.active)
                this.leave();
            else if (document.fullscreenElement !== null && !this.active)
                // Full screen granted only after the view was left again.
                document.exitFullscreen().catch(() => {});
            else
                this.layout();
        });
        window.addEventListener('resize', () => this.layout());
    }

    key(event) {
        if (event.defaultPrevented || event.altKey || event.ctrlKey || event.metaKey || !this.canAct())
            return;
        if ((event.key === 'f' || event.key === 'F') && !inTextField(document.activeElement)) {
            event.preventDefault();
            this.toggle();
        } else if (event.key === 'Escape' && this.active) {
            event.preventDefault();
            this.leave();
        }
    }

    // The button's caption by its catalogue key, so that it follows the language.
    setCaption(key) {
        this.button.dataset.word = key;
        applyWords(this.button);
    }

    toggle() {
        if (this.active)
            this.leave();
        else
            this.enter();
    }

    enter() {
        if (this.active)
            return;
        this.active = true;
        document.documentElement.classList.add('enlarged');
        this.setCaption('page.enlarge_leave');
        this.layout();
        const root = document.documentElement;
        if (document.fullscreenEnabled && typeof root.requestFullscreen === 'function')
            root.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }

    leave() {
        if (!this.active)
            return;
        this.active = false;
        document.documentElement.classList.remove('enlarged');
        this.setCaption('page.enlarge');
        for (const property of ['left', 'top', 'width', 'height'])
            this.picture.style.removeProperty(property);
        if (document.fullscreenElement !== null)
            document.exitFullscreen().catch(() => {});
    }

    // Whole device pixels per picture pixel, the picture on the device's
    // pixel grid, above the panels.
    layout() {
        if (!this.active)
            return;
        const ratio = window.devicePixelRatio || 1;
        const width = document.documentElement.clientWidth;
        const height = window.innerHeight;
        // Panels taller than this scroll rather than shrink the picture.
        const below = Math.min(Math.max(...this.panels.map((panel) => panel.scrollHeight)), PanelShare * height);
        const across = Math.floor(((width - 2 * Margin) * ratio) / this.picture.width);
        const down = Math.floor(((height - below - 3 * Margin) * ratio) / this.picture.height);
        const scale = Math.max(1, Math.min(across, down));
        const left = Math.round(((width * ratio) - this.picture.width * scale) / 2) / ratio;
        const top = Math.round(Margin * ratio) / ratio;
        Object.assign(this.picture.style, {
            left: `${left}px`,
            top: `${top}px`,
            width: `${(this.picture.width * scale) / ratio}px`,
            height: `${(this.picture.height * scale) / ratio}px`,
        });
        document.documentElement.style.setProperty('--stage-below', `${top + (this.picture.height * scale) / ratio + Margin}px`);
    }
}
