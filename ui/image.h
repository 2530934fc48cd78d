// Image1's control: owns the Picture and shows it unscaled at its top-left corner.
#pragma once

#include "picture/picture.h"

#include <QImage>
#include <QWidget>

class TImage : public QWidget {
public:
    // The picture takes the control's size; its pixels come into being at
    // the first drawing operation.
    TImage(QWidget* parent, const QRect& geometry);

    Picture& Canvas() { return picture_; }
    const Picture& Canvas() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture picture_;
    // The picture as Qt paints it, kept between paints so that a paint
    // converts only the rows drawn into since the last one.
    QImage converted_;
};
