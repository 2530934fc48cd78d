// An SVG text from the core as an element of this page, parsed by the page's
// own parser in an element's place: equal to what an XML document of its own
// gives (the core writes plain SVG, no entities beyond XML's), at a third of
// the cost, which a step of the controls pays for every view it changes.

export function svgFromText(text) {
    const range = document.createRange();
    range.selectNodeContents(document.body);
    return range.createContextualFragment(text.replace(/^<\?xml[^>]*\?>\s*/, '')).querySelector('svg');
}
