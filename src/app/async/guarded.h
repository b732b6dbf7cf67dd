#pragma once

#include <QObject>
#include <QPointer>
#include <utility>

namespace pdv::app {

// A callback tied to `context`'s life: it does nothing once the context (a screen, a dialog, a
// controller) is gone. Answers from the backend, the image loader and the device worker reach
// widgets only through such a callback (or a RequestGate, which is one).
template <class F> auto guarded(QObject* context, F callback) {
    return [context = QPointer<QObject>(context),
            callback = std::move(callback)](auto&&... arguments) mutable {
        if (!context)
            return;
        callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace pdv::app
