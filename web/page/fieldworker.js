// The field run in a worker, so that the page stays responsive and shows the
// rows as the core finishes them. fieldWorkerMain runs inside the worker,
// after the core's script; it is sent there as source text, so it uses
// nothing from outside itself but the step copier and the core's options
// it is given. The page's first message hands it the compiled core.

export function fieldWorkerMain(copyFieldStep, coreOptions) {
    let loading = null;
    let core = null;
    // The worker draws the setup's scene and runs the field over it, which
    // gives the same picture as the run over the page's picture, since that
    // shows the same scene, or its field.
    const run = (setup) => {
        // The same class and the same door as the page's core.
        core.setSetup(setup);
        core.redraw();
        core.runField((progress, rows, rgba) => {
            const step = copyFieldStep(progress, rows, rgba);
            self.postMessage({ type: 'step', ...step }, [step.rgba.buffer]);
        });
        const picture = core.basePicture().slice();
        self.postMessage({ type: 'done', picture }, [picture.buffer]);
    };
    // What the field's frames need, once the page asks for it; the core
    // keeps it while the mirrors stay the same. null where there is none.
    const sendSums = (setup) => {
        core.setSetup(setup);
        const start = performance.now();
        const views = core.sums();
        if (views === null) {
            self.postMessage({ type: 'sums', sums: null });
            return;
        }
        const sums = {
            setup,
            duration: performance.now() - start,
            rows: views.rows.slice(),
            sine: views.sine.slice(),
            cosine: views.cosine.slice(),
        };
        self.postMessage({ type: 'sums', sums }, [sums.rows.buffer, sums.sine.buffer, sums.cosine.buffer]);
    };
    // The first message: { type: 'core', wasm }; then each: { type: 'run'
    // or 'sums', setup }.
    self.onmessage = async ({ data }) => {
        if (data.type === 'core') {
            loading = new Promise((resolve, reject) => {
                // eslint-disable-next-line no-undef
                createFeldvistaCore(coreOptions(data.wasm, reject)).then(resolve);
            });
            return;
        }
        const m = await loading;
        core ??= new m.Core();
        if (data.type === 'sums')
            sendSums(data.setup);
        else
            run(data.setup);
    };
}
