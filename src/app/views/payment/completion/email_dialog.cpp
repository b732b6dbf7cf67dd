/*
 * Builds the e-mail prompt for a sale's fiscal document and runs its single request. confirm()
 * refuses an empty field, then setBusy(true) locks the field, the suffix buttons and CONFIRMAR
 * while PaymentController::nfeEmail is out. The callback unlocks them and accepts only on success,
 * so a failed send leaves the typed address for another try. busy_ is the flag that confirm() and
 * setBusy() share to keep a second send from starting while one is out.
 */
#include "app/views/payment/completion/email_dialog.h"

#include "app/components/spinner.h"
#include "app/controllers/payment_controller.h"
#include "app/style/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace pdv::app {

// The list is built on each call. The constructor makes one button per entry, in this order.
QStringList EmailDialog::suffixes() {
    return {QStringLiteral("@gmail.com"), QStringLiteral("@hotmail.com"),
            QStringLiteral("@outlook.com")};
}

EmailDialog::EmailDialog(AppContext& context, std::int64_t saleId, QWidget* parent)
    : Dialog(parent), context_(context), saleId_(saleId), field_(new QLineEdit(this)),
      validation_(new QLabel(QStringLiteral("Por favor, insira um e-mail válido"), this)),
      close_(new QPushButton(QStringLiteral("FECHAR"), this)),
      confirm_(new QPushButton(QStringLiteral("CONFIRMAR"), this)),
      spinner_(new Spinner(theme::primary, 22, this)) {
    setMinimumWidth(460);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("NFE VIA EMAIL"), this);
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Informe o e-mail para o envio"), this));

    field_->setPlaceholderText(QStringLiteral("Email"));
    field_->setMinimumHeight(44);
    field_->setStyleSheet(
        theme::sheet("QLineEdit { border: 1px solid {fieldBorder}; border-radius: 6px;"
                     " padding: 0 10px; font-size: 11pt; }"
                     "QLineEdit:focus { border: 2px solid {primary}; }"));
    layout->addWidget(field_);
    validation_->setStyleSheet(theme::sheet("color: {danger};"));
    validation_->hide();
    layout->addWidget(validation_);

    auto* suffixRow = new QHBoxLayout;
    suffixRow->setSpacing(8);
    for (const QString& suffix : suffixes()) {
        auto* button = new QPushButton(suffix, this);
        button->setProperty("role", "outlined");
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, suffix] {
            field_->setText(field_->text() + suffix);
            // Focus goes back to the field so typing can go on after the click.
            field_->setFocus();
        });
        suffixButtons_.append(button);
        suffixRow->addWidget(button);
    }
    layout->addLayout(suffixRow);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    // The spinner is hidden until setBusy(true) shows it.
    spinner_->hide();
    actions->addWidget(spinner_);
    close_->setProperty("role", "text");
    confirm_->setProperty("role", "primary");
    for (auto* button : {close_, confirm_}) {
        button->setCursor(Qt::PointingHandCursor);
        actions->addWidget(button);
    }
    layout->addLayout(actions);
    // FECHAR is never disabled by setBusy, so the dialog can be closed while a send is out; the
    // callback copes with that through its QPointer.
    connect(close_, &QPushButton::clicked, this, &Dialog::reject);
    connect(confirm_, &QPushButton::clicked, this, &EmailDialog::confirm);
    connect(field_, &QLineEdit::returnPressed, this, &EmailDialog::confirm);
    // textEdited fires only on user edits, not on setText, so the warning goes away when the user
    // types but stays after a suffix click.
    connect(field_, &QLineEdit::textEdited, validation_, &QWidget::hide);
    setFocusProxy(field_);
}

void EmailDialog::showEvent(QShowEvent* event) {
    Dialog::showEvent(event);
    // This is deferred by a zero-delay timer so the focus lands after the show has been handled.
    // With field_ as the context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field_, [field = field_] { field->setFocus(Qt::OtherFocusReason); });
}

void EmailDialog::confirm() {
    // Both Enter and CONFIRMAR lead here. Returning early while busy, or once isFinished() reports
    // the dialog done, keeps one address from being sent twice.
    if (busy_ || isFinished())
        return;
    // Only an empty field is refused; any other text is sent exactly as typed.
    if (field_->text().isEmpty()) {
        validation_->show();
        return;
    }
    setBusy(true);
    // The dialog may be closed or destroyed before the answer comes. The QPointer is then null and
    // the callback does nothing.
    QPointer<EmailDialog> self(this);
    PaymentController::shared(context_)->nfeEmail(saleId_, field_->text().toStdString(),
                                                  [self](bool sent) {
                                                      if (!self)
                                                          return;
                                                      // Unlock before accepting, so on a failed send the
                                                      // dialog is usable again with the address still in
                                                      // the field.
                                                      self->setBusy(false);
                                                      if (sent)
                                                          self->accept();
                                                  });
}

void EmailDialog::setBusy(bool busy) {
    busy_ = busy;
    spinner_->setVisible(busy);
    confirm_->setEnabled(!busy);
    field_->setReadOnly(busy);
    for (auto* button : suffixButtons_)
        button->setEnabled(!busy);
}

} // namespace pdv::app
