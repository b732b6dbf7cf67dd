#pragma once

#include "app/navigation/dialog.h"

class QLabel;

namespace pdv::app {

// The busy state of device and printer work: a turning spinner and one line. Neither a click
// beside it nor Escape closes it; its owner ends it when the work is done.
class BusyCard : public Dialog {
    Q_OBJECT
public:
    explicit BusyCard(const QString& text, QWidget* parent = nullptr);

    QString text() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* text_;
};

} // namespace pdv::app
