#include "app/application/enter_presses_buttons.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace pdv::app {

namespace {

class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Push and tool buttons only: Enter does not tick a check box or a radio button.
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
            return false;
        if (!button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        if (!key->isAutoRepeat()) // a held key presses once
            button->click();
        // A choice (a checkable button, a card brand) is picked and the Enter goes on to the
        // dialog, which confirms as it does from a field.
        return !button->isCheckable();
    }
};

} // namespace

void installEnterPressesButtons(QCoreApplication& app) {
    const auto name = QStringLiteral("kavrinEnterPressesButtons");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new EnterPressesButtons(&app);
    filter->setObjectName(name);
    app.installEventFilter(filter);
}

} // namespace pdv::app
