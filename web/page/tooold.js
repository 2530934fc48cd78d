// Where the browser lacks what the core needs (WebAssembly SIMD and
// WebAssembly's exception handling: Safari before 16.4, Chrome before 95,
// Firefox before 100), the page says so in place of the window, in its
// link's language, and shows nothing that would pretend to work. The words stand in the page for every language, since the
// core that holds the catalogue cannot run here.

// The link's lang=, if a language has the words; else the page's own.
function linkLanguage(texts) {
    const match = /(?:^#|&)lang=([^&]*)/u.exec(location.hash);
    const code = match === null ? '' : decodeURIComponent(match[1]);
    return Object.hasOwn(texts, code) ? code : document.documentElement.lang;
}

export function showTooOld() {
    const notice = document.getElementById('TooOld');
    const texts = JSON.parse(notice.dataset.everyLanguage ?? '{}');
    const language = linkLanguage(texts);
    if (Object.hasOwn(texts, language)) {
        document.documentElement.lang = language;
        notice.textContent = texts[language];
    }
    for (const id of ['Worksheet', 'Form1', 'Teaching', 'Extras'])
        document.getElementById(id).hidden = true;
    notice.hidden = false;
    // The style sheet's mark: data-state changes with every step of a
    // control, and a rule on it would make the browser match styles anew.
    document.documentElement.dataset.tooOld = '';
    document.documentElement.dataset.state = 'too-old';
}
