// The teaching view around the window: the waves in motion, the beam, the
// mode's readout, the stability diagram, the enlarged view and the PNG. The
// form tells it when the scene was redrawn and when a field run ended; it
// draws through the core and paints through the form.

import { TeachingCore } from './teachingcore.js';
import { WaveMotion } from './motion.js';
import { EnlargedView } from './enlarge.js';
import { StabilityDiagram } from './diagram.js';
import { showMode } from './modereadout.js';
import { germanNumber, VerdictWords } from './readout.js';
import { savePng } from './png.js';
import { setPageState } from './busy.js';

export class TeachingView {
    constructor(form) {
        const $ = (id) => document.getElementById(id);
        this.form = form;
        this.core = new TeachingCore(form.core);
        this.beam = $('beam');
        this.modeTable = $('Mode');
        this.motion = new WaveMotion(
            { button: $('wave'), phase: $('phase'), phaseText: $('PhaseValue'), note: $('MotionNote') },
            {
                showFrame: (degrees) => this.showFrame(degrees),
                onChange: () => this.motionChanged(),
                periodMs: form.core.settings.periodMs,
                phases: form.core.settings.phase,
            },
        );
        this.enlarged = new EnlargedView(
            { button: $('enlarge'), picture: form.Image1, panels: [$('Teaching'), $('Readouts')] },
            { canAct: () => this.canAct() },
        );
        this.diagram = new StabilityDiagram($('diagram'), $('DiagramPoint'), {
            pick: (x, y) => this.core.pick(x, y),
            setSliders: (positions, always) => this.setSliders(positions, always),
            canAct: () => this.canAct(),
        });
        this.beam.addEventListener('change', () => this.beamClick());
        $('SavePng').addEventListener('click', () => this.savePngClick());
        // The sums behind the frames are worked out when a frame is first
        // asked for, not after each run, so a run right after one does not
        // wait for them: the controls they are loaded for, those asked of the
        // worker, and the frame that waits for them.
        this.sumsFor = null;
        this.sumsAsked = null;
        this.sumsComing = null;
        this.waitingFrame = null;
    }

    // Whether the core can draw frames of the field shown now; if not, the
    // worker is asked for the sums. Without a worker they are worked out here.
    framesReady() {
        const controls = this.form.inputs();
        const key = JSON.stringify(controls);
        if (this.sumsFor === key)
            return true;
        if (!this.form.core.worker) {
            this.prepareFrames();
            this.sumsFor = key;
            return true;
        }
        if (this.sumsAsked !== key) {
            this.sumsAsked = key;
            this.sumsComing = this.form.core.workerSums(controls).then((sums) => this.takeSums(key, sums));
        }
        return false;
    }

    // Resolves once the core can draw frames of the field shown, or the
    // worker's answer came too late for it.
    async framesPrepared() {
        if (!this.framesReady())
            await this.sumsComing;
    }

    // The worker's sums, where they belong to the field shown; then the
    // frame that waited for them. Without them the core works them out.
    takeSums(key, sums) {
        if (this.sumsAsked === key)
            this.sumsAsked = null;
        if (!this.motion.available || key !== JSON.stringify(this.form.inputs()))
            return;
        if (sums !== null) {
            const start = performance.now();
            this.core.loadSums(sums);
            performance.measure('frame-sums-worker', { start: start - sums.duration, duration: sums.duration });
            performance.measure('frame-sums-taken', { start, end: performance.now() });
        }
        this.sumsFor = key;
        const degrees = this.waitingFrame;
        this.waitingFrame = null;
        if (degrees !== null) {
            this.showFrame(degrees);
            this.frameShown();
        }
    }

    // The picture shows the phase asked for again: idle, unless a run or a
    // save holds the page.
    frameShown() {
        if (!this.form.busy)
            setPageState('ready');
    }

    // A redraw or a run makes the waiting frame moot.
    dropWaitingFrame() {
        if (this.waitingFrame === null)
            return;
        this.waitingFrame = null;
        this.frameShown();
    }

