#pragma once

#include "core/text/date_time.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

class QTableView;
class QWidget;

namespace pdv::app {

struct AppContext;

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

enum class Tone { Primary, Text, Outlined, Success, Danger };
QPushButton* button(const QString& text, Tone tone, QWidget* parent);

// A function key (or other key) that presses `action` while `scope` (a dialog or a screen) holds
// the focus; the key is added to the tooltip of `shownOn` when given.
void addKey(QWidget* scope, const QKeySequence& key, std::function<void()> action,
            QWidget* shownOn = nullptr);

// Gives a dialog `preferred` size, kept within the window (less a margin) so nothing is cut at
// 1024 by 768.
void fitToWindow(QWidget* dialog, const QSize& preferred);

// The program's table look (styleTableView) with room on both sides of each cell, so columns
// sized to their contents do not run into each other.
void styleCashTable(QTableView* table);

// The operator's unit name, for the closing report: the session company's name.
QString unitName(AppContext& context);

// The session's "cashierID", -1 when unset.
std::int64_t sessionCashierId(AppContext& context);

} // namespace kit
} // namespace pdv::app
