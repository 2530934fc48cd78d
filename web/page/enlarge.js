// The enlarged view: the picture as large as the screen allows, scaled by the
// largest whole number of device pixels per picture pixel that fits, with
// no smoothing, and the teaching controls and readouts beside or below it.
// Full screen where the browser grants it, the whole viewport otherwise.
//
// Never smaller than the picture in the normal view: where a whole number of
// device pixels would make it so (a phone's ratio of 2 or 3), it takes its
// designed size, or the screen's whole width where that is narrower, still
// without smoothing. On a narrow screen the panels stack below the picture
// and the page scrolls. Where the screen has room beside the picture for
// the aside (the light's views, charts and all), the picture goes to the
// left and the aside beside it, the panels below.
//
// Whatever the stage covers takes neither focus nor keys: each covered
// element is made inert (or, where a browser lacks inert, taken out of the
// tab order and its keys stopped), the view's own "Zeichne Feld" takes the
// focus, and leaving gives it back to the control that had it. The
// window's sliders and check boxes themselves (not copies) move into the
// view's panel while it is shown, and back to their places in the window.

import { applyWords } from './words.js';
import { pageEnlargeKey, pageEnlargeLeaveKey } from './wordkeys.js';

const Margin = 16;
const PanelShare = 0.4;
const ProjectorScale = 3;
// Narrower than this, the panels stack below the picture.
const StackedBelow = 760;
const Gap = 8;

const Focusable = 'a[href], button, input, select, textarea, [tabindex]';

function inTextField(element) {
    if (element === null)
        return false;
    if (element.isContentEditable || element.tagName === 'TEXTAREA' || element.tagName === 'SELECT')
        return true;
    return element.tagName === 'INPUT'
        && !['button', 'checkbox', 'radio', 'range', 'reset', 'submit', 'color', 'file', 'image'].includes(element.type);
}

const hasInert = 'inert' in HTMLElement.prototype;

export class EnlargedView {
    // button: enters and leaves; drawButton: the view's "Zeichne Feld";
    // picture: the canvas; panels: what stays at hand beside it; shown:
    // these and whatever else the stage leaves uncovered.
    // windowControls: { holder, elements }, the window's controls to move
    // into holder, a part of the first panel, while the view is shown.
    // aside: a part of a panel, shown beside the picture where it fits.
    constructor({ button, drawButton, picture, panels, shown, windowControls, aside }, { canAct, drawField }) {
        this.button = button;
        this.aside = aside;
        this.windowControls = windowControls;
        this.placeholders = [];
        this.drawButton = drawButton;
        this.picture = picture;
        this.panels = panels;
        this.shown = [picture, ...panels, ...shown];
        this.canAct = canAct;
        this.active = false;
        this.covered = [];
        this.returnFocus = null;
        this.returnScroll = 0;

        this.button.addEventListener('click', () => this.toggle());
        this.drawButton.addEventListener('click', () => drawField());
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
        // Panels that grow or shrink (a readout's rows, a note) move what
        // lies below them.
        const observer = new ResizeObserver(() => this.layout());
        for (const panel of panels)
            observer.observe(panel);
        if (!hasInert)
            this.guardCovered();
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
        this.returnFocus = document.activeElement;
        this.returnScroll = window.scrollY;
        document.documentElement.classList.add('enlarged');
        this.setCaption(pageEnlargeLeaveKey);
        this.bringControls();
        this.cover();
        this.layout();
        window.scrollTo(0, 0);
        this.drawButton.focus({ preventScroll: true });
        const root = document.documentElement;
        if (document.fullscreenEnabled && typeof root.requestFullscreen === 'function')
            root.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }

    leave() {
        if (!this.active)
            return;
        this.active = false;
        const root = document.documentElement;
        root.classList.remove('enlarged', 'stacked', 'aside');
        this.setCaption(pageEnlargeKey);
        for (const element of [this.picture, ...this.panels]) {
            for (const property of ['left', 'top', 'width', 'height'])
                element.style.removeProperty(property);
        }
        this.uncover();
        this.returnControls();
        window.scrollTo(0, this.returnScroll);
        const back = this.returnFocus;
        this.returnFocus = null;
        if (back instanceof HTMLElement && back !== document.body && back.isConnected)
            back.focus({ preventScroll: true });
        if (document.fullscreenElement !== null)
            document.exitFullscreen().catch(() => {});
    }

    // Each control leaves a mark where it stood in the window.
    bringControls() {
        const { holder, elements } = this.windowControls;
        this.placeholders = elements.map((element) => {
            const mark = document.createComment(element.id);
            element.before(mark);
            return [mark, element];
        });
        holder.append(...elements);
        holder.hidden = false;
    }

    returnControls() {
        for (const [mark, element] of this.placeholders)
            mark.replaceWith(element);
        this.placeholders = [];
        this.windowControls.holder.hidden = true;
    }

