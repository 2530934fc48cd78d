// The C++ core compiled to WebAssembly: every pixel, the BMP bytes and the
// stability numbers come from it. This wrapper only copies them out. Field
// runs go to a second copy of the core in a worker where the browser allows
// one, else they run here. It reads nothing of the page: what it needs, the
// page hands in.

import { fieldWorkerMain } from './fieldworker.js';
import { readFieldStep } from './fieldsteps.js';

// The controls' ranges and start values, by key, and the motion's period,
// as the core has them: { radius: { min, max, start }, shift, phase, ray,
// tem: {…}, periodMs }.
function settingsOf(module, controls) {
    const range = (key) => {
        const { min, max, start } = controls.find((control) => control.key === key);
        return { min, max, start };
    };
    return {
        radius: range('left'), shift: range('shift'), phase: range('phase'), ray: range('ray'), tem: range('tem'),
        periodMs: module.wavePeriodMilliseconds(),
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
        return new Core(module, coreSource, wasm);
    }

    constructor(module, coreSource, wasm) {
        this.module = module;
        this.coreSource = coreSource;
        this.wasm = wasm;
        this.window = module._fv_create();
        this.width = module._fv_width(this.window);
        this.height = module._fv_height(this.window);
        this.worker = undefined;
        // The table of controls and the link's key order.
        const { controls, linkOrder } = JSON.parse(module.controls());
        this.controls = controls;
        this.linkOrder = linkOrder;
        this.settings = settingsOf(module, controls);
    }

    // The word catalogue of `language` as an object of key to text; null
    // where there is none.
    catalogue(language) {
        return JSON.parse(this.module.catalogue(language));
    }

    // The languages with a catalogue, German first: [{ code, name }], each
    // named in its own words.
    languages() {
        return JSON.parse(this.module.languages());
    }

    // A number with `decimals` decimals as `language` writes it.
    formatNumber(value, decimals, language) {
        return this.module.formatNumber(value, decimals, language);
    }

    // The setup a link names, { setup, lang }; still: the user asks for
    // reduced motion.
    readLink(hash, still) {
        return this.module.readLink(hash, still);
    }

    // What the link's reader passed over, one sentence each in `language`.
    linkNotes(hash, still, language) {
        return this.module.linkNotes(hash, still, language);
    }

    // The link part for a setup and its language.
    writeLink(setup, language) {
        return this.module.writeLink(setup, language);
    }

    bytes(pointer, count) {
        return this.module.HEAPU8.slice(pointer, pointer + count);
    }

    // The controls by their keys in the table; the core takes the ones it
    // models and fails the call where one of them is missing.
    setControls(controls) {
        this.module.setControls(this.window, controls);
    }

    redraw() {
        this.module._fv_redraw(this.window);
    }

    // The scene of the controls set last with the light the mirrors hold
    // over it: the flash after `trips` round trips, the mode for -1.
    drawLight(trips) {
        this.module.drawLight(this.window, trips);
    }

    // The light's charts, the profile after `trips` round trips (the last
    // for -1), in `language`: { chartSvg, chartWords, profileSvg, profileWords }.
    lightCharts(trips, language) {
        return this.module.lightCharts(this.window, trips, language);
    }

    // What the light loses per round trip, in `language`.
    lightSentence(language) {
        return this.module.lightSentence(this.window, language);
    }

    // The whole picture as canvas pixels.
    picture() {
        const rgba = this.bytes(this.module._fv_rgba(this.window), this.width * this.height * 4);
        return new ImageData(new Uint8ClampedArray(rgba.buffer), this.width, this.height);
    }

    // The worker for field runs, started from the core's own script text
    // (the page carries it inline) and handed the compiled module; null
    // where the browser refuses it.
    startWorker() {
        if (this.worker !== undefined)
            return;
        try {
            const main = `\n;(${fieldWorkerMain})(${readFieldStep}, ${coreOptions});\n`;
            const source = new Blob([this.coreSource, main], { type: 'text/javascript' });
            this.worker = new Worker(URL.createObjectURL(source));
            this.worker.postMessage({ type: 'core', wasm: this.wasm });
        } catch {
            this.worker?.terminate();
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

    // The picture in words, in `language`, for its text alternative. shows
    // names what is drawn besides the scene: { field, beam } as booleans (the
    // beam is drawn only where there is a mode).
    describe({ field = false, beam = false }, language) {
        return this.module.describe(this.window, { field, beam }, language);
    }

    // Every row of the readout tables for the controls set last, in
    // `language`: [{ key, table, caption (a catalogue key), text, name,
    // number }], each table's rows in their order.
    readouts(language) {
        const list = this.module.readouts(this.window, language);
        const cells = Array.from({ length: list.size() }, (_, n) => list.get(n));
        list.delete();
        return cells;
    }
}
