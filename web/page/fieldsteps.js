// Copies one step of a field run out of the core, as Core.runField hands it
// over: the same copy for the page's own core and the worker's. It is sent
// to the worker as source text, so it uses nothing from outside itself.

// { progress (-1 for the crosses), rows: picture row numbers, rgba: a copy
// of their pixels, one row after another }.
export function copyFieldStep(progress, rows, rgba) {
    return { progress, rows: Array.from(rows), rgba: rgba.slice() };
}
