// The C++ core compiled to WebAssembly: every pixel, the BMP bytes and the
// stability numbers come from it. This wrapper only copies them out.

const Verdicts = ['stable', 'marginal', 'unstable'];

export class Core {
    // createFeldvistaCore comes from the compiled core's own script.
    static async load() {
        // eslint-disable-next-line no-undef
        return new Core(await createFeldvistaCore());
    }

    constructor(module) {
        this.module = module;
        this.window = module._fv_create();
        this.width = module._fv_width(this.window);
        this.height = module._fv_height(this.window);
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

    // Runs the field in the core and hands back what each of its reports
    // wrote: { progress (null for the crosses at the end), rows: [{ y, pixels }] }.
    runField() {
        const m = this.module;
        const count = m._fv_run_field(this.window);
        const steps = [];
        for (let step = 0; step < count; ++step) {
            const progress = m._fv_step_progress(this.window, step);
            const rowCount = m._fv_step_row_count(this.window, step);
            const rowsAt = m._fv_step_rows(this.window, step) / 4;
            const rgba = this.bytes(m._fv_step_rgba(this.window, step), rowCount * this.width * 4);
            const rows = [];
            for (let n = 0; n < rowCount; ++n) {
                const pixels = new Uint8ClampedArray(rgba.buffer, n * this.width * 4, this.width * 4);
                rows.push({ y: m.HEAP32[rowsAt + n], pixels: new ImageData(pixels, this.width, 1) });
            }
            steps.push({ progress: progress < 0 ? null : progress, rows });
        }
        return steps;
    }

    // The picture as the BMP file the desktop program writes.
    bmp() {
        const pointer = this.module._fv_bmp(this.window);
        return this.bytes(pointer, this.module._fv_bmp_size(this.window));
    }

    stability() {
        const m = this.module;
        const at = m._fv_stability(this.window);
        const f64 = at / 8;
        const i32 = at / 4;
        return {
            leftRadius: m.HEAPF64[f64],
            rightRadius: m.HEAPF64[f64 + 1],
            distance: m.HEAPF64[f64 + 2],
            g1: m.HEAPF64[f64 + 3],
            g2: m.HEAPF64[f64 + 4],
            product: m.HEAPF64[f64 + 5],
            verdict: Verdicts[m.HEAP32[i32 + 12]],
            leftFlat: m.HEAP32[i32 + 13] !== 0,
            rightFlat: m.HEAP32[i32 + 14] !== 0,
        };
    }
}
