/*
 * A push button that runs a stored action when clicked and, while busy, swaps its text for a white
 * spinner centred on it. The constructor leaves it disabled until setAction receives a non-empty
 * action. setBusy and resizeEvent both re-centre the spinner, so it stays in the middle when busy
 * starts and whenever the size changes. applyLook colours the button through its object name
 * "submitButton".
 */
#include "app/components/dorvanel_submit_button.h"

#include "app/components/spinner.h"

namespace pdv::app {

DorvanelSubmitButton::DorvanelSubmitButton(const QString& text, const QColor& color,
                                           const QColor& disabledColor, QWidget* parent)
    : QPushButton(text, parent), text_(text), color_(color), disabledColor_(disabledColor),
      spinner_(new Spinner(Qt::white, 24, this)) {
    setObjectName(QStringLiteral("submitButton"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    spinner_->hide();
    setEnabled(false); // until an action is given
    // The test keeps a click harmless when no action has been set.
    connect(this, &QPushButton::clicked, this, [this] {
        if (action_)
            action_();
    });
    applyLook();
}

void DorvanelSubmitButton::setAction(Action action) {
    action_ = std::move(action);
    // An empty action disables the button, and a non-empty one enables it.
    setEnabled(static_cast<bool>(action_));
    applyLook();
}

void DorvanelSubmitButton::setBusy(bool busy) {
    busy_ = busy;
    setText(busy ? QString() : text_);
    spinner_->setVisible(busy);
    // Centring example: a button 200 wide with a spinner 24 wide puts the spinner at x = (200 -
    // 24) / 2 = 88.
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void DorvanelSubmitButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    spinner_->move((width() - spinner_->width()) / 2, (height() - spinner_->height()) / 2);
}

void DorvanelSubmitButton::applyLook() {
    // Hover uses the main colour lightened by a factor of 125; disabled uses disabledColor_, with
    // the text kept white.
    setStyleSheet(QStringLiteral("#submitButton { background: %1; color: white; border: none; "
                                 "border-radius: 8px; font-size: 11pt; font-weight: bold; }"
                                 "#submitButton:hover { background: %2; }"
                                 "#submitButton:disabled { background: %3; color: white; }")
                      .arg(color_.name(), color_.lighter(125).name(), disabledColor_.name()));
}

} // namespace pdv::app
