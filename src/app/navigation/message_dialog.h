#pragma once

#include "app/navigation/dialog.h"

class QLabel;
class QPushButton;

namespace pdv::app {

// A dialog with a centred bold title, one text and one button that closes it ("Login inválido" /
// "Email e/ou senha inválido" / "Fechar", the "Erro" dialog, ...).
class MessageDialog : public Dialog {
    Q_OBJECT
public:
    MessageDialog(const QString& title, const QString& text, const QString& button,
                  QWidget* parent = nullptr);

    QString title() const;
    QString text() const;
    QPushButton* button() const { return button_; }

private:
    QLabel* title_;
    QLabel* text_;
    QPushButton* button_;
};

} // namespace pdv::app
