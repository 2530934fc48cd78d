#include "ui/trackbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {

constexpr int LineSize = 1;
constexpr int PageSize = 2;
constexpr int TickFrequency = 1;
// Tick marks below the thumb: a gap, then short marks, longer at both ends.
constexpr int TickGap = 3;
constexpr int TickLength = 3;
constexpr int EndTickLength = 5;

bool MovesSlider(const int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

TTrackBar::TTrackBar(QWidget* parent, const QRect& geometry, const int minimum, const int maximum, const int position)
    : QSlider(Qt::Horizontal, parent)
{
    setGeometry(geometry);
    setRange(minimum, maximum);
    setValue(position);
    setSingleStep(LineSize);
    setPageStep(PageSize);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(TickFrequency);
    // actionTriggered comes for every step, also at the end of the range where
    // the position stays; sliderReleased ends a drag or a click on the thumb.
    connect(this, &QAbstractSlider::actionTriggered, this, &TTrackBar::Change);
    connect(this, &QAbstractSlider::sliderReleased, this, &TTrackBar::Change);
}

void TTrackBar::keyReleaseEvent(QKeyEvent* event)
{
    QSlider::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && MovesSlider(event->key()))
        Q_EMIT Change();
}

void TTrackBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    // Each mark sits under the thumb's centre at its position.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    QStyleOptionSlider at = option;
    for (int position = minimum(); position <= maximum(); position += tickInterval()) {
        at.sliderPosition = position;
        const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &at, QStyle::SC_SliderHandle, this);
        const int top = thumb.bottom() + TickGap;
        const bool end = position == minimum() || position == maximum();
        const int x = thumb.center().x();
        painter.drawLine(x, top, x, top + (end ? EndTickLength : TickLength) - 1);
    }
}
