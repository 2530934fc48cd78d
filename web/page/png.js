// The picture as shown, as a PNG file for slides and worksheets: the core's
// pixels (enlarged there, if asked), which the browser's own encoder writes.
// Some browsers change what they encode (a protection against
// fingerprinting adds noise), so the file is decoded again and compared
// with the pixels before it is saved.

import { downloadBlob } from './save.js';
import { word } from './words.js';
import { pagePngFailedKey } from './wordkeys.js';

// A PNG whose pixels are not the picture's: how many differ.
export class PngChanged extends Error {
    constructor(count) {
        super(`${count} pixels differ`);
        this.count = count;
    }
}

function encode(canvas) {
    return new Promise((resolve, reject) => {
        canvas.toBlob((blob) => (blob === null ? reject(new Error(word(pagePngFailedKey))) : resolve(blob)), 'image/png');
    });
}

// The PNG's pixels as the browser decodes it, without colour conversion.
async function decoded(blob, width, height) {
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(bitmap, 0, 0);
    bitmap.close();
    return context.getImageData(0, 0, width, height).data;
}

function differingPixels(a, b) {
    let count = 0;
    for (let n = 0; n < a.length; n += 4) {
        if (a[n] !== b[n] || a[n + 1] !== b[n + 1] || a[n + 2] !== b[n + 2] || a[n + 3] !== b[n + 3])
            ++count;
    }
    return count;
}

// Saves the pixels as a PNG; fails with PngChanged, saving nothing, where
// the browser's PNG holds other pixels.
export async function savePng(pixels, name) {
    const canvas = document.createElement('canvas');
    canvas.width = pixels.width;
    canvas.height = pixels.height;
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    const blob = await encode(canvas);
    const count = differingPixels(await decoded(blob, pixels.width, pixels.height), pixels.data);
    if (count > 0)
        throw new PngChanged(count);
    downloadBlob(blob, name);
}
