// The page's link through the core's class Core: the setup read from a link
// and written back, and the notes on what a link's reader passed over, in
// words. The setup crosses as the page's setup object (web/page_setup.h).
#pragma once

#include "web/page_window.h"

#include <emscripten/val.h>
#include <string>

// { setup, lang } as the link names them: every control the link names, the
// rest at the start; still: the user asks for reduced motion.
emscripten::val ReadLinkOf(const PageWindow& window, const std::string& link, bool still);

// What the reader passed over in a link, one sentence each in `language`.
emscripten::val LinkNotesOf(const PageWindow& window, const std::string& link, bool still, const std::string& language);

// The link part, "#…", for the page's setup object in `language`; a setup
// SetupFromPage refuses throws as it does.
std::string WriteLinkOf(const PageWindow& window, const emscripten::val& setup, const std::string& language);
