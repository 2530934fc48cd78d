// A box that scrolls its chart sideways (a narrow screen keeps the chart's
// text legible that way) shows at which edges more of it lies: the box's
// data-more holds "start", "end" or both, and the style sheet fades those
// edges, so that a title cut at the edge reads as going on, not as cut.

export function hintSideways(box) {
    const mark = () => {
        const hidden = box.scrollWidth - box.clientWidth;
        const edges = [];
        if (hidden > 1 && box.scrollLeft > 1)
            edges.push('start');
        if (hidden > 1 && box.scrollLeft < hidden - 1)
            edges.push('end');
        if (edges.length === 0)
            delete box.dataset.more;
        else
            box.dataset.more = edges.join(' ');
    };
    box.addEventListener('scroll', mark, { passive: true });
    // The box and its chart change size with the screen and with what is
    // shown; the first observation marks them once laid out, so that
    // nothing lays the page out before its first frame.
    const observer = new ResizeObserver(mark);
    observer.observe(box);
    for (const child of box.children)
        observer.observe(child);
}