    // Every element beside the shown ones, on each level down to them: the
    // menu and the window's controls beside the picture, the link beside
    // the readouts. Modal boxes stay above the stage.
    cover() {
        const shown = this.shown;
        const walk = (parent) => {
            for (const child of parent.children) {
                if (shown.includes(child) || ['SCRIPT', 'STYLE'].includes(child.tagName) || child.classList.contains('modal-layer'))
                    continue;
                if (shown.some((element) => child.contains(element)))
                    walk(child);
                else
                    this.covered.push(child);
            }
        };
        walk(document.body);
        for (const element of this.covered) {
            element.dataset.covered = '';
            if (hasInert) {
                element.inert = true;
            } else {
                element.setAttribute('aria-hidden', 'true');
                for (const focusable of [element, ...element.querySelectorAll(Focusable)]) {
                    if (!focusable.matches(Focusable))
                        continue;
                    focusable.dataset.coveredTabIndex = focusable.getAttribute('tabindex') ?? '';
                    focusable.tabIndex = -1;
                }
            }
        }
    }

    uncover() {
        for (const element of this.covered) {
            delete element.dataset.covered;
            if (hasInert) {
                element.inert = false;
                continue;
            }
            element.removeAttribute('aria-hidden');
            for (const focusable of [element, ...element.querySelectorAll('[data-covered-tab-index]')]) {
                if (!('coveredTabIndex' in focusable.dataset))
                    continue;
                if (focusable.dataset.coveredTabIndex === '')
                    focusable.removeAttribute('tabindex');
                else
                    focusable.setAttribute('tabindex', focusable.dataset.coveredTabIndex);
                delete focusable.dataset.coveredTabIndex;
            }
        }
        this.covered = [];
    }

    // Without inert: focus that reaches a covered element goes to the view's
    // button, and no key or click acts on one.
    guardCovered() {
        const isCovered = (target) => target instanceof Element && target.closest('[data-covered]') !== null;
        document.addEventListener('focusin', (event) => {
            if (this.active && isCovered(event.target))
                this.drawButton.focus();
        }, true);
        for (const type of ['keydown', 'keypress', 'keyup', 'click', 'pointerdown', 'mousedown']) {
            window.addEventListener(type, (event) => {
                if (this.active && isCovered(event.target)) {
                    event.preventDefault();
                    event.stopImmediatePropagation();
                }
            }, true);
        }
    }

    // The aside beside the picture, as wide as the room there, where its
    // parts take that width without a scroll of their own (the charts keep
    // the least width at which their text stays legible); whether it is.
    placeAside(room) {
        const root = document.documentElement;
        root.style.setProperty('--aside-width', `${Math.floor(room)}px`);
        root.classList.add('aside');
        const fits = room > 0 && [...this.aside.children].every((part) => part.scrollWidth <= part.clientWidth + 1);
        root.classList.toggle('aside', fits);
        return fits;
    }

    // The scale: whole device pixels per picture pixel where that is not
    // smaller than the normal view's picture, else that size exactly.
    layout() {
        if (!this.active)
            return;
        const root = document.documentElement;
        const ratio = window.devicePixelRatio || 1;
        const width = root.clientWidth;
        const height = window.innerHeight;
        const stacked = width < StackedBelow;
        root.classList.toggle('stacked', stacked);
        const { width: pictureWidth, height: pictureHeight } = this.picture;
        // Beside the picture, panels taller than this scroll rather than shrink
        // it; the first, which holds the window's controls, is shown whole
        // where the picture keeps ProjectorScale device pixels to a pixel.
        const whole = Math.min(this.panels[0].scrollHeight, height - 3 * Margin - (ProjectorScale * this.picture.height) / ratio);
        const room = Math.max(PanelShare * height, whole);
        const below = stacked ? 0 : Math.min(Math.max(...this.panels.map((panel) => panel.scrollHeight)), room);
        const across = Math.floor(((width - 2 * Margin) * ratio) / pictureWidth);
        const down = Math.floor(((height - below - 3 * Margin) * ratio) / pictureHeight);
        const least = Math.round(Math.min(pictureWidth, width) * ratio);
        const scaled = (times) => Math.max(Math.max(1, times) * pictureWidth, least);
        let device = scaled(Math.min(across, down));
        // The aside beside the picture at the largest scale that leaves it
        // room, down to a projector's, rather than a larger picture with
        // panels that scroll.
        let aside = false;
        if (!stacked) {
            for (let times = Math.min(across, down); !aside && times >= ProjectorScale; --times) {
                aside = this.placeAside(width - 3 * Margin - scaled(times) / ratio);
                if (aside)
                    device = scaled(times);
            }
        }
        root.classList.toggle('aside', aside);
        const shownWidth = device / ratio;
        const shownHeight = (device * pictureHeight) / pictureWidth / ratio;
        const left = Math.round(aside ? Margin * ratio : (width * ratio - device) / 2) / ratio;
        const top = Math.round((stacked && shownWidth >= width ? 0 : Margin) * ratio) / ratio;
        Object.assign(this.picture.style, {
            left: `${left}px`,
            top: `${top}px`,
            width: `${shownWidth}px`,
            height: `${shownHeight}px`,
        });
        const stageBelow = top + shownHeight + (stacked ? Gap : Margin);
        root.style.setProperty('--stage-below', `${stageBelow}px`);
        if (!stacked) {
            for (const panel of this.panels)
                panel.style.removeProperty('top');
            return;
        }
        // One below the other, the page as tall as they are.
        let at = stageBelow;
        for (const panel of this.panels) {
            panel.style.top = `${at}px`;
            at += panel.offsetHeight + Gap;
        }
        root.style.setProperty('--stage-height', `${at}px`);
    }
}
