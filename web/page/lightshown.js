// The light the mirrors hold, shown in the window's picture in place of the
// scene alone: the lowest-loss mode, or a flash of light after a number of
// round trips, drawn by the core; beside it the core's words on what is
// lost and how wide the mode is, and below the window its two charts.
// "Play" follows the flash from 0 to the last round trip and ends on the
// mode; where the reader asks for reduced motion nothing moves by itself
// and each press moves a few round trips on.

import { whenFrameShown } from './busy.js';
import { ChartReadings } from './readings.js';
import { currentLanguage, number, onLanguageChange, word } from './words.js';
import { hintSideways } from './scrollhint.js';
import { svgFromText } from './svgtext.js';
import { pageLightModeKey } from './wordkeys.js';

// About eight round trips a second.
const PlayStepMs = 125;
// Round trips a press moves on under reduced motion.
const StillStep = 5;

export class LightShown {
    // trips: the round trips' { min, max } from the core's table; the
    // slider's position one beyond max is the mode. redraw(): the scene is
    // to be drawn anew; tripsChanged(): only the round trips shown changed;
    // canAct(): nothing holds the page; announce(text): said by the live
    // region.
    constructor({ box, trips, tripsText, play, sentence, charts, chart, profile, chartReading, profileReading, legends }, core, range,
        { redraw, tripsChanged, canAct, announce }) {
        Object.assign(this, { box, trips, tripsText, play, sentence, charts, chart, profile, legends, core, redraw, tripsChanged, canAct });
        // A point's value, or the curves' at a height, beside it on pointing,
        // tapping or keys.
        this.readings = new Map([
            [chart, new ChartReadings(chart, chartReading, { items: '#fv-light-chart-readings circle', announce })],
            [profile, new ChartReadings(profile, profileReading, { items: '#fv-light-profile-readings circle', announce })],
        ]);
        this.last = range.max;
        Object.assign(trips, { min: String(range.min), max: String(range.max + 1), step: '1' });
        trips.value = String(this.modePosition);
        this.timer = null;
        this.reducedQuery = window.matchMedia('(prefers-reduced-motion: reduce)');
        // The words below the window once the step's frame is on screen, once
        // for any number of steps meanwhile.
        this.showWordsLater = () => this.showWords();
        this.showProfileLater = () => this.showProfile();
        trips.addEventListener('input', () => {
            this.stop();
            // While something holds the page, the slider goes back to the
            // round trips shown, as the box does, so that it never names
            // what is not drawn.
            if (this.canAct())
                this.showTrips();
            else
                this.trips.value = this.shownPosition;
        });
        play.addEventListener('click', () => this.playClick());
        onLanguageChange(() => {
            this.showTripsText();
            this.showWords();
        });
        for (const chartBox of [chart, profile])
            hintSideways(chartBox);
        this.enable();
        this.showTripsText();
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

    // What the link names beyond the box, which the table's loop reads: the
    // round trips, where not the mode.
    setupParts() {
        return { trips: this.on ? this.roundTrips : null };
    }

    // The box ticked or cleared by the user.
    boxInput() {
        if (!this.canAct()) {
            this.box.checked = !this.box.checked;
            return;
        }
        this.stop();
        this.enable();
        this.redraw();
    }

    takeLink(setup) {
        this.stop();
        this.roundTrips = Number.isInteger(setup.trips) ? setup.trips : null;
        this.enable();
        this.showTripsText();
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

    // The round trips and Play are there only with the light, which leaves
    // the panel of the enlarged view room for the rest.
    enable() {
        this.trips.disabled = !this.on;
        this.play.disabled = !this.on;
        this.trips.parentElement.hidden = !this.on;
        this.play.hidden = !this.on;
        this.sentence.hidden = !this.on;
        this.charts.hidden = !this.on;
        // The legend's shades of grey are the light's while it is shown.
        this.legends.field.hidden = this.on;
        this.legends.light.hidden = !this.on;
    }

    // The scene was drawn anew: the slider's words at once, the rest once
    // the frame is on screen.
    sceneChanged() {
        this.showTripsText();
        if (this.on)
            whenFrameShown(this.showWordsLater);
    }

    // Only the round trips changed: the picture and the slider's words at
    // once, the profile once the frame is on screen.
    showTrips() {
        this.showTripsText();
        this.tripsChanged();
        whenFrameShown(this.showProfileLater);
    }

    showTripsText() {
        this.shownPosition = this.trips.value;
        const n = this.roundTrips;
        const text = n === null ? word(pageLightModeKey) : number(n, 0);
        // Unchanged by a step of the mirrors: not written, so not laid out again.
        if (this.tripsText.textContent !== text)
            this.tripsText.textContent = text;
        this.trips.setAttribute('aria-valuetext', text);
    }

    // The core's words and both charts, for the setting shown.
    showWords() {
        if (!this.on)
            return;
        this.sentence.textContent = this.core.page.lightWords(currentLanguage());
        const charts = this.core.page.lightCharts(currentLanguage());
        this.showChart(this.chart, charts.chartSvg, charts.chartWords);
        this.showChart(this.profile, charts.profileSvg, charts.profileWords);
    }

    showProfile() {
        if (!this.on)
            return;
        const charts = this.core.page.lightCharts(currentLanguage());
        this.showChart(this.profile, charts.profileSvg, charts.profileWords);
    }

    // A chart's SVG as the element's picture, its words as its name.
    showChart(element, svg, words) {
        const parsed = svgFromText(svg);
        parsed.removeAttribute('width');
        parsed.removeAttribute('height');
        parsed.setAttribute('aria-hidden', 'true');
        parsed.setAttribute('focusable', 'false');
        element.replaceChildren(parsed);
        element.setAttribute('aria-label', words);
        this.readings.get(element).refresh();
    }

    playClick() {
        if (!this.on || !this.canAct())
            return;
        if (this.reducedQuery.matches) {
            const n = this.roundTrips;
            this.roundTrips = n === null ? 0 : n + StillStep > this.last ? null : n + StillStep;
            this.showTrips();
            return;
        }
        this.stop();
        this.playStart = performance.now();
        this.played = 0;
        this.roundTrips = 0;
        this.showTrips();
        this.nextTick();
    }

    // Each round trip due PlayStepMs after the one before, counted from the
    // press, so that a late step does not hold up the rest.
    nextTick() {
        const due = this.playStart + (this.played + 1) * PlayStepMs;
        this.timer = setTimeout(() => this.tick(), Math.max(0, due - performance.now()));
    }

    tick() {
        if (!this.on || !this.canAct()) {
            this.stop();
            return;
        }
        const n = this.roundTrips;
        this.roundTrips = n === null || n >= this.last ? null : n + 1;
        this.timer = null;
        ++this.played;
        this.showTrips();
        if (this.roundTrips !== null)
            this.nextTick();
    }

    stop() {
        if (this.timer !== null)
            clearTimeout(this.timer);
        this.timer = null;
    }
}
