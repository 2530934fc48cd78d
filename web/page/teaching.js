// The teaching view around the window: the waves in motion, the beam, the
// stability diagram, the light between the mirrors (the ray, its chart, the
// spots and the spectrum), the enlarged view and the PNG. The form tells it when the scene was redrawn and when a field run ended; it
// draws through the core and paints through the form.

import { imageOf } from './core.js';
import { WaveMotion } from './motion.js';
import { EnlargedView } from './enlarge.js';
import { StabilityDiagram } from './diagram.js';
import { LightView } from './light.js';
import { Ruler } from './ruler.js';
import { TTrackBar } from './trackbar.js';
import { PngChanged, savePng } from './png.js';
import { setPageState, whenFrameShown } from './busy.js';
import { counted, currentLanguage, number, word, words, onLanguageChange } from './words.js';
import { describePhaseKey, pageFileNameKey, pagePngChangedKey, pagePngFactorKey } from './wordkeys.js';

// What the enlarged view takes from the window for each of the window's
// controls, in the table's order: a slider with its caption and its − and
// +, a check box with its frame and caption.
function viewElements(windowControls, frame) {
    return windowControls.flatMap(({ control, elements }) => elements.flatMap((element) => {
        if (element instanceof TTrackBar) {
            const caption = frame.querySelector(`.label[data-word="${control.caption}"]`);
            return [...(caption === null ? [] : [caption]), element.element, ...element.stepButtons()];
        }
        return [element.closest('label') ?? element];
    }));
}

