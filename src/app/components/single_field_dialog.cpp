/*
 * A one-value prompt dialog that takes a caller-made line edit and wraps it in a title, a prompt,
 * a refusal line and the FECHAR/CONFIRMAR row. Enter in the field and CONFIRMAR both lead to
 * confirm, which asks `accepts_`. A refused text shows `refusal_` and keeps focus in the field,
 * while an accepted one closes the dialog and then hands the text to `confirmed_`.
 */
#include "app/components/single_field_dialog.h"

#include "app/components/dialog_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pdv::app {

SingleFieldDialog::SingleFieldDialog(const Setup& setup, QLineEdit* field, Accepts accepts,
                                     Confirmed confirmed, QWidget* parent)
    : Dialog(parent), accepts_(std::move(accepts)), confirmed_(std::move(confirmed)),
      refusal_(setup.refusal), field_(field), message_(kit::fieldMessage(this)),
      close_(kit::textButton(QStringLiteral("FECHAR"), this)),
      confirm_(kit::mainButton(QStringLiteral("CONFIRMAR"), this)) {
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(10);
    layout->addWidget(kit::title(setup.title, this));
    layout->addWidget(kit::mutedLine(setup.prompt, this));
    // Without a suffix, the field itself is reparented and styled here. With one, affixedField
    // builds what goes into the layout around the field.
    if (setup.suffix.isEmpty()) {
        field_->setParent(this);
        kit::styleField(field_);
        layout->addWidget(field_);
    } else {
        layout->addWidget(kit::affixedField(field_, {}, setup.suffix, this));
    }
    layout->addWidget(message_);
    layout->addSpacing(6);
    layout->addLayout(kit::actionsRow(close_, confirm_));
    connect(field_, &QLineEdit::returnPressed, this, &SingleFieldDialog::confirm);
    // Any edit hides the refusal line, so it shows only until the user starts correcting the
    // value.
    connect(field_, &QLineEdit::textChanged, message_, &QLabel::hide);
    connect(confirm_, &QPushButton::clicked, this, &SingleFieldDialog::confirm);
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    // With the field as focus proxy, giving the dialog focus puts the cursor in the field.
    setFocusProxy(field_);
    focusWhenShown(field_, setup.initialText);
}

void SingleFieldDialog::confirm() {
    // Enter and the button both reach here, so after the dialog reports itself finished a late
    // second trigger does nothing.
    if (isFinished())
        return;
    // The text is read before accept(), and that copy is what `confirmed_` receives.
    const QString text = field_->text();
    if (accepts_ && !accepts_(text)) {
        message_->setText(refusal_);
        message_->show();
        field_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dialog is accepted before the callback runs, so `confirmed_` sees it already closed.
    accept();
    if (confirmed_)
        confirmed_(text);
}

} // namespace pdv::app
