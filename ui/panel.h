// A panel in the form's colour, framed by a lowered outer and a raised inner bevel.
#pragma once

#include <QWidget>

class TPanel : public QWidget {
public:
    TPanel(QWidget* parent, const QRect& geometry);

protected:
    void paintEvent(QPaintEvent* event) override;
};
