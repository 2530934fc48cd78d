// The link's scene, drawn by the core and painted before the window and
// the teaching view are built, so that the first scene reaches the screen
// one cheap frame after the page as built: nothing but the picture changes
// in that frame. The window, once built, keeps that picture while its
// controls hold the same setup.

import { readLink } from './setup_link.js';
import { markScenePainted } from './timing.js';
import { setLanguage } from './words.js';

// The setup the window shows for a link before any field is run, over the
// core's own at its start: no field, so no frame of it and no motion; the
// round trips only with the light.
function sceneSetup(core, link) {
    const trips = link.light && Number.isInteger(link.trips) ? link.trips : null;
    return { ...core.page.setup(), ...link, field: false, wave: false, phase: null, trips };
}

// Sizes the picture as the core draws it and paints the scene of the
// page's address into it; the page's words turn to the link's language in
// the same frame, so that the page as built shows the default language's
// for no longer than the core takes to start. Returns the setup drawn, as
// the core holds it (JSON).
export function paintFirstScene(core, canvas) {
    canvas.width = core.width;
    canvas.height = core.height;
    canvas.style.setProperty('--picture-width', `${core.width}px`);
    canvas.style.setProperty('--picture-height', `${core.height}px`);
    const link = readLink(core.page, location.hash);
    setLanguage(link.lang);
    core.page.setSetup(sceneSetup(core, link));
    core.page.redraw();
    canvas.getContext('2d').putImageData(core.picture(), 0, 0);
    markScenePainted();
    return JSON.stringify(core.page.setup());
}
