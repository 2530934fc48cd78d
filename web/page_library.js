// The page's functions that the core calls, for emscripten's --js-library.
mergeInto(LibraryManager.library, {
    // A step of a field run is complete: Module.fieldStep, where the page
    // has set it, shows or sends it on.
    fv_page_step: function (step) {
        if (Module.fieldStep)
            Module.fieldStep(step);
    },
});
