#include "app/components/function_keys.h"

#include <QKeyEvent>
#include <QWidget>

namespace pdv::app {

FunctionKeys::FunctionKeys(QWidget* scope) : QObject(scope) {
    scope->installEventFilter(this);
}

void FunctionKeys::add(int key, std::function<void()> action) {
    actions_[key] = std::move(action);
}

bool FunctionKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    const auto it = actions_.constFind(key->key());
    if (it == actions_.constEnd())
        return false;
    event->accept();
    // The override only claims the key; the press that follows runs the action.
    if (event->type() == QEvent::KeyPress)
        (*it)();
    return true;
}

} // namespace pdv::app
