/*
 * A form dialog for a new material, built around a StockController. confirm validates the three
 * texts, sends them with createMaterial and closes only when the answer says the material was
 * created. While the controller reports loading, applyBusy disables both buttons and makes the
 * fields read-only, and Cancel and Escape are ignored, so the dialog can't close mid-request.
 */
#include "app/views/stock/new_material_dialog.h"

#include "app/components/form_dialog.h"
#include "app/components/initial_focus.h"
#include "app/components/labelled_field.h"
#include "app/controllers/stock_controller.h"
#include "core/stock/stock_rules.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace pdv::app::stock {

NewMaterialDialog::NewMaterialDialog(AppContext& context, std::function<void()> onMaterialCreated,
                                     QWidget* parent)
    : Dialog(parent), onMaterialCreated_(std::move(onMaterialCreated)),
      controller_(new StockController(context, this)),
      name_(new LabelledField(QStringLiteral("Nome"), this)),
      available_(new LabelledField(QStringLiteral("Quantidade disponível no Estoque"), this)),
      minimum_(new LabelledField(QStringLiteral("Quantidade mínima (Para Alerta)"), this)),
      cancel_(new QPushButton(QStringLiteral("CANCELAR"), this)),
      confirm_(new QPushButton(QStringLiteral("CONFIRMAR"), this)), scroll_(new QScrollArea(this)) {
    auto* column = buildFormDialog(this, QStringLiteral("NOVO INSUMO"), scroll_, cancel_, confirm_,
                                   QStringLiteral("Confirmar (Enter)"));
    // The fields are created with the dialog as parent and then moved into the body of the scroll
    // area that buildFormDialog set up.
    QWidget* body = scroll_->widget();
    for (auto* field : {name_, available_, minimum_}) {
        field->setParent(body);
        column->addWidget(field);
    }
    for (auto* field : {available_, minimum_})
        field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addStretch(1);

    // Rejects only while nothing is being sent, the same rule keyPressEvent applies to Escape.
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (!controller_->isLoading())
            reject();
    });
    connect(confirm_, &QPushButton::clicked, this, &NewMaterialDialog::confirm);
    // Enter in any field confirms, just like the button.
    for (auto* field : {name_, available_, minimum_})
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, &NewMaterialDialog::confirm);
    connect(controller_, &StockController::changed, this, &NewMaterialDialog::applyBusy);
    setFocusProxy(name_);
    focusWhenShown(name_->lineEdit());
}

void NewMaterialDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && controller_->isLoading())
        return; // the material is on its way: wait for its outcome
    Dialog::keyPressEvent(event);
}

void NewMaterialDialog::applyBusy() {
    const bool busy = controller_->isLoading();
    confirm_->setEnabled(!busy);
    cancel_->setEnabled(!busy);
    confirm_->setText(busy ? QStringLiteral("ENVIANDO…") : QStringLiteral("CONFIRMAR"));
    for (auto* field : {name_, available_, minimum_})
        field->lineEdit()->setReadOnly(busy);
}

void NewMaterialDialog::confirm() {
    // Ignores a second submit, such as Enter pressed again while the first request is pending, and
    // any confirm on a dialog that has already finished.
    if (isFinished() || controller_->isLoading())
        return;
    const std::string name = name_->text().toStdString();
    const std::string available = available_->text().toStdString();
    const std::string minimum = minimum_->text().toStdString();
    const auto errors = core::checkMaterialFields(name, available, minimum);
    // Every field gets its message set, an empty one included, so a message from an earlier
    // attempt is replaced.
    name_->setError(QString::fromStdString(errors.name));
    available_->setError(QString::fromStdString(errors.available));
    minimum_->setError(QString::fromStdString(errors.minimum));
    // The scroll area is resized after the messages have changed the form's height.
    growToContent(scroll_);
    if (errors.any()) {
        // Focus goes to the first field in form order that has an error: name, then available,
        // then minimum.
        for (auto* field : {name_, available_, minimum_})
            if (!field->error().isEmpty()) {
                field->lineEdit()->setFocus();
                break;
            }
        return;
    }
    QPointer<NewMaterialDialog> self(this);
    // Reaching here means checkMaterialFields found no error, and the unchecked dereference of
    // wholeNumber for both quantities relies on that.
    controller_->createMaterial(name_->text(), *core::wholeNumber(available),
                                *core::wholeNumber(minimum), [self](bool created) {
                                    if (!self || !created)
                                        return; // refused: everything typed stays
                                    // The callback is copied out before accept(), so it isn't read
                                    // from the dialog after the dialog has closed.
                                    auto onCreated = self->onMaterialCreated_;
                                    self->accept();
                                    if (onCreated)
                                        onCreated();
                                });
}

} // namespace pdv::app::stock
