/*
 * Makes the small widgets the sale screen's dialogs are built from. Each factory creates one
 * widget under the given parent, sets a role property or an inline style sheet, and hands it back
 * for the caller to place. actionsRow and affixedField combine widgets the caller has already
 * made: the first into a right-aligned button row, the second into a bordered frame that owns the
 * field.
 */
#include "app/views/sale/sale_dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pdv::app::sales {

QLabel* dialogTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    return title;
}

QLabel* dialogLine(const QString& text, QWidget* parent) {
    auto* line = new QLabel(text, parent);
    line->setProperty("role", "muted");
    line->setWordWrap(true);
    return line;
}

// Only sets height and style; the field keeps its parent and is placed by the caller. The focus
// rule thickens the border to 2px in the dark colour.
void styleField(QLineEdit* field) {
    field->setMinimumHeight(44);
    field->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid #AEB8BF; border-radius: 6px; "
                       "padding: 0 10px; font-size: 11pt; background: white; }"
                       "QLineEdit:focus { border: 2px solid #00374B; }"));
}

// Starts hidden, so it takes no room until the dialog sets a message and shows it.
QLabel* fieldMessage(QWidget* parent) {
    auto* message = new QLabel(parent);
    message->setObjectName(QStringLiteral("fieldMessage"));
    message->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    message->hide();
    return message;
}

QPushButton* textButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("role", "text");
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(true); // Enter presses it when it has the focus
    return button;
}

QPushButton* mainButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setProperty("role", "primary");
    button->setCursor(Qt::PointingHandCursor);
    // Same Enter behaviour as the text button; only the role property differs.
    button->setAutoDefault(true);
    return button;
}

// The row has no parent; the caller adds it to a layout. The leading stretch pushes the buttons
// right, a null button is left out, and the secondary one sits left of the main one.
QHBoxLayout* actionsRow(QPushButton* secondary, QPushButton* main) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch(1);
    if (secondary)
        row->addWidget(secondary);
    if (main)
        row->addWidget(main);
    return row;
}

QWidget* affixedField(QLineEdit* field, const QString& prefix, const QString& suffix,
                      QWidget* parent) {
    auto* frame = new QWidget(parent);
    frame->setObjectName(QStringLiteral("affixedField"));
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setMinimumHeight(44);
    // The frame draws the single border and the inner field's own border is removed, so prefix,
    // text and suffix look like one field.
    frame->setStyleSheet(
        QStringLiteral("#affixedField { border: 1px solid #AEB8BF; border-radius: 6px; "
                       "background: white; }"
                       "#affixedField QLabel { font-size: 11pt; color: #5F6B73; }"
                       "#affixedField QLineEdit { border: none; background: transparent; "
                       "font-size: 11pt; padding: 0 4px; }"));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 2, 10, 2);
    row->setSpacing(4);
    // An empty prefix or suffix adds no label, so no empty gap is left at either end.
    if (!prefix.isEmpty())
        row->addWidget(new QLabel(prefix, frame));
    field->setParent(frame);
    // Stretch factor 1 gives the field all width the affixes do not use.
    row->addWidget(field, 1);
    if (!suffix.isEmpty())
        row->addWidget(new QLabel(suffix, frame));
    // Focusing the frame, as a dialog's tab order or setFocus would, puts the caret in the field.
    frame->setFocusProxy(field);
    return frame;
}

} // namespace pdv::app::sales
