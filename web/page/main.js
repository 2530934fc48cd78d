// Starts the page: loads the core, draws the first scene, and tells scripts
// and tests through data-state on <html> when the page is idle.

import { Core } from './core.js';
import { TForm1 } from './form1.js';
import { setLanguage, useCatalogues } from './words.js';
import { showTooOld } from './tooold.js';
import { sceneOnScreen } from './timing.js';
import { paintFirstScene } from './firstscene.js';

async function main() {
    performance.mark('page-script');
    if (window.feldvistaWasm === null) {
        showTooOld();
        return;
    }
    try {
        // The page as built is painted before the core runs.
        await sceneOnScreen();
        const core = await Core.load(document.getElementById('FeldvistaCore').textContent, window.feldvistaWasm);
        performance.mark('core-loaded');
        const languages = core.page.languages();
        useCatalogues((code) => core.page.catalogue(code), languages,
            (value, decimals, code) => core.page.formatNumber(value, decimals, code),
            (key, count, decimals, code) => core.page.pluralKey(key, count, decimals, code));
        setLanguage(languages[0].code);
        // The link's scene is on screen before the window is built.
        const sceneShown = paintFirstScene(core, document.getElementById('Image1'));
        await sceneOnScreen();
        const form = new TForm1(core, sceneShown);
        form.start();
    } catch (error) {
        document.documentElement.dataset.state = 'failed';
        const note = document.getElementById('LinkNote');
        note.hidden = false;
        // Written into the page when it was built, since the core's words are not at hand.
        const text = document.getElementById('StartFailed').textContent;
        note.textContent = text.replace('{error}', error?.message ?? error);
        throw error;
    }
}

main();
