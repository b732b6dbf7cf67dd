#pragma once

#include "app/components/notice_dialog.h"

class QLabel;
class QPushButton;

namespace pdv::app {

// "Remover Item": a blue question icon, "Deseja remover " + the row's name in bold + " da lista de
// compras?", "CANCELAR" and "OK" (focused, so Enter confirms). Accepted means remove.
class RemoveItemDialog : public NoticeDialog {
    Q_OBJECT
public:
    explicit RemoveItemDialog(const QString& itemName, QWidget* parent = nullptr);

    // The sentence as read, without its bold markup.
    QString question() const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QString itemName_;
    QLabel* question_;
    QPushButton* cancel_;
    QPushButton* ok_;
};

} // namespace pdv::app
