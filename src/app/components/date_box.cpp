/*
 * Builders for the report screens' date fields. dateBox makes the bordered frame with its caption
 * and hands back, through `row`, an empty horizontal layout under the caption. Callers fill that
 * layout with dateButtons and a calendarIcon.
 */
#include "app/components/date_box.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

// `row` is an out-parameter set to a new layout, which the box's column owns once it is added.
// Callers must fill it after this returns.
QFrame* dateBox(QWidget* parent, const QString& title, QHBoxLayout*& row) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("dateBox"));
    box->setStyleSheet(
        theme::sheet("#dateBox { border: 1px solid {fieldBorder}; border-radius: 6px; "
                     "background: {surface}; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 2, 6, 2);
    column->setSpacing(0);
    auto* caption = new QLabel(title, box);
    caption->setStyleSheet(theme::sheet("color: {mutedText}; font-size: 8pt; border: none;"));
    column->addWidget(caption);
    row = new QHBoxLayout;
    row->setSpacing(2);
    column->addLayout(row);
    return box;
}

QPushButton* dateButton(QWidget* parent, const QString& tooltip) {
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tooltip);
    button->setFlat(true);
    button->setStyleSheet(theme::sheet(
        "QPushButton { border: none; padding: 2px 4px; min-height: 26px; font-size: 11pt; "
        "color: {text}; text-align: left; }"
        "QPushButton:hover, QPushButton:focus { background: {hoverTint}; border-radius: 4px; }"));
    return button;
}

QString dateFieldText(QDate date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QWidget* calendarIcon(QWidget* parent) {
    auto* icon = new QLabel(parent);
    // `parent` is dereferenced for its device pixel ratio, so it must not be null. The 22-pixel
    // icon is rendered at that ratio.
    icon->setPixmap(
        icons::pixmap(Icon::CalendarToday, theme::primary, 22, parent->devicePixelRatioF()));
    icon->setStyleSheet(QStringLiteral("border: none;"));
    return icon;
}

} // namespace pdv::app
