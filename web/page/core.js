// The C++ core compiled to WebAssembly: every pixel, the BMP bytes and the
// stability numbers come from it. This wrapper only copies them out. Field
// runs go to a second copy of the core in a worker where the browser allows
// one, else they run here. It reads nothing of the page: what it needs, the
// page hands in.

import { fieldWorkerMain } from './fieldworker.js';
import { readFieldStep } from './fieldsteps.js';

const Verdicts = ['stable', 'marginal', 'unstable'];

// fv_describe's flags (PictureShows in web/describe.h) for what is drawn
// besides the scene.
const PictureShows = { field: 1, beam: 2 };

// The readout's fields in the order fv_readout_offset numbers them.
const ReadoutDoubles = ['leftRadius', 'rightRadius', 'distance', 'g1', 'g2', 'product'];
const ReadoutIntegers = ['verdict', 'leftFlat', 'rightFlat'];

// fv_settings' fields in the order fv_settings_offset numbers them.
const SettingNames = ['radiusMin', 'radiusMax', 'radiusStart', 'shiftMin', 'shiftMax', 'shiftStart', 'periodMilliseconds', 'phaseMin', 'phaseMax'];

// The controls' ranges and start values and the motion's period and phases,
// as the core has them: { radius: { min, max, start }, shift: {…}, periodMs,
// phase: { min, max } }.
function settingsOf(module) {
    const at = module._fv_settings();
    const value = (n) => module.HEAP32[(at + module._fv_settings_offset(n)) / 4];
    const [radiusMin, radiusMax, radiusStart, shiftMin, shiftMax, shiftStart, periodMs, phaseMin, phaseMax] = SettingNames.map((name, n) => value(n));
    return {
        radius: { min: radiusMin, max: radiusMax, start: radiusStart },
        shift: { min: shiftMin, max: shiftMax, start: shiftStart },
        periodMs,
        phase: { min: phaseMin, max: phaseMax },
    };
}

export class Core {
    // createFeldvistaCore comes from the compiled core's own script, whose
    // text (coreSource) also starts the worker.
    static async load(coreSource) {
        // eslint-disable-next-line no-undef
        return new Core(await createFeldvistaCore(), coreSource);
    }

    constructor(module, coreSource) {
        this.module = module;
        this.coreSource = coreSource;
        this.window = module._fv_create();
        this.width = module._fv_width(this.window);
        this.height = module._fv_height(this.window);
        this.worker = undefined;
        this.settings = settingsOf(module);
        const offsets = [...ReadoutDoubles, ...ReadoutIntegers].map((name, n) => [name, module._fv_readout_offset(n)]);
        this.readoutOffsets = Object.fromEntries(offsets);
    }

    bytes(pointer, count) {
        return this.module.HEAPU8.slice(pointer, pointer + count);
    }

    setControls({ left, right, shift, leftFlat, rightFlat }) {
        this.module._fv_set_controls(this.window, left, right, shift, leftFlat ? 1 : 0, rightFlat ? 1 : 0);
    }

    redraw() {
        this.module._fv_redraw(this.window);
    }

    // The whole picture as canvas pixels.
    picture() {
        const rgba = this.bytes(this.module._fv_rgba(this.window), this.width * this.height * 4);
        return new ImageData(new Uint8ClampedArray(rgba.buffer), this.width, this.height);
    }

    // The worker for field runs, started from the core's own script text
    // (the page carries it inline); null where the browser refuses it.
    startWorker() {
        if (this.worker !== undefined)
            return;
        try {
            const main = `\n;(${fieldWorkerMain})(${readFieldStep});\n`;
            const source = new Blob([this.coreSource, main], { type: 'text/javascript' });
            this.worker = new Worker(URL.createObjectURL(source));
        } catch {
            this.worker = null;
        }
    }

