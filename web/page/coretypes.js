// What crosses the page's one boundary to the core, written once: the
// methods of the core's class Core (web/page_bindings.cpp) and the fields of
// every object they hand out, each with its JavaScript type. The setup that
// goes in is not listed here: it is the table of controls the core hands
// out (controls()), each control by its key. Core.load checks the methods;
// tests/web/boundary.test.mjs holds the fields against the core.

// A picture or file from the core's memory: a Uint8Array view, valid until
// the next call on the same core (copy it to keep it).
const View = 'Uint8Array';
// A value that may be null, and an array of values.
const orNull = (type) => Object.freeze({ orNull: type });
const listOf = (type) => Object.freeze({ listOf: type });

// One row of the page's readout tables: its key, its table, its caption
// (a catalogue key; empty for a sentence across the row), its text (empty:
// nothing to show), its name ('stable' for the verdict) and its number (NaN
// where there is none).
export const ReadoutCell = Object.freeze({
    key: 'string',
    table: 'string',
    caption: 'string',
    text: 'string',
    name: 'string',
    number: 'number',
});

// The stability diagram's SVG text, its point in the diagram's own units
// and the point in words.
export const DiagramReadout = Object.freeze({ svg: 'string', x: 'number', y: 'number', words: 'string' });

// What of the diagram moves with the mirrors: the key of the rest (a new
// key asks for the whole diagram anew), the point in the diagram's units and
// in words, the diagram's description and the point's group as SVG text.
export const DiagramPointReadout = Object.freeze({
    backdrop: 'string',
    x: 'number',
    y: 'number',
    words: 'string',
    description: 'string',
    point: 'string',
});

// A pick in the diagram: the radius sliders' positions and which mirrors are flat.
export const SliderPair = Object.freeze({ left: 'number', right: 'number', leftFlat: 'boolean', rightFlat: 'boolean' });

// The light between the mirrors: the ray's chart (empty without a ray),
// whether there is a mode to show spots of, the spots' and the spectrum's words.
export const LightReadout = Object.freeze({
    chartSvg: 'string',
    chartWords: 'string',
    spots: 'boolean',
    leftSpotWords: 'string',
    rightSpotWords: 'string',
    spectrumSvg: 'string',
    spectrumWords: 'string',
});

// The light the mirrors hold, charted: the power left after each round trip
// and the profile on the left mirror, each as SVG text with its words.
export const LightCharts = Object.freeze({ chartSvg: 'string', chartWords: 'string', profileSvg: 'string', profileWords: 'string' });

// The sums behind the field's frames, as the worker hands them to the page.
export const FrameSums = Object.freeze({ rows: 'Int32Array', sine: 'Float64Array', cosine: 'Float64Array' });

export const Language = Object.freeze({ code: 'string', name: 'string' });

// A row of the table of controls.
export const Control = Object.freeze({
    key: 'string',
    // 'number', 'switch' or 'pair' (two numbers [m, n], each in the range)
    kind: 'string',
    min: 'number',
    max: 'number',
    start: 'number',
    linkKey: 'string',
    caption: 'string',
    inEveryLink: 'boolean',
    // A number that may be null, none set (phase, ray), and is at the start.
    unset: 'boolean',
    // The switch that must be on for this control to count (or the
    // renderer's option it needs); empty: none.
    needs: 'string',
    // Whether the page has an element for it (data-control="key").
    element: 'boolean',
    // The numbers offered, where not the whole range.
    choices: listOf('number'),
});

// The methods of Core, each with what it hands back: one of the objects
// above (each field's type), a type (typeof, or a typed array's name),
// orNull(…) or listOf(…).
export const CoreMethods = Object.freeze({
    // (setup): every control of the table by its key; a missing or
    // misnamed one, or one out of its range, throws naming it.
    setSetup: 'undefined',
    // The setup as the core holds it, each control of the table by its key.
    setup: 'object',
    // { controls: [Control], linkOrder: the link's keys in their order }
    controls: Object.freeze({ controls: listOf(Control), linkOrder: listOf('string') }),
    // (link, still): the setup a link names, its linked controls by key
    // (the rest at the start), and its language; still: the user asks for
    // reduced motion.
    readLink: Object.freeze({ setup: 'object', lang: 'string' }),
    // (link, still, language): what the reader passed over, a sentence each.
    linkNotes: listOf('string'),
    // (setup, language): the link part "#…"; a setup setSetup refuses throws.
    writeLink: 'string',
    width: 'number',
    height: 'number',
    // The scene, and the light the setup names over it (light, trips).
    redraw: 'undefined',
    // The picture as shown (the beam and the ray over it), width x height RGBA.
    picture: View,
    // The picture without what is drawn over it, for another core to load.
    basePicture: View,
    loadPicture: 'undefined',
    // (onStep(progress, rows, rgba)): progress -1 for the crosses at the
    // end; rows an Int32Array of row numbers, rgba their pixels, both views
    // valid during the call only.
    runField: 'undefined',
    bmp: View,
    prepareFrames: 'boolean',
    sums: orNull(FrameSums),
    loadSums: 'undefined',
    // (degrees): false where there is no frame to draw.
    frame: 'boolean',
    // (factor): null for a factor not offered.
    enlarged: orNull(View),
    // ('left' or 'right'): H x H RGBA, null without a mode.
    spot: orNull(View),
    // (language): every row of the readout tables, each table's in its order.
    readouts: listOf(ReadoutCell),
    // (key): the number of that readout's row, NaN where it shows none.
    readoutNumber: 'number',
    diagram: DiagramReadout,
    diagramPoint: DiagramPointReadout,
    pick: SliderPair,
    describe: 'string',
    light: LightReadout,
    // (language): what the light loses per round trip, what is left of a
    // flash after 20 and the mode's width beside the Gaussian mode's.
    lightWords: 'string',
    // (language): the profile after the setup's round trips (the last for the mode).
    lightCharts: LightCharts,
    catalogue: orNull('object'),
    languages: listOf(Language),
    formatNumber: 'string',
    // (key, count, decimals, language): the key of the form the count takes.
    pluralKey: 'string',
    wavePeriodMilliseconds: 'number',
});

// The names of CoreMethods that `core` lacks.
export function missingMethods(core) {
    return Object.keys(CoreMethods).filter((name) => typeof core[name] !== 'function');
}
