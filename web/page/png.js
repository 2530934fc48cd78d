// The picture as shown, as a PNG file for slides and worksheets: the
// browser's own encoder writes the canvas's pixels unchanged.

import { downloadBlob } from './save.js';
import { word } from './words.js';

export function savePng(canvas, name) {
    return new Promise((resolve, reject) => {
        canvas.toBlob((blob) => {
            if (blob === null) {
                reject(new Error(word('page.png_failed')));
                return;
            }
            downloadBlob(blob, name);
            resolve();
        }, 'image/png');
    });
}
