// Reads one step of a field run out of the core: the same reader for the
// page's own core and the worker's. It is sent to the worker as source text,
// so it uses nothing from outside itself.

// { progress (-1 for the crosses), rows: picture row numbers, rgba: a copy
// of their pixels, one row after another }.
export function readFieldStep(m, window, step) {
    const width = m._fv_width(window);
    const count = m._fv_step_row_count(window, step);
    const rowsAt = m._fv_step_rows(window, step) / 4;
    const at = m._fv_step_rgba(window, step);
    return {
        progress: m._fv_step_progress(window, step),
        rows: Array.from(m.HEAP32.subarray(rowsAt, rowsAt + count)),
        rgba: m.HEAPU8.slice(at, at + count * width * 4),
    };
}
