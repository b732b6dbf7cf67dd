#pragma once

#include "app/navigation/dialog.h"

class QLabel;

namespace pdv::app {

// A success: a green check and one line. A click outside does not close it; it closes itself after
// the given delay (its timer dies with it).
class SuccessCard : public Dialog {
    Q_OBJECT
public:
    SuccessCard(const QString& text, int closeAfterMilliseconds, QWidget* parent = nullptr);

    QString text() const;

private:
    QLabel* text_;
};

} // namespace pdv::app
