// The core's side of the light between the mirrors: the ray over the
// picture, the chart, spots and spectrum beside it. Only copies pixels and
// text out of the core.

import { currentLanguage } from './words.js';

const Sides = { left: 0, right: 1 };

export class LightCore {
    constructor(core) {
        this.core = core;
        this.m = core.module;
    }

    // The ray from this start height over the picture, or none (null),
    // with this many reflections; false where the picture cannot take the
    // height or the core the count.
    setRay(height, bounces) {
        return this.m.setRay(this.core.window, height ?? 0, bounces);
    }

    // For the controls set and the mode [m, n], in the page's language:
    // { chartSvg, chartWords, rayWords, spots, leftSpotWords, rightSpotWords,
    // spectrumSvg, spectrumWords }.
    readout([m, n]) {
        return this.m.light(this.core.window, { m, n }, currentLanguage());
    }

    // The spot on the 'left' or 'right' mirror for the mode [m, n], H x H
    // canvas pixels; null where there is no mode.
    spot(side, [m, n]) {
        const at = this.m._fv_spot_rgba(this.core.window, Sides[side], m, n);
        if (at === 0)
            return null;
        const size = this.core.height;
        const rgba = this.m.HEAPU8.slice(at, at + size * size * 4);
        return new ImageData(new Uint8ClampedArray(rgba.buffer), size, size);
    }
}
