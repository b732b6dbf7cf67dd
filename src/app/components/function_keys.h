#pragma once

#include <QMap>
#include <QObject>
#include <functional>

class QWidget;

namespace pdv::app {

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
