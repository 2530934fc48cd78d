// The light between the mirrors: a ray traced over the picture from a start
// height, its height on the left mirror round trip after round trip, the
// spots of a chosen mode on both mirrors and the mode spectrum. Every
// pixel, picture and sentence comes from the core in the page's language;
// this shows them and keeps them to the setting shown.

import { imageIn } from './core.js';
import { ChartReadings } from './readings.js';
import { counted, currentLanguage, number, onLanguageChange } from './words.js';
import { hintSideways } from './scrollhint.js';
import { renewSvg, svgFromText } from './svgtext.js';
import { rayBouncesValueKey, rayHeightValueKey } from './wordkeys.js';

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
    // The controls' ranges and their changes are the table's
    // (controls.js); announce(text): said by the live region.
    constructor(elements, core, { announce }) {
        this.e = elements;
        this.core = core.page;
        this.size = core.height;
        // A point's or a line's value beside it on pointing, tapping or keys.
        this.readings = {
            chart: new ChartReadings(elements.chart, elements.chartReading, { items: '#fv-chart-readings circle', announce }),
            spectrum: new ChartReadings(elements.spectrum, elements.spectrumReading,
                { items: '#fv-spectrum-lines line', announce }),
        };
        // What was last shown, so that an unchanged picture is not parsed again.
        this.shownSvg = { chart: '', spectrum: '' };
        for (const box of [elements.chartBox, elements.spectrum.parentElement])
            hintSideways(box);
        this.showRay();
        onLanguageChange(() => {
            this.showRay();
            this.show();
        });
    }

    // The ray's height and reflections as chosen; their sliders are greyed
    // while there is no ray.
    showRay() {
        const { height, heightText, bounces, bouncesText } = this.e;
        height.disabled = !this.e.ray.checked;
        bounces.disabled = !this.e.ray.checked;
        height.setAttribute('aria-valuetext', counted(rayHeightValueKey, 'height', Number(height.value), 0));
        heightText.textContent = number(Number(height.value), 0);
        bounces.setAttribute('aria-valuetext', counted(rayBouncesValueKey, 'bounces', Number(bounces.value), 0));
        bouncesText.textContent = number(Number(bounces.value), 0);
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
            const pixels = imageIn(this.core.spot(side), this.size, this.size);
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
            const fresh = svg === '' ? null : svgElement(svg);
            const shown = element.firstElementChild;
            if (fresh === null || shown === null || !renewSvg(shown, fresh))
                element.replaceChildren(...(fresh === null ? [] : [fresh]));
            this.readings[name].refresh();
        }
        element.setAttribute('aria-label', text);
    }
}
