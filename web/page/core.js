// The C++ core compiled to WebAssembly: every pixel, the BMP bytes, the
// numbers and the words come from it, through the one class Core of its
// boundary (its methods and what they hand back are in coretypes.js). This
// loads it, turns its pictures into ImageData and runs fields in a second
// core in a worker where the browser allows one, else here. It reads nothing
// of the page: what it needs, the page hands in.

import { fieldWorkerMain } from './fieldworker.js';
import { copyFieldStep } from './fieldsteps.js';
import { missingMethods } from './coretypes.js';
import { startSetup } from './controls.js';

// The controls' ranges and start values, by key, and the motion's period,
// as the core has them: { radius: { min, max, start }, shift, phase, ray,
// bounces, tem: {…}, periodMs }.
function settingsOf(core, controls) {
    const range = (key) => {
        const { min, max, start } = controls.find((control) => control.key === key);
        return { min, max, start };
    };
    return {
        radius: range('left'), shift: range('shift'), phase: range('phase'), ray: range('ray'), bounces: range('bounces'), tem: range('tem'),
        periodMs: core.wavePeriodMilliseconds(),
    };
}

// createFeldvistaCore's options that instantiate the compiled module `wasm`;
// its promise fails where that fails. Sent to the worker as source text, so
// it uses nothing from outside itself.
export function coreOptions(wasm, failed) {
    return {
        instantiateWasm(imports, done) {
            WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm), failed);
            return {};
        },
    };
}

// RGBA pixels from the core (a view of its memory) as canvas pixels of
// their own, copied once.
export function imageOf(rgba, width, height) {
    return new ImageData(new Uint8ClampedArray(rgba.slice().buffer), width, height);
}

// The same pixels as canvas pixels in the core's memory itself, without a
// copy: valid only until the core is next called, so painted at once.
export function imageIn(rgba, width, height) {
    return new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length), width, height);
}

export class Core {
    // createFeldvistaCore comes from the compiled core's own script, whose
    // text (coreSource) also starts the worker; compiled: the promise of the
    // core's WebAssembly module, which the page starts compiling early.
    static async load(coreSource, compiled) {
        const wasm = await compiled;
        let failed;
        const failure = new Promise((_, reject) => {
            failed = reject;
        });
        // eslint-disable-next-line no-undef
        const module = await Promise.race([createFeldvistaCore(coreOptions(wasm, failed)), failure]);
        return new Core(module, new module.Core(), coreSource, wasm);
    }

    // page: the core's side of the page, an instance of the core's class
    // Core; the page calls it directly for everything but pictures and fields.
    constructor(module, page, coreSource, wasm) {
        const missing = missingMethods(page);
        if (missing.length > 0)
            throw new Error(`the core lacks ${missing.join(', ')}`);
        this.module = module;
        this.page = page;
        this.coreSource = coreSource;
        this.wasm = wasm;
        this.width = page.width();
        this.height = page.height();
        this.worker = undefined;
        this.table = null;
    }

    // The table of controls and what follows from it, asked of the core
    // once, when first needed: the first scene needs none of it.
    readTable() {
        if (this.table === null) {
            const { controls, linkOrder } = this.page.controls();
            // Every control at its start: what the page hands the core for
            // a control it does not show.
            this.table = { controls, linkOrder, settings: settingsOf(this.page, controls), startSetup: startSetup(controls) };
        }
        return this.table;
    }

    // The table of controls and the link's key order.
    get controls() {
        return this.readTable().controls;
    }

    get linkOrder() {
        return this.readTable().linkOrder;
    }

    get settings() {
        return this.readTable().settings;
    }

    get startSetup() {
        return this.readTable().startSetup;
    }

    // The whole picture as shown, as canvas pixels in the core's memory:
    // to be painted before the core is called again.
    picture() {
        return imageIn(this.page.picture(), this.width, this.height);
    }

    // The worker for field runs, started from the core's own script text
    // (the page carries it inline) and handed the compiled module; null
    // where the browser refuses it.
    startWorker() {
        if (this.worker !== undefined)
            return;
        try {
            const main = `\n;(${fieldWorkerMain})(${copyFieldStep}, ${coreOptions});\n`;
            const source = new Blob([this.coreSource, main], { type: 'text/javascript' });
            this.worker = new Worker(URL.createObjectURL(source));
            this.worker.postMessage({ type: 'core', wasm: this.wasm });
        } catch {
            this.worker?.terminate();
            this.worker = null;
        }
    }

    // Runs the field over the picture for this setup (the one set last).
    // onStep gets each report of the run as the core finishes it, then the
    // crosses at the end: { progress (null for the crosses), rows: [{ y, pixels }] }.
    async runField(setup, onStep) {
        this.startWorker();
        if (this.worker !== null) {
            try {
                await this.runInWorker(setup, onStep);
                return;
            } catch {
                // The worker failed; from now on, fields run here.
                this.worker.terminate();
                this.worker = null;
            }
        }
        this.page.runField((progress, rows, rgba) => {
            const step = copyFieldStep(progress, rows, rgba);
            onStep(this.stepOf(step.progress, step.rows, step.rgba));
        });
    }

    runInWorker(setup, onStep) {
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
                this.page.loadPicture(data.picture);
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
            worker.postMessage({ type: 'run', setup });
        });
    }

    // The sums behind the frames of the field for this setup, worked out by
    // the worker: { setup, duration, rows, sine, cosine }, or null where
    // there is no worker or no field. One request at a time.
    workerSums(setup) {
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
            worker.postMessage({ type: 'sums', setup });
        });
    }

    stepOf(progress, rowNumbers, rgba) {
        const size = this.width * 4;
        const rows = rowNumbers.map((y, n) => ({
            y,
            pixels: new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset + n * size, size), this.width, 1),
        }));
        return { progress: progress < 0 ? null : progress, rows };
    }

    // The picture as the BMP file the desktop program writes.
    bmp() {
        return this.page.bmp().slice();
    }
}
