// A polite status region: what it is given is read out by a screen reader
// once the reader is idle, and shown nowhere else.

export class Announcer {
    constructor(element) {
        this.element = element;
    }

    // A new line each time, so that the same words said again are heard again.
    say(text) {
        this.element.replaceChildren(Object.assign(document.createElement('p'), { textContent: text }));
    }

    // Nothing left to be read out: after a change of language, whatever was
    // said is in the language left behind.
    clear() {
        this.element.replaceChildren();
    }
}
