#pragma once

#include <QKeySequence>
#include <QMap>
#include <QObject>
#include <functional>
#include <initializer_list>
#include <utility>

class QWidget;

namespace pdv::app {

// The one way a screen or a dialog binds its keys. `bindKey`: `key` runs `action` while the
// keyboard focus is inside `scope` (a dialog over it takes its own keys for itself); with `shownOn`
// the key's name is added to that widget's tooltip ("Tecla F5", or "Salvar (F2)"). `bindKeys`
// binds several at once. `FunctionKeys` (below) is for keys that must win over the window's own
// shortcuts.
void bindKey(QWidget* scope, const QKeySequence& key, std::function<void()> action,
             QWidget* shownOn = nullptr);
void bindKeys(QWidget* scope,
              std::initializer_list<std::pair<QKeySequence, std::function<void()>>> keys);

// The function keys of one screen or dialog: a key pressed while the keyboard focus is anywhere
// inside `scope` runs its action. The keys are claimed before the window's own shortcuts see them,
// so a dialog's keys work over a screen that uses the same keys, and a screen's keys do nothing
// while a dialog over it has the focus.
class FunctionKeys : public QObject {
public:
    explicit FunctionKeys(QWidget* scope);

    void add(int key, std::function<void()> action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMap<int, std::function<void()>> actions_;
};

} // namespace pdv::app
