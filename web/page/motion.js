// The waves in motion: a frame of the field for a phase that advances with
// time, one period in the core's period (two seconds), drawn at the screen's frame rate;
// the phase control shows one frame and stops the motion. Where the user
// asks for reduced motion nothing moves by itself: the button then moves the
// waves on by one step per press. The phase shown changes quietly while the
// waves move; where the user stops them or steps them on, it is announced.

import { applyWords, counted, number, onLanguageChange, word, words } from './words.js';
import { pageDegreesKey, pageDegreesSpokenKey, pageMotionNoteKey, pageWaveKey, pageWaveStopKey } from './wordkeys.js';

const ReducedStep = 30;
// While the waves move, the phase's slider and text follow five times a
// second; only the picture changes every frame. Any other change of the
// page's elements costs WebKit a whole frame or more where it composites in
// software, so ten a second already kept it below 55 frames a second.
const PhaseShownEveryMs = 200;
// Bounds the timing entries a long-running motion leaves behind.
const KeptFrameMeasures = 600;

export class WaveMotion {
    // showFrame(degrees) draws that frame of the core and paints it;
    // onChange() is told when running or the phase changed (for the link);
    // announce(degrees) tells a screen reader where the user left the phase;
    // periodMs: the time of one period; phases: the phase slider's { min, max }
    // in whole degrees, as the core has them, from 0 around a full turn.
    constructor({ button, phase, phaseText, note }, { showFrame, onChange, announce, periodMs, phases }) {
        this.button = button;
        this.periodMs = periodMs;
        this.turn = phases.max + 1;
        // Its range and its input come from the table of controls (controls.js).
        this.phase = phase;
        this.phaseText = phaseText;
        this.note = note;
        this.showFrame = showFrame;
        this.onChange = onChange;
        this.announce = announce;
        this.running = false;
        // The phase drawn last while the waves move.
        this.moving = 0;
        this.request = 0;
        this.available = false;
        this.reducedQuery = window.matchMedia('(prefers-reduced-motion: reduce)');
        this.reducedQuery.addEventListener('change', () => this.reducedChanged());

        this.button.addEventListener('click', () => this.buttonClick());
        this.reducedChanged();
        this.setAvailable(false);
        this.showWords();
        onLanguageChange(() => this.showWords());
    }

    showWords() {
        this.note.textContent = words(pageMotionNoteKey, { button: word(pageWaveKey), step: number(ReducedStep, 0) });
        this.setPhase(this.degrees);
    }

    // The button's caption by its catalogue key, so that it follows the language.
    setCaption(key) {
        this.button.dataset.word = key;
        applyWords(this.button);
    }

    get reduced() {
        return this.reducedQuery.matches;
    }

    // The phase shown: while the waves move, the frame's, ahead of the slider.
    get degrees() {
        return this.running ? this.moving : Number(this.phase.value);
    }

    reducedChanged() {
        if (this.reduced && this.running) {
            this.stop();
            this.onChange();
        }
        this.note.hidden = !this.reduced;
        for (const control of [this.button, this.phase]) {
            if (this.reduced)
                control.setAttribute('aria-describedby', this.note.id);
            else
                control.removeAttribute('aria-describedby');
        }
    }

    // A field is shown (its frames can be drawn) or not.
    setAvailable(available) {
        // A redraw after a redraw: nothing to change.
        if (!available && this.available === false && !this.running && this.degrees === 0)
            return;
        this.available = available;
        if (!available) {
            this.stop();
            this.setPhase(0);
        }
        this.button.disabled = !available;
        this.phase.disabled = !available;
    }

    setPhase(degrees) {
        this.phase.value = String(degrees);
        this.phaseText.textContent = words(pageDegreesKey, { degrees: number(degrees, 0) });
        this.phase.setAttribute('aria-valuetext', counted(pageDegreesSpokenKey, 'degrees', degrees, 0));
    }

    // Shows the frame at this phase, without motion.
    showPhase(degrees) {
        this.stop();
        this.setPhase(degrees);
        this.showFrame(degrees);
        this.onChange();
    }

    phaseInput() {
        this.showPhase(Number(this.phase.value));
    }

    buttonClick() {
        if (!this.available)
            return;
        if (this.running) {
            this.stop();
            this.announce(this.degrees);
        } else if (this.reduced) {
            this.showPhase((this.degrees + ReducedStep) % this.turn);
            this.announce(this.degrees);
        } else {
            this.start();
        }
        this.onChange();
    }

    start() {
        if (this.running || !this.available || this.reduced)
            return;
        this.running = true;
        this.setCaption(pageWaveStopKey);
        const from = this.degrees;
        this.moving = from;
        let began = null;
        let phaseShownAt = -Infinity;
        const tick = (now) => {
            if (!this.running)
                return;
            began ??= now;
            const degrees = (from + Math.floor(((now - began) * this.turn) / this.periodMs)) % this.turn;
            if (degrees !== this.moving) {
                this.moving = degrees;
                const start = performance.now();
                if (now - phaseShownAt >= PhaseShownEveryMs) {
                    phaseShownAt = now;
                    this.setPhase(degrees);
                }
                this.showFrame(degrees);
                if (performance.getEntriesByName('wave-frame').length >= KeptFrameMeasures)
                    performance.clearMeasures('wave-frame');
                performance.measure('wave-frame', { start, end: performance.now() });
            }
            this.request = requestAnimationFrame(tick);
        };
        this.request = requestAnimationFrame(tick);
    }

    stop() {
        if (!this.running)
            return;
        this.running = false;
        cancelAnimationFrame(this.request);
        this.setPhase(this.moving);
        this.setCaption(pageWaveKey);
    }
}
