#pragma once

#include <QPointer>
#include <QWidget>

namespace pdv::app {

class Dialog;

// The dimmed layer that covers the whole window under one dialog: it centres the dialog, takes the
// clicks that miss it, keeps keyboard focus inside it and gives it back when the dialog ends.
class DialogLayer : public QWidget {
    Q_OBJECT
public:
    DialogLayer(Dialog* dialog, QWidget* window);

    Dialog* dialog() const { return dialog_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // When the dialog ends, the focus goes back to the widget that had it when the dialog came
    // (when that one is gone or hidden, the Navigator gives it to the page's first field).
    void giveFocusBack();

    QPointer<Dialog> dialog_;
    QPointer<QWidget> returnFocus_;
};

} // namespace pdv::app
