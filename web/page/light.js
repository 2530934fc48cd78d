// The light between the mirrors: a ray traced over the picture from a start
// height, its height on the left mirror round trip after round trip, the
// spots of a chosen mode on both mirrors and the mode spectrum. Every
// pixel, picture and sentence comes from the core in the page's language;
// this shows them and keeps them to the setting shown.

import { imageOf } from './core.js';
import { ChartReadings } from './readings.js';
import { currentLanguage, number, onLanguageChange, words } from './words.js';
import { svgFromText } from './svgtext.js';

// An SVG text from the core as an element of the page, its size left to the
// style sheet and hidden from screen readers, which hear the container's label.
function svgElement(text) {
    const parsed = svgFromText(text);
    parsed.removeAttribute('width');
    parsed.removeAttribute('height');
    parsed.setAttribute('aria-hidden', 'true');
    parsed.setAttribute('focusable', 'false');
    return parsed;
}

export class LightView {
    // ranges: the ray's and the mode's { min, max, start } from the core's
    // table of controls. apply(): the core is to take the setup shown;
    // paint(): the picture changed; changed(): the link and the picture's
    // words are to be written anew; announce(text): said by the live region.
    constructor(elements, core, { ray, bounces, tem }, { apply, paint, changed, announce }) {
        this.e = elements;
        this.core = core.page;
        this.size = core.height;
        this.apply = apply;
        // A point's or a line's value beside it on pointing, tapping or keys.
        this.readings = {
            chart: new ChartReadings(elements.chart, elements.chartReading, { items: '#fv-chart-readings circle', announce }),
            spectrum: new ChartReadings(elements.spectrum, elements.spectrumReading,
                { items: '#fv-spectrum-lines line', announce }),
        };
        this.paint = paint;
        this.changed = changed;
        this.rayStart = ray.start;
        this.bouncesStart = bounces.start;
        this.temStart = tem.start;
        // Their ranges come from the table of controls (controls.js).
        const { ray: box, height, bounces: reflections, temM, temN } = elements;
        for (const select of [temM, temN])
            select.addEventListener('change', () => this.temChanged());
        box.addEventListener('change', () => this.rayChanged());
        height.addEventListener('input', () => this.rayChanged());
        reflections.addEventListener('input', () => this.rayChanged());
        // What was last shown, so that an unchanged picture is not parsed again.
        this.shownSvg = { chart: '', spectrum: '' };
        this.showRay();
        onLanguageChange(() => {
            this.showRay();
            this.show();
        });
    }

    // The ray's start height, or null where none is drawn.
    get rayHeight() {
        return this.e.ray.checked ? Number(this.e.height.value) : null;
    }

    // The spots' mode as [m, n].
    get tem() {
        return [Number(this.e.temM.value), Number(this.e.temN.value)];
    }

    // The ray's reflections.
    get bounces() {
        return Number(this.e.bounces.value);
    }

    // What the link adds to the window's setup: the reflections only with a
    // ray and where they are not the start's.
    setupParts() {
        const bounces = this.rayHeight !== null && this.bounces !== this.bouncesStart ? this.bounces : null;
        return { ray: this.rayHeight, bounces, tem: this.tem };
    }

    // The link's ray and mode, before the scene is drawn; shown with it.
    takeLink(setup) {
        this.e.ray.checked = setup.ray !== null && setup.ray !== undefined;
        this.e.height.value = String(setup.ray ?? this.rayStart);
        this.e.bounces.value = String(setup.bounces ?? this.bouncesStart);
        const [m, n] = setup.tem ?? [this.temStart, this.temStart];
        this.e.temM.value = String(m);
        this.e.temN.value = String(n);
        this.showRay();
    }

    // The ray's height and reflections as chosen; their sliders are greyed
    // while there is no ray.
    showRay() {
        const { height, heightText, bounces, bouncesText } = this.e;
        height.disabled = !this.e.ray.checked;
        bounces.disabled = !this.e.ray.checked;
        height.setAttribute('aria-valuetext', words('ray.height_value', { height: number(Number(height.value), 0) }));
        heightText.textContent = number(Number(height.value), 0);
        bounces.setAttribute('aria-valuetext', words('ray.bounces_value', { bounces: number(Number(bounces.value), 0) }));
        bouncesText.textContent = number(Number(bounces.value), 0);
    }

    // The core draws the ray over the picture from now on, or none.
    rayChanged() {
        this.showRay();
        this.apply();
        this.show();
        this.paint();
        this.changed();
    }

    temChanged() {
        this.apply();
        this.show();
        this.changed();
    }

    // The chart, the spots and the spectrum for the setting shown.
    show() {
        const light = this.core.light(currentLanguage());
        const { chartBox, chart, spots, noMode, spotLeft, spotRight, spectrum } = this.e;
        chartBox.hidden = light.chartSvg === '';
        this.showSvg('chart', chart, light.chartSvg, light.chartWords);
        this.showSvg('spectrum', spectrum, light.spectrumSvg, light.spectrumWords);
        // Without a mode its words stand in place of the spots; the canvases
        // keep their last pixels, hidden.
        spots.hidden = !light.spots;
        noMode.hidden = light.spots;
        if (!light.spots)
            return;
        for (const [canvas, side, text] of [[spotLeft, 'left', light.leftSpotWords], [spotRight, 'right', light.rightSpotWords]]) {
            const pixels = imageOf(this.core.spot(side), this.size, this.size);
            // A canvas given its size anew is cleared and laid out again.
            if (canvas.width !== pixels.width)
                canvas.width = pixels.width;
            if (canvas.height !== pixels.height)
                canvas.height = pixels.height;
            canvas.getContext('2d').putImageData(pixels, 0, 0);
            canvas.setAttribute('aria-label', text);
        }
    }

    showSvg(name, element, svg, text) {
        if (svg !== this.shownSvg[name]) {
            this.shownSvg[name] = svg;
            element.replaceChildren(...(svg === '' ? [] : [svgElement(svg)]));
            this.readings[name].refresh();
        }
        element.setAttribute('aria-label', text);
    }
}
