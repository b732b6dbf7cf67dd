#pragma once

#include "app/navigation/dialog.h"
#include "core/json.h"

#include <QString>

class QPushButton;

namespace pdv::app {

// The components of a combo: "Detalhes de " and the combo's name, "Itens do Combo:", and for each
// component its name, quantity and value; "Fechar" (or Escape, Enter) closes it.
class ComboDetailsDialog : public Dialog {
    Q_OBJECT
public:
    ComboDetailsDialog(const QString& comboName, const core::Json& components,
                       QWidget* parent = nullptr);

    QString titleText() const { return title_; }
    // The component lines as shown, one text per line ("Nome: ...", "Quantidade: ...", ...).
    QStringList lines() const { return lines_; }
    QPushButton* closeButton() const { return close_; }

private:
    QString title_;
    QStringList lines_;
    QPushButton* close_;
};

} // namespace pdv::app
