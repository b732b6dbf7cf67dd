#pragma once

#include <QPointer>
#include <QWidget>

namespace pdv::app {

class Dialog;

// The dimmed layer that covers the whole window under one dialog: it centres the dialog, takes the
// clicks that miss it and keeps keyboard focus inside it.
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
    QPointer<Dialog> dialog_;
};

} // namespace pdv::app
