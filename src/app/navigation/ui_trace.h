#pragma once

#include "app/navigation/dialog.h"

#include <QLoggingCategory>
#include <QWidget>

namespace pdv::app {

// What the operator sees change: a page opened, a screen of the shell shown, a dialog shown or
// ended, a panel's data in place. Debug messages of the category "kavrin.ui", off unless enabled
// (QT_LOGGING_RULES="kavrin.ui.debug=true"), for a support session and for tests that drive the
// program from outside its process. One line each: "<what> <class name>", the class name
// without its namespace ("dialog PaymentDialog", "loaded PaymentDialog").
inline const QLoggingCategory& uiTrace() {
    static const QLoggingCategory category("kavrin.ui", QtInfoMsg);
    return category;
}

inline void traceUi(const char* what, const QObject* object) {
    if (!uiTrace().isDebugEnabled() || !object)
        return;
    QString name = QString::fromLatin1(object->metaObject()->className());
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    qCDebug(uiTrace).noquote() << what << name;
}

// The same for a part of a dialog or a page: named by the dialog it lies in, else by the page's
// child it lies in (the shell's screen: "loaded SalesPage").
inline void traceUiWithin(const char* what, const QWidget* part) {
    if (!uiTrace().isDebugEnabled() || !part)
        return;
    const QWidget* owner = part;
    while (!qobject_cast<const Dialog*>(owner)) {
        const QWidget* parent = owner->parentWidget();
        if (!parent || !parent->parentWidget() ||
            parent->parentWidget()->inherits("QStackedWidget"))
            break;
        owner = parent;
    }
    traceUi(what, owner);
}

} // namespace pdv::app
