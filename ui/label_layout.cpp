/*
 * Lays labels out by measuring their text instead of asking Qt to negotiate sizes. The add methods
 * record the designed rectangles in placed_; Width() then settles the panel's width, and Places()
 * walks the list once, turning each record into a final rectangle and carrying the growth
 * downwards. sizeHint() and setGeometry() both start from Places(Width()), so the size the panel
 * gets and the places of its labels agree. Growth reaches only entries later in the list, so the
 * order of adding counts, not the coordinates.
 */
#include "ui/label_layout.h"

#include <QFontMetrics>
#include <QStringList>
#include <QWidgetItem>

#include <algorithm>

namespace {

QLabel* LabelOf(const QLayoutItem* item)
{
    return qobject_cast<QLabel*>(item->widget());
}

int Margins(const QLabel& label)
{
    return label.contentsMargins().left() + label.contentsMargins().right() + 2 * label.margin();
}

// The text on one line, as the label would show it unwrapped.
int LineWidth(const QLabel& label)
{
    // Once a label wraps, its size hint describes the wrapped shape, so the text is measured
    // directly. That lets a label return to one line when a shorter text fits again.
    if (!label.wordWrap())
        return label.sizeHint().width();
    return QFontMetrics(label.font()).horizontalAdvance(label.text()) + Margins(label);
}

int LongestWord(const QLabel& label)
{
    const QFontMetrics metrics(label.font());
    int longest = 0;
    for (const QString& word : label.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        longest = std::max(longest, metrics.horizontalAdvance(word));
    return longest + Margins(label);
}

} // namespace

TLabelLayout::TLabelLayout(QWidget* panel, const QSize designed, const int margin)
    : QLayout(panel), designed_(designed), margin_(margin)
{
    setContentsMargins(0, 0, 0, 0);
    // The panel is held at sizeHint(), so it grows and shrinks with the texts.
    setSizeConstraint(QLayout::SetFixedSize);
}

TLabelLayout::~TLabelLayout()
{
    // The layout owns the items only; deleting a QWidgetItem leaves its label alive.
    for (const Placed& p : placed_)
        delete p.item;
}

void TLabelLayout::AddText(QLabel* label, const QPoint position, const int lineHeight)
{
    // The width 0 is a placeholder: Places() works out the real one from the text.
    Add(label, QRect(position, QSize(0, lineHeight)), true);
}

void TLabelLayout::AddFixed(QLabel* label, const QRect& geometry)
{
    Add(label, geometry, false);
}

void TLabelLayout::Add(QLabel* label, const QRect& designed, const bool followsText)
{
    addChildWidget(label);
    placed_.push_back({new QWidgetItem(label), designed, followsText});
    invalidate();
}

void TLabelLayout::addItem(QLayoutItem* item)
{
    placed_.push_back({item, item->geometry(), false});
}

QLayoutItem* TLabelLayout::itemAt(const int index) const
{
    // Qt walks a layout until it gets a null item, so an index past the end must give nullptr.
    return index >= 0 && index < placed_.size() ? placed_[index].item : nullptr;
}

QLayoutItem* TLabelLayout::takeAt(const int index)
{
    if (index < 0 || index >= placed_.size())
        return nullptr;
    // Ownership passes to the caller, and later items move down one index.
    QLayoutItem* const item = placed_[index].item;
    placed_.removeAt(index);
    return item;
}

int TLabelLayout::count() const
{
    return static_cast<int>(placed_.size());
}

int TLabelLayout::Width() const
{
    // With a left edge of 100, a longest word of 190 and a margin of 10, a panel designed 280 wide
    // becomes 300.
    int width = designed_.width();
    for (const Placed& p : placed_) {
        if (const QLabel* label = LabelOf(p.item); label != nullptr && p.followsText)
            width = std::max(width, p.designed.left() + LongestWord(*label) + margin_);
    }
    return width;
}

QList<TLabelLayout::Place> TLabelLayout::Places(const int width) const
{
    QList<Place> places;
    int grown = 0;
    for (const Placed& p : placed_) {
        const QLabel* label = LabelOf(p.item);
        if (label == nullptr || !p.followsText) {
            places.push_back({p.designed.translated(0, grown), false});
            continue;
        }
        // With the width from Width(), the room holds at least the longest word, so wrapping at
        // spaces is enough.
        const int room = width - p.designed.left() - margin_;
        const int line = LineWidth(*label);
        if (line <= room) {
            places.push_back({QRect(p.designed.topLeft() + QPoint(0, grown), QSize(line, p.designed.height())), false});
            continue;
        }
        // Wrapped, as QLabel breaks its lines.
        const int lines = QFontMetrics(label->font())
                              .boundingRect(QRect(0, 0, room - Margins(*label), QWIDGETSIZE_MAX),
                                            Qt::AlignLeft | Qt::TextWordWrap, label->text())
                              .height();
        // Both are heights in pixels. A line designed 13 high whose text needs 26 adds 13 to
        // grown, which lowers all later entries and the panel's bottom edge by 13.
        const int height = std::max(p.designed.height(), lines);
        places.push_back({QRect(p.designed.topLeft() + QPoint(0, grown), QSize(room, height)), true});
        grown += height - p.designed.height();
    }
    places.push_back({QRect(QPoint(0, 0), QSize(width, designed_.height() + grown)), false});
    return places;
}

QSize TLabelLayout::sizeHint() const
{
    return Places(Width()).back().geometry.size();
}

QSize TLabelLayout::minimumSize() const
{
    return sizeHint();
}

void TLabelLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<Place> places = Places(Width());
    // The bound is placed_, since places has one entry more, the panel's own size.
    for (qsizetype i = 0; i < placed_.size(); ++i) {
        // Wrapping is set only when it changes, because setting it makes the label ask for a new
        // layout.
        if (QLabel* label = LabelOf(placed_[i].item);
            label != nullptr && placed_[i].followsText && label->wordWrap() != places[i].wrapped)
            label->setWordWrap(places[i].wrapped);
        placed_[i].item->widget()->setGeometry(places[i].geometry.translated(rect.topLeft()));
    }
}
