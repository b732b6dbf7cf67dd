#pragma once

#include "app/navigation/dialog.h"

class QLabel;
class QPushButton;

namespace pdv::app {

// A warning about input: a red close icon, a bold text and an "OK" button.
class WarningDialog : public Dialog {
    Q_OBJECT
public:
    explicit WarningDialog(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    // A bold title between the icon and the text ("Campos Vazios"); none unless set.
    void setTitle(const QString& title);
    QString title() const;
    QPushButton* button() const { return button_; }

private:
    QLabel* title_;
    QLabel* text_;
    QPushButton* button_;
};

} // namespace pdv::app
