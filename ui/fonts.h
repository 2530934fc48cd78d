// The forms' fonts, and the installed fonts that stand in for them.
#pragma once

#include <QFont>

// "MS Sans Serif", 11 pixels (8 points at 96 pixels per inch): the forms' font.
QFont FormFont();
// "Comic Sans MS", bold, 13 pixels (10 points): the font of "Zeichne Feld".
QFont DrawButtonFont();
// Makes the designed fonts resolve to the nearest installed ones.
void InstallFontSubstitutes();
