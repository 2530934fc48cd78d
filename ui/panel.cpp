/*
 * Draws two nested one-pixel bevels along the widget's edge, a sunken one around a raised one, and
 * leaves the area inside them unpainted.
 */
#include "ui/panel.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

constexpr int BevelWidth = 1;

} // namespace

TPanel::TPanel(QWidget* parent, const QRect& geometry) : QWidget(parent)
{
    setGeometry(geometry);
}

void TPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    qDrawShadePanel(&painter, outer, palette(), true, BevelWidth);
    // Inset by the first bevel's width, so the two frames lie side by side instead of overlapping.
    qDrawShadePanel(&painter, outer.adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth), palette(), false,
                    BevelWidth);
}
