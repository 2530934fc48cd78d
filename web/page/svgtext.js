// An SVG text from the core as an element of this page, parsed by the page's
// own parser in an element's place: equal to what an XML document of its own
// gives (the core writes plain SVG, no entities beyond XML's), at a third of
// the cost, which a step of the controls pays for every view it changes.

export function svgFromText(text) {
    const range = document.createRange();
    range.selectNodeContents(document.body);
    return range.createContextualFragment(text.replace(/^<\?xml[^>]*\?>\s*/, '')).querySelector('svg');
}

// Makes the SVG shown (`shown`) equal to a freshly parsed one (`fresh`)
// without taking its <style> out of the document, where both have the same
// one: a style sheet that comes or goes makes the browser match every
// element of the page anew. Of the other children only those that differ
// are replaced, so that the browser lays out only those again. False where
// they differ in the style sheet or in the root's attributes' names, and
// nothing is changed.
export function renewSvg(shown, fresh) {
    const styleOf = (svg) => [...svg.children].filter((child) => child.tagName === 'style');
    const [kept, ...moreKept] = styleOf(shown);
    const [style, ...moreStyles] = styleOf(fresh);
    if (kept === undefined || style === undefined || moreKept.length > 0 || moreStyles.length > 0
        || kept.textContent !== style.textContent || shown.attributes.length !== fresh.attributes.length
        || [...fresh.attributes].some((attribute, n) => shown.attributes[n].name !== attribute.name))
        return false;
    for (const attribute of fresh.attributes) {
        if (shown.getAttribute(attribute.name) !== attribute.value)
            shown.setAttribute(attribute.name, attribute.value);
    }
    const nodes = [...fresh.childNodes];
    const old = [...shown.childNodes];
    if (nodes.length === old.length && nodes.indexOf(style) === old.indexOf(kept)) {
        nodes.forEach((node, n) => {
            if (node !== style && !node.isEqualNode(old[n]))
                old[n].replaceWith(node);
        });
        return true;
    }
    const at = nodes.indexOf(style);
    for (const node of old) {
        if (node !== kept)
            node.remove();
    }
    kept.before(...nodes.slice(0, at));
    kept.after(...nodes.slice(at + 1));
    return true;
}
