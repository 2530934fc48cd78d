// Converting the Picture's pixels for Qt's painter.
#pragma once

#include "picture/picture.h"

#include <QImage>
#include <QRect>

// A Colour (0x00BBGGRR) as Qt's opaque 0xffRRGGBB. The top byte of a Colour is
// 0, so the pixels cannot be handed to Qt as they are: read as alpha, it would
// paint them transparent on any target that keeps alpha.
constexpr QRgb ToQRgb(const Colour c)
{
    return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

// Converts the part of the picture inside area into image (Format_RGB32, made
// the picture's size if it is not). Pixels outside area are left as they were.
void CopyPictureToImage(const Picture& picture, QImage& image, const QRect& area);

// The whole picture as an opaque image.
QImage PictureToImage(const Picture& picture);
