// Starts compiling the core's WebAssembly while the browser still reads the
// rest of the page, so that the first scene need not wait for it: the bytes
// stand in the page as base64 (#FeldvistaWasm), or, where the page's files
// lie apart, in feldvista-core.wasm beside it. window.feldvistaWasm is the
// promise of the compiled module; the element's text is dropped once read.

window.feldvistaWasm = (() => {
    const element = document.getElementById('FeldvistaWasm');
    const text = element.textContent.trim();
    element.remove();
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
