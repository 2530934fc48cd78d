// Labels at their designed places on a panel, and room for longer words: a
// label too wide for the panel wraps onto more lines, and every label below
// it moves down by what it grew. The panel keeps its designed width unless a
// single word fits no line; its height follows the labels.
#pragma once

#include <QLabel>
#include <QLayout>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class TLabelLayout : public QLayout {
public:
    // `margin` is what a label keeps clear of the panel's right edge.
    TLabelLayout(QWidget* panel, QSize designed, int margin);
    ~TLabelLayout() override;

    // A label whose size follows its text, at its designed top-left corner
    // and line height. Labels are added from the top down.
    void AddText(QLabel* label, QPoint position, int lineHeight);
    // A label that keeps its designed size.
    void AddFixed(QLabel* label, const QRect& geometry);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override { return {}; }

private:
    struct Placed {
        QLayoutItem* item;
        QRect designed;
        bool followsText;
    };
    struct Place {
        QRect geometry;
        bool wrapped;
    };

    void Add(QLabel* label, const QRect& designed, bool followsText);
    int Width() const;
    // Where each label goes on a panel `width` wide; the last entry's
    // geometry is the panel's own size.
    QList<Place> Places(int width) const;

    QSize designed_;
    int margin_;
    QList<Placed> placed_;
};
