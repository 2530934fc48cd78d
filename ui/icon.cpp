/*
 * Draws the icon with QPainter from coordinates on a fixed grid and packs two renderings into a
 * QIcon. One scale factor serves shapes and pen widths alike, so the proportions hold at each
 * size. Later strokes cover earlier ones, which makes the drawing order part of the design.
 */
#include "ui/icon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The design, in units of the 32 x 32 grid.
constexpr QPointF LensCentre(12.5, 12.5);
constexpr double LensRadius = 8.0;
constexpr double RimWidth = 2.5;
constexpr QPointF HandleStart(19.0, 19.0);
constexpr QPointF HandleEnd(28.0, 28.0);
constexpr double HandleWidth = 5.0;

constexpr QColor Background(0, 0, 0);
constexpr QColor Rim(160, 160, 168);
constexpr QColor LensLight(220, 238, 255);
constexpr QColor LensGlint(255, 255, 255);
constexpr QColor HandleRed(210, 20, 20);
constexpr QColor HandleDark(120, 0, 0);

} // namespace

QImage MagnifierImage(const int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Dividing by a double keeps fractions: size 48 scales by 1.5, and size 64 by 2, which puts
    // the lens centre at 25.
    p.scale(size / double(IconDesignSize), size / double(IconDesignSize));

    // Handle first, so that the rim covers its inner end.
    p.setPen(QPen(HandleDark, HandleWidth + 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(HandleStart, HandleEnd);
    // Red 4 units wide over dark 6 leaves a dark edge of 1 unit on each side.
    p.setPen(QPen(HandleRed, HandleWidth - 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(HandleStart, HandleEnd);

    p.setPen(QPen(Rim, RimWidth));
    p.setBrush(LensLight);
    p.drawEllipse(LensCentre, LensRadius, LensRadius);

    // A small glint on the upper left of the lens.
    QPainterPath glint;
    // Degrees run counter-clockwise from three o'clock, so the arc goes from 110 to 170. arcMoveTo
    // starts the path there; without it arcTo would add a line from the origin.
    glint.arcMoveTo(QRectF(LensCentre - QPointF(5.0, 5.0), QSizeF(10.0, 10.0)), 110.0);
    glint.arcTo(QRectF(LensCentre - QPointF(5.0, 5.0), QSizeF(10.0, 10.0)), 110.0, 60.0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(LensGlint, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(glint);
    return image;
}

QIcon ProgramIcon()
{
    // QPixmap needs a running GUI application, so this cannot be called before one is constructed.
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(MagnifierImage(IconDesignSize)));
    icon.addPixmap(QPixmap::fromImage(MagnifierImage(2 * IconDesignSize)));
    return icon;
}
