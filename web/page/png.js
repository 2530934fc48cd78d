// The picture as shown, as a PNG file for slides and worksheets: the core's
// pixels (enlarged there, if asked), which the browser's own encoder writes
// unchanged.

import { downloadBlob } from './save.js';

export function savePng(pixels, name) {
    const canvas = document.createElement('canvas');
    canvas.width = pixels.width;
    canvas.height = pixels.height;
    canvas.getContext('2d').putImageData(pixels, 0, 0);
    return new Promise((resolve, reject) => {
        canvas.toBlob((blob) => {
            if (blob === null) {
                reject(new Error('PNG konnte nicht erzeugt werden'));
                return;
            }
            downloadBlob(blob, name);
            resolve();
        }, 'image/png');
    });
}
