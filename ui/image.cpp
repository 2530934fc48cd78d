#include "ui/image.h"

#include "ui/picture_image.h"

#include <QPaintEvent>
#include <QPainter>

TImage::TImage(QWidget* parent, const QRect& geometry) : QWidget(parent), picture_(geometry.width(), geometry.height())
{
    setGeometry(geometry);
    // The control paints every pixel of itself, so Qt need not fill the
    // window's background under it first (on every repaint of a field run).
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Drawing into the picture only marks the control for painting.
    picture_.SetChangeHandler([this] { update(); });
}

void TImage::paintEvent(QPaintEvent* event)
{
    if (!picture_.Exists()) {
        picture_.ChangeSeen();
        // Nothing drawn yet: the window's colour, as if the control were not there.
        QPainter(this).fillRect(event->rect(), palette().window());
        return;
    }
    // The converted image is kept between paints: during a field computation
    // the window is painted after every row, and only two rows have changed.
    const QRect whole(0, 0, picture_.Width(), picture_.Height());
    if (converted_.size() != whole.size()) {
        CopyPictureToImage(picture_, converted_, whole);
    } else {
        for (int y = 0; y < whole.height(); ++y) {
            if (picture_.RowChanged(y))
                CopyPictureToImage(picture_, converted_, QRect(0, y, whole.width(), 1));
        }
    }
    picture_.ChangeSeen();
    const QRect area = event->rect() & whole;
    QPainter painter(this);
    painter.drawImage(area.topLeft(), converted_, area);
}
