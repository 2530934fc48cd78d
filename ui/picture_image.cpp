/*
 * Turns the Picture's row-by-row pixels into a Qt image, either for a changed area of a kept image
 * or as a whole new one.
 */
#include "ui/picture_image.h"

void CopyPictureToImage(const Picture& picture, QImage& image, const QRect& area)
{
    const QSize size(picture.Width(), picture.Height());
    // A new QImage starts with undefined pixels, so after a change of size only the rows and
    // columns inside area hold picture data.
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    // Clipping keeps both row pointers in bounds: an area from x = -5 to 10 is copied from 0 to
    // 10.
    const QRect part = area & QRect(QPoint(0, 0), size);
    if (part.isEmpty() || !picture.Exists())
        return;
    const Colour* const pixels = picture.Pixels().data();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const Colour* from = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(size.width());
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = part.left(); x <= part.right(); ++x)
            to[x] = ToQRgb(from[x]);
    }
}

QImage PictureToImage(const Picture& picture)
{
    QImage image;
    CopyPictureToImage(picture, image, QRect(0, 0, picture.Width(), picture.Height()));
    // Without pixels the copy returned early and left the image undefined.
    if (!picture.Exists())
        image.fill(Qt::white);
    return image;
}
