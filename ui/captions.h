// The window's captions from the word catalogue.
#pragma once

#include "words/catalogue.h"

#include <QString>

#include <string_view>

// A caption as the desktop window shows it. The window has no access keys,
// as it never had: the "&" that marks one in the catalogue (for the page's
// menu) is left out, and "&&", a literal "&", becomes one.
QString Caption(std::string_view language, WordKey key);

// The same for a button, check box or menu entry, where Qt would read an
// access key from a single "&": a literal "&" stays literal there.
QString ControlCaption(std::string_view language, WordKey key);
