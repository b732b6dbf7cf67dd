#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

namespace pdv::app {

// One bar of a chart. Its parts are stacked in the order of the chart's part names, each in its
// own colour; the amounts are whole numbers (cents, or a count) so nothing is lost to rounding.
struct ChartBar {
    QString label;             // "Ana Souza", "09h", "Dinheiro"
    std::vector<qint64> parts; // at or above 0
    QString valueText;         // at the bar's end, under a column or beside a split's part
    QString detailText;        // a second, lighter text: under a column, after a split's value
    QString accessibleText;    // what a screen reader says of the bar, in full
};

// A small chart drawn with QPainter in the theme's colours, in one of three shapes:
// - Rows: one horizontal bar per item, the label on the left, the value at the bar's end;
// - Columns: one column per item, the label and the detail under it, the value over it;
// - Split: one bar across the width split into its items, with a key of labels and values.
// The chart takes the keyboard focus (Tab); the arrow keys, Home and End move between the bars,
// and the chart's accessible name reads the current bar (its label and value). The bar under
// the pointer shows its full text in a tooltip.
class BarChart : public QWidget {
    Q_OBJECT
public:
    enum class Shape { Rows, Columns, Split };

    BarChart(Shape shape, const QString& title, QWidget* parent = nullptr);

    // The names of the parts (the key); one name hides the key.
    void setPartNames(const QStringList& names);
    void setBars(std::vector<ChartBar> bars);
    void setEmptyText(const QString& text);

    const std::vector<ChartBar>& bars() const { return bars_; }
    int currentBar() const { return current_; }
    void setCurrentBar(int index);
    // Where the bar is drawn, in the widget's coordinates (empty when it is not shown).
    QRect barRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static QColor partColour(int part);

signals:
    void currentBarChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Layout;
    Layout layOut() const;
    int barAt(const QPoint& point) const;
    void announce();
    qint64 largestBar() const;

    Shape shape_;
    QString title_;
    QStringList partNames_;
    std::vector<ChartBar> bars_;
    QString emptyText_;
    int current_ = -1;
};

} // namespace pdv::app
