/*
 * Builders for the shared pieces of a working screen: the outer column, the header row, the search
 * field, outlined and round icon buttons, padded table cells and the "AJUSTE" row cell. Each call
 * makes fresh widgets with fixed sizes, roles, cursors and tooltips and returns them for the
 * screen to place. A screen usually starts with screenColumn, then adds the row from screenHeader,
 * whose right-hand widgets it has made with the other builders. The free functions share no state,
 * so they can be called in any order.
 */
#include "app/components/screen_parts.h"

#include "app/style/icons.h"
#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pdv::app {

// Building the layout with `screen` as its parent installs it as that widget's layout, so this is
// meant for a widget that has no layout yet.
QVBoxLayout* screenColumn(QWidget* screen) {
    auto* column = new QVBoxLayout(screen);
    column->setContentsMargins(24, 16, 24, 12);
    column->setSpacing(12);
    return column;
}

QHBoxLayout* screenHeader(QWidget* screen, const QString& title,
                          std::initializer_list<QWidget*> right) {
    // The row has no parent, so the caller must add it to a layout (usually the column above) to
    // give it an owner.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    auto* heading = new QLabel(title, screen);
    heading->setProperty("role", "title");
    heading->setObjectName(QStringLiteral("screenTitle"));
    row->addWidget(heading);
    // The stretch takes the spare width, so the title stays at the left and the `right` widgets
    // are pushed to the right edge.
    row->addStretch(1);
    // The widgets are added in the order given; an empty list leaves a row with only the title.
    for (QWidget* widget : right)
        row->addWidget(widget);
    return row;
}

QLineEdit* searchField(QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(QStringLiteral("Pesquisar"));
    field->setClearButtonEnabled(true);
    // A leading-position action draws the search icon inside the field, before the text.
    field->addAction(icons::icon(Icon::Search, theme::mutedText, 20), QLineEdit::LeadingPosition);
    field->setMinimumHeight(40);
    // The width may grow from 220 to 360 px only, so on a wide screen the field does not stretch
    // across the header.
    field->setMinimumWidth(220);
    field->setMaximumWidth(360);
    field->setToolTip(QStringLiteral("Pesquisar por nome (Ctrl+F)"));
    field->setStyleSheet(theme::sheet("QLineEdit { border: 1px solid {fieldBorder}; "
                                      "border-radius: 6px; padding: 0 8px; background: {surface}; }"
                                      "QLineEdit:focus { border: 2px solid {primary}; }"));
    return field;
}

QPushButton* outlinedButton(const QString& text, const QString& tooltip, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("role", "outlined");
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tooltip);
    button->setStyleSheet(theme::sheet("QPushButton:disabled { color: {disabled}; "
                                       "border-color: {outline}; }"));
    return button;
}

// setStyleSheet replaces any sheet already set on the view, so this must not be mixed with another
// sheet set directly on the same view.
void padCells(QTableView* view) {
    view->setStyleSheet(
        QStringLiteral("QTableView::item { padding-left: 10px; padding-right: 10px; }"
                       "QHeaderView::section { padding-left: 10px; "
                       "padding-right: 10px; }"));
}

QToolButton* rowIconButton(Icon icon, const QColor& colour, const QString& objectName,
                           const QString& tooltip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setProperty("role", "icon");
    button->setObjectName(objectName);
    button->setIcon(icons::icon(icon, colour, 22));
    button->setIconSize(QSize(22, 22));
    // With a 22 px icon in a fixed 36 px square, there are 7 px of room on each side of the icon.
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tooltip);
    return button;
}

QWidget* adjustButtonCell(std::function<void()> adjust) {
    // The cell is made without a parent; whoever places it in a view becomes its owner.
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(4, 2, 8, 2);
    // The stretch before the button keeps it against the right edge of the cell, 8 px in from the
    // right margin.
    row->addStretch(1);
    auto* button = new QPushButton(QStringLiteral("AJUSTE"), cell);
    button->setObjectName(QStringLiteral("adjustButton"));
    button->setProperty("role", "outlined");
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(QStringLiteral("Ajustar o estoque (Enter)"));
    button->setStyleSheet(QStringLiteral("QPushButton { min-height: 32px; }"));
    row->addWidget(button);
    // `cell` is the connection's context, so the callback is dropped when the cell is destroyed.
    // The clicked flag is not passed on, because `adjust` takes no arguments.
    QObject::connect(button, &QPushButton::clicked, cell, std::move(adjust));
    return cell;
}

} // namespace pdv::app
