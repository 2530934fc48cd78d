// The light the mirrors hold, shown in the window's picture in place of the
// scene alone: the lowest-loss mode, or a flash of light after a number of
// round trips, drawn by the core; beside it the core's sentence on what is
// lost. "Play" follows the flash from 0 to the last round trip and ends on
// the mode; where the reader asks for reduced motion nothing moves by
// itself and each press moves a few round trips on.

import { currentLanguage, number, onLanguageChange, word } from './words.js';
import { svgFromText } from './svgtext.js';

// About eight round trips a second.
const PlayStepMs = 125;
// Round trips a press moves on under reduced motion.
const StillStep = 5;

export class LightShown {
    // trips: the round trips' { min, max } from the core's table; the
    // slider's position one beyond max is the mode. redraw(): the scene is
    // to be drawn anew; canAct(): nothing holds the page.
    constructor({ box, trips, tripsText, play, sentence, charts, chart, profile }, core, range, { redraw, canAct }) {
        Object.assign(this, { box, trips, tripsText, play, sentence, charts, chart, profile, core, redraw, canAct });
        this.last = range.max;
        Object.assign(trips, { min: range.min, max: range.max + 1, step: 1 });
        trips.value = String(this.modePosition);
        this.timer = null;
        this.reducedQuery = window.matchMedia('(prefers-reduced-motion: reduce)');
        box.addEventListener('change', () => {
            if (!this.canAct()) {
                box.checked = !box.checked;
                return;
            }
            this.stop();
            this.changed();
        });
        trips.addEventListener('input', () => {
            this.stop();
            if (this.canAct())
                this.changed();
        });
        play.addEventListener('click', () => this.playClick());
        onLanguageChange(() => this.showWords());
        this.enable();
    }

    get modePosition() {
        return this.last + 1;
    }

    get on() {
        return this.box.checked;
    }

    // The round trips shown, null for the mode.
    get roundTrips() {
        const position = Number(this.trips.value);
        return position > this.last ? null : position;
    }

    set roundTrips(n) {
        this.trips.value = String(n ?? this.modePosition);
    }

    // Draws the scene of the controls set last with the light over it.
    draw() {
        this.core.drawLight(this.roundTrips ?? -1);
    }

    // What the link names: light, and the round trips where not the mode.
    setupParts() {
        return { light: this.on, trips: this.on ? this.roundTrips : null };
    }

    takeLink(setup) {
        this.stop();
        this.box.checked = setup.light === true;
        this.roundTrips = Number.isInteger(setup.trips) ? setup.trips : null;
        // The words follow once the core has the link's mirrors.
        this.enable(false);
    }

    // A field run draws the toy field, which the light replaces: it ends
    // the light.
    fieldStarts() {
        this.stop();
        if (!this.on)
            return;
        this.box.checked = false;
        this.enable();
    }

    enable(withWords = true) {
        this.trips.disabled = !this.on;
        this.play.disabled = !this.on;
        this.sentence.hidden = !this.on;
        this.charts.hidden = !this.on;
        if (withWords)
            this.showWords();
    }

    // The slider's and the sentence's words, for the setting shown.
    showWords() {
        const n = this.roundTrips;
        const text = n === null ? word('page.light_mode') : number(n, 0);
        this.tripsText.textContent = text;
        this.trips.setAttribute('aria-valuetext', text);
        if (!this.on)
            return;
        this.sentence.textContent = this.core.lightSentence(currentLanguage());
        const charts = this.core.lightCharts(n ?? -1, currentLanguage());
        for (const [element, svg, words] of [[this.chart, charts.chartSvg, charts.chartWords], [this.profile, charts.profileSvg, charts.profileWords]]) {
            const parsed = svgFromText(svg);
            parsed.removeAttribute('width');
            parsed.removeAttribute('height');
            parsed.setAttribute('aria-hidden', 'true');
            parsed.setAttribute('focusable', 'false');
            element.replaceChildren(parsed);
            element.setAttribute('aria-label', words);
        }
    }

    changed() {
        this.enable();
        this.redraw();
    }

    playClick() {
        if (!this.on || !this.canAct())
            return;
        if (this.reducedQuery.matches) {
            const n = this.roundTrips;
            this.roundTrips = n === null ? 0 : n + StillStep > this.last ? null : n + StillStep;
            this.showWords();
            this.redraw();
            return;
        }
        this.stop();
        this.roundTrips = 0;
        this.showWords();
        this.redraw();
        this.timer = setInterval(() => this.tick(), PlayStepMs);
    }

    tick() {
        if (!this.on || !this.canAct()) {
            this.stop();
            return;
        }
        const n = this.roundTrips;
        this.roundTrips = n === null || n >= this.last ? null : n + 1;
        if (this.roundTrips === null)
            this.stop();
        this.showWords();
        this.redraw();
    }

    stop() {
        if (this.timer !== null)
            clearInterval(this.timer);
        this.timer = null;
    }
}
