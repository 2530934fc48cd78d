// The core's side of the teaching view: frames at a phase, the beam over
// the picture, the stability diagram and its pick.
// Only copies numbers and text out of the core.

import { currentLanguage } from './words.js';

export class TeachingCore {
    constructor(core) {
        this.core = core;
        this.m = core.module;
    }

    setBeam(on) {
        this.m._fv_set_beam(this.core.window, on ? 1 : 0);
    }

    // Works out ahead what the frames of the field shown need.
    prepareFrames() {
        this.m._fv_prepare_frames(this.core.window);
    }

    // Takes the worker's sums for the controls set now.
    loadSums({ rows, sine, cosine }) {
        const m = this.m;
        const rowsAt = m._fv_alloc(rows.byteLength);
        const sineAt = m._fv_alloc(sine.byteLength);
        const cosineAt = m._fv_alloc(cosine.byteLength);
        m.HEAP32.set(rows, rowsAt / 4);
        m.HEAPF64.set(sine, sineAt / 8);
        m.HEAPF64.set(cosine, cosineAt / 8);
        m._fv_load_sums(this.core.window, rowsAt, rows.length / 3, sineAt, cosineAt, sine.length);
        for (const at of [rowsAt, sineAt, cosineAt])
            m._fv_free(at);
    }

    // Draws the frame at `degrees` of the field the picture shows; false
    // where there is none.
    frame(degrees) {
        return this.m._fv_frame(this.core.window, degrees) === 0;
    }

    // The diagram for the current controls: its SVG text, its point (x, y)
    // and the point in words (words).
    diagram() {
        return this.m.diagram(this.core.window, currentLanguage());
    }

    // What moves with the mirrors: the description's text, the point's group
    // as SVG text, its point (x, y) and words, and the key (backdrop) of the
    // rest, which a new key asks for anew through diagram().
    diagramPoint() {
        return this.m.diagramPoint(this.core.window, currentLanguage());
    }

    // Sentences the picture's text alternative adds: the frame or the
    // motion (degrees null: the field as computed), a beam without a mode.
    describe(degrees, moving) {
        return this.m.describeFrame(this.core.window, degrees ?? -1, moving, currentLanguage());
    }

    // The picture as shown, each pixel a factor x factor square, as canvas
    // pixels; null for a factor the core does not offer.
    enlarged(factor) {
        const m = this.m;
        const at = m._fv_enlarged_rgba(this.core.window, factor);
        if (at === 0)
            return null;
        const width = this.core.width * factor;
        const height = this.core.height * factor;
        const rgba = m.HEAPU8.slice(at, at + width * height * 4);
        return new ImageData(new Uint8ClampedArray(rgba.buffer), width, height);
    }

    // The setting nearest to (x, y) in the diagram's units: the radius
    // slider positions and which mirrors are flat.
    pick(x, y) {
        return this.m.pick(this.core.window, x, y);
    }
}
