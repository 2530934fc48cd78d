// Saving the picture as a BMP file: in a save dialog where the browser has
// one (File System Access API), else as a download. The bytes are asked for
// only once a name has been chosen, so they are the picture at that moment.

import { word } from './words.js';
import { pageFileNameKey } from './wordkeys.js';

const FileType = {
    description: 'Windows Bitmap (*.BMP)',
    accept: { 'image/bmp': ['.bmp'] },
};
// The name offered first: the picture's name in the page's language.
const firstName = () => `${word(pageFileNameKey)}.bmp`;

// An error the user is shown, as the desktop program shows it.
export class SaveError extends Error {}

export class TSaveDialog {
    constructor() {
        // The file chosen last: the next dialog offers it again.
        this.handle = null;
    }

    // Returns false where the user cancelled, true once the file is written.
    async save(encode) {
        if (typeof window.showSaveFilePicker === 'function') {
            const handle = await this.ask();
            if (handle === null)
                return false;
            if (handle !== undefined) {
                await write(handle, encode());
                this.handle = handle;
                return true;
            }
        }
        download(encode(), this.handle?.name ?? firstName());
        return true;
    }

    // The chosen file; null when cancelled, undefined when the browser
    // refuses the dialog here (then the picture is downloaded instead).
    async ask() {
        const options = { types: [FileType], excludeAcceptAllOption: false };
        if (this.handle !== null) {
            options.suggestedName = this.handle.name;
            options.startIn = this.handle;
        } else {
            options.suggestedName = firstName();
        }
        try {
            return await window.showSaveFilePicker(options);
        } catch (error) {
            if (error?.name === 'AbortError')
                return null;
            return undefined;
        }
    }
}

// The browser writes to a scratch file and puts it in place only on close(),
// so a failed write leaves any existing file as it was.
async function write(handle, bytes) {
    let stream;
    try {
        stream = await handle.createWritable();
    } catch {
        throw new SaveError(`Cannot create file ${handle.name}`);
    }
    try {
        await stream.write(bytes);
        await stream.close();
    } catch {
        await stream.abort().catch(() => {});
        throw new SaveError('Stream write error');
    }
}

function download(bytes, name) {
    downloadBlob(new Blob([bytes], { type: 'image/bmp' }), name);
}

// A file handed to the browser's downloads, where no save dialog is at hand.
export function downloadBlob(blob, name) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    // The download has taken its copy once the click has been handled.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
}
