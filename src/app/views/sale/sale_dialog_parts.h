#pragma once

#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pdv::app::sales {

// The pieces the sale screen's small dialogs share, so they look alike: the centred bold title,
// the muted line under it, the outlined text field, the message under a field, and the actions
// row at the bottom right (a text button and the coloured main one).
QLabel* dialogTitle(const QString& text, QWidget* parent);
QLabel* dialogLine(const QString& text, QWidget* parent);
void styleField(QLineEdit* field);
QLabel* fieldMessage(QWidget* parent);
QPushButton* textButton(const QString& text, QWidget* parent);
QPushButton* mainButton(const QString& text, QWidget* parent);
QHBoxLayout* actionsRow(QPushButton* secondary, QPushButton* main);
// A field with a fixed text before it ("R$ ") or after it ("KG") inside the same border.
QWidget* affixedField(QLineEdit* field, const QString& prefix, const QString& suffix,
                      QWidget* parent);

} // namespace pdv::app::sales
