/*
 * Draws a navigable chart of ChartBar values in three shapes: horizontal rows, vertical columns,
 * or one split bar with a key below. A bar's length is the sum of its non-negative parts, scaled
 * to the largest bar (or, for Split, to the total). Parts are stacked in a cycling palette.
 * `layOut` recomputes bands and bars from the current size on every paint, hit test and `barRect`
 * call, so no geometry is cached. `current_` is the selected bar, or -1 for none. `setCurrentBar`
 * clamps it, renames the widget for accessibility and emits `currentBarChanged`; keys, clicks and
 * focus-in all go through it.
 */
#include "app/components/bar_chart.h"

#include "app/style/theme.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <numeric>

namespace pdv::app {

namespace {

// These are the shared spacings in pixels: outer padding, the gap between elements, the key swatch
// size, and the Split bar's height.
constexpr int chartPadding = 8;
constexpr int chartGap = 6;
constexpr int keySwatch = 10;
constexpr int splitBarHeight = 34;

// Negative parts count as zero, so a bar of only negative parts has sum 0 and draws nothing.
qint64 chartBarSum(const ChartBar& bar) {
    qint64 sum = 0;
    for (qint64 part : bar.parts)
        sum += std::max<qint64>(part, 0);
    return sum;
}

// Rounds amount / largest × room to the nearest pixel but keeps any positive amount at least 1
// pixel long. Example: amount 3, largest 1000, room 200 gives 0.6 + 0.5, which is 1; amount 500
// gives 100. Any non-positive input gives 0.
int chartScaled(qint64 amount, qint64 largest, int room) {
    if (largest <= 0 || amount <= 0 || room <= 0)
        return 0;
    return std::max(1, static_cast<int>(static_cast<double>(amount) * room / largest + 0.5));
}

} // namespace

// Where everything goes for the widget's size: the bars' bands (what a click or a focus ring
// covers) and the bars themselves.
struct BarChart::Layout {
    // `bands[i]` and `bars[i]` belong to bar i; in every shape both vectors hold one entry per
    // bar.
    std::vector<QRect> bands;
    std::vector<QRect> bars;
    // `keyTop`, `entryWidth` and `entriesPerLine` are set only for Split, and `labelWidth` only
    // for Rows.
    int keyTop = 0;
    int labelWidth = 0;
    int entryWidth = 0;
    int entriesPerLine = 1;
    int lineHeight = 0;
};

BarChart::BarChart(Shape shape, const QString& title, QWidget* parent)
    : QWidget(parent), shape_(shape), title_(title),
      emptyText_(QStringLiteral("Nenhum item encontrado")) {
    // StrongFocus lets both Tab and a click focus the chart, so the arrow keys can move the
    // selection.
    setFocusPolicy(Qt::StrongFocus);
    // `paintEvent` first fills the whole rect with the surface colour, so Qt need not clear the
    // background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleDescription(title_);
    // Columns stretches vertically; the other shapes take their preferred height from `sizeHint`.
    setSizePolicy(QSizePolicy::Expanding,
                  shape == Shape::Columns ? QSizePolicy::Expanding : QSizePolicy::Preferred);
    // Gives the widget its accessible name (the title, plus the empty text) before any bars exist.
    announce();
}

QColor BarChart::partColour(int part) {
    static const std::array<QColor, 8> colours = {
        theme::primary,    theme::accent, theme::success,   theme::scheduled,
        theme::noticeText, theme::danger, theme::mutedText, theme::focusRingOnDark,
    };
    // Colours cycle every eight parts: part 9 gets part 1's colour.
    return colours[static_cast<std::size_t>(part) % colours.size()];
}

void BarChart::setPartNames(const QStringList& names) {
    // Part names drive Rows' key line and its height in `sizeHint`, hence `updateGeometry`.
    partNames_ = names;
    updateGeometry();
    update();
}

void BarChart::setBars(std::vector<ChartBar> bars) {
    bars_ = std::move(bars);
    // The old selection is clamped into the new range; with focus it never drops below the first
    // bar. Example: current 7 with 3 new bars becomes 2, and -1 without focus stays -1. No
    // `currentBarChanged` is emitted here.
    current_ = bars_.empty()
                   ? -1
                   : std::clamp(current_, hasFocus() ? 0 : -1, static_cast<int>(bars_.size()) - 1);
    announce();
    updateGeometry();
    update();
}

void BarChart::setEmptyText(const QString& text) {
    emptyText_ = text;
    announce();
    update();
}

void BarChart::setCurrentBar(int index) {
    // Clamping keeps every request in range: Left at the first bar stays at 0, and an empty chart
    // always has -1.
    if (bars_.empty())
        index = -1;
    else
        index = std::clamp(index, 0, static_cast<int>(bars_.size()) - 1);
    // An unchanged selection returns early, so repeated presses at either end emit nothing.
    if (index == current_)
        return;
    current_ = index;
    announce();
    update();
    emit currentBarChanged(current_);
}

// With no current bar, the name is the title, with the empty text appended when there are no bars.
void BarChart::announce() {
    // A screen reader follows the focused widget's name: it is the current bar's label and value.
    if (current_ >= 0)
        setAccessibleName(bars_[static_cast<std::size_t>(current_)].accessibleText);
    else
        setAccessibleName(bars_.empty() ? title_ + QStringLiteral(": ") + emptyText_ : title_);
}

// Returns 0 when there are no bars or every bar is empty; `chartScaled` then gives every bar zero
// length.
qint64 BarChart::largestBar() const {
    qint64 largest = 0;
    for (const ChartBar& bar : bars_)
        largest = std::max(largest, chartBarSum(bar));
    return largest;
}

// Geometry depends only on the rect, font, bars and part names, so it is rebuilt on demand rather
// than stored.
BarChart::Layout BarChart::layOut() const {
    Layout out;
    const QFontMetrics metrics(font());
    out.lineHeight = metrics.height();
    const int count = static_cast<int>(bars_.size());
    const QRect area = rect().adjusted(chartPadding, chartPadding, -chartPadding, -chartPadding);
    const qint64 largest = largestBar();
    if (shape_ == Shape::Rows) {
        // A key line sits above the rows only with two or more part names, matching what
        // `paintEvent` draws.
        const int keyHeight = partNames_.size() > 1 ? out.lineHeight + chartGap : 0;
        // Each row is the font height plus 10, but at least 26 pixels.
        const int rowHeight = std::max(out.lineHeight + 10, 26);
        int widestLabel = 0;
        int widestValue = 0;
        for (const ChartBar& bar : bars_) {
            widestLabel = std::max(widestLabel, metrics.horizontalAdvance(bar.label));
            widestValue = std::max(widestValue, metrics.horizontalAdvance(bar.valueText));
        }
        // Labels take at most 30% of the width; `paintEvent` elides longer ones.
        out.labelWidth = std::min(widestLabel, area.width() * 3 / 10);
        const int left = area.left() + out.labelWidth + chartGap * 2;
        // The bar room is what is left after the label column, the widest value text and the gaps,
        // never negative. The largest bar fills it.
        const int room = std::max(0, area.right() - left - widestValue - chartGap * 2);
        for (int i = 0; i < count; ++i) {
            const int top = area.top() + keyHeight + i * (rowHeight + chartGap);
            // The band spans the whole row, so a click on a label or value selects that bar.
            out.bands.emplace_back(area.left(), top, area.width(), rowHeight);
            out.bars.emplace_back(
                left, top + 3,
                chartScaled(chartBarSum(bars_[static_cast<std::size_t>(i)]), largest, room),
                rowHeight - 6);
        }
    } else if (shape_ == Shape::Columns) {
        // Columns reserve one line above for the caption and two below for the label and detail
        // text.
        const int captionHeight = out.lineHeight + chartGap;
        const int underHeight = out.lineHeight * 2 + chartGap;
        const int plotTop = area.top() + captionHeight;
        const int plotHeight = std::max(0, area.height() - captionHeight - underHeight);
        // Each bar gets an equal slot, and its column is 60% of the slot, clamped to 2–56 pixels
        // and centred. Example: 600 pixels and 10 bars give 60-pixel slots and 36-pixel columns.
        const int slot = count > 0 ? area.width() / count : 0;
        const int columnWidth = std::clamp(slot * 6 / 10, 2, 56);
        for (int i = 0; i < count; ++i) {
            const int x = area.left() + i * slot;
            const int height =
                chartScaled(chartBarSum(bars_[static_cast<std::size_t>(i)]), largest, plotHeight);
            // The band runs from the plot top down through the text under the column.
            out.bands.emplace_back(x, plotTop, slot, plotHeight + underHeight);
            // Columns grow upward from the plot's bottom edge.
            out.bars.emplace_back(x + (slot - columnWidth) / 2, plotTop + plotHeight - height,
                                  columnWidth, height);
        }
    } else {
        // Split divides the width by each bar's share of the total, not of the largest bar.
        qint64 total = 0;
        for (const ChartBar& bar : bars_)
            total += chartBarSum(bar);
        int x = area.left();
        int widestEntry = 0;
        for (int i = 0; i < count; ++i) {
            const ChartBar& bar = bars_[static_cast<std::size_t>(i)];
            // Widths are truncated, and the last bar takes whatever remains so the segments end
            // exactly at the right edge. Example: 3 equal bars in 100 pixels get 33, 33 and 34.
            const int width =
                i + 1 == count && total > 0
                    ? area.right() + 1 - x
                    : (total > 0 ? static_cast<int>(static_cast<double>(chartBarSum(bar)) *
                                                    area.width() / total)
                                 : 0);
            // A zero-sum bar gets zero width, so x does not advance for it.
            out.bars.emplace_back(x, area.top(), total > 0 && chartBarSum(bar) > 0 ? width : 0,
                                  splitBarHeight);
            x += out.bars.back().width();
            widestEntry = std::max(widestEntry,
                                   metrics.horizontalAdvance(bar.label + QStringLiteral("  ") +
                                                             bar.valueText + QStringLiteral("  ") +
                                                             bar.detailText));
        }
        // The key starts a double gap below the split bar.
        out.keyTop = area.top() + splitBarHeight + chartGap * 2;
        // Every key entry is as wide as the widest, so entries line up in columns.
        // `entriesPerLine` is at least 1 even when an entry is wider than the chart.
        out.entryWidth = widestEntry + keySwatch + chartGap * 4;
        out.entriesPerLine = std::max(1, area.width() / std::max(1, out.entryWidth));
        for (int i = 0; i < count; ++i) {
            // Entries fill line by line: with 2 per line, bar 3 sits on the second line in the
            // second column.
            const int line = i / out.entriesPerLine;
            const int column = i % out.entriesPerLine;
            out.bands.emplace_back(area.left() + column * out.entryWidth,
                                   out.keyTop + line * (out.lineHeight + chartGap), out.entryWidth,
                                   out.lineHeight + chartGap);
        }
    }
    return out;
}

QRect BarChart::barRect(int index) const {
    // Recomputes the full layout; an out-of-range index gives an empty QRect.
    const Layout layout = layOut();
    if (index < 0 || index >= static_cast<int>(layout.bars.size()))
        return {};
    return layout.bars[static_cast<std::size_t>(index)];
}

int BarChart::barAt(const QPoint& point) const {
    const Layout layout = layOut();
    // The first bar whose band or bar contains the point wins; -1 when none does.
    for (std::size_t i = 0; i < layout.bands.size(); ++i)
        if (layout.bands[i].contains(point) || layout.bars[i].contains(point))
            return static_cast<int>(i);
    return -1;
}

QSize BarChart::sizeHint() const {
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    // An empty chart is sized as one bar, leaving room for the empty text.
    const int count = std::max<int>(1, static_cast<int>(bars_.size()));
    switch (shape_) {
    case Shape::Rows:
        // Mirrors `layOut`'s Rows geometry: padding, the optional key line, and one row plus a gap
        // per bar.
        return {480, chartPadding * 2 + (partNames_.size() > 1 ? line + chartGap : 0) +
                         count * (std::max(line + 10, 26) + chartGap)};
    case Shape::Columns:
        return {480, 220};
    case Shape::Split:
        // Assumes two key entries per line, so 5 bars reserve 3 lines.
        return {480, chartPadding * 2 + splitBarHeight + chartGap * 2 +
                         ((count + 1) / 2) * (line + chartGap)};
    }
    return {480, 200};
}

QSize BarChart::minimumSizeHint() const {
    // Only Columns may shrink in height; the other shapes keep their full preferred height as the
    // minimum.
    return {200, shape_ == Shape::Columns ? 140 : sizeHint().height()};
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), theme::surface);
    const QFontMetrics metrics(font());
    // Without bars, only the centred empty text is drawn.
    if (bars_.empty()) {
        painter.setPen(theme::mutedText);
        painter.drawText(rect(), Qt::AlignCenter, emptyText_);
        return;
    }
    const Layout layout = layOut();
    // The focus ring shows only while the chart has keyboard focus and a bar is current.
    const bool showFocus = hasFocus() && current_ >= 0;
    // Stacks a bar's parts from the box's left edge, or from its bottom when vertical. Each piece
    // ends at its rounded cumulative share, so rounding errors do not add up. Example: parts 1 and
    // 3 in a 40-pixel box end at 10 and 40, giving pieces of 10 and 30.
    const auto drawParts = [&](const ChartBar& bar, const QRect& box, bool vertical,
                               int colourOffset) {
        const qint64 sum = chartBarSum(bar);
        if (sum <= 0 || box.isEmpty())
            return;
        int done = 0;
        qint64 before = 0;
        for (std::size_t p = 0; p < bar.parts.size(); ++p) {
            // A negative part adds nothing and yields a zero-length piece.
            before += std::max<qint64>(bar.parts[p], 0);
            const int length = vertical ? box.height() : box.width();
            const int end = static_cast<int>(static_cast<double>(before) * length / sum + 0.5);
            const QRect piece =
                vertical ? QRect(box.left(), box.bottom() + 1 - end, box.width(), end - done)
                         : QRect(box.left() + done, box.top(), end - done, box.height());
            painter.fillRect(piece, partColour(colourOffset + static_cast<int>(p)));
            done = end;
        }
    };

    if (shape_ == Shape::Rows) {
        const QRect area = rect().adjusted(chartPadding, chartPadding, -chartPadding, 0);
        // Each part name follows its swatch, starting at the bar column so the key lines up with
        // the bars.
        if (partNames_.size() > 1) {
            int x = area.left() + layout.labelWidth + chartGap * 2;
            for (int p = 0; p < partNames_.size(); ++p) {
                painter.fillRect(QRect(x, area.top() + (layout.lineHeight - keySwatch) / 2,
                                       keySwatch, keySwatch),
                                 partColour(p));
                x += keySwatch + chartGap;
                painter.setPen(theme::mutedText);
                painter.drawText(QRect(x, area.top(), metrics.horizontalAdvance(partNames_[p]),
                                       layout.lineHeight),
                                 Qt::AlignVCenter, partNames_[p]);
                x += metrics.horizontalAdvance(partNames_[p]) + chartGap * 3;
            }
        }
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            const ChartBar& bar = bars_[i];
            const QRect band = layout.bands[i];
            const QRect box = layout.bars[i];
            painter.setPen(theme::text);
            painter.drawText(QRect(band.left(), band.top(), layout.labelWidth, band.height()),
                             Qt::AlignVCenter | Qt::AlignLeft,
                             metrics.elidedText(bar.label, Qt::ElideRight, layout.labelWidth));
            // A 1-pixel divider marks each bar's zero line across the band's height.
            painter.fillRect(QRect(box.left(), band.top(), 1, band.height()), theme::divider);
            drawParts(bar, box, false, 0);
            painter.setPen(theme::text);
            // The value text starts just past the bar's end, so it moves with the bar's length.
            painter.drawText(QRect(box.right() + 1 + chartGap, band.top(),
                                   band.right() - box.right(), band.height()),
                             Qt::AlignVCenter | Qt::AlignLeft, bar.valueText);
            if (showFocus && current_ == static_cast<int>(i)) {
                painter.setPen(QPen(theme::focusRing, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(band.adjusted(1, 1, -1, -1));
            }
        }
    } else if (shape_ == Shape::Columns) {
        const QRect area = rect().adjusted(chartPadding, chartPadding, -chartPadding, 0);
        // The caption is the current bar's accessible text, or the title in muted colour when none
        // is current.
        const int shown = current_ >= 0 ? current_ : -1;
        QString caption =
            shown >= 0 ? bars_[static_cast<std::size_t>(shown)].accessibleText : title_;
        painter.setPen(shown >= 0 ? theme::text : theme::mutedText);
        painter.drawText(QRect(area.left(), area.top(), area.width(), layout.lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(caption, Qt::ElideRight, area.width()));
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            const ChartBar& bar = bars_[i];
            const QRect band = layout.bands[i];
            const QRect box = layout.bars[i];
            const int baseline = box.bottom() + 1;
            painter.fillRect(QRect(band.left(), baseline, band.width(), 1), theme::divider);
            // The current column shifts its parts one colour along the palette, marking it even
            // without focus.
            drawParts(bar, box, true, current_ == static_cast<int>(i) ? 1 : 0);
            painter.setPen(theme::text);
            const QRect under(band.left(), baseline + 3, band.width(), layout.lineHeight);
            painter.drawText(under, Qt::AlignCenter,
                             metrics.elidedText(bar.label, Qt::ElideRight, band.width()));
            painter.setPen(theme::mutedText);
            // The detail text takes the second line under the column.
            painter.drawText(under.translated(0, layout.lineHeight), Qt::AlignCenter,
                             metrics.elidedText(bar.detailText, Qt::ElideRight, band.width()));
            if (showFocus && current_ == static_cast<int>(i)) {
                painter.setPen(QPen(theme::focusRing, 2));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(band.adjusted(1, 1, -1, -1));
            }
        }
    } else {
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            const ChartBar& bar = bars_[i];
            // In Split each bar has a single colour, taken from its index, used for both its
            // segment and its key swatch.
            const int colour = static_cast<int>(i);
            const QRect box = layout.bars[i];
            // A zero-sum bar has no segment but still gets its key entry.
            if (!box.isEmpty())
                painter.fillRect(box, partColour(colour));
            const QRect band = layout.bands[i];
            painter.fillRect(QRect(band.left(), band.top() + (layout.lineHeight - keySwatch) / 2,
                                   keySwatch, keySwatch),
                             partColour(colour));
            int x = band.left() + keySwatch + chartGap;
            painter.setPen(theme::text);
            const QString head = bar.label + QStringLiteral("  ") + bar.valueText;
            painter.drawText(QRect(x, band.top(), band.width(), layout.lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, head);
            x += metrics.horizontalAdvance(head + QStringLiteral("  "));
            painter.setPen(theme::mutedText);
            painter.drawText(QRect(x, band.top(), band.right() - x, layout.lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, bar.detailText);
            // The focused bar rings its segment, if it has one, and its key entry.
            if (showFocus && current_ == colour) {
                painter.setPen(QPen(theme::focusRing, 2));
                painter.setBrush(Qt::NoBrush);
                if (!box.isEmpty())
                    painter.drawRect(box.adjusted(1, 1, -1, -1));
                painter.drawRect(band.adjusted(1, 0, -1, -1));
            }
        }
    }
}

void BarChart::keyPressEvent(QKeyEvent* event) {
    // `last` is -1 for an empty chart, where `setCurrentBar` turns every index into -1.
    const int last = static_cast<int>(bars_.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // With no current bar any arrow selects the first; otherwise it steps by one, with
        // `setCurrentBar` clamping at the ends.
        setCurrentBar(current_ < 0 ? 0 : current_ - 1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        setCurrentBar(current_ < 0 ? 0 : current_ + 1);
        return;
    case Qt::Key_Home:
        setCurrentBar(0);
        return;
    case Qt::Key_End:
        setCurrentBar(last);
        return;
    default:
        // Other keys are passed on unhandled.
        QWidget::keyPressEvent(event);
    }
}

void BarChart::mousePressEvent(QMouseEvent* event) {
    // A click outside every band and bar leaves the selection unchanged.
    const int index = barAt(event->position().toPoint());
    if (index >= 0)
        setCurrentBar(index);
    QWidget::mousePressEvent(event);
}

void BarChart::focusInEvent(QFocusEvent* event) {
    // Focusing a chart that has bars always selects one, so the arrows and the ring have a target.
    if (current_ < 0 && !bars_.empty())
        setCurrentBar(0);
    QWidget::focusInEvent(event);
    // Repaints so the focus ring appears.
    update();
}

bool BarChart::event(QEvent* event) {
    // The tooltip is the hovered bar's accessible text. The event is consumed even when no bar is
    // hovered, hiding any earlier tooltip.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = barAt(help->pos());
        if (index >= 0)
            QToolTip::showText(help->globalPos(),
                               bars_[static_cast<std::size_t>(index)].accessibleText, this);
        else
            QToolTip::hideText();
        return true;
    }
    // Repainting on focus loss removes the ring; the event still reaches QWidget.
    if (event->type() == QEvent::FocusOut)
        update();
    return QWidget::event(event);
}

} // namespace pdv::app