export class TeachingView {
    constructor(form) {
        const $ = (id) => document.getElementById(id);
        this.form = form;
        // The core's side of the page.
        this.core = form.core.page;
        this.pngScale = form.controls.element('scale');
        const factors = () => {
            for (const option of this.pngScale.options)
                option.textContent = words(pagePngFactorKey, { factor: number(Number(option.value), 0) });
        };
        factors();
        onLanguageChange(factors);
        this.motion = new WaveMotion(
            { button: $('wave'), phase: $('phase'), phaseText: $('PhaseValue'), note: $('MotionNote') },
            {
                showFrame: (degrees) => this.showFrame(degrees),
                onChange: () => this.motionChanged(),
                announce: (degrees) => form.announcer.say(counted(describePhaseKey, 'degrees', degrees, 0)),
                periodMs: form.core.settings.periodMs,
                phases: form.core.settings.phase,
            },
        );
        this.enlarged = new EnlargedView(
            {
                button: $('enlarge'),
                drawButton: $('draw-field'),
                picture: form.Image1,
                panels: [$('Teaching'), $('Readouts')],
                shown: [$('Announcer'), document.querySelector('h1')],
                windowControls: { holder: $('ViewControls'), elements: viewElements(form.windowControls, $('Form1')) },
                aside: $('Light'),
            },
            { canAct: () => this.canAct(), drawField: () => form.Button1Click() },
        );
        this.diagram = new StabilityDiagram($('diagram'), { description: $('DiagramPoint'), explanation: $('DiagramExplanation') }, {
            pick: (x, y) => this.core.pick(x, y),
            current: () => this.core.diagramPoint(currentLanguage()),
            setSliders: (positions, always) => this.setSliders(positions, always),
            canAct: () => this.canAct(),
            announce: (text) => form.announcer.say(text),
        });
        this.light = new LightView(
            {
                ray: $('ray'),
                height: $('ray-height'),
                heightText: $('RayHeightValue'),
                bounces: $('ray-bounces'),
                bouncesText: $('RayBouncesValue'),
                chartBox: $('RayChartBox'),
                chart: $('ray-chart'),
                chartReading: $('RayChartReading'),
                spots: $('Spots'),
                noMode: $('SpotsNoMode'),
                spotLeft: $('spot-left'),
                spotRight: $('spot-right'),
                spectrum: $('spectrum'),
                spectrumReading: $('SpectrumReading'),
            },
            form.core,
            { announce: (text) => form.announcer.say(text) },
        );
        this.ruler = new Ruler(
            { button: $('measure'), picture: form.Image1, overlay: $('Ruler'), readout: $('RulerValue'), hint: $('RulerHint') },
            { canAct: () => this.canAct(), announce: (text) => form.announcer.say(text) },
        );
        $('SavePng').addEventListener('click', () => this.savePngClick());
        this.pngChanged = null;
        $('png-save-bmp').addEventListener('click', () => form.speichern1Click());
        onLanguageChange(() => this.showPngNote(this.pngChanged));
        // The sums behind the frames are worked out when a frame is first
        // asked for, not after each run, so a run right after one does not
        // wait for them: the controls they are loaded for, those asked of the
        // worker, and the frame that waits for them.
        this.sumsFor = null;
        this.sumsAsked = null;
        this.sumsComing = null;
        this.waitingFrame = null;
        // Cancels the idle callback that asks the worker for them after a run.
        this.idleSums = null;
        this.showLight = () => {
            this.light.show();
            this.form.describePicture();
        };
        // The mode's and the diagram's words anew.
        onLanguageChange(() => this.showReadouts());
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
            this.sumsComing = this.form.core.workerSums(this.form.setup()).then((sums) => this.takeSums(key, sums));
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
    // window shows a failed save. Where its PNG holds other pixels than the
    // picture, nothing is saved and the note beside the button offers the
    // BMP, which the core writes itself.
    async savePngClick() {
        this.showPngNote(null);
        try {
            await savePng(this.enlargedPicture(Number(this.pngScale.value)), `${word(pageFileNameKey)}.png`);
        } catch (error) {
            if (error instanceof PngChanged)
                this.showPngNote(error.count);
            else
                await this.form.showError(error.message);
        }
    }

    // The picture as shown, each pixel a factor x factor square, as canvas
    // pixels; null for a factor the core does not offer.
    enlargedPicture(factor) {
        const rgba = this.core.enlarged(factor);
        return rgba === null ? null : imageOf(rgba, this.form.core.width * factor, this.form.core.height * factor);
    }

    // The note on a PNG the browser changed: how many pixels; null hides it.
    showPngNote(count) {
        this.pngChanged = count;
        const note = document.getElementById('PngNote');
        note.hidden = count === null;
        if (count !== null)
            document.getElementById('PngNoteText').textContent = counted(pagePngChangedKey, 'count', count, 0);
    }

    // No modal box open and no field running.
    canAct() {
        return !this.form.busy && document.querySelector('.modal-layer:not([hidden])') === null;
    }

    // What the motion adds to the setup the controls hold.
    setupParts() {
        const motion = this.motion;
        return {
            wave: motion.running,
            phase: motion.available && !motion.running && motion.degrees !== 0 ? motion.degrees : null,
        };
    }

    // The link's controls are set; what shows them follows, before the
    // scene is drawn. A frame or motion it cannot show the link's reader has
    // passed over and named.
    takeLink() {
        this.light.showRay();
    }

    // A change the user made to a control that leaves the mirrors as they
    // are: a frame of the field is the motion's to show; anything else the
    // core draws over the picture or reads out beside it.
    controlInput(control) {
        if (control.needs === 'field') {
            this.motion.phaseInput();
            return;
        }
        this.form.applySetup();
        this.light.showRay();
        this.light.show();
        this.form.paintPicture();
        this.form.showSetup();
        this.form.describePicture();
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

    // After a field run, while the page is idle, the worker works out the
    // frames' sums, so that the first frame follows at once; a change before
    // they come drops them (takeSums keeps only the shown field's).
    sumsWhenIdle() {
        this.cancelIdleSums();
        if (!this.form.core.worker)
            return;
        const ask = () => {
            this.idleSums = null;
            if (this.motion.available)
                this.framesReady();
        };
        if (typeof requestIdleCallback === 'function') {
            const id = requestIdleCallback(ask, { timeout: 500 });
            this.idleSums = () => cancelIdleCallback(id);
        } else {
            const id = setTimeout(ask, 0);
            this.idleSums = () => clearTimeout(id);
        }
    }

    cancelIdleSums() {
        this.idleSums?.();
        this.idleSums = null;
    }

    // Every redraw of the scene erases the field, and with it the motion;
    // the form then shows the readouts anew.
    sceneChanged() {
        this.cancelIdleSums();
        this.dropWaitingFrame();
        this.motion.setAvailable(false);
    }

    // A field run draws over the picture: no frames meanwhile.
    fieldStarts() {
        this.cancelIdleSums();
        this.dropWaitingFrame();
        this.motion.setAvailable(false);
    }

    fieldDone() {
        this.motion.setAvailable(true);
        // The rows of the run are the field alone: what is drawn over it comes back.
        const { beam, ray } = this.form.setup();
        if (beam || ray !== null)
            this.form.paintPicture();
        this.sumsWhenIdle();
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

    // In the step's own frame: the diagram's point, where the diagram behind
    // it stays (the shift and the language); the rest follows the frame.
    movePoint() {
        // Nothing to move before the diagram is first shown.
        if (this.diagram.element.firstElementChild === null)
            return;
        this.diagram.followPoint(this.core.diagramPoint(currentLanguage()));
    }

    showReadouts() {
        const language = currentLanguage();
        this.diagram.show(this.core.diagramPoint(language), () => this.core.diagram(language).svg);
        // The light's views (below the window, most often out of sight) once
        // the step's frame is shown.
        whenFrameShown(this.showLight);
    }

    // The mirrors set as a user would set them: a flat one by its check box,
    // which greys its slider where it stands; a curved one by its slider,
    // its box cleared. A change (or, for a click, any pick) redraws the scene.
    setSliders({ left, right, leftFlat, rightFlat }, always) {
        const form = this.form;
        let changed = false;
        for (const [slider, box, position, flat] of [
            [form.TrackBar1, form.CheckBox1, left, leftFlat],
            [form.TrackBar2, form.CheckBox2, right, rightFlat],
        ]) {
            if (box.checked !== flat) {
                box.checked = flat;
                slider.setEnabled(!flat);
                changed = true;
            }
            if (!flat && slider.position !== position) {
                slider.setPosition(position);
                changed = true;
            }
        }
        if (changed || always)
            form.RedrawScene();
    }
}
