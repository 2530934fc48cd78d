#include "ui/image.h"

#include "ui/picture_image.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent, const QRect& geometry)
    : QWidget(parent), picture_(geometry.width(), geometry.height())
{
    setGeometry(geometry);
    // Drawing into the picture only marks the control for painting.
    picture_.SetChangeHandler([this] { update(); });
}

void TImage::paintEvent(QPaintEvent* event)
{
    picture_.ChangeSeen();
    if (!picture_.Exists())
        return; // nothing drawn yet: the window's colour shows through
    const QRect area = event->rect() & QRect(0, 0, picture_.Width(), picture_.Height());
    CopyPictureToImage(picture_, converted_, area);
    QPainter painter(this);
    painter.drawImage(area.topLeft(), converted_, area);
}
