/*
 * Computes where dialogs go from rectangles and outer sizes alone; no window is moved here.
 */
#include "ui/placement.h"

#include <algorithm>

QPoint CentredOn(const QRect& owner, const QSize& box)
{
    // A box wider than its owner gives a negative half: owner at 100, 300 wide, box 500 gives 100
    // - 100 = 0.
    const int left = owner.left() + (owner.width() - box.width()) / 2;
    const int top = owner.top() + (owner.height() - box.height()) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

QPoint ThirdDownOn(const QRect& screen, const QSize& box)
{
    // With 300 pixels of free height the top lies 100 below the screen's; a box taller than the
    // screen starts at its top.
    return {screen.left() + (screen.width() - box.width()) / 2,
            screen.top() + std::max(screen.height() - box.height(), 0) / 3};
}

QSize OuterSize(const QWidget& hidden, const QWidget& framed)
{
    return hidden.size() + (framed.frameGeometry().size() - framed.geometry().size());
}