    // Runs the field over the picture for these controls (the ones set last).
    // onStep gets each report of the run as the core finishes it, then the
    // crosses at the end: { progress (null for the crosses), rows: [{ y, pixels }] }.
    async runField(controls, onStep) {
        this.startWorker();
        if (this.worker !== null) {
            try {
                await this.runInWorker(controls, onStep);
                return;
            } catch {
                // The worker failed; from now on, fields run here.
                this.worker.terminate();
                this.worker = null;
            }
        }
        this.runHere(onStep);
    }

    runInWorker(controls, onStep) {
        return new Promise((resolve, reject) => {
            const worker = this.worker;
            const message = ({ data }) => {
                if (data.type === 'sums')
                    return;
                if (data.type === 'step') {
                    onStep(this.stepOf(data.progress, data.rows, data.rgba));
                    return;
                }
                worker.removeEventListener('message', message);
                worker.removeEventListener('error', failed);
                this.load(data.picture);
                resolve();
            };
            const failed = (event) => {
                event.preventDefault();
                worker.removeEventListener('message', message);
                worker.removeEventListener('error', failed);
                reject(new Error('field worker failed'));
            };
            worker.addEventListener('message', message);
            worker.addEventListener('error', failed);
            worker.postMessage({ type: 'run', controls });
        });
    }

    // The sums behind the frames of the field for these controls, worked
    // out by the worker: { controls, duration, rows, sine, cosine }, or null
    // where there is no worker or no field. One request at a time.
    workerSums(controls) {
        const worker = this.worker;
        if (!worker)
            return Promise.resolve(null);
        return new Promise((resolve) => {
            const done = (sums) => {
                worker.removeEventListener('message', message);
                worker.removeEventListener('error', failed);
                resolve(sums);
            };
            const message = ({ data }) => {
                if (data.type === 'sums')
                    done(data.sums);
            };
            const failed = () => done(null);
            worker.addEventListener('message', message);
            worker.addEventListener('error', failed);
            worker.postMessage({ type: 'sums', controls });
        });
    }

    runHere(onStep) {
        const m = this.module;
        const count = m._fv_run_field(this.window);
        for (let step = 0; step < count; ++step) {
            const { progress, rows, rgba } = readFieldStep(m, this.window, step);
            onStep(this.stepOf(progress, rows, rgba));
        }
    }

    stepOf(progress, rowNumbers, rgba) {
        const size = this.width * 4;
        const rows = rowNumbers.map((y, n) => ({
            y,
            pixels: new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset + n * size, size), this.width, 1),
        }));
        return { progress: progress < 0 ? null : progress, rows };
    }

    // The worker's finished picture becomes this core's picture too, so that
    // saving writes it.
    load(rgba) {
        const m = this.module;
        const at = m._fv_alloc(rgba.length);
        m.HEAPU8.set(rgba, at);
        m._fv_load_rgba(this.window, at);
        m._fv_free(at);
    }

    // The picture as the BMP file the desktop program writes.
    bmp() {
        const pointer = this.module._fv_bmp(this.window);
        return this.bytes(pointer, this.module._fv_bmp_size(this.window));
    }

    // The picture in words, German, for its text alternative. shows names
    // what is drawn besides the scene: { field, beam } as booleans.
    describe(shows = {}) {
        const flags = Object.entries(PictureShows).reduce((all, [name, flag]) => (shows[name] ? all | flag : all), 0);
        const at = this.module._fv_describe(this.window, flags);
        const heap = this.module.HEAPU8;
        return new TextDecoder().decode(heap.subarray(at, heap.indexOf(0, at)));
    }

    stability() {
        const m = this.module;
        const at = m._fv_stability(this.window);
        const offset = this.readoutOffsets;
        const readout = {};
        for (const name of ReadoutDoubles)
            readout[name] = m.HEAPF64[(at + offset[name]) / 8];
        const integer = (name) => m.HEAP32[(at + offset[name]) / 4];
        readout.verdict = Verdicts[integer('verdict')];
        readout.leftFlat = integer('leftFlat') !== 0;
        readout.rightFlat = integer('rightFlat') !== 0;
        return readout;
    }
}
