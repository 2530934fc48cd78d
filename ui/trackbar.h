// A horizontal slider with a tick mark at every position, which reports every
// movement as one Change notification.
#pragma once

#include <QSlider>

class TTrackBar : public QSlider {
    Q_OBJECT

public:
    TTrackBar(QWidget* parent, const QRect& geometry, int minimum, int maximum, int position);

Q_SIGNALS:
    // Each step of a drag, each key press, each click in the channel, also one
    // that leaves the position as it was; and once more when a drag (or a
    // click on the thumb) or a key press ends.
    void Change();

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    // The style draws channel and thumb; the tick marks are drawn here, the
    // same on every slider and in every style.
    void paintEvent(QPaintEvent* event) override;
};
