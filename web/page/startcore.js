// Starts compiling the core's WebAssembly while the browser still reads the
// rest of the page, so that the first scene need not wait for it: the bytes
// stand in the page as base64 (#FeldvistaWasm), or, where the page's files
// lie apart, in feldvista-core.wasm beside it. window.feldvistaWasm is the
// promise of the compiled module; the element's text is dropped once read.
// A browser without WebAssembly SIMD or WebAssembly's exception handling,
// which the core is compiled with, gets null instead and compiles nothing.

// The smallest module with both, as the core uses them, written by hand: a
// tag of one i32 (the tag section, id 13) and a function that throws it in a
// try, catches it (the opcodes try, throw and catch that emscripten emits,
// not the later try_table), makes a vector of the i32 and counts its bits
// (i8x16.splat, i8x16.popcnt). Valid only where the browser has both.
const CoreProbe = [
    0, 97, 115, 109, 1, 0, 0, 0,
    1, 9, 2, 96, 0, 1, 123, 96, 1, 127, 0, // types: () -> v128, (i32) -> ()
    3, 2, 1, 0, // one function of type 0
    13, 3, 1, 0, 1, // one tag of type 1
    10, 17, 1, 15, 0, // its body, no locals:
    6, 123, 65, 0, 8, 0, // try (result v128) i32.const 0 throw 0
    7, 0, 253, 15, 11, // catch 0 i8x16.splat end
    253, 98, 11, // i8x16.popcnt end
];

window.feldvistaWasm = (() => {
    const element = document.getElementById('FeldvistaWasm');
    const text = element.textContent.trim();
    element.remove();
    if (typeof WebAssembly !== 'object' || !WebAssembly.validate(new Uint8Array(CoreProbe)))
        return null;
    if (text === '')
        return WebAssembly.compileStreaming(fetch('feldvista-core.wasm'));
    if (typeof Uint8Array.fromBase64 === 'function')
        return WebAssembly.compile(Uint8Array.fromBase64(text));
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let n = 0; n < binary.length; ++n)
        bytes[n] = binary.charCodeAt(n);
    return WebAssembly.compile(bytes);
})();
