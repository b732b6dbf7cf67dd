#pragma once

#include "app/components/function_keys.h"
#include "core/text/date_time.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QWidget;

namespace pdv::app {

// Small pieces the working screens and dialogs share: text conversion, local time, titles, buttons,
// function keys and sizes.
namespace kit {

inline QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

// The machine's local wall-clock time now, and an instant shown in local wall-clock time (a
// local value comes back unchanged).
core::DateTime localNow();
core::DateTime localWallClock(const core::DateTime& value);

// The centred bold title of a dialog.
QLabel* title(const QString& text, QWidget* parent);

// The line under a dialog's title naming what the dialog acts on (the product adjusted, the sale
// cancelled): centred, wrapped, in the muted text colour. Object name "dialogSubject".
QLabel* subject(const QString& text, QWidget* parent);

enum class Tone { Primary, Text, Outlined, Success, Danger };
QPushButton* button(const QString& text, Tone tone, QWidget* parent);

// The register's sale dialogs bind their keys under this name; see bindKey.
inline void addKey(QWidget* scope, const QKeySequence& key, std::function<void()> action,
                   QWidget* shownOn = nullptr) {
    bindKey(scope, key, std::move(action), shownOn);
}

// Gives a dialog `preferred` size, kept within the window (less a margin) so nothing is cut at
// 1024 by 768.
void fitToWindow(QWidget* dialog, const QSize& preferred);

// The same for a dialog shown together with an outcome in the message bar (a printed report's
// preview): centred as dialogs are, it also keeps clear of the strip the bar covers, so its
// buttons stay in sight.
void fitAboveMessageBar(QWidget* dialog, const QSize& preferred);

// The program's table look (styleTableView) with room on both sides of each cell, so columns
// sized to their contents do not run into each other.
void styleCashTable(QTableView* table);

// A bold caption above a field.
QLabel* caption(const QString& text, QWidget* parent);

// The row that says a dialog's own load failed: the text (red, wrapped) and its "Tentar
// novamente" button, both hidden until the dialog shows them.
QHBoxLayout* failureRow(QLabel* text, QPushButton* retry);

// A field's problem line offering to load again: `text`, then the link "Tentar novamente"
// (reachable by mouse and keyboard); the label's `linkActivated` asks for the retry.
void setRetryProblem(QLabel* label, const QString& text);

// The outlined look of a dialog's notes box; Tab leaves it.
void styleNotes(QPlainTextEdit* notes);

// The muted line under a dialog's title saying what to do ("Informe o peso da balança").
QLabel* mutedLine(const QString& text, QWidget* parent);

// The outlined look of a dialog's text field (44 pixels high, a thicker dark border with the
// focus).
void styleField(QLineEdit* field);

// A field with a fixed text before it ("R$ ") or after it ("KG") inside the same border.
QWidget* affixedField(QLineEdit* field, const QString& prefix, const QString& suffix,
                      QWidget* parent);

// The red line under a field that refuses what was typed; hidden until given a text. Object name
// "fieldMessage".
QLabel* fieldMessage(QWidget* parent);

// The buttons of a small dialog's bottom row: a text button and the filled main one; Enter
// presses either when it has the focus.
QPushButton* textButton(const QString& text, QWidget* parent);
QPushButton* mainButton(const QString& text, QWidget* parent);

// That row, at the bottom right: the text button (if any), then the main one (if any).
QHBoxLayout* actionsRow(QPushButton* secondary, QPushButton* main);

} // namespace kit
} // namespace pdv::app
