// Starts compiling the core's WebAssembly while the browser still reads the
// rest of the page, so that the first scene need not wait for it: the bytes
// stand in the page as base64 (#FeldvistaWasm), or, where the page's files
// lie apart, in feldvista-core.wasm beside it. window.feldvistaWasm is the
// promise of the compiled module; the element's text is dropped once read.
// A browser without WebAssembly SIMD, which the core is compiled with, gets
// null instead and compiles nothing.

// The smallest module with a SIMD instruction (i8x16.splat, i8x16.popcnt):
// valid only where the browser has WebAssembly SIMD.
const SimdProbe = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11];

window.feldvistaWasm = (() => {
    const element = document.getElementById('FeldvistaWasm');
    const text = element.textContent.trim();
    element.remove();
    if (typeof WebAssembly !== 'object' || !WebAssembly.validate(new Uint8Array(SimdProbe)))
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
