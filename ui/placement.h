// Where the program's dialogs first appear. Sizes are outer sizes, frame and
// title bar included; positions are those of the frame's top-left corner.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

// Centred on owner: halves truncated toward zero, a negative edge set to 0.
QPoint CentredOn(const QRect& owner, const QSize& box);

// Centred across screen, its top a third of the way down the free height.
QPoint ThirdDownOn(const QRect& screen, const QSize& box);

// A hidden window's outer size, taking the frame that the desktop gave
// another window (a hidden one has none yet).
QSize OuterSize(const QWidget& hidden, const QWidget& framed);
