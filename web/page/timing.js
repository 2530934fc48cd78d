// Performance marks for the page's timings (bench/page_timing.mjs reads
// them): the first scene, and each field run from start to first row to end.

// Whether the first scene is marked: asked at every paint of the picture,
// where looking up the marks costs a step its time.
let sceneMarked = false;

export function markScenePainted() {
    if (sceneMarked)
        return;
    sceneMarked = true;
    performance.mark('first-scene');
    // Painted in the frame that follows: a task posted as it starts runs
    // once it is drawn.
    requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => performance.mark('first-scene-shown');
        channel.port2.postMessage(null);
    });
}

export class FieldTiming {
    start() {
        this.first = true;
        performance.mark('field-start');
    }

    row() {
        if (!this.first)
            return;
        this.first = false;
        performance.mark('field-first-row');
    }

    end() {
        performance.mark('field-end');
        performance.measure('field-run', 'field-start', 'field-end');
        performance.measure('field-until-first-row', 'field-start', 'field-first-row');
    }
}

// Resolves once the scene painted last is on screen: after the next frame,
// or after a short wait where the browser draws no frames (a hidden tab).
export function sceneOnScreen() {
    return new Promise((resolve) => {
        const fallback = setTimeout(resolve, 100);
        requestAnimationFrame(() => setTimeout(() => {
            clearTimeout(fallback);
            resolve();
        }, 0));
    });
}
