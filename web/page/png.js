// The picture as shown, as a PNG file for slides and worksheets: the
// browser's own encoder writes the canvas's pixels unchanged.

export function savePng(canvas, name) {
    return new Promise((resolve, reject) => {
        canvas.toBlob((blob) => {
            if (blob === null) {
                reject(new Error('PNG konnte nicht erzeugt werden'));
                return;
            }
            const url = URL.createObjectURL(blob);
            const link = document.createElement('a');
            link.href = url;
            link.download = name;
            link.hidden = true;
            document.body.append(link);
            link.click();
            link.remove();
            setTimeout(() => URL.revokeObjectURL(url), 60000);
            resolve();
        }, 'image/png');
    });
}
