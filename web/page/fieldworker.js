// The field run in a worker, so that the page stays responsive and shows the
// rows as the core finishes them. fieldWorkerMain runs inside the worker,
// after the core's script; it is sent there as source text, so it uses
// nothing from outside itself but the step reader and the core's options
// it is given. The page's first message hands it the compiled core.

export function fieldWorkerMain(readFieldStep, coreOptions) {
    let loading = null;
    let window = 0;
    let controlsSet = null;
    const setControls = (m, controls) => {
        // The same typed call as the page's Core.setControls.
        m.setControls(window, controls);
        m._fv_redraw(window);
        controlsSet = controls;
    };
    // The worker draws the controls' scene and runs the field over it, which
    // gives the same picture as the run over the page's picture, since that
    // shows the same scene, or its field.
    const run = (m, controls) => {
        const width = m._fv_width(window);
        const height = m._fv_height(window);
        setControls(m, controls);
        m.fieldStep = (step) => {
            const { progress, rows, rgba } = readFieldStep(m, window, step);
            self.postMessage({ type: 'step', progress, rows, rgba }, [rgba.buffer]);
        };
        m._fv_run_field(window);
        m.fieldStep = null;
        const at = m._fv_rgba(window);
        const picture = m.HEAPU8.slice(at, at + width * height * 4);
        self.postMessage({ type: 'done', picture }, [picture.buffer]);
    };
    // What the field's frames need, once the page asks for it; the core
    // keeps it while the controls stay the same. null where there is none.
    const sendSums = (m, controls) => {
        const same = controlsSet !== null && Object.keys(controls).every((key) => controls[key] === controlsSet[key]);
        if (!same)
            setControls(m, controls);
        const start = performance.now();
        if (m._fv_compute_sums(window) !== 0) {
            self.postMessage({ type: 'sums', sums: null });
            return;
        }
        const rowsAt = m._fv_sums_rows(window) / 4;
        const count = m._fv_sums_count(window);
        const sums = {
            controls,
            duration: performance.now() - start,
            rows: m.HEAP32.slice(rowsAt, rowsAt + 3 * m._fv_sums_row_count(window)),
            sine: m.HEAPF64.slice(m._fv_sums_sine(window) / 8, m._fv_sums_sine(window) / 8 + count),
            cosine: m.HEAPF64.slice(m._fv_sums_cosine(window) / 8, m._fv_sums_cosine(window) / 8 + count),
        };
        self.postMessage({ type: 'sums', sums }, [sums.rows.buffer, sums.sine.buffer, sums.cosine.buffer]);
    };
    // The first message: { type: 'core', wasm }; then each: { type: 'run'
    // or 'sums', controls }.
    self.onmessage = async ({ data }) => {
        if (data.type === 'core') {
            loading = new Promise((resolve, reject) => {
                // eslint-disable-next-line no-undef
                createFeldvistaCore(coreOptions(data.wasm, reject)).then(resolve);
            });
            return;
        }
        const m = await loading;
        if (window === 0)
            window = m._fv_create();
        if (data.type === 'sums')
            sendSums(m, data.controls);
        else
            run(m, data.controls);
    };
}
