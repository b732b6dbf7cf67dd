/*
 * Offers two ways to bind keys. bindKey creates a QShortcut that fires while the focus is within
 * scope, and optionally appends the key's name to a widget's tooltip; bindKeys simply calls it for
 * each pair. FunctionKeys instead filters the scope's own events and keeps a map from Qt key code
 * to action. It claims the key during ShortcutOverride and runs the action only on the KeyPress
 * that follows.
 */
#include "app/components/function_keys.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace pdv::app {

void bindKey(QWidget* scope, const QKeySequence& key, std::function<void()> action,
             QWidget* shownOn) {
    auto* shortcut = new QShortcut(key, scope);
    // WidgetWithChildrenShortcut limits the shortcut to focus on scope or its children.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // The connection uses scope as its context, so it ends when scope is destroyed.
    QObject::connect(shortcut, &QShortcut::activated, scope, std::move(action));
    if (shownOn) {
        const QString name = key.toString(QKeySequence::NativeText);
        const QString tip = shownOn->toolTip();
        // Example: an empty tooltip with F5 becomes "Tecla F5", while "Salvar" with F2 becomes
        // "Salvar (F2)".
        shownOn->setToolTip(tip.isEmpty() ? QStringLiteral("Tecla %1").arg(name)
                                          : tip + QStringLiteral(" (%1)").arg(name));
    }
}

void bindKeys(QWidget* scope,
              std::initializer_list<std::pair<QKeySequence, std::function<void()>>> keys) {
    for (const auto& [sequence, action] : keys)
        bindKey(scope, sequence, action);
}

FunctionKeys::FunctionKeys(QWidget* scope) : QObject(scope) {
    scope->installEventFilter(this);
}

void FunctionKeys::add(int key, std::function<void()> action) {
    // Adding a key that is already present replaces its earlier action.
    actions_[key] = std::move(action);
}

bool FunctionKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys are matched only without modifiers or with just the keypad flag, so Shift+F5 or Ctrl+F5
    // passes through untouched.
    if (key->modifiers() != Qt::NoModifier && key->modifiers() != Qt::KeypadModifier)
        return false;
    const auto it = actions_.constFind(key->key());
    if (it == actions_.constEnd())
        return false;
    event->accept();
    // The override only claims the key; the press that follows runs the action.
    if (event->type() == QEvent::KeyPress)
        (*it)();
    // Returning true stops the event here, so no other shortcut for that key fires.
    return true;
}

} // namespace pdv::app