    // The browser may refuse to encode the picture; that is shown as the
    // window shows a failed save.
    async savePngClick() {
        try {
            await savePng(this.form.Image1, 'Bild.png');
        } catch (error) {
            await this.form.showError(error.message);
        }
    }

    // No modal box open and no field running.
    canAct() {
        return !this.form.busy && document.querySelector('.modal-layer:not([hidden])') === null;
    }

    // What the link adds to the window's setup.
    setupParts() {
        const motion = this.motion;
        return {
            beam: this.beam.checked,
            wave: motion.running,
            phase: motion.available && !motion.running && motion.degrees !== 0 ? motion.degrees : null,
        };
    }

    // The link's teaching part, before the scene is drawn; a frame or motion
    // it cannot show the link's reader has passed over and named.
    takeLink(setup) {
        this.beam.checked = setup.beam === true;
        this.core.setBeam(this.beam.checked);
    }

    // After the link's field run, before the page is idle: its frame, its
    // motion, once the core can draw them.
    async takeLinkAfterField(setup) {
        if (Number.isInteger(setup.phase) || setup.wave)
            await this.framesPrepared();
        if (Number.isInteger(setup.phase))
            this.motion.showPhase(setup.phase);
        if (setup.wave)
            this.motion.start();
        this.motionChanged();
    }

    // The picture in words: the core's description of the setup and what is
    // drawn, then the frame or the motion.
    describe(fieldShown) {
        const motion = this.motion;
        const mode = this.core.mode();
        const setup = this.form.core.describe({ field: fieldShown, beam: this.beam.checked && mode !== null });
        const frame = fieldShown && motion.available && !motion.running && motion.degrees !== 0 ? motion.degrees : null;
        return setup + this.core.describe(frame, fieldShown && motion.running);
    }

    // Every redraw of the scene erases the field, and with it the motion.
    sceneChanged() {
        this.dropWaitingFrame();
        this.motion.setAvailable(false);
        this.showReadouts();
    }

    // A field run draws over the picture: no frames meanwhile.
    fieldStarts() {
        this.dropWaitingFrame();
        this.motion.setAvailable(false);
    }

    fieldDone() {
        this.motion.setAvailable(true);
        if (this.beam.checked)
            this.form.paintPicture();
    }

    prepareFrames() {
        const start = performance.now();
        this.core.prepareFrames();
        performance.measure('frame-sums', { start, end: performance.now() });
    }

    showFrame(degrees) {
        if (!this.framesReady()) {
            // Until the sums come the picture is not the phase asked for, so
            // the page is not idle.
            this.waitingFrame = degrees;
            setPageState('frame');
            return;
        }
        if (this.core.frame(degrees))
            this.form.paintPicture();
    }

    motionChanged() {
        this.form.showSetup();
        this.form.describePicture();
    }

    beamClick() {
        this.core.setBeam(this.beam.checked);
        this.form.paintPicture();
        this.form.showSetup();
        this.form.describePicture();
    }

    showReadouts() {
        showMode(this.modeTable, this.core.mode());
        const s = this.form.core.stability();
        const { left, right, leftFlat, rightFlat } = this.form.inputs();
        const slider = (name, position, flat) => (flat ? `${name} eben` : `${name} auf ${position}`);
        this.diagram.show(this.core.diagram(),
            `Punkt g1 = ${germanNumber(s.g1, 4)}, g2 = ${germanNumber(s.g2, 4)}: ${VerdictWords[s.verdict]}; `
            + `${slider('linker Regler', left, leftFlat)}, ${slider('rechter Regler', right, rightFlat)}.`);
    }

    // The radius sliders moved as a user would move them: each one whose
    // position changes (or, for a click, each) redraws the scene.
    setSliders({ left, right }, always) {
        const form = this.form;
        const moved = [[form.TrackBar1, left], [form.TrackBar2, right]]
            .filter(([slider, position]) => slider.position !== position);
        for (const [slider, position] of moved)
            slider.move(position);
        if (moved.length === 0 && always)
            form.RedrawScene();
    }
}
